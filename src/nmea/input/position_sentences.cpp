/*
 * Decodes the position sensors' sentences and passes the results to OwnShipInput, which writes
 * them into the own-ship state. The port and, except for ZDA and DTM, the sentence chosen in the
 * settings decide which of the two sensors a sentence serves. GGA and GNS share ApplySatelliteFix,
 * while GLL and RMC build their fix themselves, all of them through ReadFix. DTM is the one
 * handler that remembers something between sentences: whether each sensor's datum alert is raised.
 */
#include "nmea/input/position_sentences.h"

#include "alerts/alarm_manager.h"
#include "nmea/input/formatter.h"
#include "nmea/input/sentence.h"
#include "nmea/input/sentence_fields.h"

namespace kestrova {
namespace {

FixQuality QualityOfMode(char mode) {
    switch (mode) {
        case 'A': return FixQuality::kAutonomous;
        case 'D': return FixQuality::kDifferential;
        case 'P': return FixQuality::kPrecise;
        case 'R': return FixQuality::kRtk;
        case 'F': return FixQuality::kFloatRtk;
        default: return FixQuality::kNone;
    }
}

// The letter itself becomes the enum value, so FixStatus must use the character codes of S, C, U
// and V. Any other letter gives kNone.
FixStatus StatusOfLetter(char letter) {
    return std::string_view("SCUV").find(letter) == std::string_view::npos ? FixStatus::kNone
                                                                           : static_cast<FixStatus>(letter);
}

/// A fix may lie at a whole number of degrees: whether there is one at all, each sentence says in its status fields.
std::optional<PositionFix> ReadFix(const Sentence& sentence, int position_field, int time_field) {
    const std::optional<PositionFields> fields = ReadPositionFields(sentence, position_field);
    if (!fields) return std::nullopt;
    const std::optional<LatLon> position = ConvertPositionFields(*fields);
    if (!position) return std::nullopt;
    // Quality and status stay at kNone until the caller sets them. The time may be missing without
    // spoiling the fix.
    return PositionFix{.position = ToGeoPoint(*position),
                       .talker = static_cast<PositionKind>(TalkerCode(sentence.RawText())),
                       .time = ReadTimeOfDay(sentence, time_field)};
}

/// "ddmmyy".
QDate ReadShortDate(const Sentence& sentence, int field) {
    // 150624 splits into 24, 6 and 15: 15 June 2024. An empty field counts as 0 and gives month 0
    // and day 0, an invalid date that SetUtcDate ignores.
    const int digits = sentence.Integer(field).value_or(0);
    return {2000 + digits % 100, digits / 100 % 100, digits / 10000};
}

}  // namespace

void PositionSentences::ApplySatelliteFix(const Sentence& sentence, SentenceId id, FixQuality quality,
                                          FixStatus status) {
    enum { kTime = 1, kPosition = 2, kSatellites = 7, kHdop = 8 };
    const SensorPair sensors = context_.PairFor(SensorSlot::kPosition1, sentence.Input(), id);
    if (!sensors.Any()) return;
    std::optional<PositionFix> fix = ReadFix(sentence, kPosition, kTime);
    if (!fix) return;
    fix->quality = quality;
    fix->status = status;
    own_ship_.ApplyPositionFix(sensors, *fix);
    for (const int index : {0, 1}) {
        if (!sensors.Has(index)) continue;
        PositionSensorRecord& record = context_.ship.SensorRecords[index];
        // A field that yields no number leaves the former value standing. Both values are stored
        // even if the fix has quality kNone.
        if (const std::optional<int> satellites = sentence.IntegerOrZero(kSatellites)) record.Satellites = *satellites;
        if (const std::optional<double> hdop = sentence.RealOrZero(kHdop)) record.Hdop = *hdop;
    }
}

void PositionSentences::HandleGga(const Sentence& sentence) {
    enum { kQuality = 6 };
    const int quality = sentence.Integer(kQuality).value_or(0);
    // The number is cast straight to FixQuality. Quality 0, or none, ends here and leaves the
    // record as it was, whereas GNS passes kNone on and so marks the record.
    if (quality < 1 || quality > static_cast<int>(FixQuality::kFloatRtk)) return;
    ApplySatelliteFix(sentence, SentenceId::kPositionGga, static_cast<FixQuality>(quality), FixStatus::kNone);
}

void PositionSentences::HandleGns(const Sentence& sentence) {
    enum { kModes = 6, kStatus = 13 };
    // One letter for each satellite system: without GPS, differential GLONASS will do.
    const bool glonass_only = sentence.Field(kModes).starts_with("ND");
    const FixQuality quality = glonass_only ? FixQuality::kDifferential : QualityOfMode(sentence.Letter(kModes));
    ApplySatelliteFix(sentence, SentenceId::kPositionGns, quality, StatusOfLetter(sentence.Letter(kStatus)));
}

void PositionSentences::HandleGll(const Sentence& sentence) {
    enum { kPosition = 1, kTime = 5, kStatus, kMode };
    const SensorPair sensors = context_.PairFor(SensorSlot::kPosition1, sentence.Input(), SentenceId::kPositionGll);
    const char mode = sentence.Letter(kMode, 'A');
    if (!sensors.Any() || (mode != 'A' && mode != 'D')) return;
    std::optional<PositionFix> fix = ReadFix(sentence, kPosition, kTime);
    if (!fix) return;
    // A status other than 'A' does not drop the sentence: the fix goes on with kNone, so that the
    // record's quality is lowered.
    fix->quality = sentence.Letter(kStatus) == 'A' ? QualityOfMode(mode) : FixQuality::kNone;
    own_ship_.ApplyPositionFix(sensors, *fix);
}

void PositionSentences::HandleRmc(const Sentence& sentence) {
    enum { kTime = 1, kValidity, kPosition, kSog = 7, kCog, kDate, kMode = 12, kStatus };
    const int input = sentence.Input();
    SensorPair positions = context_.PairFor(SensorSlot::kPosition1, input, SentenceId::kPositionRmc);
    // The second sensor can take RMC under either of two settings, kPositionRmc or
    // kPositionCombined.
    positions.second |= context_.IsFor(SensorSlot::kPosition2, input, SentenceId::kPositionCombined);
    const SensorPair courses = context_.PairFor(SensorSlot::kCogSog1, input, SentenceId::kCourseRmc);
    const bool wanted =
        positions.Any() || courses.Any() || context_.IsFor(SensorSlot::kCogSog2, input, SentenceId::kCourseCombined);
    if (!wanted || sentence.Letter(kValidity) == 'V') return;
    // Set ahead of the fix, because ApplyPositionFix may go on to set the computer's clock from
    // this date. It is also kept when the position turns out to be unreadable.
    own_ship_.SetUtcDate(ReadShortDate(sentence, kDate));

    std::optional<PositionFix> fix = ReadFix(sentence, kPosition, kTime);
    // A receiver at rest leaves the course empty; a field that holds anything but a number spoils the sentence.
    const std::optional<double> sog = sentence.Real(kSog);
    const std::optional<double> cog = sentence.Real(kCog);
    // For an empty field Real gives nothing but RealOrZero gives 0; for text both give nothing,
    // which tells the two cases apart.
    const bool malformed = !sentence.RealOrZero(kSog) || !sentence.RealOrZero(kCog);
    if (!fix || malformed || !IsWithinCircle(sog.value_or(0)) || !IsWithinCircle(cog.value_or(0))) return;
    fix->quality = QualityOfMode(sentence.Letter(kMode, 'A'));
    fix->status = StatusOfLetter(sentence.Letter(kStatus));
    // The position goes first: ApplyGroundMotion skips a record without a fix, so in the other
    // order the first RMC would lose its course and speed.
    if (positions.Any()) own_ship_.ApplyPositionFix(positions, *fix);
    if (fix->quality != FixQuality::kNone && sog) own_ship_.ApplyGroundMotion(courses, {.cog = cog, .sog = *sog});
}

void PositionSentences::HandleVtg(const Sentence& sentence) {
    enum { kCourse = 1, kSpeed = 5, kUnit, kMode = 9 };
    const std::optional<double> speed = sentence.Real(kSpeed);
    const std::optional<double> course = sentence.Real(kCourse);
    const char mode = sentence.Letter(kMode, 'A');
    if (!speed || sentence.Letter(kUnit) != 'N' || (mode != 'A' && mode != 'D' && mode != 'P')) return;
    if (!sentence.RealOrZero(kCourse) || !IsWithinCircle(course.value_or(0)) || !IsWithinCircle(*speed)) return;
    // This is the only check of the port. If no sensor matches, the pair is empty and
    // ApplyGroundMotion does nothing.
    own_ship_.ApplyGroundMotion(context_.PairFor(SensorSlot::kCogSog1, sentence.Input(), SentenceId::kCourseVtg),
                                {.cog = course, .sog = *speed});
}

void PositionSentences::HandleZda(const Sentence& sentence) {
    enum { kTime = 1, kDay, kMonth, kYear };
    // The port alone decides here, whatever sentence is chosen for the slot. Sensor 2 supplies the
    // time only while position 1 is not monitored.
    const bool wanted = context_.IsPortOf(SensorSlot::kPosition1, sentence.Input()) ||
                        (context_.IsPortOf(SensorSlot::kPosition2, sentence.Input()) &&
                         !context_.ship.SensorDataAge.IsMonitored(SensorInput::kPosition1));
    const std::optional<QTime> time = ReadTimeOfDay(sentence, kTime);
    if (!wanted || !time) return;
    // Once kTime is monitored, AcceptOwnPosition stops taking UTC from the fixes. The computer's
    // clock is not touched here; that waits for the next accepted fix.
    context_.SensorDataReceived(SensorInput::kTime);
    own_ship_.SetUtcTime(*time);
    own_ship_.SetUtcDate({sentence.Integer(kYear).value_or(0), sentence.Integer(kMonth).value_or(0),
                          sentence.Integer(kDay).value_or(0)});
}

void PositionSentences::HandleDtm(const Sentence& sentence) {
    const std::string_view datum = sentence.Field(1);
    if (datum.empty()) return;
    for (const int index : {0, 1}) {
        if (!context_.IsPortOf(index == 0 ? SensorSlot::kPosition1 : SensorSlot::kPosition2, sentence.Input()))
            continue;
        const bool wrong = !datum.starts_with("W84");
        const bool alive = context_.ship.SensorDataAge.IsAlive(InputOfPair(SensorInput::kPosition1, index));
        // Only a change reaches the alerts, so a repeated DTM does not raise the same alert again.
        // Raising it also needs a live position sensor; clearing it does not.
        if (wrong == datum_alert_raised_[index] || (wrong && !alive)) continue;
        datum_alert_raised_[index] = wrong;
        context_.alerts.SetAlert(index == 0 ? AlertCode::kWrongDatum1 : AlertCode::kWrongDatum2, wrong);
    }
}

}  // namespace kestrova
