/*
 * Brings up the chart engine, loads the databases chosen in the settings file and adds the two
 * views, whose drawing is held back until ReleaseViews. InitChartSystem reports a fatal error and
 * returns at the first step that fails. The manager decides what counts as loaded, and `chartsets`
 * is the ticked list of it: the start fills that list from the file, while SwitchChartSet sets its
 * ticks from the manager. Both paths check whether the world and professional databases are loaded
 * side by side, and then unload one.
 */
#include "mainwindow/chart/chart_system.h"

#include <QScopeGuard>

#include "aio/aio_workspace.h"
#include "chartview/display_choice.h"
#include "core/language/error_messages.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_writer.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"
#include "platform/text.h"

namespace kestrova {
namespace {

// The value of the ChartInstallation state is added to this, so a state numbered n is reported as
// 100 + n. Renumbering that enum changes which message is shown.
constexpr int kErrorInstallationBase = 100;
constexpr int kErrorNoDatabase = 102;
constexpr int kErrorManager = 104;
constexpr int kErrorMainView = 105;
constexpr int kErrorSecondView = 106;
constexpr int kErrorLoading = 113;
constexpr int kErrorNothingListed = 115;

constexpr LatLon kInitialCentre{.lat = 58.9001333, .lon = 10.6617167};
constexpr double kInitialScale = 20'000'000;

}  // namespace

// `manager` is declared before `folder_`, so it gets the folder before that is moved away; the
// order of the members matters here.
ChartSystem::ChartSystem(ProgramFolder folder, const Settings& settings, ErrorMessages& errors, Prompts& prompts)
    : manager(folder), folder_(std::move(folder)), settings_(settings), errors_(errors), prompts_(prompts) {
    object_classes.LoadAll(folder_.Path(ObjectClassSettings::kFileName));
}

void ChartSystem::InitChartSystem(const Progress& progress) {
    // While the databases are taken up the splash window tells which of their data is being read.
    const QMetaObject::Connection splash =
        QObject::connect(&manager, &MapManager::Notice, [&progress](ManagerNotice kind, int, const QString& text) {
            if (kind == ManagerNotice::kProgress) progress(text);
        });
    // The slot refers to `progress`, which need not outlive this call, so the connection must end
    // on every way out, early returns included.
    const auto disconnect = qScopeGuard([&splash] { QObject::disconnect(splash); });
    const auto fail = [this](int error) { errors_.ShowErrorMessage(kChartErrors, error, ErrorSeverity::kFatal); };
    if (const ChartInstallation state = manager.CheckChartInstallation(); state != ChartInstallation::kReady) {
        return fail(kErrorInstallationBase + static_cast<int>(state));
    }
    progress("C-Map manager init");
    if (!manager.Init()) return fail(kErrorManager);
    LoadSelectedDatabases(progress);
    DropRedundantWorldChart();

    // Taken before AddView, so that the views do not draw while they are being set up.
    hold_.emplace_back(main_view);
    hold_.emplace_back(second_view);
    progress("C-Map init g_map");
    progress("C-Map add g_map");
    if (!manager.AddView(main_view, InitialValues())) return fail(kErrorMainView);
    notices.InitAioLayer();
    progress("C-Map init g_mini");
    progress("C-Map add g_mini");
    if (!manager.AddView(second_view, InitialValues())) return fail(kErrorSecondView);
    manager.SetUseAppPalette(true);
}

TMapViewInitialValues ChartSystem::InitialValues() const {
    TMapViewInitialValues values;
    values.position = {.scale = kInitialScale, .centre = ToGeoPoint(kInitialCentre)};
    values.monitor = MonitorOf(settings_);
    values.symbol_resolution = SymbolResolutionOf(settings_);
    values.presentation = PresentationOf(settings_);
    // Until the chart page's own choice is applied.
    values.switches = {.north_arrow = true, .coverage_boundary = true, .scale_boundaries = true};
    return values;
}

void ChartSystem::SaveObjectClassSettings() {
    if (!object_classes.SaveIfChanged(folder_.Path(ObjectClassSettings::kFileName))) {
        qWarning("%s could not be saved", ObjectClassSettings::kFileName);
    }
}

void ChartSystem::FollowPresentation(bool s52) {
    manager.FollowPresentation(s52);
    if (!s52) manager.LoadSupplementarySwitches(KetrellAIOManager::kAvcsDatabase, kAioSupplementaryCode);
}

std::vector<ChartsetEntry> ChartSystem::InstalledDatabases() const {
    std::vector<ChartsetEntry> installed;
    for (const DatabaseInfo& database : manager.Library().List()) {
        // The notice overlay is drawn over the charts, never quilted as one of them.
        if (database.name == kAioDatabase) continue;
        installed.push_back({database.name, Format("%s [%d]", database.name, database.edition)});
    }
    return installed;
}

// The list is filled twice: first with all that is installed, because MigrateSelection needs the
// full order, then without the ticked databases that failed to load. If A is ticked and loads, B
// is ticked and fails and C is unticked, A stays ticked, B goes and C stays unticked.
void ChartSystem::LoadSelectedDatabases(const Progress& progress) {
    const std::vector<ChartsetEntry> installed = InstalledDatabases();
    if (installed.empty()) errors_.ShowErrorMessage(kChartErrors, kErrorNoDatabase, ErrorSeverity::kWarning);
    chartsets.RefreshChartsetList(installed, false);

    IniFile file(folder_.Path(kSettingsFileName));
    if (!file.Sections().contains(kSelectedDatabasesSection)) MigrateSelection(file);

    std::vector<ChartsetEntry> listed;
    for (ChartsetEntry database : chartsets.Entries()) {
        progress(database.text);
        database.checked = file.ReadBool(kSelectedDatabasesSection, database.name, false);
        // An unticked database is listed without being loaded. Load may clear the tick, so the
        // entry is stored only after it.
        if (!database.checked || Load(database)) listed.push_back(database);
    }
    chartsets.RefreshChartsetList(listed, false);
    for (const ChartsetEntry& database : listed) chartsets.SetChecked(database.name, database.checked);
    if (listed.empty()) errors_.ShowErrorMessage(kChartErrors, kErrorNothingListed, ErrorSeverity::kWarning);
}

// Older settings files know the databases only by their place in the list.
void ChartSystem::MigrateSelection(IniFile& file) const {
    // Flag i belongs to entry i, and what the longer side has over is ignored: flags {no, yes,
    // yes} with two entries tick only the second. Unticked ones are not written, since a missing
    // key is read as false.
    bool migrated = false;
    const std::vector<ChartsetEntry>& entries = chartsets.Entries();
    for (std::size_t i = 0; i < std::min(entries.size(), settings_.chartset.size()); ++i) {
        if (!settings_.chartset[i]) continue;
        file.WriteBool(kSelectedDatabasesSection, entries[i].name, true);
        migrated = true;
    }
    if (migrated && !file.Save()) qWarning("The choice of chart databases could not be saved");
}

// The result says whether to keep the entry listed, not whether it is loaded: a database still
// being updated gives true with its tick cleared.
bool ChartSystem::Load(ChartsetEntry& database) {
    if (manager.IsDatabaseBeingUpdated(database.name)) {
        prompts_.Tell(PromptIcon::Warning, "Cannot load database",
                      Format("The database %s can not be used until loading is completed in chartinstaller.\n"
                             "Return to chartinstaller to complete loading.",
                             database.name));
        database.checked = false;
        return true;
    }
    if (manager.AddBase(database.name)) return true;
    errors_.ShowErrorMessage(kChartErrors, kErrorLoading, ErrorSeverity::kWarning);
    return false;
}

void ChartSystem::SwitchChartSet(const QString& name, bool wanted) {
    // When the last database is not unloaded, the loop at the end ticks its entry again.
    if (!wanted && manager.Databases().size() > 1) manager.RemoveBase(name);
    if (wanted && !manager.HasDatabase(name)) {
        ChartsetEntry database{.name = name};
        Load(database);
        if (manager.HasDatabase(kWorldDatabase) && manager.HasDatabase(kProfessionalDatabase)) {
            // The one just asked for wins: switching on the professional database unloads the
            // world one, and the other way round.
            manager.RemoveBase(name == kWorldDatabase ? kProfessionalDatabase : kWorldDatabase);
        }
    }
    for (const ChartsetEntry& entry : chartsets.Entries())
        chartsets.SetChecked(entry.name, manager.HasDatabase(entry.name));
}

// At the start neither was asked for last, so the professional one stays. The settings file is not
// changed here.
void ChartSystem::DropRedundantWorldChart() {
    if (!manager.HasDatabase(kWorldDatabase) || !manager.HasDatabase(kProfessionalDatabase)) return;
    chartsets.SetChecked(kWorldDatabase, false);
    if (!manager.RemoveBase(kWorldDatabase))
        errors_.ShowErrorMessage(kChartErrors, kErrorLoading, ErrorSeverity::kWarning);
}

}  // namespace kestrova
