/*
 * Measures how far own ship lies from the anchor and turns that into a plot position, a trail and
 * alerts. The anchor, mode and range live in the shared settings, while the plot and the drift are
 * kept here. CheckAnchorWatch does the work pass by pass; picking up the anchor suspends it until
 * DropAnchor, and changes that make the old trail meaningless clear it.
 */
#include "navigation/own_ship/anchor_watch.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "alerts/alarm_manager.h"
#include "core/settings/settings.h"
#include "core/state/own_ship_state.h"
#include "core/state/requests.h"
#include "geo/geodesy.h"

namespace kestrova {
namespace {

constexpr std::array<int, 12> kRangeMetres = {1000, 750, 500, 300, 200, 150, 100, 75, 50, 30, 20, 10};
constexpr double kMetresPerMile = 1852;
constexpr double kOutsidePlot = 113;     // Pixels from the middle.
constexpr double kAlertRadius = 93;      // Beyond it she has left the circle.
constexpr double kViewGivesUp = 10'000;  // About 106 circle radii: she has weighed anchor.

}  // namespace

int AnchorRangeMetres(int range_index) {
    return kRangeMetres[static_cast<std::size_t>(
        std::clamp(range_index, 0, static_cast<int>(kRangeMetres.size()) - 1))];
}

AnchorWatch::AnchorWatch(const OwnShipState& ship, Settings& settings, AlarmManager* alerts, Requests& requests)
    : ship_(ship), settings_(settings), alerts_(alerts), requests_(requests) {}

GeoPoint AnchorWatch::Anchor() const {
    // East comes first: anchor_E pairs with La and anchor_N with Fi, as in SetMode and MoveAnchor.
    return {settings_.anchor_E, settings_.anchor_N};
}

bool AnchorWatch::IsOn() const {
    return settings_.anchor_mode != AnchorWatchMode::kOff && !settings_.anchor_up;
}

double AnchorWatch::RadiusNm() const {
    return AnchorRangeMetres(settings_.anchor_range) / kMetresPerMile;
}

void AnchorWatch::CheckAnchorWatch() {
    // While the anchor is being moved, alerts are neither raised nor cleared, and the plot stands
    // still.
    if (settings_.anchor_mode == AnchorWatchMode::kOff || moving_ || !ship_.OwnShipPlaced) return;
    const double radius = RadiusNm();
    if (radius <= 0) return;
    const RangeBearing way = RL_InvPosComputation(Anchor(), ship_.OwnShipGeo);
    drift_metres_ = way.distance * kMetresPerMile;
    // Scaled so that the chosen range falls on the circle: at 200 m range, a drift of 100 m gives
    // 47 pixels, and alerts start beyond 93 pixels, about 198 m.
    const double r = way.distance * kAnchorCircleRadius / radius;

    // Marker and trail keep their last values out here; the alert test further down still runs.
    if (r >= kOutsidePlot) {
        plot_.outside = true;
    } else {
        plot_.outside = false;
        const double bearing = way.bearing * M_PI / 180;
        // Sine gives right and cosine gives up, so y grows upwards, unlike on a Qt screen. Bearing
        // 45 at 50 pixels gives (35, 35).
        const QPoint at(static_cast<int>(std::trunc(std::sin(bearing) * r)),
                        static_cast<int>(std::trunc(std::cos(bearing) * r)));
        // Only a change of pixel extends the trail. An empty marker differs from any point, so the
        // first position after Clear is recorded.
        if (plot_.marker != at) {
            // A day at anchor in a swell leaves no more than this behind.
            constexpr std::size_t kLongestTrail = 20000;
            if (plot_.trail.size() >= kLongestTrail) plot_.trail.erase(plot_.trail.begin());
            plot_.trail.push_back(at);
            plot_.marker = at;
        }
    }

    // Raised again on each pass while she is outside. View mode raises neither alert.
    if (r > kAlertRadius) {
        if (alerts_ && settings_.anchor_mode == AnchorWatchMode::kWarn)
            alerts_->RaiseAlert(AlertCode::kAnchorWarning, "Anchor guard warning");
        if (alerts_ && settings_.anchor_mode == AnchorWatchMode::kAlarm)
            alerts_->RaiseAlert(AlertCode::kAnchor, "Anchor guard alarm");
    } else {
        ClearAlerts();
    }
    // At 200 m range this is reached at about 21 km. The other modes go on alerting however far
    // she is.
    if (r > kViewGivesUp && settings_.anchor_mode == AnchorWatchMode::kView) {
        settings_.anchor_mode = AnchorWatchMode::kOff;
        requests_.RedrawPending.Set();
    }
}

void AnchorWatch::ClearAlerts() {
    if (!alerts_) return;
    alerts_->ClearAlert(AlertCode::kAnchorWarning);
    alerts_->ClearAlert(AlertCode::kAnchor);
}

void AnchorWatch::SetMode(AnchorWatchMode mode) {
    const AnchorWatchMode before = settings_.anchor_mode;
    settings_.anchor_mode = mode;
    settings_.anchor_up = mode == AnchorWatchMode::kOff;
    if (mode == AnchorWatchMode::kOff) {
        drift_metres_ = 0;
        ClearAlerts();
        // The anchor is placed only when coming from Off, so changing between View, Warn and Alarm
        // keeps it where it lies.
        Clear();
    } else if (before == AnchorWatchMode::kOff) {
        settings_.anchor_E = ship_.OwnShipGeo.La;
        settings_.anchor_N = ship_.OwnShipGeo.Fi;
    }
    plot_.outside = mode == AnchorWatchMode::kOff;
    requests_.RedrawPending.Set();
}

void AnchorWatch::SetRange(int range_index) {
    settings_.anchor_range = std::clamp(range_index, 0, static_cast<int>(kRangeMetres.size()) - 1);
    // The trail is held in pixels of the old range and would be wrong at the new scale.
    Clear();
    requests_.RedrawPending.Set();
}

void AnchorWatch::Clear() {
    plot_.trail.clear();
    plot_.marker.reset();
}

void AnchorWatch::MoveAnchor(GeoPoint position) {
    if (!moving_) return;
    settings_.anchor_E = position.La;
    settings_.anchor_N = position.Fi;
    requests_.OverlayRedrawRequest.Set();
}

void AnchorWatch::DropAnchor() {
    moving_ = false;
    // The old trail was plotted around the former anchor position.
    Clear();
    requests_.RedrawPending.Set();
}

}  // namespace kestrova
