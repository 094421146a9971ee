/*
 * Keeps the list of bridge alerts and takes each from its raising through escalation, silence and
 * acknowledgement to its removal. A change usually stamps a new revision, is published when the
 * output mode is ALF, and ends in Refresh, which settles the back-up alarm and the sound state
 * before it signals the listeners. Answers to alerts that a present peer owns go out as commands
 * instead. Open batches put the refresh off until the outermost one closes, which also keeps the
 * list from growing under a running loop. The periodic call sends the reports and then supervises
 * silences and escalations.
 */
#include "alerts/alarm_manager.h"

#include <algorithm>
#include <utility>

#include "alerts/alert_rules.h"
#include "alerts/alert_sentences.h"
#include "alerts/input_alerts.h"
#include "core/settings/settings.h"
#include "core/time/ship_time.h"

namespace kestrova {
namespace {

constexpr int kAlrRepeatSeconds = 55;
constexpr int kLastAlertNumber = 999;
constexpr int kLastAreaInstance = 999'999;
constexpr int kOwnIdentifierBase = 10'000;
constexpr QStringView kOwnMnemonic = u"QJT";

// A null object matches whatever object the alert is about, so id and code alone decide.
bool HasKey(const TAlarm& alert, int id, AlertCode code, const AlertObjectId* object) {
    return alert.id == id && alert.code == code && (!object || alert.objectId == *object);
}

void SetTexts(TAlarm& alert, const TAlarmBoxMsg& row, const QString& message) {
    alert.title = QString::fromLatin1(row.title);
    alert.titleFontSize = row.titleFontSize;
    alert.message = message.isEmpty() ? QString(alert.title).replace(u'\n', u' ') : message;
}

// How readily an alert gives way in a full list, lowest first: what the officer has answered before what he has not,
// among those a condition that has ended before one that lasts, and a lesser alert before an alarm. An active alarm
// that no one has answered never leaves the list to make room.
constexpr int kEnded = 0;
constexpr int kAnsweredLesser = 1;
constexpr int kAnsweredAlarm = 2;
constexpr int kRectifiedLesser = 3;
constexpr int kRectifiedAlarm = 4;
constexpr int kUnansweredLesser = 5;
constexpr int kNeverGivesWay = 6;

// An acknowledged alarm whose condition lasts ranks 2 and gives way before an unanswered warning,
// which ranks 5. An alert that is both acknowledged and ended ranks 0 and goes first.
int YieldRank(const TAlarm& alert) {
    if (alert.acknowledged) return !alert.active ? kEnded : alert.IsAlarm() ? kAnsweredAlarm : kAnsweredLesser;
    if (!alert.active) return alert.IsAlarm() ? kRectifiedAlarm : kRectifiedLesser;
    return alert.IsAlarm() ? kNeverGivesWay : kUnansweredLesser;
}

bool IsReportedByAlr(const TAlarm& alert, const Settings& settings) {
    return alert.IsAlarm() || (alert.IsWarning() && settings.alarm_send_warnings) ||
           (alert.priority == AlertPriority::kCaution && settings.alarm_send_cautions);
}

}  // namespace

AlarmManager::AlarmManager(const Clock& clock, const Settings& settings) : clock_(clock), settings_(settings) {
    // SetOutputMode resets again, but only for a mode in range, and it reuses the legacy mode
    // stored here. This first call therefore gives a defined state whatever the setting holds.
    Reset(settings.alarm_legacy_mode);
    SetOutputMode(static_cast<int>(settings.alarm_com_type));
}

// Forgets all alerts, counters and sensor states without publishing or signalling anything. The
// batch counter stays as it is, because a batch may be open around the call and still has to count
// down.
void AlarmManager::Reset(bool legacy_mode) {
    legacy_mode_ = legacy_mode;
    replay_mode_ = false;
    list_shown_at_ = Now().elapsed;
    alerts_.clear();
    displaced_.clear();
    output_.Reset();
    receiver_.Reset();
    last_number_ = 0;
    next_area_instance_ = 1;
    backup_alarm_active_ = false;
    backup_alarm_reported_ = false;
    sensor_present_.reset();
    ever_present_.reset();
    absence_reported_.reset();
    monitor_updated_ = false;
    young_alert_present_ = false;
    sound_ = {};
}

int AlarmManager::SetOutputMode(int mode) {
    // A mode outside the range changes nothing, and the list survives. One in range empties the
    // list, even if it is the mode already set.
    if (mode < static_cast<int>(AlarmComType::kContact) || mode > static_cast<int>(AlarmComType::kAlf)) return mode;
    output_mode_ = static_cast<AlarmComType>(mode);
    Reset(legacy_mode_);
    // The first report goes out at the next second.
    sentence_countdown_ = 0;
    return mode;
}

AlarmManager::Batch::~Batch() {
    // Only the outermost batch refreshes, and only if something asked for it meanwhile.
    if (--manager_.open_batches_ == 0 && manager_.refresh_due_) manager_.Refresh();
}

// Raising and clearing.

void AlarmManager::RaiseAlert(int id, AlertCode code, const QString& message, const AlertObject* object) {
    if (replay_mode_) return;
    const AlertObjectId* object_id = object ? &object->id : nullptr;
    if (TAlarm* listed = Find([&](const TAlarm& alert) { return HasKey(alert, id, code, object_id); })) {
        // A condition reported again while it lasts changes nothing, so callers may repeat the
        // report freely. The text of the first report stays.
        if (listed->active) return;
        listed->active = true;
        // A returning condition sounds again, except in the legacy mode without ALF output, where
        // the earlier silence holds.
        if (!legacy_mode_ || output_mode_ == AlarmComType::kAlf) listed->silenced = false;
        listed->Revise(Now());
        Publish(*listed);
        Refresh();
        return;
    }

    const TAlarmBoxMsg* row = FindAlertCode(code);
    if (!row) return;
    // Only our own alerts use up places; received ones are not counted here, nor does GivingWay
    // choose them.
    const bool full = std::ranges::count(alerts_, false, &TAlarm::remote) >= kMaxAlerts;
    const auto left_out = std::ranges::find_if(
        displaced_, [&](const LeftOutAlert& out) { return HasKey(out.alert, id, code, object_id); });
    const bool is_left_out = left_out != displaced_.end();
    // An alert that has lost its place gets one again only when the list is no longer full.
    // Otherwise two lasting conditions, reported in turn, could push each other out at every
    // report.
    if (full && is_left_out && left_out->was_listed) return;
    auto gives_way = alerts_.end();
    if (full) {
        const AlertPriority priority = PriorityOfCode(code, legacy_mode_);
        // The newcomer's rank in the same order as the listed alerts. A caution counts as
        // answered, so it displaces only ended alerts and answered lesser ones; a warning may also
        // displace an older unanswered warning.
        gives_way = GivingWay(priority == AlertPriority::kCaution ? kAnsweredLesser
                              : priority >= AlertPriority::kAlarm ? kNeverGivesWay
                                                                  : kUnansweredLesser);
        if (gives_way == alerts_.end()) {
            // It waits for a place, and takes one at a later report.
            TAlarm waiting{.id = id, .code = code, .endsOnAcknowledge = !row->needsRectification, .active = true};
            if (object) waiting.objectId = object->id;
            if (!is_left_out) LeaveOut(waiting, false);
            return;
        }
    }
    // This has to come before LeaveOut below, which changes the same vector and would make the
    // iterator invalid.
    if (is_left_out) displaced_.erase(left_out);

    TAlarm alert = MakeAlert(id, *row);
    SetTexts(alert, *row, message);
    if (object) {
        alert.objectId = object->id;
        alert.extraText = object->chart_set;
    }
    if (gives_way != alerts_.end()) {
        // The copy is taken before the erasure, while the iterator still points at the alert.
        LeaveOut(*gives_way, true);
        alerts_.erase(gives_way);
    }
    Publish(alert);
    Insert(std::move(alert));
}

// Builds a new alert but does not list it. Each call may use up an alert number and an area
// instance, so it is made only once a place is certain.
TAlarm AlarmManager::MakeAlert(int id, const TAlarmBoxMsg& row) {
    TAlarm alert;
    alert.id = id;
    alert.code = row.code;
    alert.number = NumberFor(row.code);
    alert.raisedAt = alert.changedAt = Now();
    alert.silencedAt = alert.escalatedAt = alert.firstSilenceEndsAt = alert.raisedAt.elapsed;
    alert.active = true;
    alert.secondSentencePending = true;
    alert.priority = PriorityOfCode(row.code, legacy_mode_);
    // A caution by its code needs no answer. One that is a caution only outside the legacy mode (the lost wind
    // sensor) is still to be acknowledged.
    alert.acknowledged = PriorityOfCode(row.code, /*legacy_mode=*/true) == AlertPriority::kCaution;
    alert.category = row.category;
    alert.endsOnAcknowledge = !row.needsRectification;
    alert.escalatesWarning = EscalatesWarning(row.code, settings_);
    alert.escalatesToBackup = EscalatesToBackup(row.code, settings_);

    const AlertIdentity identity = IdentityOf(id, row);
    alert.mnemonic = identity.mnemonic;
    alert.identifier = identity.identifier;
    alert.instance = identity.instance;
    return alert;
}

AlertIdentity AlarmManager::IdentityOf(int id, const TAlarmBoxMsg& row) {
    const AlertCode code = row.code;
    // The transponder is one, whoever reports its loss.
    const bool single = id == SingleAlertId(code) || code == AlertCode::kLostAisSensor;
    // Instance 0 stands for a single alert; otherwise the id tells alerts of one code apart. A row
    // without an identifier gets one of our own: code value 12 gives 10012, which lies above the
    // standard range.
    AlertIdentity own{{}, row.identifier, single ? 0 : id};
    if (row.identifier == 0) {
        own.mnemonic = kOwnMnemonic.toString();
        own.identifier = kOwnIdentifierBase + static_cast<int>(code);
    }
    if (IsSpecialArea(code)) {
        // The alert takes the current instance and the next one is stored: after 999999 comes 1,
        // so 0, which means none, is not given out.
        own.instance = std::exchange(next_area_instance_, next_area_instance_ % kLastAreaInstance + 1);
    }
    return settings_.alarm_std_alf_ids ? StandardIdentity(code, own).value_or(own) : own;
}

int AlarmManager::NumberFor(AlertCode code) {
    return settings_.alarm_set_number_to_type ? NumberOfCode(code) : NextAlertNumber();
}

int AlarmManager::NextAlertNumber() {
    // Counts from 1 to 999 and starts again at 1: 999 % 999 + 1 is 1. The reset value 0 makes the
    // first number 1.
    last_number_ = last_number_ % kLastAlertNumber + 1;
    return last_number_;
}

void AlarmManager::Insert(TAlarm alert) {
    // A warning behind a sounding alarm is not heard, so its first announcement already counts as a repeat.
    const bool announce = alert.IsWarning() && !Find([](const TAlarm& a) { return a.IsAlarm() && a.IsAudible(); });
    alert.warningAnnounced = !announce;
    // Appending may move the whole vector, so pointers, references and iterators into the list do
    // not outlive this call. The warning is listed before the signal, so a receiver that looks it
    // up finds it.
    alerts_.push_back(std::move(alert));
    if (announce) Q_EMIT WarningAnnouncementDue();
    Refresh();
}

std::vector<TAlarm>::iterator AlarmManager::GivingWay(int incoming_rank) {
    auto gives_way = alerts_.end();
    // With an incoming rank of 1 the limit starts at 2. The first alert of rank 1 is taken and
    // lowers the limit to 1, so a second one of that rank no longer qualifies, but one of rank 0
    // still does.
    int lowest = incoming_rank + 1;  // Of equals the older gives way, of a lesser one the newcomer.
    for (auto alert = alerts_.begin(); alert != alerts_.end(); ++alert) {
        if (alert->remote || YieldRank(*alert) >= lowest || YieldRank(*alert) == kNeverGivesWay) continue;
        lowest = YieldRank(*alert);
        gives_way = alert;
    }
    return gives_way;
}

// Decides what is remembered of an alert without a place. An ended one needs nothing, and one that
// ends on acknowledgement is logged and forgotten. Others wait with their key until they are
// reported again or cleared; when the waiting list is full too, its oldest entry goes.
void AlarmManager::LeaveOut(const TAlarm& alert, bool was_listed) {
    if (!alert.active) return;
    if (alert.endsOnAcknowledge) {
        qWarning("The alert list is full: alert %d of code %d is dropped", alert.id, static_cast<int>(alert.code));
        return;
    }
    qWarning("The alert list is full: alert %d of code %d is left out while its condition lasts", alert.id,
             static_cast<int>(alert.code));
    if (std::ssize(displaced_) >= kMaxAlerts) displaced_.erase(displaced_.begin());
    displaced_.push_back({alert, was_listed});
}

bool AlarmManager::ClearAlert(int id, AlertCode code, const AlertObjectId* object) {
    if (replay_mode_) return false;
    const auto matches = [&](const TAlarm& alert) { return HasKey(alert, id, code, object); };
    // The waiting entry goes as well, but the result tells only whether a listed alert was
    // changed.
    std::erase_if(displaced_, [&](const LeftOutAlert& out) { return matches(out.alert); });
    TAlarm* listed = Find(matches);
    if (!listed || !listed->active) return false;
    listed->active = false;
    listed->Revise(Now());
    // Published before RemoveEnded, which may erase the alert and leave the pointer dangling. An
    // alert not yet acknowledged stays listed with its condition ended.
    Publish(*listed);
    RemoveEnded();
    Refresh();
    return true;
}

// May be called with an unchanged condition: raising an active alert and clearing an inactive one
// both do nothing.
void AlarmManager::SetAlert(AlertCode code, bool condition, const QString& message) {
    if (condition) {
        RaiseAlert(code, message);
    } else {
        ClearAlert(code);
    }
}

void AlarmManager::EscalateAlert(int id, AlertCode code, AlertPriority priority, std::optional<AlertCode> new_code,
                                 int new_id, const QString& text) {
    if (replay_mode_) return;
    // Without the batch, the Refresh in the loop could raise the back-up alert and append to the
    // vector being walked.
    const Batch batch(*this);
    const bool recode = new_code && *new_code != code;
    for (TAlarm& alert : alerts_) {
        if (!HasKey(alert, id, code, nullptr) || IsOwnedByPeer(alert)) continue;
        // Priority is only ever raised here. A new code is applied even when the priority is
        // already high enough.
        if (alert.priority >= priority && !recode) continue;
        alert.Revise(Now());
        if (alert.priority < priority) {
            alert.priority = priority;
            alert.StepEscalation();
            // Revise has just set changedAt, so the escalation carries the same moment as the
            // revision.
            alert.escalatedAt = alert.changedAt.elapsed;
        }
        if (recode) Recode(alert, *new_code, new_id != 0 ? new_id : SingleAlertId(*new_code), text);
        Publish(alert);
        Refresh();
    }
}

void AlarmManager::Recode(TAlarm& alert, AlertCode code, int id, const QString& text) {
    if (output_mode_ == AlarmComType::kAlr && settings_.alarm_set_number_to_type && settings_.alarm_send_remove_alr) {
        // To an ALR panel the number is the alert: the old one ends, and a new one begins.
        TAlarm ended = alert;
        ended.acknowledged = true;
        ended.active = false;
        // The copy still has the old number, so it has to be sent before the new one is assigned.
        // In the other modes the alert keeps its number.
        SendRemoval(ended);
        alert.number = NumberOfCode(code);
    }
    alert.code = code;
    alert.id = id;
    if (const TAlarmBoxMsg* row = FindAlertCode(code)) SetTexts(alert, *row, text);
}

void AlarmManager::Withdraw(const Selector& selected) {
    const Batch batch(*this);
    std::erase_if(displaced_, [&](const LeftOutAlert& out) { return selected(out.alert); });
    for (TAlarm& alert : alerts_) {
        if (!selected(alert)) continue;
        // Both flags together make the alert ended, so RemoveEnded takes it after the loop;
        // erasing it inside would upset the walk. The Acknowledged signal is not sent, since no
        // one answered the alert.
        alert.acknowledged = true;
        alert.active = false;
        alert.Revise(Now());
        Publish(alert);
        Refresh();
    }
    RemoveEnded();
}

void AlarmManager::SetReplayMode(bool on) {
    if (std::exchange(replay_mode_, on) != on) Refresh();
}

// Acknowledging and silencing.

void AlarmManager::AcknowledgeTopAlert() {
    const TAlarm* top = GetTopAlert();
    // Compares addresses, so exactly this alert is meant even if others share its id or number.
    // Without a top alert nothing matches.
    AcknowledgeWhere([top](const TAlarm& alert) { return &alert == top; });
}

bool AlarmManager::AcknowledgeAlertById(int id) {
    const TAlarm* first_local =
        Find([&](const TAlarm& alert) { return alert.id == id && !alert.acknowledged && !IsOwnedByPeer(alert); });
    // The walk ends at the first of our own: the owner's alerts of that id after it wait for another press.
    const auto selected = [&](const TAlarm& alert) {
        if (&alert == first_local) return true;
        // The addresses give the list order, as the vector is contiguous. With a peer's alert, one
        // of ours and another of the peer's under one id, the first two are selected and the third
        // is not.
        return alert.id == id && IsOwnedByPeer(alert) && (!first_local || &alert < first_local);
    };
    return AcknowledgeWhere(selected).has_value();
}

int AlarmManager::AcknowledgeAlert(int number) {
    // Alerts may share a number when it stands for their code; all of them are acknowledged then,
    // and the id of the last is returned. When only commands were sent the answer is -1.
    return AcknowledgeWhere([number](const TAlarm& alert) { return alert.number == number; }).value_or(-1);
}

void AlarmManager::AcknowledgeAll() {
    // Alerts raised after the list was last shown are left alone, since the officer may not have
    // seen them.
    AcknowledgeWhere([this](const TAlarm& alert) { return alert.raisedAt.elapsed <= list_shown_at_; });
}

std::optional<int> AlarmManager::AcknowledgeWhere(const Selector& selected) {
    const Batch batch(*this);
    std::vector<std::pair<int, AlertCode>> acknowledged;
    for (TAlarm& alert : alerts_) {
        if (alert.acknowledged || !selected(alert)) continue;
        if (IsOwnedByPeer(alert)) {
            SendCommand(alert.Identity(), alert_command::kAcknowledge);
            continue;
        }
        alert.Revise(Now());
        // Id and code are copied, because RemoveEnded may erase the alert before the signals go
        // out. The batch stays open during those signals, so refreshes that direct receivers ask
        // for merge into one.
        if (alert.Acknowledge(receiver_.AlertPeerPresent())) acknowledged.emplace_back(alert.id, alert.code);
        Publish(alert);
    }
    if (acknowledged.empty()) return std::nullopt;
    RemoveEnded();
    Refresh();
    // Only now: the follow-ups change the list.
    for (const auto& [id, code] : acknowledged) Q_EMIT Acknowledged(id, code);
    return acknowledged.back().first;
}

int AlarmManager::SilenceFromOperator(int number) {
    return SilenceWhere([number](const TAlarm& alert) { return alert.IsAlarm() && alert.number == number; })
        .value_or(-1);
}

void AlarmManager::SilenceAlerts() {
    SilenceWhere([](const TAlarm& alert) { return alert.IsAlarm() && !alert.acknowledged; });
}

// Returns the id of the last match of our own, even if that was silenced before. The refresh waits
// until the walk is over, since it may append to the list.
std::optional<int> AlarmManager::SilenceWhere(const Selector& selected) {
    std::optional<int> silenced;
    for (TAlarm& alert : alerts_) {
        if (!selected(alert)) continue;
        if (IsOwnedByPeer(alert)) {
            SendCommand(alert.Identity(), alert_command::kSilence);
            continue;
        }
        alert.Revise(Now());
        // Revise has just stamped changedAt, so the silence starts at the very moment of the
        // revision.
        alert.Silence(alert.changedAt, receiver_.AlertPeerPresent());
        Publish(alert);
        silenced = alert.id;
    }
    if (silenced) Refresh();
    return silenced;
}

// Queries.

std::vector<TAlarm> AlarmManager::CopyAlertList() {
    MarkListShown();
    // New alerts are appended, so the reversed copy starts with the latest.
    return {alerts_.rbegin(), alerts_.rend()};
}

TAlarm* AlarmManager::Find(const Selector& selected) {
    const auto found = std::ranges::find_if(alerts_, selected);
    return found == alerts_.end() ? nullptr : &*found;
}

const TAlarm* AlarmManager::FindAlert(int id, AlertCode code, const AlertObjectId* object) const {
    const auto found = std::ranges::find_if(alerts_, [&](const TAlarm& a) { return HasKey(a, id, code, object); });
    return found == alerts_.end() ? nullptr : &*found;
}

const TAlarm* AlarmManager::GetTopAlert() const {
    // Priority counts first and silence second: a silenced alarm still stands above an audible
    // warning. Among equals the strict comparison keeps the older one.
    const auto rank = [](const TAlarm& alert) { return std::pair(alert.priority, !alert.silenced); };
    const TAlarm* top = nullptr;
    for (const TAlarm& alert : alerts_) {
        if (!alert.acknowledged && (!top || rank(alert) > rank(*top))) top = &alert;
    }
    return top;
}

bool AlarmManager::IsAlertUnacknowledged(AlertCode code) const {
    return std::ranges::any_of(alerts_, [code](const TAlarm& a) { return a.code == code && !a.acknowledged; });
}

bool AlarmManager::IsOwnedByPeer(const TAlarm& alert) const {
    // When no peer is present, received alerts are answered here like our own.
    return alert.remote && receiver_.AlertPeerPresent();
}

AlertTime AlarmManager::Now() const {
    return {clock_.Monotonic(), ShipTimeNow(clock_).time()};
}

// Sending.

void AlarmManager::SendCommand(const AlertIdentity& identity, char command, const char* talker) {
    output_.QueueNp5000Message(BuildAcnSentence(talker, Now().ship, identity, command), true);
}

void AlarmManager::Publish(const TAlarm& alert) {
    if (output_mode_ == AlarmComType::kAlf) output_.SendAlf(alert);
}

void AlarmManager::SendRemoval(const TAlarm& alert) {
    if (output_mode_ != AlarmComType::kAlr || !settings_.alarm_send_remove_alr) return;
    output_.QueueAlertSentence(BuildAlrSentence(alert, settings_.alarm_set_number_to_type), true);
}

void AlarmManager::RemoveEnded() {
    // The removal sentences are built from the alerts themselves, so they have to be queued before
    // the erasure.
    for (const TAlarm& alert : alerts_) {
        if (alert.HasEnded()) SendRemoval(alert);
    }
    std::erase_if(alerts_, std::mem_fn(&TAlarm::HasEnded));
}

void AlarmManager::SendPeriodicReport() {
    // At 0 a report is due in this call. Set to 55, the counter reaches 0 at the 55th call after
    // it; a refresh in ALR mode sets it to 0, so that a change does not wait for the repeat.
    if (sentence_countdown_ > 0) --sentence_countdown_;
    if (sentence_countdown_ > 0) return;
    // Each burst is queued whole before its writer wakes, so that it goes out in one write.
    if (output_mode_ == AlarmComType::kAlf) {
        sentence_countdown_ = kHeartbeatSeconds;
        output_.SendAlc(alerts_);
        output_.SendHeartbeat(!replay_mode_);
        output_.WakeAlarmPort();
    } else if (output_mode_ == AlarmComType::kAlr) {
        sentence_countdown_ = kAlrRepeatSeconds;
        bool reported = false;
        for (const TAlarm& alert : alerts_) {
            if (!IsReportedByAlr(alert, settings_)) continue;
            output_.QueueAlertSentence(BuildAlrSentence(alert, settings_.alarm_set_number_to_type), false);
            reported = true;
        }
        // With nothing to report an empty sentence is queued, so each due report carries at least
        // one sentence.
        if (!reported) output_.QueueAlertSentence(BuildEmptyAlrSentence(), false);
        output_.WakeAlarmPort();
    }
}

// Supervision.

// A failure ends this second's work only: the next second's runs as usual, and the watch goes on.
void AlarmManager::SendPeriodicSentences() try {
    SendPeriodicReport();
    SuperviseAlerts();
    output_.Flush(receiver_.AlertPeerPresent());
} catch (const std::exception&) {
    return;
}

void AlarmManager::SuperviseAlerts() {
    const AlertTime now = Now();
    // Taken and cleared in one step, so one update of the monitor is counted in a single pass, for
    // all alerts alike.
    const bool warnings_announced = monitor_updated_.exchange(false);
    bool refresh = false;
    bool repeat_warning = false;
    bool young_alert = false;
    for (TAlarm& alert : alerts_) {
        bool changed = EscalateUnansweredWarning(alert, now, settings_);
        repeat_warning |= TakeEarlyRepeat(alert, now);
        changed |= ExpireSilence(alert, now);
        changed |= warnings_announced && CountAnnouncement(alert);
        if (changed) {
            // However many of the steps above changed the alert, it gets one revision and is
            // published once.
            ReviseLocally(alert, now);
            Publish(alert);
        }
        // A due call for the back-up navigator only asks for a refresh. The work is done in
        // SuperviseBackupAlarm, because raising that alert here could append to the list under the
        // loop.
        refresh |= changed || (!alert.escalatedToBackup && CallsBackupNavigator(alert, now));
        young_alert |= !alert.IsAlarm() && now.elapsed - alert.raisedAt.elapsed < kAlertPeriod;
    }
    // An acknowledged warning or caution leaves the notice line when it is no longer young.
    refresh |= std::exchange(young_alert_present_, young_alert) && !young_alert;
    if (repeat_warning) Q_EMIT WarningAnnouncementDue();
    if (refresh || repeat_warning) Refresh();
}

bool AlarmManager::SetSensorStatus(SensorInput input, bool present) {
    const auto index = static_cast<std::size_t>(input);
    // After a reset every input counts as absent, so a first report of absence is no change and
    // returns false. ReportAbsentInput exists for that case.
    if (index >= sensor_present_.size() || sensor_present_[index] == present) return false;
    sensor_present_[index] = present;
    ever_present_[index] = ever_present_[index] || present;
    ReportChange(input, present);
    return true;
}

void AlarmManager::ReportAbsentInput(SensorInput input) {
    const auto index = static_cast<std::size_t>(input);
    // Reports an input that has not been present since the reset, and does so once. An input that
    // was there and then failed is reported by SetSensorStatus.
    if (index >= ever_present_.size() || ever_present_[index] || absence_reported_[index]) return;
    absence_reported_[index] = true;
    ReportChange(input, false);
}

void AlarmManager::ReportChange(SensorInput input, bool present) {
    // Flipping the lowest bit finds the twin both ways: input 4 looks at 5, and 5 looks at 4.
    const auto index = static_cast<std::size_t>(input);
    const Batch batch(*this);
    // Twin sensors have neighbouring inputs, the first of them even.
    ReportInput(*this, input, present,
                {.legacy_mode = legacy_mode_,
                 .twin_present = sensor_present_[index ^ 1U],
                 .ais_messages_received = ais_messages_received_,
                 .monitor_alarm = settings_.monitor_alarm});
}

void AlarmManager::Refresh() {
    refresh_due_ = true;
    if (open_batches_ > 0) return;
    // Raising the counter holds back the Refresh that raising or clearing the back-up alert calls,
    // which would otherwise recurse. Such a call only sets the due flag again, so the flag is
    // cleared afterwards; the steps below already see the changed list.
    ++open_batches_;
    SuperviseBackupAlarm();
    --open_batches_;
    refresh_due_ = false;

    if (output_mode_ == AlarmComType::kAlr) sentence_countdown_ = 0;
    AlertSoundState sound;
    for (const TAlarm& alert : alerts_) {
        sound.alarm |= alert.IsAudible() && alert.IsAlarm();
        sound.warning |= alert.IsAudible() && alert.IsWarning();
    }
    // The new state is stored before the signal, and the signal is sent only on a difference.
    // Changed follows at every refresh that gets this far.
    if (std::exchange(sound_, sound) != sound) Q_EMIT SoundStateChanged(sound);
    Q_EMIT Changed();
}

void AlarmManager::SuperviseBackupAlarm() {
    const AlertTime now = Now();
    bool backup = receiver_.RemoteBackupAlarm();
    for (TAlarm& alert : alerts_) {
        if (!CallsBackupNavigator(alert, now)) continue;
        backup = true;
        // The flag lets each alert step its escalation once, although it keeps calling for the
        // back-up as long as the condition for it holds.
        if (std::exchange(alert.escalatedToBackup, true)) continue;
        EscalateLocally(alert);
        ReviseLocally(alert, now);
        Publish(alert);
    }
    // Every time, since a replay may have kept the alert from following the state.
    SetAlert(AlertCode::kBackupNavigator, backup);
    // The exchange stands first so that the state is stored in any case. The signal needs both a
    // change and a difference from what was last reported: a state that returns to the reported
    // one before it was passed on causes none.
    if (backup_alarm_active_.exchange(backup) != backup && backup != backup_alarm_reported_)
        Q_EMIT BnwasOutputPending();
}

}  // namespace kestrova
