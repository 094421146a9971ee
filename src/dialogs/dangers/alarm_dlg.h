/// The antigrounding window: what was found ahead of the ship or along a route, and a walk along the route's legs.
#pragma once

#include "navigation/dangers/ahead_check.h"
#include "navigation/dangers/route_check.h"
#include "widgets/windows/floating_window.h"

namespace kestrova {

class DataTable;
class Language;

class TAlarmDlg : public FloatingWindow {
    Q_OBJECT

public:
    TAlarmDlg(PanelHost& host, const AheadCheck& ahead, const RouteCheck& route_check, const RouteBuffers& routes,
              const Language& language);

    void ShowAhead();
    /// Begins at the leg that is nearest to the middle of the chart.
    void ShowRoute(RouteSlot slot, GeoPoint chart_centre);
    /// Nothing while it shows what lies ahead.
    std::optional<RouteSlot> Route() const { return route_; }

Q_SIGNALS:
    /// To be highlighted; an area with special conditions also goes to the inspector.
    void FindingChosen(const kestrova::TDangerObject& finding, bool is_area, bool centre);
    void LegWanted(const kestrova::GeoRect& extent, bool fit_scale);
    void LegChosen(kestrova::RouteSlot slot, int leg);
    /// A press in the list: the officer is at the console.
    void OperatorActive();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Finding {
        TDangerObject object;
        bool is_area = false;
    };

    QPushButton* MakeLegButton(const QString& name, const QString& caption, const QString& hint,
                               const std::function<int()>& leg, bool select);
    int LegCount() const { return route_ ? routes_.Route(*route_).Count() - 1 : 0; }

    void FormLoad();
    /// After each check ahead: the list follows what is found, and the chosen row stays chosen.
    void FollowAheadCheck();
    void ColourRows();
    void GridMouseDown(int row);
    void GridDblClick(int row);
    void SelectRow(int row, bool centre);
    void SelectFindingOfLeg();
    void ZoomToLeg(int leg, bool fit_scale, bool select);

    const AheadCheck& ahead_;
    const RouteCheck& route_check_;
    const RouteBuffers& routes_;
    const Language& language_;

    std::optional<RouteSlot> route_;
    std::vector<Finding> rows_;  ///< A copy, which changes only when the findings do.
    int leg_ = 0;
    DataTable* grid_;
    QWidget* walk_;
};

}  // namespace kestrova
