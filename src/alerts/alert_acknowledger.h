/// What the operator's acknowledge key, a click, or the push button on the alert port does.
#pragma once

#include <QObject>

namespace kestrova {

class AlarmLines;
class AlarmManager;
struct Settings;

enum class AcknowledgeBy {
    kKey,      ///< The acknowledge key or the notice line: the top alert.
    kGesture,  ///< A click or key that has another meaning too: with several alerts waiting it first shows the list.
    kContact,  ///< The push button on the alert port: all alerts.
};

class AlertAcknowledger : public QObject {
    Q_OBJECT

public:
    AlertAcknowledger(AlarmManager& alerts, AlarmLines& lines, const Settings& settings);

    /// True when the event was used up here, and must do nothing else.
    bool AcknowledgeAlerts(AcknowledgeBy by);
    /// While the alert list is open, one acknowledgement takes all that it shows.
    void SetListShown(bool shown);

Q_SIGNALS:
    void ListWanted(bool shown);
    /// The operator has answered the open list: what it showed counts as seen.
    void ListAnswered();
    /// The operator has taken note: lost targets may go, and dangerous ones stop blinking.
    void LostTargetsNoted();

private:
    bool AcknowledgeOpenList(bool waiting);
    void AcknowledgeWaiting(AcknowledgeBy by);

    AlarmManager& alerts_;
    AlarmLines& lines_;
    const Settings& settings_;
    bool list_shown_ = false;
    bool list_opened_here_ = false;  ///< A list that the operator opened stays until the operator closes it.
};

}  // namespace kestrova
