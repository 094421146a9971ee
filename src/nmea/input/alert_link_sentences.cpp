/*
 * Checks and unpacks alert sentences from other equipment and passes them to the receiver reached
 * through context_.alerts. Where numeric fields are read with IntegerOrZero or RealOrZero, one
 * field without a value drops the whole sentence. ACK and HBT must also arrive on the configured
 * alarm port. Some handlers additionally report an input through SensorDataReceived, which keeps
 * that link from counting as lost. Nothing is remembered here between sentences.
 */
#include "nmea/input/alert_link_sentences.h"

#include "alerts/alarm_manager.h"
#include "nmea/input/sentence.h"
#include "platform/text.h"

namespace kestrova {
namespace {

/// The address is "$" or "!", the talker's two letters and the sentence's three.
QString TalkerOf(const Sentence& sentence) {
    const std::string_view address = sentence.Field(0);
    // substr throws when its start lies beyond the end, so the start is capped at the length.
    // "$IIALF" yields "II", and an empty address yields an empty talker.
    return QString::fromLatin1(address.substr(std::min<std::size_t>(1, address.size()), 2));
}

}  // namespace

void AlertLinkSentences::HandleAck(const Sentence& sentence) {
    const Settings& settings = context_.settings;
    if (sentence.Input() != settings.port_alarm || settings.alarm_com_type != AlarmComType::kAlr) return;
    const std::optional<int> number = sentence.Integer(1);
    // An ACK without a number is a mere sign of life, unless the setting lets it through as an
    // acknowledgement carrying kNoAlertNumber. An ACK with a number is passed on under either
    // setting.
    if (!number && !settings.alarm_receive_ack_silence) {
        context_.SensorDataReceived(SensorInput::kAlertKeepAlive);
    } else {
        context_.alerts.Receiver().HandleAlertAcknowledge(number.value_or(AlertReceiver::kNoAlertNumber));
    }
}

void AlertLinkSentences::HandleAlf(const Sentence& sentence) {
    // The sender is there, whether or not the manager can read what it sent.
    context_.SensorDataReceived(SensorInput::kAlertSentences);
    const auto total = sentence.IntegerOrZero(1), number = sentence.IntegerOrZero(2);
    const auto sequence = sentence.IntegerOrZero(3), identifier = sentence.IntegerOrZero(9);
    const auto instance = sentence.IntegerOrZero(10), revision = sentence.IntegerOrZero(11);
    const auto escalation = sentence.IntegerOrZero(12);
    // Zero is an acceptable value in all seven fields; what ends the sentence here is a field that
    // gave no number.
    if (!total || !number || !sequence || !identifier || !instance || !revision || !escalation) return;
    context_.alerts.Receiver().HandleAlertSentence({.total = *total,
                                                    .number = *number,
                                                    .sequenceId = *sequence,
                                                    .category = sentence.Letter(5),
                                                    .priority = sentence.Letter(6),
                                                    .state = sentence.Letter(7),
                                                    .mnemonic = sentence.Word(8),
                                                    .identifier = *identifier,
                                                    .instance = *instance,
                                                    .revision = *revision,
                                                    .escalation = *escalation,
                                                    .text = sentence.Word(13),
                                                    .talker = TalkerOf(sentence)});
}

void AlertLinkSentences::HandleAcn(const Sentence& sentence) {
    const std::optional<int> identifier = sentence.IntegerOrZero(3), instance = sentence.IntegerOrZero(4);
    // Both numbers are dereferenced below, so this check has to stay ahead of the call.
    if (!identifier || !instance) return;
    context_.alerts.Receiver().HandleAlertCommand(TalkerOf(sentence), sentence.Word(2), *identifier, *instance,
                                                  sentence.Letter(5), sentence.Letter(6));
}

void AlertLinkSentences::HandleArc(const Sentence& sentence) {
    const std::optional<int> identifier = sentence.IntegerOrZero(3), instance = sentence.IntegerOrZero(4);
    if (!identifier || !instance) return;
    context_.alerts.Receiver().HandleCommandRefusal(sentence.Word(2), *identifier, *instance, sentence.Letter(5));
}

void AlertLinkSentences::HandleAlc(const Sentence& sentence) {
    // The list goes over as whole sentence text, not as fields, and the receiver does the
    // splitting.
    context_.alerts.Receiver().ParseAlertList(FromCp1252(sentence.SentenceText()));
    context_.SensorDataReceived(SensorInput::kAlertSentences);
}

void AlertLinkSentences::HandleHbt(const Sentence& sentence) {
    const std::optional<double> interval = sentence.RealOrZero(1);
    const std::optional<int> sequence = sentence.IntegerOrZero(3);
    if (sentence.Input() != context_.settings.port_alarm || !interval || !sequence) return;
    // The receiver judges the heartbeat. Without a returned number of seconds the heartbeat input
    // is not refreshed; otherwise that number is handed on with the report.
    const std::optional<int> seconds =
        context_.alerts.Receiver().HandleHeartbeat(*interval, sentence.Letter(2), *sequence);
    if (seconds) context_.SensorDataReceived(SensorInput::kAlertHeartbeat, *seconds);
}

}  // namespace kestrova
