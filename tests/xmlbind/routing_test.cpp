/*
 * Checks how the routing elements are read from XML text and printed again, by comparing whole
 * messages and whole printed texts. Single value parsers run on a Scanner, which leaves the
 * context open to inspection. Whole elements go through ReadElementOf or ReadWith, whose Reading
 * carries a root on success and a message on refusal. Reprinted joins reading and printing, so one
 * comparison covers both directions. Most tests walk a table of texts and expected messages, and
 * the larger ones derive bad texts from one good constant by cutting or inserting at fixed
 * offsets. The constants are read only, so the tests do not depend on each other's order.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "reading.h"
#include "support/test_support.h"

namespace kestrova::routing {
namespace {

// Holds one parse context filled with the text, so that a value parser can be called directly,
// with no element around it. Position and error live in the context and are read from it after the
// call, which is why the loops below make a new Scanner for each text.
struct Scanner {
    explicit Scanner(std::string_view text) { context.AppendText(text); }
    std::string Message() const { return MessageOf(context, context.Document()); }
    xmlBStringContext<std::string> context;
};

/// The message of reading the text as an element of class T; empty when it read.
template <class T>
std::string MessageOf(std::string_view text, std::string_view startTag = {}, std::string_view endTag = {}) {
    // Without tags the element is looked for under the name of its own class. A start tag is
    // passed without its closing bracket, as in "<Time", because attributes may follow the name;
    // the end tag is passed whole.
    return ReadElementOf<T>(text, startTag, endTag).message;
}

/// Read, printed again.
template <class T>
std::string Reprinted(std::string_view text) {
    // A refused text has no root, so it is tested before printing. The "failed: " prefix puts the
    // reader's message into the failed comparison, where it tells more than an empty string would.
    const Reading<T> reading = ReadElementOf<T>(text);
    return reading.root ? Printed(*reading.root) : "failed: " + reading.message;
}

// Changes the first occurrence only and works on its own copy. The searched text must be present:
// otherwise find gives npos and replace throws std::out_of_range, so a mistyped case stops the
// test instead of passing unchanged text.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    return text.replace(text.find(from), from.size(), to);
}

// The order of the values matters: the value at index i stands for code i + 1, because 0 is kept
// for "no value". A new text has to be placed at the position of its code.
struct EnumCase {
    const CodeText* code;
    std::vector<std::string_view> values;
};

TEST(RoutingEnumerations, EveryValueTextReadsToItsCodeAndBack) {
    // The boolean row is the strict enumeration with lower case texts. It is separate from the
    // lenient ParseBoolean tested further down, which also takes forms such as "yes" and "1".
    const EnumCase cases[] = {
        {&kLegTypeEnumText, {"RL", "GC", "Transit"}},
        {&kWaypointTypeEnumText, {"User", "Opt", "Perf", "Stop"}},
        {&kCalculationStatusEnumText, {"Idle", "Running", "CompletedWithSuccess", "CompletedWithError"}},
        {&kOptimizerAccuracyEnumText, {"High", "Normal", "Low"}},
        {&kOptimizerGeographicSpreadEnumText, {"Wide", "Normal", "Narrow"}},
        {&kOptimizerPriorityEnumText,
         {"FixedTargetArrivalTime", "ShortestSailingTime", "LowestFuelConsumption", "LowestTotalCost"}},
        {&kRequestTypeEnumText,
         {"EvaluateRoute", "EvaluateRouteWithDynamics", "OptimizeRoute", "OptimizeRouteWithDynamics"}},
        {&kBooleanEnumText, {"false", "true"}},
    };
    // Counts the texts really visited, 3 + 4 + 4 + 3 + 3 + 4 + 4 + 2 = 27. The total is compared
    // at the end, so a row or value dropped from the table does not go unnoticed.
    int texts = 0;
    for (const EnumCase& enumeration : cases) {
        for (std::size_t i = 0; i < enumeration.values.size(); ++i) {
            const std::string_view value = enumeration.values[i];
            // For example, "Stop" is at index 3 of the waypoint types and must read as code 4.
            const auto code = static_cast<std::int32_t>(i + 1);
            // The added '<' plays the part of the end tag that follows a value in a document. It
            // matters for "EvaluateRoute", which is also the beginning of
            // "EvaluateRouteWithDynamics": the parser can tell the two apart only by what comes
            // next.
            Scanner scanner(std::string(value) + "<");
            EXPECT_EQ(enumeration.code->parse(scanner.context), code) << value;
            // Standing on '<' proves that the value was consumed to its last character and nothing
            // beyond it.
            EXPECT_EQ(scanner.context.CurrentChar(), '<') << value;
            EXPECT_FALSE(scanner.context.HasError()) << value;
            EXPECT_EQ(enumeration.code->text(code), value);
            ++texts;
        }
        // Codes just outside the range print as empty text, without an error. For the three leg
        // types these are 0 and 4.
        EXPECT_EQ(enumeration.code->text(0), "");
        EXPECT_EQ(enumeration.code->text(static_cast<std::int32_t>(enumeration.values.size() + 1)), "");
    }
    EXPECT_EQ(texts, 27);
}

TEST(RoutingEnumerations, ErrorPointsAndWhatStaysUnread) {
    // A parser may give a code and still have failed, so the code and the message are separate
    // expectations.
    struct Case {
        std::int32_t (*parse)(xmlBContext<std::string>&);
        std::string_view text;
        std::int32_t code;
        std::string_view message;
        int unread;  ///< characters left before the final '<'
    };
    using A = SWRoutingAcceptor_;
    // The rows show how far each parser commits itself. "Evaluate" is given up after its first
    // letter: code 0, no error, 7 of 8 characters unread. "CompletedWithErr" is already decided at
    // the E, so it gives code 4 and an error naming the remaining "rror". "EvaluateRouteWith"
    // falls back to code 1, since "EvaluateRoute" was complete before the W.
    const Case cases[] = {
        {&A::ParseRequestTypeEnum, "EvaluateRouteWith", 1, "", 3},  // the W consumed, "ith" not
        {&A::ParseRequestTypeEnum, "EvaluateRouteX", 1, "", 1},
        {&A::ParseRequestTypeEnum, "OptimizeRouteWithDynamicsX", 4, "", 1},
        {&A::ParseRequestTypeEnum, "Evaluate", 0, "", 7},
        {&A::ParseCalculationStatusEnum, "CompletedWithFailure", 0, "Other character expected (113)", 7},
        {&A::ParseCalculationStatusEnum, "CompletedWithErr", 4, "String expected: rror\n", 2},
        {&A::ParseCalculationStatusEnum, "CompletedWithSucc", 3, "String expected: uccess\n", 4},
        {&A::ParseCalculationStatusEnum, "Runnin", 0, "", 5},
        {&A::ParseOptimizerGeographicSpreadEnum, "Nx", 0, "Other character expected (121)", 1},
        {&A::ParseOptimizerGeographicSpreadEnum, "Narr", 3, "String expected: rrow\n", 2},
        {&A::ParseOptimizerGeographicSpreadEnum, "Norm", 2, "String expected: rmal\n", 2},
        {&A::ParseOptimizerPriorityEnum, "LowestX", 0, "Other character expected (126)", 1},
        {&A::ParseOptimizerPriorityEnum, "LowestFuel", 3, "String expected: uelConsumption\n", 4},
        {&A::ParseOptimizerPriorityEnum, "LowestTotal", 4, "String expected: otalCost\n", 5},
        {&A::ParseOptimizerPriorityEnum, "Lower", 0, "", 4},
        {&A::ParseOptimizerAccuracyEnum, "Lx", 0, "", 1},
        {&A::ParseOptimizerAccuracyEnum, "normal", 0, "", 6},  // case matters; nothing consumed
        {&A::ParseLegTypeEnum, "Transi", 0, "", 5},
        {&A::ParseBooleanEnum, "True", 0, "", 4},
    };
    for (const Case& c : cases) {
        Scanner scanner(std::string(c.text) + "<");
        EXPECT_EQ(c.parse(scanner.context), c.code) << c.text;
        // Rows without a message are checked by position, the others by their message. The unread
        // number is therefore compared only where no error is expected.
        if (c.message.empty()) {
            EXPECT_FALSE(scanner.context.HasError()) << c.text;
            // GetPos counts the characters consumed from the start of the text. For
            // "EvaluateRouteWith" that is 17 - 14 = 3, the 14 being "EvaluateRoute" and the W.
            EXPECT_EQ(static_cast<int>(c.text.size()) - scanner.context.GetPos(), c.unread) << c.text;
        } else {
            EXPECT_EQ(scanner.Message(), c.message) << c.text;
        }
    }
}

TEST(RoutingEnumerations, WhatIsLeftFailsTheEndTag) {
    // The value parser itself reports no error here. It returns code 1 and leaves "ith", and the
    // element reader then finds those letters where the end tag must stand. This is what keeps a
    // half-read value from being accepted.
    EXPECT_EQ(MessageOf<RequestTypeEnum>("<RequestTypeEnum>EvaluateRouteWith</RequestTypeEnum>"),
              "String expected: </RequestTypeEnum>\n");
    EXPECT_EQ(MessageOf<OptimizerAccuracyEnum>("<OptimizerAccuracyEnum>normal</OptimizerAccuracyEnum>"),
              "String expected: </OptimizerAccuracyEnum>\n");
    // The first error wins: the code is 4, but the document is refused.
    const Reading status = ReadWith(&SWRoutingAcceptor_::ReadCalculationStatusEnumDocument,
                                    "<CalculationStatusEnum>CompletedWithErr</CalculationStatusEnum>");
    // The code that was parsed before the error is not handed out: a refused document has no root
    // at all.
    EXPECT_EQ(status.root, nullptr);
    EXPECT_EQ(status.message, "String expected: rror\n");
}

TEST(RoutingBooleans, LenientReader) {
    struct Case {
        std::string_view text;
        std::int32_t value;
        std::string_view message;
    };
    // The spellings that read as true come first, then those for false, then the refused ones.
    // Short forms such as "Y", "ye" and "n" are complete values. In the refused rows the result is
    // 1 once the text can only become true, as in "TRx", and 0 otherwise. A caller therefore
    // cannot tell "no" from "maybe" by the value; it has to ask for the error.
    const Case cases[] = {
        {"yes", 1, ""},
        {"YES", 1, ""},
        {"Y", 1, ""},
        {"ye", 1, ""},
        {"1", 1, ""},
        {"on", 1, ""},
        {"ON", 1, ""},
        {"On", 1, ""},
        {"True", 1, ""},
        {"TRUE", 1, ""},
        {"true", 1, ""},
        {"no", 0, ""},
        {"NO", 0, ""},
        {"n", 0, ""},
        {"0", 0, ""},
        {"off", 0, ""},
        {"OFF", 0, ""},
        {"Off", 0, ""},
        {"False", 0, ""},
        {"FALSE", 0, ""},
        {"false", 0, ""},
        {"maybe", 0, "Other character expected (170)"},
        {"FAx", 0, "String expected: LSE\n"},
        {"Fals", 0, "String expected: lse\n"},
        {"Fx", 0, "Other character expected (167)"},
        {"fals", 0, "String expected: alse\n"},
        {"OFx", 0, "Char expected: F\n"},
        {"Ofx", 0, "Char expected: f\n"},
        {"Ox", 0, "Other character expected (161)"},
        {"ofx", 0, "Char expected: f\n"},
        {"ox", 0, "Other character expected (146)"},
        {"TRx", 1, "String expected: UE\n"},
        {"Trx", 1, "String expected: ue\n"},
        {"Tx", 0, "Other character expected (155)"},
        {"tru", 1, "String expected: rue\n"},
    };
    for (const Case& c : cases) {
        Scanner scanner(std::string(c.text) + "<");
        EXPECT_EQ(SWRoutingAcceptor_::ParseBoolean(scanner.context), c.value) << c.text;
        EXPECT_EQ(scanner.context.HasError() ? scanner.Message() : "", c.message) << c.text;
        // An accepted spelling must be used up completely, or the end tag check of the surrounding
        // element would fail on the rest.
        if (c.message.empty()) {
            EXPECT_EQ(scanner.context.CurrentChar(), '<') << c.text;
        }
    }
    // Mixed forms read their first part and leave the rest to the end-tag check.
    EXPECT_EQ(MessageOf<boolean_element>("<boolean>Yes</boolean>"), "String expected: </boolean>\n");
    // An empty boolean is an error. An empty enumeration is not: it reads as code 0, as the unset
    // waypoint further down relies on.
    EXPECT_EQ(MessageOf<boolean_element>("<boolean></boolean>"), "Other character expected (170)");
}

TEST(RoutingSimpleElements, PrintAndRead) {
    // Reals are printed with at least one decimal, so 2 becomes "2.0". The expected texts in the
    // rest of the tests are written in that form.
    sw_double half;
    half.value = 0.5;
    EXPECT_EQ(Printed(half), "<double>0.5</double>");
    half.value = 2;
    EXPECT_EQ(Printed(half), "<double>2.0</double>");
    // A lenient boolean prints in capitals and has no unset form: without a value it prints FALSE.
    boolean_element flag;
    EXPECT_EQ(Printed(flag), "<boolean>FALSE</boolean>");
    flag.value = 1;
    EXPECT_EQ(Printed(flag), "<boolean>TRUE</boolean>");
    // An enumeration that was never set holds code 0 and prints an empty element, not one of its
    // values.
    LegTypeEnum leg;
    EXPECT_EQ(Printed(leg), "<LegTypeEnum></LegTypeEnum>");
    leg.value = LegTypeCode::kTransit;
    EXPECT_EQ(Printed(leg), "<LegTypeEnum>Transit</LegTypeEnum>");

    // The empty form with an unknown attribute is accepted, and gives an object whose value is 0.
    const Reading empty = ReadWith(&SWRoutingAcceptor_::ReadLegTypeEnumDocument, "<LegTypeEnum a='1'/>");
    ASSERT_NE(empty.root, nullptr) << empty.message;
    EXPECT_EQ(empty.root->value, 0);
    // White space around a number is skipped, the exponent is applied and the unknown attribute is
    // dropped: -1.25e1 comes back as -12.5. Booleans skip white space in the same way on the next
    // line, while text content keeps it.
    EXPECT_EQ(Reprinted<sw_double>("<double x=\"1\"> -1.25e1 </double>"), "<double>-12.5</double>");
    EXPECT_EQ(Reprinted<boolean_element>("<boolean>\n on </boolean>"), "<boolean>TRUE</boolean>");
    // The copy is printed through the pointer that Clone returns, so this also shows that it kept
    // its class and its value.
    EXPECT_EQ(Printed(*ReadElementOf<WaypointTypeEnum>("<WaypointTypeEnum>Perf</WaypointTypeEnum>").root->Clone()),
              "<WaypointTypeEnum>Perf</WaypointTypeEnum>");
}

TEST(RoutingText, EscapedOnOutputAndDecodedOnInput) {
    xmlBStringBuffer buffer;
    // All five characters with a special meaning in XML are replaced, also where plain content
    // would not need it, such as the apostrophe.
    SWRoutingAcceptor_::PrintEscapedText(buffer, "<&\"quoted\" it's>");
    EXPECT_EQ(buffer.View(), "&lt;&amp;&quot;quoted&quot; it&apos;s&gt;");
    xmlBStringBuffer nothing;
    SWRoutingAcceptor_::PrintEscapedText(nothing, "");
    EXPECT_EQ(nothing.View(), "");

    struct Case {
        std::string_view content;
        std::optional<std::string> text;
        std::string_view message;
    };
    // Content is decoded once and otherwise kept as it is. Inside CDATA "&amp;" stays five
    // characters, because entities have no meaning there. Empty content gives no value instead of
    // an empty string. Numeric references such as "&#65;" are refused, and after "&g" the reader
    // insists on "t;".
    const Case cases[] = {
        {"  a \t b  ", "  a \t b  ", ""},  // white space belongs to the text
        {"x&amp;y&lt;&gt;&quot;&apos;", "x&y<>\"'", ""},
        {"a&nbsp;b", "a b", ""},
        {"a<![CDATA[<b>&amp;]]>c", "a<b>&amp;c", ""},
        {"", std::nullopt, ""},
        {"&#65;", std::nullopt, "Other character expected (179)"},
        {"&ax;", std::nullopt, "Other character expected (178)"},
        {"&gx;", std::nullopt, "String expected: t;\n"},
    };
    for (const Case& c : cases) {
        // ETD is tested inside the smallest route that can be read. RouteSpeedSetting has to
        // follow it, because a route without that child would be refused for a reason that has
        // nothing to do with the text.
        const std::string text =
            "<route><ETD>" + std::string(c.content) + "</ETD><RouteSpeedSetting>1</RouteSpeedSetting></route>";
        const Reading route = ReadElementOf<Route>(text);
        EXPECT_EQ(route.message, c.message) << c.content;
        // Refused rows have no root to look into; for them the message is the whole check.
        if (route.root) {
            EXPECT_EQ(route.root->ETD, c.text) << c.content;
        }
    }

    // Takes the special characters through the setter, the printer and the reader, and expects the
    // original string at the end.
    Route route;
    route.SetETD("2026-12-29T06:00:00");
    route.SetRouteId("A<B & \"C\"");
    route.RouteSpeedSetting = 12;
    const std::string printed = Printed(route);
    EXPECT_EQ(printed,
              "<route><ETD>2026-12-29T06:00:00</ETD><RouteId>A&lt;B &amp; &quot;C&quot;</RouteId>"
              "<RouteSpeedSetting>12.0</RouteSpeedSetting></route>");
    EXPECT_EQ(ReadElementOf<Route>(printed).root->RouteId, "A<B & \"C\"");
}

// A route with nothing set still prints ETD and RouteSpeedSetting, because the reader demands
// both. Leaving them out would produce a text that this same reader refuses. RouteId and Waypoints
// are optional and disappear when unset.
TEST(RoutingRoute, MandatoryChildrenAlwaysWritten) {
    Route route;
    EXPECT_EQ(Printed(route), "<route><ETD></ETD><RouteSpeedSetting>0.0</RouteSpeedSetting></route>");
    const Reading back = ReadElementOf<Route>(Printed(route));
    ASSERT_NE(back.root, nullptr) << back.message;
    // The printed empty ETD comes back as "no value", so unset survives the round trip.
    EXPECT_EQ(back.root->ETD, std::nullopt);
    EXPECT_EQ(back.root->GetWaypointCount(), 0);

    // One waypoint is enough for the Waypoints wrapper to appear; above, with an empty list, it
    // was not written.
    route.AddWaypoint(std::make_unique<Waypoint>());
    EXPECT_TRUE(Printed(route).starts_with("<route><ETD></ETD><RouteSpeedSetting>0.0</RouteSpeedSetting><Waypoints>"));
    // AddWaypoint takes ownership and also links the child back to the route.
    EXPECT_EQ(route.Waypoints.items.front()->Parent(), &route);

    // The children of a route have a fixed order, so RouteId after RouteSpeedSetting is met where
    // the end tag should be. "1x" reads as 1 and fails on the x. "<ETDX/>" matches as far as
    // "<ETD" and then fails because the name goes on. The form "<route/>" is refused because it
    // could not hold the mandatory children, while an empty speed is accepted.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<route><RouteSpeedSetting>1</RouteSpeedSetting></route>", "String expected: <ETD\n"},
        {"<route><ETD/><RouteSpeedSetting>1x</RouteSpeedSetting></route>", "String expected: </RouteSpeedSetting>\n"},
        {"<route><ETD/><RouteSpeedSetting></RouteSpeedSetting></route>", ""},
        {"<route><ETD/><RouteSpeedSetting>1</RouteSpeedSetting><RouteId>x</RouteId></route>",
         "String expected: </route>\n"},
        {"<route/>", "Char expected: >\n"},
        {"<route><ETDX/>", "White space expected after TAG"},
    };
    for (const auto& [text, message] : cases) EXPECT_EQ(MessageOf<Route>(text), message) << text;
}

// Written exactly as the printer writes it, with the children in its order and reals with a
// decimal, so it can be compared with its own reprint. LegSpeedSetting is left out, which shows
// that it is optional. The start tag is 10 characters long and the end tag 11; the cases below
// insert at offsets built on these lengths.
constexpr std::string_view kWaypoint =
    "<Waypoint><Lat>60.5</Lat><LegCourse>10.0</LegCourse><LegDistance>5.0</LegDistance>"
    "<LegIsSpeedOptimizable>true</LegIsSpeedOptimizable><LegIsTrackOptimizable>false</LegIsTrackOptimizable>"
    "<LegType>GC</LegType><Lon>5.25</Lon><Name>W</Name><StoppageDuration>1.5</StoppageDuration>"
    "<Time xsi:nil=\"true\"></Time><WaypointType>Opt</WaypointType></Waypoint>";

TEST(RoutingWaypoint, ChildrenInAnyOrderEachOnce) {
    EXPECT_EQ(Reprinted<Waypoint>(kWaypoint), kWaypoint);
    // Same content as the constant, with the children turned round and with white space, a
    // comment, shorter numbers and nil='1' added. The reprint must equal the constant, so neither
    // order nor spelling of the input is kept.
    const std::string reversed =
        "<Waypoint>\n <WaypointType>Opt</WaypointType><Time xsi:nil='1'/><StoppageDuration>1.5</StoppageDuration>"
        "<Name>W</Name><Lon>5.25</Lon><LegType>GC</LegType><!-- note --><LegIsTrackOptimizable>false"
        "</LegIsTrackOptimizable><LegIsSpeedOptimizable>true</LegIsSpeedOptimizable><LegDistance>5</LegDistance>"
        "<LegCourse>10</LegCourse><Lat>60.5</Lat></Waypoint>";
    EXPECT_EQ(Reprinted<Waypoint>(reversed), kWaypoint);

    // Cuts from the start tag to the end of the end tag; the 3 added to the name's length covers
    // "</" and ">", so "</Lat>" counts 3 + 3 = 6. It works only for children of the constant
    // without attributes. "<Time>" would not be found, because Time carries xsi:nil there, and
    // erase would then throw.
    const auto without = [](std::string_view child) {
        std::string text(kWaypoint);
        const std::size_t at = text.find("<" + std::string(child) + ">");
        const std::size_t end = text.find("</" + std::string(child) + ">") + child.size() + 3;
        return text.erase(at, end - at);
    };
    // Inserts one more child directly behind the start tag. It makes a duplicate only of a child
    // the constant already has. LegSpeedSetting is not among them, so its case below adds a second
    // one by hand.
    const auto twice = [](std::string_view child) {
        std::string text(kWaypoint);
        const std::string element = "<" + std::string(child) + ">1</" + std::string(child) + ">";
        return text.insert(text.find('>') + 1, element);
    };
    // An unknown element ends the search for children. In front of them it makes Lat count as
    // missing although it comes later; behind them all mandatory children have been seen, and the
    // end tag check fails instead. An empty "<Waypoint/>" is refused like an empty route.
    const std::pair<std::string, std::string_view> cases[] = {
        {without("Lat"), "Missing mandatory element in permutation: <Lat [0]"},
        {without("Name"), "Missing mandatory element in permutation: <Name [0]"},
        {without("StoppageDuration"), "Missing mandatory element in permutation: <StoppageDuration [0]"},
        {without("WaypointType"), "Missing mandatory element in permutation: <WaypointType [0]"},
        {twice("Lat"), "Duplicate element in permutation: <Lat"},
        {twice("LegSpeedSetting").replace(10, 0, "<LegSpeedSetting>2</LegSpeedSetting>"),
         "Duplicate element in permutation: <LegSpeedSetting"},
        {std::string(kWaypoint).replace(10, 0, "<LatX>1</LatX>"), "White space expected after TAG"},
        {std::string(kWaypoint).replace(10, 0, "<Other/>"), "Missing mandatory element in permutation: <Lat [0]"},
        {std::string(kWaypoint).insert(kWaypoint.size() - 11, "<Other/>"), "String expected: </Waypoint>\n"},
        {"<Waypoint/>", "Char expected: >\n"},
    };
    for (const auto& [text, message] : cases) EXPECT_EQ(MessageOf<Waypoint>(text), message) << text;
}

TEST(RoutingWaypoint, UnsetMandatoryChildrenStillWrittenSoTheyReadBack) {
    // Unset reals are written as 0.0, unset texts and enumerations as empty elements. The two
    // flags are written empty as well, since a waypoint uses the strict boolean enumeration, where
    // "not set" differs from "false".
    Waypoint waypoint;
    EXPECT_EQ(Printed(waypoint),
              "<Waypoint><Lat>0.0</Lat><LegCourse>0.0</LegCourse><LegDistance>0.0</LegDistance>"
              "<LegIsSpeedOptimizable></LegIsSpeedOptimizable><LegIsTrackOptimizable></LegIsTrackOptimizable>"
              "<LegType></LegType><Lon>0.0</Lon><Name></Name><StoppageDuration>0.0</StoppageDuration>"
              "<Time></Time><WaypointType></WaypointType></Waypoint>");
    const Reading back = ReadElementOf<Waypoint>(Printed(waypoint));
    ASSERT_NE(back.root, nullptr) << back.message;
    EXPECT_EQ(back.root->Name, std::nullopt);
    EXPECT_EQ(back.root->LegType, 0);
    // An empty Time still gives a Time object, with neither nil nor a value.
    EXPECT_EQ(back.root->Time->Nil, 0);
    EXPECT_EQ(back.root->Time->Value, std::nullopt);
    // Printing what was read gives the same text again, so the round trip is stable from the first
    // print on.
    EXPECT_EQ(Printed(*back.root), Printed(waypoint));

    // NaN counts as "not set". The optional LegSpeedSetting vanishes, while the mandatory Lat must
    // stay and is written as 0.0.
    waypoint.LegSpeedSetting = std::nan("");
    waypoint.Lat = std::nan("");
    // The first 25 characters are the start tag (10), the complete Lat element (14) and the
    // opening bracket of the next child.
    EXPECT_EQ(Printed(waypoint).substr(0, 25), "<Waypoint><Lat>0.0</Lat><");
    EXPECT_EQ(Printed(waypoint).find("LegSpeedSetting"), std::string::npos);
}

TEST(RoutingNillable, NilAndTextKeptApart) {
    // Nil and the value are independent: setting a value does not clear Nil, and a nil element
    // still prints its text. The name comes from the caller's tags or, without them, from the
    // class.
    Nillable_Value time;
    time.Nil = 1;
    xmlBStringBuffer buffer;
    time.Print(buffer, "<Time", "</Time>");
    EXPECT_EQ(buffer.View(), R"(<Time xsi:nil="true"></Time>)");
    time.SetValue("12:00");
    EXPECT_EQ(Printed(time), R"(<Nillable_Value xsi:nil="true">12:00</Nillable_Value>)");

    struct Case {
        std::string_view text;
        std::int32_t nil;
        std::optional<std::string> value;
        std::string_view message;
    };
    // Only the attribute with the xsi prefix counts; foo:nil and others are passed over. Its value
    // follows the lenient boolean rules, so "yes" gives 1 and "maybe" is refused. The text keeps
    // its white space, as " t " shows. A repeated attribute, a missing quote and a quote of the
    // other kind are errors.
    const Case cases[] = {
        {R"(<Time xsi:nil="true"/>)", 1, std::nullopt, ""},
        {R"(<Time xsi:nil='1'></Time>)", 1, std::nullopt, ""},
        {R"(<Time a="x" xsi:nil="0"> t </Time>)", 0, " t ", ""},
        {R"(<Time foo:nil="true">t</Time>)", 0, "t", ""},
        {R"(<Time xmlns="urn:x" xsi:nil="yes">t</Time>)", 1, "t", ""},
        {R"(<Time xsi:nil="true" xsi:nil="true"/>)", 0, std::nullopt, "Duplicate attribute: xsi:nil"},
        {R"(<Time xsi:nil=true/>)", 0, std::nullopt, "Quote expected"},
        {R"(<Time xsi:nil="true'/>)", 0, std::nullopt, "Char expected: \"\n"},
        {R"(<Time xsi:nil="maybe"/>)", 0, std::nullopt, "Other character expected (170)"},
        {R"(<Time>t</Times>)", 0, std::nullopt, "String expected: </Time>\n"},
    };
    for (const Case& c : cases) {
        const Reading read = ReadElementOf<Nillable_Value>(c.text, "<Time", "</Time>");
        EXPECT_EQ(read.message, c.message) << c.text;
        // For refused rows the nil and value columns are only fillers, since there is no object to
        // compare them with.
        if (!read.root) continue;
        EXPECT_EQ(read.root->Nil, c.nil) << c.text;
        EXPECT_EQ(read.root->Value, c.value) << c.text;
    }
}

TEST(RoutingLoadingCondition, ContainersWrittenOnlyWhenGivenAndNonZero) {
    // Goes through the three states that matter for NoOfContainersInStack: flag set with value 0,
    // flag set with 4, and flag cleared with 4 still stored. Only the second is written, so flag
    // and value must both agree. The mandatory reals around it are written even when they are 0.
    BasicLoadingCondition condition;
    condition.Displacement = 100;
    condition.HasNoOfContainersInStack = true;
    const std::string base =
        "<basicLoadingCondition><Displacement>100.0</Displacement><Lcg>0.0</Lcg><MeanDraught>0.0</MeanDraught>";
    const std::string rest = "<TPI>0.0</TPI><Trim>0.0</Trim></basicLoadingCondition>";
    EXPECT_EQ(Printed(condition), base + rest);
    condition.NoOfContainersInStack = 4;
    EXPECT_EQ(Printed(condition), base + "<NoOfContainersInStack>4.0</NoOfContainersInStack>" + rest);
    condition.HasNoOfContainersInStack = false;
    EXPECT_EQ(Printed(condition), base + rest);

    // The children come in reverse order, which is allowed here. The content "0" sets the flag,
    // because a number was given, whatever its size.
    const Reading read = ReadElementOf<BasicLoadingCondition>(
        "<basicLoadingCondition><Trim>1</Trim><TPI>2</TPI><NoOfContainersInStack>0</NoOfContainersInStack>"
        "<MeanDraught>3</MeanDraught><Lcg>4</Lcg><Displacement>5</Displacement></basicLoadingCondition>");
    ASSERT_NE(read.root, nullptr) << read.message;
    EXPECT_TRUE(read.root->HasNoOfContainersInStack);
    EXPECT_EQ(read.root->Lcg, 4);
    // Empty elements satisfy the check for mandatory children, but an empty NoOfContainersInStack
    // gives no number and leaves the flag off.
    const Reading empty = ReadElementOf<BasicLoadingCondition>(
        "<basicLoadingCondition><NoOfContainersInStack/><Displacement/><Lcg/><MeanDraught/><TPI/><Trim/>"
        "</basicLoadingCondition>");
    ASSERT_NE(empty.root, nullptr) << empty.message;
    EXPECT_FALSE(empty.root->HasNoOfContainersInStack);
    // NoOfContainersInStack is absent here too, yet the message names Trim: only mandatory
    // children are reported.
    EXPECT_EQ(MessageOf<BasicLoadingCondition>("<basicLoadingCondition><Displacement/><Lcg/><MeanDraught/><TPI/>"
                                               "</basicLoadingCondition>"),
              "Missing mandatory element in permutation: <Trim [0]");
}

TEST(RoutingTicket, EmptyFormsAndStatus) {
    EXPECT_EQ(Printed(Ticket()), "<Ticket></Ticket>");
    // Both children of a ticket are optional, so the empty form is a complete ticket. The document
    // reader also gets past the XML declaration in front of it.
    const Reading ticket = ReadWith(&SWRoutingAcceptor_::ReadTicketDocument, "<?xml version=\"1.0\"?><Ticket/>");
    ASSERT_NE(ticket.root, nullptr) << ticket.message;
    EXPECT_EQ(ticket.root->Id, std::nullopt);
    EXPECT_FALSE(ticket.root->Status);

    // The class prints as an element named Status, which itself has a child named Status holding
    // the enumeration. Both children are written without having been set.
    TicketStatus status;
    EXPECT_EQ(Printed(status), "<Status><EstimatedSecsRemaining>0</EstimatedSecsRemaining><Status></Status></Status>");
    // Whole numbers may be negative and may have white space around them. Status becomes a child
    // object that points back to its ticket.
    const Reading full = ReadWith(&SWRoutingAcceptor_::ReadTicketDocument,
                                  "<Ticket><Id>t-1</Id><Status><EstimatedSecsRemaining> -30 </EstimatedSecsRemaining>"
                                  "<Status>Running</Status></Status></Ticket>");
    ASSERT_NE(full.root, nullptr) << full.message;
    EXPECT_EQ(full.root->Status->EstimatedSecsRemaining, -30);
    EXPECT_EQ(full.root->Status->Status, CalculationStatusCode::kRunning);
    EXPECT_EQ(full.root->Status->Parent(), full.root.get());
    // Both children may be empty, which reads as 0, but neither may be left out, as the next check
    // shows.
    EXPECT_EQ(ReadElementOf<TicketStatus>("<Status><EstimatedSecsRemaining/><Status></Status></Status>").root->Status,
              0);
    EXPECT_EQ(MessageOf<TicketStatus>("<Status><Status>Idle</Status></Status>"),
              "String expected: <EstimatedSecsRemaining\n");
}

TEST(RoutingOptimizerSettings, WrittenWhenSetAndReadInOrder) {
    // No setting is mandatory, so nothing is written until it is set, and the empty form reads
    // without a message.
    OptimizerSettings settings;
    EXPECT_EQ(Printed(settings), "<optSettings></optSettings>");
    settings.IsNaturalBoilOffFree = 1;
    settings.Priority = OptimizerPriorityCode::kShortestSailingTime;
    EXPECT_EQ(Printed(settings),
              "<optSettings><IsNaturalBoilOffFree>TRUE</IsNaturalBoilOffFree>"
              "<Priority>ShortestSailingTime</Priority></optSettings>");
    const Reading yes =
        ReadElementOf<OptimizerSettings>("<optSettings><IsNaturalBoilOffFree>yes</IsNaturalBoilOffFree></optSettings>");
    ASSERT_NE(yes.root, nullptr) << yes.message;
    EXPECT_EQ(yes.root->IsNaturalBoilOffFree, 1);
    // Accuracy belongs before MaxSpeed. Once MaxSpeed has been read its turn is over, and the
    // reader expects the end tag.
    EXPECT_EQ(
        MessageOf<OptimizerSettings>("<optSettings><MaxSpeed>1</MaxSpeed><Accuracy>High</Accuracy></optSettings>"),
        "String expected: </optSettings>\n");
    EXPECT_EQ(MessageOf<OptimizerSettings>("<optSettings/>"), "");
}

TEST(RoutingCosts, AllEightAlwaysWritten) {
    // The costs have a fixed order, with LSFOCost before LateArrivalCost because capital letters
    // sort first. All eight must be present, but each may be empty; an empty one reads as 0 and is
    // printed as 0.0. Leaving out LSFOCost is noticed when LateArrivalCost stands in its place.
    EXPECT_EQ(MessageOf<OptimizerExplicitCosts>("<Costs/>"), "Char expected: >\n");
    EXPECT_EQ(MessageOf<OptimizerExplicitCosts>("<Costs><DayCost/><EarlyArrivalCost/><GasCost/><HSDOCost/><HSFOCost/>"
                                                "<LSDOCost/><LateArrivalCost/></Costs>"),
              "String expected: <LSFOCost\n");
    EXPECT_EQ(Reprinted<OptimizerExplicitCosts>("<Costs><DayCost/><EarlyArrivalCost/><GasCost/><HSDOCost/><HSFOCost/>"
                                                "<LSDOCost/><LSFOCost></LSFOCost><LateArrivalCost/></Costs>"),
              "<Costs><DayCost>0.0</DayCost><EarlyArrivalCost>0.0</EarlyArrivalCost><GasCost>0.0</GasCost>"
              "<HSDOCost>0.0</HSDOCost><HSFOCost>0.0</HSFOCost><LSDOCost>0.0</LSDOCost><LSFOCost>0.0</LSFOCost>"
              "<LateArrivalCost>0.0</LateArrivalCost></Costs>");
}

TEST(RoutingExtendedLoading, OptionalRealsListsAndItems) {
    // Nothing is mandatory in this element. A GM of 0 is treated as not given, and empty lists
    // lose their wrapper, so such input does not come back on printing.
    EXPECT_EQ(Reprinted<ExtendedLoadingCondition>("<extendedLoadingCondition/>"),
              "<extendedLoadingCondition></extendedLoadingCondition>");
    EXPECT_EQ(Reprinted<ExtendedLoadingCondition>(
                  "<extendedLoadingCondition><GM>0</GM><LngTankFillLevels/><VCG>2.5</VCG><WeightDistribution>"
                  "</WeightDistribution></extendedLoadingCondition>"),
              "<extendedLoadingCondition><VCG>2.5</VCG></extendedLoadingCondition>");
    EXPECT_EQ(Reprinted<ExtendedLoadingCondition>(
                  "<extendedLoadingCondition><LngTankFillLevels> <LngTankFill><LngFillLevel>0.5</LngFillLevel>"
                  "</LngTankFill> </LngTankFillLevels></extendedLoadingCondition>"),
              "<extendedLoadingCondition><LngTankFillLevels><LngTankFill><LngFillLevel>0.5</LngFillLevel>"
              "</LngTankFill></LngTankFillLevels></extendedLoadingCondition>");

    // The id with an ampersand lets the printed text show that escaping also applies inside list
    // items.
    ExtendedLoadingCondition condition;
    for (const char* id : {"A&B", "C"}) {
        auto fill = std::make_unique<LngTankFill>();
        fill->LngFillLevel = 0.25;
        fill->SetTankId(id);
        condition.AddLngTankFill(std::move(fill));
    }
    // A null item is ignored and not stored, so the count stays at 2 and printing meets no empty
    // entry.
    condition.AddLngTankFill(nullptr);
    EXPECT_EQ(condition.GetLngTankFillCount(), 2);
    EXPECT_EQ(condition.GetSectionWeightCount(), 0);
    // The copy must be deep: its items are other objects with the same content, and their parent
    // is the copy. A parent still pointing at the original would dangle once the original is gone.
    const std::unique_ptr<xmlBBase> copy = condition.Clone();
    const auto& copied = static_cast<const ExtendedLoadingCondition&>(*copy);
    ASSERT_EQ(copied.GetLngTankFillCount(), 2);
    EXPECT_NE(copied.LngTankFillLevels.items[0].get(), condition.LngTankFillLevels.items[0].get());
    EXPECT_EQ(copied.LngTankFillLevels.items[1]->Parent(), copy.get());
    EXPECT_EQ(Printed(copied), Printed(condition));
    EXPECT_NE(Printed(condition).find("<TankId>A&amp;B</TankId>"), std::string::npos);

    EXPECT_EQ(MessageOf<SectionWeight>("<SectionWeight><RelWeight>1</RelWeight></SectionWeight>"),
              "White space expected after TAG");
    // The coordinates have a fixed order, so Z directly after X is reported as a missing Y.
    EXPECT_EQ(MessageOf<VesselPosition>("<VesselPosition><X>1</X><Z>2</Z></VesselPosition>"), "String expected: <Y\n");
    EXPECT_EQ(MessageOf<LngTankFill>("<LngTankFill><TankId>a</TankId></LngTankFill>"),
              "String expected: <LngFillLevel\n");
}

TEST(RoutingStabilityCriteria, NamedByTheParent) {
    // The element name is not fixed by the class here but handed in by the caller, for reading and
    // for printing. The same tags must be given each time: printed without them, the object falls
    // back to the name DynStabCriteria.
    const Reading broach = ReadElementOf<DynStabCriteria>("<broachCrit><WaveHeight>2.5</WaveHeight></broachCrit>",
                                                          "<broachCrit", "</broachCrit>");
    ASSERT_NE(broach.root, nullptr) << broach.message;
    EXPECT_EQ(Printed(*broach.root), "<DynStabCriteria><WaveHeight>2.5</WaveHeight></DynStabCriteria>");
    xmlBStringBuffer buffer;
    broach.root->Print(buffer, "<broachCrit", "</broachCrit>");
    EXPECT_EQ(buffer.View(), "<broachCrit><WaveHeight>2.5</WaveHeight></broachCrit>");
    // The end tag is checked against the name handed in, so the name of the class is not accepted
    // in its place.
    EXPECT_EQ(MessageOf<DynStabCriteria>("<broachCrit></DynStabCriteria>", "<broachCrit", "</broachCrit>"),
              "String expected: </broachCrit>\n");
    EXPECT_EQ(MessageOf<DynStabCriteria>("<broachCrit/>", "<broachCrit", "</broachCrit>"), "");
}

TEST(RoutingMetrics, ValuesAdviceAndNames) {
    // An xsi:nil on the element is passed over and not printed again. The lists Accelerations and
    // AdviceCourses vanish when they are empty.
    EXPECT_EQ(Reprinted<Dynamics>("<LegDynamics xsi:nil=\"true\"/>"), "<LegDynamics></LegDynamics>");
    EXPECT_EQ(Reprinted<Dynamics>("<LegDynamics><Accelerations/><AdviceCourses></AdviceCourses></LegDynamics>"),
              "<LegDynamics></LegDynamics>");
    EXPECT_EQ(Reprinted<Acceleration>("<Acceleration><Position/></Acceleration>"),
              "<Acceleration><Position>0.0</Position></Acceleration>");
    // Here too nil has no effect: the Value marked as nil still reads as 2. Position is mandatory
    // and stands between the optional directions, in the fixed order of the printed text.
    EXPECT_EQ(Reprinted<Acceleration>("<Acceleration><Longitudinal><Value xsi:nil='true'>2</Value></Longitudinal>"
                                      "<Position>1</Position><Vertical><Value>0.25</Value></Vertical></Acceleration>"),
              "<Acceleration><Longitudinal><Value>2.0</Value></Longitudinal><Position>1.0</Position>"
              "<Vertical><Value>0.25</Value></Vertical></Acceleration>");
    EXPECT_EQ(Reprinted<BoolMetric>("<BoolMetric><Value>1</Value></BoolMetric>"),
              "<BoolMetric><Value>TRUE</Value></BoolMetric>");
    EXPECT_EQ(Printed(BoolMetric()), "<BoolMetric><Value>FALSE</Value></BoolMetric>");
    EXPECT_EQ(Printed(DoubleMetric()), "<DoubleMetric><Value>0.0</Value></DoubleMetric>");

    // The items of this list are simple double elements, so each appears under the element name of
    // sw_double inside the wrapper.
    Dynamics dynamics;
    for (const double course : {90.0, 95.5}) {
        auto item = std::make_unique<sw_double>();
        item->value = course;
        dynamics.AddAdviceCourse(std::move(item));
    }
    EXPECT_EQ(Printed(dynamics),
              "<LegDynamics><AdviceCourses><double>90.0</double><double>95.5</double>"
              "</AdviceCourses></LegDynamics>");

    // MaxMoment and BendingMoment share the same children. MaxMoment has no Amplitude here, which
    // shows that Amplitude is optional.
    const std::string girder =
        "<GirderVerticalBendingMoments><MaxMoment><Coordinate>3</Coordinate></MaxMoment><Moments><BendingMoment>"
        "<Amplitude><Value>1</Value></Amplitude><Coordinate>2</Coordinate></BendingMoment></Moments>"
        "</GirderVerticalBendingMoments>";
    const Reading moments = ReadElementOf<GirderBendingMoment>(girder);
    ASSERT_NE(moments.root, nullptr) << moments.message;
    EXPECT_EQ(moments.root->GetMomentCount(), 1);
    EXPECT_EQ(moments.root->MaxMoment->Coordinate, 3);
    EXPECT_EQ(Printed(*moments.root),
              "<GirderVerticalBendingMoments><MaxMoment><Coordinate>3.0</Coordinate></MaxMoment>"
              "<Moments><BendingMoment><Amplitude><Value>1.0</Value></Amplitude>"
              "<Coordinate>2.0</Coordinate></BendingMoment></Moments>"
              "</GirderVerticalBendingMoments>");

    // The id is stored decoded and escaped again on output. An empty one gives no value, as with
    // the other texts.
    const Reading tank = ReadElementOf<LngTankSloshing>("<LngTankSloshing><TankId>A&amp;B</TankId></LngTankSloshing>");
    ASSERT_NE(tank.root, nullptr) << tank.message;
    EXPECT_EQ(tank.root->TankId, "A&B");
    EXPECT_EQ(Printed(*tank.root), "<LngTankSloshing><TankId>A&amp;B</TankId></LngTankSloshing>");
    EXPECT_EQ(ReadElementOf<LngTankSloshing>("<LngTankSloshing><TankId></TankId></LngTankSloshing>").root->TankId,
              std::nullopt);

    // The last text breaks off, but the reader stops before that: "x" is not a number, so the end
    // tag of double is already expected there. "<Longitudinal/>" is refused because a metric must
    // contain its Value.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<Acceleration><Longitudinal/><Position>1</Position></Acceleration>", "Char expected: >\n"},
        {"<Acceleration><PositionX>1</PositionX></Acceleration>", "White space expected after TAG"},
        {"<Acceleration></Acceleration>", "String expected: <Position\n"},
        {"<RigidBodyMotions><Roll><Value>1</Value></Roll><Pitch><Value>1</Value></Pitch></RigidBodyMotions>",
         "String expected: </RigidBodyMotions>\n"},
        {"<Acceleration><Position>1</Position><Transverse><Advice><ArrayOfDouble><double>x</double>",
         "String expected: </double>\n"},
    };
    // The rows are picked by index because they are read as different classes; the fourth is a
    // BodyMotion, the others are Accelerations. A new row belongs at the end, or these numbers
    // must move with it.
    EXPECT_EQ(MessageOf<Acceleration>(cases[0].first), cases[0].second);
    EXPECT_EQ(MessageOf<Acceleration>(cases[1].first), cases[1].second);
    EXPECT_EQ(MessageOf<Acceleration>(cases[2].first), cases[2].second);
    EXPECT_EQ(MessageOf<BodyMotion>(cases[3].first), cases[3].second);
    EXPECT_EQ(MessageOf<Acceleration>(cases[4].first), cases[4].second);
}

// In the printer's own form, so that reprinting it must give the same text. The cases below look
// for complete elements in it, such as "<GasRate>4.0</GasRate>", and depend on this exact
// spelling.
constexpr std::string_view kPerformance =
    "<LegPerformance><DORate>1.0</DORate><EnergyConsumption>2.0</EnergyConsumption><FORate>3.0</FORate>"
    "<GasRate>4.0</GasRate><NBogRate>5.0</NBogRate><PropellerRPM>6.0</PropellerRPM><Speed>12.5</Speed>"
    "</LegPerformance>";

TEST(RoutingPerformance, SevenRealsInAnyOrder) {
    EXPECT_EQ(Reprinted<Performance>(kPerformance), kPerformance);
    EXPECT_EQ(Reprinted<Performance>("<LegPerformance><Speed>12.5</Speed><PropellerRPM>6</PropellerRPM><NBogRate>5"
                                     "</NBogRate><GasRate>4</GasRate><FORate>3</FORate><EnergyConsumption>2"
                                     "</EnergyConsumption><DORate>1</DORate></LegPerformance>"),
              kPerformance);
    // Zero values are written too, so that a printed element reads back.
    EXPECT_EQ(Printed(Performance()),
              "<LegPerformance><DORate>0.0</DORate><EnergyConsumption>0.0</EnergyConsumption><FORate>0.0</FORate>"
              "<GasRate>0.0</GasRate><NBogRate>0.0</NBogRate><PropellerRPM>0.0</PropellerRPM><Speed>0.0</Speed>"
              "</LegPerformance>");
    EXPECT_EQ(MessageOf<Performance>(Printed(Performance())), "");

    // Applies one change to a fresh copy of the constant. Replaced is used on top of it where a
    // case needs a second change.
    const auto replaced = [](std::string_view from, std::string_view to) {
        std::string text(kPerformance);
        return text.replace(text.find(from), from.size(), to);
    };
    // With GasRate and Speed both gone, only GasRate is named: the check follows the printing
    // order and stops at the first gap. An empty DORate counts as present, whereas an unknown
    // element in front hides all the children behind it.
    const std::pair<std::string, std::string_view> cases[] = {
        {replaced("<Speed>12.5</Speed>", "<Speed>1</Speed><Speed>2</Speed>"),
         "Duplicate element in permutation: <Speed"},
        {Replaced(replaced("<GasRate>4.0</GasRate>", ""), "<Speed>12.5</Speed>", ""),
         "Missing mandatory element in permutation: <GasRate [0]"},
        {replaced("<DORate>1.0</DORate>", "<DORate/>"), ""},
        {replaced("<DORate>1.0</DORate>", "<DORateX>5</DORateX>"), "White space expected after TAG"},
        {"<LegPerformance/>", "Char expected: >\n"},
        {replaced("</LegPerformance>", "<Other/></LegPerformance>"), "String expected: </LegPerformance>\n"},
        {replaced("<DORate>1.0</DORate>", "<Other/><DORate>1.0</DORate>"),
         "Missing mandatory element in permutation: <DORate [0]"},
    };
    for (const auto& [text, message] : cases) EXPECT_EQ(MessageOf<Performance>(text), message) << text;
}

// In printing order. WeatherText numbers the children by their position here, so AirPressure is
// 1.0 and WindWaveMeanPeriod 14.0; moving a name changes the values the tests expect.
const char* const kWeatherNames[] = {
    "AirPressure", "OceanCurrentDir", "OceanCurrentSpeed", "Precipitation",       "SeaSurfaceTemperature",
    "SwellDir",    "SwellHeight",     "SwellMeanPeriod",   "TotalSignWaveHeight", "WindDir",
    "WindSpeed",   "WindWaveDir",     "WindWaveHeight",    "WindWaveMeanPeriod"};

/// A weather element with every child n, counting from 1, except those given.
std::string WeatherText(std::initializer_list<std::pair<std::string_view, std::string_view>> changes = {},
                        bool reversed = false) {
    // The children are collected separately first, because the reversal has to turn whole elements
    // and not characters.
    std::vector<std::string> children;
    int n = 0;
    for (const char* name : kWeatherNames) {
        // The count goes on even for a child that is replaced below, so a change to one child
        // leaves the numbers of the others as they were.
        std::string child = std::string("<") + name + ">" + std::to_string(++n) + ".0</" + name + ">";
        for (const auto& [changed, replacement] : changes) {
            // The replacement is the complete element, not its content. An empty string removes
            // the child, and two elements in one string make a duplicate. A name that is not in
            // the list changes nothing.
            if (changed == name) child = replacement;
        }
        children.push_back(child);
    }
    if (reversed) std::reverse(children.begin(), children.end());
    std::string text = "<LegWeather>";
    for (const std::string& child : children) text += child;
    return text + "</LegWeather>";
}

TEST(RoutingWeather, FourteenValuesWithTheirFlags) {
    EXPECT_EQ(Reprinted<Weather>(WeatherText()), WeatherText());
    EXPECT_EQ(Reprinted<Weather>(WeatherText({}, true)), WeatherText());
    // The 12 characters cut off are the start tag "<LegWeather>", which is put back with an
    // unknown attribute.
    EXPECT_EQ(Reprinted<Weather>("<LegWeather foo=\"bar\">" + WeatherText().substr(12)), WeatherText());

    // Both values are 0 afterwards, and only the flags tell them apart: the empty SwellHeight was
    // not given, the WindSpeed of 0 was. Again xsi:nil does not matter.
    const Reading flags = ReadElementOf<Weather>(
        WeatherText({{"SwellHeight", "<SwellHeight/>"}, {"WindSpeed", "<WindSpeed xsi:nil='true'> 0 </WindSpeed>"}}));
    ASSERT_NE(flags.root, nullptr) << flags.message;
    EXPECT_EQ(flags.root->SwellHeight, 0.0);
    EXPECT_FALSE(flags.root->HasSwellHeight);
    EXPECT_EQ(flags.root->WindSpeed, 0.0);
    EXPECT_TRUE(flags.root->HasWindSpeed);
    EXPECT_TRUE(flags.root->HasAirPressure);
    EXPECT_EQ(flags.root->WindWaveMeanPeriod, 14.0);
    // What was sent as 0 is written as 0.0, what was left empty stays empty: both read back as they were.
    const std::string printed = Printed(*flags.root);
    EXPECT_EQ(printed, WeatherText({{"SwellHeight", "<SwellHeight/>"}, {"WindSpeed", "<WindSpeed>0.0</WindSpeed>"}}));
    const Reading back = ReadElementOf<Weather>(printed);
    ASSERT_NE(back.root, nullptr) << back.message;
    EXPECT_FALSE(back.root->HasSwellHeight);
    EXPECT_TRUE(back.root->HasWindSpeed);

    // Setting a value other than 0 is enough to have it written; no flag is set here. The
    // untouched children appear as empty elements, because all fourteen must be present for the
    // text to be read.
    Weather calm;
    calm.WindDir = 90;
    EXPECT_TRUE(Printed(calm).starts_with("<LegWeather><AirPressure/><OceanCurrentDir/>"));
    EXPECT_NE(Printed(calm).find("<WindDir>90.0</WindDir><WindSpeed/>"), std::string::npos);

    // If several children are missing, the first in printing order is named, here AirPressure and
    // not WindDir. "<WindDirection>" is taken for WindDir up to the point where the name goes on.
    // "north" gives no number, so the reader already expects the end tag at the n.
    const std::pair<std::string, std::string_view> cases[] = {
        {WeatherText({{"WindWaveMeanPeriod", ""}}),
         "Missing mandatory element in permutation: <WindWaveMeanPeriod [0]"},
        {WeatherText({{"AirPressure", ""}, {"WindDir", ""}}),
         "Missing mandatory element in permutation: <AirPressure [0]"},
        {WeatherText({{"WindDir", "<WindDir>1</WindDir><WindDir>2</WindDir>"}}),
         "Duplicate element in permutation: <WindDir"},
        {WeatherText({{"WindDir", "<WindDirection>1</WindDirection>"}}), "White space expected after TAG"},
        {WeatherText({{"WindDir", "<WindDir>1</Wind>"}}), "String expected: </WindDir>\n"},
        {WeatherText({{"WindDir", "<WindDir>north</WindDir>"}}), "String expected: </WindDir>\n"},
        {WeatherText({{"WindDir", "<WindDir/ >"}}), "Char expected: >\n"},
        {"<LegWeather/>", "Char expected: >\n"},
    };
    for (const auto& [text, message] : cases) EXPECT_EQ(MessageOf<Weather>(text), message) << text;
}

// The printer's own form again. The flags are in capitals, since this class uses the lenient
// boolean and not the enumeration of Waypoint. The start tag is 21 characters long, which is the
// offset used by the insertions below.
constexpr std::string_view kPerformanceWaypoint =
    "<PerformanceWaypoint><Lat>1.0</Lat><LegCourse>2.0</LegCourse><LegDistance>3.0</LegDistance>"
    "<LegDuration>PT1H</LegDuration><LegDurationHours>1.0</LegDurationHours>"
    "<LegIsSpeedOptimizable>TRUE</LegIsSpeedOptimizable><LegIsTrackOptimizable>TRUE</LegIsTrackOptimizable>"
    "<LegSpeedSetting>12.0</LegSpeedSetting><LegType>RL</LegType><Lon>4.0</Lon>"
    "<StoppageDurationHours>0.5</StoppageDurationHours><Time>t</Time><WaypointType>Perf</WaypointType>"
    "</PerformanceWaypoint>";

TEST(RoutingPerformanceWaypoint, PermutationOfTwenty) {
    EXPECT_EQ(Reprinted<PerformanceWaypoint>(kPerformanceWaypoint), kPerformanceWaypoint);
    // The StoppageDuration of 0 is read but does not appear in the reprint, which is why the
    // result still equals the constant.
    EXPECT_EQ(Reprinted<PerformanceWaypoint>(
                  "<PerformanceWaypoint><WaypointType>Perf</WaypointType><Time>t</Time><StoppageDurationHours>0.5"
                  "</StoppageDurationHours><StoppageDuration>0</StoppageDuration><Lon>4</Lon><LegType>RL</LegType>"
                  "<LegSpeedSetting>12</LegSpeedSetting><LegIsTrackOptimizable>yes</LegIsTrackOptimizable>"
                  "<LegIsSpeedOptimizable>1</LegIsSpeedOptimizable><LegDurationHours>1</LegDurationHours>"
                  "<LegDuration>PT1H</LegDuration><LegDistance>3</LegDistance><LegCourse>2</LegCourse><Lat>1</Lat>"
                  "</PerformanceWaypoint>"),
              kPerformanceWaypoint);

    // LegDuration and StoppageDuration are also the beginnings of LegDurationHours and
    // StoppageDurationHours. All four are present here, so the checks show that the longer names
    // are not mistaken for the shorter ones.
    const Reading stop = ReadElementOf<PerformanceWaypoint>(
        std::string(kPerformanceWaypoint).replace(21, 0, "<StoppageDuration>0</StoppageDuration>"));
    ASSERT_NE(stop.root, nullptr) << stop.message;
    EXPECT_TRUE(stop.root->HasStoppageDuration);
    EXPECT_TRUE(stop.root->HasStoppageDurationHours);
    EXPECT_EQ(stop.root->LegDuration, "PT1H");
    EXPECT_EQ(stop.root->LegDurationHours, 1.0);

    // The mandatory children are written with 0.0, FALSE or empty content, and the result reads
    // back without a message. LegDuration and both stoppage values are optional and left out.
    // LegSpeedSetting is written here, unlike in an unset Waypoint.
    PerformanceWaypoint unset;
    EXPECT_EQ(Printed(unset),
              "<PerformanceWaypoint><Lat>0.0</Lat><LegCourse>0.0</LegCourse><LegDistance>0.0</LegDistance>"
              "<LegDurationHours>0.0</LegDurationHours><LegIsSpeedOptimizable>FALSE</LegIsSpeedOptimizable>"
              "<LegIsTrackOptimizable>FALSE</LegIsTrackOptimizable><LegSpeedSetting>0.0</LegSpeedSetting>"
              "<LegType></LegType><Lon>0.0</Lon><Time></Time><WaypointType></WaypointType></PerformanceWaypoint>");
    EXPECT_EQ(MessageOf<PerformanceWaypoint>(Printed(unset)), "");

    // Like the function for Waypoint, but takes several names. Time can be removed here, since it
    // has no attribute in this constant.
    const auto without = [](std::initializer_list<std::string_view> children) {
        std::string text(kPerformanceWaypoint);
        for (const std::string_view child : children) {
            const std::size_t at = text.find("<" + std::string(child) + ">");
            const std::size_t end = text.find("</" + std::string(child) + ">") + child.size() + 3;
            text.erase(at, end - at);
        }
        return text;
    };
    // Removing Lat and putting "<Lat/>" at offset 21 leaves it present but empty, which is
    // accepted. The empty LegWeather is refused by the weather element itself, which needs its
    // fourteen children, so errors of a nested element reach the outer message.
    const std::pair<std::string, std::string_view> cases[] = {
        {std::string(kPerformanceWaypoint).replace(21, 0, "<Lat>1</Lat>"), "Duplicate element in permutation: <Lat"},
        {without({"Lat", "Time"}), "Missing mandatory element in permutation: <Lat [0]"},
        {without({"Time"}), "Missing mandatory element in permutation: <Time [0]"},
        {without({"LegDurationHours"}), "Missing mandatory element in permutation: <LegDurationHours [0]"},
        {without({"Lat"}).replace(21, 0, "<Lat/>"), ""},
        {std::string(kPerformanceWaypoint).replace(21, 0, "<LatX>1</LatX>"), "White space expected after TAG"},
        {std::string(kPerformanceWaypoint).replace(21, 0, "<LegDurationHours>1</LegDurationHours>"),
         "Duplicate element in permutation: <LegDurationHours"},
        {"<PerformanceWaypoint/>", "Char expected: >\n"},
        {std::string(kPerformanceWaypoint).replace(21, 0, "<LegWeather/>"), "Char expected: >\n"},
    };
    for (const auto& [text, message] : cases) EXPECT_EQ(MessageOf<PerformanceWaypoint>(text), message) << text;
}

TEST(RoutingEvaluatedRoute, TotalsByTheirFlags) {
    const Reading empty = ReadElementOf<EvaluatedRoute>("<evaluatedRoute/>");
    ASSERT_NE(empty.root, nullptr) << empty.message;
    EXPECT_EQ(empty.root->GetWaypointCount(), 0);
    // An index beyond the list gives null, so a caller can test the pointer instead of the count.
    EXPECT_EQ(empty.root->GetWaypoint(0), nullptr);
    // The flag decides for totals: a TotalDistance sent as 0 is written again, an empty
    // TotalFuelConsumptionFO is not. This differs from the optional reals of the loading
    // conditions, where 0 is left out.
    EXPECT_EQ(Reprinted<EvaluatedRoute>(
                  "<evaluatedRoute><Waypoints></Waypoints><TotalDistance>0</TotalDistance><TotalFuelConsumptionFO/>"
                  "</evaluatedRoute>"),
              "<evaluatedRoute><TotalDistance>0.0</TotalDistance></evaluatedRoute>");
    // RouteId comes before the totals, so after TotalDistance it is no longer expected. In the
    // second case an element that is not a waypoint ends the list, and the end tag of the wrapper
    // is missing.
    EXPECT_EQ(MessageOf<EvaluatedRoute>("<evaluatedRoute><TotalDistance>1</TotalDistance><RouteId>r</RouteId>"
                                        "</evaluatedRoute>"),
              "String expected: </evaluatedRoute>\n");
    EXPECT_EQ(MessageOf<EvaluatedRoute>("<evaluatedRoute><Waypoints><Other/></Waypoints></evaluatedRoute>"),
              "String expected: </Waypoints>\n");
}

TEST(RoutingFactory, FortyOneClassesInSlotOrder) {
    // The position in this list is part of the test: slot 0 has type code 7801 and slot 40 has
    // 7841. An entry inserted in the middle shifts the codes expected for all that follow.
    const ElementInfo& (*const classes[])() = {
        &Route::Info,
        &Waypoint::Info,
        &Nillable_Value::Info,
        &BasicLoadingCondition::Info,
        &Ticket::Info,
        &TicketStatus::Info,
        &OptimizerSettings::Info,
        &OptimizerExplicitCosts::Info,
        &ExtendedLoadingCondition::Info,
        &LngTankFill::Info,
        &SectionWeight::Info,
        &VesselPosition::Info,
        &DynStabCriteria::Info,
        &EvaluatedRoute::Info,
        &PerformanceWaypoint::Info,
        &Dynamics::Info,
        &Acceleration::Info,
        &DoubleMetric::Info,
        &ArrayOfDoubleType::Info,
        &DynamicStability::Info,
        &BoolMetric::Info,
        &ArrayOfBooleanType::Info,
        &EffectiveHeelAngle::Info,
        &GirderBendingMoment::Info,
        &BendingMoment::Info,
        &LngTankSloshing::Info,
        &RelativeMotion::Info,
        &BodyMotion::Info,
        &Performance::Info,
        &Weather::Info,
        &Request::Info,
        &Response::Info,
        &LegTypeEnum::Info,
        &WaypointTypeEnum::Info,
        &CalculationStatusEnum::Info,
        &OptimizerAccuracyEnum::Info,
        &OptimizerGeographicSpreadEnum::Info,
        &OptimizerPriorityEnum::Info,
        &RequestTypeEnum::Info,
        &boolean_element::Info,
        &sw_double::Info,
    };
    ASSERT_EQ(std::size(classes), 41u);
    for (std::size_t slot = 0; slot < std::size(classes); ++slot) {
        const ElementInfo& info = classes[slot]();
        EXPECT_EQ(info.typeCode, 7801 + static_cast<int>(slot)) << info.className;
        // Creates through the table and asks the object itself, so a create function entered for
        // the wrong class is found. The same is then asked of a clone, which must keep its class.
        EXPECT_EQ(info.create()->TypeCode(), info.typeCode) << info.className;
        EXPECT_EQ(info.create()->Clone()->TypeCode(), info.typeCode) << info.className;
    }
    // Weather is in slot 29, hence 7801 + 29 = 7830. The two lines below are classes whose element
    // name differs from the class name.
    EXPECT_EQ(SWRoutingFactory::CreateWeather()->TypeCode(), 7830);
    EXPECT_EQ(Weather::Info().element, "LegWeather");
    EXPECT_EQ(GirderBendingMoment::Info().element, "GirderVerticalBendingMoments");
}

std::unique_ptr<xmlBBase> NoMemory() {
    // Behaves like a create function that got no memory, so the failure can be tested without
    // using any up.
    return nullptr;
}

/// A waypoint for which no memory can be had.
const ElementInfo& UnmadeWaypoint() {
    // Tags and type code are those of Waypoint; the create function is the one that returns null.
    // The object is static because the caller keeps a reference to it. The initialiser goes by
    // position, so a change to the fields of ElementInfo has to be followed here.
    static const ElementInfo kInfo{"Waypoint", "Waypoint",        "Waypoint",     "<Waypoint", "</Waypoint>",
                                   7802,       EndForm::kContent, false,          {},          {},
                                   nullptr,    &NoMemory,         kRoutingSchema, true};
    return kInfo;
}

TEST(RoutingFactory, ElementWithoutMemoryFailsItsDocument) {
    // A route whose waypoints cannot be made must not read as a route without them.
    static constexpr MemberRow kRows[] = {
        {"Waypoints", "<Waypoints", "</Waypoints>", MemberKind::kWrapper, Use::kOptional, Written::kWhenSet, 0,
         &xmlb_detail::Slot<&Route::Waypoints>, nullptr, &UnmadeWaypoint, nullptr},
    };
    // Takes over the description of Route but replaces its rows by the single one above. Waypoints
    // is then the only child looked for, neither ETD nor RouteSpeedSetting is demanded, and the
    // items are made through UnmadeWaypoint.
    const ElementInfo& route = Route::Info();
    const ElementInfo holder{route.className, route.element, route.label, route.startTag, route.endTag, route.typeCode,
                             route.reads,     false,         {},          kRows,          nullptr,      route.create,
                             route.schema,    false};
    // There is no route tag, because ParseElementContent is called directly and starts with the
    // children.
    const std::string text = "<Waypoints><Waypoint><Lat>1</Lat></Waypoint></Waypoints>";
    Scanner scanner(text);
    Route read;
    ParseElementContent(holder, read, scanner.context);
    // The failure must be an error on the context, naming the class, and no null entry may be left
    // in the list.
    EXPECT_EQ(scanner.Message(), "Cannot allocate an instance of Waypoint");
    EXPECT_EQ(read.GetWaypointCount(), 0);
}

}  // namespace
}  // namespace kestrova::routing
