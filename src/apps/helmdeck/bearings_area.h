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

    /// An EBL or VRM was shown, hidden, selected or moved from outside the tool: panels and chart follow at once.
    void RefreshMarkers();

private:
    void AddTool(ObjectsArea& objects);
    void AddReadouts(WatchArea& watch);
    void AddCrossBearing(ObjectsArea& objects);
    void AddInstruments(OutputArea& output);
    void EndRivalModes(ObjectsArea& objects);
    void OfferRoute(const std::vector<GeoPoint>& waypoints);
    void PlaceCrossPanel();
    void AddBearingList(ObjectsArea& objects, SensorsArea& sensors, RouteWindowsArea& route_windows);
    void TakeBearing(BearingKind kind, GeoSegment line);
    void TakeObservation(const BearingObservation& observation);

    CursorReadouts readouts_;
    CrossPanel cross_panel_{console_.form};
};

}  // namespace kestrova
