#include "weather/alarm_condition.h"

#include <QFileInfo>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "platform/ini_file.h"

namespace kestrova {
namespace {

constexpr char kSection[] = "Alarm Conditions";

struct UnitName {
    std::uint32_t code;
    const char16_t* short_text;
    const char16_t* long_text;
};
constexpr std::array<UnitName, 18> kUnitNames{{
    {kUnitHectoPascal, u"hPa", u"HectoPascal"},
    {kUnitMmHg, u"mmHg", u"mmHg"},
    {kUnitCelsius, u"\u00B0C", u"Celsius"},
    {kUnitFahrenheit, u"\u00B0F", u"Fahrenheit"},
    {kUnitKelvin, u"\u00B0K", u"Kelvin"},
    {kUnitKnots, u"kn", u"Knots"},
    {kUnitMph, u"mph", u"Miles/Hour"},
    {kUnitMetresPerSecond, u"m/s", u"Meters/Second"},
    {kUnitBeaufort, u"bft", u"Beaufort"},
    {kUnitCmPerSecond, u"cm/s", u"CM/Second"},
    {kUnitMetres, u"m", u"Meters"},
    {kUnitFeet, u"ft", u"Feet"},
    {kUnitMillimetres, u"mm", u"Millimeters"},
    {kUnitInches, u"in", u"Inches"},
    {kUnitPercent, u"%", u"percent"},
    {kUnitSeconds, u"s", u"seconds"},
    {kUnitPascal, u"Pa", u"Pascal"},
    {kUnitDegrees, u"\u00B0", u"degrees"},
}};

constexpr std::array<double, 13> kBeaufortLower{0,     0.25,  1.55,  3.35,  5.45,  7.95, 10.75,
                                                13.85, 17.15, 20.75, 24.45, 28.45, 32.65};
constexpr double kHighestLimit = 32.65;

constexpr long double kMmHgPerPa = 0.00750062L;
constexpr long double kKnotsPerMs = 1.94254L;
constexpr long double kMphPerMs = 2.23694L;
constexpr long double kMetresPerFoot = 0.3048L;
constexpr long double kMmPerInch = 25.4L;

std::vector<TWAttribute> AlarmAttributes() {
    using namespace quantity;
    return {
        {1, kPressure, "Pressure"},
        {3, kTemperature, "Temperature"},
        {4, kSpeed, "Wind Speed"},
        {4, kDirection, "Wind Direction"},
        {5, kSpeed, "Current Speed"},
        {5, kDirection, "Current Direction"},
        {6, kPrecipitation, "Precipitation"},
        {7, kConcentration, "Ice Consentration"},
        {8, kWaveHeight, "Swell Waves Height"},
        {8, kWaveDirection, "Swell Waves Direction"},
        {8, kWavePeriod, "Swell Waves Period"},
        {10, kWaveHeight, "Total Waves Height"},
        {10, kWaveDirection, "Total Waves Direction"},
        {10, kWavePeriod, "Total Waves Period"},
        {11, kTemperature, "Dew Point"},
        {12, kCover, "Cloud Cover"},
        {13, kTemperature, "Sea Surface Temp."},
        {14, kSeaLevelDeviation, "Sea Level Deviation"},
    };
}

std::vector<std::uint32_t> UnitsOffered(const TWAttribute& attribute) {
    using namespace quantity;
    switch (attribute.parameter) {
        case 1: return {kUnitHectoPascal, kUnitMmHg};
        case 3:
        case 11:
        case 13: return {kUnitCelsius, kUnitFahrenheit, kUnitKelvin};
        case 4:
            if (attribute.quantity == kSpeed) return {kUnitMetresPerSecond, kUnitKnots, kUnitMph, kUnitBeaufort};
            if (attribute.quantity == kDirection) return {kUnitDegrees};
            return {};
        case 5:
            if (attribute.quantity == kSpeed) return {kUnitKnots, kUnitMetresPerSecond, kUnitMph, kUnitCmPerSecond};
            if (attribute.quantity == kDirection) return {kUnitDegrees};
            return {};
        case 6: return {kUnitMillimetres, kUnitInches};
        case 7:
        case 12: return {kUnitPercent};
        case 8:
        case 9:
        case 10:
            if (attribute.quantity == kWaveHeight) return {kUnitMetres, kUnitFeet};
            if (attribute.quantity == kWaveDirection) return {kUnitDegrees};
            if (attribute.quantity == kWavePeriod) return {kUnitSeconds};
            return {};
        case 14: return {kUnitMetres, kUnitFeet};
        default: return {};
    }
}

/// A speed in m/s in the unit asked for; any other unit gives m/s.
long double SpeedIn(long double speed, std::uint32_t to) {
    switch (to) {
        case kUnitMph: return speed * kMphPerMs;
        case kUnitKnots: return speed * kKnotsPerMs;
        case kUnitCmPerSecond: return speed * 100;
        case kUnitBeaufort: return TWAlarmCondition::SpeedToBeaufort(static_cast<double>(speed));
        default: return speed;
    }
}

long double Convert(std::uint32_t from, long double value, std::uint32_t to, std::int32_t relation) {
    switch (from) {
        case kUnitHectoPascal: return to == kUnitMmHg ? value * 100 * kMmHgPerPa : value * 100;
        case kUnitMmHg: return to == kUnitHectoPascal ? value * (1 / kMmHgPerPa) * 0.01L : value * (1 / kMmHgPerPa);
        case kUnitPascal: return to == kUnitMmHg ? value * kMmHgPerPa : value * 0.01L;
        case kUnitCelsius: return to == kUnitFahrenheit ? value * 1.8L + 32 : value + 273.15L;
        case kUnitFahrenheit: return to == kUnitCelsius ? (value - 32) * 5 / 9 : (value + 459.67L) * 5 / 9;
        case kUnitKelvin:
            if (to == kUnitFahrenheit) return value * 1.8L - 459.67L;
            if (to == kUnitCelsius) return value - 273.15L;
            return value;
        case kUnitKnots: return SpeedIn(value * (1 / kKnotsPerMs), to);
        case kUnitMph: return SpeedIn(value * (1 / kMphPerMs), to);
        case kUnitCmPerSecond: return SpeedIn(value * 0.01L, to);
        case kUnitMetresPerSecond: return SpeedIn(value, to);
        case kUnitBeaufort: {
            const int force = static_cast<int>(std::floor(static_cast<double>(value)));
            const long double speed = TWAlarmCondition::GetBeaufortLimit(force, relation != kBelow);
            return to == kUnitBeaufort ? speed : SpeedIn(speed, to);
        }
        case kUnitMetres: return to == kUnitFeet ? value * (1 / kMetresPerFoot) : value;
        case kUnitFeet: return value * kMetresPerFoot;
        case kUnitMillimetres: return to == kUnitInches ? value * (1 / kMmPerInch) : value;
        case kUnitInches: return value * kMmPerInch;
        default: return value;
    }
}

QString RelationWords(std::int32_t relation) {
    switch (relation) {
        case kAbove: return "above";
        case kBelow: return "below";
        case kAboveOrEqual: return "above/equal to";
        case kBelowOrEqual: return "below/equal to";
        case kEqual: return "equal to";
        case kNotEqual: return "not equal to";
        default: return {};
    }
}

QString RelationSymbol(std::int32_t relation) {
    switch (relation) {
        case kAbove: return ">";
        case kBelow: return "<";
        case kAboveOrEqual: return ">=";
        case kBelowOrEqual: return "<=";
        case kEqual: return "=";
        case kNotEqual: return "!=";
        default: return {};
    }
}

/// A decimal integer; -1 counts as missing, as it does in the files.
std::optional<std::int32_t> ReadField(const QString& field) {
    bool ok = false;
    const int number = field.trimmed().toInt(&ok);
    if (!ok || number == -1) return std::nullopt;
    return number;
}

std::optional<double> ReadNumber(const QString& field) {
    const QByteArray text = field.trimmed().toLatin1();
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.isEmpty()) return std::nullopt;
    return number;
}

}  // namespace

// --- Terms ---

bool TWAlarmTerm::CheckAvailable() {
    if (condition == nullptr) return false;
    available = false;
    for (const TWAttribute& attribute : condition->available_attributes) {
        if (attribute.parameter == parameter && attribute.quantity == quantity) available = true;
    }
    return available;
}

QString TWAlarmTerm::GetDisplayText() const {
    if (condition == nullptr) return {};
    const QString words = RelationWords(relation);
    const QString number = TWAlarmCondition::ValueText(value);
    const QString unit_text = TWAlarmCondition::GetUnitName(unit, true);
    if (available) return QString("%1 %2 %3 %4").arg(name, words, number, unit_text);
    return QString("%1 (MISSING) %2 %3 %4").arg(name, words, number, unit_text);
}

QString TWAlarmTerm::GetFilterText() const {
    if (condition == nullptr) return {};
    const double base = TWAlarmCondition::ConvertValue(unit, value, kUnitNone, relation);
    return QString::fromStdString(fmt::format("{},{},", parameter, quantity)) + RelationSymbol(relation) +
           QString::fromStdString(fmt::format(",{:.6f}", base));
}

QString TWAlarmTerm::GetSettingsText() const {
    return QString::fromStdString(fmt::format("{},{},{},{:.6f},{}", parameter, quantity, relation, value, unit));
}

bool TWAlarmTerm::ParseSettingsText(const QString& text) {
    if (condition == nullptr) return false;
    const QStringList fields = text.split(',', Qt::SkipEmptyParts).mid(0, 5);
    const auto integer = [&](int index) { return index < fields.size() ? ReadField(fields[index]) : std::nullopt; };
    const auto read_parameter = integer(0);
    if (!read_parameter) return false;
    parameter = *read_parameter;
    const auto read_quantity = integer(1);
    if (!read_quantity) return false;
    quantity = *read_quantity;
    const auto read_relation = integer(2);
    if (!read_relation) return false;
    relation = *read_relation;
    const auto read_value = fields.size() > 3 ? ReadNumber(fields[3]) : std::nullopt;
    if (!read_value) return false;
    value = *read_value;
    const auto read_unit = integer(4);
    if (!read_unit) return false;
    unit = static_cast<std::uint32_t>(*read_unit);
    for (const TWAttribute& attribute : condition->Attributes()) {
        if (attribute.parameter == parameter && attribute.quantity == quantity) {
            name = attribute.name;
            break;
        }
    }
    return true;
}

// --- Sets ---

bool TWAlarmSet::Validate() {
    if (condition == nullptr) return false;
    valid = true;
    if (terms.empty()) return true;
    for (TWAlarmTerm& term : terms) {
        if (!term.CheckAvailable()) valid = false;
    }
    if (!condition->available_attributes.empty() && !valid && enabled) {
        enabled = false;
        condition->NoteSetDisabled();
    }
    return valid;
}

QString TWAlarmSet::GetDisplayText() const {
    if (condition == nullptr || terms.empty()) return {};
    QStringList texts;
    for (const TWAlarmTerm& term : terms) texts << term.GetDisplayText();
    return texts.join("  AND  ");
}

QString TWAlarmSet::GetFilterText() const {
    if (condition == nullptr || terms.empty()) return {};
    QStringList texts;
    for (const TWAlarmTerm& term : terms) texts << term.GetFilterText();
    return texts.join('&');
}

QString TWAlarmSet::GetSettingsText() const {
    // A set without terms keeps its own key, so that the sets after it are read again at the next start.
    if (condition == nullptr) return {};
    QString text = enabled ? "1;" : "0;";
    for (const TWAlarmTerm& term : terms) text += term.GetSettingsText() + ';';
    return text;
}

bool TWAlarmSet::ParseSettingsText(const QString& text) {
    terms.clear();
    const QStringList fields = text.split(';', Qt::SkipEmptyParts);
    const auto flag = fields.isEmpty() ? std::nullopt : ReadField(fields[0]);
    enabled = flag && *flag == 1;
    for (qsizetype i = 1; i < fields.size(); ++i) {
        TWAlarmTerm term{.condition = condition};
        if (!term.ParseSettingsText(fields[i])) return false;
        terms.push_back(std::move(term));
    }
    return true;
}

// --- The condition ---

QString TWAlarmCondition::ValueText(double value) {
    QString text = QString::fromStdString(fmt::format("{:.3f}", value));
    while (text.endsWith('0')) text.chop(1);
    if (text.endsWith('.')) text.chop(1);
    if (text == "-0") text = "0";
    return text;
}

TWAlarmCondition::TWAlarmCondition(QString settings_path)
    : settings_path_(std::move(settings_path)), attributes_(AlarmAttributes()) {}

WeatherResult TWAlarmCondition::LoadSettings() {
    const IniFile file(settings_path_);
    if (!file.Exists() && QFileInfo::exists(settings_path_)) return WeatherResult::kUnexpected;
    const bool has_count = file.HasKey(kSection, "NumSets");
    const std::int32_t count = file.ReadInteger(kSection, "NumSets", -1);
    if (count <= 0) {
        // A count that is there but cannot be read means sets that could not be read.
        settings_unread_ = has_count && count == -1 && file.ReadString(kSection, "NumSets").trimmed() != "-1";
        if (settings_unread_) unread_texts_ = SettingsTexts();
        return WeatherResult::kOk;
    }
    std::vector<TWAlarmSet> read;
    for (std::int32_t n = 0; n < count; ++n) {
        const QString text = file.ReadString(kSection, QString("Set%1").arg(n));
        TWAlarmSet set{.condition = this};
        if (text.isEmpty() || !set.ParseSettingsText(text)) {
            // What is in memory stays, and the file is not overwritten with less than it holds.
            settings_unread_ = true;
            unread_texts_ = SettingsTexts();
            return WeatherResult::kOk;
        }
        set.Validate();
        read.push_back(std::move(set));
    }
    sets = std::move(read);
    settings_unread_ = false;
    return WeatherResult::kOk;
}

QStringList TWAlarmCondition::SettingsTexts() const {
    QStringList texts;
    for (const TWAlarmSet& set : sets) texts << set.GetSettingsText();
    return texts;
}

WeatherResult TWAlarmCondition::SaveSettings() {
    if (settings_unread_ && SettingsTexts() == unread_texts_) return WeatherResult::kOk;
    IniFile file(settings_path_);
    if (!file.Exists() && QFileInfo::exists(settings_path_)) return WeatherResult::kUnexpected;
    file.WriteInteger(kSection, "NumSets", static_cast<std::int64_t>(sets.size()));
    for (std::size_t n = 0; n < sets.size(); ++n) {
        const QString text = sets[n].GetSettingsText();
        if (!text.isEmpty()) file.WriteString(kSection, QString("Set%1").arg(n), text);
    }
    if (!file.Save()) return WeatherResult::kUnexpected;
    settings_unread_ = false;
    return WeatherResult::kOk;
}

bool TWAlarmCondition::ValidateSets() {
    bool all_valid = true;
    for (TWAlarmSet& set : sets) {
        if (!set.Validate()) all_valid = false;
    }
    return all_valid;
}

bool TWAlarmCondition::TakeSetsUnchanged() {
    const bool unchanged = !set_disabled_;
    set_disabled_ = false;
    return unchanged;
}

QString TWAlarmCondition::GetFilterText() const {
    QStringList groups;
    for (const TWAlarmSet& set : sets) {
        if (set.enabled && set.valid) groups << set.GetFilterText();
    }
    return groups.join('|');
}

void TWAlarmCondition::GetUnitChoices(const TWAttribute& attribute, QStringList& texts,
                                      std::vector<std::uint32_t>& codes) {
    for (const std::uint32_t unit : UnitsOffered(attribute)) {
        texts << GetUnitName(unit, false);
        codes.push_back(unit);
    }
}

QString TWAlarmCondition::GetUnitName(std::uint32_t unit, bool short_form) {
    for (const UnitName& name : kUnitNames) {
        if (name.code == unit) return QString::fromUtf16(short_form ? name.short_text : name.long_text);
    }
    return {};
}

double TWAlarmCondition::ConvertValue(std::uint32_t from, double value, std::uint32_t to, std::int32_t relation) {
    if (from == to) return value;
    return static_cast<double>(Convert(from, value, to, relation));
}

double TWAlarmCondition::GetBeaufortLimit(int force, bool upper) {
    const int last = static_cast<int>(kBeaufortLower.size()) - 1;
    if (force < 0 || force > last) return kHighestLimit;
    if (!upper) return kBeaufortLower[force];
    return force == last ? kHighestLimit : kBeaufortLower[force + 1];
}

double TWAlarmCondition::SpeedToBeaufort(double speed) {
    // Below 0 or not a number: calm.
    for (int force = static_cast<int>(kBeaufortLower.size()) - 1; force > 0; --force) {
        if (speed >= kBeaufortLower[force]) return force;
    }
    return 0;
}

}  // namespace kestrova
