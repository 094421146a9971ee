/// A small answer of the routing service: four waypoints along 60 degrees north, three hours apart, whose wind rises
/// past 40 kn at the second waypoint and falls again.
#pragma once

#include <QDir>

#include <gtest/gtest.h>

#include "platform/text.h"
#include "support/test_support.h"
#include "weatherrouting/routing_request.h"
#include "weatherrouting/sw_routing_manager.h"
#include "xmlbind/document_files.h"

namespace kestrova {

// Request id used unless a test gives its own. WritePair also uses an id as the file name, so two
// responses written into one folder under this id overwrite each other.
inline constexpr char kAnswerId[] = "0b7c8a52-1f3e-4c2d-9a61-5d0e3f2a7b19";

// Weather of one leg, wind in knots and waves in metres, held at the waypoint the leg belongs to.
struct LegWeather {
    double wind = 0;
    double waves = 0;
};

// Builds one waypoint per entry of the list, so an empty list gives a route without waypoints.
// Everything but the position, time and weather is the same at each waypoint.
inline std::unique_ptr<routing::Response> MakeResponse(const std::vector<LegWeather>& weather) {
    using namespace routing;
    auto response = SWRoutingFactory::CreateResponse();
    response->SetResponseID("r");
    response->SetRequestID(kAnswerId);
    response->requestType = RequestTypeCode::kOptimizeRoute;
    response->status = CalculationStatusCode::kCompletedWithSuccess;
    response->SetTicketID("t");
    auto route = SWRoutingFactory::CreateEvaluatedRoute();
    route->SetRouteId("Skagen - Lindesnes (optimized)");
    for (std::size_t i = 0; i < weather.size(); ++i) {
        auto point = SWRoutingFactory::CreatePerformanceWaypoint();
        point->Lat = 60;
        // Half a degree of longitude at 60 degrees north is 0.5 * 60 * cos 60 = 15 nautical miles,
        // which agrees with LegDistance.
        point->Lon = 0.5 * static_cast<double>(i);
        point->LegDistance = 15;
        point->LegType = LegTypeCode::kRL;
        point->LegIsSpeedOptimizable = 1;
        point->LegSpeedSetting = 10;
        // Entry i falls at hour 3 * i of a single day, so at most eight entries keep the hour
        // below 24.
        point->SetTime(Format("2026-03-05T%02d:00:00", 3 * static_cast<int>(i)).toStdString());
        auto performance = SWRoutingFactory::CreatePerformance();
        performance->Speed = 10;
        // Tonnes per 24 hours: a leg of three hours burns 3.0 t, the figure the leg table test
        // expects.
        performance->FORate = 24;
        point->SetLegPerformance(std::move(performance));
        auto leg_weather = SWRoutingFactory::CreateWeather();
        leg_weather->WindSpeed = weather[i].wind;
        // The value and its Has flag are set together. The wind-wave period gets neither, and the
        // weather series test relies on that gap.
        leg_weather->HasWindSpeed = true;
        leg_weather->WindDir = 270;
        leg_weather->HasWindDir = true;
        leg_weather->TotalSignWaveHeight = weather[i].waves;
        leg_weather->HasTotalSignWaveHeight = true;
        point->SetLegWeather(std::move(leg_weather));
        route->AddWaypoint(std::move(point));
    }
    response->SetEvaluatedRoute(std::move(route));
    return response;
}

// Only the 45 kn entry lies above the manager's initial wind limit of 40 kn.
inline std::vector<LegWeather> StormWeather() {
    return {{20, 2}, {45, 3}, {30, 2}, {15, 1}};
}

inline R_typ StoredRoute(int waypoints = 3) {
    R_typ route;
    route.id = 7;
    route.name = "Skagen - Lindesnes";
    route.defaults.speed = 120;
    for (int i = 0; i < waypoints; ++i) {
        WP_typ point;
        // The default three waypoints run from 57.5 N 10.5 E to 58 N 8.5 E.
        point.Pos = ToGeoPoint(LatLon{.lat = 57.5 + 0.25 * i, .lon = 10.5 - 1.0 * i});
        point.LegDistance = 40;
        point.Course = 290;
        route.waypoints.push_back(point);
    }
    return route;
}

// Speeds are in tenths of a knot: 160 is shown as "16.0 kn" in the summary. The priority, shortest
// time, decides how the summary marks durations.
inline RoutingRequestForm OptimisingForm() {
    RoutingRequestForm form;
    form.route_name = "Skagen - Lindesnes";
    form.departure = QDateTime(QDate(2026, 3, 5), QTime(0, 0));
    form.arrival = QDateTime(QDate(2026, 3, 6), QTime(0, 0));
    form.priority = RoutingPriority::kShortestTime;
    form.draught = "9.29";
    form.speed_min = 80;
    form.speed_max = 160;
    return form;
}

template <class Element>
std::string PrintedDocument(const Element& element) {
    xmlBStringBuffer buffer;
    element.Print(buffer);
    // Copies the text out, because the buffer ends with this function.
    return std::string(buffer.View());
}

/// Writes "<id>.rsp" and "<id>.prc" into the folder, as the service does: the response names the request.
inline void WritePair(const QString& folder, const QString& id, routing::Response& response) {
    QDir().mkpath(folder);
    // Changes the caller's response, replacing the request id that MakeResponse gave it.
    response.SetRequestID(id.toStdString());
    // A failed ASSERT returns from this function only; the calling test runs on and fails later,
    // when it loads the file.
    ASSERT_TRUE(SaveUtf16File(folder + "/" + id + ".rsp", PrintedDocument(response), FileAccess::kShared));
    // The request has the same form and stored route whatever the response holds. A test that
    // needs another request must overwrite the .prc file afterwards.
    const auto request = BuildRoutingRequest(OptimisingForm(), StoredRoute(), id, QDate(2026, 3, 4));
    ASSERT_TRUE(SaveUtf16File(folder + "/" + id + ".prc", PrintRoutingRequest(*request), FileAccess::kShared));
}

}  // namespace kestrova
