/*
 * Looks up fixed traits of a parameter by its id and combines them with the mariner's current
 * choices, which live in the entries of table_. Changes to units and point symbols are stored in
 * the table first and then translated into a key and an index for the bound view; visibility and
 * metrics stay in the table alone. FormatValue builds up one text record over several calls, one
 * quantity at a time. LoadParams and SaveParams move the table and the wind-in-knots flag from and
 * to the ini section, and loading needs a bound view because it passes on what it reads.
 */
#include "weather/weather_parameters.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <vector>

#include <fmt/printf.h>

#include "platform/ini_file.h"
#include "weather/alarm_condition.h"

namespace kestrova {
namespace {

constexpr char kSection[] = "Weather Params";
constexpr int kWind = 4;
constexpr int kCurrent = 5;
constexpr double kFeetPerMetre = 3.2808398950131232;

// What a parameter can be shown as, apart from what the mariner has chosen. An empty value_name
// marks a parameter for which FormatValue writes no text at all.
struct ParameterRow {
    const char* name;
    const char* value_name;
    const char* short_name;
    bool area;
    bool lines;
    bool values;
    bool point_symbols;
};
// The position is the key: row i belongs to id i + 1, so Wind, id 4, must stay at index 3.
// Inserting or reordering rows would shift names and capabilities to other parameters.
constexpr std::array<ParameterRow, cWeatherObjects::kParameterCount> kParameters{{
    {"Pressure", "Pressure", "Press   ", true, true, true, false},
    {"Pressure H L", "", "", false, false, true, false},
    {"Temperature", "Temperature", "Temp   ", true, true, true, false},
    {"Wind", "Wind", "Wind    ", true, false, true, true},
    {"Current", "Current", "Crnt   ", true, false, true, true},
    {"Rain/Snow", "Precipitation", "Precip  ", true, false, true, false},
    {"Ice Consentr.", "Ice Consentration", "Ice     ", true, true, true, false},
    {"Swell Waves", "Swell Waves", "Swell    ", true, true, true, true},
    {"Wind Waves", "Wind Waves", "Wnd Wv  ", false, false, false, false},
    {"Total Waves", "Total Waves", "Waves ", true, true, true, true},
    {"Dew Point", "Dew Point", "Dew Pt ", false, false, false, false},
    {"Cloud Cover", "Cloud Cover", "Clouds  ", true, false, true, false},
    {"Sea Temp.", "Sea Surface Temp.", "SeaTmp ", false, true, true, false},
    {"Water Level", "Total Waterlevel", "Waterlvl", true, false, true, false},
    {"Alarm Zone", "", "", true, false, true, false},
    {"Cyclone Track", "", "", false, true, false, false},
    {"Cyclone", "", "", false, false, true, false},
}};

// Ids from 1 to 17 have a row; null for anything else, so callers must test the result before they
// read it.
const ParameterRow* RowOf(int parameter) {
    if (parameter < 1 || parameter > cWeatherObjects::kParameterCount) return nullptr;
    return &kParameters[parameter - 1];
}

// ValueQuantities hands out spans over these arrays. They stand at namespace scope so that the
// storage outlives the call.
constexpr std::array kPressureQuantities{quantity::kPressure};
constexpr std::array kTemperatureQuantities{quantity::kTemperature};
constexpr std::array kFlowQuantities{quantity::kDirection, quantity::kSpeed};
constexpr std::array kPrecipitationQuantities{quantity::kPrecipitation};
constexpr std::array kIceQuantities{quantity::kConcentration};
constexpr std::array kWaveQuantities{quantity::kWaveDirection, quantity::kWaveHeight, quantity::kWavePeriod};
constexpr std::array kCoverQuantities{quantity::kCover};
constexpr std::array kLevelQuantities{quantity::kSeaLevelDeviation};
constexpr std::array kCycloneQuantities{3, 42, 4, 1, 44, 14, 15, 40, 41};

// The format must hold exactly one conversion, and that for a double; a literal percent sign has
// to be doubled, as the ice and cloud text does.
QString Printf(const char* format, double value) {
    return QString::fromStdString(fmt::sprintf(format, value));
}

QString BeaufortText(double speed) {
    static constexpr std::array<const char*, 13> kNames{
        "Calm",      "Light Air", "Light Breeze", "Gentle Breeze", "Moderate Breeze", "Fresh Breeze", "Strong Breeze",
        "Near Gale", "Gale",      "Strong Gale",  "Storm",         "Violent Storm",   "Hurricane"};
    // Written as a negated comparison so that NaN is turned away along with negative speeds;
    // either gives an empty text. The lookup below relies on a force from 0 to 12.
    if (!(speed >= 0)) return {};
    const int force = static_cast<int>(TWAlarmCondition::SpeedToBeaufort(speed));
    return QString::fromStdString(fmt::sprintf("%2d Bft (%s)", force, kNames[force]));
}

// Takes kelvin. 293.15 becomes 20.0 in Celsius and 293.15 * 1.8 - 459.67 = 68.0 in Fahrenheit; a
// unit other than these two falls through to kelvin.
QString TemperatureText(double kelvin, std::uint32_t units) {
    if (units == kUnitCelsius) return Printf("%3.1f \u00B0C", kelvin - 273.15);
    if (units == kUnitFahrenheit) return Printf("%3.1f \u00B0F", kelvin * 1.8 - 459.67);
    return Printf("%3.1f \u00B0K", kelvin);
}

// Anything but feet is written in metres: 2 m gives "6.6 ft" or "2.0 m".
QString HeightText(double metres, std::uint32_t units) {
    return units == kUnitFeet ? Printf("%3.1f ft", metres * kFeetPerMetre) : Printf("%3.1f m", metres);
}

// Joins what the record holds at this moment, so ValueText is empty in the result until the speed
// or height has been formatted. The degrees are padded to three places.
QString DirectionText(const TWValue& record) {
    return record.ValueText + Printf(" %3.0f\u00B0", record.Direction);
}

}  // namespace

// Of the ids 1 to 17, four give an empty span: 2, 9, 15 and 16. The alarm zones of the weather
// picture use the same lists to decide what to evaluate at a node.
std::span<const int> ValueQuantities(int parameter) {
    switch (parameter) {
        case 1: return kPressureQuantities;
        case 3:
        case 11:
        case 13: return kTemperatureQuantities;
        case 4:
        case 5: return kFlowQuantities;
        case 6: return kPrecipitationQuantities;
        case 7: return kIceQuantities;
        case 8:
        case 10: return kWaveQuantities;
        case 12: return kCoverQuantities;
        case 14: return kLevelQuantities;
        case 17: return kCycloneQuantities;
        default: return {};
    }
}

WeatherParameters::WeatherParameters(QString settings_path) : settings_path_(std::move(settings_path)) {}

std::int32_t WeatherParameters::GetParamActive(int parameter, int* index) const {
    const WeatherParamEntry* entry = table_.Find(parameter);
    // The index is the distance from the start of Entries(), which holds only while Find returns
    // pointers into that same array. Callers that do not want it pass null.
    if (index != nullptr) {
        *index =
            entry == nullptr ? cWeatherObjects::kParameterCount : static_cast<int>(entry - table_.Entries().data());
    }
    return entry == nullptr ? 0 : entry->Active;
}

void WeatherParameters::SetParamActive(int parameter, std::int32_t value) {
    // An id without an entry is ignored silently.
    if (WeatherParamEntry* entry = table_.Find(parameter)) entry->Active = value;
}

std::int32_t WeatherParameters::GetParamMetrics(int parameter) const {
    const WeatherParamEntry* entry = table_.Find(parameter);
    return entry == nullptr ? 0 : entry->Metrics;
}

void WeatherParameters::SetParamMetrics(int parameter, std::int32_t bits) {
    if (WeatherParamEntry* entry = table_.Find(parameter)) entry->Metrics = bits;
}

std::int32_t WeatherParameters::GetParamPointSymbol(int parameter) const {
    const WeatherParamEntry* entry = table_.Find(parameter);
    return entry == nullptr ? 0 : entry->PointSymbol;
}

WeatherResult WeatherParameters::SetParamPointSymbol(int parameter, std::int32_t style) {
    // Refused before the table is touched, so that the table does not hold a style that the view
    // was never told of.
    if (!view_) return WeatherResult::kFail;
    WeatherParamEntry* entry = table_.Find(parameter);
    // An unknown id counts as success: there is nothing to store and nothing to pass on.
    if (entry == nullptr) return WeatherResult::kOk;
    entry->PointSymbol = style;
    PassPointSymbol(parameter, style);
    return WeatherResult::kOk;
}

std::uint32_t WeatherParameters::GetParamUnits(int parameter) const {
    const WeatherParamEntry* entry = table_.Find(parameter);
    return entry == nullptr ? 0 : entry->Units;
}

WeatherResult WeatherParameters::SetParamUnits(int parameter, std::uint32_t unit) {
    if (!view_) return WeatherResult::kFail;
    WeatherParamEntry* entry = table_.Find(parameter);
    if (entry == nullptr) return WeatherResult::kOk;
    // The unit is stored as given, even if the view offers no such choice; PassUnits then sends
    // nothing, and the texts fall back to their default unit.
    entry->Units = unit;
    PassUnits(parameter, unit);
    return WeatherResult::kOk;
}

void WeatherParameters::PassPointSymbol(int parameter, std::int32_t style) const {
    ViewProperty property;
    // A parameter without a symbol choice gives kFalse and the view is not called. The sink must
    // be bound by now, since calling an empty std::function throws; both callers test view_ first.
    if (cWeatherObjects::GetPointSymbolProperty(parameter, style, property) == WeatherResult::kOk) {
        view_(property.key, property.index);
    }
}

void WeatherParameters::PassUnits(int parameter, std::uint32_t unit) const {
    // The chart view draws wind in knots on request; the texts keep the display unit.
    if (parameter == kWind && wind_in_knots_) unit = kUnitKnots;
    ViewProperty property;
    // kFail also fills in a key, but without a usable index, so nothing short of kOk may reach the
    // view.
    if (cWeatherObjects::GetUnitsProperty(parameter, unit, property) == WeatherResult::kOk) {
        view_(property.key, property.index);
    }
}

WeatherResult WeatherParameters::GetParamInfo(TWParam& param) const {
    if (param.Type == 0) return WeatherResult::kInvalidArg;
    const int id = param.Type;
    // Clears whatever the caller's record held before, keeping the id, so that no field survives
    // from another parameter.
    param = {.Type = id, .Present = true};
    const ParameterRow* row = RowOf(id);
    if (row != nullptr) {
        param.Name = row->name;
        param.CanArea = row->area;
        param.CanLines = row->lines;
        param.CanValues = row->values;
        param.CanPointSymbols = row->point_symbols;
    } else {
        // A non-zero id without a row is still answered: it has no name, and every presentation
        // counts as possible.
        param.CanArea = param.CanLines = param.CanValues = param.CanPointSymbols = true;
    }
    param.Visible = GetParamActive(id) != 0;
    const std::int32_t metrics = GetParamMetrics(id);
    // A stored bit counts only if the parameter has that presentation. With Metrics 7, wind
    // reports area and values but not lines, because its row has no lines.
    param.ShowArea = param.CanArea && (metrics & kShowArea);
    param.ShowLines = param.CanLines && (metrics & kShowLines);
    param.ShowValues = param.CanValues && (metrics & kShowValues);
    if (param.CanPointSymbols) param.PointSymbols = GetParamPointSymbol(id) == kPointSymbols;
    param.Units = GetParamUnits(id);
    return WeatherResult::kOk;
}

WeatherResult WeatherParameters::SetParamInfo(const TWParam& param) {
    // Type 0 is the mark of a record that was not filled in.
    if (param.Type == 0) return WeatherResult::kInvalidArg;
    const int id = param.Type;
    // The three bits are distinct, so adding them equals combining them: area and values give 4 +
    // 1 = 5. The Can flags are not consulted here; GetParamInfo masks the bits on the way out.
    SetParamMetrics(id, (param.ShowArea ? kShowArea : 0) + (param.ShowLines ? kShowLines : 0) +
                            (param.ShowValues ? kShowValues : 0));
    SetParamActive(id, param.Visible ? 1 : 0);
    // The condition groups as (PointSymbols or not CanPointSymbols), so a parameter without the
    // choice gets kPointSymbols, apart from the ids singled out next.
    std::int32_t style = param.PointSymbols || !param.CanPointSymbols ? kPointSymbols : kOtherSymbols;
    if (id == 2 || id == 15 || id == 17) style = kOtherSymbols;
    if (id != 9 && id != 11 && id != 15 && id != 16) {
        if (const WeatherResult result = SetParamPointSymbol(id, style); result != WeatherResult::kOk) return result;
    }
    // Unit 0 means no unit was given and leaves the stored one as it is.
    if (id != 7 && id != 12 && id != 15 && param.Units != 0) return SetParamUnits(id, param.Units);
    return WeatherResult::kOk;
}

// Called once for each quantity of a parameter with the same record, which gathers the parts. For
// wind in knots, direction 270 and then speed 5 end in "9.7 kn 270°". Text is rebuilt on each
// call, so the order of the calls does not change the final text.
WeatherResult WeatherParameters::FormatValue(int quantity, std::optional<double> value, TWValue& record) const {
    if (quantity == 0) return WeatherResult::kInvalidArg;
    const int parameter = record.Type;
    const ParameterRow* row = RowOf(parameter);
    const bool has_row = row != nullptr && *row->value_name != '\0';
    if (!has_row) return WeatherResult::kOk;
    record.Name = row->value_name;
    record.ShortName = row->short_name;
    // The names are set before this return, so a place without a value still has a heading for the
    // tip.
    if (!value) return WeatherResult::kOk;
    const double v = *value;
    const std::uint32_t units = record.Units;
    switch (parameter) {
        case 1:
            if (units == kUnitHectoPascal)
                record.ValueText = Printf("%3.1f hPa", v / 100);
            else if (units == kUnitMmHg)
                record.ValueText = Printf("%3.1f mmHg", v * 0.00750062);
            else
                record.ValueText = Printf("%3.1f Pa", v);
            // Value is in hectopascals whatever the display unit: 101600 Pa gives 1016, while
            // ValueText may read 762.1 mmHg.
            record.Value = v / 100;
            record.Text = record.ValueText;
            return WeatherResult::kOk;
        case 3:
        case 11:
        case 13:
            record.ValueText = TemperatureText(v, units);
            // Value is in degrees Celsius here, whichever unit the text uses.
            record.Value = v - 273.15;
            record.Text = record.ValueText;
            return WeatherResult::kOk;
        case kWind:
        case kCurrent:
            if (quantity == quantity::kDirection) {
                record.Direction = v;
            } else if (parameter == kWind) {
                if (units == kUnitMph)
                    record.ValueText = Printf("%3.1f mph", v * 2.23694);
                else if (units == kUnitBeaufort)
                    record.ValueText = BeaufortText(v);
                else if (units == kUnitKnots)
                    record.ValueText = Printf("%3.1f kn", v * 1.94254);
                else
                    record.ValueText = Printf("%3.1f m/s", v);
                // For wind, Value stays in metres per second; for a current, below, it is in
                // knots. Neither follows the display unit.
                record.Value = v;
            } else {
                if (units == kUnitCmPerSecond)
                    record.ValueText = Printf("%3.1f cm/s", v * 100);
                else if (units == kUnitKnots)
                    record.ValueText = Printf("%3.1f kn", v * 1.94254);
                else
                    record.ValueText = Printf("%3.1f m/s", v);
                record.Value = v * 1.94254;
            }
            record.Text = DirectionText(record);
            return WeatherResult::kOk;
        case 6:
            record.ValueText = units == kUnitInches ? Printf("%3.1f in", v / 25.4) : Printf("%3.1f mm", v);
            record.Value = v;
            record.Text = record.ValueText;
            return WeatherResult::kOk;
        case 7:
        case 12:
            record.ValueText = Printf("%3.1f %%", v);
            record.Value = v;
            record.Text = record.ValueText;
            return WeatherResult::kOk;
        case 8:
        case 9:
        case 10:
            // The Has flags stay set in the record between calls, so a height that arrives after
            // the direction still gets the direction into its text.
            if (quantity == quantity::kWaveDirection) {
                record.Direction = v;
                record.HasDirection = true;
            } else if (quantity == quantity::kWavePeriod) {
                record.Period = v;
                record.HasPeriod = true;
            } else {
                record.ValueText = HeightText(v, units);
                record.Value = v;
            }
            // A file may give the height alone: a direction or period it lacks is not made up.
            record.Text = (record.HasDirection ? DirectionText(record) : record.ValueText) +
                          (record.HasPeriod ? Printf(" %3.1fs", record.Period) : QString());
            return WeatherResult::kOk;
        case 14:
            record.ValueText = HeightText(v, units);
            record.Value = v;
            record.Text = record.ValueText;
            return WeatherResult::kOk;
        default: return WeatherResult::kOk;
    }
}

WeatherResult WeatherParameters::SaveParams() const {
    IniFile file(settings_path_);
    // A file that is on disk but that IniFile does not report as present is left untouched instead
    // of being written over.
    if (!file.Exists() && QFileInfo::exists(settings_path_)) return WeatherResult::kUnexpected;
    file.WriteString(kSection, "WindInKnots", wind_in_knots_ ? "1" : "0");
    file.WriteInteger(kSection, "NumParams", cWeatherObjects::kParameterCount);
    // i is the entry's place in the table and numbers the keys; the id itself goes into
    // "Class<i>". Loading finds the entry by that id, so the numbering may differ from the table's
    // order.
    for (int i = 0; i < cWeatherObjects::kParameterCount; ++i) {
        const WeatherParamEntry& entry = table_.Entries()[i];
        file.WriteInteger(kSection, QString("Class%1").arg(i), entry.Class);
        file.WriteInteger(kSection, QString("Metrics%1").arg(i), entry.Metrics);
        file.WriteInteger(kSection, QString("PointSymbol%1").arg(i), entry.PointSymbol);
        file.WriteInteger(kSection, QString("Units%1").arg(i), entry.Units);
        file.WriteInteger(kSection, QString("Active%1").arg(i), entry.Active);
    }
    return file.Save() ? WeatherResult::kOk : WeatherResult::kUnexpected;
}

namespace {

/// The numbers below `count` whose "Class<n>" the file holds, in order: an entry without its class is passed over, so
/// a count far beyond the file's entries costs nothing.
std::vector<std::int32_t> EntryNumbers(const IniFile& file, std::int32_t count) {
    std::vector<std::int32_t> numbers;
    for (const QString& key : file.Keys(kSection)) {
        if (!key.startsWith("Class", Qt::CaseInsensitive)) continue;
        bool readable = false;
        const std::int32_t number = key.mid(5).toInt(&readable);
        // The number must read back as the same text. "Class07" is passed over, because the
        // lookups build "Class7" from the number and would miss it.
        if (readable && number >= 0 && number < count && key.mid(5) == QString::number(number))
            numbers.push_back(number);
    }
    // Sorted first, since unique drops only neighbouring duplicates. "Class3" and "class3" yield
    // one number.
    std::ranges::sort(numbers);
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

}  // namespace

WeatherResult WeatherParameters::LoadParams() {
    if (!view_) return WeatherResult::kAbort;
    const IniFile file(settings_path_);
    if (!file.Exists() && QFileInfo::exists(settings_path_)) return WeatherResult::kUnexpected;
    // -1 stands for a missing key, so a -1 stored in the file counts as missing too.
    const auto number = [&](const QString& key) { return file.ReadInteger(kSection, key, -1); };
    // Read before the entries, because PassUnits consults the flag when it sends the unit of wind.
    if (const std::int32_t knots = number("WindInKnots"); knots != -1) wind_in_knots_ = knots == 1;
    // Without "NumParams" the count is -1; no number lies below it, and no entry is loaded.
    for (const std::int32_t i : EntryNumbers(file, number("NumParams"))) {
        WeatherParamEntry* entry = table_.Find(number(QString("Class%1").arg(i)));
        if (entry == nullptr) continue;
        const std::int32_t metrics = number(QString("Metrics%1").arg(i));
        const std::int32_t symbol = number(QString("PointSymbol%1").arg(i));
        const std::int32_t units = number(QString("Units%1").arg(i));
        const std::int32_t active = number(QString("Active%1").arg(i));
        // A missing key leaves the present setting alone, so a partial file changes just what it
        // names.
        if (metrics != -1) entry->Metrics = metrics;
        if (active != -1) entry->Active = active;
        if (symbol != -1) {
            entry->PointSymbol = symbol;
            PassPointSymbol(entry->Class, symbol);
        }
        if (units == -1) continue;
        entry->Units = static_cast<std::uint32_t>(units);
        PassUnits(entry->Class, entry->Units);
    }
    return WeatherResult::kOk;
}

}  // namespace kestrova
