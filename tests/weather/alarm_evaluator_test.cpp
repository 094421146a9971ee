/*
 * Feeds forecast values one at a time to an evaluator and checks the state it reaches.
 * SetCondition takes text in the form of the alarm condition's filter text, Evaluate adds a value
 * for one parameter and quantity, and State joins what is known so far. Reset returns the state to
 * unknown.
 */
#include "weather/alarm_evaluator.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

using State = WeatherAlarmState;

TEST(AlarmEvaluator, SetsJoinByOrAndTermsByAnd) {
    // Wind above 10.75 m/s and waves above 4 m, or pressure below 980 hPa.
    constexpr char kCondition[] = "4,15,>,10.750000&10,25,>,4.000000|1,5,<,98000.000000";
    struct Case {
        std::vector<std::tuple<int, int, double>> values;
        State state;
    };
    // One true set is enough, even with the pressure unknown. No alarm needs every set to be
    // refuted: waves of 3 fail the first set and 101000 the second. The last two rows put values
    // exactly on a limit, which does not count as beyond it.
    const std::vector<Case> cases{
        {{}, State::kUnknown},
        {{{4, 15, 12.0}}, State::kUnknown},  // The waves and the pressure are not known yet.
        {{{4, 15, 12.0}, {10, 25, 5.0}}, State::kAlarm},
        {{{4, 15, 12.0}, {10, 25, 3.0}, {1, 5, 101000}}, State::kNoAlarm},
        {{{4, 15, 10.75}, {10, 25, 5.0}, {1, 5, 97000}}, State::kAlarm},
        {{{4, 15, 10.75}, {10, 25, 5.0}, {1, 5, 98000}}, State::kNoAlarm},
    };
    for (const Case& test : cases) {
        WeatherAlarmEvaluator evaluator;
        ASSERT_TRUE(evaluator.SetCondition(kCondition));
        for (const auto& [parameter, quantity, value] : test.values) evaluator.Evaluate(parameter, quantity, value);
        EXPECT_EQ(evaluator.State(), test.state) << test.values.size();
        evaluator.Reset();
        EXPECT_EQ(evaluator.State(), State::kUnknown);
    }
}

TEST(AlarmEvaluator, RelationsAndBadTexts) {
    // Each relation compares 100 with 100, so those that admit equality hold.
    const std::vector<std::pair<const char*, bool>> relations{{"1,5,>=,100", true}, {"1,5,<=,100", true},
                                                              {"1,5,=,100", true},  {"1,5,!=,100", false},
                                                              {"1,5,>,100", false}, {"1,5,<,100", false}};
    for (const auto& [text, alarm] : relations) {
        WeatherAlarmEvaluator evaluator;
        ASSERT_TRUE(evaluator.SetCondition(text));
        EXPECT_EQ(evaluator.Evaluate(1, 5, 100), alarm ? State::kAlarm : State::kNoAlarm) << text;
    }
    WeatherAlarmEvaluator evaluator;
    // A missing value, an unknown relation, a quantity that is no number, and a value too large
    // for a double.
    for (const char* bad : {"1,5,>", "1,5,~,3", "1,x,>,3", "1,5,>,3e999"})
        EXPECT_FALSE(evaluator.SetCondition(bad)) << bad;
    EXPECT_FALSE(evaluator.HasCondition());
    // Without a condition nothing is an alarm.
    ASSERT_TRUE(evaluator.SetCondition(""));
    EXPECT_EQ(evaluator.Evaluate(1, 5, 90000), State::kNoAlarm);
}

}  // namespace
}  // namespace kestrova
