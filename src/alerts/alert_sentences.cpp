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
constexpr std::size_t kAlcFrameLength = 20;
constexpr std::size_t kAlcLengthLimit = 80;

using FixedText = std::pair<AlertCode, const char*>;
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
    return AppendNmeaChecksum(QByteArray::fromStdString(fmt::sprintf(format, fields...)));
}

QByteArray Escaped(const QString& text, bool received) {
    return EscapeSentenceText(ToCp1252(text), received ? ExistingEscapes::kKeep : ExistingEscapes::kNone);
}

/// A message may be laid out on two lines for the screen; on the wire it is one.
QByteArray WireText(QString text, bool received) {
    return Escaped(text.replace(u'\n', u' '), received);
}

std::string WireTime(QTime time) {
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
    if (alert.active && alert.responsibilityTransferred && alert.priority > AlertPriority::kCaution) return 'O';
    if (alert.acknowledged) return alert.active ? 'A' : 'N';
    if (alert.silenced) return 'S';
    return alert.active ? 'V' : 'U';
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

std::vector<QByteArray> BuildAlfSentences(const TAlarm& alert, int sequence_id) {
    const QByteArray text = WireText(alert.message.trimmed(), alert.remote);
    const std::string version =
        fmt::sprintf("%s,%d,%d", IdentityFields(alert.Identity()), alert.revision, alert.escalation);
    const int total = text.size() > kAlfTitleLength ? 2 : 1;

    std::vector<QByteArray> sentences{Sentence("$EIALF,%d,1,%d,%s,%c,%c,%c,%s,%s", total, sequence_id,
                                               WireTime(alert.changedAt.ship), alert.category,
                                               PriorityLetter(alert.priority), StateLetter(alert), version,
                                               CutSentenceText(text, kAlfTitleLength).constData())};
    if (total == 2) {
        const std::string data = fmt::sprintf("%d,,,,,%s", sequence_id, version);
        const QByteArray description = CutSentenceText(text, kAlfSecondSentenceRoom - std::ssize(data));
        sentences.push_back(Sentence("$EIALF,2,2,%s,%s", data, description.constData()));
    }
    return sentences;
}

std::vector<QByteArray> BuildAlcSentences(std::span<const TAlarm> alerts, int sequence_id) {
    struct Entries {
        int count = 0;
        std::string text;
    };
    std::vector<Entries> groups(1);
    for (const TAlarm& alert : alerts) {
        const std::string entry = fmt::sprintf(",%s,%d", IdentityFields(alert.Identity()), alert.revision);
        if (kAlcFrameLength + groups.back().text.size() + entry.size() >= kAlcLengthLimit) groups.emplace_back();
        ++groups.back().count;
        groups.back().text += entry;
    }

    std::vector<QByteArray> sentences;
    sentences.reserve(groups.size());
    for (const Entries& group : groups) {
        sentences.push_back(Sentence("$EIALC,%02d,%02d,%02d,%d%s", groups.size(), sentences.size() + 1, sequence_id,
                                     group.count, group.text));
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
