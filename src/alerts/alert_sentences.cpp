/*
 * Builds the text of each alert sentence from a TAlarm or from plain values. Message text is
 * stripped of line breaks, converted to CP1252 and escaped before it is formatted, and Sentence
 * then adds the checksum. The two ALF builders share state in the alert: the first decides whether
 * a second sentence is due, and the second consumes that mark. They therefore run in that order,
 * with the same sequence number so that the receiver can pair them.
 */
#include "alerts/alert_sentences.h"

#include <algorithm>
#include <string>
#include <utility>

#include <fmt/printf.h>

#include "core/text/sentence.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr qsizetype kAlfTitleLength = 16;
constexpr qsizetype kAlfSecondSentenceRoom = 66;  // For the data fields and the text together.
// Counts `$EIALC,02,01,07,3` with 17 characters and a checksum such as `*5A` with three; CR and LF
// are left out.
constexpr qsizetype kAlcFrameLength = 20;
constexpr qsizetype kAlcLengthLimit = 80;

using FixedText = std::pair<AlertCode, const char*>;
// These texts go out without escaping, so they must hold no comma or other reserved character. A
// code that is not listed sends its own message even when fixed texts are on.
constexpr FixedText kFixedAlrTexts[] = {
    {AlertCode::kLostCpa, "Lost danger Ais"},
    {AlertCode::kShipCpa, "Danger CPA"},
    {AlertCode::kCriticalPoint, "Critical Point"},
    {AlertCode::kLostAisTarget, "Lost near Ais"},
    {AlertCode::kAisWatch, "AIS watch alarm"},
    {AlertCode::kGenericAlarm, "Generic alarm"},
    {AlertCode::kSpecialAreaWarning, "Chart area warning"},
    {AlertCode::kShipCpaWarning, "Warning CPA"},
    {AlertCode::kAisWatchWarning, "AIS watch warning"},
    {AlertCode::kGenericWarning, "Generic warning"},
    {AlertCode::kSpecialAreaCaution, "Chart area caution"},
    {AlertCode::kGenericCaution, "Generic caution"},
};

template <typename... Fields>
QByteArray Sentence(const char* format, const Fields&... fields) {
    // Alert text must come in as an argument and never as part of `format`, where a percent sign
    // would be read as a conversion.
    return AppendNmeaChecksum(QByteArray::fromStdString(fmt::sprintf(format, fields...)));
}

QByteArray Escaped(const QString& text, bool received) {
    // Text from another device may already carry escapes; escaping those again would garble it.
    return EscapeSentenceText(ToCp1252(text), received ? ExistingEscapes::kKeep : ExistingEscapes::kNone);
}

/// A message may be laid out on two lines for the screen; on the wire it is one.
QByteArray WireText(QString text, bool received) {
    return Escaped(text.replace(u'\n', u' '), received);
}

std::string WireTime(QTime time) {
    // 14:05:09.250 becomes 140509.250. An invalid time gives an empty field.
    return time.toString(u"HHmmss.zzz").toStdString();
}

/// Mnemonic, identifier and instance.
std::string IdentityFields(const AlertIdentity& identity) {
    return fmt::sprintf("%s,%d,%s", Escaped(identity.mnemonic, true).constData(), identity.identifier,
                        identity.instance > 0 ? std::to_string(identity.instance) : std::string());
}

char PriorityLetter(AlertPriority priority) {
    switch (priority) {
        case AlertPriority::kEmergency: return 'E';
        case AlertPriority::kAlarm: return 'A';
        case AlertPriority::kWarning: return 'W';
        default: return 'C';
    }
}

char StateLetter(const TAlarm& alert) {
    // The order of the tests is the precedence: a transferred alert reports O even when it is also
    // acknowledged or silenced. Cautions never report O, and the comparison relies on the
    // priorities being declared in rising order.
    if (alert.active && alert.responsibilityTransferred && alert.priority > AlertPriority::kCaution) return 'O';
    if (alert.acknowledged) return alert.active ? 'A' : 'N';
    if (alert.silenced) return 'S';
    return alert.active ? 'V' : 'U';
}

/// Identity, revision and escalation: the fields that both ALF sentences end with before the text.
std::string AlfVersionFields(const TAlarm& alert) {
    return fmt::sprintf("%s,%d,%d", IdentityFields(alert.Identity()), alert.revision, alert.escalation);
}

bool IsBlankOrControl(QChar c) {
    return c.isSpace() || c.category() == QChar::Other_Control;
}

/// Blanks and control characters at either end would only reach the receiver as escapes.
QByteArray AlfText(const TAlarm& alert) {
    const QString& message = alert.message;
    qsizetype first = 0;
    qsizetype end = message.size();
    while (first < end && IsBlankOrControl(message[first])) ++first;
    while (end > first && IsBlankOrControl(message[end - 1])) --end;
    // For a message of blanks alone, `first` has reached `end`, and the slice is empty.
    return WireText(message.sliced(first, end - first), alert.remote);
}

}  // namespace

QByteArray BuildAlrSentence(const TAlarm& alert, bool fixed_texts) {
    const auto* fixed = std::ranges::find(kFixedAlrTexts, alert.code, &FixedText::first);
    const bool use_fixed = fixed_texts && fixed != std::end(kFixedAlrTexts);
    const QByteArray text = use_fixed ? QByteArray(fixed->second) : WireText(alert.message, alert.remote);
    return Sentence("$EIALR,%s,%03d,%c,%c,%s", alert.raisedAt.ship.toString(u"HHmmss").toStdString(), alert.number,
                    alert.active ? 'A' : 'V', alert.acknowledged ? 'A' : 'V', text.constData());
}

QByteArray BuildEmptyAlrSentence() {
    return AppendNmeaChecksum("$EIALR,,,V,V,");
}

QByteArray BuildAlfFirstSentence(TAlarm& alert, int sequence_id) {
    const QByteArray text = AlfText(alert);
    // The size is that of the escaped text, so each escape counts at its full length. Exactly 16
    // bytes still fit in one sentence; 17 call for a second.
    alert.secondSentencePending = text.size() > kAlfTitleLength;
    return Sentence("$EIALF,%d,1,%d,%s,%c,%c,%c,%s,%s", alert.secondSentencePending ? 2 : 1, sequence_id,
                    WireTime(alert.changedAt.ship), alert.category, PriorityLetter(alert.priority), StateLetter(alert),
                    AlfVersionFields(alert), CutSentenceText(text, kAlfTitleLength).constData());
}

QByteArray BuildAlfSecondSentence(TAlarm& alert, int sequence_id) {
    // Reading the mark also clears it, so a second call without a new first sentence returns
    // nothing.
    if (!std::exchange(alert.secondSentencePending, false)) return {};
    // The four empty fields are time, category, priority and state, which the first sentence has
    // already given.
    const std::string data = fmt::sprintf("%d,,,,,%s", sequence_id, AlfVersionFields(alert));
    // The text gets what the data leaves. With sequence 7, no mnemonic, identifier 170, instance 1
    // and zero counters, the data is `7,,,,,,170,1,0,0`, 16 characters, which leaves 50.
    const QByteArray description = CutSentenceText(AlfText(alert), kAlfSecondSentenceRoom - std::ssize(data));
    return Sentence("$EIALF,2,2,%s,%s", data, description.constData());
}

QByteArray BuildAlcEntry(const TAlarm& alert) {
    return QByteArray::fromStdString(fmt::sprintf("%s,%d", IdentityFields(alert.Identity()), alert.revision));
}

std::vector<QByteArray> BuildAlcSentences(std::span<const TAlarm> alerts, int sequence_id) {
    struct Entries {
        int count = 0;
        QByteArray text;
    };
    // Starting with one group makes an empty list still yield one sentence, with a count of 0.
    std::vector<Entries> groups(1);
    for (const TAlarm& alert : alerts) {
        const QByteArray entry = ',' + BuildAlcEntry(alert);
        // The sum must stay below 80, which leaves 59 characters for entries. With entries of 9,
        // such as `,,170,1,0`, six make 74 and fit, while a seventh would make 83 and opens a new
        // group.
        if (kAlcFrameLength + groups.back().text.size() + entry.size() >= kAlcLengthLimit) groups.emplace_back();
        ++groups.back().count;
        groups.back().text += entry;
    }

    std::vector<QByteArray> sentences;
    sentences.reserve(groups.size());
    for (const Entries& group : groups) {
        // All groups must be complete before this loop, because every sentence states their total.
        // The sentence's own number is taken before it is appended, hence the 1 added.
        sentences.push_back(Sentence("$EIALC,%02d,%02d,%02d,%d%s", groups.size(), sentences.size() + 1, sequence_id,
                                     group.count, group.text.constData()));
    }
    return sentences;
}

QByteArray BuildHbtSentence(bool operating_normally, int sequence_id) {
    return Sentence("$EIHBT,%d.0,%c,%d", kHeartbeatSeconds, operating_normally ? 'A' : 'V', sequence_id);
}

QByteArray BuildArcSentence(QTime time, const AlertIdentity& identity, char command) {
    return Sentence("$EIARC,%s,%s,%c", WireTime(time), IdentityFields(identity), command);
}

QByteArray BuildAcnSentence(const char* talker, QTime time, const AlertIdentity& identity, char command) {
    const char* sender = talker != nullptr && *talker != '\0' ? talker : kAcnDefaultTalker;
    return Sentence("$%sACN,%s,%s,%c,C", sender, WireTime(time), IdentityFields(identity), command);
}

}  // namespace kestrova
