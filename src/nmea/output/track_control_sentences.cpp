/*
 * Formats the sentences that steer two autopilot models, and the position input of one of them.
 * BuildTrackControlSentence makes a single sentence of a chosen kind; the two private feeds call
 * it with values from the route and own ship to put together one pass. The position feed stands
 * apart from these and takes its clock from the snapshot's UTC, not from the ship's sensors.
 */
#include "nmea/output/track_control_sentences.h"

#include <cmath>

#include "core/text/formatting.h"
#include "geo/units.h"
#include "nmea/output/output_fields.h"
#include "nmea/output/output_snapshot.h"
#include "nmea/output/route_sentences.h"

namespace kestrova {
namespace {

constexpr char kNp5500Identification[] = "00000001";

QByteArray Waypoint(const RouteProgress& progress, int index, char letter) {
    // Tested before the waypoint is read, so an index beyond the route gives empty bytes.
    if (!progress.route.Has(index)) return {};
    const WP_typ& waypoint = progress.At(index);
    // The letter 'D' ends the list early: on a route with indices 0 to 4, index 4 is flagged L by
    // itself, and index 2 only when sent with 'D'.
    const bool last = !progress.route.Has(index + 1) || letter == 'D';
    return FormatSentence("$PANZWPT,%s,%c,%c,L,%.2f,N,S", FormatNmeaPosition(waypoint.Pos), last ? 'L' : 'S', letter,
                          progress.route.RadiusMiles(waypoint));
}

QByteArray Np2025Feed(const OutputSnapshot& state) {
    const OwnShipState& ship = state.ship;
    const RouteProgress& progress = state.progress;
    QByteArray feed =
        BuildApb(state) + FormatSentence("$PANZXTD,%c,%s,N", StatusField(ship), CrossTrackFields(progress));
    if (progress.IsTurning()) {
        // Knots divided by a radius in miles give radians an hour. At 12 knots on 0.5 NM that is
        // 24 rad/h, or 1375 degrees an hour, sent as 22.9 degrees a minute. The radius is that of
        // the origin waypoint, not of the one ahead.
        const double radius = progress.route.RadiusMiles(progress.At(progress.Origin()));
        feed += BuildTrackControlSentence(AutopilotType::kNp2025, progress, TrackControlKind::kTurnRate, 0,
                                          rad2deg(ship.Sog / radius) / 60);
    }
    if (ship.Quality > FixQuality::kNone) {
        feed += FormatSentence("$EIGGA,%s,%s,%d,%d", TimeField(ship), OwnPositionFields(ship), ship.Quality,
                               ship.Satellites);
    }
    return feed;
}

QByteArray Np5500Feed(const RouteProgress& progress) {
    // Cross track is passed signed; the sentence builder turns the sign into a direction letter.
    return BuildTrackControlSentence(AutopilotType::kNp5500, progress, TrackControlKind::kSystemStatus) +
           BuildTrackControlSentence(AutopilotType::kNp5500, progress, TrackControlKind::kCrossTrack, 'A',
                                     progress.monitoring.data.CrossTrack);
}

/// Either sensor of the pair has more than `seconds` of its hold time left.
bool IsFresh(const OwnShipState& ship, SensorInput first, int seconds) {
    // Despite its name, SensorDataAge counts down, so a larger number means newer data.
    return ship.SensorDataAge[first] > seconds || ship.SensorDataAge[InputOfPair(first, 1)] > seconds;
}

}  // namespace

QByteArray BuildTrackControlSentence(AutopilotType autopilot, const RouteProgress& progress, TrackControlKind kind,
                                     char letter, double value) {
    // Keeps every kind below from reaching an autopilot that does not use these sentences.
    if (autopilot != AutopilotType::kNp2025 && autopilot != AutopilotType::kNp5500) return {};
    switch (kind) {
        case TrackControlKind::kHeadingToSteer: return FormatSentence("$IIHSC,%05.1f,T", CourseField(value));
        case TrackControlKind::kRateOrder: return FormatSentence("$IIHTR,%.1f", value);
        case TrackControlKind::kTurnRate: return FormatSentence("$PANZPSR,0.0,V,%.1f,A", value);
        // The only numeric kind that ignores `value`: the lane width comes from the leg's origin
        // waypoint.
        case TrackControlKind::kOffTrackLimit:
            return FormatSentence("$EIHTD,,,,,,,,,,,%.2f,,,,,,",
                                  progress.route.LaneMiles(progress.At(progress.Origin())));
        case TrackControlKind::kSystemStatus:
            return FormatSentence("$PANZEST,A,%s,,", autopilot == AutopilotType::kNp5500 ? kNp5500Identification : "");
        case TrackControlKind::kCrossTrack:
            // The number loses its sign and the letter carries it: -0.05 becomes 0.050,L. Zero
            // also goes out with L.
            return FormatSentence("$PANZXTD,%c,%.3f,%c,N", letter, std::abs(value), value > 0 ? 'R' : 'L');
        // The index arrives as a double because all kinds share one parameter, and is cut back to
        // an integer here.
        case TrackControlKind::kWaypoint: return Waypoint(progress, Truncate(value), letter);
    }
    return {};
}

QByteArray BuildTrackControlFeed(const OutputSnapshot& state) {
    switch (state.settings.tc_ap_type) {
        case AutopilotType::kNp2025: return Np2025Feed(state);
        case AutopilotType::kNp5500: return Np5500Feed(state.progress);
        default: return {};
    }
}

QByteArray BuildAutopilotPositionFeed(const OutputSnapshot& state) {
    constexpr int kFreshPosition = 2;
    constexpr int kFreshCourse = 8;
    const OwnShipState& ship = state.ship;
    const QDate date = state.utc.date();
    const QTime time = state.utc.time();
    const QString hhmmss = time.toString(u"HHmmss");
    // A simulated or reckoned position counts as no fix, whatever quality the ship state still
    // holds. This drops the GGA and also keeps P and D out of the VTG mode below.
    const bool measured = !state.simulated && ship.PrimaryPositionSource != PositionSource::kDeadReckoning;
    const FixQuality quality = measured ? ship.Quality : FixQuality::kNone;

    QByteArray feed;
    // The range test relies on the order of the FixQuality values.
    if (quality >= FixQuality::kAutonomous && quality <= FixQuality::kPrecise &&
        IsFresh(ship, SensorInput::kPosition1, kFreshPosition)) {
        feed += FormatSentence("$EIGGA,%s,%s,%d,,,,,,,,", hhmmss, OwnPositionFields(ship), quality);
    }
    // A live course sensor is sent also while the position is reckoned.
    if (IsFresh(ship, SensorInput::kCourse1, kFreshCourse)) {
        const char mode = quality == FixQuality::kPrecise ? 'P' : quality == FixQuality::kDifferential ? 'D' : 'A';
        feed += FormatSentence("$IIVTG,%.1f,T,,,%.1f,N,,,%c", CourseField(ship.Cog), ship.Sog, mode);
    }
    // The time sentence needs no live sensor, so the feed is never empty. Milliseconds are padded:
    // 45 is sent as .045.
    return feed +
           FormatSentence("$EIZDA,%s.%03d,%02d,%02d,%d,,", hhmmss, time.msec(), date.day(), date.month(), date.year());
}

}  // namespace kestrova
