/*
 * Checks that one choice on the units page sets the unit of several parameter kinds, without a
 * forecast, and that opening the legend page releases the units button.
 */
#include "weather_window_fixture.h"

namespace kestrova {
namespace {

TEST_F(WeatherWindowTest, AUnitChoiceSetsEveryKindOfItsList) {
    Init();
    Find("sbtUnits")->click();
    auto* temperature = Find<QComboBox>("WUcmbTemp");
    ASSERT_TRUE(temperature->isEnabled()) << "no forecast is needed";
    const int fahrenheit = temperature->findText("Fahrenheit");
    temperature->setCurrentIndex(fahrenheit);
    Q_EMIT temperature->activated(fahrenheit);
    // One temperature choice has to reach kinds 3, 11 and 13, which are read back separately.
    for (int kind : {3, 11, 13}) EXPECT_EQ(manager_.Parameters().GetParamUnits(kind), 8u) << kind;
    auto* heights = Find<QComboBox>("WUcmbHeights");
    heights->setCurrentIndex(1);
    Q_EMIT heights->activated(1);
    for (int kind : {10, 8, 9}) EXPECT_EQ(manager_.Parameters().GetParamUnits(kind), 2048u) << kind;
    EXPECT_FALSE(Find("sbtLegend")->isChecked());
    Find("sbtLegend")->click();
    EXPECT_FALSE(Find("sbtUnits")->isChecked()) << "one page at a time";
}

}  // namespace
}  // namespace kestrova
