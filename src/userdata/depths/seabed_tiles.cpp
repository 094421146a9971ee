/*
 * Keeps depths in grid tiles, with one working tile in memory, a memory copy of the stored tiles,
 * and the user database behind both. Every edit goes through the working tile: it is loaded, its
 * cells are changed and marked dirty, and a save hands the encoded cells to the database and the
 * copy. A walk over an area reads the copy, or the file when the copy cannot be filled, and takes
 * the working tile in place of its stored record, so that unsaved soundings count. Drawing,
 * export, deletion and the neighbour check are built on that walk; those that change cells collect
 * them first and write afterwards.
 */
#include "userdata/depths/seabed_tiles.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include "core/settings/settings.h"
#include "geo/units.h"
#include "platform/byte_io.h"
#include "platform/files.h"
#include "userdata/store/user_database.h"

namespace kestrova {
namespace {

// Column, row, two bytes of depth, count and a zero byte. EncodeCells, PlaceCells and the walk in
// VisitDepthCells each spell this layout out, so they must change together.
constexpr qsizetype kEntryBytes = 6;
// 393216 bytes are 65536 entries of 6, as many as a one-byte column and a one-byte row can tell
// apart.
constexpr qsizetype kLongestTile = 393222 - 6;  // The record's cells, without its head.
constexpr int kRowsBelow = 1;
constexpr int kColumnsAside = 10;  // Tiles are stretched in longitude by a scale that the corner rows may not share.
constexpr int kLongestExportDepth = 30000;

}  // namespace

// The cells are allocated once for a whole tile and only overwritten later, because Slot indexes
// them directly.
SeabedTiles::SeabedTiles(ProgramFolder folder, UserDatabase& database, const Settings& settings)
    : folder_(std::move(folder)),
      database_(database),
      settings_(settings),
      cells_(std::size_t{kTileCells} * kTileCells) {}

const DepthGridGeometry& SeabedTiles::Geometry() const {
    return GeometryOf(settings_.DepthGridInUse());
}

QString SeabedTiles::ExportPath() const {
    return folder_.Path("Temp/grivlv.dat");
}

void SeabedTiles::ClearCells() {
    std::fill(cells_.begin(), cells_.end(), DepthCell{});
}

// The position written is the one held in the cell, not its place in the vector, so whoever fills
// a cell must set its column and row. A tile without depths gives no bytes at all.
QByteArray SeabedTiles::EncodeCells() const {
    ByteWriter writer;
    for (const DepthCell& cell : cells_) {
        if (cell.depth == 0) continue;
        writer.Write<std::uint8_t>(cell.column).Write<std::uint8_t>(cell.row).Write<std::uint16_t>(cell.depth);
        writer.Write<std::uint8_t>(cell.count).Write<std::uint8_t>(0);
    }
    return writer.Bytes();
}

// Lays the entries over what is there, so callers clear the cells first. An incomplete entry at
// the end is ignored: 14 bytes give two cells. Of two entries for one position the later wins.
void SeabedTiles::PlaceCells(QByteArrayView bytes) {
    bytes = bytes.first(std::min(bytes.size(), kLongestTile));
    ByteReader reader(bytes.toByteArray());
    for (qsizetype at = 0; at + kEntryBytes <= bytes.size(); at += kEntryBytes) {
        DepthCell cell;
        cell.column = reader.Read<std::uint8_t>();
        cell.row = reader.Read<std::uint8_t>();
        cell.depth = reader.Read<std::uint16_t>();
        cell.count = reader.Read<std::uint8_t>();
        // The spare byte has to be read too, or the next entry would start one byte early.
        reader.Read<std::uint8_t>();
        Cell({cell.column, cell.row}) = cell;
    }
}

bool SeabedTiles::LoadStoredTiles() const {
    const std::uint64_t generation = database_.Generation();
    if (stored_generation_ == generation) return true;
    std::map<std::pair<int, int>, QByteArray> tiles;
    const bool read = database_.WalkDepthTiles(INT16_MIN, INT16_MIN, INT16_MAX, INT16_MAX,
                                               [&](int row, int column, QByteArrayView cells) {
                                                   tiles[{row, column}] = cells.toByteArray();
                                               });
    // After a failed walk the old map and its generation stay as they were, so the next call tries
    // again.
    if (!read) return false;
    stored_ = std::move(tiles);
    stored_generation_ = generation;
    return true;
}

std::optional<QByteArray> SeabedTiles::StoredTile(TileIndex tile) const {
    // Without the copy, this single tile is asked of the database directly.
    if (!LoadStoredTiles()) return database_.DepthTileBytes(tile.row, tile.column);
    const auto found = stored_.find({tile.row, tile.column});
    return found != stored_.end() ? std::optional(found->second) : std::nullopt;
}

void SeabedTiles::KeepStoredTile(TileIndex tile, const QByteArray& cells) {
    // Tiles that are not in memory yet are read from the file, which will hold these cells by then.
    if (stored_generation_ != database_.Generation()) return;
    // A tile emptied of depths leaves the map, so that StoredTile finds nothing for it.
    if (cells.isEmpty()) {
        stored_.erase({tile.row, tile.column});
    } else {
        stored_[{tile.row, tile.column}] = cells;
    }
}

// The row and column matter only when loading. Loading without saving drops unsaved changes of the
// working tile.
bool SeabedTiles::SelectDepthTile(bool load, bool save, int row, int column) {
    if (!settings_.SeabedDatabaseOn) return true;
    bool ok = true;
    // Saving comes before loading: when the same tile is asked for again, the copy must already
    // hold its new cells.
    if (save && loaded_) {
        const QByteArray cells = EncodeCells();
        ok = database_.SetDepthTileBytes(loaded_->row, loaded_->column, cells) == RecordResult::kOk;
        if (ok) {
            // The copy and the dirty flag change only after a successful write, so a failed save
            // can be repeated.
            KeepStoredTile(*loaded_, cells);
            dirty_ = false;
        }
    }
    if (load) {
        // A tile that cannot be saved stays in memory rather than be lost by loading another over it.
        if (!ok) return false;
        const std::optional<QByteArray> stored = StoredTile({row, column});
        ClearCells();
        if (stored) PlaceCells(*stored);
        loaded_ = TileIndex{row, column};
        dirty_ = false;
    }
    return ok;
}

void SeabedTiles::SwitchDepthTile(bool save, int row, int column) {
    if (!settings_.SeabedDatabaseOn) return;
    const TileIndex next{row, column};
    // The next tile is read before the one in memory is handed over: a read of the file waits only for earlier writes.
    std::optional<QByteArray> stored;
    // When the wanted tile is already in memory its cells stay as they are, and only the save
    // below takes place.
    if (loaded_ != next) stored = StoredTile(next);
    if (save && loaded_) {
        const QByteArray cells = EncodeCells();
        database_.SetDepthTileBytesInBackground(loaded_->row, loaded_->column, cells);
        // The copy takes the cells at once, before the writer has committed them, so that a return
        // to this tile finds them.
        KeepStoredTile(*loaded_, cells);
    }
    if (loaded_ != next) {
        ClearCells();
        if (stored) PlaceCells(*stored);
        loaded_ = next;
    }
    dirty_ = false;
}

void SeabedTiles::FlushDepthTile() {
    // Nothing is loaded here, so the zeros are mere placeholders.
    if (dirty_ && loaded_) SelectDepthTile(false, true, 0, 0);
}

bool SeabedTiles::WithinRecordingDepths(int depth) const {
    if (settings_.depth_limit_bypass) return true;
    // The limits are in metres and the depth in 0.1 m: a minimum of 5 refuses 49 and takes 50.
    // Zero switches either limit off.
    if (settings_.depth_min > 0 && depth < settings_.depth_min * 10) return false;
    return settings_.depth_max == 0 || depth <= settings_.depth_max * 10;
}

void SeabedTiles::VisitDepthCells(const GeoRect& area, bool everywhere,
                                  const std::function<void(const DepthPoint&)>& visit) const {
    if (!settings_.SeabedDatabaseOn) return;
    const DepthGridGeometry& geometry = Geometry();
    const int south_row = TileOf({area.west, area.south}, geometry.tile_size).row;
    const int north_row = TileOf({area.east, area.north}, geometry.tile_size).row;
    // A tile's width follows its row: the edges' columns are taken at the narrowest and the widest row.
    const int equator_row = ClampValue(0, south_row, north_row);
    // Rows -3 to 5 give 0 and 5; rows 2 to 5 give 2 and 5.
    const int polar_row = std::abs(south_row) > std::abs(north_row) ? south_row : north_row;
    int west_column = INT_MAX;
    int east_column = INT_MIN;
    for (const int row : {equator_row, polar_row}) {
        const double width = geometry.tile_size * double(LatitudeScaleFactor(row, true, geometry.tile_size));
        // Which width reaches further depends on the sign of the longitude, so both are tried.
        // With widths 10 and 20, a west edge at -100 gives columns -10 and -5, but at 100 it gives
        // 10 and 5.
        west_column = std::min(west_column, static_cast<int>(std::floor(area.west / width)));
        east_column = std::max(east_column, static_cast<int>(std::floor(area.east / width)));
    }
    const int first_row = everywhere ? INT16_MIN : south_row - kRowsBelow;
    const int last_row = everywhere ? INT16_MAX : north_row;
    const int first_column = everywhere ? INT16_MIN : west_column - kColumnsAside;
    const int last_column = everywhere ? INT16_MAX : east_column + kColumnsAside;
    const auto in_range = [&](TileIndex tile) {
        return tile.row >= first_row && tile.row <= last_row && tile.column >= first_column &&
               tile.column <= last_column;
    };
    const auto take = [&](TileIndex tile, GridPosition position, int depth) {
        if (depth <= 0) return;
        const GeoPoint centre = CellCentre(tile, position, geometry);
        // The tile range is only a coarse choice with a margin; the cell's centre decides whether
        // the depth belongs to the area.
        if (everywhere || area.Contains(centre)) visit({centre, tile, position, depth});
    };
    const auto take_memory = [&] {
        for (const DepthCell& cell : cells_) take(*loaded_, {cell.column, cell.row}, cell.depth);
    };

    bool memory_met = false;
    const auto take_stored = [&](int row, int column, QByteArrayView bytes) {
        const TileIndex tile{row, column};
        if (!in_range(tile)) return;
        // The stored bytes of the working tile may be older than its cells, so they are passed
        // over. The flag keeps the tile from being visited a second time after the walk.
        if (loaded_ && tile == *loaded_) {
            memory_met = true;
            take_memory();
            return;
        }
        bytes = bytes.first(std::min(bytes.size(), kLongestTile));
        for (qsizetype at = 0; at + kEntryBytes <= bytes.size(); at += kEntryBytes) {
            const auto byte = [&](qsizetype i) { return static_cast<std::uint8_t>(bytes[at + i]); };
            // The low byte of the depth comes first: bytes 44 and 1 give 44 + 256 = 300, which is
            // 30 m.
            take(tile, {byte(0), byte(1)}, byte(2) | byte(3) << 8);
        }
    };
    if (LoadStoredTiles()) {
        // In the order of the file's key: by row, then by column.
        const std::pair<int, int> last{last_row, last_column};
        // Keys between the two corners can still lie outside the columns: for rows 1 to 2 and
        // columns 3 to 5, the key (1, 9) is met as well. The range test in take_stored drops it.
        for (auto stored = stored_.lower_bound({first_row, first_column});
             stored != stored_.end() && stored->first <= last; ++stored) {
            take_stored(stored->first.first, stored->first.second, stored->second);
        }
    } else {
        database_.WalkDepthTiles(first_row, first_column, last_row, last_column, take_stored);
    }
    // Soundings of a tile that has not been stored yet.
    if (!memory_met && loaded_ && in_range(*loaded_)) take_memory();
}

int SeabedTiles::DrawDepthData(const GeoRect& area, DepthDataMode mode,
                               const std::function<void(const DepthPoint&)>& visit) {
    const bool everywhere = mode == DepthDataMode::kRecordExport && settings_.depth_export_all;
    switch (mode) {
        case DepthDataMode::kTextExport:
        case DepthDataMode::kDraw: {
            int count = 0;
            VisitDepthCells(area, false, [&](const DepthPoint& point) {
                // Counted even without a visitor, so a caller can ask for the number alone.
                ++count;
                if (visit) visit(point);
            });
            return count;
        }
        case DepthDataMode::kRecordExport: {
            ByteWriter writer;
            int count = 0;
            VisitDepthCells(area, everywhere, [&](const DepthPoint& point) {
                // The file holds depths as signed 16-bit numbers while a cell can hold up to
                // 65535; the bound keeps the cast below from wrapping. 29999 is written, 30000 is
                // left out.
                if (!WithinRecordingDepths(point.depth) || point.depth >= kLongestExportDepth) return;
                writer.Write<std::int32_t>(point.centre.La).Write<std::int32_t>(point.centre.Fi);
                writer.Write<std::int16_t>(static_cast<std::int16_t>(point.depth));
                ++count;
            });
            // With the database off the walk finds nothing, and -1 is returned before an earlier
            // export is overwritten by an empty one.
            if (!settings_.SeabedDatabaseOn || !folder_.MakeFolder("Temp") || !SaveFile(ExportPath(), writer.Bytes()))
                return -1;
            return count;
        }
        case DepthDataMode::kDelete: {
            // Collected first: the walk must not change the tiles under it.
            std::vector<DepthPoint> doomed;
            VisitDepthCells(area, false, [&](const DepthPoint& point) {
                if (WithinRecordingDepths(point.depth)) doomed.push_back(point);
            });
            if (!WriteDepthCells(doomed)) return -1;
            return static_cast<int>(doomed.size());
        }
    }
    return 0;
}

bool SeabedTiles::WriteDepthCells(const std::vector<DepthPoint>& cells, std::uint16_t depth) {
    // Remembered because the loop replaces the working tile, while recording has to go on in the
    // one it had.
    const std::optional<TileIndex> recording = loaded_;
    for (const DepthPoint& point : cells) {
        // The walk delivers its depths tile by tile, so a list in that order loads each tile only
        // once.
        if (!loaded_ || *loaded_ != point.tile) {
            // Saves the tile being left if it has changed, which includes soundings recorded
            // before this call.
            if (!SelectDepthTile(true, dirty_, point.tile.row, point.tile.column)) return false;
        }
        DepthCell& cell = Cell(point.cell);
        // An empty cell holds column 0 and row 0, and EncodeCells writes what the cell holds.
        cell.column = static_cast<std::uint8_t>(point.cell.column);
        cell.row = static_cast<std::uint8_t>(point.cell.row);
        cell.depth = depth;
        // A cell given a depth needs a count of at least 1; a larger count from earlier averaging
        // is kept.
        cell.count = depth == 0 ? 0 : std::max<std::uint8_t>(cell.count, 1);
        dirty_ = true;
    }
    FlushDepthTile();
    if (recording && loaded_ && *recording != *loaded_)
        return SelectDepthTile(true, false, recording->row, recording->column);
    return true;
}

bool SeabedTiles::CorrectDepthCell(const DepthPoint& point, int metres) {
    if (!settings_.SeabedDatabaseOn || metres == OfferedMetres(point)) return false;
    // A depth of less than a metre is no sounding.
    constexpr int kLeastDepth = 10;
    // At most 3276 m is taken, so 5000 becomes 32760, which still fits a signed 16-bit number.
    // Negative figures become 0 and so remove the depth.
    const int depth = std::clamp(metres, 0, INT16_MAX / 10) * 10;
    return WriteDepthCells({point}, static_cast<std::uint16_t>(depth < kLeastDepth ? 0 : depth));
}

namespace {

/// How far around a depth, in grid positions, the check looks: deep water is sounded more thinly.
int CheckRadius(double shown_depth) {
    constexpr std::pair<double, int> kRadii[] = {{100, 5}, {200, 9}, {400, 17}, {800, 33}, {1600, 65}};
    for (const auto& [below, radius] : kRadii) {
        // The first limit above the depth decides: 99 looks 5 positions around, 100 already 9.
        if (shown_depth < below) return radius;
    }
    return 32;
}

/// 0.1 m: 20 m, and a fifth of what the water is deeper than 300 m.
double CheckTolerance(double mean) {
    constexpr double kTolerance = 200;
    constexpr double kDeepWater = 3000;
    // A mean of 4000 (400 m) allows 200 + 1000 * 0.2 = 400, or 40 m.
    return kTolerance + std::max(mean - kDeepWater, 0.0) * 0.2;
}

}  // namespace

int SeabedTiles::CheckDepthCells(const GeoRect& area) {
    if (!settings_.SeabedDatabaseOn) return 0;
    std::vector<DepthPoint> cells;
    VisitDepthCells(area, false, [&](const DepthPoint& point) { cells.push_back(point); });

    // Grid positions over the tiles' edges, in blocks so that a wide look around stays quick.
    constexpr int kBlock = 16;
    const auto column_of = [](const DepthPoint& point) { return point.tile.column * kTileCells + point.cell.column; };
    const auto row_of = [](const DepthPoint& point) { return point.tile.row * kTileCells + point.cell.row; };
    // Rounds down for negative positions too, where plain division would round towards zero: -1
    // and -16 fall in block -1, -17 in block -2.
    const auto block_of = [](int value) { return value >= 0 ? value / kBlock : (value - kBlock + 1) / kBlock; };
    std::map<std::pair<int, int>, std::vector<std::size_t>> blocks;
    for (std::size_t n = 0; n < cells.size(); ++n)
        blocks[{block_of(column_of(cells[n])), block_of(row_of(cells[n]))}].push_back(n);

    // Every depth is judged against the recorded values before any is cleared, so the result does
    // not depend on the order of the cells.
    std::vector<DepthPoint> doomed;
    for (std::size_t n = 0; n < cells.size(); ++n) {
        const DepthPoint& cell = cells[n];
        const int x = column_of(cell);
        const int y = row_of(cell);
        const int radius = CheckRadius(cell.depth * 0.1 * settings_.DepthUnitFactor);
        std::int64_t sum = 0;
        int count = 0;
        // The blocks only narrow the search. From x = 18 with radius 5, positions 13 to 23 need
        // blocks 0 and 1.
        for (int bx = block_of(x - radius); bx <= block_of(x + radius); ++bx) {
            for (int by = block_of(y - radius); by <= block_of(y + radius); ++by) {
                const auto found = blocks.find({bx, by});
                if (found == blocks.end()) continue;
                for (const std::size_t other : found->second) {
                    const int dx = column_of(cells[other]) - x;
                    const int dy = row_of(cells[other]) - y;
                    // The look around is a circle with its edge included: an offset of 3 and 4 is
                    // 25 and still within radius 5. The cell itself must not sway its own mean.
                    if (other == n || dx * dx + dy * dy > radius * radius) continue;
                    sum += cells[other].depth;
                    ++count;
                }
            }
        }
        const double mean = count > 0 ? double(sum) / count : 0;
        // With neighbours averaging 500, a depth of 700 stays and 701 is cleared.
        if (count == 0 || std::abs(cell.depth - mean) > CheckTolerance(mean)) doomed.push_back(cell);
    }
    if (!WriteDepthCells(doomed)) return -1;
    return static_cast<int>(doomed.size());
}

}  // namespace kestrova
