/// The chart databases in use, the palettes, and the views that show them.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "chartengine/portrayal/draw_settings.h"
#include "chartengine/store/chart_library.h"
#include "chartengine/tides/harmonics_file.h"
#include "chartengine/view/viewport.h"
#include "chartview/depth_points.h"
#include "chartview/tide_stations.h"
#include "chartview/view_settings.h"
#include "platform/program_folder.h"
#include "presentation/chart_palettes.h"

namespace kestrova {

class ChartsetList;
class MapView;

/// The main window shows error 100 plus the number.
enum class ChartInstallation {
    kReady = 0,
    kNoChartFolder = 1,
    kNoDatabase = 2,
    kNoDefault = 3,
    kDefaultUnreadable = 4,
};

/// While chart data is replaced on disk the databases are unloaded, and the views may keep their last picture.
enum class SuspendMode {
    kNone = 0,
    kRedraw = 1,
    kHoldWhileShipVisible = 2,
    kHold = 3,
};

/// What the manager tells its owner besides the changes of its databases.
enum class ManagerNotice {
    kLog = 0,       ///< A step of its work; the value is 0 for the manager and its views, 1 for the databases.
    kProgress = 1,  ///< A short text for the splash window while a database is taken up.
};

/// Codes of the supplementary data sets that a database can offer besides its charts.
inline constexpr int kTideDataCode = 183;
inline constexpr int kProfessionalDataCode = 189;  ///< Of the professional chart sets alone.
inline constexpr int kHiddenDataCode = 190;        ///< Always off, and never listed.
inline constexpr int kPiracyDataCode = 229;

/// One supplementary data set of a database, for the layers window.
struct TMapSupplementaryData {
    QString databaseName;
    QString title;
    QString remarks;
    int code = 0;
    bool enabled = false;
};

/// One piracy incident of the chart data.
struct TMapPiracy {
    GeoPoint position;    ///< 0, 0 when the object is not a single point.
    QDateTime date;       ///< UTC; the first day of 1900 when it states none.
    int type = 0;         ///< 1 to 8, 0 unknown.
    QString text1;        ///< The vessel's name.
    QString text2;        ///< Its type.
    QString text3;        ///< Its flag state.
    QString text4;        ///< Where more is told.
    QString information;  ///< The report.
    ChartObjectId objectId;
};

/// The nearest tide station, as the tide buttons find it.
struct TideStationFound {
    ChartObjectId id;
    QString name;
};

/// It belongs to the main thread. Views and manager may be destroyed in any order. Wherever a database is named, the
/// empty name is the default one.
class MapManager : public QObject {
    Q_OBJECT

public:
    /// What the legend gives as the edition of the presentation library.
    static constexpr char kPresentationVersion[] = "3.2";
    static QString GetPresentationVersions() { return kPresentationVersion; }
    /// Its first line names the database that a chart loader is, or was when it died, working on.
    static constexpr char kUpdateMarkerFile[] = "lodex-updating.dat";

    explicit MapManager(const ProgramFolder& folder);
    ~MapManager() override;

    /// A console without charts is given an empty default database, so that it can start.
    ChartInstallation CheckChartInstallation() const;
    /// Writes and loads the palettes, and loads the database if one is named. False when that cannot be loaded.
    bool Init(const QString& database = {});
    /// Detaches the views and unloads the databases.
    void UnInit();

    // Views.
    /// Makes the view ready and has its first picture drawn. False when it is attached already.
    /// The depths that the view shows, relative to its visible area; 0 for a view that is not ready.
    int Export3DClip(const MapView& view, float foul_depth, float vertical_factor,
                     std::vector<TMap3DPoint>& points) const;
    bool AddView(MapView& view, const TMapViewInitialValues& values = {});
    bool RemoveView(MapView& view);
    void RedrawAllViews();
    /// Highlights the object, given as "{XXXXXXXX-...}", in the view or in every view when none is named; with
    /// `redraw` each view also moves to show it. The answer of the last view asked; false when none was asked.
    bool SelectObjectInViews(std::optional<ViewId> view, const QString& guid_text, bool redraw);
    /// Shows a cell in the view, or in every view when none is named. The answer of the last view asked, and
    /// kNotFound when none was asked.
    ZoomAnswer ZoomViewToObject(std::optional<ViewId> view, const QString& database, const QString& cell_name);

    // What is installed.
    const ChartLibrary& Library() const { return library_; }
    bool IsDatabaseBeingUpdated(const QString& name) const;

    // What is loaded.
    /// False when it cannot be opened or is loaded already. While suspended the name is only noted.
    bool AddBase(const QString& name);
    /// Loads one that is open already. False when one of its name is loaded.
    bool AddDatabase(ChartDatabasePtr database);
    bool RemoveBase(const QString& name);
    /// Takes up what has been installed since the database was loaded.
    bool ReloadDatabase(const QString& name);
    bool HasDatabase(const QString& name) const { return !name.isEmpty() && FindDatabase(name); }
    /// Null when it is not loaded. Here the empty name is the first one loaded.
    ChartDatabasePtr FindDatabase(const QString& name) const;
    const ChartDatabases& Databases() const { return databases_; }
    /// "A;B;"
    QString GetDatabaseNameList() const;

    // Supplementary data sets, switched per database and remembered in Supplementary.ini.
    /// Empties the list first; leaves it alone for an empty name or when nothing is loaded.
    void GetSupplementaryData(const QString& name, std::vector<TMapSupplementaryData>& list);
    /// Whether the data set is on afterwards.
    bool EnableSupplementaryData(const QString& name, int code, bool on, bool store);
    /// Applies the stored choice: 1 when a stored "on" was applied, else 0.
    int LoadSupplementarySwitches(const QString& name, int code);
    bool IsSupplementaryDataOn(const QString& name, int code) const;
    /// The professional chart sets' supplementary data belong to the chart maker's own presentation: under S-52 they
    /// are put away, and with INT 1 they come back as last chosen (on where nothing was chosen). The choice stored in
    /// Supplementary.ini is left alone.
    void FollowPresentation(bool s52);
    /// The views show piracy incidents: some database has its piracy data on.
    bool PiracyOverlay() const { return !piracy_databases_.isEmpty(); }
    /// A professional chart set has its professional data on: the views zoom out no further than
    /// ViewGeometry::kProfessionalZoomLimit.
    bool ProfessionalData() const { return professional_data_; }
    const QStringList& PiracyDatabases() const { return piracy_databases_; }

    // Piracy information.
    /// Takes the note of the first database that has one, and keeps it. The number of incidents found.
    int LoadPiracyInfo(const ChartDatabase& database);
    const QString& PiracyInfoText() const { return piracy_info_text_; }
    /// The incidents among the objects, appended in their order. None when the piracy database is not loaded.
    std::optional<std::vector<TMapPiracy>> GetPiracyIncidents(const std::vector<ChartObjectId>& ids) const;

    // Tide stations of the first database that offers tide data: those of the published harmonic data inside its
    // cells, then the harmonic prediction objects that its cells carry.
    /// Read from the installed tide data when first needed, unless given here (tests, a console of its own).
    void SetTideData(std::optional<HarmonicsFile> file);
    /// The number of stations found; -1 when there is no tide data.
    int LoadTideStations(const ChartDatabase& database);
    const std::vector<TMapTidePort>& TidePorts() const { return tide_ports_; }
    const QString& TideDatabaseName() const { return tide_database_name_; }
    /// The layer is shown: the tide database has its tide data on.
    bool TideLayerOn() const;
    /// The nearest of the tide stations; stream stations are not looked at.
    std::optional<TideStationFound> FindNearestTideStation(GeoPoint position) const;
    /// A tide or stream station of the layer.
    std::optional<TideStationObject> GetTideStationObject(const ChartObjectId& id) const;
    /// The station that a click on the chart hit: the first port within `reach` pixels of the pixel.
    std::optional<TideStationObject> GetStationObject(const Projection& projection, QPoint pixel, int reach) const;

    // Suspension.
    /// Unloads every database until AddDatabaseAndRedraw. False for kNone.
    bool RemoveDatabaseAndRedraw(SuspendMode mode);
    /// False when one of them could not be loaded again.
    bool AddDatabaseAndRedraw();
    SuspendMode Suspension() const { return suspend_mode_; }

    /// A short text for the splash window while a database is taken up, also by those that use it.
    void SendProgress(const QString& text) { Q_EMIT Notice(ManagerNotice::kProgress, 0, text); }

    // Colours and symbols, for all views.
    void LoadPalettes(PaletteIndex index);
    /// On: the colours adapted to this monitor. Off: the standard ones.
    void SetUseAppPalette(bool use);
    const ChartPalettes& Palettes() const { return palettes_; }
    /// Symbols and texts have their normal size at kNormalSymbolResolution.
    void SetSymbolizationResolution(int resolution);
    int SymbolizationResolution() const { return symbol_resolution_; }

Q_SIGNALS:
    /// A database was loaded, or loaded again with what was installed since.
    void DatabaseAdded(const QString& name);
    void DatabaseRemoved(const QString& name);
    /// Log lines go to the "kestrova.chart" category as well, whether anyone listens or not.
    void Notice(kestrova::ManagerNotice kind, int value, const QString& text);

private:
    friend class MapView;
    class AllViewsBatch;

    /// A log line from the manager's own work (value 0) or from the work on its databases (value 1).
    void Report(const QString& text, int value = 0);
    /// Own ship has left the held picture.
    void EndPictureHold() { suspend_mode_ = SuspendMode::kRedraw; }
    QString Resolved(const QString& name) const;
    /// Takes the database out of the list and the views, with its log lines. False when it is not loaded.
    bool Unload(const QString& name);
    void HandDatabasesToViews();
    /// Where the views' drawing order wants a database that is taken up now.
    void InsertInDrawingOrder(ChartDatabasePtr database);
    void TakeUpSupplementaryData(const ChartDatabase& database);
    void DropSupplementaryData(const QString& name);
    void SetProfessionalData(bool on);
    /// The ini file's choice: 1 on, 0 off, -1 not stored.
    int StoredSwitch(const QString& name, int code) const;
    void StoreSwitch(const QString& name, int code, bool on) const;
    const std::optional<HarmonicsFile>& TideData();
    /// Those of the published harmonic data inside its cells, then the prediction objects that they carry.
    std::vector<TMapTidePort> FindTideStations(const ChartDatabase& database);

    ProgramFolder folder_;
    ChartLibrary library_;
    ChartPalettes palettes_;
    int symbol_resolution_ = kNormalSymbolResolution;
    ChartDatabases databases_;
    std::vector<MapView*> views_;
    SuspendMode suspend_mode_ = SuspendMode::kNone;
    QStringList pending_bases_;
    /// What each loaded database offers, by code, and whether it is on.
    std::map<QString, std::map<int, bool>> supplementary_;
    QStringList piracy_databases_;
    bool professional_data_ = false;
    std::optional<std::optional<HarmonicsFile>> tide_data_;
    std::vector<TMapTidePort> tide_ports_;
    QString tide_database_name_;
    QString piracy_database_name_;
    QString piracy_info_text_;
};

/// Some database ticked in the list offers supplementary data that the operator can switch.
bool OffersSupplementaryData(MapManager& manager, const ChartsetList& chartsets);

}  // namespace kestrova
