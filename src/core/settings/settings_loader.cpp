/*
 * Lays the text settings over what the shared Settings object already holds, then works out the
 * values that depend on them. LoadSettingsFile applies the settings file, switches off retired
 * alarm options and applies one monitor calibration file. LoadCompanionFiles runs after it,
 * because it tests and corrects values that those files may have set. Problems reach the user
 * through Prompts, and the functions return nothing, so a caller cannot tell a failed read from a
 * good one.
 */
#include "core/settings/settings_loader.h"

#include <QFileInfo>
#include <cmath>
#include <utility>

#include "core/settings/navtex_stations.h"
#include "core/settings/setting_keys.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/program_folder.h"
#include "platform/prompts.h"

namespace kestrova {
namespace {

/// The lowest backlight level of the monitor models that need one, by a part of their type name.
constexpr std::pair<const char*, int> kBacklightMinimums[] = {{"26T21", 10}, {"24T21", 15}, {"19T21", 16},
                                                              {"23T14", 17}, {"19T14", 27}, {"20T17", 52}};
constexpr int kLeastSoundLevel = 100;
constexpr int kRotMaxWithoutTrackControl = 8;

// True only when the file is there but IniFile could not take it in. A missing file gives false,
// so the caller carries on with it as an empty one.
bool ReportIfUnreadable(const IniFile& ini, Prompts& prompts) {
    if (ini.Exists() || !QFileInfo::exists(ini.Path())) return false;
    prompts.Tell(PromptIcon::Warning, ".ini file read Error !", "Check Kestrova.ini file !");
    return true;
}

void DropAudibleAreaAlarms(Settings& settings, Prompts& prompts) {
    if (!settings.alarm_resare && !settings.alarm_caution && !settings.alarm_posdanger) return;
    settings.alarm_resare = settings.alarm_caution = settings.alarm_posdanger = false;
    prompts.Tell(PromptIcon::None, "Holmvik",
                 "PLEASE NOTE THE FOLLOWING ALARM BEHAVIOUR CHANGE:\n\n"
                 "The options for adding an audible alarm to warnings for caution areas, restricted areas and "
                 "'possible danger'\n"
                 "has been removed in order to comply with current standards for alarms and warnings. "
                 "(Check the 'Safe' menu)");
}

/// Files that give the draught in metres are older than the key `safe_depth`.
void DeriveSafeDepth(const IniFile& ini, Settings& settings) {
    if (ini.ReadBool("Setup", "draught_set_to_desi", false)) return;
    if (!ValueInFile(ini, {.section = "Setup", .name = "draught_max"})) return;
    // Rounds up to whole metres, so a draught_max of 43 gives 4.3 and then a safe depth of 5.
    // Rounding to nearest would give 4, less than the draught.
    settings.safe_depth = static_cast<int>(std::ceil(settings.draught_max / 10.0));
}

/// An alert must be heard somewhere: a file that silences it on the computer, the monitor and the keyboard alike has
/// all three sound it.
void KeepAnAlertSound(Settings& settings) {
    if (settings.alarm_sound_pc || settings.alarm_sound_monitor || settings.alarm_sound_keyboard) return;
    settings.alarm_sound_pc = settings.alarm_sound_monitor = settings.alarm_sound_keyboard = true;
}

void ActivatePort(Settings& settings, int index) {
    // Ignores an index outside the port range, so callers can pass a setting that names no port.
    // It only switches ports on.
    if (index >= 0 && index < kInputPortCount) settings.port_active[index] = true;
}

int BacklightMinimumOf(const QString& monitor_type) {
    // The model may stand anywhere in the type text, in the same letter case; a type that matches
    // none gives 0.
    for (const auto& [model, level] : kBacklightMinimums) {
        if (monitor_type.contains(model)) return level;
    }
    return 0;
}

}  // namespace

void LoadSettingsFile(const ProgramFolder& folder, Settings& settings, Prompts& prompts) {
    const IniFile ini(folder.Path(kSettingsFileName));
    if (ReportIfUnreadable(ini, prompts)) {
        // The values already held still have to be brought within their limits, even though
        // nothing was read.
        ApplySettingLimits(settings);
        return;
    }
    ApplySettingsFile(ini, settings);
    DropAudibleAreaAlarms(settings, prompts);

    const QString automatic = "Color/Auto_Monitor.cfg";
    const IniFile calibration(folder.Path(folder.Exists(automatic) ? automatic : "Color/Monitor.cfg"));
    if (!ReportIfUnreadable(calibration, prompts)) ApplyMonitorCalibration(calibration, settings);
}

void ApplySettingsFile(const IniFile& ini, Settings& settings) {
    // Taken before the keys are read, since reading may change alr_ack_alarm. It is used only if
    // the alarm type is still marked as not set afterwards.
    const AlarmComType recorded_dialect = settings.alr_ack_alarm ? AlarmComType::kAlr : AlarmComType::kContact;
    ReadSettingKeys(ini, KeyFile::kSettings, settings);
    if (static_cast<int>(settings.alarm_com_type) == kAlarmComTypeNotSet) settings.alarm_com_type = recorded_dialect;
    if (settings.tc_ap_type >= AutopilotType::kNp5500) settings.off_course_alarm_enabled = true;
    DeriveSafeDepth(ini, settings);
    KeepAnAlertSound(settings);

    // Follows the derived values above, so that a safe depth worked out from the draught is
    // limited too.
    ApplySettingLimits(settings);
    // The newer autopilots have one warning time fewer.
    if (settings.tc_ap_type >= AutopilotType::kNp5500) settings.tc_warning = std::min(settings.tc_warning, 3);
    if (!settings.TrackControlEnabled()) settings.tc_rot_max = kRotMaxWithoutTrackControl;
    ActivatePort(settings, settings.serial_PZWQ_port);
    ActivatePort(settings, settings.remote_event_port);

    // 1920 x 1080 is wide, as 1920 exceeds 1620; 1280 x 1024 is not, as 1280 is below 1536. The
    // shape decides only when menu_toolbar is neither 1 (shown) nor 0 (hidden).
    const bool wide_screen = settings.ScreenWidth > 1.5 * settings.ScreenHeight;
    settings.ToolbarsShown = settings.menu_toolbar == 1 || (settings.menu_toolbar != 0 && wide_screen);
    settings.MiniOverviewShown = settings.mini_overview_enabled;
}

void ApplyMonitorCalibration(const IniFile& ini, Settings& settings) {
    ReadSettingKeys(ini, KeyFile::kCalibration, settings);
    settings.screen_size = static_cast<int>(std::lround(std::clamp<double>(settings.ScreenSize, 0, INT16_MAX)));
    // On an upright screen the two aspect values change places. This must follow the reading of
    // the keys and needs the screen size set beforehand.
    if (settings.ScreenHeight > settings.ScreenWidth) std::swap(settings.AspectX, settings.AspectY);
    if (settings.BackMin == 0) settings.BackMin = BacklightMinimumOf(ini.ReadString("Monitor", "Type"));
}

void LoadCompanionFiles(const ProgramFolder& folder, Settings& settings, NavtexStationTable& stations,
                        Prompts& prompts) {
    // The two levels are replaced as a pair, even if MaxValue alone would do, so that they stay
    // matched.
    if (settings.MinValue < kLeastSoundLevel) {
        const Settings_typ initial;
        settings.MinValue = initial.MinValue;
        settings.MaxValue = initial.MaxValue;
    }
    settings.LabelScale = settings.ResFact / 100.0;
    settings.DepthUnitFactor = 1;
    settings.show_route_lanes = true;
    if (!settings.TrackControlEnabled()) settings.sensor_port[static_cast<int>(SensorSlot::kTrackControl)] = 0;
    // The setting counts ports from 1: port 3 activates index 2, and 0 becomes -1, which
    // ActivatePort ignores.
    ActivatePort(settings, settings.fitness_alarm_port - 1);

    if (!settings.show_navtex) return;
    if (const auto lines = ReadTextLines(folder.Path("NavtexStations.txt"))) {
        stations = ParseNavtexStations(*lines);
    } else {
        prompts.Tell(PromptIcon::Warning, "Error", "Missing Navtext station data");
        // Without station data NAVTEX is switched off in the settings, and the caller's table
        // stays as it was.
        settings.show_navtex = false;
    }
}

}  // namespace kestrova
