/// One bridge alert, and the changes that it can go through.
#pragma once

#include <QString>
#include <QTime>
#include <array>
#include <chrono>
#include <cstdint>

#include "alerts/alert_codes.h"

namespace kestrova {

/// How long a silence lasts, and how long an alert may go unanswered before it escalates.
inline constexpr std::chrono::seconds kAlertPeriod{30};

/// The mnemonic of the track-control autopilot, the only device whose alerts we list.
inline constexpr QStringView kAutopilotMnemonic = u"ANZ";

inline constexpr int kLastRevision = 99;
inline constexpr int kLastEscalation = 9;

enum class AlertPriority { kNone, kCaution, kWarning, kAlarm, kEmergency };

/// The identifier of the chart object that an alert is about.
using AlertObjectId = std::array<std::uint8_t, 16>;

/// A moment in an alert's life. Order and timeouts go by `elapsed`, so that setting the clock or the time zone can
/// neither cut a period short nor prolong it.
struct AlertTime {
    std::chrono::milliseconds elapsed{};  ///< On the monotonic clock.
    QTime ship;                           ///< Ship time, as the sentences carry it.

    bool operator==(const AlertTime&) const = default;
};

/// The fields of a received ALF sentence. A blank of the text may come as "_", an empty field as "0".
struct AlfFields {
    int total = 0;
    int number = 0;
    int sequenceId = 0;
    char category = 0;
    char priority = 0;
    char state = 0;
    QString mnemonic;
    int identifier = 0;
    int instance = 0;
    int revision = 0;
    int escalation = 0;
    QString text;
    QString talker;  ///< The sender's two letters.
};

/// What names an alert between devices.
struct AlertIdentity {
    QString mnemonic;  ///< The manufacturer's; empty for standard identifiers.
    int identifier = 0;
    int instance = 0;  ///< 0 is none.

    /// From the fields of a received sentence, where an empty mnemonic may come as "0".
    static AlertIdentity Received(const QString& mnemonic, int identifier, int instance);

    bool IsInRange() const;
    /// Identifiers below 10000 belong to the standard, not to a manufacturer.
    bool HasStandardIdentifier() const;
    bool IsValid() const { return IsInRange() && (!HasStandardIdentifier() || mnemonic.isEmpty()); }
    bool operator==(const AlertIdentity&) const = default;
};

struct TAlarm {
    int id = 0;      ///< With `code`, the raiser's key.
    int number = 0;  ///< The alert number of ALR and ACK sentences.
    AlertCode code = AlertCode::kUnspecified;
    AlertTime raisedAt;
    QString title;  ///< May hold one line break.
    int titleFontSize = 28;
    QString message;
    bool endsOnAcknowledge = false;
    AlertPriority priority = AlertPriority::kNone;
    AlertTime changedAt;
    char category = 'U';
    bool active = false;  ///< The condition is present.
    bool acknowledged = false;
    bool silenced = false;
    bool responsibilityTransferred = false;
    std::chrono::milliseconds silencedAt{};
    QString mnemonic;
    int identifier = 0;
    int instance = 0;
    int revision = 1;    ///< 1 to 99.
    int escalation = 0;  ///< 0 to 9.
    bool remote = false;
    bool secondSentencePending = false;  ///< Being received: the second ALF sentence has yet to come.
    bool escalatesWarning = false;       ///< Becomes an alarm when it goes unanswered.
    bool escalatesToBackup = false;      ///< Calls the back-up navigator when it goes unanswered as an alarm.
    int sourceRevision = 1;              ///< The sender's counters, and the steps added to them here.
    int sourceEscalation = 0;
    int localRevisionSteps = 0;
    int localEscalationSteps = 0;
    bool locallyEscalated = false;
    bool escalatedToBackup = false;
    bool warningAnnounced = false;  ///< Every further announcement counts as an escalation.
    std::chrono::milliseconds escalatedAt{};
    int silenceCount = 0;
    std::chrono::milliseconds firstSilenceEndsAt{};
    int sequenceId = 0;
    AlertObjectId objectId{};
    QString extraText;  ///< For a chart object, the name of its chart set.

    bool IsAlarm() const { return priority >= AlertPriority::kAlarm; }
    bool IsWarning() const { return priority == AlertPriority::kWarning; }
    /// Not yet answered in any way.
    bool IsAudible() const { return !acknowledged && !silenced; }
    bool HasEnded() const { return acknowledged && !active; }
    AlertIdentity Identity() const { return {mnemonic, identifier, instance}; }
    /// On one line: the title that the notice box shows, and the raiser's words after it where they say more.
    QString ListedName() const;
    /// Its state for the alert list: "Silenced", else "Active" while its condition lasts, else nothing.
    QString StateText() const;

    /// Stamps a change: the time and the next revision.
    void Revise(const AlertTime& now);
    void StepEscalation();
    /// False when it was acknowledged already, or when it is another device's that is there to answer for it
    /// (`alert_peer_present`).
    bool Acknowledge(bool alert_peer_present);
    void Silence(const AlertTime& now, bool alert_peer_present);
    /// Takes in the first or the second sentence of a received ALF. False when it is malformed or out of turn.
    bool SetFromSentence(const AlfFields& fields, const AlertTime& now);
    void BuildTitleFromMessage();

    bool operator==(const TAlarm&) const = default;
};

}  // namespace kestrova
