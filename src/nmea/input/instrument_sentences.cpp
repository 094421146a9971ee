/*
 * Moves instrument readings into the own ship state. A handler typically asks context_ whether
 * this port and sentence are the chosen source, checks the status or unit letter, and then stores
 * the value. Headings and ground motion are passed to own_ship_, which deals with first and second
 * sensors, while water speed, depth, wind, rudder and the rest are written to ship_ directly. Many
 * values carry a validity count that is restarted on arrival, and several also report their input
 * through SensorDataReceived.
 */
#include "nmea/input/instrument_sentences.h"

#include "alerts/alarm_manager.h"
#include "geo/units.h"
#include "nmea/input/sensor_news.h"
#include "nmea/input/sentence.h"
#include "nmea/input/sentence_fields.h"

namespace kestrova {
namespace {

constexpr int kValidSeconds = OwnShipInput::kValidSeconds;
constexpr int kRotValidSeconds = 20;
constexpr int kDepthValidSeconds = 30;
constexpr double kMetresPerSecondPerKnot = 0.5144;
constexpr double kMetresPerSecondPerKmh = 0.2778;
constexpr double kTransducerToleranceMetres = 0.1;

/// The number in `field`, provided that `letter_field` holds `letter`.
std::optional<double> RealIf(const Sentence& sentence, int field, int letter_field, char letter) {
    return sentence.Letter(letter_field) == letter ? sentence.Real(field) : std::nullopt;
}

template <typename Number>
void StoreIfGiven(Number& target, std::optional<double> value) {
    // A missing value leaves the previous one standing, so a blank field never overwrites a
    // reading with zero.
    if (value) target = static_cast<Number>(*value);
}

/// A single-axis log sends zeros for what it does not measure.
void ApplyComponent(SpeedComponent& component, std::optional<double> knots) {
    // Zero is refused only while the component's validity is negative. Once a real speed has made
    // it valid, zero is stored as a true standstill.
    if (!knots || (component.valid < 0 && *knots == 0)) return;
    component = {static_cast<float>(*knots), kValidSeconds};
}

/// Derives the true wind from the relative one, or the reverse. Own ship is taken to move along her heading.
void ComputeWind(OwnShipState& ship, bool is_relative) {
    const double headwind = ship.Sog * kMetresPerSecondPerKnot;
    // Both cases are worked out as an angle from the bow. A relative wind already is one; a true
    // direction needs the heading taken off.
    const double angle = deg2rad(is_relative ? ship.WindAngle : ship.WindAngle - ship.HeadingCopy);
    // The ship's own motion adds wind from ahead, so it is subtracted to get the true wind and
    // added to get the relative one. At 10 knots, or 5.144 m/s, a relative wind of 10 m/s from
    // dead ahead leaves a true wind of 4.856 m/s.
    const double from_ahead = ship.WindSpeed * std::cos(angle) + (is_relative ? -headwind : headwind);
    const double from_starboard = ship.WindSpeed * std::sin(angle);
    const auto other_speed = static_cast<float>(std::hypot(from_ahead, from_starboard));
    // In a resulting calm both components are zero and carry no direction, so the measured angle
    // is kept instead of the zero that atan2 would give.
    const double other_angle = rad2deg(other_speed > 0 ? std::atan2(from_starboard, from_ahead) : angle);

    ship.WindIsRelative = is_relative;
    if (is_relative) {
        // This copy has to come before WindAngle is overwritten below with the same angle counted
        // from north.
        ship.RelativeWindAngle = ship.WindAngle;
        ship.RelativeWindSpeed = ship.WindSpeed;
        ship.WindAngle = static_cast<float>(NormaliseCourse(ship.WindAngle + ship.HeadingCopy));
        ship.TrueWindDirection = static_cast<float>(NormaliseCourse(other_angle + ship.HeadingCopy));
        ship.TrueWindSpeed = other_speed;
    } else {
        ship.TrueWindDirection = ship.WindAngle;
        ship.TrueWindSpeed = ship.WindSpeed;
        ship.RelativeWindAngle = static_cast<float>(NormaliseCourse(other_angle));
        ship.RelativeWindSpeed = other_speed;
    }
}

// Speeds are stored in metres per second. An unknown unit gives no value, so the caller keeps its
// last speed.
std::optional<double> ToMetresPerSecond(double speed, char unit) {
    switch (unit) {
        case 'M': return speed;
        case 'N': return speed * kMetresPerSecondPerKnot;
        case 'K': return speed * kMetresPerSecondPerKmh;
        default: return std::nullopt;
    }
}

}  // namespace

void InstrumentSentences::HandleHdt(const Sentence& sentence) {
    SensorPair sensors = context_.PairFor(SensorSlot::kHeading1, sentence.Input(), SentenceId::kHeadingHdt);
    // The second compass may also be configured under the combined identifier, and HDT then serves
    // it too.
    sensors.second |= context_.IsFor(SensorSlot::kHeading2, sentence.Input(), SentenceId::kHeadingCombined);
    ApplyCompass(sentence, sensors, 'T');
}

void InstrumentSentences::HandleThs(const Sentence& sentence) {
    ApplyCompass(sentence, context_.PairFor(SensorSlot::kHeading1, sentence.Input(), SentenceId::kHeadingThs), 'A');
}

void InstrumentSentences::ApplyCompass(const Sentence& sentence, SensorPair sensors, char valid_letter) {
    // HC is a magnetic compass and never trusted; an autopilot may only be steered by HE, a gyro.
    const char talker = sentence.RawText()[2];
    if (talker == 'C' || (context_.settings.TrackControlEnabled() && talker != 'E')) return;
    const std::optional<double> heading = sentence.Real(1);
    if (!heading) return;
    if (context_.IsPortOf(SensorSlot::kTrackControl, sentence.Input())) {
        Q_EMIT context_.news.AutopilotHeadingReceived(static_cast<float>(*heading));
    }
    if (!IsWithinCircle(*heading)) return;
    // The second compass gets its own entry while the first is alive. ApplyOwnHeading receives the
    // pair as well and so can tell which sensor the heading came from.
    if (sensors.second && ship_.SensorDataAge.IsAlive(SensorInput::kHeading1)) own_ship_.ApplySecondHeading(*heading);
    if (sentence.Letter(2) == valid_letter) own_ship_.ApplyOwnHeading(sensors, *heading);
}

void InstrumentSentences::HandleOsd(const Sentence& sentence) {
    enum { kHeading = 1, kHeadingStatus, kCourse, kCourseReference, kSpeed, kSpeedReference, kUnits = 9 };
    const int input = sentence.Input();
    const std::optional<double> course = sentence.Real(kCourse);
    // The course may be absent, and is then passed on as empty. A field that RealOrZero cannot
    // read, or a course outside the circle, drops the entire sentence, heading and water speed
    // included.
    if (!sentence.RealOrZero(kCourse) || !IsWithinCircle(course.value_or(0))) return;

    const std::optional<double> speed = sentence.Real(kSpeed);
    SensorPair courses = context_.PairFor(SensorSlot::kCogSog1, input, SentenceId::kCourseOsd);
    // When one port fits both slots it counts as the first alone, so the same reading does not
    // serve as both sensors. The compasses below follow the same rule.
    courses.second &= !courses.first;
    if (speed) {
        // The reference letters are cast straight to MotionSource, so its enumerators must
        // correspond to the letters used in the sentence.
        own_ship_.ApplyGroundMotion(courses,
                                    {course, *speed, static_cast<MotionSource>(sentence.Letter(kCourseReference)),
                                     static_cast<MotionSource>(sentence.Letter(kSpeedReference))});
    }

    const std::optional<double> heading = RealIf(sentence, kHeading, kHeadingStatus, 'A');
    SensorPair compasses = context_.PairFor(SensorSlot::kHeading1, input, SentenceId::kHeadingOsd);
    compasses.second &= !compasses.first;
    if (heading && IsWithinCircle(*heading)) {
        if (compasses.second) own_ship_.ApplySecondHeading(*heading);
        own_ship_.ApplyOwnHeading(compasses, *heading);
    }

    // The same speed field serves as log speed only when it is referenced to water and given in
    // knots, because ApplyWaterSpeed does no conversion.
    const bool through_water = sentence.Letter(kSpeedReference) == 'W' && sentence.Letter(kUnits) == 'N';
    if (speed && through_water && context_.IsFor(SensorSlot::kWaterSpeed, input, SentenceId::kWaterOsd)) {
        ApplyWaterSpeed(*speed);
    }
}

void InstrumentSentences::HandleVhw(const Sentence& sentence) {
    enum { kHeading = 1, kSpeed = 5, kUnit };
    const SensorPair compasses = context_.PairFor(SensorSlot::kHeading1, sentence.Input(), SentenceId::kHeadingVhw);
    // When this sentence is not the source for either compass, its heading is skipped without
    // being checked and the speed is still read.
    if (const std::optional<double> heading = sentence.Real(kHeading); heading && compasses.Any()) {
        // A bad heading from the compass that steers ends the sentence; from the second compass, while the first
        // still steers, only the heading is refused and the log's speed is kept.
        const bool steers = compasses.first || !ship_.SensorDataAge.IsMonitored(SensorInput::kHeading1);
        const bool in_range = IsWithinCircle(*heading);
        if (!in_range && steers) return;
        if (in_range) {
            if (compasses.second) own_ship_.ApplySecondHeading(*heading);
            own_ship_.ApplyOwnHeading(compasses, *heading);
        }
    }
    const std::optional<double> speed = RealIf(sentence, kSpeed, kUnit, 'N');
    if (speed && context_.IsFor(SensorSlot::kWaterSpeed, sentence.Input(), SentenceId::kWaterVhw))
        ApplyWaterSpeed(*speed);
}

void InstrumentSentences::HandleRot(const Sentence& sentence) {
    const int input = sentence.Input();
    // A rate must come from the equipment that supplies the heading. A live compass on another
    // port blocks it, whichever of the two it is; with both compasses silent, any port may supply
    // the rate.
    const auto comes_from_elsewhere = [&](SensorInput compass, SensorSlot slot) {
        return ship_.SensorDataAge.IsAlive(compass) && !context_.IsPortOf(slot, input);
    };
    const std::optional<double> rate = RealIf(sentence, 1, 2, 'A');
    if (!rate || comes_from_elsewhere(SensorInput::kHeading1, SensorSlot::kHeading1) ||
        comes_from_elsewhere(SensorInput::kHeading2, SensorSlot::kHeading2)) {
        return;
    }
    // An exact zero from the track control port is not stored, and the previous rate goes on
    // running out its validity.
    if (*rate == 0 && context_.IsPortOf(SensorSlot::kTrackControl, input)) return;
    ship_.RateOfTurn = static_cast<float>(*rate);
    ship_.RotValid = kRotValidSeconds;
}

void InstrumentSentences::HandleVbw(const Sentence& sentence) {
    enum { kWater = 1, kWaterStatus = 3, kAhead, kAbeam, kGroundStatus, kStern = 9, kSternStatus };
    // The water speed slot decides for the whole sentence, ground and stern speeds included.
    if (!context_.IsFor(SensorSlot::kWaterSpeed, sentence.Input(), SentenceId::kWaterVbw)) return;
    if (const auto speed = RealIf(sentence, kWater, kWaterStatus, 'A')) ApplyWaterSpeed(*speed);
    // Ahead and abeam share one status letter, while water and stern have their own, so an invalid
    // group does not discard the others.
    ApplyComponent(ship_.LongitudinalGroundSpeed, RealIf(sentence, kAhead, kGroundStatus, 'A'));
    ApplyComponent(ship_.TransverseGroundSpeed, RealIf(sentence, kAbeam, kGroundStatus, 'A'));
    ApplyComponent(ship_.SternTransverseSpeed, RealIf(sentence, kStern, kSternStatus, 'A'));
}

void InstrumentSentences::ApplyWaterSpeed(double knots) {
    // This must run before the validity is restarted, as it is the old count that tells whether
    // the speed had been lost. While speeds keep coming, the alert manager is not called.
    if (ship_.WaterSpeedValid <= 0) context_.alerts.ClearAlert(AlertCode::kLostWaterSpeed);
    ship_.WaterSpeed = static_cast<float>(knots);
    ship_.WaterSpeedValid = kValidSeconds;
    context_.SensorDataReceived(SensorInput::kWaterSpeed);
}

// The port angle is stored even when the starboard one is missing, but the result speaks for
// starboard alone. HandleRsa therefore does not restart the rudder's validity on a port angle by
// itself.
bool ApplyRudderAngles(const Sentence& sentence, OwnShipState& ship) {
    const std::optional<double> starboard = RealIf(sentence, 1, 2, 'A');
    StoreIfGiven(ship.RudderStarboard, starboard);
    StoreIfGiven(ship.RudderPort, RealIf(sentence, 3, 4, 'A'));
    return starboard.has_value();
}

void InstrumentSentences::HandleRsa(const Sentence& sentence) {
    if (ApplyRudderAngles(sentence, ship_)) ship_.RudderValid = kValidSeconds;
}

void InstrumentSentences::HandleDpt(const Sentence& sentence) {
    const std::optional<double> depth = sentence.Real(1);
    if (!depth || !context_.IsFor(SensorSlot::kDepth, sentence.Input(), SentenceId::kDepthDpt)) return;
    // A negative offset is the sounder's own idea of how far it sits above the keel.
    const double configured = context_.settings.boat_transducer / 10.0;
    // A zero, positive or missing offset leads to the configured height, which is kept in tenths
    // of a metre.
    const double offset = sentence.Real(2).value_or(0);
    const double height = offset < 0 ? -offset : configured;
    // The difference is compared in whole centimetres, so floating point noise cannot tip it at
    // the limit. A setting of 20 is 2.0 m; an offset of -2.5 differs by 50 cm, above the allowed
    // 10, and raises the alert. The sounding is still applied, with the sounder's own height.
    // Without a configured height there is nothing to compare.
    if (configured > 0 && Round(std::abs(height - configured) * 100) > Round(kTransducerToleranceMetres * 100)) {
        context_.alerts.RaiseAlert(AlertCode::kSounderPosition, "Sounder position mismatch in Setup/Sounder");
    }
    ApplySounding(*depth, height);
}

void InstrumentSentences::HandleDbt(const Sentence& sentence) {
    constexpr std::pair<int, double> kFieldsByPreference[] = {{3, 1}, {1, kMetresPerFoot}, {5, kMetresPerFathom}};
    if (!context_.IsFor(SensorSlot::kDepth, sentence.Input(), SentenceId::kDepthDbt)) return;
    std::optional<double> depth;
    for (const auto& [field, metres_per_unit] : kFieldsByPreference) {
        const std::optional<double> value = sentence.Real(field);
        // The first value that is not zero wins, in the order metres, feet, fathoms. With 0 metres
        // and 30 feet the depth is 30 feet converted; if all given values are zero, the depth is
        // zero.
        if (value && depth.value_or(0) == 0) depth = *value * metres_per_unit;
    }
    if (depth) ApplySounding(*depth, context_.settings.boat_transducer / 10.0);
}

void InstrumentSentences::ApplySounding(double below_transducer, double transducer_height) {
    // Taking off the transducer's height above the keel gives the water under the keel, and adding
    // the draught gives the depth from the surface. With 12 m measured, a height of 2 m and a
    // draught of 8 m, the depth is 18 m.
    ApplyDepth(below_transducer - transducer_height + context_.settings.draught / 10.0);
}

void InstrumentSentences::ApplyDepth(double below_surface) {
    ship_.Depth = static_cast<float>(below_surface);
    ship_.DepthValid = kDepthValidSeconds;
    context_.SensorDataReceived(SensorInput::kDepth);
    Q_EMIT context_.news.DepthSounded(ship_.Depth);
}

void InstrumentSentences::HandleMtw(const Sentence& sentence) {
    StoreIfGiven(ship_.WaterTemperature, sentence.Real(1));
}

void InstrumentSentences::HandleMwv(const Sentence& sentence) {
    enum { kAngle = 1, kReference, kSpeed, kUnit, kStatus };
    const std::optional<double> angle = sentence.Real(kAngle);
    if (!angle || !context_.IsPortOf(SensorSlot::kWind, sentence.Input())) return;
    ship_.WindAngle = static_cast<float>(*angle);
    const std::optional<double> speed = RealIf(sentence, kSpeed, kStatus, 'A');
    if (!speed) return;
    StoreIfGiven(ship_.WindSpeed, ToMetresPerSecond(*speed, sentence.Letter(kUnit)));
    // A negative speed means there is nothing to compute from. Any reference other than 'T' is
    // taken as relative.
    if (ship_.WindSpeed >= 0) ComputeWind(ship_, sentence.Letter(kReference) != 'T');
    context_.SensorDataReceived(SensorInput::kWind);
}

void InstrumentSentences::HandleVdr(const Sentence& sentence) {
    const std::optional<double> set = RealIf(sentence, 1, 2, 'T');
    const std::optional<double> drift = RealIf(sentence, 5, 6, 'N');
    // Set and drift are stored together or not at all, so the pair always stems from one sentence.
    if (!set || !drift) return;
    ship_.CurrentSet = *set;
    ship_.CurrentDrift = *drift;
    context_.SensorDataReceived(SensorInput::kCurrent);
}

void InstrumentSentences::HandleCombinedSensor(const Sentence& sentence) {
    enum { kWaterSpeed = 3, kDepth, kWindDirection = 6, kWindSpeed };
    const int input = sentence.Input();
    const std::optional<double> speed = sentence.Real(kWaterSpeed);
    if (speed && context_.IsFor(SensorSlot::kWaterSpeed, input, SentenceId::kWaterCombined)) ApplyWaterSpeed(*speed);

    if (!context_.IsFor(SensorSlot::kDepth, input, SentenceId::kDepthCombined)) return;
    // This depth goes in as sent, without the transducer and draught corrections that
    // ApplySounding makes.
    if (const std::optional<double> depth = sentence.Real(kDepth)) ApplyDepth(*depth);
    if (!context_.IsPortOf(SensorSlot::kWind, input) || !sentence.Real(kWindSpeed)) return;
    // The wind arrives as true wind and is stored directly. ComputeWind is not run, so the
    // relative values stay as they were.
    StoreIfGiven(ship_.TrueWindDirection, sentence.Real(kWindDirection));
    StoreIfGiven(ship_.TrueWindSpeed, sentence.Real(kWindSpeed));
    ship_.SounderValueA = ship_.TrueWindDirection;
    ship_.SounderValueB = ship_.TrueWindSpeed;
    context_.SensorDataReceived(SensorInput::kWind);
}

}  // namespace kestrova
