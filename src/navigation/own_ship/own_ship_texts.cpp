/*
 * Turns the own-ship state into the strings that the panel shows, without changing it or
 * remembering anything. DescribeOwnShip starts from default texts and fills in what has a source,
 * so a value that is skipped keeps its dashes. Sensor ages decide both whether a value is given
 * and whether it counts as live: above 0 the sensor is still heard, and 0 is the second of its
 * loss. Names of sources and states come from small tables searched by key.
 */
#include "navigation/own_ship/own_ship_texts.h"

#include <algorithm>

#include "core/state/own_ship_state.h"
#include "core/text/formatting.h"
#include "geo/units.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr const char* kDashes = "---";

template <typename Key>
struct Naming {
    Key key;
    const char* text;
};

constexpr Naming<PositionKind> kPositionKinds[] = {
    {PositionKind::kNone, "none"},
    {PositionKind::kLoranC, "Loran C:"},
    {PositionKind::kEcs, "Ecs:"},
    {PositionKind::kEcdis, "Ecdis:"},
    {PositionKind::kGlonass, "Glonass:"},
    {PositionKind::kGnss, "GNSS:"},
    {PositionKind::kIntegratedNavigation, "I. Nav:"},
    {PositionKind::kIntegratedInstrumentation, "I. Inst:"},
    {PositionKind::kOtherPosition, "Pos:"},
    {PositionKind::kAis, "AIS"},
    {PositionKind::kDeadReckoning, "D.R."},
};
// Stands in for a row for kGps, which kPositionKinds does not have: a GPS fix is named by its
// quality.
constexpr Naming<FixQuality> kGpsQualities[] = {
    {FixQuality::kAutonomous, "GPS"}, {FixQuality::kDifferential, "DGPS"}, {FixQuality::kPrecise, "PPS"},
    {FixQuality::kRtk, "RTK"},        {FixQuality::kFloatRtk, "FRTK"},     {FixQuality::kAis, "AIS"},
};
constexpr Naming<FixStatus> kStatusHints[] = {
    {FixStatus::kSafe, "Nav.status: Safe"},
    {FixStatus::kCaution, "Nav.status: Caution"},
    {FixStatus::kUnsafe, "Nav.status: Unsafe"},
    {FixStatus::kNotValid, "Nav.status not valid"},
};
constexpr Naming<MotionSource> kMotionSources[] = {
    {MotionSource::kBottomTrack, "(btm)"}, {MotionSource::kManual, "(man)"},    {MotionSource::kWaterTrack, "(wtr)"},
    {MotionSource::kRadar, "(rdr)"},       {MotionSource::kPositionSensor, ""}, {MotionSource::kLastKnown, "(D.R.)"},
};

template <typename Key, std::size_t N>
QString NameOf(Key key, const Naming<Key> (&names)[N], const char* otherwise = kDashes) {
    // A key without a row gives `otherwise`, so a new enumerator reads as dashes by default until
    // it gets a row.
    const auto* const found = std::ranges::find(names, key, &Naming<Key>::key);
    return found == std::end(names) ? otherwise : found->text;
}

/// The seconds left to the better of two like sensors: 0 in the second in which the last one is lost.
int BestAge(const OwnShipState& ship, SensorInput first) {
    return std::max(ship.SensorDataAge[first], ship.SensorDataAge[InputOfPair(first, 1)]);
}

/// In the second in which either of two like sensors is lost its values are blanked, so that the officer sees it go.
bool IsEitherJustLost(const OwnShipState& ship, SensorInput first) {
    // True even while the other sensor is alive: ages of 0 and 4 blank the value for that second.
    return ship.SensorDataAge[first] == 0 || ship.SensorDataAge[InputOfPair(first, 1)] == 0;
}

// Rounded first, so that it never reads 360.0.
QString CourseText(double course) {
    // 359.96 is rounded to 360.0 and normalised to 0, which reads 000.0; formatted directly it
    // would read 360.0.
    return Format("%05.1f °", NormaliseCourse(std::round(course * 10) / 10));
}

QString SpeedText(double knots) {
    return Format("%.1f", knots);
}

QString SourceText(MotionSource source, const char* reckoned_from) {
    // kHeadingAndLog serves course and speed alike, so the caller passes the name of the sensor
    // meant.
    return source == MotionSource::kHeadingAndLog ? reckoned_from : NameOf(source, kMotionSources);
}

QString SatellitesText(const OwnShipState& ship, bool in_doubt) {
    // The first case that holds wins. The satellite count is looked at only once sensor 1 is known
    // to be alive, so with sensor 2 alone the text is "sens 2" whatever the count.
    if (ship.position_kind == PositionKind::kDeadReckoning) return {};
    if (!ship.PositionReceived) return "missing";
    if (ship.Quality == FixQuality::kNone) return "error";
    if (!ship.SensorDataAge.IsAlive(SensorInput::kPosition1)) return "sens 2";
    if (ship.Satellites > 0) return Format("%d sats", ship.Satellites);
    return in_doubt ? "" : "OK";
}

void DescribeFix(const OwnShipState& ship, OwnShipTexts& texts) {
    texts.fix_type = ship.position_kind == PositionKind::kGps ? NameOf(ship.Quality, kGpsQualities)
                                                              : NameOf(ship.position_kind, kPositionKinds);
    texts.fix_hint = NameOf(ship.NavStatus, kStatusHints, "");
    // FixStatus::kNone has no row, so its hint is empty and it raises no warning.
    texts.fix_warning = !texts.fix_hint.isEmpty() && ship.NavStatus != FixStatus::kSafe;
    texts.satellites = SatellitesText(ship, texts.fix_warning);
    if (ship.Hdop > 0) texts.satellites_hint = Format("hdop: %.1f", ship.Hdop);

    const int age = BestAge(ship, SensorInput::kPosition1);
    texts.position_live = age >= 0;
    // position_live is already set here: with ages of 0 and 4 the dashes of that second still
    // count as live.
    if (ship.position_kind == PositionKind::kNone || IsEitherJustLost(ship, SensorInput::kPosition1)) return;
    texts.latitude = FormatLatitude(ship.OwnShipGeo);
    texts.longitude = FormatLongitude(ship.OwnShipGeo);
}

}  // namespace

OwnShipTexts DescribeOwnShip(const OwnShipState& ship, bool replay) {
    OwnShipTexts texts;
    DescribeFix(ship, texts);
    // Before own ship is placed, course and speed stand only while their sensor is alive: no last value is greyed.
    const int age = BestAge(ship, SensorInput::kCourse1);
    // Once she is placed, a negative age still shows the last course and speed, marked as not
    // live; before that the dashes stay.
    if (!IsEitherJustLost(ship, SensorInput::kCourse1) && (ship.OwnShipPlaced || age > 0)) {
        texts.cog = {CourseText(ship.Cog), SourceText(ship.cog_source, "(HDT)"), age > 0};
        texts.sog = {SpeedText(ship.Sog), SourceText(ship.sog_source, "(STW)"), age > 0};
    }
    // ReplayPlayer sets HeadingValid to 0, so a replayed heading is shown but not live, and one of
    // exactly 0 is left as dashes.
    if (ship.HeadingValid > 0 || (replay && ship.Heading != 0)) {
        texts.heading = {.value = CourseText(ship.Heading), .live = ship.HeadingValid > 0};
    }
    // Speed through the water has no greyed state: when the log stops, the dashes come back.
    if (ship.WaterSpeedValid > 0) texts.stw = {.value = SpeedText(ship.WaterSpeed), .live = true};
    return texts;
}

}  // namespace kestrova
