/*
 * Parses route list sentences, line by line, into objects that can be stored. ForEachLine cuts and
 * decodes the lines, Reader carries the state from one line to the next, and PointLine gives names
 * to the fields of a point line. A header stores nothing by itself: a route or track comes into
 * being at its first usable point, while a symbol line makes its object at once. Points and notes
 * go to the object begun last, so the order of the lines decides what belongs to what.
 * ParseDepthLines collects depths from the same text without a Reader.
 */
#include "userdata/exchange/exchange_reader.h"

#include "core/time/ship_time.h"
#include "geo/units.h"
#include "platform/text.h"
#include "userdata/exchange/exchange_fields.h"
#include "userdata/objects/line_store.h"
#include "userdata/routes/stored_route.h"
#include "userdata/tracks/track_points.h"

namespace kestrova {
namespace {

/// A point at this latitude parts two objects under one header.
constexpr std::int32_t kSeparatorLatitude = 90 * kMinuteUnitsPerDegree;
constexpr std::int32_t kNorthernLimit = 85 * kMinuteUnitsPerDegree;
constexpr RouteDefaults kDefaultsWhenAbsent{.speed = 100, .lane = 10, .turn_radius = 10};
constexpr int kLastCriticalPointNumber = kFirstCriticalPointNumber + kMaxCriticalPoints - 1;

/// A "$PZWQP" line.
struct PointLine {
    /// The values after the position. For a track the first is the depth.
    enum Field { kLane = 6, kTurnRadius, kSpeed, kDelay, kLegType, kWarningMode, kWarningValue };
    static constexpr Field kDistance = kLane;  ///< Of a critical point, or of an index line from its leg.
    // Column 8 holds a waypoint number in the lines of critical points and index line ends, but a
    // speed in a waypoint's line.
    static constexpr Field kWaypoint = kSpeed;

    explicit PointLine(const QStringList& line_fields) : fields(line_fields), position(ParsePosition(fields, 2)) {}

    int Kind() const { return LeadingInt(fields.value(1)); }
    bool IsUsable() const { return position && *position != MinutePoint{} && position->lat < kNorthernLimit; }
    // Limited to 0 to 32767, so that Defaults can cast it to a signed 16-bit value: "-5" gives 0
    // and "40000" gives 32767.
    std::uint16_t Amount(Field field) const {
        return static_cast<std::uint16_t>(std::clamp(LeadingInt(fields.value(field)), 0, INT16_MAX));
    }
    QString Letter(Field field) const { return fields.value(field).trimmed(); }

    ApproachWarning Warning() const {
        const QString mode = Letter(kWarningMode);
        return {mode == "T"   ? WarningMode::kMinutes
                : mode == "D" ? WarningMode::kMiles
                              : WarningMode::kNone,
                Amount(kWarningValue)};
    }
    // Call it only after IsUsable, since the position is read without a test. The delay bypasses
    // Amount, which would raise a negative one to 0.
    StoredWaypoint Waypoint() const {
        return {.position = *position,
                .leg = {.speed = Amount(kSpeed), .lane = Amount(kLane), .great_circle = Letter(kLegType) == "G"},
                .turn_radius = Amount(kTurnRadius),
                .delay = Truncate<std::int16_t>(LeadingInt(fields.value(kDelay))),
                .warning = Warning()};
    }
    RouteDefaults Defaults() const {
        return {static_cast<std::int16_t>(Amount(kSpeed)), static_cast<std::int16_t>(Amount(kLane)),
                static_cast<std::int16_t>(Amount(kTurnRadius))};
    }

    // Must stay declared before position, which the constructor parses from it. Being a reference,
    // it needs the list of fields to outlive the PointLine.
    const QStringList& fields;
    std::optional<MinutePoint> position;
};

/// The date and time of a name that begins like "120304 1530 ".
std::optional<QDateTime> DatePrefix(const QString& name) {
    constexpr int kFirstYearOfLastCentury = 70;
    const auto pair_at = [&](qsizetype index) { return LeadingInt(name.mid(index, 2)); };
    const QString digits = name.left(6);
    if (digits.size() < 6 || !std::ranges::all_of(digits, [](QChar c) { return c >= '0' && c <= '9'; })) return {};
    // "120304" is read as day, month and year: 12 March 2004. Two-digit years from 70 up belong to
    // the 1900s, so 69 gives 2069 and 70 gives 1970.
    const int year = pair_at(4) + (pair_at(4) < kFirstYearOfLastCentury ? 2000 : 1900);
    const QDate date(year, pair_at(2), pair_at(0));
    // The time is "1530 " or "15:30".
    const QTime time(pair_at(7), pair_at(name.size() > 9 && name[9].isDigit() ? 9 : 10), 1);
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

// The state rests on header_ and open_. With a header and nothing open, a route or track waits for
// its first usable point; with both, points and notes go to that path; an open object without a
// header came from a symbol line. Current() is the last object in content_, so it has meaning only
// while one is open.
class Reader {
public:
    Reader(std::int64_t default_time, int time_zone) : default_time_(default_time), time_zone_(time_zone) {}

    void TakeLine(const QString& line) {
        const QStringList fields = line.split(',');
        const ExchangeLine type = ExchangeLineType(fields.front());
        // Only point lines can complete a shape, so any other line ends the wait before it is
        // handled itself.
        if (type != ExchangeLine::kPoint) DropUnfinishedShape();
        if (!Take(type, line, fields) && !line.trimmed().isEmpty()) ++content_.skipped_lines;
    }

    ExchangeContent Finish() {
        DropUnfinishedShape();
        return std::move(content_);
    }

private:
    /// False for a line that is of no use.
    bool Take(ExchangeLine type, const QString& line, const QStringList& fields) {
        switch (type) {
            case ExchangeLine::kRoute: return TakeHeader(ObjectKind::kRoute, line, fields);
            case ExchangeLine::kTrack: return TakeHeader(ObjectKind::kTrack, line, fields);
            case ExchangeLine::kSymbol: return TakeSymbol(line, fields);
            case ExchangeLine::kPoint: return TakePoint(PointLine(fields));
            case ExchangeLine::kInfo: return AppendInfoLine(line.section(',', 1));
            case ExchangeLine::kMoveOnClash: return move_on_clash_ = true;
            case ExchangeLine::kOther: break;
        }
        return false;
    }

    void SetName(UserObjectRecord& object, const QString& text) const {
        constexpr int kPrefixLength = 12;
        const std::optional<QDateTime> date = DatePrefix(text);
        // DatePrefix labels the ship's local time as UTC, and the bias of the zone then turns it
        // into real UTC.
        const std::int64_t time = date ? date->toSecsSinceEpoch() + ZoneBias(time_zone_).count() : default_time_;
        object.time = Truncate<std::uint32_t>(static_cast<double>(time));
        // Both ways of writing date and time fill 12 characters: "120304 1530 North" leaves
        // "North".
        object.name = text.mid(date ? kPrefixLength : 0).left(kMaxObjectNameLength);
    }

    // The header stays, so that the next usable point after a separator starts another object with
    // the same name and time. Numbers and defaults begin afresh.
    void EndObject() {
        open_ = false;
        number_ = 0;
        defaults_ = kDefaultsWhenAbsent;
        index_line_start_.reset();
    }

    void BeginObject(ExchangeGroup group, const UserObjectRecord& record) {
        content_.objects.push_back({.group = group, .record = record, .move_on_clash = move_on_clash_});
        open_ = true;
    }

    ExchangeObject& Current() { return content_.objects.back(); }

    bool TakeHeader(ObjectKind kind, const QString& line, const QStringList& fields) {
        EndObject();
        // The length is kept in tenths, so "12.5" becomes 125. The name is everything after the
        // third comma and may hold commas itself. For a route, StoreExchangeObject later works out
        // length and count anew.
        header_ = {.record = {.kind = kind,
                              .type = route_type::kPlain,
                              .length = Truncate<std::uint16_t>(LeadingReal(fields.value(1)) * 10),
                              .count = Truncate<std::uint16_t>(LeadingInt(fields.value(2)))}};
        SetName(header_->record, line.section(',', 3));
        return true;
    }

    bool TakeSymbol(const QString& line, const QStringList& fields) {
        constexpr int kHighestCode = 99;
        const int code = ParseInt(fields.value(1)).value_or(-1);
        const int colour = ParseInt(fields.value(2)).value_or(-1);
        const auto position = ParsePosition(fields, 3);
        // Done before the checks, so that even a refused symbol line closes the route before it,
        // and the points that follow cannot slip into that route.
        EndObject();
        header_.reset();
        if (!position || std::min(code, colour) < 0 || std::max(code, colour) > kHighestCode) return false;

        UserObjectRecord object = ObjectOfSymbolCode(code, ExchangeColour(colour), *position);
        const QString text = line.section(',', 7);
        SetName(object, text == " " ? QString() : text);
        // Runs after SetName, which has already taken a date off the front. The sign followed by
        // "12.5" is stored as 12.5 metres, with the sign alone as the name.
        if (object.kind == ObjectKind::kSymbol && object.name.startsWith(kDepthMarkSign)) {
            object.SetDepthMetres(LeadingReal(object.name.mid(1)));
            object.name = kDepthMarkSign;
        }
        BeginObject(IsLineCode(code) ? ExchangeGroup::kLines : ExchangeGroup::kSymbols, object);
        Current().closed = IsAreaCode(code);
        shape_lines_wanted_ = object.kind > ObjectKind::kSymbol ? 2 : 0;
        return true;
    }

    // The symbol line was accepted when it came, so it is counted as skipped here. When a point
    // line without a position is the cause, TakeLine counts that line as well, which makes two.
    void DropUnfinishedShape() {
        if (std::exchange(shape_lines_wanted_, 0) == 0) return;
        content_.objects.pop_back();
        ++content_.skipped_lines;
        EndObject();
    }

    bool AppendInfoLine(QString text) {
        // Before its first point, a route or track has no object yet.
        if (!open_ && !header_) return false;
        ExchangeObject& object = open_ ? Current() : *header_;
        // In an open route or track a note belongs to the last point line, elsewhere to the object
        // itself. If that point was not kept the note is refused, or it would be filed under a
        // number that no point has.
        const int number = header_ && open_ ? number_ : kObjectNote;
        const bool of_kept_point = !object.points.empty() && object.points.back().number == number;
        if (number != kObjectNote && !of_kept_point) return false;

        // Further note lines for the same number are joined to the first by a line break, and the
        // length limit applies to the joined text.
        const auto [note, is_first] = object.notes.try_emplace(number);
        note->second += (is_first ? "" : "\r\n") + text.replace("{}", "\r\n");
        note->second.truncate(kMaxNoteLength);
        return true;
    }

    bool TakePoint(const PointLine& line) {
        if (shape_lines_wanted_ > 0) return TakeShapePoint(line);
        if (!header_) return open_ && Current().record.kind == ObjectKind::kLine && TakeLinePoint(line);
        // Has to be tested before IsUsable, which would refuse this latitude as too far north.
        if (line.position && line.position->lat == kSeparatorLatitude) {
            EndObject();
            return true;
        }
        return header_->record.kind == ObjectKind::kRoute ? TakeRoutePoint(line) : TakeTrackPoint(line);
    }

    bool TakeShapePoint(const PointLine& line) {
        if (!line.position) {
            DropUnfinishedShape();
            return false;
        }
        Current().record.end = *line.position;
        --shape_lines_wanted_;
        return true;
    }

    // A point that is not stored keeps its number, here and in tracks and routes: the points after it, and the notes
    // that follow them, stay with the numbers that the file gave them.
    bool TakeLinePoint(const PointLine& line) {
        if (number_ == kMaxPointNumber) return false;
        ++number_;
        if (!line.position) return false;
        Current().points.push_back(LinePointRecord(number_, *line.position, Current().record.time, Current().closed));
        return true;
    }

    /// A route or track exists from its first usable point on.
    void BeginPathAt(const PointLine& line) {
        if (open_) return;
        UserObjectRecord record = header_->record;
        const bool is_track = record.kind == ObjectKind::kTrack;
        record.start = *line.position;
        if (is_track) record.type = static_cast<std::uint16_t>(ExchangeColour(line.Kind()));
        BeginObject(is_track ? ExchangeGroup::kTracks : ExchangeGroup::kRoutes, record);
        // The header's notes go to its first object; one that follows a separator starts without
        // them.
        Current().notes = std::exchange(header_->notes, {});
    }

    bool TakeTrackPoint(const PointLine& line) {
        // A full track is not cut short: the count begins again at 1, for another track under the
        // same header.
        if (number_ == kMaxPointNumber) EndObject();
        ++number_;
        if (!line.IsUsable()) return false;
        BeginPathAt(line);
        const OwnTrackPoint point{.time = Current().record.time,
                                  .depth = Round(LeadingReal(line.fields.value(PointLine::kLane)) * 10)};
        Current().points.push_back(TrackPointRecord(0, number_, point));
        Current().points.back().position = *line.position;
        return true;
    }

    bool TakeRoutePoint(const PointLine& line) {
        // Taken out at each point line of a route, so an end finds its start only if that came in
        // the point line right before it.
        const std::optional<MinutePoint> index_line_start = std::exchange(index_line_start_, std::nullopt);
        switch (static_cast<PointLineKind>(line.Kind())) {
            case PointLineKind::kGreatCirclePiece: return true;
            case PointLineKind::kDefaults:
                defaults_ = line.Defaults();
                if (line.IsUsable()) BeginPathAt(line);
                return true;
            case PointLineKind::kIndexLineStart: return (index_line_start_ = line.position).has_value();
            case PointLineKind::kIndexLineEnd:
                if (!open_ || !index_line_start || !line.position) return false;
                Current().index_lines.push_back({.start = *index_line_start,
                                                 .end = *line.position,
                                                 .leg = line.Amount(PointLine::kWaypoint),
                                                 .offset = line.Amount(PointLine::kDistance)});
                return true;
            case PointLineKind::kCriticalPoint: return TakeCriticalPoint(line);
            // Any other first value, not just 9, is read as a waypoint.
            default: return TakeWaypoint(line);
        }
    }

    bool TakeCriticalPoint(const PointLine& line) {
        // The first critical point lifts the number into the range of critical points, and later
        // ones count on from there. The clamp stops one past the last, where the test below
        // refuses the point.
        number_ = std::clamp(number_ + 1, kFirstCriticalPointNumber, kLastCriticalPointNumber + 1);
        if (!open_ || !line.position || number_ > kLastCriticalPointNumber) return false;
        const StoredCriticalPoint point{number_, line.Amount(PointLine::kWaypoint),
                                        Truncate<std::uint16_t>(LeadingInt(line.fields.value(PointLine::kDistance))),
                                        line.Warning()};
        AddRoutePoint(ToPointRecord(point), line);
        return true;
    }

    bool TakeWaypoint(const PointLine& line) {
        // So that the gap is pointed out when the route is used.
        if (number_ >= kMaxWaypoints) return false;
        ++number_;
        if (!line.IsUsable()) return false;
        BeginPathAt(line);
        UserPointRecord point = ToPointRecord(line.Waypoint(), number_);
        // The first stored point carries the route's defaults. It is known by the empty list and
        // not by number 1, because an unusable first line makes it number 2.
        if (Current().points.empty()) PutRouteValues(point, defaults_, kUncheckedStamp);
        AddRoutePoint(point, line);
        return true;
    }

    void AddRoutePoint(UserPointRecord point, const PointLine& line) {
        point.position = *line.position;
        point.time = Current().record.time;
        Current().points.push_back(point);
    }

    const std::int64_t default_time_;
    const int time_zone_;
    ExchangeContent content_;
    // Stays set for the rest of the file once a line has set it. BeginObject copies it, so objects
    // begun earlier are not affected.
    bool move_on_clash_ = false;

    std::optional<ExchangeObject> header_;  ///< Of the route or track whose points are being read.
    bool open_ = false;                     ///< The last object takes the points and notes that follow.
    int number_ = 0;                        ///< Of its last point line.
    int shape_lines_wanted_ = 0;
    RouteDefaults defaults_ = kDefaultsWhenAbsent;
    std::optional<MinutePoint> index_line_start_;
};

}  // namespace

namespace {

constexpr QStringView kSentenceStart = u"$PZWQ";

template <typename Take>
void ForEachLine(const QByteArray& content, Take take) {
    constexpr QByteArrayView kByteOrderMark = "\xEF\xBB\xBF";
    for (QByteArray line : content.mid(content.startsWith(kByteOrderMark) ? kByteOrderMark.size() : 0).split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        // A sentence is found wherever it starts in its line, behind a time stamp or noise on a serial line too.
        QString decoded = DecodeExchangeLine(line);
        const qsizetype start = decoded.indexOf(kSentenceStart);
        take(start > 0 ? decoded.mid(start) : decoded);
    }
}

}  // namespace

ExchangeContent ParseRouteExchangeFile(const QByteArray& content, std::int64_t default_time, int time_zone) {
    Reader reader(default_time, time_zone);
    ForEachLine(content, [&](const QString& line) { reader.TakeLine(line); });
    return reader.Finish();
}

std::vector<ExchangeDepth> ParseDepthLines(const QByteArray& content) {
    std::vector<ExchangeDepth> depths;
    ForEachLine(content, [&](const QString& line) {
        const QStringList fields = line.split(',');
        // Other sentences are passed over, so depths may stand among routes and symbols in one
        // file.
        if (fields.front().trimmed() != u"$PZWQD") return;
        const std::optional<double> metres = ParseReal(fields.value(1).trimmed());
        const std::optional<MinutePoint> position = ParsePosition(fields, 2);
        if (metres && position) depths.push_back({*position, *metres});
    });
    return depths;
}

}  // namespace kestrova
