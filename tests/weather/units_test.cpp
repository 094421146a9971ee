/*
 * Pins down the unit conversions, Beaufort limits, unit lists and parameter table behind the
 * weather settings. Conversions and unit names are checked through static functions of the alarm
 * condition, and the defaults and view property keys through the parameter table. Many expected
 * values record particular behaviour, such as what happens to a target unit of another kind, so a
 * change that looks like a tidy-up can fail here.
 */
#include <gtest/gtest.h>

#include "support/test_support.h"
#include "weather/alarm_condition.h"
#include "weather/weather_objects.h"

namespace kestrova {
namespace {

using Condition = TWAlarmCondition;

// One call of ConvertValue and its result. The relation matters in these cases only when a
// Beaufort force is turned into a speed, because a force covers a range and the relation picks
// which end of it to use.
struct Conversion {
    std::uint32_t from;
    double value;
    std::uint32_t to;
    std::int32_t relation;
    double expected;
};

TEST(WeatherUnits, ConvertValueFollowsTheUnitTable) {
    // With no target unit, a value goes to a default partner: hectopascals to pascals, but pascals
    // to hectopascals. A target that does not suit the source is passed over, so 10 mph to feet
    // still gives metres per second, and 2 inches to feet gives 50.8 millimetres. "Above force 4"
    // means past its upper limit, 7.95 m/s, and "below force 4" means under its lower one, 5.45. A
    // fractional force is cut to a whole one first: 5.9 counts as 5 and gives 10.75.
    const Conversion cases[] = {
        {kUnitHectoPascal, 980, kUnitNone, kAbove, 98000},
        {kUnitHectoPascal, 1000, kUnitMmHg, kAbove, 750.062},
        {kUnitMmHg, 750.062, kUnitHectoPascal, kAbove, 1000},
        {kUnitPascal, 101320, kUnitNone, kAbove, 1013.2},
        {kUnitCelsius, 20, kUnitNone, kAbove, 293.15},
        {kUnitCelsius, 20, kUnitFahrenheit, kAbove, 68},
        {kUnitFahrenheit, 68, kUnitCelsius, kAbove, 20},
        {kUnitFahrenheit, 32, kUnitNone, kAbove, 273.15},
        {kUnitKelvin, 273.15, kUnitFahrenheit, kAbove, 32},
        {kUnitKnots, 10, kUnitNone, kAbove, 10 / 1.94254},
        {kUnitKnots, 10, kUnitMph, kAbove, 10 / 1.94254 * 2.23694},
        {kUnitMph, 10, kUnitFeet, kAbove, 10 / 2.23694},
        {kUnitCmPerSecond, 250, kUnitNone, kAbove, 2.5},
        {kUnitMetresPerSecond, 10.75, kUnitBeaufort, kAbove, 6},
        {kUnitBeaufort, 4, kUnitNone, kAbove, 7.95},
        {kUnitBeaufort, 4, kUnitNone, kBelow, 5.45},
        {kUnitBeaufort, 5.9, kUnitNone, kAbove, 10.75},
        {kUnitBeaufort, 11, kUnitNone, kAbove, 32.65},
        {kUnitBeaufort, 11, kUnitNone, kBelow, 28.45},
        {kUnitBeaufort, 5, kUnitKnots, kAbove, 10.75 * 1.94254},
        {kUnitFeet, 3, kUnitNone, kAbove, 0.9144},
        {kUnitFeet, 3, kUnitMillimetres, kAbove, 0.9144},
        {kUnitInches, 2, kUnitFeet, kAbove, 50.8},
        {kUnitMetres, 1, kUnitFeet, kAbove, 1 / 0.3048},
        {kUnitPercent, 42, kUnitMetres, kAbove, 42},
        {kUnitBeaufort, 3, kUnitBeaufort, kAbove, 3},  // equal units are copied
    };
    for (const Conversion& c : cases) {
        EXPECT_NEAR(Condition::ConvertValue(c.from, c.value, c.to, c.relation), c.expected, 1e-9)
            << c.from << " -> " << c.to << " of " << c.value;
    }
    // A literal result, so that the knot factor is held by a number and not only by the division
    // written in the table.
    EXPECT_NEAR(Condition::ConvertValue(kUnitKnots, 10, kUnitNone, kAbove), 5.14789914236, 1e-11);
}

TEST(WeatherUnits, BeaufortLimitsAndForces) {
    EXPECT_EQ(Condition::SpeedToBeaufort(0), 0);
    // A limit belongs to the force above it: 0.25 is already force 1, and 10.75 is force 6 while
    // 10.749 is still 5.
    EXPECT_EQ(Condition::SpeedToBeaufort(0.25), 1);
    EXPECT_EQ(Condition::SpeedToBeaufort(10.749), 5);
    EXPECT_EQ(Condition::SpeedToBeaufort(10.75), 6);
    EXPECT_EQ(Condition::SpeedToBeaufort(32.65), 12);
    EXPECT_EQ(Condition::SpeedToBeaufort(40), 12);
    EXPECT_EQ(Condition::GetBeaufortLimit(0, false), 0);
    EXPECT_EQ(Condition::GetBeaufortLimit(12, true), 32.65);
    // Forces off either end of the scale give the top limit, so -1 yields 32.65 and not 0.
    EXPECT_EQ(Condition::GetBeaufortLimit(13, false), 32.65);
    EXPECT_EQ(Condition::GetBeaufortLimit(-1, false), 32.65);
}

TEST(WeatherUnits, UnitChoicesAndNames) {
    // The entry already present shows that choices are appended; callers clear both lists
    // themselves. Texts and codes are added in the same order, so they pair up by position only if
    // both lists start out level.
    QStringList texts = {"kept"};
    std::vector<std::uint32_t> codes;
    Condition::GetUnitChoices({4, quantity::kSpeed, "Wind Speed"}, texts, codes);
    EXPECT_EQ(texts, (QStringList{"kept", "Meters/Second", "Knots", "Miles/Hour", "Beaufort"}));
    EXPECT_EQ(codes, (std::vector<std::uint32_t>{128, 32, 64, 256}));

    texts.clear();
    codes.clear();
    Condition::GetUnitChoices({5, quantity::kSpeed, {}}, texts, codes);
    EXPECT_EQ(texts, (QStringList{"Knots", "Meters/Second", "Miles/Hour", "CM/Second"}));
    EXPECT_EQ(codes, (std::vector<std::uint32_t>{32, 128, 64, 512}));

    texts.clear();
    codes.clear();
    // Neither a quantity that the parameter lacks nor an unknown parameter adds anything, so both
    // calls can share the same empty lists.
    Condition::GetUnitChoices({4, quantity::kPrecipitation, {}}, texts, codes);
    Condition::GetUnitChoices({99, quantity::kSpeed, {}}, texts, codes);
    EXPECT_TRUE(texts.isEmpty());
    EXPECT_TRUE(codes.empty());

    EXPECT_EQ(Condition::GetUnitName(kUnitKelvin, true), QString::fromUtf8("°K"));
    EXPECT_EQ(Condition::GetUnitName(kUnitDegrees, false), "degrees");
    EXPECT_EQ(Condition::GetUnitName(0x10000, true), "Pa");
    EXPECT_EQ(Condition::GetUnitName(0, true), "");
    EXPECT_EQ(Condition::GetUnitName(0, false), "");
    // A code without a name gives an empty text, as 0 does.
    EXPECT_EQ(Condition::GetUnitName(3, true), "");
}

TEST(WeatherParameterTable, DefaultsAndLookUp) {
    const cWeatherObjects table;
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_EQ(table.Find(18), nullptr);
    EXPECT_EQ(table.Find(-1), nullptr);
    // Being in the table does not imply having a unit: parameter 15 is found, yet its units are 0.
    ASSERT_NE(table.Find(15), nullptr);
    EXPECT_EQ(table.Find(15)->Units, 0u);
    const WeatherParamEntry& wind = *table.Find(4);
    EXPECT_EQ(wind.PointSymbol, 2);
    EXPECT_EQ(wind.Units, kUnitMetresPerSecond);
    EXPECT_EQ(wind.Flag, 1);
    EXPECT_EQ(wind.Active, 0);
    EXPECT_EQ(table.Find(9)->Flag, 0);
    EXPECT_EQ(table.Find(6)->Units, kUnitMillimetres);
}

TEST(WeatherParameterTable, ViewPropertyKeys) {
    struct Case {
        int parameter;
        std::uint32_t unit;
        WeatherResult result;
        int key;
        int index;
    };
    // The index is the unit's zero-based place in the parameter's choices: Beaufort comes fourth
    // for parameter 4, hence 3. A parameter without a units property gives kFalse and -1 for both
    // members. One that has the property but no place for the unit gives kFail, with the key
    // filled in and only the index at -1.
    const Case units[] = {
        {4, kUnitBeaufort, WeatherResult::kOk, 1020, 3},  {5, kUnitMph, WeatherResult::kFail, 1022, -1},
        {15, kUnitMetres, WeatherResult::kFalse, -1, -1}, {13, kUnitKelvin, WeatherResult::kOk, 1021, 2},
        {14, kUnitFeet, WeatherResult::kOk, 1026, 1},     {17, kUnitMetresPerSecond, WeatherResult::kOk, 1027, 2},
        {2, kUnitMmHg, WeatherResult::kOk, 1023, 1},      {7, kUnitPercent, WeatherResult::kFalse, -1, -1},
    };
    for (const Case& c : units) {
        // Starting from 5 shows that the call itself writes the -1 values and does not leave the
        // members as they were.
        ViewProperty property{.key = 5, .index = 5};
        EXPECT_EQ(cWeatherObjects::GetUnitsProperty(c.parameter, c.unit, property), c.result) << c.parameter;
        EXPECT_EQ(property.key, c.key) << c.parameter;
        EXPECT_EQ(property.index, c.index) << c.parameter;
    }
    ViewProperty property;
    EXPECT_EQ(cWeatherObjects::GetPointSymbolProperty(9, 2, property), WeatherResult::kOk);
    EXPECT_EQ(property.key, 1008);
    EXPECT_EQ(property.index, 1);
    // Symbols 2 and 1 give indexes 1 and 0, one less than their number; after symbol 0 the index
    // is 1, not -1.
    EXPECT_EQ(cWeatherObjects::GetPointSymbolProperty(9, 0, property), WeatherResult::kOk);
    EXPECT_EQ(property.index, 1);
    EXPECT_EQ(cWeatherObjects::GetPointSymbolProperty(17, 1, property), WeatherResult::kOk);
    EXPECT_EQ(property.key, 1014);
    EXPECT_EQ(property.index, 0);
    EXPECT_EQ(cWeatherObjects::GetPointSymbolProperty(16, 1, property), WeatherResult::kFalse);
    EXPECT_EQ(property.key, -1);
}

}  // namespace
}  // namespace kestrova
