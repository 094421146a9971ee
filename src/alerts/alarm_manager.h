/// The bridge alert manager: the one list of alerts, which every other area raises and clears.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <bitset>
#include <functional>
#include <optional>
#include <vector>

#include "alerts/alarm.h"
#include "alerts/alert_codes.h"
#include "alerts/alert_output.h"
#include "alerts/alert_receiver.h"
#include "core/state/sensor_data_age.h"

namespace kestrova {

class Clock;
struct Settings;
enum class AlarmComType;

/// The chart object that an alert is about. Alerts with the same id and code but different objects are different.
struct AlertObject {
    AlertObjectId id{};
    QString chart_set;
};

/// Which sounds are due: an alarm, or a warning, is neither acknowledged nor silenced.
struct AlertSoundState {
    bool alarm = false;
    bool warning = false;
    bool operator==(const AlertSoundState&) const = default;
};

/// Main thread only, unless a function says otherwise. Raising what is active, and clearing what is absent, are cheap
/// and change nothing: a watcher may simply report its condition on every tick.
class AlarmManager : public QObject {
    Q_OBJECT

public:
    /// Of our own alerts. When it is full, the oldest of those that matter least gives way to a new one: an ended or
    /// acknowledged alert first, never an active alarm that is unacknowledged; where none may go, the new one waits. A
    /// condition that is still present when it is left out stays out while the list is full, so that a crowd of
    /// conditions raised on every pass does not push each other out in turn.
    static constexpr int kMaxAlerts = 100;

    /// Resets with `alarm_legacy_mode` and takes the dialect of `alarm_com_type`; the other settings are read when
    /// needed.
    AlarmManager(const Clock& clock, const Settings& settings);

    /// Forgets every alert, the queued sentences (but the recorder's) and what was heard from other equipment; the
    /// numbers and instances start again at 1.
    void Reset(bool legacy_mode);
    /// The sentences to speak: 0 none, 1 ALR, 2 ALF with ALC, ARC, ACN and HBT. Resets the manager. Another value is
    /// refused and changes nothing. Returns `mode`.
    int SetOutputMode(int mode);

    /// Gathers the changes made during its life into one refresh.
    class Batch {
    public:
        explicit Batch(AlarmManager& manager) : manager_(manager) { ++manager_.open_batches_; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        AlarmManager& manager_;
    };

    // Raising and clearing. An empty message stands for the code's title. Without an id it is `SingleAlertId(code)`.

    void RaiseAlert(AlertCode code, const QString& message = {}) { RaiseAlert(SingleAlertId(code), code, message); }
    void RaiseAlert(int id, AlertCode code, const QString& message = {}, const AlertObject* object = nullptr);
    /// An unacknowledged alert stays in the list, rectified. True when an alert was changed.
    bool ClearAlert(AlertCode code) { return ClearAlert(SingleAlertId(code), code); }
    bool ClearAlert(int id, AlertCode code, const AlertObjectId* object = nullptr);
    /// Raises or clears the single alert of `code`.
    void SetAlert(AlertCode code, bool condition, const QString& message = {});
    /// Lifts an alert to `priority` and, with `new_code`, turns it into another kind. `new_id` 0 is that code's single
    /// id.
    void EscalateAlert(int id, AlertCode code, AlertPriority priority, std::optional<AlertCode> new_code = {},
                       int new_id = 0, const QString& text = {});
    /// The next running alert number, 1 to 999; used where `alarm_set_number_to_type` is off.
    int NextAlertNumber();
    /// Takes alerts off the list at once, as if acknowledged and rectified.
    void Withdraw(const std::function<bool(const TAlarm&)>& selected);
    /// During a replay nothing is raised or cleared.
    void SetReplayMode(bool on);

    // Acknowledging and silencing.

    void AcknowledgeTopAlert();
    bool AcknowledgeAlertById(int id);
    /// Every unacknowledged alert of that number. The id of the last one acknowledged here, or -1.
    int AcknowledgeAlert(int number);
    /// All that the operator can have seen: those raised up to when the list was last shown.
    void AcknowledgeAll();
    /// Every alarm of that number, acknowledged or not. The id of the last one silenced here, or -1.
    int SilenceFromOperator(int number);
    void SilenceAlerts();

    // Queries.

    /// Oldest first.
    const std::vector<TAlarm>& Alerts() const { return alerts_; }
    /// The alerts so far have been put before the operator.
    void MarkListShown() { list_shown_at_ = Now().elapsed; }
    /// For display, newest first. Marks the list as shown.
    std::vector<TAlarm> CopyAlertList();
    const TAlarm* FindAlert(int id, AlertCode code, const AlertObjectId* object = nullptr) const;
    /// The unacknowledged alert that matters most, or null.
    const TAlarm* GetTopAlert() const;
    bool IsAlertUnacknowledged(AlertCode code) const;
    AlertSoundState SoundState() const { return sound_; }
    bool ReplayMode() const { return replay_mode_; }
    AlertTime Now() const;

    // Supervision.

    /// Once a second: the periodic sentences, escalations and the end of silences.
    void SendPeriodicSentences();
    /// Raises or clears the alerts of a monitored input. True when its state changed.
    bool SetSensorStatus(SensorInput input, bool present);
    /// Raises the alerts of an input that has given nothing since start as if it had been lost, once. Only for the
    /// position: a console that has never had a fix must say so, where another input that never came is not missed.
    void ReportAbsentInput(SensorInput input);
    /// A transponder that never reported another vessel is not missed.
    void NoteAisMessageReceived() { ais_messages_received_ = true; }
    /// A warning has been announced. Any thread.
    void SetMonitorUpdated() { monitor_updated_ = true; }
    /// For the BNWAS output, on any thread: takes the state of the back-up navigator alarm; gets the one last taken.
    bool TakeOutputState() { return backup_alarm_reported_ = backup_alarm_active_.load(); }
    bool GetOutputState() const { return backup_alarm_reported_; }

    /// The sentence queues that the ports' writers drain.
    AlertOutput& Output() { return output_; }
    /// Takes the received ACK, ALF, ACN, ARC, ALC and HBT sentences.
    AlertReceiver& Receiver() { return receiver_; }

Q_SIGNALS:
    /// The list, or what the notice line makes of it, has changed.
    void Changed();
    /// An alert was acknowledged here, by the operator or by a sentence.
    void Acknowledged(int id, kestrova::AlertCode code);
    void SoundStateChanged(kestrova::AlertSoundState state);
    /// A new warning is to be announced without waiting for the repeat.
    void WarningAnnouncementDue();
    /// The back-up navigator alarm differs from the state last taken.
    void BnwasOutputPending();

private:
    friend class AlertReceiver;
    using Selector = std::function<bool(const TAlarm&)>;

    TAlarm* Find(const Selector& selected);
    TAlarm MakeAlert(int id, const TAlarmBoxMsg& row);
    int NumberFor(AlertCode code);
    void Insert(TAlarm alert);
    /// In a full list, the alert that gives way to a newcomer of that rank; none when the newcomer is to wait.
    std::vector<TAlarm>::iterator GivingWay(int incoming_rank);
    void LeaveOut(const TAlarm& alert, bool was_listed);
    AlertIdentity IdentityOf(int id, const TAlarmBoxMsg& row);
    void Recode(TAlarm& alert, AlertCode code, int id, const QString& text);
    std::optional<int> AcknowledgeWhere(const Selector& selected);
    std::optional<int> SilenceWhere(const Selector& selected);
    bool IsOwnedByPeer(const TAlarm& alert) const;
    void SendCommand(const AlertIdentity& identity, char command, const char* talker = "EI");
    void Publish(const TAlarm& alert);
    void SendRemoval(const TAlarm& alert);
    void RemoveEnded();
    void Refresh();
    void SuperviseBackupAlarm();
    void ReportChange(SensorInput input, bool present);
    void SendPeriodicReport();
    void SuperviseAlerts();

    const Clock& clock_;
    const Settings& settings_;
    AlarmComType output_mode_{};  // No sentences.
    bool legacy_mode_ = true;
    AlertOutput output_;
    AlertReceiver receiver_{*this};
    std::vector<TAlarm> alerts_;
    struct LeftOutAlert {
        TAlarm alert;
        bool was_listed = false;  ///< It gave way to a newer alert, rather than waited for a place from the start.
    };
    std::vector<LeftOutAlert> displaced_;  ///< Present conditions that a full list left out, oldest first.
    std::chrono::milliseconds list_shown_at_{};
    AlertSoundState sound_;
    bool replay_mode_ = false;
    int last_number_ = 0;
    int next_area_instance_ = 1;
    int sentence_countdown_ = 0;
    int open_batches_ = 0;
    bool refresh_due_ = false;
    bool young_alert_present_ = false;
    bool ais_messages_received_ = false;
    std::bitset<kSensorInputCount> sensor_present_;
    std::bitset<kSensorInputCount> ever_present_;
    std::bitset<kSensorInputCount> absence_reported_;
    std::atomic<bool> monitor_updated_ = false;
    std::atomic<bool> backup_alarm_active_ = false;
    std::atomic<bool> backup_alarm_reported_ = false;
};

}  // namespace kestrova
