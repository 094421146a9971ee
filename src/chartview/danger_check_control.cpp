#include "chartview/danger_check_control.h"

#include <algorithm>

namespace kestrova {
namespace {

constexpr int kLongestLookAheadMinutes = 60;

}  // namespace

DangerCheckControl::DangerCheckControl() {
    connect(&timer_, &QTimer::timeout, this, &DangerCheckControl::CheckDue);
}

void DangerCheckControl::StartDangerCheck(std::chrono::milliseconds interval) {
    timer_.start(interval);
    Q_EMIT ResultsOutdated();
    Q_EMIT CheckDue();
}

void DangerCheckControl::PauseDangerCheck() {
    timer_.stop();
    Q_EMIT ResultsOutdated();
}

bool DangerCheckControl::SetDangerCheckParameters(const DangerCheckParameters& parameters) {
    const bool sector_valid = parameters.sector >= 0 && parameters.sector < 360;
    DangerCheckParameters taken = parameters;
    taken.look_ahead_minutes = std::clamp(parameters.look_ahead_minutes, 0, kLongestLookAheadMinutes);
    if (parameters.look_ahead_seconds == 0) taken.look_ahead_seconds = parameters_.look_ahead_seconds;
    if (!sector_valid) taken.sector = parameters_.sector;
    if (taken != parameters_) {
        parameters_ = taken;
        Q_EMIT ResultsOutdated();
    }
    return sector_valid;
}

void DangerCheckControl::SetDangerHighlighting(bool on, bool always) {
    if (on == highlight_ && always == highlight_always_) return;
    highlight_ = on;
    highlight_always_ = always;
    Q_EMIT ResultsOutdated();
}

void DangerCheckControl::SetDangerArea(const std::vector<GeoPoint>& polygon) {
    if (!polygon.empty()) area_ = polygon;
}

}  // namespace kestrova
