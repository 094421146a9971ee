/*
 * Turns the alert sentences of other equipment into changes of the manager's alert list and into
 * replies. ALF sentences meet in `scratch_`, and the autopilot's listed kinds are added to the
 * list or merged into it as remote alerts. A complete ALC list then withdraws the remote alerts it
 * does not name and asks for a repeat of those that are absent or at another revision. Commands
 * are executed here, forwarded to the peer that owns the alert, or refused with an ARC. ALF, ARC
 * and ALC sentences that pass their checks mark the peer as present until Reset.
 */
#include "alerts/alert_receiver.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "alerts/alarm_manager.h"
#include "alerts/alert_sentences.h"
#include "core/settings/settings.h"

namespace kestrova {
namespace {

// Both ends count: 18000 to 18999 makes 1000 identifiers, the number that `kMaxReceivedAlerts` is
// meant to hold. Change them together.
constexpr int kFirstAutopilotIdentifier = 18000;
constexpr int kLastAutopilotIdentifier = 18999;
constexpr int kAutopilotBackupIdentifier = 20084;

constexpr char kCommandStatus = 'C';
constexpr char kHeartbeatNormal = 'A';
constexpr int kLastHeartbeatId = 9;
constexpr int kHeartbeatGraceSeconds = 10;
constexpr double kLongestHeartbeatSeconds = 1e6;

constexpr int kLongestAlcText = 77;
constexpr int kLastAlcNumber = 99;
// The address, then the total, the sentence number, the sequence identifier and the entry count.
constexpr int kAlcHeaderFields = 5;
// Mnemonic, identifier, instance and revision.
constexpr int kAlcEntryFields = 4;

bool IsListedKind(const AlertIdentity& identity) {
    return identity.mnemonic == kAutopilotMnemonic && identity.identifier >= kFirstAutopilotIdentifier &&
           identity.identifier <= kLastAutopilotIdentifier;
}

bool IsBackupAlarm(const AlertIdentity& identity) {
    return identity.mnemonic == kAutopilotMnemonic && identity.identifier == kAutopilotBackupIdentifier;
}

bool IsCommand(char letter) {
    using namespace alert_command;
    return letter == kAcknowledge || letter == kTransfer || letter == kRepeat || letter == kSilence;
}

/// None for a missing or bad token, which ends the reading of the sentence.
std::optional<int> IntegerField(const QStringList& fields, qsizetype index) {
    bool ok = false;
    // For an index past the end, `value` gives an empty string, which fails the conversion just as
    // bad text does.
    const int value = fields.value(index).toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

/// A counter of 1 to `last` with the steps taken here added on.
int WithLocalSteps(int source, int steps, int last) {
    const int sum = source + steps;
    // The count goes on from 1 after `last`: with `last` 9, 9 + 1 = 10 gives 1, while a sum of
    // exactly 9 stays 9.
    return sum > last ? sum % last : sum;
}

}  // namespace

void AlertReceiver::HandleAlertAcknowledge(int number) {
    const Settings& settings = manager_.settings_;
    if (manager_.output_mode_ != AlarmComType::kAlr) return;
    // Without this setting an empty field goes on below as the number -1.
    if (number == kNoAlertNumber && settings.alarm_receive_ack_silence) return manager_.SilenceAlerts();

    const AlarmManager::Batch batch(manager_);
    // Even when nothing changes, the panel is told the alert's state again.
    if (manager_.Find([&](const TAlarm& alert) { return alert.number == number && !alert.remote; })) manager_.Refresh();
    // A panel's push button silences every alert of its number, whatever its priority, where the settings say so.
    const auto is_it = [number](const TAlarm& alert) { return alert.number == number; };
    // This setting goes first: with it the panel acknowledges nothing, not even category B.
    if (settings.remote_silence) {
        manager_.SilenceWhere(is_it);
    } else if (!settings.alarm_receive_ack_cat_a_silence) {
        manager_.AcknowledgeAlert(number);
    } else {
        // Category A can only be judged in front of the chart: from afar it is only silenced.
        manager_.SilenceWhere([&](const TAlarm& alert) { return is_it(alert) && alert.category == 'A'; });
        // The two filters exclude each other, so an alert of this number is either silenced or
        // acknowledged, not both.
        manager_.AcknowledgeWhere([&](const TAlarm& alert) { return is_it(alert) && alert.category != 'A'; });
    }
}

void AlertReceiver::HandleAlertSentence(const AlfFields& fields) {
    // `scratch_` outlives the call, because a second sentence completes what the first one left
    // there. A rejected sentence does not count as hearing a peer.
    if (!scratch_.SetFromSentence(fields, manager_.Now())) return;
    alert_peer_present_ = true;
    if (scratch_.secondSentencePending) return;

    const AlertIdentity identity = scratch_.Identity();
    // Remembered for IsAutopilotsList: an empty list names no alerts and can only be recognised by
    // its talker.
    if (identity.mnemonic == kAutopilotMnemonic) autopilot_talker_ = fields.talker;
    // This alarm is kept as a flag only. Its identifier, 20084, lies outside the listed range, so
    // the next check ends the handling.
    if (IsBackupAlarm(identity)) SetRemoteBackupAlarm(scratch_.active);
    if (!IsListedKind(identity)) return;

    // Only remote alerts are searched, so one of ours with the same identity is not overwritten. A
    // sentence that repeats the listed revision changes nothing; any other revision, higher or
    // lower, is merged, since the counter wraps.
    TAlarm* listed = manager_.Find([&](const TAlarm& alert) { return alert.remote && alert.Identity() == identity; });
    if (!listed) {
        AddReceived(scratch_);
    } else if (listed->sourceRevision != scratch_.sourceRevision) {
        MergeReceived(*listed, scratch_);
    }
}

void AlertReceiver::AddReceived(TAlarm alert) {
    // Published before the checks, so that an alert that has already ended, or that finds the
    // bound reached, is still passed on although it is not listed.
    manager_.Publish(alert);
    if (alert.HasEnded() || std::ranges::count(manager_.alerts_, true, &TAlarm::remote) >= kMaxReceivedAlerts) return;
    manager_.Insert(std::move(alert));
}

void AlertReceiver::MergeReceived(TAlarm& listed, TAlarm received) {
    // The received copy replaces the listed one as a whole further down, so the state kept on this
    // side is carried over first. A field missing here would be lost with each new revision.
    received.raisedAt = listed.raisedAt;
    received.escalatedAt = listed.escalatedAt;
    received.silenceCount = listed.silenceCount;
    received.firstSilenceEndsAt = listed.firstSilenceEndsAt;
    received.localRevisionSteps = listed.localRevisionSteps;
    received.localEscalationSteps = listed.localEscalationSteps;
    received.locallyEscalated = listed.locallyEscalated;
    received.escalatedToBackup = listed.escalatedToBackup;
    received.warningAnnounced = listed.warningAnnounced;

    if (received.priority == AlertPriority::kAlarm) {
        if (listed.IsWarning()) {
            // The sender itself has turned its warning into an alarm, so the escalation time
            // starts at this change.
            received.escalatedAt = received.changedAt.elapsed;
        } else if (listed.locallyEscalated && listed.localEscalationSteps > 0 &&
                   listed.sourceEscalation < received.sourceEscalation) {
            // The sender has caught up with our escalation: it counts once.
            --received.localEscalationSteps;
            // Example: source escalation 1 plus one local step stood at 2. When the sender reports
            // 2, the local step drops to 0 and the sum below stays 2 instead of becoming 3.
            // Clearing the flag keeps the sender's next rise from taking off another step.
            received.locallyEscalated = false;
        }
    }
    // An alert that is an alarm here, perhaps by our own escalation, is not lowered by a sender
    // that still calls it a warning.
    if (listed.priority == AlertPriority::kAlarm) received.priority = std::max(received.priority, listed.priority);
    // Only the change from sounding to silenced counts, so later revisions of an alert that stays
    // silenced leave the count alone. The first such change also fixes when that silence ends.
    if (received.silenced && !listed.silenced && ++received.silenceCount == 1) {
        received.firstSilenceEndsAt = received.changedAt.elapsed + kAlertPeriod;
    }
    // Both counters are rebuilt from the sender's number plus the local steps, not from the listed
    // sums, which already contain those steps.
    received.escalation = WithLocalSteps(received.sourceEscalation, received.localEscalationSteps, kLastEscalation);
    received.revision = WithLocalSteps(received.sourceRevision, received.localRevisionSteps, kLastRevision);

    listed = std::move(received);
    // Must come before the erase: `listed` refers into `alerts_` and may not be used once its
    // element is gone.
    manager_.Publish(listed);
    // Its owner has ended it and told the bridge so; an ALR panel hears of it in the next report.
    if (listed.HasEnded()) std::erase_if(manager_.alerts_, [&](const TAlarm& alert) { return &alert == &listed; });
    manager_.Refresh();
}

void AlertReceiver::HandleAlertCommand(const QString& /*talker*/, const QString& mnemonic, int identifier, int instance,
                                       char command, char status) {
    const Settings& settings = manager_.settings_;
    const Command received{AlertIdentity::Received(mnemonic, identifier, instance), command};
    const AlertIdentity& identity = received.identity;
    // A malformed command is dropped without an answer; a well-formed one that fits no alert or is
    // not allowed gets an ARC at the end.
    if (identifier < 1 || !identity.IsInRange() || !IsCommand(command) || status != kCommandStatus) return;
    // Unless we use standard identifiers ourselves, such a command is meant for other equipment.
    if (identity.HasStandardIdentifier() && identity.mnemonic.isEmpty() && !settings.alarm_ignore_alf_mnemonic &&
        !settings.alarm_std_alf_ids) {
        return;
    }

    // The search covers our own alerts and remote ones alike; Execute tells them apart.
    TAlarm* alert = manager_.Find([&](const TAlarm& listed) {
        return listed.identifier == identifier && listed.instance == instance &&
               (settings.alarm_ignore_alf_mnemonic || listed.mnemonic == identity.mnemonic);
    });
    if (!alert || !Execute(*alert, received)) Refuse(received);
}

/// False when the command is not allowed for this alert.
bool AlertReceiver::Execute(TAlarm& alert, const Command& command) {
    // Compares addresses, so the command touches this one alert even if another has the same
    // identifier and instance.
    const auto is_it = [&alert](const TAlarm& listed) { return &listed == &alert; };
    // Handled before ownership is looked at, so a peer's alert is also repeated from our list.
    if (command.letter == alert_command::kRepeat) {
        manager_.output_.SendAlf(alert);
        return true;
    }
    // Must precede the local silence and acknowledge branches: the state of a peer's alert is
    // changed by its owner, not here.
    if (manager_.IsOwnedByPeer(alert)) return Forward(alert, command);
    if (command.letter == alert_command::kSilence && alert.priority >= AlertPriority::kWarning) {
        // An alert that is already quiet needs no change, yet the command still succeeds and draws
        // no refusal.
        if (alert.IsAudible()) manager_.SilenceWhere(is_it);
        return true;
    }
    // Category A can only be judged, and so acknowledged, in front of the chart.
    if (command.letter == alert_command::kAcknowledge && alert.category == 'B' &&
        alert.priority != AlertPriority::kCaution) {
        manager_.AcknowledgeWhere(is_it);
        return true;
    }
    // What arrives here is refused by the caller: a transfer, silencing a caution, or
    // acknowledging a caution or an alert outside category B.
    return false;
}

bool AlertReceiver::Forward(const TAlarm& alert, const Command& command) {
    // Refused here at once, without asking the owner.
    if (command.letter == alert_command::kAcknowledge && alert.category == 'A') return false;
    // Recorded before sending, so that the peer's refusal can be matched to it. Only the latest
    // command is kept: a refusal of an earlier, different one is no longer passed on.
    forwarded_ = Command{alert.Identity(), command.letter};
    manager_.SendCommand(alert.Identity(), command.letter, alert.category == 'B' ? "EI" : "II");
    return true;
}

void AlertReceiver::Refuse(const Command& command) {
    // Wakes the writer, so the answer does not wait for the next Flush.
    manager_.output_.QueueAlertSentence(BuildArcSentence(manager_.Now().ship, command.identity, command.letter), true);
}

void AlertReceiver::HandleCommandRefusal(const QString& mnemonic, int identifier, int instance, char command) {
    const Command refused{AlertIdentity::Received(mnemonic, identifier, instance), command};
    if (!refused.identity.IsValid() || !IsCommand(command)) return;
    alert_peer_present_ = true;
    // An empty `forwarded_` equals no command, so without a forwarded command nothing is passed
    // on. A match sends our own ARC to whoever gave the command.
    if (refused == forwarded_) Refuse(refused);
}

void AlertReceiver::ParseAlertList(const QString& sentence) {
    if (sentence.isEmpty() || sentence.size() > kLongestAlcText) return;
    // Runs of blanks collapse, so an empty field must arrive as a token such as "0"; otherwise all
    // later fields move up by one.
    const QStringList fields = sentence.split(u' ', Qt::SkipEmptyParts);
    if (!fields.value(0).contains(u"ALC")) return;
    std::array<int, kAlcHeaderFields - 1> header{};
    for (qsizetype at = 1; at < kAlcHeaderFields; ++at) {
        const std::optional<int> value = IntegerField(fields, at);
        if (!value) return;
        header[at - 1] = *value;
    }
    // The address: "$" or "!", the talker, then the formatter.
    receiving_talker_ = fields.value(0).mid(1, 2);
    const auto [total, number, sequence_id, entry_count] = header;
    // Entries after a header that belongs to no list being received would be taken for that list's.
    if (!StartAlertListSentence(total, number, sequence_id, entry_count)) return;

    // With an entry count of 2 the bound is 5 + 2 * 4 = 13, and entries start at 5 and 9. The
    // product is computed in qsizetype because the count comes from the sender and has no upper
    // limit.
    for (qsizetype at = kAlcHeaderFields; at < kAlcHeaderFields + qsizetype{entry_count} * kAlcEntryFields;
         at += kAlcEntryFields) {
        const std::optional<int> identifier = IntegerField(fields, at + 1);
        const std::optional<int> instance = IntegerField(fields, at + 2);
        const std::optional<int> revision = IntegerField(fields, at + 3);
        // A cut-off entry ends the reading. The entries before it stay, but the count falls short,
        // so the sentence remains incomplete and the list withdraws nothing.
        if (at >= fields.size() || !identifier || !instance || !revision) return;
        AddAlertListEntry(fields[at], *identifier, *instance, *revision);
    }
}

/// True when the sentence starts a list or belongs to the one being received.
bool AlertReceiver::StartAlertListSentence(int total, int number, int sequence_id, int entry_count) {
    // Checked before `list_` is touched: `total` sizes the vector of flags and `number` - 1
    // becomes an index into it.
    if (total < 1 || total > kLastAlcNumber || number < 1 || number > total || sequence_id < 0 ||
        sequence_id > kLastAlcNumber || entry_count < 0) {
        return false;
    }
    alert_peer_present_ = true;
    if (number == 1) {
        // A first sentence discards whatever list was under way, finished or not, and starts with
        // every flag false.
        list_ = {
            .talker = receiving_talker_, .sequence_id = sequence_id, .sentence_complete = std::vector<bool>(total)};
    } else {
        if (sequence_id != list_.sequence_id || total != std::ssize(list_.sentence_complete)) return false;
        // An earlier sentence is judged when the next header arrives. If sentence 2 of 3 is lost,
        // the third header settles sentence 1, the flag of sentence 2 stays false, and
        // CheckAlertList rejects the list.
        list_.sentence_complete[list_.current_sentence] = list_.entries_received == list_.entries_expected;
    }
    list_.entries_received = 0;
    list_.entries_expected = entry_count;
    list_.current_sentence = number - 1;
    // Without entries no AddAlertListEntry call would close the last sentence. An empty list,
    // sentence 1 of 1 with 0 entries, is finished here too.
    if (number == total && entry_count == 0) FinishLastSentence();
    return true;
}

void AlertReceiver::AddAlertListEntry(const QString& mnemonic, int identifier, int instance, int revision) {
    const TALCEntry entry{AlertIdentity::Received(mnemonic, identifier, instance), revision};
    // A rejected entry is not counted either, so its sentence stays incomplete and the list cannot
    // withdraw alerts on partial knowledge.
    if (!entry.identity.IsValid() || entry.revision < 1 || entry.revision > kLastRevision) return;
    const bool in_last = list_.current_sentence == std::ssize(list_.sentence_complete) - 1;
    if (in_last && list_.entries_received >= list_.entries_expected) return;
    alert_peer_present_ = true;
    list_.entries.push_back(entry);
    // No header follows the last sentence, so its final entry closes it. The increment stands
    // first in the condition because entries of the other sentences must be counted as well.
    if (++list_.entries_received == list_.entries_expected && in_last) FinishLastSentence();
}

void AlertReceiver::FinishLastSentence() {
    list_.sentence_complete[list_.current_sentence] = true;
    CheckAlertList();
}

/// Every alert source on the bridge sends its own cyclic list. Only the autopilot's tells which of its alerts are gone:
/// one that names its alerts, or one from the talker of its alerts, also when it is empty.
bool AlertReceiver::IsAutopilotsList() const {
    const auto is_autopilots = [](const TALCEntry& entry) { return entry.identity.mnemonic == kAutopilotMnemonic; };
    return std::ranges::any_of(list_.entries, is_autopilots) ||
           (!autopilot_talker_.isEmpty() && list_.talker == autopilot_talker_);
}

void AlertReceiver::CheckAlertList() {
    // A sentence that went missing may have named any alert.
    if (std::ranges::count(list_.sentence_complete, false) > 0 || !IsAutopilotsList()) return;
    const AlarmManager::Batch batch(manager_);
    const std::vector<TALCEntry>& entries = list_.entries;
    // Only remote alerts are withdrawn; our own are not expected in the autopilot's list.
    manager_.Withdraw([&](const TAlarm& alert) {
        return alert.remote && std::ranges::count(entries, alert.Identity(), &TALCEntry::identity) == 0;
    });
    for (const TALCEntry& entry : entries) {
        const auto in_step = [&](const TAlarm& alert) {
            // Compares the sender's revision, not `revision`, which includes local steps and would
            // differ after any change made here.
            return alert.remote && alert.Identity() == entry.identity && alert.sourceRevision == entry.revision;
        };
        // Missing and outdated alerts are treated alike: with revision 3 listed and 4 announced, a
        // repeat is requested, and the answering ALF is merged by HandleAlertSentence.
        if (IsListedKind(entry.identity) && !manager_.Find(in_step)) {
            manager_.SendCommand(entry.identity, alert_command::kRepeat);
        }
    }
    // The list can only clear the flag; an entry that names the alarm leaves it as the last ALF
    // set it.
    if (std::ranges::none_of(entries, IsBackupAlarm, &TALCEntry::identity)) SetRemoteBackupAlarm(false);
}

void AlertReceiver::SetRemoteBackupAlarm(bool on) {
    // Refreshes only when the value changes, so repeated lists and sentences cause no extra work.
    if (std::exchange(remote_backup_alarm_, on) != on) manager_.Refresh();
}

std::optional<int> AlertReceiver::HandleHeartbeat(double interval, char status, int sequence_id) {
    // Written as a negation so that NaN is rejected too. A heartbeat with the same identifier as
    // the last accepted one is taken for a repeat; any other from 0 to 9 is accepted, even after a
    // gap.
    if (!(interval > 0) || status != kHeartbeatNormal || sequence_id < 0 || sequence_id > kLastHeartbeatId ||
        sequence_id == last_heartbeat_sequence_) {
        return std::nullopt;
    }
    last_heartbeat_sequence_ = sequence_id;
    // An interval of 30.5 gives 31 + 10 = 41 seconds. The limit is applied before the cast, since
    // converting a double beyond the range of int is undefined.
    return static_cast<int>(std::ceil(std::min(interval, kLongestHeartbeatSeconds))) + kHeartbeatGraceSeconds;
}

void AlertReceiver::Reset() {
    alert_peer_present_ = false;
    remote_backup_alarm_ = false;
    scratch_ = {};
    forwarded_.reset();
    autopilot_talker_.clear();
    // With no flags left, a continuation sentence matches no list until a new first sentence
    // arrives.
    list_ = {};
    // Outside 0 to 9, so the next heartbeat cannot be mistaken for a repeat.
    last_heartbeat_sequence_ = -1;
}

}  // namespace kestrova
