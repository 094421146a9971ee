/// Decodes a forecast file away from the main thread and hands the result back to it.
#pragma once

#include <QString>
#include <functional>
#include <thread>

#include "platform/hand_off.h"
#include "weather/forecast_loader.h"

namespace kestrova {

/// One load: the decoder runs in a child process of the worker, and `done` is called on the thread that made this
/// object, with the immutable store or the failure. Destroying it stops the decoder and joins the worker; `done` is
/// then not called.
class TGribLoadThread {
public:
    using Done = std::function<void(ForecastLoad load)>;

    TGribLoadThread(QString decoder, QString path, Done done);
    ~TGribLoadThread();
    TGribLoadThread(const TGribLoadThread&) = delete;
    TGribLoadThread& operator=(const TGribLoadThread&) = delete;

private:
    void Execute(const std::stop_token& stop);

    QString decoder_;
    QString path_;
    Done done_;
    // The worker stops before the hand-off goes, so nothing is posted to a queue that is gone.
    HandOff hand_off_;
    std::jthread worker_;
};

}  // namespace kestrova
