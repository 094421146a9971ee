#include <QTimeZone>

#include "chartengine/tides/harmonics_file.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

QDateTime Utc(int day, int hour, int minute = 0) {
    return {QDate(2026, 6, day), QTime(hour, minute), QTimeZone::utc()};
}

/// One constituent of 30 degrees an hour, 1 m about a mean of 2 m, in phase with the start of the year: high water
/// at 00:00 and 12:00, low water at 06:00 and 18:00, every day.
HarmonicStation OneConstituentStation(StationKind kind = StationKind::kTide) {
    auto table = std::make_shared<ConstituentTable>();
    table->first_year = 2026;
    table->constituents.push_back({.name = "X2", .speed = 30, .equilibrium = {0}, .node_factor = {1}});
    HarmonicStation station{.record = 7, .name = "Test Harbour", .kind = kind, .datum = 2, .time_zone = "Etc/GMT+1"};
    station.terms.push_back({.constituent = 0, .amplitude = 1, .phase = 0});
    station.table = table;
    return station;
}

TEST(TidePrediction, TheTurningPointsOfOneConstituentAreExact) {
    const HarmonicStation station = OneConstituentStation();
    const std::vector<TideEvent> events = PredictEvents(station, Utc(1, 5), Utc(2, 5));
    const std::vector<TideEvent> expected = {
        {Utc(1, 6), 1, false}, {Utc(1, 12), 3, true}, {Utc(1, 18), 1, false}, {Utc(2, 0), 3, true}};
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].time, expected[i].time) << i;
        EXPECT_NEAR(events[i].value, expected[i].value, 1e-9) << i;
        EXPECT_EQ(events[i].high, expected[i].high) << i;
    }
    EXPECT_NEAR(PredictValue(station, Utc(1, 3)), 2, 1e-9) << "half way down";
    EXPECT_DOUBLE_EQ(StationZoneHours(station, Utc(1, 0)), 1) << "local time is an hour behind UTC";
}

TEST(TidePrediction, NextHighAndLowWaterAreTheFirstAheadOrNone) {
    const HarmonicStation station = OneConstituentStation();
    const std::vector<TideEvent> events = PredictEvents(station, Utc(1, 0, 1), Utc(2, 23));
    struct Case {
        QDateTime start;
        std::optional<QDateTime> high, low;
    };
    const Case cases[] = {
        {Utc(1, 5), Utc(1, 12), Utc(1, 6)},
        {Utc(1, 6), Utc(1, 12), Utc(1, 6)},  // at the moment of low water it is still the next
        {Utc(2, 13), std::nullopt, Utc(2, 18)},
        {Utc(2, 19), std::nullopt, std::nullopt},  // nothing ahead: the window shows "---"
    };
    for (const Case& c : cases) {
        const NextWaters next = NextHighAndLow(events, c.start);
        EXPECT_EQ(next.high ? std::optional(next.high->time) : std::nullopt, c.high)
            << c.start.toString().toStdString();
        EXPECT_EQ(next.low ? std::optional(next.low->time) : std::nullopt, c.low) << c.start.toString().toStdString();
    }
}

TEST(TidePrediction, AStreamRunsTheFloodOrTheEbbWay) {
    HarmonicStation station = OneConstituentStation(StationKind::kStream);
    station.datum = 0;
    station.flood_direction = 40;
    station.ebb_direction = 220;
    const StreamState flood = PredictStream(station, Utc(1, 0));
    EXPECT_NEAR(flood.speed, 1, 1e-9);
    EXPECT_EQ(flood.flood, true);
    EXPECT_EQ(flood.direction, 40);
    const StreamState ebb = PredictStream(station, Utc(1, 6));
    EXPECT_EQ(ebb.flood, false);
    EXPECT_EQ(ebb.direction, 220);
    const StreamState slack = PredictStream(station, Utc(1, 3));
    EXPECT_FALSE(slack.flood.has_value());
    EXPECT_FALSE(slack.direction.has_value());

    station.squared_rate = true;
    station.terms[0].amplitude = 4;
    EXPECT_NEAR(PredictStream(station, Utc(1, 6)).speed, 2, 1e-9) << "the square root of the sum";
}

TEST(TidePrediction, BostonHasTwoTidesADayOfASaneRange) {
    const QString path = HarmonicsFile::InstalledPath();
    if (path.isEmpty()) GTEST_SKIP() << "no tide data installed";
    const std::optional<HarmonicsFile> file = HarmonicsFile::Read(path);
    ASSERT_TRUE(file);
    const auto boston = std::ranges::find(file->stations, QStringLiteral("Boston, Boston Harbor, Massachusetts"),
                                          [](const HarmonicStationPtr& station) { return station->name; });
    ASSERT_NE(boston, file->stations.end());
    EXPECT_EQ((*boston)->kind, StationKind::kTide);
    EXPECT_EQ((*boston)->time_zone, "America/New_York");

    const QDateTime from(QDate(2026, 3, 2), QTime(0, 0), QTimeZone::utc());
    const std::vector<TideEvent> week = PredictEvents(**boston, from, from.addDays(7));
    ASSERT_GE(week.size(), 26u);
    ASSERT_LE(week.size(), 28u);
    for (std::size_t i = 0; i < week.size(); ++i) {
        const TideEvent& event = week[i];
        // Heights above chart datum (mean lower low water): a range of some 3 m.
        if (event.high) {
            EXPECT_GT(event.value, 2.2) << i;
            EXPECT_LT(event.value, 4.3) << i;
        } else {
            EXPECT_GT(event.value, -0.9) << i;
            EXPECT_LT(event.value, 0.8) << i;
        }
        if (i == 0) continue;
        EXPECT_NE(event.high, week[i - 1].high) << "high and low water take turns";
        const auto gap = week[i - 1].time.secsTo(event.time);
        EXPECT_GT(gap, 5 * 3600) << i;
        EXPECT_LT(gap, 7.5 * 3600) << i;
    }
    const auto stream = std::ranges::find_if(
        file->stations, [](const HarmonicStationPtr& station) { return station->kind == StationKind::kStream; });
    ASSERT_NE(stream, file->stations.end());
    EXPECT_TRUE((*stream)->flood_direction && (*stream)->ebb_direction) << "a stream station says where it runs";
}

}  // namespace
}  // namespace kestrova
