/// The list of the monitored route's remaining waypoints, each with its arrival time, time to go or distance to go.
#pragma once

#include "dialogs/routes/route_window_context.h"
#include "navigation/routes/eta_rows.h"
#include "widgets/windows/floating_window.h"

namespace kestrova {

class DataTable;

class TEtaList : public FloatingWindow {
    Q_OBJECT

public:
    TEtaList(PanelHost& host, const RouteWindowContext& context);

    /// Does nothing while hidden.
    void Update();

Q_SIGNALS:
    /// It has become the route's EtaWaypoint.
    void WaypointSelected(int index);
    /// The ETA tool's waypoints, or the clock that arrival times are told by, have changed.
    void EtaChoicesChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowHeadings();
    void FitToRows();
    void HeaderClicked(int column, Qt::MouseButton button);
    void RowClicked(int row, Qt::MouseButton button);

    RouteWindowContext context_;
    QLabel* speed_note_;
    DataTable* grid_;
    EtaListChoice choice_;
    std::vector<EtaRow> rows_;
};

}  // namespace kestrova
