/// Moves the settings of the table to and from ini files.
#pragma once

#include "core/settings/setting_table.h"

namespace kestrova {

class IniFile;

inline constexpr char kSettingsFileName[] = "Kestrova.ini";

/// What the file says for a key of the table, in the file's unit; nothing when the key is missing or makes no sense.
std::optional<SettingValue> ValueInFile(const IniFile& ini, const SettingKey& key);

/// One row of the table that has a key. Writing a length also sets the marker of its unit.
void ReadSettingKey(const IniFile& ini, const Setting& row, Settings& settings);
void WriteSettingKey(IniFile& ini, const Setting& row, const Settings& settings);

/// Every key of that file overwrites its setting. No limits are applied.
void ReadSettingKeys(const IniFile& ini, KeyFile file, Settings& settings);

/// The sections of the keys written first, in this order; the rest follow them.
enum class OperatorSections { kShipData, kOthers };
/// Writes the keys that the operator can change while the main program runs, of those sections.
void WriteOperatorKeys(IniFile& ini, const Settings& settings, OperatorSections sections);

}  // namespace kestrova
