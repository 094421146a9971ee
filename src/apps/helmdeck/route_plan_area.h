/// Route generation: the generator attached to its chart database, the planning window, its clicks on the chart and
/// what it shows there.
#pragma once

#include "apps/helmdeck/console.h"
#include "dialogs/routeplan/croutes_dlg.h"
#include "mainwindow/chart/chart_tool.h"
#include "overlays/routes/route_generation_painter.h"
#include "routeservices/croutes_follower.h"

namespace kestrova {

class ChartArea;
class DangersArea;
class KeysArea;
class RoutesArea;
class RouteWindowsArea;

class RoutePlanArea : public QObject {
public:
    RoutePlanArea(Console& console, ChartArea& chart, RoutesArea& routes, RouteWindowsArea& route_windows,
                  DangersArea& dangers, KeysArea& keys);

    CRoutesManager manager;
    TCRoutesDlg window;

    /// The route bar's button of the route generator: shows or hides its window.
    void btnCRoutesClick(bool down);

private:
    /// While the window shows: a click gives its position, places restrictions, or deletes one.
    class PlanTool : public ChartTool {
    public:
        PlanTool(TCRoutesDlg& window, const InteractionState& interaction)
            : window_(window), interaction_(interaction) {}
        ClickResult Click(const ChartClick& click) override;
        /// A restriction is drawn by a drag from its start to its end.
        std::optional<DragChoice> ChooseDragKind(const ChartPoint& press) override;
        bool PointerMoved(const ChartPoint& pointer) override;
        /// While a restriction's end is awaited: the band from its start to the pointer.
        void Preview(const PaintContext& context) const override;

    private:
        bool AwaitsRestrictionEnd() const;

        TCRoutesDlg& window_;
        const InteractionState& interaction_;
    };

    void CreateRoute(const QString& name, std::vector<TCRoutesWaypoint> waypoints, std::optional<GeoPoint> from_ship,
                     QStringList review, std::function<void()> then);
    /// Once drawing has begun: the waypoints become the new route.
    void EnterRoute(const QString& name, std::vector<TCRoutesWaypoint> waypoints, std::optional<GeoPoint> from_ship,
                    QStringList review, std::function<void()> then);

    Console& console_;
    ChartArea& chart_;
    RoutesArea& routes_;
    RouteWindowsArea& route_windows_;
    DangersArea& dangers_;
    CRoutesFollower follower_;
    PlanTool tool_{window, console_.interaction};
    RouteGenerationPainter painter_{&manager, [this] { return window.isVisible(); }};
};

}  // namespace kestrova
