/*
 * Turns a chart click into a change of the NAVTEX station selection or the picking of one message.
 * The layer shown at that moment decides which of the two searches runs, so stations and messages
 * do not compete for a click. A right click, or one that meets nothing, returns kPassed and leaves
 * the state as it was.
 */
#include "mainwindow/chart/navtex_tool.h"

#include <algorithm>

#include "core/navtex/navtex_list.h"
#include "overlays/navtex_painter.h"

namespace kestrova {
namespace {

constexpr int kReach = 10;

}  // namespace

NavtexTool::NavtexTool(const NavtexState& navtex, Settings& settings, const ViewState& view)
    : navtex_(navtex), settings_(settings), view_(view) {}

ClickResult NavtexTool::Click(const ChartClick& click) {
    if (click.button == Qt::RightButton) return ClickResult::kPassed;
    const NavtexLayer layer = ShownNavtexLayer(navtex_, settings_, view_);
    const bool hit = (layer == NavtexLayer::kStations && ToggleStations(click)) ||
                     (layer == NavtexLayer::kMessages && PickMessage(click));
    return hit ? ClickResult::kTaken : ClickResult::kPassed;
}

// Flips each set station within reach, so one click can turn several at once. The signal comes
// once, after the loop, when the settings are complete.
bool NavtexTool::ToggleStations(const ChartPoint& point) {
    bool toggled = false;
    for (std::size_t i = 0; i < navtex_.stations.size(); ++i) {
        const GeoPoint position = navtex_.stations[i].position;
        if (!position.IsSet() || !point.IsWithin(position, kReach)) continue;
        settings_.navtex_stations[i] = !settings_.navtex_stations[i];
        toggled = true;
    }
    if (toggled) Q_EMIT StationsChanged();
    return toggled;
}

/// Unread messages first. The search goes on from the last hit, so that further clicks reach all those on one spot.
bool NavtexTool::PickMessage(const ChartPoint& point) {
    const auto is_near = [&point](GeoPoint mark) { return point.IsWithin(mark, kReach); };
    for (const bool read : {false, true}) {
        for (int step = 1; step <= kNavtexMessageCount; ++step) {
            // From -1 the first search starts at index 0. The last step comes back to the message
            // picked before, so a lone one can be picked again.
            const int index = (last_picked_ + step) % kNavtexMessageCount;
            const NavtexMessage& message = navtex_.messages[index];
            if (!message.listed || message.read != read || std::ranges::none_of(NavtexMarks(message), is_near))
                continue;
            last_picked_ = index;
            Q_EMIT MessagePicked(index);
            return true;
        }
    }
    return false;
}

}  // namespace kestrova
