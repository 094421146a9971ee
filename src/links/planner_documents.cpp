/*
 * Converts routes between the store's integer form and the planner's JSON documents, and reads and
 * writes the message that names the active routes. Incoming bytes go through ParseJson and
 * ValidateRouteDocument before ToStoredRoute, which relies on the ranges checked there; the way
 * out is BuildRouteDocument, then CompactText or StyledText. SetStandardValues and
 * MergeRouteDetails work on a document in between, adding route defaults or details taken from
 * another copy of the route. Only the first entry of "routes" is used. Strings inside the
 * documents are held in code page 1252, and the functions keep no state between calls.
 */
#include "links/planner_documents.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>

#include <json/reader.h>
#include <json/writer.h>

#include "geo/geodesy.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr int kDeepestDocument = 16;

constexpr int kFirstPlainCode = 65;  // 'A'
constexpr int kLastPlainCode = 122;  // 'z'
/// A rhumb line that the planner asks for as a great circle stays one up to this length, NM.
constexpr double kShortestGreatCircle = 300;
/// Two waypoints within a metre are the same one.
constexpr double kSamePlaceMiles = 1.0 / 1852;
// SetStandardValues lowers a larger result to these caps: 500 is 50 kn, and 100 in the next line
// is 1 NM, for the turn radius as well as the deviation.
constexpr int kStandardSpeedCap = 500;  // 0.1 kn
constexpr int kStandardMilesCap = 100;  // 0.01 NM

/// Half a unit rounds up; the result is kept within what an integer holds.
int Rounded(double value) {
    // 2.5 becomes 3 and -2.5 becomes -2. The clamp comes before the cast, because converting a
    // real that does not fit an int is undefined.
    return static_cast<int>(std::clamp(std::floor(value + 0.5), double{INT32_MIN}, double{INT32_MAX}));
}

/// A member that is stored as an integer takes the integer part of a real; an absent one counts as 0.
int IntegerOf(const Json::Value& value) {
    // Truncation goes towards zero, so 7.9 gives 7 and -2.7 gives -2. Text counts as 0, just as an
    // absent member does.
    if (!value.isNumeric()) return 0;
    return static_cast<int>(std::clamp(std::trunc(value.asDouble()), double{INT32_MIN}, double{INT32_MAX}));
}

double NumberOf(const Json::Value& value) {
    return value.isNumeric() ? value.asDouble() : 0;
}

bool IsVersionOne(const Json::Value& value) {
    // Compared as a real, so both 1 and 1.0 pass, while the string "1" does not.
    return value.isNumeric() && value.asDouble() == 1.0;
}

bool IsNumberIn(const Json::Value& value, double lowest, double highest) {
    // Both ends are allowed. An absent member is null, thus not numeric, and fails; callers with
    // an optional member test for null first.
    return value.isNumeric() && value.asDouble() >= lowest && value.asDouble() <= highest;
}

/// A waypoint member that the route store keeps in 16 bits: what it may hold, in the document's unit.
struct StoredRange {
    const char* member;
    double lowest;
    // The limit is the stored one divided by the unit: speed is kept in tenths of a knot, so 32767
    // / 10 allows up to 3276.7 kn, and a radius in hundredths of a mile up to 327.67 NM.
    double highest;
    const char* fault;
};

// The first four are typed by the format; a value beyond what the store keeps would wrap into another.
constexpr StoredRange kWaypointRanges[] = {
    {"planned_speed", 0, INT16_MAX / 10.0, "Illegal waypoint speed value"},
    {"radius_of_turn", 0, INT16_MAX / 100.0, "Illegal waypoint turn radius value"},
    {"starboard_deviation", 0, INT16_MAX / 100.0, "Illegal waypoint starboard deviation value"},
    {"port_deviation", 0, INT16_MAX / 100.0, "Illegal waypoint port deviation value"},
    {"scale_change", 0, 500000, "Illegal waypoint scale change value"},
    {"stop_duration", INT16_MIN, INT16_MAX, "Illegal waypoint stop duration value"},
    {"safety_flags", 0, UINT8_MAX, "Illegal waypoint safety flags value"},
    {"wp_alarm_type", INT16_MIN, INT16_MAX, "Illegal waypoint alarm type value"},
    {"wp_alarm_value", 0, UINT16_MAX, "Illegal waypoint alarm value"},
};

// Gives the text of the first fault found, or an empty string when the waypoint can be stored.
// Only the position is required.
QString CheckWaypoint(const Json::Value& waypoint) {
    // This test must come first: looking up a member by name in a number, string or array makes
    // the JSON library throw.
    if (!waypoint.isObject()) return "Missing or illegal waypoint latitude value";
    if (!IsNumberIn(waypoint["latitude"], -90, 90)) return "Missing or illegal waypoint latitude value";
    if (!IsNumberIn(waypoint["longitude"], -180, 180)) return "Missing or illegal waypoint longitude value";
    const Json::Value& name = waypoint["name"];
    if (!name.isNull() && !name.isString()) return "Illegal waypoint name value";
    const Json::Value& rhumbline = waypoint["rhumbline"];
    if (!rhumbline.isNull() && !rhumbline.isBool()) return "Illegal waypoint rhumbline value";
    for (const StoredRange& range : kWaypointRanges) {
        const Json::Value& value = waypoint[range.member];
        // An explicit null counts as absent, so a planner may send either for a value it does not
        // know.
        if (!value.isNull() && !IsNumberIn(value, range.lowest, range.highest)) return range.fault;
    }
    return {};
}

QString CheckEventMark(const Json::Value& mark) {
    if (!mark.isObject()) return "Missing or illegal event mark latitude value";
    if (!IsNumberIn(mark["latitude"], -90, 90)) return "Missing or illegal event mark latitude value";
    if (!IsNumberIn(mark["longitude"], -180, 180)) return "Missing or illegal event mark longitude value";
    // Takes the type test as a member function pointer, so that one lambda serves text and numbers
    // alike; a missing member passes without the test being called.
    const auto absent_or = [&](const char* member, bool (Json::Value::*is)() const) {
        const Json::Value& value = mark[member];
        return value.isNull() || (value.*is)();
    };
    if (!absent_or("description", &Json::Value::isString)) return "Illegal event mark description value";
    if (!absent_or("distance", &Json::Value::isNumeric)) return "Illegal event mark distance value";
    if (!absent_or("time", &Json::Value::isNumeric)) return "Illegal event mark time value";
    return {};
}

// The member names can be replaced because index lines keep two positions in one object. A missing
// coordinate becomes 0 here, so a position that matters has to be checked beforehand.
LatLon PositionOf(const Json::Value& object, const char* latitude = "latitude", const char* longitude = "longitude") {
    return {.lat = NumberOf(object[latitude]), .lon = NumberOf(object[longitude])};
}

double MilesBetween(const Json::Value& one, const Json::Value& other) {
    return RL_InvPosComputation(PositionOf(one), PositionOf(other)).distance;
}

/// The waypoint's own text: its scale change taken off the front.
struct OwnText {
    int scale = 0;
    QString name;
};

// Splits a note such as "Scale 1:50000 Pilot" into the scale and the name "Pilot". The prefix is 8
// characters long, the digits run to position 13, and the rest is trimmed. ToStoredRoute puts the
// two together again in the same form.
OwnText ReadOwnText(QString text) {
    OwnText own;
    constexpr QStringView kScalePrefix = u"Scale 1:";
    // A text of 11 characters or fewer is taken as a plain name, even if it begins with the
    // prefix.
    if (text.size() > 11 && text.startsWith(kScalePrefix, Qt::CaseInsensitive)) {
        own.scale = ScaleDirective(text);
        qsizetype digits = kScalePrefix.size();
        while (digits < text.size() && text[digits].isDigit()) ++digits;
        text = text.mid(digits).trimmed();
    }
    // Line breaks travel as semicolons, and ToStoredRoute turns each semicolon back into a line
    // break. A semicolon typed in a name therefore also returns as a line break.
    own.name = text.replace("\r\n", ";");
    return own;
}

Json::Value IndexLineObject(const IndexLine& line) {
    const LatLon start = ToLatLon(line.start);
    const LatLon end = ToLatLon(line.end);
    Json::Value object(Json::objectValue);
    object["start_latitude"] = start.lat;
    object["start_longitude"] = start.lon;
    object["stop_latitude"] = end.lat;
    object["stop_longitude"] = end.lon;
    object["bearing"] = line.course;
    // The store counts the offset in hundredths of a mile: 25 goes out as 0.25. The course needs
    // no scaling.
    object["distance"] = line.offset * 0.01;
    return object;
}

/// The value that the most waypoints have; among equal counts the smallest.
int MostCommon(const std::map<int, int>& counts) {
    int best = 0;
    int most = 0;
    for (const auto& [value, count] : counts) {
        // The map runs from the smallest value up, so a strict comparison keeps the earlier one on
        // a tie: with 100 and 120 found twice each, the result is 100. With `>=` it would be 120.
        // An empty map gives 0.
        if (count > most) {
            best = value;
            most = count;
        }
    }
    return best;
}

}  // namespace

// The counterpart of TextOf: whatever is put into a document as text goes through here and is read
// back there, so both must keep to the same code page.
std::string DocumentText(const QString& text) {
    return ToCp1252(text).toStdString();
}

QString TextOf(const Json::Value& value) {
    return value.isString() ? FromCp1252(value.asString()) : QString();
}

// "Kiel" with id 12 becomes "Kiel (12)", and a route without a name "(12)". StripRouteLabel undoes
// this form.
QString MakeRouteLabel(std::int32_t id, const QString& name) {
    return name.isEmpty() ? Format("(%d)", id) : Format("%s (%d)", name, id);
}

namespace {

/// Route lists and record names take a name a line each: a line break or other control character would split or
/// garble it.
QString WithoutControls(QString text) {
    text.removeIf([](QChar character) { return character.category() == QChar::Other_Control; });
    return text;
}

}  // namespace

// Looks at the last pair of brackets only and cuts there if it holds an integer other than -1.
// "Kiel (north) (12)" gives "Kiel (north)", while "Kiel (north)" alone is returned unchanged.
// Anything after the closing bracket goes too.
QString StripRouteLabel(const QString& label) {
    const qsizetype closing = label.lastIndexOf(')');
    if (closing < 0) return label;
    const qsizetype opening = label.lastIndexOf('(', closing);
    if (opening < 0) return label;
    bool ok = false;
    const int number = label.mid(opening + 1, closing - opening - 1).toInt(&ok);
    if (!ok || number == -1) return label;
    // None is kept, inside the name either.
    return WithoutControls(label.left(opening)).trimmed();
}

QString MakeRouteFileName(const QString& label) {
    QString name = label;
    // Characters are replaced one for one, so the length stays: "Kiel (12)" becomes "Kiel__12_"
    // before the extension.
    for (QChar& character : name) {
        const char16_t code = character.unicode();
        const bool kept =
            (code >= '0' && code <= '9') || code == '-' || (code >= kFirstPlainCode && code <= kLastPlainCode);
        if (!kept) character = '_';
    }
    return name + kRouteFileExtension;
}

QByteArray CompactText(const Json::Value& document) {
    Json::StreamWriterBuilder builder;
    // An empty indentation makes the writer put the whole document on one line, as wanted for a
    // message.
    builder["indentation"] = "";
    // Makes the writer pass bytes above 127 through as they are. Without it, it would take the
    // code page 1252 text for UTF-8 and escape it as the wrong characters.
    builder["emitUTF8"] = true;
    return QByteArray::fromStdString(Json::writeString(builder, document));
}

QByteArray StyledText(const Json::Value& document) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "   ";
    builder["emitUTF8"] = true;
    return QByteArray::fromStdString(Json::writeString(builder, document) + "\n");
}

std::optional<Json::Value> ParseJson(QByteArrayView bytes) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    // The planner's documents nest seven deep. Deeper input costs a frame per level on every later pass over the
    // document, each way it may nest, and is refused.
    builder["stackLimit"] = kDeepestDocument;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value document;
    std::string errors;
    try {
        // The reader gets both ends of the data, so the bytes need no closing zero. Its error text
        // is dropped; callers learn only that there is no document.
        if (!reader->parse(bytes.data(), bytes.data() + bytes.size(), &document, &errors)) return std::nullopt;
    } catch (const Json::Exception&) {
        // Nested deeper than the reader's limit: it throws rather than answer false.
        return std::nullopt;
    }
    return document;
}

QByteArray ActiveRoutesMessage(const QString& primary, const QString& secondary) {
    Json::Value document(Json::objectValue);
    document["format_name"] = kMessageFormatName;
    document["format_version"] = 1.0;
    Json::Value routes(Json::arrayValue);
    for (const QString& label : {primary, secondary}) {
        // An empty label is left out instead of being written as "". With no route at all the list
        // is an empty array, which ReadActiveRoutes accepts without an error.
        if (!label.isEmpty()) routes.append(DocumentText(label));
    }
    document["route_planning"]["active_routes"] = routes;
    return CompactText(document);
}

// Has three outcomes: nothing when a value has a type that cannot be looked into, a result with
// `error` set when the message is faulty, and otherwise the labels. With an error from the routes
// section a label may be filled in as well, so callers should look at `error` first.
std::optional<ActiveRoutes> ReadActiveRoutes(QByteArrayView bytes) {
    ActiveRoutes result;
    const std::optional<Json::Value> document = ParseJson(bytes);
    if (!document) {
        result.error = "Plotwell copydata invalid format";
        return result;
    }
    try {
        const Json::Value& root = *document;
        if (!root["format_name"].isString() || root["format_name"].asString() != kMessageFormatName) {
            result.error = "Unknown or missing com format name";
            return result;
        }
        if (!IsVersionOne(root["format_version"])) {
            result.error = "Unknown or missing com format version";
            return result;
        }
        const Json::Value& planning = root["route_planning"];
        // Does not return yet. A missing section reads on as null, and the error of the next check
        // replaces this one; a section that is text or a number throws at the lookup below and
        // ends in the catch.
        if (!planning.isObject()) result.error = "Illegal or missing route planning section";
        const Json::Value& routes = planning["active_routes"];
        if (!routes.isArray()) result.error = "Illegal or missing active routes section";
        if (routes.size() > 0) {
            if (routes[0].isString()) {
                result.primary = TextOf(routes[0]);
            } else {
                result.error = "Illegal active routes 1 value";
            }
        }
        // One route is enough: with a single entry `secondary` stays empty and no error is set.
        if (routes.size() > 1) {
            if (routes[1].isString()) {
                result.secondary = TextOf(routes[1]);
            } else {
                result.error = "Illegal active routes 2 value";
            }
        }
    } catch (const Json::Exception&) {
        // A member of a value that is no object, or an element of one that is no array: nothing to say of it.
        return std::nullopt;
    }
    return result;
}

// Checks just what identifies a document: format, version and the name of its first route.
// Waypoints are left to ValidateRouteDocument, which calls this first and may then treat
// `routes[0]` as an object.
QString CheckDocumentHead(const Json::Value& document) {
    if (!document.isObject()) return "Unknown or missing route format name";
    const Json::Value& name = document["format_name"];
    if (!name.isString() || name.asString() != kRouteFormatName) return "Unknown or missing route format name";
    if (!IsVersionOne(document["format_version"])) return "Unknown or missing route format version";
    const Json::Value& routes = document["routes"];
    if (!routes.isArray() || routes.empty()) return "Empty or missing routes list";
    const Json::Value& route = routes[0];
    if (!route.isObject() || !route["route_name"].isString() || route["route_name"].asString().empty())
        return "Empty or missing route name";
    return {};
}

QString ValidateRouteDocument(const Json::Value& document) {
    if (QString fault = CheckDocumentHead(document); !fault.isEmpty()) return fault;
    const Json::Value& route = document["routes"][0];
    const Json::Value& waypoints = route["waypoints"];
    if (!waypoints.isArray() || waypoints.empty()) return "Empty or missing waypoints list";
    // The store holds no more; the rest would be lost without a word.
    if (waypoints.size() > kMaxWaypoints) return "Too many waypoints in route";
    for (const Json::Value& waypoint : waypoints) {
        if (QString fault = CheckWaypoint(waypoint); !fault.isEmpty()) return fault;
    }
    const Json::Value& marks = route["event marks"];
    // Event marks are optional: a missing list, or a member of another type, is passed over and
    // not reported.
    if (marks.isArray()) {
        for (const Json::Value& mark : marks) {
            if (QString fault = CheckEventMark(mark); !fault.isEmpty()) return fault;
        }
    }
    return {};
}

// Without `full` the document holds only the name and the sailing data of the waypoints. `full`
// adds ids, tags, route defaults, pictures, alarms and index lines. A route without waypoints
// gives nothing, as ValidateRouteDocument would refuse it anyway.
std::optional<Json::Value> BuildRouteDocument(const StoredRoute& stored, const StandardValues& standard, bool full) {
    if (stored.waypoints.empty()) return std::nullopt;
    Json::Value document(Json::objectValue);
    document["format_name"] = kRouteFormatName;
    document["format_version"] = 1.0;
    Json::Value route(Json::objectValue);
    route["route_name"] = DocumentText(MakeRouteLabel(stored.header.id, stored.header.name));
    if (full) route["route_id"] = double(stored.header.id);

    const RouteDefaults& own = stored.defaults;
    // Zero in the route means that it has no value of its own. With a stored speed of 0 and a
    // standard of 150, the document says 15 kn. These three values are in turn the fallback for
    // each waypoint below.
    const int radius = own.turn_radius > 0 ? own.turn_radius : standard.turn_radius;
    const int lane = own.lane != 0 ? own.lane : standard.lane;
    const int speed = own.speed != 0 ? own.speed : standard.speed;
    if (full) {
        const RouteTags& tags = stored.tags;
        const std::pair<const char*, const QString*> texts[] = {{"text_from", &tags.from},
                                                                {"text_to", &tags.to},
                                                                {"text_owner", &tags.owner},
                                                                {"text_tags", &tags.tag},
                                                                {"seaware_id", &tags.routing_reference}};
        for (const auto& [member, text] : texts) {
            if (!text->isEmpty()) route[member] = DocumentText(*text);
        }
        route["std_radius_of_turn"] = radius * 0.01;
        route["std_deviation"] = lane * 0.01;
        route["std_speed"] = speed * 0.1;
        // Carries the check stamp outwards only: ToStoredRoute does not read it and sets
        // `kUncheckedStamp`.
        route["safety_depth"] = stored.check_stamp;
    }

    Json::Value waypoints(Json::arrayValue);
    for (int index = 0; index < stored.Count(); ++index) {
        const StoredWaypoint& point = stored.waypoints[index];
        const OwnText own_text = ReadOwnText(point.note);
        const LatLon position = ToLatLon(point.position);
        Json::Value waypoint(Json::objectValue);
        waypoint["latitude"] = position.lat;
        waypoint["longitude"] = position.lon;
        waypoint["rhumbline"] = !point.leg.great_circle;
        waypoint["planned_speed"] = (point.leg.speed != 0 ? point.leg.speed : speed) * 0.1;
        // The first waypoint gets the route's radius whatever it has stored, and ToStoredRoute
        // reads no radius for it either.
        const int turn = index == 0 ? radius : (point.turn_radius != 0 ? point.turn_radius : radius);
        waypoint["radius_of_turn"] = turn * 0.01;
        // The store has one lane width for both sides, so both members get the same number. On the
        // way back the smaller of the two is taken.
        const double deviation = (point.leg.lane != 0 ? point.leg.lane : lane) * 0.01;
        waypoint["starboard_deviation"] = deviation;
        waypoint["port_deviation"] = deviation;
        waypoint["name"] = DocumentText(own_text.name);
        if (full) {
            if (!point.picture.isEmpty()) waypoint["image"] = DocumentText(point.picture);
            if (own_text.scale > 0) waypoint["scale_change"] = double(own_text.scale);
            waypoint["stop_duration"] = point.delay;
            waypoint["safety_flags"] = point.leg.findings;
            if (index > 0) {
                waypoint["wp_alarm_type"] = static_cast<int>(point.warning.mode);
                waypoint["wp_alarm_value"] = point.warning.value;
            }
            for (const IndexLine& line : stored.index_lines) {
                // The append creates the member with the first line, so a waypoint without lines
                // has no "index_lines" at all. MergeRouteDetails relies on that difference.
                if (line.leg == index) waypoint["index_lines"].append(IndexLineObject(line));
            }
        }
        waypoints.append(waypoint);
    }
    route["waypoints"] = waypoints;
    document["routes"].append(route);
    return document;
}

// Derives the route defaults from the waypoints: the most frequent value of each kind wins. The
// document must have passed ValidateRouteDocument, since its first route is used without a test.
void SetStandardValues(Json::Value& document) {
    Json::Value& route = document["routes"][0];
    std::map<int, int> speeds;
    std::map<int, int> radii;
    std::map<int, int> deviations;
    for (const Json::Value& waypoint : route["waypoints"]) {
        // Counted in the store's units, so that speeds differing only by rounding noise, such as
        // 12.5 and 12.500001, fall together as 125.
        ++speeds[Rounded(NumberOf(waypoint["planned_speed"]) * 10)];
        ++radii[Rounded(NumberOf(waypoint["radius_of_turn"]) * 100)];
        const double deviation =
            std::min(NumberOf(waypoint["starboard_deviation"]), NumberOf(waypoint["port_deviation"]));
        ++deviations[Rounded(deviation * 100)];
    }
    // With most waypoints at 600, that is 60 kn, the cap gives 500 and the document gets 50 kn.
    route["std_speed"] = std::min(MostCommon(speeds), kStandardSpeedCap) * 0.1;
    route["std_radius_of_turn"] = std::min(MostCommon(radii), kStandardMilesCap) * 0.01;
    route["std_deviation"] = std::min(MostCommon(deviations), kStandardMilesCap) * 0.01;
}

// Fills the target route with the details that only the source has, pairing waypoints by position.
// Both documents are validated before anything is written, so on a fault the target is still as it
// was.
QString MergeRouteDetails(Json::Value& target, const Json::Value& source) {
    if (QString fault = ValidateRouteDocument(target); !fault.isEmpty()) return "Error in target route: " + fault;
    if (QString fault = ValidateRouteDocument(source); !fault.isEmpty()) return "Error in source route: " + fault;
    Json::Value& to = target["routes"][0];
    const Json::Value& from = source["routes"][0];
    for (const char* member : {"route_id", "text_from", "text_to", "text_owner", "text_tags", "seaware_id",
                               "std_radius_of_turn", "std_deviation", "std_speed", "safety_depth"}) {
        // Copied whether the source has it or not. An absent member arrives as null, which
        // NumberOf later reads as 0 and TextOf as empty.
        to[member] = from[member];
    }

    Json::Value& targets = to["waypoints"];
    const Json::Value& sources = from["waypoints"];
    // Finds the first entry within a metre that is not taken yet. The "filled" mark lets a route
    // pass the same place twice: for A, B, A the first A of the source fills entry 0 and the
    // second entry 2, not entry 0 again. The marks stay in the target.
    const auto first_unfilled_near = [](Json::Value& list, const Json::Value& point) -> int {
        for (Json::ArrayIndex index = 0; index < list.size(); ++index) {
            Json::Value& candidate = list[index];
            if (candidate["filled"].isBool() && candidate["filled"].asBool()) continue;
            if (MilesBetween(candidate, point) < kSamePlaceMiles) return static_cast<int>(index);
        }
        return -1;
    };
    for (Json::ArrayIndex index = 0; index < sources.size(); ++index) {
        const Json::Value& point = sources[index];
        const int match = first_unfilled_near(targets, point);
        // A source waypoint that the target has moved or dropped has no partner, and its details
        // are left behind.
        if (match < 0) continue;
        Json::Value& waypoint = targets[match];
        waypoint["filled"] = true;
        for (const char* member : {"image", "scale_change", "stop_duration", "safety_flags"}) {
            if (point.isMember(member)) waypoint[member] = point[member];
        }
        // The first waypoint carries no alarm, the same rule as in BuildRouteDocument and
        // ToStoredRoute.
        if (match > 0) {
            for (const char* member : {"wp_alarm_type", "wp_alarm_value"}) {
                if (point.isMember(member)) waypoint[member] = point[member];
            }
        }
        // An index line belongs to a leg: both its ends must be where they were.
        const auto next = static_cast<Json::ArrayIndex>(match + 1);
        // If the target has a new waypoint X between A and B, A still matches, but B and X differ,
        // and the lines of that leg are not taken over. The size tests come first because they
        // guard the two lookups after them.
        if (point.isMember("index_lines") && index + 1 < sources.size() && next < targets.size() &&
            MilesBetween(sources[index + 1], targets[next]) < kSamePlaceMiles) {
            waypoint["index_lines"] = point["index_lines"];
        }
    }

    const Json::Value& source_marks = from["event marks"];
    // Marks are only completed, never added: a target without a list of its own gets none from the
    // source.
    if (to.isMember("event marks") && to["event marks"].isArray() && source_marks.isArray()) {
        Json::Value& marks = to["event marks"];
        for (const Json::Value& mark : source_marks) {
            const int match = first_unfilled_near(marks, mark);
            if (match < 0) continue;
            Json::Value& taken = marks[match];
            taken["filled"] = true;
            for (const char* member : {"image", "scale_change", "ref_waypoint"}) {
                if (mark.isMember(member)) taken[member] = mark[member];
            }
        }
    }
    return {};
}

// Turns a document into the store's form; id and time come from the caller. It expects a document
// that has passed ValidateRouteDocument, because the narrow casts below have no range test of
// their own.
StoredRoute ToStoredRoute(const Json::Value& document, std::int32_t id, std::uint32_t time) {
    const Json::Value& route = document["routes"][0];
    const Json::Value& waypoints = route["waypoints"];
    StoredRoute stored;
    stored.header.id = id;
    stored.header.time = time;
    // A label without the console's number comes back from StripRouteLabel as it stands.
    stored.header.name = WithoutControls(StripRouteLabel(TextOf(route["route_name"]))).left(kMaxObjectNameLength);
    stored.check_stamp = kUncheckedStamp;
    stored.tags = {TextOf(route["text_from"]), TextOf(route["text_to"]), TextOf(route["text_owner"]),
                   TextOf(route["text_tags"]), TextOf(route["seaware_id"])};

    // Rounds to the store's unit and keeps the result between 0 and 32767: 12.5 kn arrives as 125,
    // and a negative value becomes 0.
    const auto field = [](double value) { return static_cast<std::int16_t>(std::clamp(Rounded(value), 0, INT16_MAX)); };
    const std::int16_t standard_radius = field(NumberOf(route["std_radius_of_turn"]) * 100);
    const std::int16_t standard_lane = field(NumberOf(route["std_deviation"]) * 100);
    const std::int16_t standard_speed = field(NumberOf(route["std_speed"]) * 10);
    stored.defaults = {standard_speed, standard_lane, standard_radius};
    // A waypoint value equal to the route default is stored as 0, which BuildRouteDocument reads
    // as "take the default". With a default of 125, a waypoint at 125 is stored as 0 and goes out
    // as 12.5 kn again.
    const auto unless_standard = [](std::int16_t value, std::int16_t standard) {
        return static_cast<std::uint16_t>(value == standard ? 0 : value);
    };

    const int count = static_cast<int>(std::min<Json::ArrayIndex>(waypoints.size(), kMaxWaypoints));
    for (int index = 0; index < count; ++index) {
        const Json::Value& waypoint = waypoints[static_cast<Json::ArrayIndex>(index)];
        StoredWaypoint point;
        point.position = ToMinutePoint(PositionOf(waypoint));
        const double deviation =
            std::min(NumberOf(waypoint["starboard_deviation"]), NumberOf(waypoint["port_deviation"]));
        point.leg.lane = unless_standard(field(deviation * 100), standard_lane);
        point.leg.speed = unless_standard(field(NumberOf(waypoint["planned_speed"]) * 10), standard_speed);
        // Measured against the document's own size, because the great circle test below looks at
        // the next waypoint, and `!last` must keep that lookup inside the list.
        const bool last = index + 1 == static_cast<int>(waypoints.size());
        const Json::Value& rhumbline = waypoint["rhumbline"];
        // The flag belongs to the leg that starts here. A missing "rhumbline" means a rhumb line,
        // and so does a leg of exactly 300 NM. The type test precedes asBool, which throws on a
        // string.
        point.leg.great_circle =
            rhumbline.isBool() && !rhumbline.asBool() && !last &&
            MilesBetween(waypoint, waypoints[static_cast<Json::ArrayIndex>(index + 1)]) > kShortestGreatCircle;
        // The validated range of 0 to 255 is what makes this cast exact; 300 would wrap to 44.
        point.leg.findings = static_cast<std::uint8_t>(IntegerOf(waypoint["safety_flags"]));
        point.delay = static_cast<std::int16_t>(IntegerOf(waypoint["stop_duration"]));
        if (index > 0) {
            point.turn_radius = unless_standard(field(NumberOf(waypoint["radius_of_turn"]) * 100), standard_radius);
            const auto mode = static_cast<WarningMode>(IntegerOf(waypoint["wp_alarm_type"]));
            // A mode other than these two is stored as none, although its value is kept beside it.
            const bool known = mode == WarningMode::kMinutes || mode == WarningMode::kMiles;
            point.warning = {known ? mode : WarningMode::kNone,
                             static_cast<std::uint16_t>(IntegerOf(waypoint["wp_alarm_value"]))};
        }
        if (waypoint["image"].isString()) point.picture = TextOf(waypoint["image"]);
        QString note;
        if (waypoint["scale_change"].isNumeric()) note += Format("Scale 1:%.0f ", waypoint["scale_change"].asDouble());
        note += TextOf(waypoint["name"]).replace(";", "\r\n");
        // Cut only after the scale has been put in front, so a long note loses the end of the name
        // and not its scale.
        point.note = note.left(kMaxNoteLength);
        stored.waypoints.push_back(point);

        // ValidateRouteDocument does not look at index lines, so entries that are no objects are
        // skipped here and missing numbers count as 0. An absent list simply gives no turns of the
        // loop.
        for (const Json::Value& line : waypoint["index_lines"]) {
            if (!line.isObject()) continue;
            stored.index_lines.push_back({.start = ToMinutePoint(PositionOf(line, "start_latitude", "start_longitude")),
                                          .end = ToMinutePoint(PositionOf(line, "stop_latitude", "stop_longitude")),
                                          .leg = index,
                                          .offset = std::clamp(Rounded(NumberOf(line["distance"]) * 100), 0, INT16_MAX),
                                          .course = IntegerOf(line["bearing"])});
        }
    }
    if (!stored.waypoints.empty()) stored.header.start = stored.waypoints.front().position;
    return stored;
}

// Starts from the first waypoint and widens with each one, so a single waypoint gives an extent
// whose corners are equal. It spans the waypoints alone, not the course of the legs between them.
std::optional<RouteExtent> GetRouteExtent(const StoredRoute& route) {
    if (route.waypoints.empty()) return std::nullopt;
    RouteExtent extent{ToGeoPoint(route.waypoints.front().position), ToGeoPoint(route.waypoints.front().position)};
    for (const StoredWaypoint& waypoint : route.waypoints) {
        const GeoPoint point = ToGeoPoint(waypoint.position);
        extent.smallest = {std::min(extent.smallest.La, point.La), std::min(extent.smallest.Fi, point.Fi)};
        extent.largest = {std::max(extent.largest.La, point.La), std::max(extent.largest.Fi, point.Fi)};
    }
    return extent;
}

}  // namespace kestrova
