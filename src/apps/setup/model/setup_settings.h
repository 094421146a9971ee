/// The settings while the setup program edits them, and their way from and to the record and the settings file.
#pragma once

#include "core/settings/settings_records.h"

namespace kestrova {

class IniFile;
class Prompts;

inline constexpr char kSetupVersion[] = "ver. 1.7.32";
inline constexpr int kVideoSourceCount = 9;

/// It touches only what belongs to the installation: the operator's choices stay as the main program left them.
class SetupSettings {
public:
    SetupSettings(ProgramFolder folder, Prompts& prompts) : folder_(std::move(folder)), prompts_(prompts) {}

    /// Stays the same object across loads.
    const Settings& Values() const { return values_; }
    /// The same, for a change that is to be saved.
    Settings& Edit();
    bool IsModified() const { return modified_; }
    /// The key InhibitMCaT: the monitor's calibration and tests are not offered.
    bool MonitorToolsInhibited() const { return monitor_tools_inhibited_; }

    void Load();
    /// `caption` is noted in the file for the service engineer. A failure is told; `then` runs when that has been read,
    /// or else at once.
    void WriteSettings(const QString& caption, const std::function<void()>& then = {});

private:
    void LoadRecord();
    void ReadKeys(const IniFile& ini);
    void ApplyReadingRules(const IniFile& ini, bool recorded_alr);
    void WriteKeys(IniFile& ini, QString caption) const;

    ProgramFolder folder_;
    Prompts& prompts_;
    SettingsRecord record_{SettingsRecordFile::kFirst};
    Settings values_;
    bool modified_ = false;
    bool monitor_tools_inhibited_ = false;
};

}  // namespace kestrova
