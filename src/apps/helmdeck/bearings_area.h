/// Bearings and ranges: the bearing tool, the pointer's readouts, and the lines that other equipment sets.
#pragma once

#include "apps/helmdeck/console.h"
#include "mainwindow/bearings/bearing_tool.h"
#include "mainwindow/bearings/cursor_readouts.h"

namespace kestrova {

class ChartArea;
class LightsArea;
class ObjectsArea;
class OutputArea;
class RoutesArea;
class WatchArea;

/// See docs/bearings.md.
class BearingsArea : public QObject {
    Console& console_;
    ChartArea& chart_;
    RoutesArea& routes_;

public:
    BearingsArea(Console& console, ChartArea& chart, OutputArea& output, WatchArea& watch, RoutesArea& routes,
                 ObjectsArea& objects, const LightsArea& lights);

    BearingState state;
    BearingTool tool{state, console_.interaction, console_.ship, console_.requests};

private:
    void AddTool(ObjectsArea& objects);
    void AddReadouts(WatchArea& watch);
    void AddCrossBearing(ObjectsArea& objects);
    void AddInstruments(OutputArea& output);
    void EndRivalModes(ObjectsArea& objects);
    void OfferRoute(const std::vector<GeoPoint>& waypoints);
    void PlaceCrossPanel();

    CursorReadouts readouts_;
    CrossPanel cross_panel_{console_.form};
};

}  // namespace kestrova
