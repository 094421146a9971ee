/// Where the watch meets the chart: both views follow own ship.
#pragma once

#include "apps/helmdeck/console.h"
#include "navigation/own_ship/chart_follower.h"
#include "navigation/own_ship/look_ahead.h"

namespace kestrova {

class ChartArea;
class WatchArea;

class FollowingArea {
public:
    FollowingArea(Console& console, ChartArea& chart, WatchArea& watch);

    ChartFollower follower;

private:
    DangerHighlightSwitch highlight_;
};

}  // namespace kestrova
