/*
 * Checks the two texts exchanged with a weather routing service: the route list an answer is
 * turned into, and the request document that is sent out. The list tests take an answer made by
 * the fixture, change single waypoints or texts, and compare the lines from WriteRouteList or the
 * file that ConvertResponseToRouteList leaves beside the answer. The request tests build a request
 * from a form and a stored route and search its printed XML. The date is passed in and not read
 * from the clock, so expected texts stay fixed.
 */
#include <QLocale>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/text.h"
#include "weatherrouting/route_list_file.h"
#include "weatherrouting/routing_fixture.h"

namespace kestrova {
namespace {

// Speeds are in tenths of a knot, so 120 is 12 kn. A point line shows these as lane, turn radius,
// speed: 15,20,120.
constexpr RouteListDefaults kDefaults{.lane = 15, .speed = 120, .turn_radius = 20};
const QDate kToday(2026, 3, 4);

// Longitude is the first argument, but the list writes latitude first, in degrees and minutes:
// 10.25 becomes 010 degrees 15.000 minutes, -33.125 becomes 33 degrees 07.500 minutes south. Only
// a value above zero gets N or E, so zero comes out as S and W.
TEST(RouteList, PositionsAsTheListWritesThem) {
    EXPECT_EQ(FormatListPosition(10.25, 59.5), "5930.000,N,01015.000,E");
    EXPECT_EQ(FormatListPosition(-70.5, -33.125), "3307.500,S,07030.000,W");
    EXPECT_EQ(FormatListPosition(0, 0), "0000.000,S,00000.000,W");
}

// The first waypoint is written twice, once with 8 and once with 9, so four waypoints give five
// point lines. With two opening lines, five notes after the first waypoint and one closing note
// that makes 13.
TEST(RouteList, LinesOfAnOptimisedRoute) {
    auto response = MakeResponse(StormWeather());
    auto& route = *response->evaluatedRoute;
    route.GetWaypoint(1)->LegType = routing::LegTypeCode::kGC;  // short: sailed as a rhumb line
    // What is repeated is the type that was set, not the letter that was written: waypoint 1 shows
    // L because its leg is short, yet this one shows G, as its distance of 301 is long enough.
    route.GetWaypoint(2)->LegType = 0;                          // repeats the leg type before it
    route.GetWaypoint(2)->LegDistance = 301;
    // A speed of zero is replaced by the default: this waypoint shows 120 where the others show
    // 100.
    route.GetWaypoint(3)->LegPerformance->Speed = 0;
    route.GetWaypoint(3)->LegIsSpeedOptimizable = 0;
    // Hours in the answer, minutes in the list: 1.5 is written as 90.
    route.GetWaypoint(3)->StoppageDuration = 1.5;
    route.GetWaypoint(3)->HasStoppageDuration = true;
    const auto request = BuildRoutingRequest(OptimisingForm(), StoredRoute(), kAnswerId, kToday);

    QString error;
    const std::optional<QStringList> lines =
        WriteRouteList(*response, request.get(), kAnswerId, kDefaults, kToday, error);
    ASSERT_TRUE(lines) << (error).toStdString();
    // 30 characters, one more than a stored route's name: the bracket goes, not only its closing parenthesis.
    EXPECT_EQ(lines->mid(0, 3), (QStringList{"$PZWQAD", "$PZWQR,45.2,4,Skagen - Lindesnes",
                                             "$PZWQP,8,6000.000,N,00000.000,W,15,20,120,0,L,N,0"}));
    EXPECT_EQ(lines->at(3), "$PZWQP,9,6000.000,N,00000.000,W,15,0,100,0,L,N,0");
    // The last field of the {TG} note comes from the request's priority, which is why the request
    // is passed along with the response.
    EXPECT_EQ(lines->mid(4, 5),
              (QStringList{"$PZWQI,{FR}", "$PZWQI,{TO}", "$PZWQI,{OW}", "$PZWQI,{TG}SeaWare,Optimized,SailingTime",
                           QString("$PZWQI,{SW}") + kAnswerId}));
    EXPECT_EQ(lines->at(9), "$PZWQP,9,6000.000,N,00030.000,E,15,0,100,0,L,N,0");
    EXPECT_EQ(lines->at(10), "$PZWQP,9,6000.000,N,00100.000,E,15,0,100,0,G,N,0");
    EXPECT_EQ(lines->at(11), "$PZWQP,9,6000.000,N,00130.000,E,15,0,120,90,L,N,0");
    EXPECT_EQ(lines->at(12), "$PZWQI,Speed setting: 10.00 kn");
    EXPECT_EQ(lines->size(), 13);
}

// Commas separate fields and line breaks separate lines, so a name holding them could add a second
// route line. The comma, line break, dollar and asterisk characters are dropped and the rest stays
// in one field.
TEST(RouteList, ServiceTextsCannotForgeLinesOrFiles) {
    auto response = MakeResponse(StormWeather());
    response->evaluatedRoute->SetRouteId("Evil,1\r\n$PZWQR,0,1,Forged*");
    response->SetRequestID("../../etc/passwd\r\n$PZWQAD");
    QString error;
    const std::optional<QStringList> lines = WriteRouteList(*response, nullptr, kAnswerId, kDefaults, kToday, error);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->at(1), "$PZWQR,45.2,4,Evil1PZWQR01Forged");
    // The id written is the one the caller passes, not the one inside the response.
    EXPECT_TRUE(lines->contains(QString("$PZWQI,{SW}") + kAnswerId));
    for (const QString& line : *lines) EXPECT_FALSE(line.contains('\n') || line.contains('\r')) << (line).toStdString();
    // Without a request the optimisation's priority is unknown.
    EXPECT_TRUE(lines->contains("$PZWQI,{TG}SeaWare,Optimized"));
}

TEST(RouteList, NamesAndSpeeds) {
    auto response = MakeResponse(StormWeather());
    // The bracket is taken out before the name is shortened. Cutting to 29 characters first would
    // lose the x's; this way 23 characters remain and nothing needs cutting.
    response->evaluatedRoute->SetRouteId("Route from Skagen (optimized)xxxxx");  // 35 characters
    auto request = BuildRoutingRequest(OptimisingForm(), StoredRoute(), kAnswerId, kToday);
    // With empty defaults there is no speed to fall back on either, and the first point still gets
    // 10, which is 1 kn, not zero.
    request->route->RouteSpeedSetting = 0;
    QString error;
    QStringList lines = *WriteRouteList(*response, request.get(), kAnswerId, {}, kToday, error);
    EXPECT_EQ(lines[1], "$PZWQR,45.2,4,Route from Skagen xxxxx");
    EXPECT_TRUE(lines[2].endsWith(",0,0,10,0,L,N,0")) << (lines[2]).toStdString();

    response->evaluatedRoute->SetRouteId(std::nullopt);
    lines = *WriteRouteList(*response, request.get(), kAnswerId, {}, kToday, error);
    EXPECT_TRUE(lines[1].startsWith("$PZWQR,45.2,4,Seaware response ")) << (lines[1]).toStdString();

    response->evaluatedRoute->Waypoints.items.clear();
    EXPECT_FALSE(WriteRouteList(*response, request.get(), kAnswerId, {}, kToday, error));
    EXPECT_EQ(error, "The response does not contain any waypoints.");
}

// Only the path of the .rsp file is given; the request is found as the .prc file of the same name,
// so both must lie in one folder.
TEST(RouteList, ConversionWritesTheListBesideTheAnswer) {
    TempFolder folder;
    WritePair(folder.Path("Routing"), kAnswerId, *MakeResponse(StormWeather()));
    QString error;
    ASSERT_TRUE(
        ConvertResponseToRouteList(folder.Path(QString("Routing/") + kAnswerId + ".rsp"), kDefaults, kToday, error))
        << (error).toStdString();
    const QStringList lines = *ReadTextLines(folder.Path(QString("Routing/") + kAnswerId + ".lst"));
    // One line fewer than the 13 of the edited route above; here the waypoints are as the fixture
    // made them.
    EXPECT_EQ(lines.size(), 12);
    EXPECT_TRUE(folder.Read(QString("Routing/") + kAnswerId + ".lst").contains("\r\n"));

    // Without the .prc file the conversion fails and leaves the error text empty, so a caller has
    // to test the result and not the text.
    QFile::remove(folder.Path(QString("Routing/") + kAnswerId + ".prc"));
    EXPECT_FALSE(
        ConvertResponseToRouteList(folder.Path(QString("Routing/") + kAnswerId + ".rsp"), kDefaults, kToday, error));
    EXPECT_EQ(error, "");
}

/// A route holds 500 waypoints: an answer of more is refused with the reason, not cut, and a file larger than any
/// such answer is not read at all.
TEST(RouteList, AnAnswerOfMoreWaypointsThanARouteHoldsIsRefused) {
    TempFolder folder;
    const QString answer = folder.Path(QString("Routing/") + kAnswerId + ".rsp");
    // The largest count that fits, the first that does not, and one well beyond. The conversion
    // and LoadResponse must agree on the limit and on the message.
    for (const int count : {kMaxWaypoints, kMaxWaypoints + 1, 600}) {
        auto response = MakeResponse(std::vector<LegWeather>(static_cast<std::size_t>(count), {10, 1}));
        // Sets the waypoints 0.01 degrees apart, 0 to 4.99 for 500 of them, so that no two share a
        // position.
        for (int i = 0; i < count; ++i) response->evaluatedRoute->GetWaypoint(i)->Lon = 0.01 * i;
        WritePair(folder.Path("Routing"), kAnswerId, *response);
        QString error;
        SWRoutingManager manager;
        if (count == kMaxWaypoints) {
            ASSERT_TRUE(ConvertResponseToRouteList(answer, kDefaults, kToday, error)) << error.toStdString();
            // Lines with 9 come once for each waypoint; the extra line of the first waypoint has 8
            // and is not counted.
            EXPECT_EQ(ReadTextLines(folder.Path(QString("Routing/") + kAnswerId + ".lst"))->filter("$PZWQP,9").size(),
                      kMaxWaypoints);
            EXPECT_TRUE(manager.LoadResponse(answer, 1)) << manager.GetLastErrorText().toStdString();
            continue;
        }
        EXPECT_FALSE(ConvertResponseToRouteList(answer, kDefaults, kToday, error)) << count;
        EXPECT_EQ(error, "Too many waypoints in route");
        EXPECT_FALSE(manager.LoadResponse(answer, 1));
        EXPECT_EQ(manager.GetLastErrorText(), "Too many waypoints in route");
        EXPECT_FALSE(manager.HasRouteData(1));
    }

    QFile file(answer);
    // Stretches the last answer to one byte over the limit. The error now names the size and no
    // longer the 600 waypoints, so the size is tested before the content.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.resize(kLargestRoutingFile + 1));
    file.close();
    QString error;
    EXPECT_FALSE(ConvertResponseToRouteList(answer, kDefaults, kToday, error));
    EXPECT_EQ(error, Format("The file %s is larger than 16 MB", answer));
    EXPECT_FALSE(ReadRoutingTextFile(answer));
}

TEST(RoutingRequest, WhatTheDocumentSays) {
    RoutingRequestForm form = OptimisingForm();
    form.priority = RoutingPriority::kEvaluate;
    R_typ route = StoredRoute();
    // The stored route counts in minutes and tenths of a knot, the document in hours and knots: 90
    // becomes 1.5 and 95 becomes 9.5. A delay also makes the waypoint a Stop.
    route.waypoints[1].Delay = 90;
    route.waypoints[1].Speed = 95;
    auto request = BuildRoutingRequest(form, route, kAnswerId, kToday);
    ASSERT_TRUE(request);
    std::string text = PrintRoutingRequest(*request);
    // The heading names UTF-16 although this text is a std::string; the encoding is applied when
    // SaveUtf16File writes it.
    EXPECT_TRUE(text.starts_with("<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<Request xmlns:xsi=")) << text;
    EXPECT_NE(text.find("<requestType>EvaluateRoute</requestType>"), std::string::npos);
    EXPECT_EQ(text.find("optSettings"), std::string::npos);
    EXPECT_NE(text.find("<ETD>2026-03-05T00:00:00</ETD>"), std::string::npos);
    EXPECT_EQ(request->basicLoadingCondition->MeanDraught, 9.29);
    EXPECT_NE(text.find("<StoppageDuration>1.5</StoppageDuration>"), std::string::npos);
    EXPECT_NE(text.find("<WaypointType>Stop</WaypointType>"), std::string::npos);
    EXPECT_NE(text.find("<LegSpeedSetting>9.5</LegSpeedSetting>"), std::string::npos);
    EXPECT_NE(text.find("<Time xsi:nil=\"true\"></Time>"), std::string::npos);
    EXPECT_EQ(text.find("NoOfContainersInStack"), std::string::npos);
    const routing::Route& sent = *request->route;
    ASSERT_EQ(sent.GetWaypointCount(), 3);
    // Waypoint 1 was given a speed of its own above and waypoint 2 ends the route, so neither is
    // offered for speed optimisation.
    EXPECT_EQ(sent.Waypoints.At(0)->LegIsSpeedOptimizable, routing::BooleanEnumCode::kTrue);
    EXPECT_EQ(sent.Waypoints.At(1)->LegIsSpeedOptimizable, routing::BooleanEnumCode::kFalse);
    EXPECT_EQ(sent.Waypoints.At(2)->LegIsSpeedOptimizable, routing::BooleanEnumCode::kFalse);
    EXPECT_EQ(sent.Waypoints.At(2)->LegIsTrackOptimizable, routing::BooleanEnumCode::kFalse);

    // What the service hands back reads with the same reader.
    QString error;
    EXPECT_TRUE(ParseRequestText(text, error)) << (error).toStdString();

    form.priority = RoutingPriority::kLowestTotalCost;
    // The single price typed in the form fills both fuel cost elements.
    form.fuel_costs = "512.5";
    form.route_name.clear();
    text = PrintRoutingRequest(*BuildRoutingRequest(form, route, kAnswerId, kToday));
    EXPECT_NE(text.find("<Priority>LowestTotalCost</Priority>"), std::string::npos);
    EXPECT_NE(text.find("<TargetArrivalTime>2026-03-06T00:00:00</TargetArrivalTime>"), std::string::npos);
    EXPECT_NE(text.find("<HSFOCost>512.5</HSFOCost><LSDOCost>512.5</LSDOCost>"), std::string::npos) << text;
    EXPECT_NE(text.find("<RouteId>Route for optimization 4. "), std::string::npos);

    // A route of one waypoint and a route not yet stored, with id 0, give no request, so the
    // result must be tested before it is used.
    EXPECT_FALSE(BuildRoutingRequest(form, StoredRoute(1), kAnswerId, kToday));
    R_typ unsaved = StoredRoute();
    unsaved.id = 0;
    EXPECT_FALSE(BuildRoutingRequest(form, unsaved, kAnswerId, kToday));
}

// In German the point groups thousands, so reading "9.29" by the default locale would go wrong.
// Point and comma both count as the decimal sign, and text that is no number gives 0. The default
// locale holds for the whole process and is put back for later tests.
TEST(RoutingRequest, NumbersTypedWithAPointInAnyLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(FormNumber("9.29"), 9.29);
    EXPECT_EQ(FormNumber("9,5"), 9.5);
    EXPECT_EQ(FormNumber("x"), 0);
    QLocale::setDefault(before);
    EXPECT_TRUE(IsRequestId(NewRequestId()));
    // Ids become file names, so only the exact lower-case form is accepted, with nothing after it.
    EXPECT_FALSE(IsRequestId(QString(kAnswerId).toUpper()));
    EXPECT_FALSE(IsRequestId(QString(kAnswerId) + "/"));
}

}  // namespace
}  // namespace kestrova
