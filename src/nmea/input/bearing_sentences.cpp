/*
 * Reduces the bearings of several devices to one source bearing in the ship state, in degrees
 * true. Relative bearings go through MadeTrue, and SetSourceBearing stores the result and restarts
 * its validity. An optical line can instead be a question, which is left in the device state for
 * others to answer, or an observation, which is also emitted as news.
 */
#include "nmea/input/bearing_sentences.h"

#include <algorithm>
#include <cmath>

#include "core/state/device_state.h"
#include "core/state/requests.h"
#include "core/time/ship_time.h"
#include "geo/units.h"
#include "nmea/input/own_ship_input.h"
#include "nmea/input/sensor_news.h"
#include "nmea/input/sentence.h"
#include "nmea/input/sentence_fields.h"

namespace kestrova {

// The sum can pass the full circle, as 350 relative on heading 20 gives 370, so it is normalised
// before it is stored.
float BearingSentences::MadeTrue(double relative) const {
    return static_cast<float>(NormaliseCourse(relative + context_.ship.HeadingCopy));
}

void BearingSentences::SetSourceBearing(double bearing) {
    context_.ship.SourceBearing = static_cast<float>(bearing);
    // The value is clamped before the cast because converting a double outside the target's range
    // is undefined. The fraction is cut, not rounded: 359.9 becomes 359.
    context_.ship.SourceBearingWhole = static_cast<std::int16_t>(std::clamp(std::trunc(bearing), -32768.0, 32767.0));
    context_.ship.SourceBearingValid = OwnShipInput::kValidSeconds;
}

void BearingSentences::HandleBrg(const Sentence& sentence) {
    enum { kBearing = 4, kReference };
    const std::optional<int> bearing = sentence.Integer(kBearing);
    // Any reference other than 'T', a missing one included, is treated as relative to the heading.
    if (bearing)
        SetSourceBearing(sentence.Letter(kReference) == 'T' ? static_cast<float>(*bearing) : MadeTrue(*bearing));
}

void BearingSentences::HandleDirectionFinder(const Sentence& sentence) {
    enum { kType = 2, kBearing = 9 };
    // A missing bearing becomes 0, which the open range below refuses together with a sent 0 and
    // 360.
    const double bearing = sentence.Real(kBearing).value_or(0);
    if (sentence.Field(kType) == "DFSTD" && bearing > 0 && bearing < 360) SetSourceBearing(MadeTrue(bearing));
}

void BearingSentences::HandleOpticalBearing(const Sentence& sentence) {
    // The two status letters come in one field or in two.
    const bool joined = sentence.Field(1) == "EA";
    if (!joined && (sentence.Field(1) != "E" || sentence.Field(2) != "A")) {
        // Without a good status the bearing is invalidated at once rather than left to run out.
        context_.ship.SourceBearingValid = -1;
        return;
    }
    // The joined status shifts the later fields down by one: true and relative bearing are fields
    // 4 and 6, or 5 and 7 when the letters are separate.
    const int true_field = joined ? 4 : 5;
    const std::optional<double> relative = sentence.Real(true_field + 2);
    const std::optional<double> bearing = sentence.RealOrZero(true_field);
    // A true bearing of 0 counts as not given, and the relative one then takes its place.
    if (bearing && *bearing != 0) {
        SetSourceBearing(*bearing);
    } else if (bearing && relative) {
        SetSourceBearing(MadeTrue(*relative));
    }
    context_.requests.OverlayRedrawRequest.Set();
}

void BearingSentences::HandleOpticalLine(const Sentence& sentence) {
    enum { kNumber = 1, kKind = 3, kText, kBearing = 9, kReference, kTime = 12, kTimeStatus };
    const std::optional<double> sent = sentence.Real(kBearing);
    const char reference = sentence.Letter(kReference);
    const char time_status = sentence.Letter(kTimeStatus);
    if (!sent || time_status == 'V' || (reference != 'T' && reference != 'R')) return;
    const float bearing = reference == 'R' ? MadeTrue(*sent) : static_cast<float>(NormaliseCourse(*sent));
    const std::optional<int> given_number = sentence.IntegerOrZero(kNumber);
    if (!given_number) return;
    const int number = *given_number;
    // A question replaces any request already stored and leaves the source bearing untouched.
    if (sentence.Letter(kKind) == '?') {
        context_.devices.bearing_request = BearingRequest{number, bearing, sentence.Input()};
        return;
    }
    std::optional<QTime> time = ReadTimeOfDay(sentence, kTime);
    if (!time) return;
    // A 'U' time is moved to ship's time by subtracting the zone bias. QTime wraps at midnight
    // without carrying a day: with a bias of -3600 seconds, 23:30 becomes 00:30.
    if (time_status == 'U') time = time->addSecs(-static_cast<int>(ZoneBias(context_.settings.time_zone).count()));
    SetSourceBearing(bearing);
    Q_EMIT context_.news.BearingObserved({number, sentence.Text(kText), DayFraction(*time), bearing});
}

}  // namespace kestrova
