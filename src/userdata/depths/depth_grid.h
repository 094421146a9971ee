/// The grid of recorded depths: tiles of 256 x 256 cells, stretched in longitude so that they stay roughly square.
#pragma once

#include <array>
#include <cstdint>

#include "core/settings/choices.h"
#include "geo/position.h"

namespace kestrova {

inline constexpr int kTileCells = 256;
inline constexpr int kDepthLevels = 4;

struct DepthGridGeometry {
    int tile_size;                                   ///< Chart units.
    int cell_size;                                   ///< Of level 0, chart units; level a has cell_size << a.
    int half_cell;                                   ///< Of a grid position when drawn.
    std::array<int, kDepthLevels + 1> level_depths;  ///< 0.1 m; level a takes depths from [a] to below [a + 1].
};

const DepthGridGeometry& GeometryOf(DepthGrid grid);

struct TileIndex {
    int row = 0;
    int column = 0;
    bool operator==(const TileIndex&) const = default;
};

struct GridPosition {
    int column = 0;
    int row = 0;
    bool operator==(const GridPosition&) const = default;
};

/// 1 / cos of the lower edge of the tile row, to one decimal, plus 0.1. With `is_row` the value is a tile row,
/// else a latitude in chart units.
float LatitudeScaleFactor(std::int32_t value, bool is_row, int tile_size);

/// Rounded toward minus infinity on both sides of the equator and of Greenwich.
TileIndex TileOf(GeoPoint position, int tile_size);
/// The cell of a position at a level, whose cells are `cell_size` chart units high, as a position in the tile's grid
/// (level a cell c lies at c * 2^a + a). The position must lie in `tile`.
GridPosition GridPositionOf(GeoPoint position, TileIndex tile, int level, int cell_size,
                            const DepthGridGeometry& geometry);
/// The centre of a grid position.
GeoPoint CellCentre(TileIndex tile, GridPosition cell, const DepthGridGeometry& geometry);

}  // namespace kestrova
