/// The alert list: every current alert with its time, text and state, newest first.
#pragma once

#include <vector>

#include "alerts/alarm_manager.h"
#include "widgets/windows/floating_window.h"

namespace kestrova {

class DataTable;

/// While it is shown it follows the alerts by itself. A click on an alert asks for the window that tells more.
class TAlarmList : public FloatingWindow {
    Q_OBJECT

public:
    TAlarmList(PanelHost& host, AlarmManager& manager, const Settings& settings);

    void UpdateList();

Q_SIGNALS:
    /// The antigrounding window, with what lies ahead of the ship.
    void DangersWanted();
    void ChartObjectWanted(const kestrova::AlertObject& object);
    void TargetWanted(int slot);
    /// Any press in the list, the titles too.
    void OperatorActive();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ColourRows();
    void FitToRows();
    int ContentWidth(int column) const;
    /// Opens the window that belongs to the alert of the row.
    void GridMouseDown(int row);

    AlarmManager& manager_;
    const Settings& settings_;
    DataTable* grid_;
    std::vector<TAlarm> alerts_;  ///< One for each row.
};

}  // namespace kestrova
