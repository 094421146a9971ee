/*
 * Checks how weather alarm sets are parsed from text, matched against a forecast, turned into
 * display, filter and settings texts, and kept in an ini file. Every fixture test gets its own
 * temporary folder and a condition bound to Weather.ini in it, and the terms and sets built by the
 * helpers point back to that condition. ValidateSets matches the sets with available_attributes,
 * and the filter text follows from the result, so a test that expects a filter first loads a
 * forecast and validates. The last two tests write the ini file by hand to see what loading makes
 * of damaged or sparse content.
 */
#include "weather/alarm_condition.h"

#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

class AlarmModel : public testing::Test {
protected:
    QString SettingsPath() const { return folder_.Path("Weather.ini"); }
    // Builds a new IniFile at each call, so that a test reads what a save has just written.
    IniFile Settings() const { return IniFile(SettingsPath()); }

    // Fields in order: parameter, quantity, relation, value, unit. A failed parse is reported but
    // does not stop the test, so the term is returned either way.
    TWAlarmTerm Term(const QString& settings) {
        TWAlarmTerm term{.condition = &condition_};
        EXPECT_TRUE(term.ParseSettingsText(settings)) << settings.toStdString();
        return term;
    }
    TWAlarmSet Set(const QString& settings) {
        TWAlarmSet set{.condition = &condition_};
        EXPECT_TRUE(set.ParseSettingsText(settings)) << settings.toStdString();
        return set;
    }
    // Stands in for loading a forecast: makes available the known attributes whose parameter is
    // listed, in place of those from an earlier call. It does not validate; the caller must run
    // ValidateSets for the sets to notice.
    void LoadForecastHolding(std::initializer_list<int> parameters) {
        condition_.available_attributes.clear();
        for (const TWAttribute& attribute : condition_.Attributes()) {
            if (std::ranges::find(parameters, attribute.parameter) != parameters.end()) {
                condition_.available_attributes.push_back(attribute);
            }
        }
    }

    TempFolder folder_;
    // Must stay below folder_: members are initialised in order of declaration, and SettingsPath()
    // reads folder_.
    TWAlarmCondition condition_{SettingsPath()};
};

TEST_F(AlarmModel, TermTexts) {
    TWAlarmTerm term = Term("4,15,1,5.000000,256");
    EXPECT_EQ(term.name, "Wind Speed");
    EXPECT_EQ(term.GetDisplayText(), "Wind Speed (MISSING) above 5 bft");
    // Set by hand here; in the tests of whole sets, validating against a forecast is what removes
    // "(MISSING)".
    term.available = true;
    EXPECT_EQ(term.GetDisplayText(), "Wind Speed above 5 bft");
    // The filter carries the value converted for the evaluator, 5 bft as 10.75, and the relation 1
    // as ">". The settings text keeps the 5 and its unit 256, so that saving does not change what
    // the mariner entered.
    EXPECT_EQ(term.GetFilterText(), "4,15,>,10.750000");
    EXPECT_EQ(term.GetSettingsText(), "4,15,1,5.000000,256");

    // Shown with at most three decimals and no trailing zeros: 12.34567 is rounded to 12.346, and
    // 0.0001 to a plain 0.
    const struct {
        double value;
        const char* shown;
    } numbers[] = {{12.5, "12.5"}, {12.34567, "12.346"}, {3, "3"}, {0.0001, "0"}};
    for (const auto& number : numbers) {
        term.value = number.value;
        EXPECT_EQ(term.GetDisplayText(), QString("Wind Speed above %1 bft").arg(number.shown));
    }
    // With no condition to belong to, a term gives empty texts.
    const TWAlarmTerm detached;
    EXPECT_EQ(detached.GetDisplayText(), "");
    EXPECT_EQ(detached.GetFilterText(), "");
}

TEST_F(AlarmModel, ReadingTerms) {
    EXPECT_EQ(Term("4,15,1,12.5,32").value, 12.5);
    // An empty field between two commas is skipped, not read as a zero or refused, and is gone
    // when the term is written back.
    const TWAlarmTerm doubled = Term("4,,15,1,12.5,32");
    EXPECT_EQ(doubled.GetSettingsText(), "4,15,1,12.500000,32");
    // A parameter missing from the attributes still parses, with an empty name.
    const TWAlarmTerm unknown = Term("99,1,1,2,1024");
    EXPECT_EQ(unknown.parameter, 99);
    EXPECT_EQ(unknown.name, "");
    // In order: a relation that is no number, a negative one, a value that is no number, too few
    // fields, and no text at all.
    for (const char* bad : {"4,15,x,12.5,32", "4,15,-1,12.5,32", "4,15,1,abc,32", "4,15", ""}) {
        TWAlarmTerm term{.condition = &condition_};
        EXPECT_FALSE(term.ParseSettingsText(bad)) << bad;
    }
    TWAlarmTerm detached;
    EXPECT_FALSE(detached.ParseSettingsText("4,15,1,12.5,32"));
}

TEST_F(AlarmModel, SetTextsAndTheConditionText) {
    // A set's text is its enabled flag, then its terms, each ended by a semicolon.
    condition_.sets.push_back(Set("1;4,15,1,5.000000,256;10,25,1,4.000000,1024;"));
    condition_.sets.push_back(Set("1;1,5,2,980.000000,1;"));
    condition_.sets.push_back(Set("0;3,11,1,30.000000,4;"));
    EXPECT_EQ(condition_.sets[0].GetSettingsText(), "1;4,15,1,5.000000,256;10,25,1,4.000000,1024;");
    EXPECT_EQ(condition_.sets[0].GetDisplayText(),
              "Wind Speed (MISSING) above 5 bft  AND  Total Waves Height (MISSING) above 4 m");

    // Before a forecast is loaded every set with terms is invalid but stays enabled.
    EXPECT_FALSE(condition_.ValidateSets());
    EXPECT_EQ(condition_.GetFilterText(), "");
    EXPECT_TRUE(condition_.sets[0].enabled);

    // Holds the parameters of the first two sets. The third needs parameter 3, but its flag is 0
    // anyway, so it adds nothing to the filter.
    LoadForecastHolding({1, 4, 10});
    condition_.ValidateSets();
    // Terms are joined by "&" and sets by "|". The pressure limit is converted too: 980 in unit 1
    // becomes 98000.
    EXPECT_EQ(condition_.GetFilterText(), "4,15,>,10.750000&10,25,>,4.000000|1,5,<,98000.000000");
    EXPECT_EQ(condition_.sets[0].GetDisplayText(), "Wind Speed above 5 bft  AND  Total Waves Height above 4 m");
    EXPECT_TRUE(condition_.TakeSetsUnchanged());
}

TEST_F(AlarmModel, AForecastWithoutWavesSwitchesAWaveSetOff) {
    condition_.sets.push_back(Set("1;1,5,2,980.000000,1;"));
    condition_.sets.push_back(Set("1;10,25,1,4.000000,1024;"));
    LoadForecastHolding({1, 3, 4});
    EXPECT_FALSE(condition_.ValidateSets());
    // Unlike before a forecast is loaded, when an invalid set stays enabled, a forecast that lacks
    // parameter 10 clears the flag itself.
    EXPECT_FALSE(condition_.sets[1].enabled);
    EXPECT_EQ(condition_.GetFilterText(), "1,5,<,98000.000000");
    // Asking also resets the answer: the first call reports the set switched off, the second finds
    // nothing new.
    EXPECT_FALSE(condition_.TakeSetsUnchanged());
    EXPECT_TRUE(condition_.TakeSetsUnchanged());

    // A set without terms is valid and adds an empty entry to the filter, hence the leading "|".
    TWAlarmSet empty{.condition = &condition_, .enabled = true};
    EXPECT_TRUE(empty.Validate());
    condition_.sets.insert(condition_.sets.begin(), empty);
    EXPECT_EQ(condition_.GetFilterText(), "|1,5,<,98000.000000");
}

TEST_F(AlarmModel, SettingsRoundTrip) {
    // Saved with no sets: a count of 0 and no set key; reading a count of 0 leaves the sets alone.
    ASSERT_EQ(condition_.SaveSettings(), WeatherResult::kOk);
    EXPECT_EQ(Settings().ReadString("Alarm Conditions", "NumSets"), "0");
    condition_.sets.push_back(Set("1;1,5,2,980.000000,1;"));
    ASSERT_EQ(condition_.LoadSettings(), WeatherResult::kOk);
    EXPECT_EQ(condition_.sets.size(), 1u);

    // A set without terms keeps its own key, so that the sets after it come back.
    condition_.sets.push_back(TWAlarmSet{.condition = &condition_, .enabled = true});
    condition_.sets.push_back(Set("0;10,25,1,4.000000,1024;"));
    ASSERT_EQ(condition_.SaveSettings(), WeatherResult::kOk);
    EXPECT_EQ(Settings().ReadString("Alarm Conditions", "Set1"), "1;");

    // A second condition on the same file, so that the sets compared below can come only from what
    // was saved.
    TWAlarmCondition again(SettingsPath());
    ASSERT_EQ(again.LoadSettings(), WeatherResult::kOk);
    ASSERT_EQ(again.sets.size(), 3u);
    EXPECT_EQ(again.sets[0].GetSettingsText(), "1;1,5,2,980.000000,1;");
    EXPECT_TRUE(again.sets[1].terms.empty());
    EXPECT_TRUE(again.sets[1].enabled);
    EXPECT_TRUE(again.sets[1].valid);
    EXPECT_EQ(again.sets[2].GetSettingsText(), "0;10,25,1,4.000000,1024;");
    // Loaded sets and terms must point to the condition that loaded them, not to the one that
    // saved them.
    EXPECT_EQ(again.sets[2].condition, &again);
    EXPECT_EQ(again.sets[2].terms[0].condition, &again);
}

TEST_F(AlarmModel, ABadKeyLosesNoSets) {
    const QByteArray file =
        "[Alarm Conditions]\r\nNumSets=3\r\nSet0=1;1,5,2,980.000000,1;\r\nSet1=1;4,15,x,5,256;\r\n"
        "Set2=1;3,11,1,30.000000,4;\r\n";
    // Three ways to spoil the file: a term that does not parse, a missing key below the count, and
    // a count that is no number.
    for (const QByteArray& content : {file, QByteArray(file).replace("Set1=1;4,15,x,5,256;\r\n", ""),
                                      QByteArray(file).replace("NumSets=3", "NumSets=three")}) {
        folder_.Write("Weather.ini", content);
        TWAlarmCondition condition(SettingsPath());
        TWAlarmSet kept{.condition = &condition, .enabled = true};
        condition.sets.push_back(kept);
        // A file that cannot be read in full still gives kOk, so the result alone does not tell a
        // caller that the sets were not replaced.
        ASSERT_EQ(condition.LoadSettings(), WeatherResult::kOk);
        EXPECT_EQ(condition.sets.size(), 1u) << "the sets in memory stay after a failed read";

        // Saving what was not read would overwrite the mariner's sets with less.
        ASSERT_EQ(condition.SaveSettings(), WeatherResult::kOk);
        EXPECT_EQ(folder_.Read("Weather.ini"), content);

        // Once the mariner has changed the sets, they are saved.
        condition.sets.push_back(TWAlarmSet{.condition = &condition});
        ASSERT_EQ(condition.SaveSettings(), WeatherResult::kOk);
        // The set kept in memory and the one just added make 2; the count of 3 in the file is
        // overwritten.
        EXPECT_EQ(IniFile(SettingsPath()).ReadString("Alarm Conditions", "NumSets"), "2");
    }
}

TEST_F(AlarmModel, ASetWithOnlyItsFlagLoadsWithoutTerms) {
    // Set1 would parse but for its flag of 7, which turns the set off without failing the load.
    folder_.Write("Weather.ini", "[Alarm Conditions]\nNumSets=2\nSet0=1;\nSet1=7;4,15,1,5,256;\n");
    ASSERT_EQ(condition_.LoadSettings(), WeatherResult::kOk);
    ASSERT_EQ(condition_.sets.size(), 2u);
    EXPECT_TRUE(condition_.sets[0].enabled);
    EXPECT_TRUE(condition_.sets[0].valid);
    EXPECT_FALSE(condition_.sets[1].enabled) << "a flag other than 1 is off";
}

}  // namespace
}  // namespace kestrova
