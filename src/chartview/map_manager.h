/// The chart databases in use, the palettes, and the views that show them.
#pragma once

#include <QObject>
#include <QStringList>
#include <optional>
#include <vector>

#include "chartengine/portrayal/draw_settings.h"
#include "chartengine/store/chart_library.h"
#include "chartview/view_settings.h"
#include "platform/program_folder.h"
#include "presentation/chart_palettes.h"

namespace kestrova {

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

/// It belongs to the main thread. Views and manager may be destroyed in any order. Wherever a database is named, the
/// empty name is the default one.
class MapManager : public QObject {
    Q_OBJECT

public:
    /// What the legend gives as the edition of the presentation library.
    static constexpr char kPresentationVersion[] = "3.2";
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
    bool AddView(MapView& view, const TMapViewInitialValues& values = {});
    bool RemoveView(MapView& view);
    void RedrawAllViews();
    /// Shows a cell in the view, or in every view when none is named. True when a view was moved.
    bool ZoomViewToObject(std::optional<ViewId> view, const QString& database, const QString& cell_name);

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

    // Suspension.
    /// Unloads every database until AddDatabaseAndRedraw. False for kNone.
    bool RemoveDatabaseAndRedraw(SuspendMode mode);
    /// False when one of them could not be loaded again.
    bool AddDatabaseAndRedraw();
    SuspendMode Suspension() const { return suspend_mode_; }

    // Colours and symbols, for all views.
    void LoadPalettes(PaletteIndex index);
    /// On: the colours adapted to this monitor. Off: the standard ones.
    void SetUseAppPalette(bool use);
    const ChartPalettes& Palettes() const { return palettes_; }
    /// Symbols and texts have their normal size at kNormalSymbolResolution.
    void SetSymbolizationResolution(int resolution);
    int SymbolizationResolution() const { return symbol_resolution_; }

private:
    friend class MapView;
    class AllViewsBatch;

    /// Own ship has left the held picture.
    void EndPictureHold() { suspend_mode_ = SuspendMode::kRedraw; }
    QString Resolved(const QString& name) const;
    void HandDatabasesToViews();

    ProgramFolder folder_;
    ChartLibrary library_;
    ChartPalettes palettes_;
    int symbol_resolution_ = kNormalSymbolResolution;
    ChartDatabases databases_;
    std::vector<MapView*> views_;
    SuspendMode suspend_mode_ = SuspendMode::kNone;
    QStringList pending_bases_;
};

}  // namespace kestrova
