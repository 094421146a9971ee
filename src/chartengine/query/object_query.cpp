/*
 * Looks up objects, lights and cells by place. Objects and covering cells go through a coarse
 * search by box and then an exact test, while lights are filtered by their position alone. The
 * results refer to features by their index in the cell, with a second index for a single sounding.
 * Both sorts are stable, so objects that compare equal keep the order in which the cell gave them.
 */
#include "chartengine/query/object_query.h"

#include <algorithm>
#include <tuple>

#include "chartengine/query/search_region.h"

namespace kestrova {
namespace {

SearchRegion RegionOf(const GeoRect& box, const GeoRect& cell_box) {
    const CellPlane plane(cell_box);
    const double cell_west = plane({cell_box.west, 0}).x();
    const double cell_east = plane({cell_box.east, 0}).x();
    // An edge of the box outside the cell's longitudes gives way to the cell's own edge: for a
    // cell from 10 to 12 degrees and a box from 9 to 11, the region runs from 10 to 11.
    const double west = cell_box.ContainsLongitude(box.west) ? plane({box.west, 0}).x() : cell_west;
    const double east = cell_box.ContainsLongitude(box.east) ? plane({box.east, 0}).x() : cell_east;
    const double south = box.south;
    const double north = box.north;
    return {plane, {{{west, south}, {west, north}, {east, north}, {east, south}, {west, south}}}};
}

auto PickOrder(const ChartObject& object) {
    const GeoRect box = object.Box();
    // Within a kind, width plus height decides: a box of 300 by 200 units counts as 500. The sum
    // is taken in double, so a wide box cannot overflow it.
    return std::tuple(object.Kind(), static_cast<double>(box.Width()) + box.north - box.south);
}

}  // namespace

std::vector<ChartObject> ObjectsInBox(const QString& database, const CellPtr& cell, const GeoRect& box,
                                      const FeatureFilter& filter) {
    std::vector<ChartObject> found;
    const SearchRegion region = RegionOf(box, cell->Info().box);
    for (const Feature& feature : cell->FeaturesIn(box)) {
        if (filter && !filter(feature)) continue;
        // A cluster is not reported as a whole; the loop below adds each of its soundings in the
        // box on its own.
        if (feature.Kind() != Primitive::kSoundings && region.Meets(feature))
            found.push_back({database, cell, feature.Index()});
        const auto soundings = feature.Soundings();
        for (std::uint32_t index = 0; index < soundings.size(); ++index) {
            if (box.Contains(soundings[index].position)) found.push_back({database, cell, feature.Index(), index});
        }
    }
    std::ranges::stable_sort(found, {}, PickOrder);
    return found;
}

std::vector<ChartObject> LightsInBox(const QString& database, const CellPtr& cell, const GeoRect& box) {
    std::vector<ChartObject> lights;
    for (const Feature& light : cell->FeaturesOf(ObjectClass::LIGHTS)) {
        if (light.Kind() != Primitive::kNone && box.Contains(light.Position()))
            lights.push_back({database, cell, light.Index()});
    }
    std::ranges::stable_sort(
        lights, {}, [](const ChartObject& light) { return std::pair(light.Position().La, light.Position().Fi); });
    return lights;
}

QString ObjectName(const Feature& feature) {
    const QString own = feature.Text(Attribute::OBJNAM);
    const auto master = feature.Master();
    return own.isEmpty() && master ? master->Text(Attribute::OBJNAM) : own;
}

std::vector<std::size_t> CellsCovering(const ChartDatabase& database, GeoPoint point) {
    std::vector<std::size_t> cells = database.CellsIn(GeoRect::At(point));
    // The box search is coarser than the coverage. Erasing keeps the order, so the best cell stays
    // in front.
    std::erase_if(cells, [&](std::size_t index) { return !database.Cells()[index].Covers(point); });
    return cells;
}

}  // namespace kestrova
