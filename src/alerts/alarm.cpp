/*
 * Holds the rules for a single alert: how received sentences are checked and turned into one, how
 * its counters step, and how it is silenced, acknowledged and worded. A first sentence replaces
 * the whole alert and keeps the sender's counters apart from the local ones. A second sentence is
 * then matched against those counters and supplies the full message, from which the title is built
 * anew. Nothing here sends or signals; the caller does that after the change.
 */
#include "alerts/alarm.h"

#include <string_view>

namespace kestrova {
namespace {

constexpr int kLastIdentifier = 9'999'999;
constexpr int kFirstManufacturerIdentifier = 10'000;
constexpr int kLastInstance = 999'999;
constexpr int kLastSequenceId = 9;
constexpr int kFirstTextLength = 16;
constexpr int kReceivedTitleFontSize = 15;
constexpr int kTitleLength = 40;
constexpr int kTitleLineLength = 20;
constexpr int kBreakSearchReach = 5;

bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

bool IsOneOf(char letter, std::string_view letters) {
    return letters.find(letter) != std::string_view::npos;
}

// The letters are checked only in the first sentence, since the second may leave them out. Number
// 2 of a total of 1 fails, and so does identifier 0, although the range check of the identity
// alone would let it pass.
bool IsWellFormed(const AlfFields& fields, const AlertIdentity& identity) {
    const bool letters_valid =
        IsOneOf(fields.category, "ABC") && IsOneOf(fields.priority, "EAWC_") && IsOneOf(fields.state, "VSAOUN");
    return InRange(fields.total, 1, 2) && InRange(fields.number, 1, fields.total) &&
           InRange(fields.sequenceId, 0, kLastSequenceId) && (fields.number == 2 || letters_valid) &&
           identity.identifier > 0 && identity.IsValid() && InRange(fields.revision, 1, kLastRevision) &&
           InRange(fields.escalation, 0, kLastEscalation);
}

// "A" and the blank priority "_" both end in the default and count as an alarm.
AlertPriority PriorityOfLetter(char letter) {
    switch (letter) {
        case 'E': return AlertPriority::kEmergency;
        case 'W': return AlertPriority::kWarning;
        case 'C': return AlertPriority::kCaution;
        default: return AlertPriority::kAlarm;
    }
}

/// The autopilot's alerts that must not go unanswered.
bool Escalates(const AlertIdentity& identity) {
    return identity.mnemonic == kAutopilotMnemonic &&
           (identity.identifier == 18067 || identity.identifier == 18072 || identity.identifier == 18073);
}

TAlarm FromFirstSentence(const AlfFields& fields, const AlertIdentity& identity, const QString& text,
                         const AlertTime& now) {
    TAlarm alert;
    alert.remote = true;
    alert.sequenceId = fields.sequenceId;
    alert.id = kReceivedAlertIdBase + identity.instance;
    alert.number = alert.identifier = identity.identifier;
    alert.mnemonic = identity.mnemonic;
    alert.instance = identity.instance;
    alert.escalatesWarning = alert.escalatesToBackup = Escalates(identity);
    alert.code = Escalates(identity) ? AlertCode::kReceivedEscalating : AlertCode::kReceived;
    alert.raisedAt = alert.changedAt = now;
    alert.silencedAt = alert.escalatedAt = alert.firstSilenceEndsAt = now.elapsed;
    alert.title = alert.message = text;
    alert.titleFontSize = kReceivedTitleFontSize;
    alert.priority = PriorityOfLetter(fields.priority);
    alert.category = fields.category;
    alert.revision = alert.sourceRevision = fields.revision;
    alert.escalation = alert.sourceEscalation = fields.escalation;
    // State V is active and unanswered, S active and silenced, A and O active and acknowledged, U
    // ended but unanswered. N is both ended and acknowledged, which is what HasEnded looks for. A
    // caution in state V counts as acknowledged, because it needs no answer.
    alert.active = IsOneOf(fields.state, "VSAO");
    alert.silenced = fields.state == 'S';
    alert.acknowledged =
        IsOneOf(fields.state, "AON") || (fields.state == 'V' && alert.priority <= AlertPriority::kCaution);
    alert.secondSentencePending = fields.total > 1;
    return alert;
}

/// The blank nearest to the middle, or the middle itself.
qsizetype BreakPosition(const QString& text) {
    // The text must be longer than twice the reach, or the indexes leave it. The caller passes
    // more than 20 characters: with 21 the middle is 10 and the search covers 5 to 15. At equal
    // distance the blank on the right wins.
    const qsizetype middle = text.size() / 2;
    for (int distance = 0; distance <= kBreakSearchReach; ++distance) {
        if (text[middle + distance] == u' ') return middle + distance;
        if (text[middle - distance] == u' ') return middle - distance;
    }
    return middle;
}

}  // namespace

AlertIdentity AlertIdentity::Received(const QString& mnemonic, int identifier, int instance) {
    return {mnemonic == u"0" ? QString() : mnemonic, identifier, instance};
}

bool AlertIdentity::IsInRange() const {
    return InRange(identifier, 0, kLastIdentifier) && InRange(instance, 0, kLastInstance);
}

bool AlertIdentity::HasStandardIdentifier() const {
    return identifier < kFirstManufacturerIdentifier;
}

void TAlarm::Revise(const AlertTime& now) {
    changedAt = now;
    // Runs from 1 to 99 and then starts again at 1: 98 gives 99, and 99 gives 1.
    revision = revision % kLastRevision + 1;
}

void TAlarm::StepEscalation() {
    // After 9 comes 1, so 0 keeps its meaning of never escalated.
    escalation = escalation % kLastEscalation + 1;
}

bool TAlarm::Acknowledge(bool alert_peer_present) {
    if (acknowledged || (remote && alert_peer_present)) return false;
    acknowledged = true;
    // An acknowledged alert is no longer silenced, so its state text falls back to the condition.
    silenced = false;
    if (endsOnAcknowledge) active = false;
    return true;
}

void TAlarm::Silence(const AlertTime& now, bool alert_peer_present) {
    if (silenced || (remote && alert_peer_present)) return;
    silenced = true;
    silencedAt = now.elapsed;
    // Only the first silence sets this end; later ones renew silencedAt but leave it alone.
    if (++silenceCount == 1) firstSilenceEndsAt = silencedAt + kAlertPeriod;
}

bool TAlarm::SetFromSentence(const AlfFields& fields, const AlertTime& now) {
    const auto identity = AlertIdentity::Received(fields.mnemonic, fields.identifier, fields.instance);
    if (!IsWellFormed(fields, identity)) return false;
    const QString text = QString(fields.text).replace(u'_', u' ').replace(QStringLiteral("^B0"), QStringLiteral("°"));

    if (fields.number == 1) {
        // The length is taken after the replacements, so "^B0" counts as one character.
        if (text.size() > kFirstTextLength) return false;
        *this = FromFirstSentence(fields, identity, text, now);
        return true;
    }

    // Cleared before the match, so a second sentence that does not fit also ends the wait. The
    // match uses the sender's counters, because local steps may have moved the alert's own
    // revision and escalation on.
    secondSentencePending = false;
    if (fields.sequenceId != sequenceId || identity != Identity() || fields.revision != sourceRevision ||
        fields.escalation != sourceEscalation) {
        return false;
    }
    message = text;
    BuildTitleFromMessage();
    return true;
}

QString TAlarm::ListedName() const {
    const QString name = QString(title).replace(u'\n', u' ').simplified();
    const QString words = message.simplified();
    if (words.isEmpty() || name.isEmpty()) return words.isEmpty() ? name : words;
    return words.contains(name, Qt::CaseInsensitive) ? words : name + QStringLiteral(" \u2013 ") + words;
}

QString TAlarm::StateText() const {
    // Acknowledgement shows in the row's colours; a silence outlasts the condition that raised it.
    if (silenced) return QStringLiteral("Silenced");
    return active ? QStringLiteral("Active") : QString();
}

void TAlarm::BuildTitleFromMessage() {
    title = message.left(kTitleLength).trimmed();
    if (title.size() <= kTitleLineLength) return;
    const qsizetype position = BreakPosition(title);
    // The blank at the break starts the second half and is trimmed away there. Without a blank in
    // reach the word is cut at the middle.
    title = title.left(position).trimmed() + u'\n' + title.mid(position).trimmed();
}

}  // namespace kestrova
