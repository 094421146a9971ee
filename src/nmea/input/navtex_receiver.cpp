/*
 * Rebuilds a NAVTEX message from its numbered sentences. The first one opens a reception, provided
 * that its status and the station filter allow it; the following ones add their decoded text if
 * they belong to it, and the last one files the message in the store. One reception is held at a
 * time, and a new first sentence discards an unfinished one.
 */
#include "nmea/input/navtex_receiver.h"

#include <algorithm>
#include <charconv>

#include "core/navtex/navtex_store.h"
#include "core/state/device_state.h"
#include "nmea/input/sensor_news.h"
#include "nmea/input/sentence.h"
#include "platform/clock.h"
#include "platform/text.h"

namespace kestrova {
namespace {

// The enumerators are field positions, so their order is that of the sentence, and kBody is field
// 13.
enum Field { kCount = 1, kNumber, kSequence, kCode, kFrequency, kTime, kDay, kMonth, kYear, kStatus = 12, kBody };

constexpr char kBadCharacter = '*';
constexpr std::size_t kEscapeDigits = 2;
constexpr int kCodeLength = 4;

char Unescape(std::string_view digits) {
    std::uint8_t code = 0;
    const char* const end = digits.data() + digits.size();
    // Both digits must be used up: "2C" gives a comma, while "2G" stops at the G and gives the bad
    // character. A cut escape and code 0 end the same way.
    const bool is_hex = digits.size() == kEscapeDigits && std::from_chars(digits.data(), end, code, 16).ptr == end;
    return is_hex && code != 0 ? static_cast<char>(code) : kBadCharacter;
}

/// Undoes the ^hh escapes, and leaves a bare LF as the line end.
QString DecodeNavtexText(std::string_view body) {
    QByteArray text;
    for (std::size_t i = 0; i < body.size(); ++i) {
        // The underscore is replaced before escapes are undone, so an underscore sent as ^5F
        // survives as itself.
        char character = body[i] == '_' ? ' ' : body[i];
        if (character == '^') {
            character = Unescape(body.substr(i + 1, kEscapeDigits));
            i += kEscapeDigits;
        }
        // CR is dropped here, after unescaping, so that both a raw and an escaped one disappear.
        if (character != '\r') text += character;
    }
    return FromCp1252(text);
}

DayCount ReadReceptionTime(const Sentence& sentence) {
    const QDate date(sentence.Integer(kYear).value_or(0), sentence.Integer(kMonth).value_or(0),
                     sentence.Integer(kDay).value_or(0));
    // Missing parts are read as 0 and make the date invalid; an invalid QDate reports year 0, and
    // the reception time is then 0.
    if (date.year() < 1) return 0;
    const QTime time = QTime::fromString(sentence.Text(kTime).left(4), u"HHmm");
    return ToDayCount(QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC));
}

}  // namespace

void NavtexReceiver::HandleNrx(const Sentence& sentence) {
    if (!context_.settings.show_navtex) return;
    const int number = sentence.Integer(kNumber).value_or(0);
    // Start comes before the checks because the first sentence must also pass them and add its own
    // text.
    if (number == 1) Start(sentence);
    // Repeated and late sentences are ignored: after 1 and 3, a 2 no longer counts. A gap does not
    // end the reception.
    if (!reception_ || sentence.IntegerOrZero(kCount) != reception_->sentence_count ||
        sentence.IntegerOrZero(kSequence) != reception_->message.sequence || number <= reception_->last_sentence) {
        return;
    }
    reception_->last_sentence = number;
    NavtexMessage& message = reception_->message;
    const QString text = DecodeNavtexText(sentence.Field(kBody));
    message.error_count += static_cast<int>(text.count(kBadCharacter));
    // Each piece is cut to the room that remains, so the length never exceeds the limit. That
    // matters because left() returns the whole text when given a negative count.
    message.text += text.left(kMaxNavtexTextLength - message.text.size());
    // Finish destroys the reception that `message` refers to, so nothing may use it afterwards.
    if (number == reception_->sentence_count) Finish();
}

void NavtexReceiver::Start(const Sentence& sentence) {
    // The old reception goes first, so even a first sentence that is refused below ends it.
    reception_.reset();
    const std::optional<int> count = sentence.IntegerOrZero(kCount);
    const std::optional<int> sequence = sentence.IntegerOrZero(kSequence);
    if (sentence.Letter(kStatus) != 'A' || !count || !sequence) return;
    context_.devices.NavtexPort = sentence.Input();
    NavtexMessage message{.sequence = *sequence,
                          .code = sentence.Word(kCode).left(kCodeLength),
                          .received = ReadReceptionTime(sentence),
                          .frequency = static_cast<NavtexFrequency>(sentence.Integer(kFrequency).value_or(0))};
    const NavtexStationTable& stations = context_.navtex.stations;
    // The selection works on the same settings that the filter reads, so it has to come before it.
    if (context_.ship.OwnShipPlaced) SelectNearestNavtexStation(stations, context_.ship.OwnShipGeo, context_.settings);
    if (!NavtexStationFilter(stations, context_.settings).Passes(message)) return;
    reception_ = Reception{.sentence_count = *count, .message = std::move(message)};
}

void NavtexReceiver::Finish() {
    NavtexMessage message = std::move(reception_->message);
    // The reception is cleared before filing and before the signal, so whoever reacts to the
    // signal finds no message still in progress.
    reception_.reset();
    const NavtexFiling filing =
        FileNavtexMessage(context_.navtex, std::move(message), ToDayCount(context_.clock.Utc()));
    if (filing == NavtexFiling::kStored) Q_EMIT context_.news.NavtexMessageStored();
}

}  // namespace kestrova
