/*
 * Builds a HarmonicStation from a chart object, in the same form as the stations of a harmonics
 * file, so that both can be predicted alike. ReadTidalObject settles the class, method and
 * directions first, then has the constituent text parsed against the table. Bad items are dropped
 * one by one, and the object is refused only when no term is left.
 */
#include "chartengine/tides/tidal_objects.h"

#include <QStringList>
#include <cmath>

namespace kestrova {
namespace {

constexpr int kNonHarmonicMethod = 3;  // T_MTOD: time and height differences
constexpr auto kMeanLevel = QLatin1StringView("Z0");

std::optional<double> Real(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The index found is what a term stores. The match is exact, including upper and lower case.
std::optional<std::size_t> ConstituentNamed(const ConstituentTable& table, const QString& name) {
    for (std::size_t i = 0; i < table.constituents.size(); ++i) {
        if (table.constituents[i].name == name) return i;
    }
    return std::nullopt;
}

/// An item that cannot be read, or names a constituent that the table lacks, is passed over.
void ReadConstituents(const QString& values, HarmonicStation& station) {
    for (const QString& item : values.split(u';', Qt::SkipEmptyParts)) {
        const QStringList fields = item.split(u',');
        const QString name = fields.value(0).trimmed();
        // A field missing from the item comes back as an empty string, which Real turns into none.
        const std::optional<double> amplitude = Real(fields.value(1));
        if (!amplitude) continue;
        // Tested before the phase is read, since this item has none: "Z0,2.1;M2,1.2,45" gives a
        // datum of 2.1 and one term, if the table knows M2.
        if (name == kMeanLevel) {
            station.datum = *amplitude;
            continue;
        }
        const std::optional<double> phase = Real(fields.value(2));
        const std::optional<std::size_t> constituent = ConstituentNamed(*station.table, name);
        if (!phase || !constituent || *amplitude == 0) continue;
        station.terms.push_back({.constituent = *constituent, .amplitude = *amplitude, .phase = *phase});
    }
}

}  // namespace

std::optional<HarmonicStation> ReadTidalObject(const Feature& feature,
                                               const std::shared_ptr<const ConstituentTable>& table) {
    const ObjectClass object_class = feature.Class();
    if (!table || (object_class != ObjectClass::T_HMON && object_class != ObjectClass::TS_PRH)) return std::nullopt;
    if (feature.Integer(Attribute::T_MTOD) == kNonHarmonicMethod) return std::nullopt;

    HarmonicStation station;
    station.kind = object_class == ObjectClass::TS_PRH ? StationKind::kStream : StationKind::kTide;
    if (station.kind == StationKind::kStream) {
        const std::optional<double> orient = feature.Number(Attribute::ORIENT);
        if (!orient) return std::nullopt;
        station.flood_direction = std::fmod(*orient, 360.0);
        // An ORIENT of 270 gives 450, which wraps to an ebb towards 90.
        station.ebb_direction = std::fmod(*orient + 180.0, 360.0);
    }
    station.name = feature.Text(Attribute::OBJNAM);
    station.position = ToLatLon(feature.Position());
    station.table = table;
    // The table must be in the station by now, as the names are looked up through it.
    ReadConstituents(feature.Text(Attribute::T_VAHC), station);
    // A mean level alone does not make a station.
    if (station.terms.empty()) return std::nullopt;
    return station;
}

}  // namespace kestrova
