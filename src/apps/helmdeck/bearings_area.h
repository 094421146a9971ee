/// Bearings and ranges: the bearing tool, the pointer's readouts, and the lines that other equipment sets.
#pragma once

#include "apps/helmdeck/console.h"
#include "mainwindow/bearings/bearing_tool.h"
#include "mainwindow/bearings/brg_list.h"
#include "mainwindow/bearings/cursor_readouts.h"
#include "nmea/input/sensor_news.h"

namespace kestrova {

class ChartArea;
class LightsArea;
class ObjectsArea;
class OutputArea;
class RoutesArea;
class RouteWindowsArea;
class SensorsArea;
class WatchArea;

/// See docs/bearings.md.
class BearingsArea : public QObject {
    Console& console_;
    ChartArea& chart_;
    RoutesArea& routes_;

public:
    BearingsArea(Console& console, ChartArea& chart, OutputArea& output, WatchArea& watch, RoutesArea& routes,
                 ObjectsArea& objects, const LightsArea& lights, SensorsArea& sensors, RouteWindowsArea& route_windows);

    BearingState state;
    BearingTool tool{state, console_.interaction, console_.ship, console_.requests};
    BearingListState bearing_list;
    TBrgList list_window{console_.form, bearing_list, console_.folder, console_.prompts, console_.requests};
    /// While the calculator shows its lines of position, the observations and the taken lines are its own.
    std::function<bool()> lop_page_active;
    std::function<void(const BearingObservation&)> lop_observation;
    /// The origin of the line of position being taken, beside which the cross-bearing entry shows.
    std::function<std::optional<GeoPoint>()> lop_origin;
    CrossPanel& Cross() { return cross_panel_; }

    /// An EBL or VRM was shown, hidden, selected or moved from outside the tool: panels and chart follow at once.
    void RefreshMarkers();
    /// The cross-bearing entry shows beside the first point of a position line or a line of position being drawn, and
    /// beside the bearing tool's own origin while the bearing list is open.
    void PlaceCrossPanel();

private:
    void AddTool(ObjectsArea& objects);
    void AddReadouts(WatchArea& watch);
    void AddCrossBearing(ObjectsArea& objects);
    void AddInstruments(OutputArea& output);
    void EndRivalModes(ObjectsArea& objects);
    void OfferRoute(const std::vector<GeoPoint>& waypoints);
    void AddBearingList(ObjectsArea& objects, SensorsArea& sensors, RouteWindowsArea& route_windows);
    void TakeBearing(BearingKind kind, GeoSegment line);
    void TakeObservation(const BearingObservation& observation);
    /// A right click on the Bearing button opens or closes the bearing list.
    void BearingBtnMouseDown();
    std::optional<GeoPoint> BearingCrossOrigin();

    CursorReadouts readouts_;
    CrossPanel cross_panel_{console_.form};
    std::optional<GeoPoint> bearing_cross_origin_;
};

}  // namespace kestrova
