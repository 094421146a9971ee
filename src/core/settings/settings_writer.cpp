#include "core/settings/settings_writer.h"

#include <tuple>
#include <utility>

#include "core/chart_sdk.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_records.h"
#include "core/startup/program_state.h"
#include "core/state/route_buffers.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"

namespace kestrova {

QString ChartDatabaseKey(const QString& entry) {
    const qsizetype bracket = entry.indexOf('[');
    const QString name = bracket < 0 ? QString() : entry.left(bracket).trimmed();
    return name.isEmpty() ? entry : name;
}

bool IsChartDatabaseKey(const QString& key) {
    return !key.isEmpty() && !key.startsWith('[') && !key.startsWith(';') && !key.contains('=') &&
           !key.contains('\n') && !key.contains('\r');
}

SettingsWriter::SettingsWriter(ProgramFolder folder, Settings& settings, const SettingsRecords& records,
                               const ProgramState& program, const RouteBuffers& routes, Prompts& prompts)
    : folder_(std::move(folder)),
      settings_(settings),
      records_(records),
      program_(program),
      routes_(routes),
      prompts_(prompts) {}

void SettingsWriter::SetSavedChartDatabases(const std::vector<ChartDatabaseChoice>& databases) {
    saved_marks_.clear();
    for (const ChartDatabaseChoice& database : databases)
        saved_marks_[ChartDatabaseKey(database.text)] = database.selected;
}

void SettingsWriter::SaveSettings() {
    if (!program_.DevicesReady || settings_.mmsi == kUnsetMmsi) return;
    Q_EMIT AboutToSave();
    CaptureRoutes();
    settings_.conning &= 0b11;
    settings_.record_mark = kValidRecordMark;

    // A record that cannot be written is not worth a box: the settings file holds all that was set up.
    std::ignore = records_.second.Save(folder_, settings_);
    std::ignore = records_.first.Save(folder_, settings_);
    SaveSettingsFile();
    Q_EMIT Saved();
}

void SettingsWriter::CaptureRoutes() {
    const auto stored_id = [](const R_typ& route) { return route.IsStored() ? route.id : 0; };
    settings_.route_id = stored_id(routes_.PrimaryRoute);
    settings_.route_reversed = !routes_.PrimaryRoute.RouteDirectionForward;
    settings_.second_route_id = stored_id(routes_.SecondaryRoute);
    settings_.second_route_reversed = !routes_.SecondaryRoute.RouteDirectionForward;
}

void SettingsWriter::SaveSettingsFile() {
    // Read afresh, so that what others have written since the start stays.
    IniFile ini(folder_.Path(kSettingsFileName));
    WriteOperatorKeys(ini, settings_, OperatorSections::kShipData);
    // Other programs tick the databases that they install while this one runs, so a mark that is not new here is
    // left as the file has it.
    std::map<QString, bool> marks = saved_marks_;
    for (const ChartDatabaseChoice& database : databases_) {
        const QString key = ChartDatabaseKey(database.text);
        const auto saved = marks.find(key);
        if (!IsChartDatabaseKey(key) || database.selected == (saved != marks.end() && saved->second)) continue;
        ini.WriteBool(kSelectedDatabasesSection, key, database.selected);
        marks[key] = database.selected;
    }
    WriteOperatorKeys(ini, settings_, OperatorSections::kOthers);
    ini.WriteString("Info", "Kestrova ECS", "Ver. 3.7.x.32");
    ini.WriteString("Info", "C-Map SDK", ChartSdkVersionText);
    ini.WriteString("Info", "Ketrell SDK", ChartServiceSdkVersionText);

    // A full disk fails at every save; the watch is told once, and again only after a save has succeeded.
    const bool failed = !ini.Save();
    if (!failed) saved_marks_ = std::move(marks);
    if (failed && !failure_reported_) {
        prompts_.Tell(PromptIcon::Warning, ".ini file write Error !", "If message is persistent call Support!");
    }
    failure_reported_ = failed;
}

}  // namespace kestrova
