/*
 * Helpers for command-line work on the charts: they open the databases, rebuild the console's
 * settings, read numbers and positions from text and print JSON. Bad text yields no value instead
 * of an error message, so callers must check.
 */
#include "charttool/commands.h"

#include <QJsonDocument>
#include <cmath>
#include <cstdio>

#include "aio/aio_workspace.h"
#include "core/settings/settings.h"
#include "core/settings/settings_loader.h"
#include "core/settings/settings_records.h"
#include "platform/ini_file.h"
#include "platform/program_folder.h"

namespace kestrova {

ChartDatabases OpenAllDatabases(const ChartLibrary& library) {
    ChartDatabases databases;
    for (const DatabaseInfo& info : library.List()) {
        // The notice overlay is drawn over the charts, never quilted or searched as one of them.
        if (info.name == kAioDatabase) continue;
        // A database that cannot be opened is left out silently, so the result may be shorter than
        // the library's list.
        if (auto database = ChartDatabase::Open(info.folder)) databases.push_back(std::move(database));
    }
    return databases;
}

std::unique_ptr<Settings> ConsoleSettings() {
    const ProgramFolder folder = ProgramFolder::Locate();
    auto settings = std::make_unique<Settings>();
    SettingsRecords().LoadSettingsRecords(folder, *settings);
    // Applied after the records, so the file has the last word.
    ApplySettingsFile(IniFile(folder.Path("Kestrova.ini")), *settings);
    return settings;
}

std::optional<double> ParseFiniteNumber(const QString& text) {
    bool is_number = false;
    const double value = text.toDouble(&is_number);
    return is_number && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

std::optional<GeoPoint> ParsePosition(const QString& text) {
    const auto latitude = ParseFiniteNumber(text.section(',', 0, 0));
    // Takes all that follows the first comma, so "54,10,3" fails on "10,3" instead of losing its
    // end.
    const auto longitude = ParseFiniteNumber(text.section(',', 1));
    if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 360) return std::nullopt;
    return ToGeoPoint(LatLon{*latitude, *longitude});
}

void PrintJsonLine(const QJsonObject& object) {
    std::puts(QJsonDocument(object).toJson(QJsonDocument::Compact).constData());
}

}  // namespace kestrova
