/// Acts on the alert sentences of other bridge equipment: acknowledgements, commands, and the autopilot's own alerts.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "alerts/alarm.h"

namespace kestrova {

class AlarmManager;

/// One entry of a received cyclic alert list.
struct TALCEntry {
    AlertIdentity identity;
    int revision = 0;
};

/// Reached through `AlarmManager::Receiver()`. Fields come as the parser scans them: an empty one may be "0".
/// Whatever is malformed or out of range is ignored.
class AlertReceiver {
public:
    static constexpr int kNoAlertNumber = -1;
    /// Received alerts are not counted against our own list's limit, so that a flood of them cannot push out ours.
    /// Their own bound holds one alert for every identifier that the autopilot may list, and keeps a sender that
    /// makes up instances from filling the memory.
    static constexpr int kMaxReceivedAlerts = 1000;

    explicit AlertReceiver(AlarmManager& manager) : manager_(manager) {}

    /// ACK; `number` is `kNoAlertNumber` when the field was empty.
    void HandleAlertAcknowledge(int number);
    /// ALF.
    void HandleAlertSentence(const AlfFields& fields);
    /// ACN. `talker` is the sender's two letters: a command is obeyed whoever sends it.
    void HandleAlertCommand(const QString& talker, const QString& mnemonic, int identifier, int instance, char command,
                            char status);
    /// ARC.
    void HandleCommandRefusal(const QString& mnemonic, int identifier, int instance, char command);
    /// ALC: the whole sentence without its checksum, the fields separated by blanks.
    void ParseAlertList(const QString& sentence);
    /// HBT. When it is accepted, the result is the seconds to restart the heartbeat input with.
    [[nodiscard]] std::optional<int> HandleHeartbeat(double interval, char status, int sequence_id);

    /// Forgets the peer, the alert being assembled, the list being received and the last heartbeat.
    void Reset();

    /// Another device that manages alerts has been heard: its alerts are now answered by commands to it.
    bool AlertPeerPresent() const { return alert_peer_present_; }
    /// The autopilot reports its own back-up navigator alarm.
    bool RemoteBackupAlarm() const { return remote_backup_alarm_; }

private:
    struct Command {
        AlertIdentity identity;
        char letter = 0;
        bool operator==(const Command&) const = default;
    };

    /// The cyclic alert list being received.
    struct AlertList {
        QString talker;
        int sequence_id = 0;
        std::vector<TALCEntry> entries;
        std::vector<bool> sentence_complete;  ///< One for each sentence of the list: all its entries arrived.
        int current_sentence = 0;             ///< From 0: the sentence whose entries are arriving.
        int entries_expected = 0;             ///< As its header announced them.
        int entries_received = 0;
    };

    void AddReceived(TAlarm alert);
    void MergeReceived(TAlarm& listed, TAlarm received);
    bool Execute(TAlarm& alert, const Command& command);
    bool Forward(const TAlarm& alert, const Command& command);
    void Refuse(const Command& command);
    bool StartAlertListSentence(int total, int number, int sequence_id, int entry_count);
    void AddAlertListEntry(const QString& mnemonic, int identifier, int instance, int revision);
    void FinishLastSentence();
    bool IsAutopilotsList() const;
    void CheckAlertList();
    void SetRemoteBackupAlarm(bool on);

    AlarmManager& manager_;
    bool alert_peer_present_ = false;
    bool remote_backup_alarm_ = false;
    TAlarm scratch_;  ///< Where the two sentences of an ALF meet.
    std::optional<Command> forwarded_;
    QString autopilot_talker_;  ///< Of the autopilot's last ALF.
    AlertList list_;
    QString receiving_talker_;  ///< Of the ALC sentence being read.
    int last_heartbeat_sequence_ = -1;
};

}  // namespace kestrova
