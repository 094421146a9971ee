/*
 * Adds points to own ship's track as the ship moves, turns or time passes, and opens and closes
 * recordings. RecordOwnTrack runs once a pass and compares the ship with last_, the point taken
 * most recently; TakePoint hands a new point to the track and replaces last_. Starting or stopping
 * a recording empties last_, which makes the next pass take a point whatever the distance.
 */
#include "mainwindow/tracks/track_recorder.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

#include "core/state/own_ship_state.h"
#include "core/state/view_state.h"
#include "geo/geodesy.h"
#include "geo/units.h"

namespace kestrova {
namespace {

/// A ship that lies still gets no point for each minute.
constexpr float kLeastKnots = 0.5F;
/// So that a recording is taken up again after a sudden stop.
constexpr int kSaveDelaySeconds = 1;

/// The sharper the turn, the closer the points.
double PixelsBetweenPoints(double degrees_turned) {
    // The limits are exclusive: a turn of 3.9 degrees gives 80 pixels, one of exactly 4 gives 40,
    // and 32 or more gives 5.
    constexpr std::pair<double, double> kSteps[] = {{4, 80}, {8, 40}, {16, 20}, {32, 10}};
    for (const auto& [below, pixels] : kSteps) {
        if (degrees_turned < below) return pixels;
    }
    return 5;
}

}  // namespace

TrackRecorder::TrackRecorder(const EditingContext& context, const OwnShipState& ship, const ViewState& view)
    : context_(context), track_(context.data.own_track), ship_(ship), view_(view) {}

void TrackRecorder::RecordOwnTrack() {
    if (!ship_.OwnShipPlaced || context_.requests.StartupGraceSeconds.IsRunning()) return;
    const std::int64_t minute = context_.clock.UtcSeconds() / 60;
    // The minute is used up here even if no point follows, so a ship that gathers speed within a
    // minute waits for the next one.
    const bool new_minute = std::exchange(last_minute_, minute) != minute;
    const bool first = !last_ || (track_.IsRecording() && context_.settings.recorded_points == 0);
    // A receiver without a fix may report 0, 0: the clock alone adds no point there.
    const bool has_position = ship_.OwnShipGeo.La != 0 && ship_.OwnShipGeo.Fi != 0;
    // The order matters: HasMovedFarEnough reads last_, which may be empty when first is true.
    if (first || HasMovedFarEnough() || (new_minute && ship_.Sog > kLeastKnots && has_position)) TakePoint();
}

bool TrackRecorder::HasMovedFarEnough() const {
    const RangeBearing step = InvPosComputation(last_->position, ship_.OwnShipGeo);
    const double on_screen = qDegreesToRadians(step.bearing - view_.ChartRotation);
    // Distance is measured along the longer screen axis. At 1000 pixels per NM, 0.1 NM straight up
    // the screen counts as 100 pixels, but diagonally as about 71, which is short of the 80 wanted
    // on a steady course.
    const double longer_axis = std::max(std::abs(std::sin(on_screen)), std::abs(std::cos(on_screen)));
    // The stored course is in tenths of a degree. The remainder takes the short way round north:
    // from 359 to 1 is a turn of 2, not 358.
    const double turned = std::abs(std::remainder(last_->course / 10.0 - ship_.Cog, 360));
    return step.distance * view_.PixelsPerNm * longer_axis >= PixelsBetweenPoints(turned);
}

void TrackRecorder::TakePoint() {
    const OwnTrackPoint point{.used = true,
                              .position = ship_.OwnShipGeo,
                              .course = Truncate(ship_.Cog * 10),
                              .speed = Truncate(ship_.Sog * 10),
                              .time = static_cast<std::uint32_t>(context_.clock.UtcSeconds()),
                              .depth = Truncate(ship_.Depth * 10),
                              .temperature = Truncate(ship_.WaterTemperature * 100),
                              .sounder_b = Truncate(ship_.SounderValueB * 100),
                              .sounder_a = Truncate(ship_.SounderValueA * 10)};
    const int recording = context_.settings.RecordingTrackId;
    // The distance must be taken before last_ is replaced, or it would be zero.
    track_.AddPoint(point, MilesFromLastPoint());
    last_ = point;
    if (context_.settings.RecordingTrackId != recording) context_.requests.SaveSettingsCountdown.Arm(kSaveDelaySeconds);
    if (context_.settings.track_btn_down) context_.requests.RedrawPending.Set();
}

void TrackRecorder::btnTrackClick() {
    if (track_.IsRecording()) {
        StopRecording();
    } else if (ship_.OwnShipPlaced && track_.StartTrack(ship_.OwnShipGeo)) {
        last_.reset();
    }
    context_.requests.SaveSettingsCountdown.Arm(kSaveDelaySeconds);
    context_.requests.RedrawPending.Set();
}

void TrackRecorder::StopRecording() {
    if (!track_.IsRecording()) return;
    // The closing position is added while the recording still runs, so the track reaches up to the
    // ship.
    if (ship_.OwnShipPlaced) TakePoint();
    track_.CloseTrack(ship_.OwnShipGeo);
    last_.reset();
}

double TrackRecorder::MilesFromLastPoint() const {
    return last_ ? InvPosComputation(last_->position, ship_.OwnShipGeo).distance : 0;
}

double TrackRecorder::DistanceRun() const {
    return context_.settings.track_distance + MilesFromLastPoint();
}

std::optional<GeoPoint> TrackRecorder::LastPoint() const {
    return last_ ? std::optional(last_->position) : std::nullopt;
}

}  // namespace kestrova
