/// Stores the main program's settings: both records, and the operator's keys of the settings file.
#pragma once

#include <QObject>
#include <map>
#include <vector>

#include "platform/program_folder.h"

namespace kestrova {

class Prompts;
struct ProgramState;
struct RouteBuffers;
struct Settings;
struct SettingsRecords;

/// An entry of the chart-database list.
struct ChartDatabaseChoice {
    QString text;
    bool selected = false;
};

inline constexpr char kSelectedDatabasesSection[] = "SelectedChartDBs";
/// The entry's text before its first "[", without the blanks around it; the whole text when that leaves nothing.
QString ChartDatabaseKey(const QString& entry);
/// False for a name that would not read back from the settings file as that key.
bool IsChartDatabaseKey(const QString& key);

class SettingsWriter : public QObject {
    Q_OBJECT

public:
    SettingsWriter(ProgramFolder folder, Settings& settings, const SettingsRecords& records,
                   const ProgramState& program, const RouteBuffers& routes, Prompts& prompts);

    /// The list as start-up has left it. A save writes only the marks that have changed since then, or since the save
    /// before: a database that the chart loader or setup has ticked meanwhile stays ticked.
    void SetSavedChartDatabases(const std::vector<ChartDatabaseChoice>& databases);
    /// To be called whenever the list or a check mark changes.
    void SetChartDatabases(std::vector<ChartDatabaseChoice> databases) { databases_ = std::move(databases); }

    /// Does nothing before start-up has applied the settings, or on a console that has never been given an MMSI.
    void SaveSettings();

Q_SIGNALS:
    /// The moment to copy into the settings what is kept elsewhere while the program runs.
    void AboutToSave();
    /// For what is saved along with the settings: the bearing list and the object-class switches.
    void Saved();

private:
    void CaptureRoutes();
    void SaveSettingsFile();

    ProgramFolder folder_;
    Settings& settings_;
    const SettingsRecords& records_;
    const ProgramState& program_;
    const RouteBuffers& routes_;
    Prompts& prompts_;
    std::vector<ChartDatabaseChoice> databases_;
    std::map<QString, bool> saved_marks_;  ///< By key. A database not in it was not ticked here.
    bool failure_reported_ = false;
};

}  // namespace kestrova
