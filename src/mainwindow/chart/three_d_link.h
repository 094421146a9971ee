/// What the main window hands the outside 3D programs: the exchange record and the depth points of the visible chart.
#pragma once

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "core/hardware/three_d_exchange.h"
#include "geo/position.h"
#include "platform/program_folder.h"

namespace kestrova {

class MapManager;
class MapView;
class SeabedTiles;
class UserDatabase;
struct OwnShipState;
struct Settings;

/// Bits of the status words that this side uses.
namespace three_d_status {
inline constexpr int kPointsReady = 0x001;      ///< A: a new point file.
inline constexpr int kPositionsMoved = 0x002;   ///< A: own ship and the pointer were written anew.
inline constexpr int kRecordRewritten = 0x004;  ///< A: the one-second beat rewrote the record.
inline constexpr int kSchemeChanged = 0x008;    ///< A: day, dusk or night was chosen.
inline constexpr int kViewerReleased = 0x200;   ///< A: "User" went up.
inline constexpr int kViewerKept = 0xDFF;       ///< A: what "User" going down keeps.
inline constexpr int kConsoleClosing = 0x300;   ///< A: the console is switching off.
inline constexpr int kPictureReady = 0x100;     ///< B: a 2D depth picture waits on the clipboard.
inline constexpr int kWritingRecord = 0x001;    ///< C: this side writes the record.
inline constexpr int kRecordHeld = 0x002;       ///< C: the other side holds the record.
inline constexpr int kWritingPoints = 0x010;    ///< C: this side writes the point file.
inline constexpr int kExportHeld = 0x020;       ///< C: the other side wants no export now.
inline constexpr int kPointsKept = 0xFEF;       ///< C: what the end of an export keeps.
}  // namespace three_d_status

/// The 2D/3D cell grid: one byte for each 10 x 10 pixels of the chart window, marked around sounded depths so that
/// chart depths give way to them.
class PointCellGrid {
public:
    static constexpr int kColumns = 160;
    static constexpr int kRows = 120;
    static constexpr int kCellPixels = 10;

    void Clear() { cells_.fill(0); }
    /// Marks the sounding's cell with 2 and seven of its neighbours with 1; the one to the upper left stays free.
    void MarkSounding(QPoint pixel);
    /// A chart depth at this window point is left out.
    bool IsMarked(QPoint pixel) const;
    std::uint8_t At(int column, int row) const { return cells_[Index(column, row)]; }

private:
    static std::size_t Index(int column, int row) {
        return static_cast<std::size_t>(column) * kRows + static_cast<std::size_t>(row);
    }
    std::array<std::uint8_t, std::size_t{kColumns} * kRows> cells_{};
};

/// What the exchange record says of the screen and the ship, beyond the settings.
struct ThreeDViewFacts {
    QSize chart_window;
    bool follow_ship = false;  ///< "Auto" is down.
    /// Where the pointer last was on the chart: the viewer marks it beside own ship.
    std::optional<GeoPoint> pointer;
};

/// `TForm1::Export3DClipPoints` and `TForm1::Export3DClip`, and the state of the "Std" and "User" buttons.
class ThreeDLink {
public:
    ThreeDLink(ThreeDExchange& exchange, ProgramFolder folder, const Settings& settings, const OwnShipState& ship,
               MapManager& manager, const MapView& view, UserDatabase& database, SeabedTiles& seabed);

    bool IsAvailable() const { return exchange_.TwoDThreeDOn(); }

    /// Writes the exchange record; returns what was written to status word C, 0 when the exchange is off.
    int Export3DClipPoints(bool set_size, bool clear_points);
    /// The viewers take the colours of day, dusk or night: the record gets the scheme's palette, unless the other side
    /// holds it, and status word A tells of the change.
    void NoteColourScheme();
    /// Tells the viewers that the console is switching off. False when the exchange is off.
    bool NoteSwitchOff();
    /// Writes "Clip3D.vtk" and tells the other side. Returns the number of points written; none when the file could
    /// not be made or the exchange is off.
    std::optional<int> Export3DClip();

    /// The area of the last full chart redraw, in chart units.
    void SetClipRect(const GeoRect& area) { clip_rect_ = area; }
    const GeoRect& ClipRect() const { return clip_rect_; }
    void SetFacts(const ThreeDViewFacts& facts) { facts_ = facts; }

    /// The buttons "Std" and "User".
    void SetStdDown(bool down) { std_down_ = down; }
    void SetUserDown(bool down);
    bool IsStdDown() const { return std_down_; }
    bool IsUserDown() const { return user_down_; }
    bool AnyDown() const { return std_down_ || user_down_; }

    /// The one-second beat: counts down and rewrites the record at 0 while a button is down.
    void CountDown();
    void ArmCountdown(int seconds) { countdown_ = seconds; }
    int Countdown() const { return countdown_; }

    /// The other side asks that the viewer's start exports nothing.
    bool IsExportHeld() const { return IsAvailable() && (exchange_.GetStatC() & three_d_status::kExportHeld); }
    void StartViewer() { exchange_.StartViewer(); }
    /// The window of the 3D view is there: "User" stays down only as long as it is.
    bool IsViewerShown() const { return exchange_.IsViewerRunning(); }
    /// Where the viewer's pointer is on the chart, while "User" is down and the chart does not follow own ship.
    std::optional<GeoPoint> ViewerCursor() const;

    /// A new 2D depth picture, taken from the other side once it says there is one; none otherwise.
    bool TakePictureSignal();
    /// The other side has shown a picture of a chart close enough for it: from then on it follows own ship.
    void NoteViewReady() { View3DReady = true; }
    bool IsViewReady() const { return View3DReady; }
    /// Once per own-ship pass while "User" is down and the view is ready: own ship and the pointer go into the first
    /// words of the record, unless the other side holds it, and status word A tells of them.
    void SendPositions();

    QString PointFilePath() const { return folder_.Path("Clip3D.vtk"); }

private:
    void WritePositions(ThreeDExchange::Record& record) const;
    void WriteSettings(ThreeDExchange::Record& record) const;
    QByteArray PointFile(int& count);

    ThreeDExchange& exchange_;
    ProgramFolder folder_;
    const Settings& settings_;
    const OwnShipState& ship_;
    MapManager& manager_;
    const MapView& view_;
    UserDatabase& database_;
    SeabedTiles& seabed_;
    ThreeDViewFacts facts_{.chart_window = {800, 600}};
    GeoRect clip_rect_;
    double cosine_ = 1;  ///< Of the latitude of the clip's south edge at the last export.
    PointCellGrid grid_;
    bool std_down_ = false;
    bool user_down_ = false;
    bool View3DReady = false;
    int countdown_ = 0;
};

/// The VTK header of the point file. The count has room for ten digits, so that it can be known last.
QByteArray PointFileHeader(int count);

}  // namespace kestrova
