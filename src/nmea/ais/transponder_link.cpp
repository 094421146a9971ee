#include "nmea/ais/transponder_link.h"

#include <algorithm>

#include "core/settings/settings.h"
#include "core/text/sentence.h"
#include "core/time/ship_time.h"
#include "platform/text.h"
#include "targets/messages/ais_message_store.h"

namespace kestrova {
namespace {

constexpr int kSequenceIds = 4;
constexpr int kSixBits = 63;

enum MessageId { kAddressedBinary = 6, kBroadcastBinary = 8, kAddressedSafety = 12, kBroadcastSafety = 14 };

char Armoured(int symbol) {
    symbol &= kSixBits;
    return static_cast<char>(symbol < 40 ? symbol + 48 : symbol + 56);
}

QByteArray SafetyPayload(const QByteArray& text) {
    QByteArray payload;
    for (const char c : text) payload += Armoured(c);
    return payload;
}

/// 28 header bits, which hold the country digits of own MMSI; then the text, and two bits to fill the last symbol.
QByteArray BinaryPayload(const QByteArray& text, std::int32_t own_mmsi) {
    constexpr int kFirstSymbol = 26;
    constexpr int kLastHeaderBits = 10;
    const int country = QByteArray::number(own_mmsi).left(3).toInt();
    QByteArray payload;
    for (const int symbol : {kFirstSymbol, country >> 4, country, 0}) payload += Armoured(symbol);
    int held_bits = kLastHeaderBits;
    for (const char c : text) {
        payload += Armoured(held_bits << 2 | (c >> 4 & 3));
        held_bits = c & 15;
    }
    return payload + Armoured(held_bits << 2);
}

QList<QByteArray> SplitPayload(const QByteArray& payload) {
    if (payload.size() <= 48) return {payload};
    if (payload.size() <= 108) return {payload.left(48), payload.mid(48)};
    return {payload.left(42), payload.mid(42, 54), payload.mid(96)};
}

QString MessageText(const OutgoingAisMessage& message) {
    return ToAisText(message.text).left(kLongestAisMessage);
}

QString Destination(const VoyageData& voyage) {
    return ToAisText(voyage.destination).left(kLongestAisDestination);
}

QByteArray OptionalField(std::optional<int> number) {
    return number ? QByteArray::number(*number) : QByteArray();
}

}  // namespace

QString ToAisText(const QString& typed) {
    return typed.toUpper().removeIf([](QChar c) { return c < u' ' || c > u'_'; });
}

QByteArray AisMessageSentences(const OutgoingAisMessage& message, std::int32_t own_mmsi, int sequence_id) {
    const QByteArray text = MessageText(message).toLatin1();
    const QList<QByteArray> parts = SplitPayload(message.safety ? SafetyPayload(text) : BinaryPayload(text, own_mmsi));
    // Only the first sentence tells where the message goes and what it is.
    const QByteArray routing =
        message.addressee ? FormatBytes("%d,%d,%d", *message.addressee, message.channel,
                                        message.safety ? kAddressedSafety : kAddressedBinary)
                          : FormatBytes("%d,%d", message.channel, message.safety ? kBroadcastSafety : kBroadcastBinary);
    const QByteArray no_routing(routing.count(','), ',');

    QByteArray sentences;
    for (int number = 1; number <= parts.size(); ++number) {
        const int fill_bits = number == parts.size() && !message.safety ? 2 : 0;
        sentences += AppendNmeaChecksum(FormatBytes("!AI%s,%d,%d,%d,%s,%s,%d", message.addressee ? "ABM" : "BBM",
                                                    parts.size(), number, sequence_id,
                                                    number == 1 ? routing : no_routing, parts[number - 1], fill_bits));
    }
    return sentences;
}

QByteArray VoyageDataSentence(const VoyageData& voyage) {
    constexpr int kNoHour = 24;
    constexpr int kNoMinute = 60;
    const QByteArray destination = EscapeSentenceText(Destination(voyage).toLatin1());
    const int minute = voyage.eta_hour > kNoHour ? kNoMinute : std::min(voyage.eta_minute, kNoMinute);
    // An empty field would leave the transponder's destination as it is.
    return AppendNmeaChecksum(FormatBytes(
        "$AIVSD,%s,%.1f,%d,%s,%02d%02d00,%d,%d,%s,", OptionalField(voyage.ship_and_cargo), voyage.draught,
        voyage.persons, destination.isEmpty() ? QByteArray(" ") : destination, std::min(voyage.eta_hour, kNoHour),
        minute, std::min(voyage.eta_day, 31), std::min(voyage.eta_month, 12), OptionalField(voyage.nav_status)));
}

TransponderLink::TransponderLink(Writer write, AisMessageStore& messages, Settings& settings, const Clock& clock)
    : write_(std::move(write)), messages_(messages), settings_(settings), clock_(clock) {}

bool TransponderLink::SendMessage(const OutgoingAisMessage& message) {
    if (!write_(AisMessageSentences(message, settings_.mmsi, AisMessageSequenceId))) return false;
    AisMessageSequenceId = (AisMessageSequenceId + 1) % kSequenceIds;
    const QString time = ZoneTimeNow(clock_, settings_.time_zone).toString(u"dd.MM.yyyy  HH:mm");
    const QString addressee = message.addressee ? Format("%09d", *message.addressee) : QString("Broadcast ");
    messages_.Add({Format("%s  %s  %s", time, addressee, message.safety ? "Tx Safe" : "Tx"), MessageText(message)});
    return true;
}

bool TransponderLink::AcknowledgeAlarm(int number) {
    return write_(AppendNmeaChecksum(FormatBytes("$AIACK,%d", number)));
}

bool TransponderLink::SendVoyageData(const VoyageData& voyage) {
    // The page stays open after a failure, and each new try would push an earlier destination out of the history.
    if (!write_(VoyageDataSentence(voyage))) return false;
    settings_.ais_persons = voyage.persons;
    auto& history = settings_.DestinationHistory;
    std::shift_right(history.begin(), history.end(), 1);
    history.front() = Destination(voyage);
    return true;
}

}  // namespace kestrova
