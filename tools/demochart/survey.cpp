/*
 * Derives land, coastline, hill contours, depth areas and soundings from HeightAt. The heights are
 * sampled once onto a raster, GDAL traces contours on it, and each contour level becomes a region
 * of all that lies higher. AddSurvey goes from the shore to the deep and subtracts each region
 * from the next, so neighbouring depth areas share their edges. The man-made shape is left out of
 * all of it, to be filled by the caller. Spacings are in millimetres on the printed sheet, so
 * detail follows the scale.
 */
#include "demochart/survey.h"

#include <random>

#include <gdal_alg.h>
#include <gdal_frmts.h>
#include <ogrsf_frmts.h>

#include "geo/units.h"
#include "platform/text.h"

namespace kestrova {
namespace {

using enum Attribute;
using enum ObjectClass;

constexpr double kGridMillimetres = 1.3;
constexpr double kSoundingMillimetres = 21;
// Ends the doubling of hill contours: 50, 100, 200, 400 and 800 are drawn.
constexpr double kSummit = 1000;
// Serves both as the height of the grid's rim, which must lie below every contour asked for, and
// as the lower limit of the deepest area, 300 m.
constexpr double kAbyss = -300;

std::string Number(double value) {
    // Adding 0.0 turns a negative zero into a plain one, which would otherwise print as "-0".
    return Format("%g", value + 0.0).toStdString();
}

/// Heights on a grid that reaches a little beyond the sheet, and sinks to the abyss at its rim so that every contour
/// closes.
class HeightGrid {
public:
    explicit HeightGrid(const Sheet& sheet) {
        constexpr int kMargin = 4;
        const SheetLimits& limits = sheet.Limits();
        const double step = kGridMillimetres * sheet.MilesPerMillimetre();
        const Spot corner = {limits.south_west.x - kMargin * step, limits.south_west.y - kMargin * step};
        // The corner already lies one margin outside, so this adds only the far one: a sheet 100
        // steps wide gets 108 columns.
        const int columns = Round((limits.north_east.x - corner.x) / step) + kMargin;
        const int rows = Round((limits.north_east.y - corner.y) / step) + kMargin;

        std::vector<double> heights(static_cast<std::size_t>(columns) * rows, kAbyss);
        // Leaves out the outermost cells, which keep the abyss they were filled with.
        for (int row = 1; row + 1 < rows; ++row) {
            for (int column = 1; column + 1 < columns; ++column) {
                // Samples the middle of the cell, since the raster's transform refers to cell
                // corners.
                heights[row * columns + column] =
                    HeightAt({corner.x + (column + 0.5) * step, corner.y + (row + 0.5) * step});
            }
        }
        GDALRegister_MEM();
        raster_.reset(
            GetGDALDriverManager()->GetDriverByName("MEM")->Create("", columns, rows, 1, GDT_Float64, nullptr));
        // Row 0 is the southernmost, so the step northwards is positive.
        double transform[] = {corner.x, step, 0, corner.y, 0, step};
        raster_->SetGeoTransform(transform);
        Check(raster_->GetRasterBand(1)->RasterIO(GF_Write, 0, 0, columns, rows, heights.data(), columns, rows,
                                                  GDT_Float64, 0, 0));
    }

    /// All that lies higher.
    Shape Above(double height) const {
        RegisterOGRMEM();
        const GDALDatasetUniquePtr store(
            GetGDALDriverManager()->GetDriverByName("Memory")->Create("", 0, 0, 0, GDT_Unknown, nullptr));
        OGRLayer* layer = store->CreateLayer("contours");
        // The interval is zero because the one fixed level is given instead.
        Check(GDALContourGenerate(raster_->GetRasterBand(1), 0, 0, 1, &height, false, 0, layer, -1, -1, nullptr,
                                  nullptr));

        Shape region = std::make_shared<OGRPolygon>();
        for (const auto& contour : *layer) {
            Outline ring;
            for (const OGRPoint& point : *contour->GetGeometryRef()->toLineString()) {
                ring.push_back({point.getX(), point.getY()});
            }
            // The symmetric difference makes each ring flip what it encloses: a hollow within a
            // hill is cut out, and a knoll within the hollow is put back. The order of the
            // contours therefore does not matter.
            region.reset(region->SymDifference(PolygonShape(ring).get()));
        }
        return region;
    }

private:
    static void Check(CPLErr result) {
        if (result != CE_None) throw std::runtime_error(CPLGetLastErrorMsg());
    }

    GDALDatasetUniquePtr raster_;
};

Shape Without(const Shape& shape, const Shape& hole) {
    return Shape(shape->Difference(hole.get()));
}

// Must ascend from 0, as AddSurvey takes each depth as the start of the next area.
std::vector<double> ContourDepths(const Sheet& sheet) {
    if (sheet.IsAtLeast(UsageBand::kApproach)) return {0, 2, 5, 10, 20, 30, 50};
    return {0, 10, 20, 30, 50, 100};
}

void AddSoundings(Sheet& sheet, const Shape& man_made) {
    const SheetLimits& limits = sheet.Limits();
    const double step = kSoundingMillimetres * sheet.MilesPerMillimetre();
    // Seeded by the scale and used without a library distribution, so a sheet gets the same
    // soundings on each run.
    std::mt19937 random(limits.scale);
    // At most 0.275 of a step either way. The rows and columns end a third of a step inside the
    // limits, so no sounding strays off the sheet.
    const auto jitter = [&] { return (static_cast<double>(random()) / std::mt19937::max() - 0.5) * 0.55 * step; };

    // How many of first, first + step, ... lie below `end`. Counted, so that no sum of steps drifts.
    const auto count = [step](double first, double end) {
        return std::max(0, Truncate(std::ceil((end - first) / step)));
    };

    std::vector<Sounding> soundings;
    const double first_y = limits.south_west.y + step / 2;
    for (int row = 0, rows = count(first_y, limits.north_east.y - step / 3); row < rows; ++row) {
        // Every other row starts half a step further east, which staggers the soundings.
        const double first_x = limits.south_west.x + (row % 2 == 1 ? step : step / 2);
        for (int column = 0, columns = count(first_x, limits.north_east.x - step / 3); column < columns; ++column) {
            const Spot spot = {first_x + column * step + jitter(), first_y + row * step + jitter()};
            const double depth = -HeightAt(spot);
            const OGRPoint point(spot.x, spot.y);
            // Land has a negative depth here, so the first test drops it along with the shallowest
            // water.
            if (depth < 1 || man_made->Intersects(&point)) continue;
            // Rounds down, so that the chart never promises more water than there is: 12.37
            // becomes 12.3, and 21.8 becomes 21.
            const double charted = depth < 21 ? std::floor(depth * 10) / 10 : std::floor(depth);
            soundings.push_back({ToGeoPoint(spot), static_cast<float>(charted)});
        }
    }
    sheet.AddSoundings(std::move(soundings));
}

}  // namespace

void AddSurvey(Sheet& sheet, const Shape& man_made) {
    const HeightGrid grid(sheet);
    // Where a region runs off the sheet, its boundary follows the grid's rim; that stretch lies
    // outside the frame and is cut off by Sheet::Add.
    const auto edge_of = [&](const Shape& region) { return Without(Shape(region->Boundary()), man_made); };

    Shape shoaler = grid.Above(kShoreHeight);
    sheet.Add(LNDARE, Without(shoaler, man_made));
    sheet.Add(COALNE, edge_of(shoaler));
    for (double height = 50; height < kSummit && sheet.IsAtLeast(UsageBand::kApproach); height *= 2) {
        const Shape hills = grid.Above(height);
        if (!hills->IsEmpty()) sheet.Add(LNDELV, edge_of(hills), {{ELEVAT, Number(height)}});
    }

    // The first area reaches from high water, 2 m above chart datum, down to 0: the ground that
    // dries.
    double least_depth = -kShoreHeight;
    const auto add_band = [&](const Shape& region, double depth) {
        sheet.Add(DEPARE, Without(Without(region, shoaler), man_made),
                  {{DRVAL1, Number(least_depth)}, {DRVAL2, Number(depth)}});
        // Only now may the region replace the shoaler one, which the lines above still had to
        // subtract.
        shoaler = region;
        least_depth = depth;
    };
    for (const double depth : ContourDepths(sheet)) {
        const Shape region = grid.Above(-depth);
        add_band(region, depth);
        sheet.Add(DEPCNT, edge_of(region), {{VALDCO, Number(depth)}});
    }
    // The whole frame as the last region picks up all that is deeper than the last contour.
    add_band(sheet.Frame(), -kAbyss);
    AddSoundings(sheet, man_made);
}

// Uses the same grid and shore height as AddSurvey, so the cut follows the drawn coastline. Each
// call samples the whole grid anew, so one call on a combined shape costs less than several.
Shape OnLand(const Sheet& sheet, const Shape& shape) {
    return Shape(HeightGrid(sheet).Above(kShoreHeight)->Intersection(shape.get()));
}

}  // namespace kestrova
