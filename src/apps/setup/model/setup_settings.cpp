#include "apps/setup/model/setup_settings.h"

#include "apps/setup/model/port_rules.h"
#include "apps/setup/model/sensor_rows.h"
#include "apps/setup/model/ship_limits.h"
#include "core/settings/setting_keys.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"

namespace kestrova {
namespace {

constexpr int kNoRelease = -1;
constexpr char kRecordFileName[] = "dta4.res";
constexpr int kRecordFileSize = 20028 + 4;  ///< The record's bytes and its checksum.

/// Setup owns the keys that describe the ship and her equipment.
bool IsWrittenBySetup(const SettingKey& key) {
    static const QStringList others = QString(
                                          "alarm_lane true_radar draught_min draught_max safe_depth conning_radar "
                                          "backward HDTalarm remote_silence alr_ack_alarm show_navtex select_wp_access "
                                          "unit_3 off_course_alarm_limit track_course_as_cts vdr_port "
                                          "fitness_alarm_port fitness_alarm_mode monitor_forward_port "
                                          "other_video_source video_source_alt_protocol")
                                          .split(' ');
    return key.section == "NmeaPort" || (key.section == "ShipData" && !key.saved) || key.name.startsWith("tc_") ||
           others.contains(key.name);
}

bool IsReadBySetup(const SettingKey& key) {
    return IsWrittenBySetup(key) || key.name == "sorvik_net_own_ip" || key.name == "off_course_alarm_enabled";
}

}  // namespace

Settings& SetupSettings::Edit() {
    modified_ = true;
    return values_;
}

void SetupSettings::Load() {
    values_ = {};
    LoadRecord();
    // Saved as it is, this number would keep the main program from ever saving its settings.
    if (values_.mmsi == kUnsetMmsi) values_.mmsi = 0;
    if (values_.record_mark != kValidRecordMark) {
        prompts_.Tell(PromptIcon::Warning, "Data file validation error!",
                      "Start and stop Kestrova / Holmvik.\r\n"
                      "If charts has not been installed proceed with chart installation before start/stop "
                      "Kestrova/ECDIS.\r\n"
                      "If this message still appears, update this Setup program");
    }

    const IniFile ini(folder_.Path(kSettingsFileName));
    if (!ini.Exists() && folder_.Exists(kSettingsFileName)) {
        prompts_.Tell(PromptIcon::Warning, ".ini file read Error !", "Check Kestrova.ini file !");
    }
    const bool recorded_alr = values_.alr_ack_alarm;
    ReadKeys(ini);
    // The rules belong to their keys as they are read; the migration of an older file comes after them all.
    ApplyReadingRules(ini, recorded_alr);
    if (ini.ReadInteger("Setup", "release_ver", kNoRelease) == kNoRelease) MigrateSensorTable(values_, prompts_);
    LimitPortValues(values_);
    LimitShipValues(values_);
}

void SetupSettings::LoadRecord() {
    // A missing record starts from nothing, not from a new console's values: what Setup shows then comes from the
    // settings file alone. A damaged one is refilled from the settings file, or taken as it is when there is none.
    // A file too short for the record and its checksum could not be read whole: that starts from nothing as well.
    const std::optional<QByteArray> content = ReadWholeFile(folder_.Path(kRecordFileName));
    const bool whole = content && content->size() >= kRecordFileSize;
    const bool refilled = folder_.Exists(kSettingsFileName);
    using enum SettingsRecord::Damaged;
    std::ignore = record_.Decode(whole ? *content : QByteArray(), values_, whole && !refilled ? kKept : kEmpty);
}

void SetupSettings::ReadKeys(const IniFile& ini) {
    for (const Setting& row : SettingTable()) {
        if (row.key && IsReadBySetup(*row.key)) ReadSettingKey(ini, row, values_);
    }
    // These have other defaults here than in the main program.
    values_.export_id = ini.ReadString("NmeaPort", "export_id", "Holmvik 2");
    values_.export_id2 = ini.ReadString("NmeaPort", "export_id2", "Holmvik 3");
    values_.alarm_lane = ini.ReadBool("MenuSetup", "alarm_lane", true);
    // The switch is shown, but cannot be turned off.
    values_.track_course_as_cts = true;
    monitor_tools_inhibited_ = ini.ReadBool("Options", "InhibitMCaT", false);
}

void SetupSettings::ApplyReadingRules(const IniFile& ini, bool recorded_alr) {
    constexpr int kLongestName = 20;
    values_.name.truncate(kLongestName);
    values_.off_course_alarm_limit = std::trunc(values_.off_course_alarm_limit);
    if (static_cast<int>(values_.alarm_com_type) == kAlarmComTypeNotSet) {
        SetSentenceId(values_, SensorSlot::kAlarmControl, recorded_alr ? SentenceId::kAlr : SentenceId::kContact);
    }
    // Files that give the draught in metres are older than the key `safe_depth`.
    if (!ini.ReadBool("Setup", "draught_set_to_desi", false) && ini.HasKey("Setup", "draught_min")) {
        values_.safe_depth = LeastSafeDepth(values_);
    }
    if (values_.tc_ap_type > AutopilotType::kAp80) values_.tc_ap_type = AutopilotType::kNp2025;
    SetSentenceId(values_, SensorSlot::kTrackControl, kAutopilotModels[static_cast<int>(values_.tc_ap_type)].sentence);
    int& video = values_.other_video_source[0];
    if (video < 0 || video >= kVideoSourceCount) video = -1;
}

void SetupSettings::WriteSettings(const QString& caption, const std::function<void()>& then) {
    CollectSettings(values_);
    // The settings file holds all that is set up here, so a record that cannot be written is not worth a box.
    std::ignore = record_.Save(folder_, values_);

    IniFile ini(folder_.Path(kSettingsFileName));
    WriteKeys(ini, caption);
    modified_ = !ini.Save();
    if (modified_) {
        prompts_.Tell(PromptIcon::Warning, ".ini file write Error !",
                      "Restart Setup and reset values (change up/down) and try again!\r\n"
                      "If message persist call Support!",
                      then);
    } else if (then) {
        then();
    }
}

void SetupSettings::WriteKeys(IniFile& ini, QString caption) const {
    for (const Setting& row : SettingTable()) {
        if (row.key && IsWrittenBySetup(*row.key)) WriteSettingKey(ini, row, values_);
    }
    ini.WriteInteger("Setup", "release_ver", QString(kSetupVersion).right(2).toInt());
    ini.WriteBool("Setup", "use_ketrell_sdk", false);
    ini.WriteString("Info", "Setup", kSetupVersion);
    ini.WriteString("Info", "Caption", caption.replace('[', '(').replace(']', ')'));
    ini.WriteBool("Info", "replication_active", folder_.Exists("SetRtReplicateActive.txt"));
}

}  // namespace kestrova
