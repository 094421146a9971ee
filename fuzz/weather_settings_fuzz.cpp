/// Takes the input as "Weather.ini": the weather parameters' presentation and the alarm sets are read as at start,
/// what is read is saved and reads back the same, and the alarm condition that the sets make is judged against values.

#include <cstdint>
#include <cstdlib>

#include "input_files.h"
#include "weather/alarm_condition.h"
#include "weather/alarm_evaluator.h"
#include "weather/weather_parameters.h"

namespace kestrova {
namespace {

// One string per set, in the order of the sets, so comparing two lists checks the number of sets
// and their order as well as their contents.
QStringList SettingsTexts(const TWAlarmCondition& condition) {
    QStringList texts;
    for (const TWAlarmSet& set : condition.sets) texts << set.GetSettingsText();
    return texts;
}

// Input that does not load ends the check here without failure; once it has loaded, saving and
// loading again must both succeed.
void ReadParameters(const QString& path) {
    WeatherParameters parameters(path);
    parameters.BindView([](int, int) {});
    if (parameters.LoadParams() != WeatherResult::kOk) return;
    // The types run from 0 to kParameterCount + 1, two more values than the table has entries, so
    // the lookups are also tried with types that have no entry.
    for (int parameter = 0; parameter <= cWeatherObjects::kParameterCount + 1; ++parameter) {
        TWParam param{.Type = parameter};
        (void)parameters.GetParamInfo(param);
        TWValue value{.Type = parameter, .Units = parameters.GetParamUnits(parameter)};
        for (int quantity = 0; quantity < 4; ++quantity) (void)parameters.FormatValue(quantity, 12.5, value);
    }
    // A copy taken before the save, so the comparison below is with what was loaded, whatever
    // saving does to the object.
    const cWeatherObjects table = parameters.Table();
    Require(parameters.SaveParams() == WeatherResult::kOk);
    // A second object has to take its values from the file, not from the memory of the first.
    WeatherParameters again(path);
    again.BindView([](int, int) {});
    Require(again.LoadParams() == WeatherResult::kOk);
    for (int i = 0; i < cWeatherObjects::kParameterCount; ++i) {
        const WeatherParamEntry& before = table.Entries()[static_cast<std::size_t>(i)];
        const WeatherParamEntry& after = again.Table().Entries()[static_cast<std::size_t>(i)];
        Require(before.Class == after.Class && before.Metrics == after.Metrics && before.Active == after.Active &&
                before.PointSymbol == after.PointSymbol);
        // A unit is stored as a signed number; one beyond it is not kept.
        if (before.Units <= INT32_MAX) Require(before.Units == after.Units);
    }
}

void ReadAlarmSets(const QString& path) {
    TWAlarmCondition condition(path);
    if (condition.LoadSettings() != WeatherResult::kOk) return;
    for (TWAlarmSet& set : condition.sets) {
        (void)set.GetDisplayText();
        (void)set.GetFilterText();
        for (TWAlarmTerm& term : set.terms) {
            (void)term.GetDisplayText();
            (void)TWAlarmCondition::ConvertValue(term.unit, term.value, term.unit, term.relation);
        }
    }
    const QStringList texts = SettingsTexts(condition);
    (void)condition.ValidateSets();
    const QString filter = condition.GetFilterText();
    WeatherAlarmEvaluator evaluator;
    // A filter text that the evaluator refuses is no failure; values are judged only after it has
    // been accepted.
    if (evaluator.SetCondition(filter)) {
        for (const TWAttribute& attribute : condition.Attributes()) {
            for (const double value : {-1e9, 0.0, 1.0, 25.0, 101325.0})
                (void)evaluator.Evaluate(attribute.parameter, attribute.quantity, value);
        }
        (void)evaluator.State();
    }
    // What was read is kept through a save.
    TWAlarmCondition unchanged(path);
    // Loaded afresh, because ValidateSets has run on the first condition. A load or save that is
    // refused ends the check quietly, but after a successful save the file must load and give
    // equal texts.
    if (unchanged.LoadSettings() != WeatherResult::kOk) return;
    if (unchanged.SaveSettings() != WeatherResult::kOk) return;
    TWAlarmCondition again(path);
    Require(again.LoadSettings() == WeatherResult::kOk);
    Require(SettingsTexts(again) == SettingsTexts(unchanged));
    (void)texts;
}

}  // namespace
}  // namespace kestrova

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    const QString path = ScratchFolder("weather_settings").filePath("Weather.ini");
    WriteFile(path, Input(data, size));
    ReadAlarmSets(path);
    // The input is written a second time because ReadAlarmSets may have saved over the file, and
    // the parameters must be read from the raw input.
    WriteFile(path, Input(data, size));
    ReadParameters(path);
    return 0;
}
