/*
 * Keeps the list of loaded chart databases and hands it, in drawing order, to the attached views
 * whenever it changes. A database comes in through `AddBase` and `AddDatabase` and leaves through
 * `RemoveBase` and `Unload`. On both paths the list changes first, then the supplementary switches
 * and tide stations are brought in line with it, then the views get the new list, and last the
 * signal goes out. During a suspension `AddBase` merely notes names, which `AddDatabaseAndRedraw`
 * loads afterwards. The switches live in one map per database, and the choices to be remembered go
 * to an ini file.
 */
#include "chartview/map_manager.h"

#include <algorithm>
#include <list>

#include "chartview/chart_log.h"
#include "chartview/chart_scales.h"
#include "chartview/chartset_list.h"
#include "chartview/map_view.h"
#include "chartview/supplementary_index.h"
#include "platform/files.h"
#include "platform/ini_file.h"

namespace kestrova {
namespace {

constexpr char kChartFolder[] = "Charts";
constexpr char kFirstDatabase[] = "ENC";
constexpr char kSupplementaryFile[] = "Supplementary.ini";
// Must differ from 0 and 1, the two answers that `StoredSwitch` gives for a stored choice.
constexpr int kNotStored = -1;
constexpr int kDatabaseLog = 1;

/// 0 for an ordinary database. Between equal cells the lower rank shows.
int DrawingRank(const QString& name) {
    return name == kWorldDatabase ? 1 : name == kProfessionalDatabase ? 2 : name == kPrimarDatabase ? 3 : 0;
}

/// The ordinary databases first, the last loaded leading.
ChartDatabases InDrawingOrder(const ChartDatabases& loaded) {
    // Reversing puts the last loaded first, and the sort has to be stable to keep that order
    // within a rank. With World, A, B loaded, the reversal gives B, A, World; the ranks 0, 0, 1
    // leave it so, and B shows over A.
    ChartDatabases ordered(loaded.rbegin(), loaded.rend());
    std::ranges::stable_sort(ordered, {},
                             [](const ChartDatabasePtr& database) { return DrawingRank(database->Name()); });
    return ordered;
}

}  // namespace

// Holds one `MapView::Batch` for each view for as long as it is in scope, so that several changes
// of the databases end in one drawing. Only the views attached when it is made are covered.
class MapManager::AllViewsBatch {
public:
    explicit AllViewsBatch(const MapManager& manager) {
        for (MapView* view : manager.views_) batches_.emplace_back(*view);
    }

private:
    // A list builds each batch in place and never moves it, so the batches need be neither
    // copyable nor movable.
    std::list<MapView::Batch> batches_;
};

MapManager::MapManager(const ProgramFolder& folder)
    : folder_(folder), library_(folder.Path(kChartFolder)), palettes_(folder) {}

// Detaching here, while all members still exist, leaves no attached view with a manager that is
// gone.
MapManager::~MapManager() {
    UnInit();
}

// Each check relies on the one before it, and the first that fails gives the answer. The first
// database is created only where the library lists none. The default one is opened merely to see
// that it can be read: nothing stays loaded.
ChartInstallation MapManager::CheckChartInstallation() const {
    if (!folder_.MakeFolder(kChartFolder)) return ChartInstallation::kNoChartFolder;
    if (library_.List().empty() && !library_.Create(kFirstDatabase)) return ChartInstallation::kNoDatabase;
    if (library_.DefaultName().isEmpty()) return ChartInstallation::kNoDefault;
    return library_.Open({}) ? ChartInstallation::kReady : ChartInstallation::kDefaultUnreadable;
}

void MapManager::Report(const QString& text, int value) {
    Q_EMIT Notice(ManagerNotice::kLog, value, text);
    qCDebug(ChartLog).noquote() << text;
}

bool MapManager::Init(const QString& database) {
    Report("<MapManager::Init> Starting");
    // An empty name loads nothing here, whereas `AddBase` would take it for the default. A failure
    // undoes more than the loading: `UnInit` also detaches the views and drops the databases that
    // were there before.
    if (!database.isEmpty() && !AddBase(database)) {
        Report("<MapManager::Init> Exception, starting Uninit.");
        UnInit();
        return false;
    }
    palettes_.RewriteFiles();
    RedrawAllViews();
    Report("<MapManager::Init> Completed successfully");
    return true;
}

// The views go first, so none of them is handed a shrinking list. `RemoveView` takes the view out
// of `views_`, which is what ends the loop. No `DatabaseRemoved` is sent for the databases cleared
// here. A second call finds nothing left to do.
void MapManager::UnInit() {
    Report("<MapManager::UnInit> Starting");
    while (!views_.empty()) RemoveView(*views_.back());
    databases_.clear();
    supplementary_.clear();
    piracy_databases_.clear();
    tide_ports_.clear();
    tide_database_name_.clear();
    Report("<MapManager::UnInit> Completed");
}

int MapManager::Export3DClip(const MapView& view, float foul_depth, float vertical_factor,
                             std::vector<TMap3DPoint>& points) const {
    if (!view.IsReady()) {
        points.clear();
        return 0;
    }
    return view.GetDepthPoints3D(foul_depth, vertical_factor, points, false) ? 1 : 0;
}

bool MapManager::AddView(MapView& view, const TMapViewInitialValues& values) {
    Report("<MapManager::AddView> Attaching MapView to MapManager");
    if (view.IsReady()) {
        // The view keeps the manager, the databases and the drawing thread it has.
        view.Log(QStringLiteral("<MapView::Init> Already Initialized, completed"));
        Report("<MapManager::AddView> InitializeView failed, view not attached.");
        return false;
    }
    // Made before the view is attached and destroyed on return, so it spans all the steps that set
    // the view up.
    const MapView::Batch batch(view);
    view.Attach(*this, values);
    view.SetProfessionalData(professional_data_);
    // Databases are otherwise handed out only when the list changes, so a view that comes later
    // must be given those already loaded.
    view.SetDatabases(InDrawingOrder(databases_));
    views_.push_back(&view);
    // The resolution is shared: a new positive value from this view redraws all the others too.
    // The view is in `views_` by now, so it is reached as well. 0 or less keeps the present
    // resolution.
    SetSymbolizationResolution(values.symbol_resolution);
    Report("<MapManager::AddView> Completed successfully");
    return true;
}

bool MapManager::RemoveView(MapView& view) {
    Report("<MapManager::RemoveView> Detaching MapView from MapManager");
    if (std::erase(views_, &view) == 0) {
        Report("<MapManager::RemoveView> MapView with specified ID not found, no views detached.");
        return false;
    }
    view.Detach();
    Report("<MapManager::RemoveView> Completed successfully");
    return true;
}

bool MapManager::SelectObjectInViews(std::optional<ViewId> view, const QString& guid_text, bool redraw) {
    bool selected = false;
    for (MapView* each : views_) {
        if (!view || each->Id() == *view) selected = each->SelectObject(guid_text, redraw);
    }
    return selected;
}

ZoomAnswer MapManager::ZoomViewToObject(std::optional<ViewId> view, const QString& database, const QString& cell_name) {
    ZoomAnswer answer = ZoomAnswer::kNotFound;
    for (MapView* each : views_) {
        if (!view || each->Id() == *view) answer = each->ZoomToObject(database, cell_name);
    }
    return answer;
}

void MapManager::RedrawAllViews() {
    for (MapView* view : views_) view->Invalidate();
}

bool MapManager::IsDatabaseBeingUpdated(const QString& name) const {
    // A marker file without lines yields an empty first line below, which an empty name would
    // match.
    if (name.isEmpty()) return false;
    const auto lines = ReadTextLines(FindPathIgnoringCase(library_.FolderOf(name), kUpdateMarkerFile));
    return lines && lines->value(0) == name;
}

QString MapManager::Resolved(const QString& name) const {
    return name.isEmpty() ? library_.DefaultName() : name;
}

// True means loaded or, during a suspension, noted for later; whether a noted database can be
// opened shows only in `AddDatabaseAndRedraw`. Names are noted resolved, so the default database
// is not noted twice, once as empty and once by its name.
bool MapManager::AddBase(const QString& name) {
    const QString resolved = Resolved(name);
    if (suspend_mode_ != SuspendMode::kNone) {
        if (!pending_bases_.contains(resolved)) pending_bases_ << resolved;
        return true;
    }
    // Spares opening a database that is loaded. An empty name passes this test, and a default
    // database that is loaded already is then refused by `AddDatabase`, which goes by the name of
    // the opened one.
    if (HasDatabase(name)) return false;
    Report("<MapManager::AddBase> Adding database (" + (name.isEmpty() ? QStringLiteral("default") : name) + ")",
           kDatabaseLog);
    ChartDatabasePtr database = library_.Open(resolved);
    if (!database) {
        Report("<MapManager::AddBase> Error adding database (" + resolved + ")", kDatabaseLog);
        return false;
    }
    return AddDatabase(std::move(database));
}

bool MapManager::AddDatabase(ChartDatabasePtr database) {
    const QString name = database->Name();
    if (HasDatabase(name)) return false;
    // Refers to the database itself and not to the pointer, so it stays valid when the pointer
    // moves into the list.
    const ChartDatabase& added = *database;
    // Has to come before the supplementary data is taken up: `EnableSupplementaryData` refuses a
    // database that is not in the list.
    InsertInDrawingOrder(std::move(database));
    TakeUpSupplementaryData(added);
    HandDatabasesToViews();
    Report("<MapManager::AddBase> Database (" + name + ") successfully added", kDatabaseLog);
    Q_EMIT DatabaseAdded(name);
    return true;
}

bool MapManager::RemoveBase(const QString& name) {
    const QString resolved = Resolved(name);
    // What is unticked during a suspension is not to come back with its end.
    if (pending_bases_.removeOne(resolved)) return true;
    return Unload(name);
}

bool MapManager::Unload(const QString& name) {
    const QString resolved = Resolved(name);
    Report("<MapManager::RemoveBase> Removing database (" + (name.isEmpty() ? QStringLiteral("default") : name) + ")",
           kDatabaseLog);
    if (!HasDatabase(resolved)) {
        Report("<MapManager::RemoveBase> Database (" + resolved + ") not found. No bases removed.", kDatabaseLog);
        return false;
    }
    // `FindDatabase` returns a copy of the pointer, so the value compared with is not an element
    // that the erasing shifts. The database must be out of the list before
    // `DropSupplementaryData`, which searches the remaining ones for tide stations.
    std::erase(databases_, FindDatabase(resolved));
    DropSupplementaryData(resolved);
    HandDatabasesToViews();
    Report("<MapManager::RemoveBase> Database (" + resolved + ") successfully removed", kDatabaseLog);
    Q_EMIT DatabaseRemoved(resolved);
    return true;
}

// Swaps a loaded database for a newly opened one. The new one is opened first, so a failure leaves
// the old one in use. The supplementary switches are not taken up again and stay as they were.
// Listeners get a removal followed by an addition of the same name.
bool MapManager::ReloadDatabase(const QString& name) {
    const auto loaded = std::ranges::find(databases_, Resolved(name), &ChartDatabase::Name);
    ChartDatabasePtr fresh = loaded != databases_.end() ? library_.Open(name) : nullptr;
    if (!fresh) return false;
    const QString reloaded = fresh->Name();
    // Taken up anew, it leads as a database just added does.
    databases_.erase(loaded);
    InsertInDrawingOrder(std::move(fresh));
    HandDatabasesToViews();
    Q_EMIT DatabaseRemoved(reloaded);
    Q_EMIT DatabaseAdded(reloaded);
    return true;
}

// Ordinary databases go to the back and ranked ones to the front, since `InDrawingOrder` reads the
// list backwards. Loading A, World, B in turn gives World, A, B here and B, A, World for the
// views. The front is also what `FindDatabase` returns for an empty name.
void MapManager::InsertInDrawingOrder(ChartDatabasePtr database) {
    const bool ordinary = DrawingRank(database->Name()) == 0;
    databases_.insert(ordinary ? databases_.end() : databases_.begin(), std::move(database));
}

ChartDatabasePtr MapManager::FindDatabase(const QString& name) const {
    // With nothing loaded, `begin()` equals `end()`, so an empty name then gives null as well.
    const auto found = name.isEmpty() ? databases_.begin() : std::ranges::find(databases_, name, &ChartDatabase::Name);
    return found != databases_.end() ? *found : nullptr;
}

QString MapManager::GetDatabaseNameList() const {
    QStringList names;
    for (const ChartDatabasePtr& database : databases_) names << database->Name();
    names.sort();
    // Joining leaves no separator at the end, so one is added: B and A give "A;B;". Nothing loaded
    // gives an empty string, not a lone semicolon.
    return names.isEmpty() ? QString() : names.join(u';') + u';';
}

void MapManager::HandDatabasesToViews() {
    const ChartDatabases ordered = InDrawingOrder(databases_);
    for (MapView* view : views_) view->SetDatabases(ordered);
}

bool MapManager::RemoveDatabaseAndRedraw(SuspendMode mode) {
    if (mode == SuspendMode::kNone) return false;
    suspend_mode_ = mode;
    // Each goes as an unticked one would, its tide stations, piracy and professional data with it, and the views
    // draw once when all are gone.
    const AllViewsBatch batch(*this);
    // Walks a copy, because `Unload` erases from `databases_`. Calling this again during a
    // suspension finds no databases and changes only the mode; the names noted earlier stay.
    for (const ChartDatabasePtr& database : ChartDatabases(databases_)) {
        const QString name = database->Name();
        if (!pending_bases_.contains(name)) pending_bases_ << name;
        // Not `RemoveBase`: that would find the name just noted, strike it out again and leave the
        // database loaded.
        Unload(name);
    }
    return true;
}

bool MapManager::AddDatabaseAndRedraw() {
    const AllViewsBatch batch(*this);
    // Must come before the loop, or `AddBase` would only note the names again.
    suspend_mode_ = SuspendMode::kNone;
    bool all_loaded = true;
    // The noted names are taken out before any is loaded, so one that fails is not tried again
    // later. `&=` calls `AddBase` for each name even after a failure, where `&&` would stop at the
    // first.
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

// Works out which data sets a newly listed database offers and which are on. All start on, then
// stored choices are applied, and the piracy list and professional flag are set from the result.
// Stations are searched only while no database holds the tide data, so the first that has some
// keeps it until it is unloaded.
void MapManager::TakeUpSupplementaryData(const ChartDatabase& database) {
    const QString& name = database.Name();
    // Tide data is offered where stations lie in the cells: the splash names it only for such a database.
    std::vector<TMapTidePort> stations;
    if (tide_database_name_.isEmpty()) stations = FindTideStations(database);
    const bool first_with_tides = !stations.empty();
    if (first_with_tides) {
        SendProgress(QStringLiteral("Tide Info"));
        tide_ports_ = std::move(stations);
    }
    // Creates the entry even for a database that offers nothing; without an entry
    // `EnableSupplementaryData` refuses any code.
    std::map<int, bool>& offered = supplementary_[name];
    // The engine has every data set on until a stored choice says otherwise.
    for (const int code : OfferedCodes(database, first_with_tides)) offered[code] = true;
    if (first_with_tides) tide_database_name_ = name;
    if (offered.contains(kPiracyDataCode)) {
        SendProgress(QStringLiteral("Piracy Info"));
        LoadPiracyInfo(database);
        piracy_database_name_ = name;
    }
    EnableSupplementaryData(name, kHiddenDataCode, false, false);
    for (const auto& [code, on] : std::map(offered)) {
        const int stored = StoredSwitch(name, code);
        if (stored != kNotStored) EnableSupplementaryData(name, code, stored != 0, true);
    }
    // Needed where no choice is stored: the set is then on by default without having passed
    // through `EnableSupplementaryData`, which otherwise keeps this list.
    if (IsSupplementaryDataOn(name, kPiracyDataCode) && !piracy_databases_.contains(name)) piracy_databases_ << name;
    if (IsProfessionalSet(name)) SetProfessionalData(IsSupplementaryDataOn(name, kProfessionalDataCode));
}

int MapManager::LoadPiracyInfo(const ChartDatabase& database) {
    int incidents = 0;
    for (std::size_t i = 0; i < database.Cells().size(); ++i) {
        const CellPtr cell = database.OpenCell(i);
        if (!cell) continue;
        incidents += static_cast<int>(cell->FeaturesOf(static_cast<ObjectClass>(kPiracyIncidentClass)).size());
        // Stands after the counting, so the incidents of later cells still count once a note is
        // known. A text found earlier, even in another database, is not replaced.
        if (!piracy_info_text_.isEmpty()) continue;
        for (const Feature& note : cell->FeaturesOf(static_cast<ObjectClass>(kPiracyNoteClass))) {
            const QString text = QString::fromStdString(std::string(note.Raw(Attribute::INFORM)));
            if (text.isEmpty()) continue;
            piracy_info_text_ = text;
            break;
        }
    }
    return incidents;
}

std::optional<std::vector<TMapPiracy>> MapManager::GetPiracyIncidents(const std::vector<ChartObjectId>& ids) const {
    const ChartDatabasePtr database = databases_.empty() ? nullptr : FindDatabase(piracy_database_name_);
    // An empty name would have given the first loaded database above, so it is ruled out
    // separately.
    if (!database || piracy_database_name_.isEmpty()) return std::nullopt;
    std::vector<TMapPiracy> incidents;
    for (const ChartObjectId& id : ids) {
        const std::optional<ChartObject> object = FindChartObject(*database, id);
        // Ids that are not found or belong to another class are passed over, so the answer can be
        // shorter than `ids` and does not match it index by index.
        if (!object || static_cast<int>(object->Class()) != kPiracyIncidentClass) continue;
        if (std::optional<TMapPiracy> incident = ReadPiracyIncident(object->GetFeature())) {
            incidents.push_back(std::move(*incident));
        }
    }
    return incidents;
}

void MapManager::SetProfessionalData(bool on) {
    professional_data_ = on;
    for (MapView* view : views_) view->SetProfessionalData(on);
}

void MapManager::DropSupplementaryData(const QString& name) {
    supplementary_.erase(name);
    if (IsProfessionalSet(name)) SetProfessionalData(false);
    piracy_databases_.removeAll(name);
    if (tide_database_name_ != name) return;
    tide_ports_.clear();
    tide_database_name_.clear();
    // Another database may have them.
    for (const ChartDatabasePtr& database : databases_) {
        if (LoadTideStations(*database) > 0) {
            tide_database_name_ = database->Name();
            // This database may have been taken up while another held the tides, and so without
            // this code. An on or off already there is kept.
            supplementary_[tide_database_name_].try_emplace(kTideDataCode, true);
            break;
        }
    }
}

void MapManager::GetSupplementaryData(const QString& name, std::vector<TMapSupplementaryData>& list) {
    if (name.isEmpty() || databases_.empty()) return;
    list.clear();
    const auto found = supplementary_.find(name);
    if (found == supplementary_.end() || !HasDatabase(name)) return;
    // Walks a copy, as `EnableSupplementaryData` writes to the original. The map orders the
    // entries by code. A code without a description is listed all the same, with empty title and
    // remarks.
    for (const auto& [code, on] : std::map(found->second)) {
        if (code == 0) continue;
        if (code == kHiddenDataCode) {
            EnableSupplementaryData(name, code, false, false);
            continue;
        }
        const std::optional<SupplementaryDataSet> known = DescribeSupplementaryCode(code);
        list.push_back({.databaseName = name,
                        .title = known ? known->title : QString(),
                        .remarks = known ? known->remarks : QString(),
                        .code = code,
                        .enabled = on});
    }
}

// False means either switched off or refused; `IsSupplementaryDataOn` does not tell these apart
// either. Refused are codes outside 0 to 255, databases not loaded and codes not offered, and a
// refused choice is not stored.
bool MapManager::EnableSupplementaryData(const QString& name, int code, bool on, bool store) {
    if (name.isEmpty() || code < 0 || code > 255 || databases_.empty() || !HasDatabase(name)) return false;
    const auto found = supplementary_.find(name);
    if (found == supplementary_.end()) return false;
    const auto data_set = found->second.find(code);
    // A code that the database does not offer cannot be switched, nor read back.
    if (data_set == found->second.end()) return false;
    data_set->second = on;
    if (store) StoreSwitch(name, code, on);
    if (code == kPiracyDataCode) {
        // `PiracyOverlay` asks only whether this list is empty, so it has to follow each switch,
        // with no name in it twice.
        if (on && !piracy_databases_.contains(name)) piracy_databases_ << name;
        if (!on) piracy_databases_.removeAll(name);
    }
    if (code == kProfessionalDataCode && IsProfessionalSet(name)) SetProfessionalData(on);
    if (code == kTideDataCode || code == kPiracyDataCode) RedrawAllViews();
    return on;
}

int MapManager::LoadSupplementarySwitches(const QString& name, int code) {
    const int stored = StoredSwitch(name, code);
    if (stored == kNotStored) return 0;
    // Not stored again, since the value has just come from the file.
    EnableSupplementaryData(name, code, stored != 0, false);
    return stored != 0 ? 1 : 0;
}

void MapManager::FollowPresentation(bool s52) {
    // The tide and professional data codes are not among these, so the tide layer and the zoom
    // limit stay as they are.
    constexpr int kPresentationCodes[] = {185, 193, 198, kPiracyDataCode};
    for (const QString& name : {QString(kProfessionalDatabase), QString(kPrimarDatabase)}) {
        if (!HasDatabase(name)) continue;
        // Compared with 0 and not with 1, so that -1, nothing stored, counts as on. With `s52`
        // false, stored values of 1, -1 and 0 give on, on and off; with `s52` true all are off.
        for (const int code : kPresentationCodes)
            EnableSupplementaryData(name, code, !s52 && StoredSwitch(name, code) != 0, false);
    }
}

bool MapManager::IsSupplementaryDataOn(const QString& name, int code) const {
    const auto found = supplementary_.find(name);
    if (found == supplementary_.end()) return false;
    const auto data_set = found->second.find(code);
    return data_set != found->second.end() && data_set->second;
}

int MapManager::StoredSwitch(const QString& name, int code) const {
    const IniFile ini(folder_.Path(kSupplementaryFile));
    const std::optional<QString> value = ini.Value(name, QString::number(code));
    if (!value) return kNotStored;
    bool is_number = false;
    const int number = value->toInt(&is_number);
    // Text that is no number counts as not stored, and so does a written -1. Any other number but
    // 0 means on: "7" gives 1.
    if (!is_number || number == kNotStored) return kNotStored;
    return number != 0 ? 1 : 0;
}

void MapManager::StoreSwitch(const QString& name, int code, bool on) const {
    IniFile ini(folder_.Path(kSupplementaryFile));
    ini.WriteString(name, QString::number(code), on ? QStringLiteral("1") : QStringLiteral("0"));
    // A failed write leaves the data set switched as asked.
    if (!ini.Save()) qCWarning(ChartLog).noquote() << "<MapManager> Cannot write" << ini.Path();
}

// Setting it to an empty optional also counts as an answer: there is no tide data, and the
// installed file is not looked for. Stations found before are not searched again here.
void MapManager::SetTideData(std::optional<HarmonicsFile> file) {
    tide_data_ = std::move(file);
}

// The outer optional tells whether the data has been looked for, the inner one whether there is
// any. A search that finds nothing is remembered too, so it is made and logged once.
const std::optional<HarmonicsFile>& MapManager::TideData() {
    if (!tide_data_) {
        const QString path = HarmonicsFile::InstalledPath();
        // Both branches become an optional `HarmonicsFile`, so even an empty result fills the
        // outer optional. Assigning a bare `std::nullopt` would clear it, and the dereference
        // below would have nothing to read.
        tide_data_ = path.isEmpty() ? std::nullopt : HarmonicsFile::Read(path);
        if (!*tide_data_) qCInfo(ChartLog) << "<MapManager> No tide data installed";
    }
    return *tide_data_;
}

// Replaces the ports but not `tide_database_name_`, which the caller has to set to match. Without
// tide data the ports are left empty.
int MapManager::LoadTideStations(const ChartDatabase& database) {
    tide_ports_.clear();
    if (!TideData()) return -1;
    tide_ports_ = FindTideStations(database);
    return static_cast<int>(tide_ports_.size());
}

std::vector<TMapTidePort> MapManager::FindTideStations(const ChartDatabase& database) {
    const std::optional<HarmonicsFile>& data = TideData();
    if (!data) return {};
    std::vector<TMapTidePort> ports = StationsInside(data->stations, database.Cells());
    // Appended after the published stations, so these win where a search takes the first match, as
    // `GetStationObject` does.
    std::ranges::move(ChartedStations(database, data->table), std::back_inserter(ports));
    return ports;
}

bool MapManager::TideLayerOn() const {
    return !tide_ports_.empty() && IsSupplementaryDataOn(tide_database_name_, kTideDataCode);
}

std::optional<TideStationFound> MapManager::FindNearestTideStation(GeoPoint position) const {
    if (databases_.empty()) return std::nullopt;
    // The tide buttons show a tide station; a stream station is reached by a click on the chart.
    std::vector<TMapTidePort> tides;
    std::ranges::copy_if(tide_ports_, std::back_inserter(tides),
                         [](const TMapTidePort& port) { return port.station->kind == StationKind::kTide; });
    const TMapTidePort* port = NearestPort(tides, position);
    if (!port) return std::nullopt;
    // Id and name are copied out, because the filtered list ends with this call.
    return TideStationFound{.id = port->objectId, .name = port->station->name};
}

std::optional<TideStationObject> MapManager::GetTideStationObject(const ChartObjectId& id) const {
    if (databases_.empty()) return std::nullopt;
    const auto port = std::ranges::find(tide_ports_, id, &TMapTidePort::objectId);
    if (port == tide_ports_.end()) return std::nullopt;
    return TideStationObject{.id = port->objectId, .position = port->position, .station = port->station};
}

// Nothing can be hit while the layer is off, although `GetTideStationObject` would still find the
// station by its id.
std::optional<TideStationObject> MapManager::GetStationObject(const Projection& projection, QPoint pixel,
                                                              int reach) const {
    if (!TideLayerOn()) return std::nullopt;
    for (const TMapTidePort& port : tide_ports_) {
        const QPoint away = projection.ToWholePixel(port.position) - pixel;
        // The reach is a square and not a circle: with a reach of 5, a port 5 pixels away on both
        // axes is hit, one 6 away on a single axis is not. The first in list order wins, even if a
        // later one is nearer.
        if (std::abs(away.x()) <= reach && std::abs(away.y()) <= reach) return GetTideStationObject(port.objectId);
    }
    return std::nullopt;
}

bool OffersSupplementaryData(MapManager& manager, const ChartsetList& chartsets) {
    std::vector<TMapSupplementaryData> list;
    for (const ChartsetEntry& entry : chartsets.Entries()) {
        if (!entry.checked) continue;
        manager.GetSupplementaryData(entry.name, list);
        // A list with entries ends the search at once, so each further database starts with an
        // empty one, even where `GetSupplementaryData` leaves the list alone.
        if (!list.empty()) return true;
    }
    return false;
}

}  // namespace kestrova
