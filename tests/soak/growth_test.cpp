#include "soak/growth.h"

#include <vector>

#include <gtest/gtest.h>

namespace kestrova {
namespace {

constexpr std::size_t kHour = 60;

/// A sample a minute for `hours` after the warm-up, of a figure that `at` gives for each minute.
template <typename At>
std::vector<std::int64_t> Minutes(int hours, At at) {
    std::vector<std::int64_t> values;
    for (int minute = 0; minute < hours * 60; ++minute) values.push_back(at(minute));
    return values;
}

TEST(Growth, NewHighsCountsOnlyWhatRisesAboveAllBefore) {
    EXPECT_EQ(NewHighs(std::vector<std::int64_t>{}), 0);
    EXPECT_EQ(NewHighs(std::vector<std::int64_t>{5, 4, 5, 5, 3}), 0);
    EXPECT_EQ(NewHighs(std::vector<std::int64_t>{5, 6, 6, 6}), 1);
    EXPECT_EQ(NewHighs(std::vector<std::int64_t>{5, 7, 6, 8}), 2);
}

// Each as a day's run records it (23 hours after the warm-up) and as the three-hour cut does (two).
TEST(Growth, SoundFiguresDoNotKeepRising) {
    struct Case {
        const char* what;
        Judged judged;
        std::int64_t (*at)(int minute);
    };
    const Case cases[] = {
        // The pool's idle workers end in the first hour and are all back from the second on.
        {"a pool that refills", Judged::kFloors, [](int m) -> std::int64_t { return m < 50 ? 37 : 39 + (m % 3 == 0); }},
        // The journal of the depth records, from their first write on.
        {"a journal opened late", Judged::kHighs, [](int m) -> std::int64_t { return m < 100 ? 21 : 22; }},
        {"steady", Judged::kHighs, [](int) -> std::int64_t { return 47; }},
        // Files that the writer threads have open for a moment, now and then at a sample: judged by the floors.
        {"files open for a moment", Judged::kFloors,
         [](int m) -> std::int64_t { return 21 + (m % 97 == 5) + 2 * (m % 173 == 11); }},
    };
    for (const Case& c : cases) {
        for (const int hours : {23, 2}) {
            EXPECT_LT(RisesOverWindows(Minutes(hours, c.at), kHour, c.judged), kRisesForGrowth) << c.what << hours;
        }
    }
}

TEST(Growth, LeaksKeepRising) {
    // One descriptor every five minutes; one thread every twenty, beside a pool that swings by two.
    const auto descriptors = [](int m) -> std::int64_t { return 21 + m / 5; };
    const auto threads = [](int m) -> std::int64_t { return 37 + (m % 7 < 3 ? 0 : 2) + m / 20; };
    // The same leak beside files open for a moment is found by the floors too.
    const auto beside_moments = [](int m) -> std::int64_t { return 21 + m / 5 + 2 * (m % 97 == 5); };
    for (const int hours : {23, 2}) {
        EXPECT_GE(RisesOverWindows(Minutes(hours, descriptors), kHour, Judged::kHighs), kRisesForGrowth) << hours;
        EXPECT_GE(RisesOverWindows(Minutes(hours, beside_moments), kHour, Judged::kFloors), kRisesForGrowth) << hours;
        EXPECT_GE(RisesOverWindows(Minutes(hours, threads), kHour, Judged::kFloors), kRisesForGrowth) << hours;
    }
    // A slow one: a descriptor every four hours of the day.
    const auto slow = [](int m) -> std::int64_t { return 21 + m / 240; };
    EXPECT_GE(RisesOverWindows(Minutes(23, slow), kHour, Judged::kHighs), kRisesForGrowth);
    EXPECT_GE(RisesOverWindows(Minutes(23, slow), kHour, Judged::kFloors), kRisesForGrowth);
}

}  // namespace
}  // namespace kestrova
