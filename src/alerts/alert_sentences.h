/// The wire format of the bridge alert sentences. Each result is complete: checksum, CR and LF included.
#pragma once

#include <QByteArray>
#include <QTime>
#include <span>
#include <vector>

#include "alerts/alarm.h"

namespace kestrova {

/// Seconds between heartbeats, as each one announces.
inline constexpr int kHeartbeatSeconds = 28;

/// The command letters of ACN and ARC.
namespace alert_command {
inline constexpr char kAcknowledge = 'A';
inline constexpr char kTransfer = 'O';
inline constexpr char kRepeat = 'Q';
inline constexpr char kSilence = 'S';
}  // namespace alert_command

/// With `fixed_texts`, alerts whose message varies go out with one text for their kind.
QByteArray BuildAlrSentence(const TAlarm& alert, bool fixed_texts);
/// Says that there is nothing to report.
QByteArray BuildEmptyAlrSentence();
/// The first ALF sentence, with as much of the text as fits. Sets `alert.secondSentencePending` when the text needs a
/// second sentence.
QByteArray BuildAlfFirstSentence(TAlarm& alert, int sequence_id);
/// The second ALF sentence, with the whole text again; empty when none is due. Clears `alert.secondSentencePending`.
QByteArray BuildAlfSecondSentence(TAlarm& alert, int sequence_id);
/// Mnemonic, identifier, instance and revision of one alert of the cyclic list, without the leading comma.
QByteArray BuildAlcEntry(const TAlarm& alert);
std::vector<QByteArray> BuildAlcSentences(std::span<const TAlarm> alerts, int sequence_id);
QByteArray BuildHbtSentence(bool operating_normally, int sequence_id);
QByteArray BuildArcSentence(QTime time, const AlertIdentity& identity, char command);
/// The talker of a command whose sender names none.
inline constexpr char kAcnDefaultTalker[] = "AA";
/// An empty or null `talker` sends as `kAcnDefaultTalker`.
QByteArray BuildAcnSentence(const char* talker, QTime time, const AlertIdentity& identity, char command);

}  // namespace kestrova
