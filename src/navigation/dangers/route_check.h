/// Checks the two routes against the chart, one at a time, and keeps what was found along each.
#pragma once

#include <QObject>

#include "chartview/dangers/danger_jobs.h"
#include "chartview/thread_data.h"
#include "core/state/route_buffers.h"
#include "platform/hand_off.h"

namespace kestrova {

class Clock;
class MapView;
class RouteEditor;
struct Settings;

class RouteCheck : public QObject {
    Q_OBJECT

public:
    RouteCheck(const MapView& view, const Settings& settings, const Clock& clock, RouteBuffers& routes,
               RouteEditor& editor);

    /// While the other route is being checked, this one waits its turn.
    void StartRouteCheck(RouteSlot slot);
    /// Starts the check of a route that has asked for one, and forgets the findings of one that is gone or turned
    /// round.
    void ServeRoutes();

    std::optional<RouteSlot> Running() const { return running_; }
    /// Whether Findings() tells of the route as it is now. Without that, an empty list does not mean clear water.
    bool IsChecked(RouteSlot slot) const;
    const DangerLists& Findings(RouteSlot slot) const { return results_[IndexOf(slot)].findings; }

Q_SIGNALS:
    void Started(kestrova::RouteSlot slot);
    /// The waypoints have their CheckFlags.
    void Finished(kestrova::RouteSlot slot);

private:
    struct Result {
        std::int32_t route_id = 0;
        bool forward = true;
        DangerLists findings;
    };

    static std::size_t IndexOf(RouteSlot slot) { return slot == RouteSlot::kPrimary ? 0 : 1; }
    void Finish(RouteSlot slot, const std::vector<TRouteCheckLeg>& corridor, DangerLists findings);

    const MapView& view_;
    const Settings& settings_;
    const Clock& clock_;
    RouteBuffers& routes_;
    RouteEditor& editor_;

    std::array<Result, 2> results_;
    std::optional<RouteSlot> running_;
    HandOff hand_off_;
    CThreadData worker_;
};

}  // namespace kestrova
