/*
 * Plans routes on background threads and posts each answer back through hand_off_. A new request
 * stops the jobs before it without waiting for them, so a superseded plan may still wind down
 * beside its successor. The generation number, raised by each Start and Cancel, decides whether a
 * posted answer still counts.
 */
#include "routeservices/route_plan_worker.h"

#include "platform/thread_name.h"

namespace kestrova {

RoutePlanWorker::~RoutePlanWorker() {
    // Asks every job to stop before the first join, so that they wind down together rather than
    // one after another.
    StopAll();
    jobs_.clear();  // joins
}

void RoutePlanWorker::Start(Kind kind, RoutePlanRequest request, Answered answered) {
    StopAll();
    Reap();
    const std::uint64_t generation = ++generation_;
    auto done = std::make_shared<std::atomic<bool>>(false);
    jobs_.push_back({done, std::jthread([this, kind, request = std::move(request), answered = std::move(answered),
                                         generation, done](std::stop_token stop) mutable {
                         RoutePlanAnswer answer;
                         if (!request.planner) {
                             answer.result = kResultNotAttached;
                         } else if (kind == Kind::kPreview) {
                             answer.result = route_planning::ComputePreview(*request.planner, request.stops,
                                                                            request.present, answer.legs, stop);
                         } else {
                             answer.result =
                                 route_planning::GenerateRoute(*request.planner, request.stops, answer.waypoints,
                                                               request.present, stop, &answer.report);
                         }
                         if (!stop.stop_requested()) {
                             hand_off_.Post([this, generation, answer = std::move(answer),
                                             answered = std::move(answered)]() mutable {
                                 // Catches an answer posted before its job was stopped: if
                                 // generation 1 has posted and Start makes it 2, 1 != 2 drops it.
                                 if (generation != generation_) return;
                                 // Comes before the callback, which may call Start again and must
                                 // not have that busy state cleared.
                                 SetBusy(false);
                                 Reap();
                                 answered(std::move(answer));
                             });
                         }
                         // Set last, so that the join in Reap hardly waits; a job not yet marked
                         // stays for a later Reap.
                         done->store(true);
                     })});
    NameThread(jobs_.back().thread, "route planning");
    SetBusy(true);
}

void RoutePlanWorker::Cancel() {
    ++generation_;
    StopAll();
    SetBusy(false);
    Reap();
}

void RoutePlanWorker::StopAll() {
    for (Job& job : jobs_) job.thread.request_stop();
}

void RoutePlanWorker::SetBusy(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    Q_EMIT BusyChanged(busy);
}

void RoutePlanWorker::Reap() {
    std::erase_if(jobs_, [](const Job& job) { return job.done->load(); });
}

}  // namespace kestrova
