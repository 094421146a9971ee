/// Draws the echoes of each turn on a thread of its own, and hands the picture back to the main thread.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "overlays/radar/echo_drawing.h"

namespace kestrova {

struct EchoDrawing {
    EchoDrawingJob job;
    EchoPicture picture;
    int milliseconds = 0;
};

class RadarDrawThread {
public:
    /// `done` runs on this thread with each finished drawing; an aborted one is not handed on.
    explicit RadarDrawThread(std::function<void(EchoDrawing)> done);
    /// Cancels the drawing in progress and joins.
    ~RadarDrawThread();
    RadarDrawThread(const RadarDrawThread&) = delete;
    RadarDrawThread& operator=(const RadarDrawThread&) = delete;

    /// Replaces a job still waiting, and aborts one in progress: only the newest picture is wanted.
    void Wake(EchoDrawingJob job);
    /// Aborts the drawing in progress, and forgets a waiting one.
    void Abort();

private:
    void Execute(std::stop_token stop);

    std::function<void(EchoDrawing)> done_;
    std::mutex lock_;
    std::condition_variable_any woken_;
    std::optional<EchoDrawingJob> waiting_;
    std::optional<std::stop_source> drawing_;
    std::jthread thread_;  ///< Last: it is joined before the rest goes.
};

}  // namespace kestrova
