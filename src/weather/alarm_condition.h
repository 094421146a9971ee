/// The weather alarm model: units and their arithmetic, the alarm quantities, and the mariner's alarm sets with their
/// display, settings and alarm-condition texts, kept in section [Alarm Conditions] of "Weather.ini".
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "weather/weather_result.h"

namespace kestrova {

/// One bit each; the codes are kept in "Weather.ini".
enum WeatherUnit : std::uint32_t {
    kUnitNone = 0,  ///< As a conversion target: the base unit of the quantity.
    kUnitHectoPascal = 1,
    kUnitMmHg = 2,
    kUnitCelsius = 4,
    kUnitFahrenheit = 8,
    kUnitKelvin = 16,
    kUnitKnots = 32,
    kUnitMph = 64,
    kUnitMetresPerSecond = 128,
    kUnitBeaufort = 256,
    kUnitCmPerSecond = 512,
    kUnitMetres = 1024,
    kUnitFeet = 2048,
    kUnitMillimetres = 4096,
    kUnitInches = 8192,
    kUnitPercent = 0x4000,
    kUnitSeconds = 0x8000,
    kUnitPascal = 0x10000,
    kUnitDegrees = 0x20000,
};

/// How a forecast value relates to a term's value; the codes are kept in "Weather.ini".
enum AlarmRelation : std::int32_t {
    kAbove = 1,
    kBelow = 2,
    kAboveOrEqual = 3,
    kBelowOrEqual = 4,
    kEqual = 5,
    kNotEqual = 6,
};

/// The quantities of a weather parameter that values and alarms name.
namespace quantity {
constexpr int kPressure = 5;
constexpr int kTemperature = 11;
constexpr int kDirection = 14;  ///< Wind "from", current "towards", in degrees true.
constexpr int kSpeed = 15;
constexpr int kPrecipitation = 18;
constexpr int kConcentration = 21;
constexpr int kWaveDirection = 24;  ///< "From".
constexpr int kWaveHeight = 25;
constexpr int kWavePeriod = 28;
constexpr int kCover = 32;
constexpr int kSeaLevelDeviation = 35;
}  // namespace quantity

/// One weather quantity that an alarm term can name.
struct TWAttribute {
    std::int32_t parameter = 0;
    std::int32_t quantity = 0;
    QString name;
};

class TWAlarmCondition;

/// One comparison of a forecast quantity with a value in a unit of the mariner's choice.
struct TWAlarmTerm {
    const TWAlarmCondition* condition = nullptr;  ///< Not owned; without one the term is detached.
    std::int32_t parameter = 0;
    std::int32_t quantity = 0;
    QString name;
    std::int32_t relation = 0;
    double value = 0;  ///< In `unit`; for Beaufort the force.
    std::uint32_t unit = 0;
    bool available = false;  ///< The loaded forecast holds the quantity.

    bool CheckAvailable();
    QString GetDisplayText() const;
    QString GetFilterText() const;
    QString GetSettingsText() const;
    bool ParseSettingsText(const QString& text);
};

/// The terms of a set are joined by AND.
struct TWAlarmSet {
    TWAlarmCondition* condition = nullptr;  ///< Not owned.
    std::vector<TWAlarmTerm> terms;
    bool enabled = false;
    bool valid = false;

    bool Validate();
    QString GetDisplayText() const;
    QString GetFilterText() const;
    QString GetSettingsText() const;
    bool ParseSettingsText(const QString& text);
};

/// The alarm sets, joined by OR, and the quantities they may name.
class TWAlarmCondition {
public:
    /// `settings_path` is "Weather.ini" in the program folder.
    explicit TWAlarmCondition(QString settings_path);
    TWAlarmCondition(const TWAlarmCondition&) = delete;
    TWAlarmCondition& operator=(const TWAlarmCondition&) = delete;

    std::vector<TWAlarmSet> sets;
    /// Of the attributes, those that the loaded forecast holds; empty while none is loaded.
    std::vector<TWAttribute> available_attributes;

    const std::vector<TWAttribute>& Attributes() const { return attributes_; }

    WeatherResult LoadSettings();
    /// Writes only sets that were read or made here: after a failed read nothing is saved over the file.
    WeatherResult SaveSettings();
    bool ValidateSets();
    bool TakeSetsUnchanged();
    QString GetFilterText() const;
    /// Raised by validation when it switches an enabled set off.
    void NoteSetDisabled() { set_disabled_ = true; }

    static void GetUnitChoices(const TWAttribute& attribute, QStringList& texts, std::vector<std::uint32_t>& codes);
    static QString GetUnitName(std::uint32_t unit, bool short_form);
    /// A term's value as the mariner reads it: at most three decimals, no trailing zeros, always a point.
    static QString ValueText(double value);
    /// `relation` matters only for Beaufort, whose force becomes the lower speed limit below and the upper otherwise.
    static double ConvertValue(std::uint32_t from, double value, std::uint32_t to, std::int32_t relation);
    /// In m/s; 32.65 for a force above 12 or below 0.
    static double GetBeaufortLimit(int force, bool upper);
    static double SpeedToBeaufort(double speed);

private:
    QStringList SettingsTexts() const;

    QString settings_path_;
    std::vector<TWAttribute> attributes_;
    bool set_disabled_ = false;
    /// The last read of the file failed: until the sets differ from what they were then, the file is left alone.
    bool settings_unread_ = false;
    QStringList unread_texts_;
};

}  // namespace kestrova
