/*
 * Loads a forecast on a worker thread and posts the result through the hand-off, unless a stop was
 * asked for meanwhile.
 */
#include "weather/grib_load_thread.h"

#include "platform/thread_name.h"

namespace kestrova {

// worker_ is declared last, so Execute finds the other members already built when it starts.
TGribLoadThread::TGribLoadThread(QString decoder, QString path, Done done)
    : decoder_(std::move(decoder)),
      path_(std::move(path)),
      done_(std::move(done)),
      worker_([this](const std::stop_token& stop) { Execute(stop); }) {
    NameThread(worker_, "forecast load");
}

TGribLoadThread::~TGribLoadThread() {
    worker_.request_stop();
    if (worker_.joinable()) worker_.join();
}

void TGribLoadThread::Execute(const std::stop_token& stop) {
    ForecastLoad load = LoadForecastFile(decoder_, path_, stop);
    if (stop.stop_requested()) return;
    hand_off_.Post([this, load = std::move(load)]() mutable { done_(std::move(load)); });
}

}  // namespace kestrova
