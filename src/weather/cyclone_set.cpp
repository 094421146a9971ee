/*
 * Reads a cyclone file into tracks of timed points and answers where a storm is at a given moment.
 * ReadFile checks the file and hands its text to ReadText, where a Reader walks the nested tags in
 * order, gathering a tag's attributes before checking its figures. Reading sorts each track by
 * time and drops tracks without points; the start, end and position lookups rest on that. StormAt
 * brings each track to the asked time through PositionAt and keeps the closest position within the
 * tolerance.
 */
#include "weather/cyclone_set.h"

#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <string>

#include "xmlbind/xmlb_context.h"
#include "xmlbind/xmlb_text.h"

namespace kestrova {
namespace {

using Context = xmlBContext<std::string>;
using Attributes = std::map<std::string, std::string, std::less<>>;

// A cyclone file is a few kilobytes; anything far larger is not one.
constexpr qint64 kLargestFile = 16 << 20;
constexpr int kLongestAttribute = 4096;

/// The attributes of the tag whose name has just been read, through its ">" or "/>"; `empty` tells which.
std::optional<Attributes> ReadAttributes(Context& context, bool& empty) {
    Attributes attributes;
    for (;;) {
        context.SkipMisc();
        if (context.HasError()) return std::nullopt;
        if (context.Match2('/', '>')) {
            empty = true;
            return attributes;
        }
        if (context.CurrentChar() == '>') {
            context.Advance();
            empty = false;
            return attributes;
        }
        std::string name;
        // Besides "=", a name ends at white space or at the end of the tag, so an attribute
        // without a value stops here and is refused by the check for "=" below.
        while (context.CurrentChar() != '=' && context.CurrentChar() > ' ' && context.CurrentChar() != '>' &&
               context.CurrentChar() != '/') {
            name += static_cast<char>(context.CurrentChar());
            context.Advance();
        }
        context.SkipMisc();
        if (name.empty() || context.CurrentChar() != '=') return std::nullopt;
        context.Advance();
        context.SkipMisc();
        const int quote = context.CurrentChar();
        if (quote != '"' && quote != '\'') return std::nullopt;
        context.Advance();
        std::string value = context.ReadAttributeText(kLongestAttribute, static_cast<char>(quote));
        if (context.HasError()) return std::nullopt;
        context.Advance();
        // Emplace fails on a name already present, so a tag that gives the same attribute twice is
        // refused instead of one value quietly winning.
        if (!attributes.emplace(std::move(name), DecodeAttributeText(std::move(value))).second) return std::nullopt;
    }
}

// Keeps a missing figure apart from an unreadable one: an optional figure may be missing, but a
// bad one fails the read.
enum class Figure { kAbsent, kGood, kBad };

// The number must fill the attribute exactly; from_chars skips no leading spaces. After kBad
// `value` may hold a partly read number, 12 for "12x", so it counts only with kGood.
Figure ReadNumber(const Attributes& attributes, std::string_view name, double& value) {
    const auto found = attributes.find(name);
    if (found == attributes.end()) return Figure::kAbsent;
    const std::string& text = found->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value) ? Figure::kGood
                                                                                            : Figure::kBad;
}

/// False for a figure that is there but not a number in the range.
bool ReadOptional(const Attributes& attributes, std::string_view name, double low, double high,
                  std::optional<double>& out) {
    double value = 0;
    switch (ReadNumber(attributes, name, value)) {
        case Figure::kAbsent: return true;
        case Figure::kBad: return false;
        case Figure::kGood: break;
    }
    if (value < low || value > high) return false;
    out = value;
    return true;
}

// The bound of 9999 keeps the cast within 16 bits, whose largest value is 32767. "3.0" passes as
// 3, while "3.5" is refused.
bool ReadCode(const Attributes& attributes, std::string_view name, std::optional<std::int16_t>& out) {
    std::optional<double> value;
    if (!ReadOptional(attributes, name, 0, 9999, value)) return false;
    if (value && *value != std::floor(*value)) return false;
    if (value) out = static_cast<std::int16_t>(*value);
    return true;
}

QString Text(const Attributes& attributes, std::string_view name) {
    const auto found = attributes.find(name);
    return found == attributes.end() ? QString() : QString::fromUtf8(found->second);
}

// Time, Lat and Lon are required. The other figures may be absent, but a bad one among them
// refuses the point, and Run then gives up the whole file.
std::optional<CyclonePoint> ReadPoint(const Attributes& attributes) {
    CyclonePoint point;
    const auto time = attributes.find("Time");
    if (time == attributes.end()) return std::nullopt;
    const QDateTime moment = QDateTime::fromString(QString::fromUtf8(time->second), Qt::ISODate);
    if (!moment.isValid()) return std::nullopt;
    point.time = static_cast<double>(moment.toSecsSinceEpoch());
    if (ReadNumber(attributes, "Lat", point.latitude) != Figure::kGood || std::abs(point.latitude) > 90) {
        return std::nullopt;
    }
    if (ReadNumber(attributes, "Lon", point.longitude) != Figure::kGood || std::abs(point.longitude) > 180) {
        return std::nullopt;
    }
    constexpr double kFastest = 200;  // m/s, beyond any storm.
    if (!ReadCode(attributes, "Kind", point.kind) || !ReadCode(attributes, "Category", point.category) ||
        !ReadOptional(attributes, "Course", 0, 360, point.course) ||
        !ReadOptional(attributes, "Speed", 0, kFastest, point.speed) ||
        !ReadOptional(attributes, "MaxWind", 0, kFastest, point.max_wind) ||
        !ReadOptional(attributes, "MaxGust", 0, kFastest, point.max_gust)) {
        return std::nullopt;
    }
    return point;
}

/// At a tag's "<": whether it is the named one, and its attributes.
bool OpenTag(Context& context, std::string_view name) {
    context.SkipMisc();
    return !context.HasError() && context.PeekTag(std::string("<") + std::string(name));
}

bool CloseTag(Context& context, std::string_view name) {
    context.SkipMisc();
    if (!context.MatchString(std::string("</") + std::string(name))) return false;
    context.SkipMisc();
    if (context.CurrentChar() != '>') return false;
    context.Advance();
    return true;
}

class Reader final {
public:
    explicit Reader(std::string_view text) { context_.AppendText(text); }

    // The first tag that is not the expected one ends its loop, so a foreign tag inside a storm
    // fails at the check for the closing tag. Broken markup gives kWrongFormat, an unusable figure
    // kWrongPoints. Storms read before a failure stay in `tracks`; ReadText discards them.
    CycloneSet::ReadResult Run(std::vector<CycloneTrack>& tracks) {
        using enum CycloneSet::ReadResult;
        bool empty = false;
        if (!OpenTag(context_, "Cyclones") || !ReadAttributes(context_, empty)) return kWrongFormat;
        // A self-closed Cyclones tag has no closing tag to look for. The list stays empty, which
        // ReadText reports as kNoCyclones.
        if (empty) return kLoaded;
        while (OpenTag(context_, "Storm")) {
            const auto attributes = ReadAttributes(context_, empty);
            if (!attributes) return kWrongFormat;
            CycloneTrack track{.name = Text(*attributes, "Name"), .wmo_header = Text(*attributes, "WmoHeader")};
            if (!ReadCode(*attributes, "Category", track.category)) return kWrongPoints;
            if (!empty) {
                while (OpenTag(context_, "Point")) {
                    bool point_empty = false;
                    const auto point_attributes = ReadAttributes(context_, point_empty);
                    if (!point_attributes) return kWrongFormat;
                    // The closing tag is checked before the figures, so a point wrong in both ways
                    // counts as a wrong format.
                    if (!point_empty && !CloseTag(context_, "Point")) return kWrongFormat;
                    const auto point = ReadPoint(*point_attributes);
                    if (!point) return kWrongPoints;
                    track.points.push_back(*point);
                }
                if (!CloseTag(context_, "Storm")) return kWrongFormat;
            }
            // The file may list points in any order, but PositionAt searches by halves and needs
            // them by time. Points of equal time keep their file order, and the first of them is
            // the one found.
            std::ranges::stable_sort(track.points, {}, &CyclonePoint::time);
            // A storm without points is dropped, so front() and back() are valid on every track
            // kept in the set.
            if (!track.points.empty()) tracks.push_back(std::move(track));
        }
        if (!CloseTag(context_, "Cyclones")) return kWrongFormat;
        return kLoaded;
    }

private:
    xmlBStringContext<std::string> context_;
};

// Distance in degrees of latitude on a flat approximation, with the longitude difference shrunk by
// the cosine of the mean latitude. The remainder takes the short way round: from 179 to -179 the
// difference is -358, which becomes 2, and at latitude 60 that counts as 1.
double Distance(double latitude_a, double longitude_a, double latitude_b, double longitude_b) {
    double east = std::remainder(longitude_b - longitude_a, 360.0);
    east *= std::cos((latitude_a + latitude_b) / 2 * M_PI / 180);
    return std::hypot(east, latitude_b - latitude_a);
}

}  // namespace

CycloneSet::Read CycloneSet::ReadFile(const QString& path) {
    QFile file(path);
    if (!file.exists()) return {.result = ReadResult::kFileNotFound};
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestFile) return {.result = ReadResult::kWrongFormat};
    const QByteArray bytes = file.readAll();
    if (bytes.contains('\0')) return {.result = ReadResult::kWrongFormat};
    return ReadText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

CycloneSet::Read CycloneSet::ReadText(std::string_view text) {
    CycloneSet set;
    const ReadResult result = Reader(text).Run(set.tracks_);
    if (result != ReadResult::kLoaded) return {.result = result};
    // An empty set is still handed over here, unlike after a failure, so the caller can tell a
    // good file without storms from a bad one.
    if (set.tracks_.empty()) return {.result = ReadResult::kNoCyclones, .cyclones = std::move(set)};
    return {.result = ReadResult::kLoaded, .cyclones = std::move(set)};
}

// The first point of each track is its earliest, so comparing those is enough.
std::optional<double> CycloneSet::StartTime() const {
    std::optional<double> start;
    for (const CycloneTrack& track : tracks_)
        start = std::min(start.value_or(track.points.front().time), track.points.front().time);
    return start;
}

std::optional<double> CycloneSet::EndTime() const {
    std::optional<double> end;
    for (const CycloneTrack& track : tracks_)
        end = std::max(end.value_or(track.points.back().time), track.points.back().time);
    return end;
}

std::optional<CyclonePoint> CycloneSet::PositionAt(const CycloneTrack& track, double time) {
    const auto& points = track.points;
    if (points.empty() || time < points.front().time || time > points.back().time) return std::nullopt;
    // The range check above guarantees a point at or after `time`, so `after` is never the end and
    // can be read at once.
    const auto after = std::ranges::lower_bound(points, time, {}, &CyclonePoint::time);
    if (after->time == time || after == points.begin()) return *after;
    const CyclonePoint& before = *(after - 1);
    // Runs from 0 at the earlier point to 1 at the later. The divisor is not zero: `before` lies
    // strictly before `time` and `after` strictly behind it.
    const double share = (time - before.time) / (after->time - before.time);
    // The figures of the nearer point; half way, those of the earlier one.
    CyclonePoint point = share <= 0.5 ? before : *after;
    point.time = time;
    point.latitude = before.latitude + share * (after->latitude - before.latitude);
    // The step takes the short way across the 180 degree meridian. From 179 to -179 it is 2, so a
    // share of 0.75 gives 180.5, which the next line brings back to -179.5.
    point.longitude = before.longitude + share * std::remainder(after->longitude - before.longitude, 360.0);
    point.longitude = std::remainder(point.longitude, 360.0);
    if (before.time != time && after->time != time)
        point.kind = static_cast<std::int16_t>(CyclonePointKind::kInterpolated);
    return point;
}

std::optional<CycloneAt> CycloneSet::StormAt(double time, double latitude, double longitude, double tolerance) const {
    std::optional<CycloneAt> nearest;
    double nearest_distance = tolerance;
    for (const CycloneTrack& track : tracks_) {
        const auto point = PositionAt(track, time);
        if (!point) continue;
        const double distance = Distance(latitude, longitude, point->latitude, point->longitude);
        // The limit starts at the tolerance and shrinks with each storm taken, so a storm exactly
        // at the tolerance counts, and of two equally near the later track wins.
        if (distance > nearest_distance) continue;
        nearest_distance = distance;
        // The result points into this set's own tracks, so it must not outlive the set or a change
        // to it.
        nearest = CycloneAt{.track = &track, .point = *point};
    }
    return nearest;
}

}  // namespace kestrova
