#include "nmea/ais/transponder_sentences.h"

#include "core/state/device_state.h"
#include "nmea/input/sensor_news.h"
#include "nmea/input/sentence.h"
#include "platform/prompts.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr int kChannelField = 4;

}  // namespace

/// True for a sentence on the transponder's port, which then counts as alive.
bool TransponderSentences::HeardTransponder(const Sentence& sentence) const {
    if (!context_.IsPortOf(SensorSlot::kAis, sentence.Input())) return false;
    context_.SensorDataReceived(SensorInput::kAis);
    return true;
}

void TransponderSentences::HandleVdm(const Sentence& sentence) {
    if (!context_.settings.ais_multiport_input && !context_.IsPortOf(SensorSlot::kAis, sentence.Input())) return;
    context_.SensorDataReceived(SensorInput::kAis);
    if (const std::optional<AisPayload> payload = assembler_.Add(sentence)) {
        flags_.TargetsChanged |= decoder_.DecodeAisMessage(*payload, sentence.Letter(kChannelField));
    }
}

void TransponderSentences::HandleVdo(const Sentence& sentence) {
    if (!sentence.RawText().starts_with("!AI")) return;
    const int input = sentence.Input();
    const TransponderRoles roles{context_.PairFor(SensorSlot::kPosition1, input, SentenceId::kPositionVdo),
                                 context_.PairFor(SensorSlot::kCogSog1, input, SentenceId::kCourseVdo),
                                 context_.PairFor(SensorSlot::kHeading1, input, SentenceId::kHeadingVdo)};
    DeviceState& devices = context_.devices;
    const bool on_ais_port = HeardTransponder(sentence);
    devices.AisOwnDataSeen |= on_ais_port || roles.Any();
    if (!on_ais_port) return;
    if (!devices.AisOwnDataPort) devices.AisOwnDataPort = input;
    if (const std::optional<AisPayload> payload = assembler_.Add(sentence)) {
        decoder_.DecodeOwnAisMessage(*payload, sentence.Letter(kChannelField), roles);
    }
}

void TransponderSentences::HandleAlr(const Sentence& sentence) {
    enum { kNumber = 2, kCondition, kAcknowledged, kText };
    // The acknowledgement goes back the way the alarm came, over a serial or a network line.
    if (!context_.settings.ais_alarm_watch || !HeardTransponder(sentence)) return;
    TargetTable& targets = context_.targets;
    const std::optional<int> number = sentence.IntegerOrZero(kNumber);
    if (sentence.Letter(kCondition) != 'A' || sentence.Letter(kAcknowledged) != 'V' || targets.PendingAisAlarmNumber ||
        !number)
        return;
    targets.PendingAisAlarmNumber = *number;
    targets.SelectedTargetSlot = kDialogRecordSlot;
    Q_EMIT context_.news.TransponderAlarmRaised(*number, sentence.Text(kText));
}

void TransponderSentences::HandleAbk(const Sentence& sentence) {
    enum { kMmsi = 1, kOutcome = 5 };
    enum { kNotAcknowledged = 1, kNotSent = 2 };
    if (!HeardTransponder(sentence)) return;
    const int outcome = sentence.Integer(kOutcome).value_or(0);
    if (outcome != kNotAcknowledged && outcome != kNotSent) return;
    context_.prompts.Tell(PromptIcon::Warning, "Send AIS message",
                          Format("to MMSI %d unsuccessful", sentence.IntegerOrZero(kMmsi).value_or(0)));
}

}  // namespace kestrova
