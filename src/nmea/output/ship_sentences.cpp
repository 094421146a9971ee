/*
 * Turns a snapshot of own ship, the monitored route and the settings into NMEA text and returns it
 * as bytes; sending is left to the caller. The public builders join sentences made by private
 * helpers, so RMC has one format whichever date is put into it. Nothing is kept between calls, and
 * each result depends on the arguments alone.
 */
#include "nmea/output/ship_sentences.h"

#include <cmath>

#include "core/state/target_table.h"
#include "geo/leg.h"
#include "geo/units.h"
#include "nmea/output/output_fields.h"
#include "nmea/output/output_snapshot.h"

namespace kestrova {
namespace {

// Fills a numeric field that has no value, such as the next leg at the end of a route, so that the
// field count stays the same.
constexpr double kNone = -1;

struct Date {
    int day, month, year;
};

Date ComputerDate(const OutputSnapshot& state) {
    const QDate date = state.utc.date();
    return {date.day(), date.month(), date.year()};
}

// Day, month and year are taken from one source together. A sensor date with the day still 0 is
// dropped whole, and the computer's UTC date stands in for it.
Date BestDate(const OutputSnapshot& state) {
    const OwnShipState& ship = state.ship;
    const bool known = ship.SensorDataAge.IsAlive(SensorInput::kTime) && ship.UtcYear >= 2000 && ship.UtcMonth != 0 &&
                       ship.UtcDay != 0;
    return known ? Date{ship.UtcDay, ship.UtcMonth, ship.UtcYear} : ComputerDate(state);
}

QByteArray Rmc(const OwnShipState& ship, Date date) {
    // The date goes out as ddmmyy, so 5 March 2025 becomes 050325.
    return FormatSentence("$EIRMC,%s,%c,%s,%.1f,%.1f,%02d%02d%02d,,,A", TimeField(ship), StatusField(ship),
                          OwnPositionFields(ship), ship.Sog, CourseField(ship.Cog), date.day, date.month,
                          date.year % 100);
}

/// The receivers know the draught in whole metres only, so the depth is moved to keep the clearance under the keel.
QByteArray ConningStatus(const OutputSnapshot& state) {
    const OwnShipState& ship = state.ship;
    const int draught = state.settings.draught;
    // The draught is in tenths of a metre and rounds up from a remainder of 2: 71 gives 7, 72
    // gives 8. With 72 and a depth of 10.0 the sentence carries 10 + 8 - 7.2 = 10.8, and 10.8 - 8
    // leaves the true clearance of 2.8.
    const int whole_metres = draught / 10 + (draught % 10 > 1 ? 1 : 0);
    return FormatSentence("$PZWQC,%d,%d,%.1f,%.1f,%d,%.1f,%.1f,%.1f,%d,%.1f,%.1f,%.1f,%.1f,%.1f,%.1f",
                          state.settings.daylight, state.settings.conning, ship.WaterSpeed,
                          static_cast<double>(ship.Depth) + whole_metres - draught / 10.0, state.station_number,
                          ship.TrueWindDirection, ship.TrueWindSpeed, ship.RateOfTurn, whole_metres,
                          ship.RelativeWindAngle, ship.RelativeWindSpeed, ship.TransverseGroundSpeed.knots,
                          ship.SternTransverseSpeed.knots, ship.LongitudinalGroundSpeed.knots, ship.RudderStarboard);
}

QByteArray WaypointStatus(const RouteProgress& progress) {
    const TrackControlOutput& shown = progress.monitoring.track_control;
    const int turn = progress.TurnWaypoint();
    // The turn waypoint itself holds the length of the leg beyond it, which counts only if another
    // waypoint follows.
    const double next_leg = progress.route.Has(turn + 1) ? progress.At(turn).LegDistance : kNone;
    return FormatSentence("$PZWQW,%.1f,%.1f,%.2f,%.6f,%.3f,N,%.2f,%.1f,%.1f,%.1f,%d", CourseField(shown.ShownCourse),
                          CourseField(shown.NextCourse), shown.DistanceToGo, shown.TimeToGo, shown.CrossTrack,
                          shown.Lane, shown.Deviation, next_leg, progress.monitoring.data.DistanceToEta, turn + 1);
}

QByteArray SteeringStatus(const OutputSnapshot& state) {
    const RouteProgress& progress = state.progress;
    // This sentence also goes out without a monitored route. The test then keeps the waypoints
    // from being read, and speed and radius are sent as -1.
    const bool monitored = progress.IsMonitored();
    return FormatSentence("$ZURID,1,%.1f,%.1f,%.1f,%.2f,-,%d,%d,%s", state.autopilot.AutopilotCourseToSteer,
                          state.autopilot.AutopilotTurnValue,
                          monitored ? progress.route.SpeedKnots(progress.At(progress.Origin())) : kNone,
                          monitored ? progress.route.RadiusMiles(progress.At(progress.TurnWaypoint())) : kNone,
                          state.notice.state, state.notice.alert_number, TextField(state.notice.text));
}

}  // namespace

QByteArray BuildRmc(const OutputSnapshot& state) {
    return Rmc(state.ship, BestDate(state));
}

QByteArray BuildHeadingEcho(const OwnShipState& ship) {
    // The width of 5 pads with zeros: 7.5 is sent as 007.5.
    return FormatSentence("$EIHDT,%05.1f,T", CourseField(ship.Heading));
}

QByteArray BuildConsoleStatus(const OutputSnapshot& state) {
    QByteArray sentences = ConningStatus(state);
    // The waypoint sentence reads the route without a test of its own, so it depends on this one.
    if (state.progress.IsMonitored()) sentences += WaypointStatus(state.progress);
    if (state.settings.TrackControlEnabled()) sentences += SteeringStatus(state);
    return sentences;
}

QByteArray BuildNavtexFeed(const OutputSnapshot& state) {
    // The zone setting counts steps of ten minutes. Integer division cuts towards zero, so 33
    // steps give 5 hours and -21 give -3.
    constexpr int kZoneStepsPerHour = 6;
    // Both sentences get the computer's date, never the sensor's, so their dates cannot differ.
    const Date date = ComputerDate(state);
    return FormatSentence("$EIZDA,%s.00,%02d,%02d,%d,%d", TimeField(state.ship), date.day, date.month, date.year,
                          state.settings.time_zone / kZoneStepsPerHour) +
           Rmc(state.ship, date);
}

QByteArray BuildCameraTarget(const OwnShipState& ship, GeoPoint target) {
    // The camera needs the bearing relative to the bow, which the R in the sentence marks. A
    // target bearing 10 with a heading of 350 gives -340, normalised to 20.
    const RangeBearing way = RhumbLineInverse(ship.OwnShipGeo, target);
    return FormatSentence("$EITTM,00,%.2f,%.1f,R,,,,,,,FLIR,T,,,", way.distance,
                          CourseField(NormaliseCourse(way.bearing - ship.Heading)));
}

QByteArray BuildBearingReply(const BearingRequest& request, const TargetTable& targets) {
    constexpr double kBearingTolerance = 5;
    constexpr qsizetype kDestinationLength = 15;
    const Arpa_typ* nearest = nullptr;
    // Starting at the tolerance makes one comparison do both jobs. For a request of 90, a target
    // at 93 is taken with 3, then one at 88 replaces it with 2. A difference of exactly 5 does not
    // count, and of two equal ones the first stays.
    double least = kBearingTolerance;
    for (const Arpa_typ& target : targets.targets) {
        if (target.IsFree()) continue;
        const double difference = std::abs(CourseDifference(request.bearing, target.bearing));
        if (difference < least) {
            least = difference;
            nearest = &target;
        }
    }
    if (!nearest) return {};
    // Nearest means in bearing, so a distant ship can win over a close one.
    const AisStaticData& data = nearest->static_block;
    return FormatSentence("$POAIS,%2d,M,%d,%s,%s,%s,%.1f", request.number, nearest->mmsi, TextField(data.call_sign),
                          TextField(data.ship_name), TextField(data.destination.left(kDestinationLength)),
                          nearest->range);
}

}  // namespace kestrova
