/// The recorded depths in the Seabed file, and the one tile of them that is held in memory while it is recorded into.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/program_folder.h"
#include "userdata/depths/depth_grid.h"

namespace kestrova {

struct Settings;
class UserDatabase;

/// One grid position of a tile, 6 bytes in the file.
struct DepthCell {
    std::uint8_t column = 0;
    std::uint8_t row = 0;
    std::uint16_t depth = 0;  ///< 0.1 m; 0 empty.
    std::uint8_t count = 0;   ///< Soundings averaged, 1 to 255.
    std::uint8_t spare = 0;
};

/// A recorded depth as a walk over an area meets it.
struct DepthPoint {
    GeoPoint centre;
    TileIndex tile;
    GridPosition cell;
    int depth = 0;  ///< 0.1 m
};

/// What the walk over an area does with the depths in it.
enum class DepthDataMode {
    kTextExport = 1,    ///< Hands them to the caller, which writes them as text.
    kDraw = 2,          ///< Hands them to the caller, which paints them.
    kDelete = 4,        ///< Clears those within the recording depths.
    kRecordExport = 5,  ///< Writes those within the recording depths to Temp/grivlv.dat.
};

/// Main thread only. Nothing is read or written while `SeabedDatabaseOn` is off.
///
/// The stored tiles are kept in memory as well, as they are handed to the database: the chart draws them at every
/// picture, and a walk over the file would wait for the writer's last commit and then read the disk while it paints.
/// They are read whole again when the database has been opened anew or a write of it failed.
class SeabedTiles {
public:
    SeabedTiles(ProgramFolder folder, UserDatabase& database, const Settings& settings);

    /// Saves the tile in memory (`save`) and loads another (`load`). True unless a read or write failed.
    bool SelectDepthTile(bool load, bool save, int row, int column);
    /// As SelectDepthTile(true, save, row, column), but the tile in memory is committed by the database's writer, so
    /// that the caller does not wait for the disk; what reads the tiles next waits for it. A failure is reported by the
    /// database later, and the new tile is loaded all the same.
    void SwitchDepthTile(bool save, int row, int column);
    /// Saves the tile in memory when it has changed.
    void FlushDepthTile();

    std::optional<TileIndex> LoadedTile() const { return loaded_; }
    DepthCell& Cell(GridPosition position) { return cells_[Slot(position)]; }
    const DepthCell& Cell(GridPosition position) const { return cells_[Slot(position)]; }
    bool Dirty() const { return dirty_; }
    void SetDirty(bool dirty) { dirty_ = dirty; }

    /// Every recorded depth whose centre lies in the area (or all of them with `everywhere`), the tile in memory
    /// in place of its stored record.
    void VisitDepthCells(const GeoRect& area, bool everywhere,
                         const std::function<void(const DepthPoint&)>& visit) const;
    /// Walks the area in a mode. Returns the number of depths that the mode took; -1 when the export file cannot
    /// be made or the tiles cannot be read.
    int DrawDepthData(const GeoRect& area, DepthDataMode mode,
                      const std::function<void(const DepthPoint&)>& visit = {});

    /// "Check": clears each recorded depth in the area that stands out from the mean of the recorded depths around it,
    /// or that has none around it. The wider the water, the further around it looks. Returns the number cleared; -1
    /// when the tiles could not be read or written.
    int CheckDepthCells(const GeoRect& area);

    /// The figure that the depth editor offers for a recorded depth: whole metres, the fraction dropped.
    static int OfferedMetres(const DepthPoint& point) { return point.depth / 10; }
    /// The operator's correction of one recorded depth, in whole metres; 0 removes it. A figure equal to the one
    /// offered changes nothing, so that OK on a depth of 12.7 m keeps it at 12.7 m. True when the depth changed.
    bool CorrectDepthCell(const DepthPoint& point, int metres);

    /// The export file of kRecordExport.
    QString ExportPath() const;

private:
    static std::size_t Slot(GridPosition position) {
        return static_cast<std::size_t>(position.column) * kTileCells + static_cast<std::size_t>(position.row);
    }
    const DepthGridGeometry& Geometry() const;
    /// Gives the cells that depth (0.1 m; 0 clears them) in their tiles, which are loaded in turn, and gives back
    /// the tile that was in memory.
    bool WriteDepthCells(const std::vector<DepthPoint>& cells, std::uint16_t depth = 0);
    bool WithinRecordingDepths(int depth) const;
    void ClearCells();
    QByteArray EncodeCells() const;
    void PlaceCells(QByteArrayView bytes);
    /// Whether the stored tiles in memory are those of the open file; they are read when they are not.
    bool LoadStoredTiles() const;
    std::optional<QByteArray> StoredTile(TileIndex tile) const;
    /// After the tile's cells have been handed to the database.
    void KeepStoredTile(TileIndex tile, const QByteArray& cells);

    ProgramFolder folder_;
    UserDatabase& database_;
    const Settings& settings_;
    std::vector<DepthCell> cells_;
    std::optional<TileIndex> loaded_;
    bool dirty_ = false;
    /// The cells of each stored tile, by row and column, as of the database's `Generation()` that they were read at.
    mutable std::map<std::pair<int, int>, QByteArray> stored_;
    mutable std::optional<std::uint64_t> stored_generation_;
};

}  // namespace kestrova
