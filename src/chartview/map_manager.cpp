#include "chartview/map_manager.h"

#include <algorithm>
#include <list>

#include "chartview/chart_log.h"
#include "chartview/map_view.h"
#include "platform/files.h"

namespace kestrova {
namespace {

constexpr char kChartFolder[] = "Charts";
constexpr char kFirstDatabase[] = "ENC";

/// 0 for an ordinary database. Between equal cells the lower rank shows.
int DrawingRank(const QString& name) {
    return name == kWorldDatabase ? 1 : name == kProfessionalDatabase ? 2 : name == kPrimarDatabase ? 3 : 0;
}

/// The ordinary databases first, the last loaded leading.
ChartDatabases InDrawingOrder(const ChartDatabases& loaded) {
    ChartDatabases ordered(loaded.rbegin(), loaded.rend());
    std::ranges::stable_sort(ordered, {},
                             [](const ChartDatabasePtr& database) { return DrawingRank(database->Name()); });
    return ordered;
}

}  // namespace

class MapManager::AllViewsBatch {
public:
    explicit AllViewsBatch(const MapManager& manager) {
        for (MapView* view : manager.views_) batches_.emplace_back(*view);
    }

private:
    std::list<MapView::Batch> batches_;
};

MapManager::MapManager(const ProgramFolder& folder)
    : folder_(folder), library_(folder.Path(kChartFolder)), palettes_(folder) {}

MapManager::~MapManager() {
    UnInit();
}

ChartInstallation MapManager::CheckChartInstallation() const {
    if (!folder_.MakeFolder(kChartFolder)) return ChartInstallation::kNoChartFolder;
    if (library_.List().empty() && !library_.Create(kFirstDatabase)) return ChartInstallation::kNoDatabase;
    if (library_.DefaultName().isEmpty()) return ChartInstallation::kNoDefault;
    return library_.Open({}) ? ChartInstallation::kReady : ChartInstallation::kDefaultUnreadable;
}

bool MapManager::Init(const QString& database) {
    qCDebug(ChartLog) << "<MapManager::Init> Starting";
    if (!database.isEmpty() && !AddBase(database)) {
        qCWarning(ChartLog) << "<MapManager::Init> Exception, starting Uninit.";
        UnInit();
        return false;
    }
    palettes_.RewriteFiles();
    RedrawAllViews();
    qCDebug(ChartLog) << "<MapManager::Init> Completed successfully";
    return true;
}

void MapManager::UnInit() {
    while (!views_.empty()) RemoveView(*views_.back());
    databases_.clear();
    qCDebug(ChartLog) << "<MapManager::UnInit> Completed";
}

bool MapManager::AddView(MapView& view, const TMapViewInitialValues& values) {
    if (view.IsReady()) {
        qCWarning(ChartLog) << "<MapManager::AddView> InitializeView failed, view not attached.";
        return false;
    }
    const MapView::Batch batch(view);
    view.Attach(*this, values);
    view.SetDatabases(InDrawingOrder(databases_));
    views_.push_back(&view);
    SetSymbolizationResolution(values.symbol_resolution);
    return true;
}

bool MapManager::RemoveView(MapView& view) {
    if (std::erase(views_, &view) == 0) return false;
    view.Detach();
    return true;
}

bool MapManager::ZoomViewToObject(std::optional<ViewId> view, const QString& database, const QString& cell_name) {
    bool moved = false;
    for (MapView* each : views_) {
        if (!view || each->Id() == *view) moved = each->ZoomToObject(database, cell_name);
    }
    return moved;
}

void MapManager::RedrawAllViews() {
    for (MapView* view : views_) view->Invalidate();
}

bool MapManager::IsDatabaseBeingUpdated(const QString& name) const {
    if (name.isEmpty()) return false;
    const auto lines = ReadTextLines(FindPathIgnoringCase(library_.FolderOf(name), kUpdateMarkerFile));
    return lines && lines->value(0) == name;
}

QString MapManager::Resolved(const QString& name) const {
    return name.isEmpty() ? library_.DefaultName() : name;
}

bool MapManager::AddBase(const QString& name) {
    const QString resolved = Resolved(name);
    if (suspend_mode_ != SuspendMode::kNone) {
        if (!pending_bases_.contains(resolved)) pending_bases_ << resolved;
        return true;
    }
    ChartDatabasePtr database = library_.Open(resolved);
    if (!database) qCWarning(ChartLog).noquote() << "<MapManager::AddBase> Error adding database (" + resolved + ")";
    return database && AddDatabase(std::move(database));
}

bool MapManager::AddDatabase(ChartDatabasePtr database) {
    const QString name = database->Name();
    if (HasDatabase(name)) return false;
    databases_.insert(DrawingRank(name) > 0 ? databases_.begin() : databases_.end(), std::move(database));
    HandDatabasesToViews();
    qCDebug(ChartLog).noquote() << "<MapManager::AddBase> Database (" + name + ") successfully added";
    return true;
}

bool MapManager::RemoveBase(const QString& name) {
    const QString resolved = Resolved(name);
    // What is unticked during a suspension is not to come back with its end.
    if (pending_bases_.removeOne(resolved)) return true;
    if (!HasDatabase(resolved)) {
        qCDebug(ChartLog).noquote() << "<MapManager::RemoveBase> Database (" + resolved +
                                           ") not found. No bases removed.";
        return false;
    }
    std::erase(databases_, FindDatabase(resolved));
    HandDatabasesToViews();
    qCDebug(ChartLog).noquote() << "<MapManager::RemoveBase> Database (" + resolved + ") successfully removed";
    return true;
}

bool MapManager::ReloadDatabase(const QString& name) {
    const auto loaded = std::ranges::find(databases_, Resolved(name), &ChartDatabase::Name);
    ChartDatabasePtr fresh = loaded != databases_.end() ? library_.Open(name) : nullptr;
    if (!fresh) return false;
    *loaded = std::move(fresh);
    HandDatabasesToViews();
    return true;
}

ChartDatabasePtr MapManager::FindDatabase(const QString& name) const {
    const auto found = name.isEmpty() ? databases_.begin() : std::ranges::find(databases_, name, &ChartDatabase::Name);
    return found != databases_.end() ? *found : nullptr;
}

QString MapManager::GetDatabaseNameList() const {
    QStringList names;
    for (const ChartDatabasePtr& database : databases_) names << database->Name();
    names.sort();
    return names.isEmpty() ? QString() : names.join(u';') + u';';
}

void MapManager::HandDatabasesToViews() {
    const ChartDatabases ordered = InDrawingOrder(databases_);
    for (MapView* view : views_) view->SetDatabases(ordered);
}

bool MapManager::RemoveDatabaseAndRedraw(SuspendMode mode) {
    if (mode == SuspendMode::kNone) return false;
    suspend_mode_ = mode;
    for (const ChartDatabasePtr& database : std::exchange(databases_, {})) pending_bases_ << database->Name();
    HandDatabasesToViews();
    return true;
}

bool MapManager::AddDatabaseAndRedraw() {
    const AllViewsBatch batch(*this);
    suspend_mode_ = SuspendMode::kNone;
    bool all_loaded = true;
    for (const QString& name : std::exchange(pending_bases_, {})) all_loaded &= AddBase(name);
    return all_loaded;
}

void MapManager::LoadPalettes(PaletteIndex index) {
    palettes_.Select(index);
    RedrawAllViews();
}

void MapManager::SetUseAppPalette(bool use) {
    if (palettes_.SetUseAppPalette(use)) RedrawAllViews();
}

void MapManager::SetSymbolizationResolution(int resolution) {
    if (resolution <= 0 || resolution == symbol_resolution_) return;
    symbol_resolution_ = resolution;
    RedrawAllViews();
}

}  // namespace kestrova
