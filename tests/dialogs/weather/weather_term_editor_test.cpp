/*
 * Tests how an alarm term is typed, checked and stored. The first test works through the editor
 * row: the parameter sets the unit shown, the text decides whether OK is enabled, and OK writes
 * the term to the manager's alarm condition. The second calls LimitTermValue() and ReadTermValue()
 * directly for their limits and accepted spellings.
 */
#include "weather_alarms_fixture.h"

namespace kestrova {
namespace {

TEST_F(WeatherAlarmsTest, TheEditorRowOffersWhatTheParameterAllows) {
    Find("sbtAlarms")->click();
    auto* title = Find<QLabel>("LabelAlarmsTitle");
    EXPECT_EQ(title->text(), "Alarm Conditions");
    // Add is a toggle: it stays down while the set is made, and the second click at the end
    // releases it and opens the list again.
    Find("WAsbtAddSet")->click();
    // The set list is shut while the set is made: the title says what opens it.
    EXPECT_FALSE(Sets()->isEnabled());
    EXPECT_EQ(title->text(), "Release Add to tick the set");
    auto* missing = Find<QCheckBox>("WAchbCondAllParams");
    EXPECT_TRUE(missing->isChecked() && !missing->isEnabled()) << "without a forecast every parameter is offered";
    EXPECT_EQ(Find<QComboBox>("WAcmbCondParam")->count(), 18);
    auto* params = Find<QComboBox>("WAcmbCondParam");
    const int direction = params->findText("Current Direction");
    params->setCurrentIndex(direction);
    Q_EMIT params->activated(direction);
    EXPECT_EQ(Find<QLabel>("WAlblCondUnit")->text(), "degrees");
    EXPECT_TRUE(Find<QComboBox>("WAcmbCondUnit")->isHidden());
    Find<QRadioButton>("WArbtCondAbove")->click();
    auto* value = Find<QLineEdit>("WAedtCondValue");
    for (const char* text : {"", "abc", "1.2.3"}) {
        value->setText(text);
        EXPECT_FALSE(Find("WAbtnCondOk")->isEnabled()) << text;
    }
    value->setText("725");
    Find("WAbtnCondOk")->click();
    // Two full turns come off: 725 - 2 * 360 = 5.
    EXPECT_EQ(manager_.GetAlarmCondition().sets.front().terms.front().value, 5);
    EXPECT_EQ(Terms()->item(0)->text(), "Current Direction (MISSING) above 5 \u00B0");
    EXPECT_FALSE(Sets()->item(0)->flags() & Qt::ItemIsUserCheckable) << "no forecast: greyed, kept as it is";
    Find("WAsbtAddSet")->click();
    EXPECT_TRUE(Sets()->isEnabled());
    EXPECT_EQ(title->text(), "Alarm Conditions");
}

TEST(TermValues, AreReadAndHeldWithinTheirQuantity) {
    using namespace quantity;
    // Directions are held to a range before they are wrapped: 3600 stops at 3599.9 and gives
    // 359.9, and -3241 stops at -3240 and gives 0. Cover is held between 0 and 100, wave height to
    // no less than 0.
    const struct {
        int quantity;
        double typed;
        double stored;
    } cases[] = {
        {kDirection, 725, 5},   {kDirection, -30, 330},       {kWaveDirection, 3599, 359}, {kDirection, 3600, 359.9},
        {kDirection, -3240, 0}, {kDirection, -3241, 0},       {kCover, 150, 100},          {kCover, -5, 0},
        {kWaveHeight, -1, 0},   {kTemperature, -12.5, -12.5},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(LimitTermValue(c.quantity, c.typed), c.stored, 1e-9) << c.quantity << " " << c.typed;
    }
    EXPECT_EQ(ReadTermValue("12.5"), 12.5);
    EXPECT_EQ(ReadTermValue("12,5"), 12.5);
    EXPECT_EQ(ReadTermValue(" -3 "), -3);
    // The result has to be without a value, not zero; the exponent form is refused as well.
    for (const char* text : {"", "abc", "1.2.3", "1e3", "--1"}) EXPECT_FALSE(ReadTermValue(text)) << text;
}

}  // namespace
}  // namespace kestrova
