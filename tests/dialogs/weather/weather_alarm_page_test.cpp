/*
 * Tests the alarm page of the weather window through its own buttons and lists, on the shared
 * fixture with a forecast loaded. Sets are made with AddSet and Commit, then checked on both
 * sides: the texts in the lists and the model in the manager. The tests also follow a set into the
 * settings file and out of it again. They are skipped where the test data is not present.
 */
#include "weather_alarms_fixture.h"

namespace kestrova {
namespace {

// Follows one set from the editor row to Weather.ini and into a second manager that reads the same
// file, which stands for a restart.
TEST_F(WeatherAlarmsTest, ASetMadeOnThePageIsSavedWhenThePageClosesAndReadAtTheNextStart) {
    SKIP_WITHOUT_TEST_DATA();
    ASSERT_TRUE(LoadGfs());
    Find("sbtAlarms")->click();
    AddSet("Wind Speed", true, "25", "Knots");
    EXPECT_EQ(SetTexts(), QStringList{"Wind Speed above 25 kn"});
    EXPECT_EQ(Sets()->item(0)->checkState(), Qt::Unchecked) << "a new set starts switched off";
    Tick(0, true);
    ASSERT_TRUE(manager_.GetAlarmCondition().sets.front().enabled);
    EXPECT_FALSE(manager_.GetAlarmText().isEmpty()) << "ticking applies the conditions";

    // Leaving for another page does not save; closing the page does.
    Find("sbtUnits")->click();
    EXPECT_FALSE(Settings().contains("Set0")) << Settings().toStdString();
    // The button works as a toggle: this click returns to the alarm page and the next one closes
    // it, which is what writes the file.
    Find("sbtAlarms")->click();
    Find("sbtAlarms")->click();
    EXPECT_TRUE(Settings().contains("NumSets=1")) << Settings().toStdString();
    EXPECT_TRUE(Settings().contains("Set0=1;4,15,1,25.000000,32;")) << Settings().toStdString();

    WeatherManager2 restarted(folder_.filePath("Weather.ini"));
    ASSERT_EQ(restarted.GetAlarmCondition().sets.size(), 1U);
    EXPECT_TRUE(restarted.GetAlarmCondition().sets.front().enabled);
}

// Starts with three sets of one term, then gives the first a second term and deletes its way back
// to one set.
TEST_F(WeatherAlarmsTest, SetsAreJoinedByOrAndTermsByAnd) {
    SKIP_WITHOUT_TEST_DATA();
    ASSERT_TRUE(LoadGfs());
    Find("sbtAlarms")->click();
    AddSet("Pressure", false, "990", "HectoPascal");
    AddSet("Temperature", true, "30", "Celsius");
    AddSet("Cloud Cover", true, "150");
    EXPECT_EQ(SetTexts(),
              (QStringList{"Pressure below 990 hPa", "Temperature above 30 \u00B0C", "Cloud Cover above 100 %"}))
        << "cloud cover is held to 100";
    // With set 1 alone ticked, it is the other two that carry the prefix.
    Tick(1, true);
    EXPECT_EQ(SetTexts(), (QStringList{"OR: Pressure below 990 hPa", "Temperature above 30 \u00B0C",
                                       "OR: Cloud Cover above 100 %"}));
    Tick(1, false);
    EXPECT_EQ(SetTexts()[0], "Pressure below 990 hPa") << "with none ticked no item has the prefix";

    // A second term of the first set, by editing it.
    Choose(Sets(), 0);
    Find("WAsbtEditSet")->click();
    Find("WAsbtAddTerm")->click();
    // The comma is read as a decimal point, and 7.8 is cut to force 7, not rounded to 8.
    Commit("Wind Speed", true, "7,8", "Beaufort");
    ASSERT_EQ(Terms()->count(), 2);
    EXPECT_EQ(Terms()->item(0)->text(), "Pressure below 990 hPa AND");
    EXPECT_EQ(Terms()->item(1)->text(), "Wind Speed above 7 bft") << "Beaufort is a whole force";
    EXPECT_EQ(SetTexts()[0], "Pressure below 990 hPa  AND  Wind Speed above 7 bft");

    // Deleting the first term selects none; deleting the last one takes the set with it.
    Choose(Terms(), 0);
    Find("WAbtnDeleteTerm")->click();
    // With no term selected the button is off, so the next term has to be chosen before it can be
    // deleted.
    EXPECT_FALSE(Find("WAbtnDeleteTerm")->isEnabled());
    Choose(Terms(), 0);
    Find("WAbtnDeleteTerm")->click();
    EXPECT_EQ(manager_.GetAlarmCondition().sets.size(), 2U);
    EXPECT_FALSE(Find("WAsbtEditSet")->isChecked()) << "the set mode ends with its set";
    EXPECT_TRUE(Find<QWidget>("WApnlRight")->isHidden());

    // Deleting a later set selects the one before it.
    Choose(Sets(), 1);
    Find("WAbtnDeleteSet")->click();
    EXPECT_EQ(SetTexts(), QStringList{"Temperature above 30 \u00B0C"});
    EXPECT_EQ(Sets()->currentRow(), 0);
}

// A set may refer to a parameter that the loaded file lacks. It is kept with a mark in its text,
// but it loses both its tick and the means to be ticked.
TEST_F(WeatherAlarmsTest, ATermOnAParameterTheForecastLacksSwitchesItsSetOff) {
    SKIP_WITHOUT_TEST_DATA();
    ASSERT_TRUE(LoadGfs());
    Find("sbtAlarms")->click();
    AddSet("Wind Speed", true, "20", "Knots");
    Tick(0, true);
    Choose(Sets(), 0);
    Find("WAsbtEditSet")->click();
    Find("WAsbtAddTerm")->click();
    auto* missing = Find<QCheckBox>("WAchbCondAllParams");
    EXPECT_FALSE(missing->isChecked());
    EXPECT_EQ(Find<QComboBox>("WAcmbCondParam")->findText("Swell Waves Height"), -1) << "only what the file holds";
    // Without this click the combo box lacks the parameter, and Commit would stop at its first
    // ASSERT.
    missing->click();
    Commit("Swell Waves Height", true, "3", "Meters");
    ASSERT_EQ(Terms()->count(), 2) << SetTexts().join("|").toStdString();
    EXPECT_EQ(Terms()->item(1)->text(), "Swell Waves Height (MISSING) above 3 m");
    const TWAlarmSet& set = manager_.GetAlarmCondition().sets.front();
    EXPECT_FALSE(set.valid);
    EXPECT_FALSE(set.enabled);
    EXPECT_EQ(Sets()->item(0)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(Sets()->item(0)->flags() & Qt::ItemIsUserCheckable) << "an invalid set cannot be ticked";
    EXPECT_TRUE(manager_.GetAlarmText().isEmpty()) << "the conditions were applied";
}

}  // namespace
}  // namespace kestrova
