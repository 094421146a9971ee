/// The one table that says of each setting where the records keep it, which key carries it, and what values it may
/// take.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "core/settings/settings.h"

namespace kestrova {

/// What `alarm_com_type` reads as when the file does not say; each program then derives it.
inline constexpr int kAlarmComTypeNotSet = -1;

/// A number of any kind, or a text.
using SettingValue = std::variant<double, QString>;

enum class SettingsRecordFile { kFirst, kSecond };
enum class Storage { kByte, kSignedByte, kInt16, kInt32, kFloat, kDouble, kText };

struct RecordPlace {
    SettingsRecordFile file = SettingsRecordFile::kFirst;
    int offset = 0;
    Storage storage = Storage::kByte;
    int size = 1;
};

enum class KeyFile { kSettings, kCalibration };
enum class KeyFormat { kInteger, kBool, kReal, kDateTime, kText };

struct SettingKey {
    KeyFile file = KeyFile::kSettings;
    QString section;
    QString name;
    KeyFormat format = KeyFormat::kInteger;
    bool saved = false;  ///< The operator can change it, so the main program writes it back.
    /// The value when the file has none. Without this the setting stays as the record had it.
    std::function<SettingValue(const Settings&)> fallback;
    /// Where the file has another unit.
    double (*from_file)(double) = nullptr;
    double (*to_file)(double) = nullptr;
    /// A switch in the same section. Until it is set, the file gives this length in metres, not in tenths.
    QString tenths_marker;
};

struct SettingLimits {
    int low = 0;
    int high = 0;
    std::optional<int> otherwise;  ///< What a value outside becomes; without it, the nearest end.
};

struct Setting {
    std::function<SettingValue(const Settings&)> get;
    std::function<void(Settings&, const SettingValue&)> set;  ///< Empty for a value that follows from others.
    std::optional<RecordPlace> place;
    std::optional<SettingKey> key;
    std::optional<SettingLimits> limits;
};

/// In the order in which the keys are read.
const std::vector<Setting>& SettingTable();

/// Brings every setting that has limits within them.
void ApplySettingLimits(Settings& settings);

}  // namespace kestrova
