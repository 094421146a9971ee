/*
 * Maps chart positions to tiles and cells and back, on a grid where each tile row has one stretch
 * factor for longitude. TileOf picks the row first, because the factor depends on it, and then the
 * column. GridPositionOf and CellCentre derive the factor from that same row, so the geometry
 * passed to them must be the one that the tile was found with.
 */
#include "userdata/depths/depth_grid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestrova {
namespace {

// In each geometry 256 cells make up the tile and half_cell is half a cell, so these three change
// together. The last depth bound, 65536, lets the deepest level take whatever fits in 16 bits.
constexpr DepthGridGeometry kFine{128000, 500, 250, {0, 600, 1200, 2000, 65536}};
constexpr DepthGridGeometry kMedium{256000, 1000, 500, {0, 800, 1600, 2000, 65536}};
constexpr DepthGridGeometry kCoarse{512000, 2000, 1000, {0, 1000, 2000, 3000, 65536}};

// Truncation would put -1 into tile 0 beside +1; flooring gives -1. The clamp precedes the cast,
// as converting a double beyond the range of int is undefined.
int FloorDivide(double value, double by) {
    return static_cast<int>(std::clamp(std::floor(value / by), -1e9, 1e9));
}

}  // namespace

const DepthGridGeometry& GeometryOf(DepthGrid grid) {
    switch (grid) {
        case DepthGrid::kFine: return kFine;
        case DepthGrid::kMedium: return kMedium;
        case DepthGrid::kCoarse: break;
    }
    return kCoarse;
}

float LatitudeScaleFactor(std::int32_t value, bool is_row, int tile_size) {
    const int row = is_row ? value : FloorDivide(value, tile_size);
    const double edge = nrm2deg(static_cast<std::int32_t>(std::clamp<std::int64_t>(
                            std::int64_t{row} * tile_size, -(std::int64_t{1} << 30), std::int64_t{1} << 30))) *
                        std::numbers::pi / 180;
    // The lower bound keeps the factor at no more than 100.1 near the poles. At 60 degrees it is
    // 2.1.
    const double cosine = std::max(std::cos(edge), 0.01);
    return static_cast<float>(std::round(10 / cosine) / 10 + 0.1);
}

TileIndex TileOf(GeoPoint position, int tile_size) {
    const int row = FloorDivide(position.Fi, tile_size);
    const double scale = LatitudeScaleFactor(row, true, tile_size);
    return {row, FloorDivide(position.La, tile_size * scale)};
}

GridPosition GridPositionOf(GeoPoint position, TileIndex tile, int level, int cell_size,
                            const DepthGridGeometry& geometry) {
    const double scale = LatitudeScaleFactor(tile.row, true, geometry.tile_size);
    const double size = std::max(cell_size, 1);
    // The tile is floored, so the offsets are not negative; floating error at the far edge is clamped.
    const int last = (kTileCells >> level) - 1;
    const int column =
        std::clamp(FloorDivide(position.La - double(tile.column) * geometry.tile_size * scale, size * scale), 0, last);
    const int row = std::clamp(FloorDivide(position.Fi - double(tile.row) * geometry.tile_size, size), 0, last);
    // At level 2 with cells of 2000 units, a latitude offset of 5000 falls in cell 2, which lies
    // at 2 * 4 + 2 = 10.
    return {(column << level) + level, (row << level) + level};
}

GeoPoint CellCentre(TileIndex tile, GridPosition cell, const DepthGridGeometry& geometry) {
    const double scale = LatitudeScaleFactor(tile.row, true, geometry.tile_size);
    const double v = geometry.half_cell;
    const double longitude = double(tile.column) * geometry.tile_size * scale + (cell.column * 2 * v + v) * scale;
    const double latitude = double(tile.row) * geometry.tile_size + cell.row * 2 * v + v;
    const auto clamp = [](double value) {
        return static_cast<std::int32_t>(std::clamp(value, double(INT32_MIN), double(INT32_MAX)));
    };
    return {clamp(longitude), clamp(latitude)};
}

}  // namespace kestrova
