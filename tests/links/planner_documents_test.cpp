/*
 * Tests the conversions between a stored route and the planner's JSON, and the small texts around
 * them: route labels, file names and the active routes message. Documents come either from JSON
 * text, put together by RouteWith and At, or from the store's side, through ThreeWaypoints and
 * BuildRouteDocument; they are then validated, merged, or turned back by ToStoredRoute. Expected
 * values differ by a scale on the two sides: the store keeps whole numbers, tenths for speed and
 * hundredths for lane, turn radius and index line distance, while the document has decimals. The
 * tests share no state and can run in any order.
 */
#include "links/planner_documents.h"

#include <gmock/gmock.h>

#include "geo/geodesy.h"

namespace kestrova {
namespace {

using testing::Eq;

// For text that must parse: value() throws on an empty result, so a slip in a test's JSON ends
// that test at once instead of passing an empty document on.
Json::Value Document(const QByteArray& text) {
    return ParseJson(text).value();
}

/// A route document whose first route has these waypoints, each given as JSON members.
Json::Value RouteWith(const std::vector<QByteArray>& waypoints, const QByteArray& route_members = {}) {
    // The route members are placed directly before "waypoints", so a caller's text must end with a
    // comma, as in "std_deviation":0.1, and an empty one adds nothing.
    QByteArray text = R"({"format_name":"Ketrell Route Format","format_version":1,"routes":[{"route_name":"R",)" +
                      route_members + R"("waypoints":[)";
    // The comma goes before every element but the first, so no waypoints at all give the valid
    // empty list [] that the validation has to refuse.
    for (std::size_t index = 0; index < waypoints.size(); ++index)
        text += (index > 0 ? "," : "") + QByteArray("{") + waypoints[index] + "}";
    return Document(text + "]}]}");
}

// Nine decimals keep the text finer than a millimetre (1e-9 degree of latitude is about 0.1 mm),
// which the half-metre shifts in the merge test depend on. The extra members get their comma here,
// so they are passed without a leading one.
QByteArray At(double latitude, double longitude, const QByteArray& more = {}) {
    return QByteArray(R"("latitude":)") + QByteArray::number(latitude, 'f', 9) + R"(,"longitude":)" +
           QByteArray::number(longitude, 'f', 9) + (more.isEmpty() ? "" : "," + more);
}

/// Due east along the parallel by so many metres.
double EastBy(double latitude, double longitude, double metres) {
    // The distance goes in as nautical miles, hence the division by 1852, with course 90. Only the
    // longitude is returned, since a rhumb line due east keeps its latitude.
    return RL_DirPosComputation(LatLon{latitude, longitude}, metres / 1852, 90).lon;
}

TEST(PlannerLabels, NamesIdsAndFileNames) {
    EXPECT_EQ(MakeRouteLabel(12, "Bergen"), "Bergen (12)");
    EXPECT_EQ(MakeRouteLabel(7, ""), "(7)");
    // Every replaced character gives its own underscore: the space and the opening bracket make
    // two, the closing bracket one. The next case shows that the ASCII characters between Z and a,
    // such as the backslash and the square brackets, are kept, while the dot, colon, slash and é
    // are replaced.
    EXPECT_EQ(MakeRouteFileName("Bergen (12)"), "Bergen__12_.route");
    EXPECT_EQ(MakeRouteFileName("a-b.c:d/e\\f[g]^`zé"), "a-b_c_d_e\\f[g]^`z_.route");

    // Only a bracket holding plain digits counts as the number, so (x) and (-1) stay part of the
    // name. Whatever follows the number is dropped with it, and the rest is trimmed. Control
    // characters go wherever they stand, including U+0085, but the printable remainder of an
    // escape sequence stays: ESC [2J leaves [2J.
    const struct {
        const char* label;
        const char* name;
    } strips[] = {{"Harbour (14)", "Harbour"},
                  {"(5)", ""},
                  {"A (x)", "A (x)"},
                  {"A (-1)", "A (-1)"},
                  {"  Bay (3) old", "Bay"},
                  {"No number", "No number"},
                  {"\tHar\r\nbour\x7f\x01 (14)", "Harbour"},
                  {"\x1b[2J (2)", "[2J"},
                  {"Ost\u0085see (4)", "Ostsee"}};
    for (const auto& strip : strips) EXPECT_EQ(StripRouteLabel(strip.label), strip.name) << strip.label;
}

TEST(PlannerMessages, TheActiveRoutesGoInTheCompactFormWithoutLineEnd) {
    EXPECT_EQ(ActiveRoutesMessage("Alpha (3)", ""),
              R"({"format_name":"External app communication","format_version":1.0,)"
              R"j("route_planning":{"active_routes":["Alpha (3)"]}})j");
    // Two empty labels must give an empty list, not a list of two empty strings, since a reader
    // would take those for routes.
    EXPECT_TRUE(ActiveRoutesMessage("", "").contains(R"("active_routes":[])"));
}

TEST(PlannerMessages, TextsTravelAsTheProgramsEightBitText) {
    const QByteArray message = ActiveRoutesMessage("Ålesund (3)", "");
    // Å has to travel as the single byte C5, where UTF-8 would send the two bytes C3 85. Reading
    // the message back must then restore the same text.
    EXPECT_TRUE(message.contains("[\"\xC5lesund (3)\"]")) << message.toStdString();
    EXPECT_EQ(ReadActiveRoutes(message).value().primary, "Ålesund (3)");

    Json::Value document = ParseJson("{\"route_name\":\"\xC5lesund (3)\"}").value();
    EXPECT_EQ(TextOf(document["route_name"]), "Ålesund (3)");
    // DocumentText is the way in and TextOf the way out. A text put into the document directly as
    // UTF-8 would be written with two bytes for Æ and two for ø.
    document["route_name"] = DocumentText("Ærø (4)");
    EXPECT_TRUE(StyledText(document).contains("\"\xC6r\xF8 (4)\"")) << StyledText(document).toStdString();
}

TEST(PlannerMessages, AReceivedMessageIsCheckedStepByStep) {
    // The shared start stops right after "format_version": so that each case supplies the version
    // itself. Both 1 and 1.0 pass, 1.5 does not.
    const QByteArray head = R"("format_name":"External app communication","format_version":)";
    const struct {
        QByteArray text;
        // An error does not always empty the result: with a number as the first route the error
        // names place 1, yet the second label is still read. A third label is ignored without an
        // error.
        const char* error;
        const char* primary;
        const char* secondary;
    } cases[] = {
        {"{" + head + R"j(1,"route_planning":{"active_routes":["A (1)","B (2)","C (3)"]}})j", "", "A (1)", "B (2)"},
        {"{" + head + R"(1.0,"route_planning":{"active_routes":[]}})", "", "", ""},
        {"{" + head + R"j(1.5,"route_planning":{"active_routes":["A (1)"]}})j", "Unknown or missing com format version",
         "", ""},
        {R"({"format_name":"Other","format_version":1})", "Unknown or missing com format name", "", ""},
        {"{" + head + "1}", "Illegal or missing active routes section", "", ""},
        {"{" + head + R"j(1,"route_planning":{"active_routes":[7,"B (2)"]}})j", "Illegal active routes 1 value", "",
         "B (2)"},
        {"not json", "Plotwell copydata invalid format", "", ""},
        // Nested past the JSON reader's limit, which it reports by throwing.
        {"{\"a\":" + QByteArray(5000, '[') + "}", "Plotwell copydata invalid format", "", ""},
    };
    for (const auto& item : cases) {
        // The outer optional and the error text are different answers. A faulty message gives a
        // value with its error filled in, while an empty optional means there is nothing to act on
        // or to report.
        const std::optional<ActiveRoutes> read = ReadActiveRoutes(item.text);
        ASSERT_TRUE(read) << item.text.constData();
        EXPECT_EQ(read->error, item.error) << item.text.constData();
        EXPECT_EQ(read->primary, item.primary);
        EXPECT_EQ(read->secondary, item.secondary);
    }
    // A planning section that is a number or an array, or routes that are an object, say nothing at all.
    for (const QByteArray& section : {QByteArray("5"), QByteArray("[1]"), QByteArray(R"({"active_routes":{"a":1}})")})
        EXPECT_FALSE(ReadActiveRoutes("{" + head + "1,\"route_planning\":" + section + "}")) << section.constData();
}

/// The planner's documents nest a few levels deep; deeper input is refused before anything walks it.
TEST(PlannerMessages, DeeplyNestedInputIsRefused) {
    const auto nested = [](int depth) { return QByteArray(depth, '[') + QByteArray(depth, ']'); };
    EXPECT_TRUE(ParseJson(nested(16)));
    EXPECT_FALSE(ParseJson(nested(17)));
    // Objects and arrays count towards the same limit. This input has 1 object, 8 arrays, 1 object
    // and 8 arrays, 18 levels in all, though its arrays alone are only 16 deep and would pass.
    EXPECT_FALSE(ParseJson("{\"a\":" + QByteArray(8, '[') + "{\"b\":" + nested(8) + "}" + QByteArray(8, ']') + "}"));
}

TEST(PlannerDocuments, TheFirstFaultInOrderIsReported) {
    const QByteArray point = At(60, 120);
    // Where a case has two faults, the expected text fixes the order of the checks: "rhumbline":1
    // is reported before the speed given as a string. The 16-bit limits apply to the scaled value,
    // so a speed of 6600 would be 66000 tenths and a deviation of 400 would be 40000 hundredths. A
    // single waypoint passes here; the minimum of two is enforced when the route is saved. Event
    // marks that are not a list are passed over.
    const struct {
        Json::Value document;
        const char* fault;
    } cases[] = {
        {RouteWith({point, At(60.1, 120)}), ""},
        {RouteWith({point + R"(,"name":"A","rhumbline":false,"planned_speed":10,"radius_of_turn":0.5)"}), ""},
        {Document(R"({"format_name":"Ketrell Route Format","format_version":2,"routes":[]})"),
         "Unknown or missing route format version"},
        {Document(R"({"format_name":"Ketrell Route Format","format_version":1,"routes":[]})"),
         "Empty or missing routes list"},
        {Document(R"({"format_name":"Ketrell Route Format","format_version":1,"routes":[{"route_name":""}]})"),
         "Empty or missing route name"},
        {RouteWith({}), "Empty or missing waypoints list"},
        {RouteWith({At(91, 0)}), "Missing or illegal waypoint latitude value"},
        {RouteWith({At(0, 181)}), "Missing or illegal waypoint longitude value"},
        {RouteWith({point + R"(,"planned_speed":"10")"}), "Illegal waypoint speed value"},
        {RouteWith({point + R"(,"rhumbline":1,"planned_speed":"10")"}), "Illegal waypoint rhumbline value"},
        // What the store keeps in 16 bits is refused beyond that, rather than wrapped into another value.
        {RouteWith({point + R"(,"planned_speed":6600)"}), "Illegal waypoint speed value"},
        {RouteWith({point + R"(,"radius_of_turn":-1)"}), "Illegal waypoint turn radius value"},
        {RouteWith({point + R"(,"port_deviation":400)"}), "Illegal waypoint port deviation value"},
        {RouteWith({point + R"(,"scale_change":1e9)"}), "Illegal waypoint scale change value"},
        {RouteWith({point + R"(,"stop_duration":40000)"}), "Illegal waypoint stop duration value"},
        {RouteWith({point}, R"("event marks":[{"latitude":0,"longitude":0,"time":"x"}],)"),
         "Illegal event mark time value"},
        {RouteWith({point}, R"("event marks":{"a":1},)"), ""},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(ValidateRouteDocument(item.document), item.fault) << StyledText(item.document).constData();
    }

    // Past 500 waypoints the route is refused, not cut.
    std::vector<QByteArray> many(kMaxWaypoints + 1, point);
    // The list holds one waypoint more than the limit, 501, so this is the smallest route that
    // must be refused.
    EXPECT_EQ(ValidateRouteDocument(RouteWith(many)), "Too many waypoints in route");
    // Only the first route is read.
    Json::Value two = RouteWith({point});
    // The second entry is not even an object, so the document could pass only if the validation
    // leaves it unread.
    two["routes"].append(Json::Value("rubbish"));
    EXPECT_EQ(ValidateRouteDocument(two), "");
}

/// A stored route of three waypoints, the middle one with its own values.
StoredRoute ThreeWaypoints() {
    StoredRoute route;
    route.header.id = 9;
    route.header.name = "Fjord";
    // Zero stands for no value of the route's own. Speed and turn radius are thus taken from the
    // settings, while lane 15 must win over them.
    route.defaults = {.speed = 0, .lane = 15, .turn_radius = 0};
    route.tags = {.from = "A", .to = "B"};
    route.check_stamp = 210;
    const auto point = [](double latitude, double longitude) { return ToMinutePoint(LatLon{latitude, longitude}); };
    route.waypoints = {{.position = point(60, 5), .note = "Scale 1:50000 X\r\nY"},
                       {.position = point(60.1, 5.1),
                        .leg = {.speed = 123},
                        .turn_radius = 40,
                        .delay = 30,
                        .warning = {WarningMode::kMiles, 2},
                        .picture = "/p/one.jpg",
                        .note = "Scale 1:500 Bay"},
                       {.position = point(60.2, 5.2)}};
    // The course is deliberately not the direction between the two ends, which is about 27 degrees
    // here, so a bearing worked out from the positions would be noticed. The line belongs to leg 1
    // and therefore appears under the second waypoint.
    route.index_lines = {{.start = point(60, 5.01), .end = point(60.1, 5.11), .leg = 1, .offset = 120, .course = 45}};
    return route;
}

TEST(PlannerDocuments, AStoredRouteBecomesADocument) {
    // Different from the route's own figures in every field, so each result shows its source:
    // speed 80 tenths gives 8.0, whereas the lane stays at the route's 15 hundredths, 0.15, and
    // not 0.10.
    const StandardValues standard{.speed = 80, .lane = 10, .turn_radius = 20};
    const Json::Value full = BuildRouteDocument(ThreeWaypoints(), standard, true).value();
    EXPECT_EQ(ValidateRouteDocument(full), "");
    const Json::Value& route = full["routes"][0];
    EXPECT_EQ(route["route_name"].asString(), "Fjord (9)");
    EXPECT_EQ(route["text_from"].asString(), "A");
    EXPECT_EQ(route["text_to"].asString(), "B");
    EXPECT_FALSE(route.isMember("text_owner"));
    EXPECT_DOUBLE_EQ(route["std_speed"].asDouble(), 8.0) << "the setting, where the route has none";
    EXPECT_DOUBLE_EQ(route["std_deviation"].asDouble(), 0.15);
    EXPECT_EQ(route["safety_depth"].asInt(), 210);
    const Json::Value& first = route["waypoints"][0];
    // The stored note is split in two: the leading scale moves to scale_change, and the line break
    // in the remaining text becomes a semicolon.
    EXPECT_EQ(first["name"].asString(), "X;Y");
    EXPECT_DOUBLE_EQ(first["scale_change"].asDouble(), 50000);
    EXPECT_DOUBLE_EQ(first["planned_speed"].asDouble(), 8.0);
    EXPECT_FALSE(first.isMember("wp_alarm_type"));
    const Json::Value& second = route["waypoints"][1];
    // The waypoint's own 123 tenths override the standard speed that the first waypoint falls back
    // on.
    EXPECT_DOUBLE_EQ(second["planned_speed"].asDouble(), 12.3);
    EXPECT_DOUBLE_EQ(second["radius_of_turn"].asDouble(), 0.4);
    EXPECT_EQ(second["name"].asString(), "Bay") << "a scale below 1000 is no scale change";
    EXPECT_FALSE(second.isMember("scale_change"));
    EXPECT_EQ(second["image"].asString(), "/p/one.jpg");
    EXPECT_EQ(second["wp_alarm_type"].asInt(), 2);
    EXPECT_EQ(second["index_lines"][0]["bearing"].asInt(), 45);
    EXPECT_DOUBLE_EQ(second["index_lines"][0]["distance"].asDouble(), 1.2);

    // The short form is the one exported to the planner's folder. It lacks the route's id and the
    // pictures, which is why an import has to fetch such details from the stored route again.
    const Json::Value short_form = BuildRouteDocument(ThreeWaypoints(), standard, false).value();
    EXPECT_FALSE(short_form["routes"][0].isMember("route_id"));
    EXPECT_FALSE(short_form["routes"][0]["waypoints"][1].isMember("image"));
    EXPECT_FALSE(BuildRouteDocument(StoredRoute{}, standard, false)) << "no waypoints";
}

TEST(PlannerDocuments, ADocumentRoundTripsThroughTheStore) {
    // The long form is needed for this trip, because the short one would lose the picture checked
    // below.
    Json::Value document = BuildRouteDocument(ThreeWaypoints(), {80, 10, 20}, true).value();
    const StoredRoute stored = ToStoredRoute(document, 9, 1000);
    const StoredRoute original = ThreeWaypoints();
    ASSERT_EQ(stored.Count(), 3);
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(stored.waypoints[index].position, original.waypoints[index].position) << index;
    EXPECT_EQ(stored.waypoints[1].leg.speed, 123);
    EXPECT_EQ(stored.waypoints[1].delay, 30);
    EXPECT_EQ(stored.waypoints[1].picture, "/p/one.jpg");
    // The note is put together again from scale and name, with the semicolon turned back into a
    // line break. The second waypoint's note is not compared, as its scale of 1:500 was dropped on
    // the way out and cannot return.
    EXPECT_EQ(stored.waypoints[0].note, "Scale 1:50000 X\r\nY");
    EXPECT_EQ(stored.index_lines, original.index_lines);
    EXPECT_EQ(stored.tags.from, "A");
    EXPECT_EQ(stored.check_stamp, kUncheckedStamp) << "a route from the planner has not been checked here";
}

TEST(PlannerDocuments, StoringAppliesTheStoreRules) {
    // 400 NM and 200 NM legs asked for as great circles; the first waypoint's deviations differ by side.
    const double far_east = EastBy(0, 0, 400 * 1852);
    // Measured from the second waypoint, so the legs are 400 and 200 miles long. They lie on
    // either side of the length from which a great circle is kept.
    const double near_east = EastBy(0, far_east, 200 * 1852);
    Json::Value document =
        RouteWith({At(0, 0, R"("rhumbline":false,"starboard_deviation":0.3,"port_deviation":0.2)"),
                   At(0, far_east, R"("rhumbline":false)"), At(0, near_east, R"("rhumbline":false)")},
                  R"("std_deviation":0.1,)");
    document["routes"][0]["route_name"] = "A name that is much longer than the store keeps (4)";
    StoredRoute stored = ToStoredRoute(document, 0, 0);
    EXPECT_TRUE(stored.waypoints[0].leg.great_circle);
    EXPECT_FALSE(stored.waypoints[1].leg.great_circle);
    EXPECT_FALSE(stored.waypoints[2].leg.great_circle) << "the last waypoint has no leg";
    // The store has one lane width for both sides. Of 0.3 to starboard and 0.2 to port the smaller
    // is kept, as 20 hundredths.
    EXPECT_EQ(stored.waypoints[0].leg.lane, 20);
    EXPECT_EQ(stored.header.name, "A name that is much longer th");
    document["routes"][0]["route_name"] = "New\r\nroute\x1b[2J";
    EXPECT_EQ(ToStoredRoute(document, 0, 0).header.name, "Newroute[2J") << "a name without a number loses controls";

    // Now the waypoint's 0.2 equals the route's standard, so it is no longer a value of its own.
    document["routes"][0]["std_deviation"] = 0.2;
    EXPECT_EQ(ToStoredRoute(document, 0, 0).waypoints[0].leg.lane, 0) << "the standard is stored as 0";
}

TEST(PlannerDocuments, TheStandardValuesAreTheCommonestOnes) {
    // The position is the same for all points because only speeds and radii are counted. The route
    // is returned as a copy, so it outlives the local document.
    const auto standard = [](std::initializer_list<double> speeds, double radius) {
        std::vector<QByteArray> points;
        for (const double speed : speeds)
            points.push_back(At(0, 0,
                                "\"planned_speed\":" + QByteArray::number(speed) +
                                    ",\"radius_of_turn\":" + QByteArray::number(radius)));
        Json::Value document = RouteWith(points);
        SetStandardValues(document);
        return document["routes"][0];
    };
    EXPECT_DOUBLE_EQ(standard({10, 10, 12, 12, 8}, 0.5)["std_speed"].asDouble(), 10) << "a tie goes to the smaller";
    // The commonest speed is 60, but the standard is capped at 50. The radius below is capped in
    // the same way, from 1.5 to 1.
    EXPECT_DOUBLE_EQ(standard({60, 60, 8}, 0.5)["std_speed"].asDouble(), 50);
    EXPECT_DOUBLE_EQ(standard({10}, 1.5)["std_radius_of_turn"].asDouble(), 1);
}

TEST(PlannerDocuments, DetailsStayAtWaypointsThatHaveNotMoved) {
    const QByteArray details = R"("image":"pic","stop_duration":5,"wp_alarm_type":1,"wp_alarm_value":3)";
    // The two middle waypoints share a position but carry different pictures, so a search that
    // took the first match each time would give "pic" twice.
    const Json::Value source =
        RouteWith({At(60, 5, details), At(60, 6, details), At(60, 6, R"("image":"twin")"), At(60, 7, details)},
                  R"("route_id":4,"std_speed":9,)");
    // The first waypoint moved half a metre, the last two; the middle ones lie on one another.
    Json::Value target = RouteWith({At(60, EastBy(60, 5, 0.5)), At(60, 6), At(60, 6), At(60, EastBy(60, 7, 2))});
    // The target is changed in place and keeps its own positions; the source supplies only the
    // details. An empty text means success.
    ASSERT_EQ(MergeRouteDetails(target, source), "");
    const Json::Value& waypoints = target["routes"][0]["waypoints"];
    EXPECT_EQ(waypoints[0]["image"].asString(), "pic");
    EXPECT_EQ(waypoints[0]["stop_duration"].asInt(), 5);
    EXPECT_FALSE(waypoints[0].isMember("wp_alarm_type")) << "the first waypoint has no approach warning";
    EXPECT_EQ(waypoints[1]["image"].asString(), "pic");
    EXPECT_EQ(waypoints[2]["image"].asString(), "twin") << "each source waypoint finds its own match";
    EXPECT_FALSE(waypoints[3].isMember("image"));
    EXPECT_EQ(target["routes"][0]["route_id"].asInt(), 4);

    // The target is validated too, and the error's opening words say which of the two routes was
    // at fault.
    Json::Value broken = RouteWith({At(91, 0)});
    EXPECT_EQ(MergeRouteDetails(broken, source), "Error in target route: Missing or illegal waypoint latitude value");
}

}  // namespace
}  // namespace kestrova
