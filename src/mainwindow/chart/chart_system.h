/// The chart databases of this console, and the two views that the main window shows of them.
#pragma once

#include <functional>
#include <list>

#include "aio/aio_view_layer.h"
#include "chartview/chartset_list.h"
#include "chartview/map_manager.h"
#include "chartview/map_view.h"
#include "presentation/object_class_settings.h"

namespace kestrova {

class ErrorMessages;
class IniFile;
class Prompts;
struct Settings;

/// The section of the language files that holds the chart system's numbered errors.
inline constexpr char kChartErrors[] = "C-Map";
/// The notices' supplementary data set of the protected official charts, switched in Supplementary.ini.
inline constexpr int kAioSupplementaryCode = 80;

class ChartSystem {
public:
    using Progress = std::function<void(const QString& step)>;

    ChartSystem(ProgramFolder folder, const Settings& settings, ErrorMessages& errors, Prompts& prompts);

    /// Loads the databases that were ticked and readies the views. They draw nothing until ReleaseViews.
    void InitChartSystem(const Progress& progress);
    void ReleaseViews() { hold_.clear(); }
    /// What any further view is to be added with.
    TMapViewInitialValues InitialValues() const;
    /// Loads or unloads a database. The list then tells what is loaded; the last one stays.
    void SwitchChartSet(const QString& name, bool wanted);
    void SaveObjectClassSettings();
    /// After a change of presentation: the supplementary data that go with the chart maker's own presentation are put
    /// away under S-52, and come back as chosen with INT 1.
    void FollowPresentation(bool s52);
    /// As the list of chart sets shows them, unticked.
    std::vector<ChartsetEntry> InstalledDatabases() const;

    MapManager manager;
    MapView main_view{ViewId::kMain};
    MapView second_view{ViewId::kSecond};
    /// The notice overlay: its data, and its layer of the main view.
    KetrellAIOManager aio{manager.Library()};
    AioViewLayer notices{main_view, &aio};
    ChartsetList chartsets;
    ObjectClassSettings object_classes;

private:
    void LoadSelectedDatabases(const Progress& progress);
    void MigrateSelection(IniFile& file) const;
    /// False when it is no use to list it.
    bool Load(ChartsetEntry& database);
    void DropRedundantWorldChart();

    ProgramFolder folder_;
    const Settings& settings_;
    ErrorMessages& errors_;
    Prompts& prompts_;
    std::list<MapView::Batch> hold_;
};

}  // namespace kestrova
