/*
 * Checks tide and stream predictions at two levels. A made-up station with a single constituent
 * gives turning points that can be computed by hand, and it serves for the event list, the next
 * high and low water, and the direction and speed of a stream. The installed harmonics file then
 * supplies a real station, whose week of events is tested for plausibility and against figures
 * computed separately. Those last tests skip where no tide data is installed.
 */
#include <QTimeZone>
#include <cmath>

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
    // The value is the datum plus the amplitude times the cosine of speed times hours since the
    // start of the year. 1 June is 151 days or 3624 hours in, exactly 302 cycles of 12 hours, so
    // each day starts at high water. The factors are given for 2026 alone, the year that Utc uses.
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
    // The window runs from 05:00 to 05:00 the next day and so holds four turning points, with
    // heights of 2 - 1 and 2 + 1 metres.
    const std::vector<TideEvent> events = PredictEvents(station, Utc(1, 5), Utc(2, 5));
    const std::vector<TideEvent> expected = {
        {Utc(1, 6), 1, false}, {Utc(1, 12), 3, true}, {Utc(1, 18), 1, false}, {Utc(2, 0), 3, true}};
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].time, expected[i].time) << i;
        EXPECT_NEAR(events[i].value, expected[i].value, 1e-9) << i;
        EXPECT_EQ(events[i].high, expected[i].high) << i;
    }
    // Three hours are 90 degrees, where the cosine is zero and only the datum of 2 m is left.
    EXPECT_NEAR(PredictValue(station, Utc(1, 3)), 2, 1e-9) << "half way down";
    // The sign in Etc zone names is reversed: GMT+1 lies west of Greenwich. The function counts
    // the same way, positive for a zone behind UTC.
    EXPECT_DOUBLE_EQ(StationZoneHours(station, Utc(1, 0)), 1) << "local time is an hour behind UTC";
}

TEST(TidePrediction, NextHighAndLowWaterAreTheFirstAheadOrNone) {
    const HarmonicStation station = OneConstituentStation();
    // The list starts a minute after the high water of 00:00 and ends before that of the following
    // midnight. Its last event is the low water at 18:00 on the 2nd, which is why the later cases
    // find nothing ahead.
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
        // Comparing optionals covers both sides of the rule: a missing event must be expected as
        // missing, and a found one must have the right time.
        EXPECT_EQ(next.high ? std::optional(next.high->time) : std::nullopt, c.high)
            << c.start.toString().toStdString();
        EXPECT_EQ(next.low ? std::optional(next.low->time) : std::nullopt, c.low) << c.start.toString().toStdString();
    }
}

TEST(TidePrediction, AStreamRunsTheFloodOrTheEbbWay) {
    HarmonicStation station = OneConstituentStation(StationKind::kStream);
    // Without a datum the sum swings between +1 and -1. With the 2 m of the tide station it would
    // stay between 1 and 3 and never turn to the ebb.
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
    // At a quarter of the cycle the sum passes through zero, so the stream runs neither way and
    // has no direction to report.
    const StreamState slack = PredictStream(station, Utc(1, 3));
    EXPECT_FALSE(slack.flood.has_value());
    EXPECT_FALSE(slack.direction.has_value());

    // At 06:00 the sum is now -4. The root is taken of its size, giving 2, and the speed stays
    // positive although the stream is ebbing.
    station.squared_rate = true;
    station.terms[0].amplitude = 4;
    EXPECT_NEAR(PredictStream(station, Utc(1, 6)).speed, 2, 1e-9) << "the square root of the sum";
}

/// The installed tide data, with Boston's station; skipped where none is installed.
class InstalledTides : public testing::Test {
protected:
    // A skip or a fatal failure here keeps the test body from running, so the tests may use file
    // and boston without checking them again.
    void SetUp() override {
        const QString path = HarmonicsFile::InstalledPath();
        if (path.isEmpty()) GTEST_SKIP() << "no tide data installed";
        file = HarmonicsFile::Read(path);
        ASSERT_TRUE(file);
        const auto found = std::ranges::find(file->stations, QStringLiteral("Boston, Boston Harbor, Massachusetts"),
                                             [](const HarmonicStationPtr& station) { return station->name; });
        ASSERT_NE(found, file->stations.end());
        boston = *found;
    }

    std::optional<HarmonicsFile> file;
    HarmonicStationPtr boston;
};

TEST_F(InstalledTides, BostonHasTwoTidesADayOfASaneRange) {
    EXPECT_EQ(boston->kind, StationKind::kTide);
    EXPECT_EQ(boston->time_zone, "America/New_York");

    const QDateTime from(QDate(2026, 3, 2), QTime(0, 0), QTimeZone::utc());
    const std::vector<TideEvent> week = PredictEvents(*boston, from, from.addDays(7));
    // High and low water follow each other after about 6.21 hours on average, which makes some 27
    // turning points in 168 hours. One more or less depends on where the week begins.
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
        // The first event has no predecessor to compare with.
        if (i == 0) continue;
        EXPECT_NE(event.high, week[i - 1].high) << "high and low water take turns";
        // The gap is signed, so its lower limit also proves that the events come in order of time.
        const auto gap = week[i - 1].time.secsTo(event.time);
        EXPECT_GT(gap, 5 * 3600) << i;
        EXPECT_LT(gap, 7.5 * 3600) << i;
    }
    const auto stream = std::ranges::find_if(
        file->stations, [](const HarmonicStationPtr& station) { return station->kind == StationKind::kStream; });
    ASSERT_NE(stream, file->stations.end());
    EXPECT_TRUE((*stream)->flood_direction && (*stream)->ebb_direction) << "a stream station says where it runs";
}

TEST_F(InstalledTides, BostonAgreesWithAnIndependentPrediction) {
    // Worked out apart from this code over the same constants: the astronomical arguments and node factors of the
    // main constituents computed for each minute, the minor ones from the file's yearly table, every minute summed,
    // and each turning point placed by a parabola through three samples.
    struct Water {
        // The text carries no zone, which matters where it is parsed below.
        const char* time;  ///< UTC.
        double metres;
        bool high;
    };
    const Water expected[] = {
        {"2026-03-02T02:57:40", 2.916, true}, {"2026-03-02T08:52:46", 0.013, false},
        {"2026-03-02T15:12:22", 3.292, true}, {"2026-03-02T21:29:37", -0.208, false},
        {"2026-03-03T03:45:17", 3.039, true}, {"2026-03-03T09:43:16", -0.084, false},
        {"2026-03-03T16:00:49", 3.300, true}, {"2026-03-03T22:13:50", -0.219, false},
        {"2026-03-04T04:28:26", 3.122, true}, {"2026-03-04T10:30:04", -0.135, false},
        {"2026-03-04T16:45:35", 3.255, true}, {"2026-03-04T22:55:11", -0.176, false},
        {"2026-03-05T05:08:41", 3.158, true}, {"2026-03-05T11:14:22", -0.135, false},
        {"2026-03-05T17:28:06", 3.163, true}, {"2026-03-05T23:35:00", -0.085, false},
        {"2026-03-06T05:47:21", 3.146, true}, {"2026-03-06T11:57:17", -0.087, false},
        {"2026-03-06T18:09:41", 3.035, true}, {"2026-03-07T00:14:23", 0.044, false},
        {"2026-03-07T06:25:48", 3.092, true}, {"2026-03-07T12:39:57", 0.003, false},
        {"2026-03-07T18:51:37", 2.883, true}, {"2026-03-08T00:54:24", 0.196, false},
        {"2026-03-08T07:05:25", 3.005, true}, {"2026-03-08T13:23:35", 0.123, false},
        {"2026-03-08T19:35:15", 2.721, true},
    };
    const QDateTime from(QDate(2026, 3, 2), QTime(0, 0), QTimeZone::utc());
    const std::vector<TideEvent> week = PredictEvents(*boston, from, from.addDays(7));
    // Must stop the test on a mismatch, because the loop indexes both lists by the same number.
    ASSERT_EQ(week.size(), std::size(expected));
    for (std::size_t i = 0; i < week.size(); ++i) {
        const QDateTime time = QDateTime::fromString(expected[i].time, Qt::ISODate);
        // Qt reads a text without a zone as local time. Rebuilding it from its date and time as
        // UTC keeps the machine's own zone from shifting the expected moments.
        const QDateTime when(time.date(), time.time(), QTimeZone::utc());
        // The curve is flat at a turning point, so the time is much less sharply fixed than the
        // height. With an amplitude of 1.5 m, three minutes to either side change the height by
        // only about half a millimetre.
        EXPECT_LE(std::abs(week[i].time.secsTo(when)), 3 * 60) << expected[i].time;
        EXPECT_NEAR(week[i].value, expected[i].metres, 0.02) << expected[i].time;
        EXPECT_EQ(week[i].high, expected[i].high) << expected[i].time;
    }
}

}  // namespace
}  // namespace kestrova
