/// Plans the preview or the route of a stop list on a worker thread, so that the watch never waits for it.
#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <list>
#include <thread>

#include "platform/hand_off.h"
#include "routeservices/croutes_manager.h"

namespace kestrova {

struct RoutePlanRequest {
    std::shared_ptr<const RoutePlanner> planner;
    std::vector<TCRoutesStop> stops;
    GeoPoint present;
};

struct RoutePlanAnswer {
    std::int32_t result = kResultFail;
    std::vector<TCRoutesLeg> legs;            ///< Of a preview.
    std::vector<TCRoutesWaypoint> waypoints;  ///< Of a route.
    RouteCheckReport report;                  ///< Of a route: the lanes narrowed, or why none was made.
};

/// The latest request wins: one that is still being planned is stopped, and its answer never comes.
class RoutePlanWorker : public QObject {
    Q_OBJECT

public:
    enum class Kind { kPreview, kRoute };
    using Answered = std::function<void(RoutePlanAnswer)>;

    RoutePlanWorker() = default;
    ~RoutePlanWorker() override;

    /// `answered` runs on this thread.
    void Start(Kind kind, RoutePlanRequest request, Answered answered);
    /// Drops what is being planned.
    void Cancel();
    bool IsBusy() const { return busy_; }

Q_SIGNALS:
    void BusyChanged(bool busy);

private:
    struct Job {
        std::shared_ptr<std::atomic<bool>> done;
        std::jthread thread;
    };
    void StopAll();
    void SetBusy(bool busy);
    /// Joins the threads that have ended.
    void Reap();

    HandOff hand_off_;
    std::list<Job> jobs_;  ///< Stopped ones end on their own and are joined later.
    std::uint64_t generation_ = 0;
    bool busy_ = false;
};

}  // namespace kestrova
