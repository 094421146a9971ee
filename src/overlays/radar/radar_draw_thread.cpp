/*
 * Runs one worker thread that draws the newest job given to it, with at most one job waiting and
 * one in progress. Wake and Abort change the waiting job and the stop source of the current
 * drawing under one lock; Execute takes the job out under that lock, draws without it, and passes
 * on what was not stopped.
 */
#include "overlays/radar/radar_draw_thread.h"

#include <chrono>

#include "platform/thread_name.h"

namespace kestrova {

RadarDrawThread::RadarDrawThread(std::function<void(EchoDrawing)> done)
    : done_(std::move(done)), thread_([this](std::stop_token stop) { Execute(stop); }) {
    NameThread(thread_, "radar drawing");
}

RadarDrawThread::~RadarDrawThread() {
    Abort();
    thread_.request_stop();
    thread_.join();
}

void RadarDrawThread::Wake(EchoDrawingJob job) {
    {
        std::lock_guard lock(lock_);
        waiting_ = std::move(job);
        if (drawing_) drawing_->request_stop();
    }
    woken_.notify_one();
}

void RadarDrawThread::Abort() {
    std::lock_guard lock(lock_);
    waiting_.reset();
    if (drawing_) drawing_->request_stop();
}

void RadarDrawThread::Execute(std::stop_token stop) {
    while (!stop.stop_requested()) {
        EchoDrawingJob job;
        std::stop_source abort;
        {
            std::unique_lock lock(lock_);
            if (!woken_.wait(lock, stop, [this] { return waiting_.has_value(); })) return;
            // Moving from an optional leaves it engaged, so the exchange empties it; otherwise the
            // wait would return at once with a spent job.
            job = std::move(*std::exchange(waiting_, std::nullopt));
            // The copy shares its stop state with abort, so a request through drawing_ reaches the
            // token that DrawEchoes holds.
            drawing_ = abort;
        }
        const auto start = std::chrono::steady_clock::now();
        EchoPicture picture = DrawEchoes(job, abort.get_token());
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        {
            std::lock_guard lock(lock_);
            drawing_.reset();
        }
        if (abort.stop_requested() || stop.stop_requested()) continue;
        // Called without the lock, so done_ may itself call Wake or Abort.
        done_({std::move(job), std::move(picture), static_cast<int>(took.count())});
    }
}

}  // namespace kestrova
