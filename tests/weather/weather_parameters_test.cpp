/*
 * Tests the table of weather parameters: how raw quantities become display texts in a chosen unit,
 * and how units, metrics, visibility and symbols are set, saved to an INI file and read back. The
 * fixture binds a recorder in place of the chart view, so that tests can check which settings are
 * passed on to it. Binding has to come before loading and before some of the setters, which
 * otherwise refuse.
 */
#include "weather/weather_parameters.h"

#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "support/test_support.h"
#include "weather/alarm_condition.h"

namespace kestrova {
namespace {

class Parameters : public testing::Test {
protected:
    Parameters() {
        // Keeps each key and index sent to the view, in order. The body runs after all members are
        // built, so view_ is ready although it is declared last.
        parameters_.BindView([this](int key, int index) { view_.emplace_back(key, index); });
    }

    // Feeds the quantities one by one into the same record, as one text can need several: wind
    // joins direction (14) and speed (15). The unit must be in the record first, since the text is
    // written in it. An empty optional stands for a quantity the file lacks.
    TWValue Format(int parameter, std::uint32_t units,
                   std::initializer_list<std::pair<int, std::optional<double>>> quantities) {
        TWValue record{.Type = parameter, .Units = units};
        for (const auto& [quantity, value] : quantities) parameters_.FormatValue(quantity, value, record);
        return record;
    }

    TempFolder folder_;
    // Built from folder_, so it has to be declared after it.
    WeatherParameters parameters_{folder_.Path("Weather.ini")};
    std::vector<std::pair<int, int>> view_;
};

TEST_F(Parameters, ValueTexts) {
    const TWValue pressure = Format(1, kUnitHectoPascal, {{quantity::kPressure, 101320}});
    EXPECT_EQ(pressure.Text, "1013.2 hPa");
    EXPECT_DOUBLE_EQ(pressure.Value, 1013.2);
    // Short names are padded with spaces, here to eight characters.
    EXPECT_EQ(pressure.ShortName, "Press   ");

    // Inputs are in the forecast's own units: 288.22 K less 273.15 gives 15.1 °C, and 10 m/s times
    // 1.94254 gives 19.4 kn. Directions are rounded to whole degrees and padded to three places,
    // Beaufort numbers to two, so columns line up. 0.25 m/s already counts as force 1, and 32.65
    // as force 12.
    const struct {
        TWValue value;
        const char* text;
    } cases[] = {
        {Format(1, kUnitMmHg, {{5, 101320}}), "760.0 mmHg"},
        {Format(3, kUnitCelsius, {{11, 288.22}}), "15.1 °C"},
        {Format(3, kUnitFahrenheit, {{11, 273.15}}), "32.0 °F"},
        {Format(13, kUnitKelvin, {{11, 280}}), "280.0 °K"},
        {Format(4, kUnitMetresPerSecond, {{14, 181.8}, {15, 5.81}}), "5.8 m/s 182°"},
        {Format(4, kUnitKnots, {{14, 5}, {15, 10}}), "19.4 kn   5°"},
        {Format(4, kUnitBeaufort, {{14, 90}, {15, 0.25}}), " 1 Bft (Light Air)  90°"},
        {Format(4, kUnitBeaufort, {{14, 90}, {15, 32.65}}), "12 Bft (Hurricane)  90°"},
        {Format(5, kUnitCmPerSecond, {{14, 45}, {15, 0.5}}), "50.0 cm/s  45°"},
        {Format(6, kUnitInches, {{18, 25.4}}), "1.0 in"},
        {Format(12, kUnitPercent, {{32, 88}}), "88.0 %"},
        {Format(10, kUnitMetres, {{24, 109.24}, {25, 1.1}, {28, 8.51}}), "1.1 m 109° 8.5s"},
        {Format(8, kUnitFeet, {{24, 10}, {25, 1}, {28, 9}}), "3.3 ft  10° 9.0s"},
        // What the file lacks is not shown: a height alone, or without its period or direction.
        {Format(10, kUnitMetres, {{24, std::nullopt}, {25, 0.42}, {28, std::nullopt}}), "0.4 m"},
        {Format(10, kUnitMetres, {{24, 0}, {25, 0.42}, {28, std::nullopt}}), "0.4 m   0°"},
        {Format(8, kUnitMetres, {{24, std::nullopt}, {25, 2}, {28, 0}}), "2.0 m 0.0s"},
        {Format(14, kUnitMetres, {{35, 0.42}}), "0.4 m"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.Text, QString::fromUtf8(c.text));

    TWValue current = Format(5, kUnitMetresPerSecond, {{15, 1}});
    // The record asks for m/s, yet Value holds the current in knots: 1 * 1.94254. Text and Value
    // need not share a unit.
    EXPECT_DOUBLE_EQ(current.Value, 1.94254);

    // Without a value only the names are written; parameters without a value name are left alone.
    TWValue missing{.Type = 3, .Units = kUnitCelsius};
    EXPECT_EQ(parameters_.FormatValue(11, std::nullopt, missing), WeatherResult::kOk);
    EXPECT_EQ(missing.Name, "Temperature");
    EXPECT_EQ(missing.Text, "");
    TWValue zone{.Type = 15};
    parameters_.FormatValue(5, 3.0, zone);
    EXPECT_EQ(zone.Name, "");
    // Quantity 0 is refused outright, unlike a missing value, which is accepted.
    EXPECT_EQ(parameters_.FormatValue(0, 3.0, zone), WeatherResult::kInvalidArg);
}

TEST_F(Parameters, SettingsFileRoundTrip) {
    parameters_.SetParamActive(1, 1);
    parameters_.SetParamMetrics(1, kShowLines | kShowValues);
    ASSERT_EQ(parameters_.SetParamUnits(3, kUnitFahrenheit), WeatherResult::kOk);
    parameters_.SetWindInKnots(true);
    ASSERT_EQ(parameters_.SaveParams(), WeatherResult::kOk);
    const IniFile saved(folder_.Path("Weather.ini"));
    EXPECT_EQ(saved.ReadString("Weather Params", "NumParams"), "17");
    // Entries are numbered from 0 and parameters from 1, so the last of the 17 entries is Class16
    // with parameter 17, and the temperature's unit is found under Units2.
    EXPECT_EQ(saved.ReadString("Weather Params", "Class16"), "17");
    EXPECT_EQ(saved.ReadString("Weather Params", "Units2"), "8");

    WeatherParameters again(folder_.Path("Weather.ini"));
    std::vector<std::pair<int, int>> view;
    EXPECT_EQ(again.LoadParams(), WeatherResult::kAbort) << "read only once a view is bound";
    again.BindView([&](int key, int index) { view.emplace_back(key, index); });
    ASSERT_EQ(again.LoadParams(), WeatherResult::kOk);
    EXPECT_TRUE(again.GetWindInKnots());
    EXPECT_EQ(again.GetParamActive(1), 1);
    EXPECT_EQ(again.GetParamMetrics(1), 3);
    EXPECT_EQ(again.GetParamUnits(3), kUnitFahrenheit);
    // Loading also passes the settings on to the view, so the chart follows the file without a
    // further call.
    EXPECT_NE(std::ranges::find(view, std::pair{1021, 1}), view.end());
    EXPECT_NE(std::ranges::find(view, std::pair{1020, 0}), view.end()) << "wind drawn in knots";
}

TEST_F(Parameters, KeySetsThatDoNotFit) {
    // Entry 0 names a parameter that does not exist and entry 2 names none, so their other keys
    // are dropped. Only entry 1 takes effect, on parameter 3. A WindInKnots that is no number
    // reads as false.
    folder_.Write("Weather.ini",
                  "[Weather Params]\nWindInKnots=x\nNumParams=3\n"
                  "Class0=42\nMetrics0=7\nActive0=1\n"
                  "Class1=3\nMetrics1=2\nActive1=1\nPointSymbol1=2\n"
                  "Metrics2=4\nActive2=1\n");
    ASSERT_EQ(parameters_.LoadParams(), WeatherResult::kOk);
    EXPECT_FALSE(parameters_.GetWindInKnots());
    EXPECT_EQ(parameters_.GetParamMetrics(3), 2);
    EXPECT_EQ(parameters_.GetParamActive(3), 1);
    EXPECT_EQ(parameters_.GetParamPointSymbol(3), 2);
    EXPECT_EQ(parameters_.GetParamUnits(3), kUnitCelsius) << "no Units key: the default stays";
    for (int id = 1; id <= 17; ++id) {
        if (id != 3) {
            EXPECT_EQ(parameters_.GetParamActive(id), 0) << id;
        }
    }
    EXPECT_EQ(view_, (std::vector<std::pair<int, int>>{{1006, 1}}));
}

TEST_F(Parameters, ACountFarBeyondTheEntriesReadsThoseThereAtOnce) {
    // A damaged count must not keep the window reading keys that are not there two thousand million times.
    folder_.Write("Weather.ini",
                  "[Weather Params]\nNumParams=2000000000\n"
                  "Class1=2\nMetrics1=4\nclass1000=3\nActive1000=0\nClass05=5\nMetrics05=7\nMetrics5=7\n"
                  "Class1999999999=4\nMetrics1999999999=3\n");
    ASSERT_EQ(parameters_.LoadParams(), WeatherResult::kOk);
    EXPECT_EQ(parameters_.GetParamMetrics(2), 4);
    EXPECT_EQ(parameters_.GetParamActive(3), 0) << "a key is found whatever its case";
    EXPECT_EQ(parameters_.GetParamMetrics(4), 3) << "the last entry within the count";
    EXPECT_NE(parameters_.GetParamMetrics(5), 7) << "Class05 is not the class of entry 5";

    folder_.Write("Weather.ini", "[Weather Params]\nNumParams=1\nClass0=2\nMetrics0=1\nClass1=4\nMetrics1=3\n");
    // A new object, because the first still holds metrics 3 for parameter 4 from the file above
    // and would hide whether Class1 was skipped.
    WeatherParameters counted(folder_.Path("Weather.ini"));
    counted.BindView([](int, int) {});
    ASSERT_EQ(counted.LoadParams(), WeatherResult::kOk);
    EXPECT_EQ(counted.GetParamMetrics(2), 1);
    EXPECT_NE(counted.GetParamMetrics(4), 3) << "an entry beyond the count is not read";
}

TEST_F(Parameters, WindInKnotsReachesOnlyTheView) {
    parameters_.SetWindInKnots(true);
    ASSERT_EQ(parameters_.SetParamUnits(4, kUnitBeaufort), WeatherResult::kOk);
    // The view is told to draw wind in knots although the unit chosen is Beaufort. The text below
    // keeps to Beaufort, where 10.75 m/s is force 6.
    EXPECT_EQ(view_.back(), (std::pair{1020, 0}));
    EXPECT_EQ(Format(4, parameters_.GetParamUnits(4), {{15, 10.75}}).ValueText, " 6 Bft (Strong Breeze)");

    WeatherParameters unbound(folder_.Path("Weather.ini"));
    // Both setters have something to pass to the view, so without one they fail. LoadParams
    // answers the same lack with kAbort.
    EXPECT_EQ(unbound.SetParamUnits(4, kUnitKnots), WeatherResult::kFail);
    EXPECT_EQ(unbound.SetParamPointSymbol(4, 1), WeatherResult::kFail);
}

TEST_F(Parameters, ParamInfo) {
    // Asks for a unit and point symbols too, to show that parameter 15 ignores them: its symbol
    // and unit below are those it had before.
    TWParam zone{.Type = 15, .Units = kUnitMetres, .Visible = true, .ShowArea = true, .PointSymbols = true};
    ASSERT_EQ(parameters_.SetParamInfo(zone), WeatherResult::kOk);
    EXPECT_EQ(parameters_.GetParamMetrics(15), kShowArea);
    EXPECT_EQ(parameters_.GetParamActive(15), 1);
    EXPECT_EQ(parameters_.GetParamPointSymbol(15), 2);
    EXPECT_EQ(parameters_.GetParamUnits(15), 0u) << "the alarm zone changes only its metrics and visibility";
    EXPECT_TRUE(view_.empty());

    TWParam wind{.Type = 4,
                 .Units = kUnitKnots,
                 .Visible = true,
                 .ShowArea = true,
                 .ShowLines = true,
                 .PointSymbols = true,
                 .CanPointSymbols = true};
    ASSERT_EQ(parameters_.SetParamInfo(wind), WeatherResult::kOk);
    // Type chooses the parameter to read. The stale name and ShowValues are there to show that the
    // call overwrites them and does not merely add to the record.
    TWParam read{.Type = 4, .Name = "stale", .ShowValues = true};
    ASSERT_EQ(parameters_.GetParamInfo(read), WeatherResult::kOk);
    EXPECT_EQ(read.Name, "Wind");
    EXPECT_TRUE(read.Present);
    EXPECT_TRUE(read.ShowArea);
    EXPECT_FALSE(read.ShowLines) << "wind has no lines";
    EXPECT_FALSE(read.ShowValues);
    EXPECT_TRUE(read.PointSymbols);
    EXPECT_EQ(read.Units, kUnitKnots);

    // Type is left at its default, which names no parameter.
    TWParam none;
    EXPECT_EQ(parameters_.GetParamInfo(none), WeatherResult::kInvalidArg);
}

}  // namespace
}  // namespace kestrova
