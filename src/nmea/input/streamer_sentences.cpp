/*
 * Stores what a streamer system reports: positions, a reference point, contours, tracked objects
 * and lines. HandlePositions serves the sentences with positions in degrees and minutes, while
 * HandleSystem picks a reader by the first letter of field 1. Positions and contours share the
 * arrays StreamerA and StreamerB but give them different meanings: longitude and latitude for the
 * one, distance and bearing for the other. Contours are turned by the reference heading, so that
 * has to arrive before them. Tracked objects go to the target updater, and lines are passed on as
 * a signal.
 */
#include "nmea/input/streamer_sentences.h"

#include "core/state/device_state.h"
#include "geo/units.h"
#include "nmea/input/sensor_news.h"
#include "nmea/input/sentence.h"
#include "nmea/input/sentence_fields.h"
#include "targets/relative_motion.h"
#include "targets/target_updater.h"

namespace kestrova {
namespace {

constexpr int kFieldsPerPosition = 4;
constexpr int kPositionStreamers = 24;
constexpr int kPositionsPerStreamer = 5;
constexpr int kContourStreamers = 13;
constexpr int kPointsPerContour = 9;
constexpr int kLongestOffsetMetres = 100000;
// Keeps the objects' ids in a range that starts at 9000: object 7 becomes target 9007.
constexpr int kObjectIdBase = 9000;
// The order matters: the index here is the offset from kFirstReferencePoint at which the point is
// stored.
constexpr std::array<std::string_view, 4> kReferencePoints = {"$DNPSR", "$DNPST", "$DNPET", "$DNPER"};

/// Latitude and longitude in signed degrees.
std::optional<GeoPoint> ReadDegrees(const Sentence& sentence, int field) {
    // Both numbers must parse. Their range is not checked here.
    const std::optional<double> lat = sentence.Real(field);
    const std::optional<double> lon = sentence.Real(field + 1);
    return lat && lon ? std::optional(ToGeoPoint(LatLon{*lat, *lon})) : std::nullopt;
}

}  // namespace

void StreamerSentences::HandlePositions(const Sentence& sentence) {
    enum { kStreamer = 1, kFirstPosition };
    // Noted before anything is checked, so a sentence with unusable content still shows that the
    // input is alive.
    context_.SensorDataReceived(SensorInput::kStreamerPositions);
    // A missing or malformed number becomes 0, which the range check below refuses.
    const int streamer = sentence.Integer(kStreamer).value_or(0);
    if (sentence.RawText().starts_with("$DNCN") && streamer >= 1 && streamer <= kPositionStreamers) {
        for (int i = 0; i < kPositionsPerStreamer; ++i) {
            // Streamer 3 fills entries 10 to 14, from the fields that begin at 2, 6, 10, 14 and
            // 18.
            StorePosition(sentence, kFirstPosition + i * kFieldsPerPosition,
                          (streamer - 1) * kPositionsPerStreamer + i);
        }
    }
    for (int i = 0; i < std::ssize(kReferencePoints); ++i) {
        if (sentence.Field(0) != kReferencePoints[i]) continue;
        StorePosition(sentence, kFirstPosition, StreamerGeometry::kFirstReferencePoint + i);
    }
}

void StreamerSentences::StorePosition(const Sentence& sentence, int field, int entry) {
    const std::optional<PositionFields> fields = ReadPositionFields(sentence, field);
    // A point that is not given, or makes no sense, is not drawn.
    const LatLon position = (fields ? ConvertPositionFields(*fields) : std::nullopt).value_or(LatLon());
    // An unusable position overwrites the entry too, so an old point does not linger. Longitude
    // goes into StreamerA and latitude into StreamerB.
    context_.devices.streamers.StreamerA[entry] = position.lon;
    context_.devices.streamers.StreamerB[entry] = position.lat;
}

void StreamerSentences::HandleSystem(const Sentence& sentence) {
    switch (sentence.Letter(1)) {
        case 'P': return TakeReferencePoint(sentence);
        case 'T': return TakeTrackedObject(sentence);
        case 'C': return TakeContour(sentence);
        case 'L': return TakeLine(sentence);
        default: return;
    }
}

void StreamerSentences::TakeReferencePoint(const Sentence& sentence) {
    enum { kPosition = 2, kHeading = 4 };
    const std::optional<GeoPoint> position = ReadDegrees(sentence, kPosition);
    // An empty heading counts as 0, but one that is no number rejects the sentence. Position and
    // heading are therefore replaced together or not at all.
    const std::optional<double> heading = sentence.RealOrZero(kHeading);
    if (!position || !heading) return;
    context_.devices.streamers.StreamerReference = *position;
    context_.devices.streamers.reference_heading = *heading;
}

void StreamerSentences::TakeTrackedObject(const Sentence& sentence) {
    enum { kNumber = 3, kPosition, kCourse = 6, kSpeed, kName };
    // Either mark is enough: "TT" at the start of field 1, or a T at the start of field 2.
    if (!sentence.Field(1).starts_with("TT") && sentence.Letter(2) != 'T') return;
    const std::optional<GeoPoint> position = ReadDegrees(sentence, kPosition);
    // An empty number is object 0. The -1 stands for one that is malformed, and is refused below.
    const int number = sentence.IntegerOrZero(kNumber).value_or(-1);
    const std::optional<double> course = sentence.RealOrZero(kCourse);
    const std::optional<double> speed = sentence.RealOrZero(kSpeed);
    if (!context_.ship.PositionReceived || !position || number < 0 || !course || !speed ||
        !IsWithinCircle(sentence.Real(kPosition).value_or(0)))
        return;
    // The system tracks its objects as seen from own ship; no radar's own-ship data stands behind them.
    const Motion motion = ConvertRelativeMotion({*course, *speed}, context_.ship, OsdRecord{});
    // Combined with "|=", so that an object that changes nothing does not clear what an earlier
    // sentence of the same read has set.
    flags_.TargetsChanged |= context_.updater.UpdateStreamerTarget({.id = kObjectIdBase + number,
                                                                    .position = *position,
                                                                    .course = static_cast<float>(motion.course),
                                                                    .speed = static_cast<float>(motion.speed),
                                                                    .name = sentence.Text(kName)});
}

void StreamerSentences::TakeContour(const Sentence& sentence) {
    enum { kStreamer = 2, kFirstOffset = 4 };
    context_.SensorDataReceived(SensorInput::kStreamerContours);
    const int streamer = sentence.Integer(kStreamer).value_or(0);
    // Guards the index below: 13 streamers of 9 points use entries 0 to 116.
    if (streamer < 1 || streamer > kContourStreamers) return;
    StreamerGeometry& geometry = context_.devices.streamers;
    for (int i = 0; i < kPointsPerContour; ++i) {
        const int entry = (streamer - 1) * kPointsPerContour + i;
        // 0 is a point that is not given, as is one that is no number.
        const int abeam = sentence.Integer(kFirstOffset + 2 * i).value_or(0);
        const int ahead = sentence.Integer(kFirstOffset + 2 * i + 1).value_or(0);
        const bool given = abeam != 0 && ahead != 0 && abeam <= kLongestOffsetMetres && ahead <= kLongestOffsetMetres;
        // Distance in nautical miles and true bearing replace the two offsets. 300 m abeam and 400
        // m ahead are 500 m, about 0.27 miles, at 36.9 degrees from ahead; with a reference
        // heading of 90 the bearing is 126.9. Distance 0 marks a point that is not given, and its
        // old bearing is left in place. The heading is applied now, so a later one does not turn
        // contours already stored.
        geometry.StreamerA[entry] = given ? std::hypot(abeam, ahead) / kMetresPerNm : 0;
        if (given)
            geometry.StreamerB[entry] = NormaliseCourse(rad2deg(std::atan2(abeam, ahead)) + geometry.reference_heading);
    }
}

void StreamerSentences::TakeLine(const Sentence& sentence) {
    enum { kFrom = 3, kTo = 5 };
    context_.SensorDataReceived(SensorInput::kStreamerContours);
    const std::optional<GeoPoint> from = ReadDegrees(sentence, kFrom);
    const std::optional<GeoPoint> to = ReadDegrees(sentence, kTo);
    // A line needs both its ends. It is not kept here: whoever receives the signal has to store
    // it.
    if (from && to) Q_EMIT context_.news.StreamerLineReceived(*from, *to);
}

}  // namespace kestrova
