/*
 * Builds a small invented chart in memory and checks how near a straight leg comes to a rectangle
 * on it. Offsets in minutes become positions, positions become rectangular feature drafts, and the
 * drafts are compiled into one cell that is read back from its bytes as a database.
 */
#include "sound_fixture.h"

#include <cmath>

#include "geo/units.h"

namespace kestrova {
namespace {

using enum ObjectClass;
using enum Attribute;

FeatureDraft Box(ObjectClass object_class, GeoPoint south_west, GeoPoint north_east,
                 std::map<Attribute, std::string> attributes = {}) {
    // Corners run south-west, north-west, north-east, south-east; the first is not repeated at the
    // end.
    const PathDraft ring{{south_west, {south_west.La, north_east.Fi}, north_east, {north_east.La, south_west.Fi}}};
    return {object_class, Primitive::kArea, std::move(attributes), {ring}};
}

}  // namespace

GeoPoint SoundAt(double north, double east) {
    return ToGeoPoint(LatLon{.lat = 50 + north / 60, .lon = 10 + east / 60});
}

FeatureDraft SoundArea(ObjectClass object_class, double south, double west, double north, double east,
                       std::map<Attribute, std::string> attributes) {
    return Box(object_class, SoundAt(south, west), SoundAt(north, east), std::move(attributes));
}

ChartDatabasePtr SoundDatabase() {
    CellDraft draft;
    draft.info.name = "XX5SOUND";
    draft.info.scale = 22'000;
    // The deep area also lies under the island and the shoal, so a point there is in more than one
    // area.
    draft.features = {
        Box(M_COVR, SoundAt(-10, -10), SoundAt(10, 10), {{CATCOV, "1"}}),
        Box(DEPARE, SoundAt(-10, -10), SoundAt(8, 10), {{DRVAL1, "30"}, {DRVAL2, "50"}}),
        Box(LNDARE, SoundAt(-4, -1), SoundAt(1, 1)),
        Box(DEPARE, SoundAt(1, -1), SoundAt(6, 1), {{DRVAL1, "2"}, {DRVAL2, "5"}}),
        Box(LNDARE, SoundAt(8, -10), SoundAt(10, 10)),
        {WRECKS, Primitive::kPoint, {{CATWRK, "2"}}, {PathDraft{{SoundAt(-6, 0)}}}},
    };
    return ChartDatabase::FromCells("Sound", {Cell::FromBytes(CompileCell(std::move(draft)))});
}

bool PassesNear(GeoPoint a, GeoPoint b, GeoPoint south_west, GeoPoint north_east, double metres) {
    // Local flat metres are close enough over a few miles.
    const double scale = std::cos(deg2rad(50));
    const auto x = [&](GeoPoint p) { return nrm2deg(p.La) * 60 * 1852 * scale; };
    const auto y = [&](GeoPoint p) { return nrm2deg(p.Fi) * 60 * 1852; };
    constexpr int kSteps = 2000;
    // Tests points, not the whole line: on a leg of 14 km they lie about 7 m apart, so `metres`
    // should be well above that spacing.
    for (int i = 0; i <= kSteps; ++i) {
        const double t = double(i) / kSteps;
        const double px = x(a) + t * (x(b) - x(a));
        const double py = y(a) + t * (y(b) - y(a));
        // Zero while the point is within the box's span on that axis: 30 m west and 40 m south of
        // a corner gives 50 m, inside gives 0.
        const double dx = std::max({x(south_west) - px, 0.0, px - x(north_east)});
        const double dy = std::max({y(south_west) - py, 0.0, py - y(north_east)});
        if (std::hypot(dx, dy) < metres) return true;
    }
    return false;
}

}  // namespace kestrova
