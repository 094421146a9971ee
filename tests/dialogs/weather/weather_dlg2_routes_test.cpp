/*
 * Sends a scheduled route through a loaded forecast and compares the alarm state of its analysed
 * points with the wind read directly from the same grids. The graph of that route is then checked
 * for the alarm bands and for gaps where the forecast has ended.
 */
#include "weather_alarms_fixture.h"

namespace kestrova {
namespace {

TEST_F(WeatherAlarmsTest, AWindAlarmMarksTheRouteWhereTheForecastHasIt) {
    SKIP_WITHOUT_TEST_DATA();
    ASSERT_TRUE(LoadGfs());
    AddWindAlarm(5);
    // Along 40 N from 30 W to 12 E, one point an hour, and on past the forecast's end.
    const double start = manager_.GetForecastDataObject().grids->StartTime();
    std::vector<TWRoutePoint> points;
    // Hour 100 lies at -30 + 42 = 12 E; with a forecast of 72 h, the points from hour 73 on have
    // no wind.
    for (int hour = 0; hour <= 100; ++hour) {
        points.push_back({.time = static_cast<std::int64_t>(start) + std::int64_t{hour} * 3600,
                          .position = ToGeoPoint(LatLon{40, -30 + hour * 0.42}),
                          .speed = 20,
                          .course = 90});
    }
    route_ = points;
    Find("sbtAlarms")->click();
    Tick(0, true);
    const auto& analysed = window_.RoutePoints(0);
    ASSERT_FALSE(analysed.empty());
    int alarms = 0;
    for (const WeatherSchedulePoint& point : analysed) {
        const LatLon place = ToLatLon(point.point.position);
        const auto u = manager_.GetForecastDataObject().grids->Value(
            4, quantity::kSpeed, static_cast<double>(point.point.time), place.lat, place.lon);
        // Points without a wind value are left out, so the count below must prove that some alarm
        // was really compared.
        if (!u) continue;
        // The limit itself raises no alarm: 10.8 expects 2, 10.75 expects 1.
        EXPECT_EQ(point.AlarmResult, *u > 10.75 ? 2 : 1) << point.point.time << " " << *u;
        alarms += point.AlarmResult == 2;
    }
    EXPECT_GT(alarms, 0) << "the route meets wind above force 5";

    // The graph of that route: the alarm state as bands, and nothing past the forecast's end.
    Find("sbtTimeline")->click();
    WeatherGraphPage& page = window_.GraphPage();
    EXPECT_EQ(page.GraphType(), WeatherGraphPage::kRoute1) << "a scheduled route is graphed at once";
    const WeatherGraph& graph = page.Graph();
    ASSERT_NE(graph.Series(kAlarmZoneParameter, kAlarmZoneQuantity), nullptr);
    EXPECT_TRUE(graph.IsSeriesShown(kAlarmZoneParameter, kAlarmZoneQuantity));
    const WeatherGraphSeries* wind = graph.Series(4, quantity::kSpeed);
    ASSERT_NE(wind, nullptr);
    ASSERT_EQ(wind->values.size(), graph.Data().times.size());
    EXPECT_TRUE(std::isnan(wind->values.back())) << "the forecast ends at 72 h";
    EXPECT_FALSE(std::isnan(wind->values.front()));
    const DayCount last = graph.Data().times.back();
    // Times count in days, so 1/48 is half an hour: this asks between graph times, where
    // interpolation could invent a value.
    EXPECT_FALSE(graph.ValueAt(4, quantity::kSpeed, last - 1.0 / 48)) << "no value is made up past the end";
}

}  // namespace
}  // namespace kestrova
