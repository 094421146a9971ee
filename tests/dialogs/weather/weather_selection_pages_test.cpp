/*
 * Shows wind values and wind arrows as alternatives in the custom view: choosing Wind in
 * cmbCustomValues unticks and disables chbCustomWind, and the first entry gives the box back.
 */
#include "weather_window_fixture.h"

namespace kestrova {
namespace {

TEST_F(WeatherWindowTest, CustomValuesOfWindTakeThePlaceOfItsArrows) {
    SKIP_WITHOUT_TEST_DATA();
    Init();
    Load(TestDataPath(kGfs));
    Find("btnViewMode")->click();
    auto* values = Find<QComboBox>("cmbCustomValues");
    auto* wind = Find<QCheckBox>("chbCustomWind");
    ASSERT_TRUE(wind->isEnabled());
    const int index = values->findText("Wind");
    // Above 0 rules out both -1, a text not found, and 0, the entry that turns values off.
    ASSERT_GT(index, 0);
    values->setCurrentIndex(index);
    Q_EMIT values->activated(index);
    EXPECT_FALSE(wind->isEnabled());
    EXPECT_FALSE(wind->isChecked());
    // Type says which parameter GetParamInfo() is to fill in.
    TWParam param{.Type = 4};
    manager_.Parameters().GetParamInfo(param);
    EXPECT_TRUE(param.Visible && param.ShowValues && param.PointSymbols) << "wind as numbers";
    // The forecast has no waves: their arrow boxes stay off whatever the values show.
    EXPECT_FALSE(Enabled("chbCustomTotalWaves"));
    EXPECT_FALSE(Enabled("chbCustomSwell"));
    values->setCurrentIndex(0);
    Q_EMIT values->activated(0);
    EXPECT_TRUE(wind->isEnabled()) << "values off: wind may have its arrows again";
    EXPECT_FALSE(Enabled("chbCustomTotalWaves"));
}

}  // namespace
}  // namespace kestrova
