/// The list of the AIS targets on the chart, sorted by a click on a column's title.
#pragma once

#include "platform/clock.h"
#include "targets/display/target_list.h"
#include "widgets/windows/floating_window.h"

namespace kestrova {

class DataTable;
struct Settings;

class TAisListDlg : public FloatingWindow {
    Q_OBJECT

public:
    TAisListDlg(PanelHost& host, const ShownTargets& shown, const TargetSlots& slots, const Settings& settings,
                const Clock& clock);

    /// Every ten seconds. While the operator is reading further down, the rows keep their places.
    void RefreshTargets();

Q_SIGNALS:
    /// `position` is where the row last saw the target; a left click brings it into view.
    void TargetChosen(int slot, bool bring_into_view, kestrova::GeoPoint position);
    /// A press in the list, for the bridge watch alarm.
    void OperatorActive();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SortBy(int column);
    void RebuildList();
    void WriteRows();
    void GridMouseDown(const QMouseEvent& event);
    void GridDrawCell(int row, int column);
    void GridDrawTitle(int column);
    void GridTopLeftChanged();
    void GridSelectCell();

    const Settings& settings_;
    const Clock& clock_;
    TargetList list_;
    DataTable* grid_ = nullptr;
    TargetListColumn SortColumn = TargetListColumn::kDistance;
    bool ListRebuilt = true;
    QDateTime RebuildTime;
    Milliseconds LastTouchTime{};
};

}  // namespace kestrova
