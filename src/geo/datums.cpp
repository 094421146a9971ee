/*
 * Looks up datums by number in a fixed table and shifts positions through PROJ. Both directions
 * ask for the datum's transformation, which is created on first use and then kept, and run it
 * forwards to WGS 84 or in reverse from it. All transformations are made in the shifter's one
 * library context, so they must be destroyed before it. Where no transformation exists or the
 * result is not finite, the position comes back unchanged, so a caller gets no sign of failure.
 */
#include "geo/datums.h"

#include <array>
#include <cmath>

#include <proj.h>

namespace kestrova {
namespace {

struct Datum {
    const char* name;
    int epsg;  ///< Of the datum's geographic coordinate system.
};

// The names the lists show, each with the coordinate system whose transformation to WGS 84 the library knows.
constexpr std::array kDatums{
    Datum{"WGS 72", 4322},
    Datum{"WGS 84", 4326},
    Datum{"ETRS 89", 4258},
    Datum{"European 1950", 4230},
    Datum{"European 1987", 4231},
    Datum{"Ordnance Survey GB 1936", 4277},
    Datum{"Ireland 1965", 4299},
    Datum{"NGO 1948 (Norway)", 4273},
    Datum{"RT 90 (Sweden)", 4124},
    Datum{"KKJ (Finland)", 4123},
    Datum{"Estonia 1992", 4133},
    Datum{"Pulkovo 1942", 4284},
    Datum{"Potsdam (DHDN)", 4314},
    Datum{"Amersfoort", 4289},
    Datum{"Belgium 1972", 4313},
    Datum{"NTF (France)", 4275},
    Datum{"Lisbon", 4207},
    Datum{"Rome 1940", 4265},
    Datum{"North American 1927", 4267},
    Datum{"North American 1983", 4269},
    Datum{"Old Hawaiian", 4135},
    Datum{"Puerto Rico", 4139},
    Datum{"Bermuda 1957", 4216},
    Datum{"South American 1969", 4618},
    Datum{"Tokyo", 4301},
    Datum{"Hong Kong 1980", 4611},
    Datum{"Luzon 1911", 4253},
    Datum{"Kertau", 4245},
    Datum{"Timbalai 1948", 4298},
    Datum{"Indian 1975", 4240},
    Datum{"Kandawala", 4244},
    Datum{"Nahrwan 1967", 4270},
    Datum{"Ain el Abd 1970", 4204},
    Datum{"Arc 1960", 4210},
    Datum{"Cape", 4222},
    Datum{"Australian Geodetic 1966", 4202},
    Datum{"Australian Geodetic 1984", 4203},
    Datum{"GDA 94", 4283},
    Datum{"New Zealand 1949", 4272},
    Datum{"New Zealand 2000", 4167},
};

// Datum numbers start at 1 and the array at 0, so 3 finds ETRS 89 at index 2, and 0 or a number
// past the end gives null. The table's order is therefore the numbering: a new datum belongs at
// the end, or the later ones change number.
const Datum* DatumOf(int number) {
    if (number < 1 || number > static_cast<int>(kDatums.size())) return nullptr;
    return &kDatums[static_cast<std::size_t>(number - 1)];
}

}  // namespace

int GeodeticDatumCount() {
    return static_cast<int>(kDatums.size());
}

QString GetGeodeticDatumTypeName(int datum) {
    const Datum* found = DatumOf(datum);
    return found ? QString::fromLatin1(found->name) : QString();
}

struct DatumShifter::Context {
    PJ_CONTEXT* context = proj_context_create();
    ~Context() { proj_context_destroy(context); }
};

struct DatumShifter::Transformation {
    PJ* pj = nullptr;  ///< Null when the library has none.
    ~Transformation() {
        if (pj) proj_destroy(pj);
    }
};

DatumShifter::DatumShifter() : context_(std::make_unique<Context>()) {
    // Only the transformations that the installed data allow: nothing is fetched from the network.
    proj_context_set_enable_network(context_->context, 0);
    // The library prints nothing; a failure shows only as a null object or a result that is not
    // finite.
    proj_log_level(context_->context, PJ_LOG_NONE);
}

DatumShifter::~DatumShifter() {
    // The library's objects refer to the context they were made in, so they go first.
    transformations_.clear();
}

DatumShifter::Transformation* DatumShifter::TransformationOf(int datum) {
    const Datum* found = DatumOf(datum);
    // WGS 84 itself needs no shift and takes the same way out as an unknown number.
    if (!found || found->epsg == 4326) return nullptr;
    auto& slot = transformations_[datum];
    // The slot is filled even when creation fails, with a null pj inside, so a datum that the
    // library cannot shift is tried once and not at each position.
    if (!slot) {
        slot = std::make_unique<Transformation>();
        const std::string source = "EPSG:" + std::to_string(found->epsg);
        if (PJ* raw = proj_create_crs_to_crs(context_->context, source.c_str(), "EPSG:4326", nullptr)) {
            // Longitude first, in degrees, whatever the coordinate systems' own axis order.
            slot->pj = proj_normalize_for_visualization(context_->context, raw);
            // Normalising returns a new object and leaves the first one to its caller, so it is
            // released here whether or not that worked.
            proj_destroy(raw);
        }
    }
    return slot->pj ? slot.get() : nullptr;
}

namespace {

LatLon Transform(PJ* pj, PJ_DIRECTION direction, LatLon position) {
    // Longitude goes first, to match the normalised axis order; swapped values would give a wrong
    // place without an error. Height and time are zero.
    PJ_COORD coordinate = proj_coord(position.lon, position.lat, 0, 0);
    const PJ_COORD result = proj_trans(pj, direction, coordinate);
    // The library reports a point that it cannot transform as HUGE_VAL in the coordinates.
    if (!std::isfinite(result.lp.lam) || !std::isfinite(result.lp.phi) || std::abs(result.lp.lam) == HUGE_VAL)
        return position;
    return {.lat = result.lp.phi, .lon = result.lp.lam};
}

}  // namespace

LatLon DatumShifter::ToWgs84(int datum, LatLon position) {
    const Transformation* transformation = TransformationOf(datum);
    return transformation ? Transform(transformation->pj, PJ_FWD, position) : position;
}

LatLon DatumShifter::FromWgs84(int datum, LatLon position) {
    const Transformation* transformation = TransformationOf(datum);
    return transformation ? Transform(transformation->pj, PJ_INV, position) : position;
}

}  // namespace kestrova
