#include "routeservices/route_tables.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "chartengine/s57/s57_catalogue.h"
#include "geo/units.h"
#include "routeservices/router/mercator_plane.h"
#include "routeservices/router/plane_shapes.h"

namespace kestrova {
namespace {

/// Harbours are ports wherever they are; a built-up area only where it touches navigable water.
constexpr ObjectClass kHarbourClasses[] = {ObjectClass::HRBARE, ObjectClass::HRBFAC};
/// Metres from navigable water within which a town's area touches it, across its quays and a drying foreshore, and
/// within which a town's symbol stands on its waterfront.
constexpr double kTouchingAreaMetres = 200;
constexpr double kWaterfrontMetres = 463;  // 0.25 NM

/// The producers whose cells are at hand, by the first two letters of a cell's name.
struct Producer {
    const char* code;
    const char* country;
};
constexpr Producer kProducers[] = {
    {"US", "United States"}, {"CA", "Canada"},  {"GB", "United Kingdom"}, {"NO", "Norway"},      {"SE", "Sweden"},
    {"DK", "Denmark"},       {"DE", "Germany"}, {"FR", "France"},         {"NL", "Netherlands"}, {"ZZ", "Demo"}};

QString CountryOf(const QString& cell_name) {
    const QString code = cell_name.left(2).toUpper();
    const auto* found = std::ranges::find_if(kProducers, [&](const Producer& p) { return code == p.code; });
    return found != std::end(kProducers) ? QString(found->country) : code;
}

std::optional<double> Number(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

bool IsContent(const QString& line) {
    const QString trimmed = line.trimmed();
    return !trimmed.isEmpty() && !trimmed.startsWith('#');
}

}  // namespace

std::vector<PortRecord> ParsePortFile(const QStringList& lines) {
    std::vector<PortRecord> ports;
    for (const QString& line : lines) {
        if (!IsContent(line)) continue;
        const QStringList fields = line.split(';');
        if (fields.size() < 4) continue;
        const auto lat = Number(fields[2]);
        const auto lon = Number(fields[3]);
        if (fields[0].trimmed().isEmpty() || !lat || !lon || std::abs(*lat) > 90 || std::abs(*lon) > 180) continue;
        PortRecord port{.name = fields[0].trimmed(), .country = fields[1].trimmed(), .lat = *lat, .lon = *lon};
        port.max_depth = Number(fields.value(4)).value_or(0);
        port.size_class = static_cast<std::int32_t>(Number(fields.value(5)).value_or(0));
        port.flags = static_cast<std::int32_t>(Number(fields.value(6)).value_or(1));
        port.web = fields.value(7).trimmed();
        port.email = fields.value(8).trimmed();
        ports.push_back(port);
    }
    return ports;
}

std::vector<PassageRecord> ParsePassageFile(const QStringList& lines) {
    std::vector<PassageRecord> passages;
    for (const QString& line : lines) {
        if (!IsContent(line)) continue;
        const QStringList fields = line.split(';');
        if (fields.size() < 5 || fields[0].trimmed().isEmpty()) continue;
        PassageRecord passage{.name = fields[0].trimmed(),
                              .closed = static_cast<std::int32_t>(Number(fields[1]).value_or(0))};
        for (qsizetype i = 2; i < fields.size(); ++i) {
            const QStringList pair = fields[i].simplified().split(' ');
            const auto lat = Number(pair.value(0));
            const auto lon = Number(pair.value(1));
            if (pair.size() != 2 || !lat || !lon) {
                passage.polygon.clear();
                break;
            }
            passage.polygon.push_back(ToGeoPoint(LatLon{*lat, *lon}));
        }
        if (passage.polygon.size() >= 3) passages.push_back(std::move(passage));
    }
    return passages;
}

namespace {

/// Water that a ship can float in at low water: a depth area that is not wholly drying, or a dredged area.
bool IsNavigableWater(const Feature& feature) {
    if (feature.Kind() != Primitive::kArea) return false;
    const ObjectClass kind = MaritimeClass(feature.Class());
    if (kind == ObjectClass::DRGARE) return true;
    if (kind != ObjectClass::DEPARE) return false;
    const auto deepest = feature.Number(Attribute::DRVAL2);
    const auto least = feature.Number(Attribute::DRVAL1);
    return deepest ? *deepest > 0 : least && *least >= 0;
}

/// Where a built-up area meets navigable water of its cell.
class WaterfrontTest {
public:
    explicit WaterfrontTest(const Cell& cell) : cell_(cell), plane_(cell.Info().box.Centre().La) {}

    /// The edge of the nearest navigable water where the town meets it: a town's reference point may lie kilometres
    /// inland. None when no such water is near enough.
    std::optional<GeoPoint> Waterfront(const Feature& town) const {
        const bool is_area = town.Kind() == Primitive::kArea;
        const double metres = is_area ? kTouchingAreaMetres : kWaterfrontMetres;
        const PlaneShapes::Shape shape = is_area ? Area(town) : shapes_.Point(plane_(town.Position()));
        const GeoRect& box = town.Box();
        // A box that holds the reach: as many degrees of latitude, and more of longitude away from the equator.
        const double latitude = metres / 1852 / 60;
        const double longitude = latitude / std::max(0.05, std::cos(deg2rad(nrm2deg(box.north))));
        const GeoRect around = box.Widened(deg2nrm(longitude), deg2nrm(latitude));
        const double scale = MercatorPlane::Scale(plane_(town.Position()).y());
        const PlaneShapes::Shape* nearest = nullptr;
        double least = metres;
        for (const Feature& water : cell_.FeaturesIn(around)) {
            if (!IsNavigableWater(water)) continue;
            const PlaneShapes::Shape& area = WaterArea(water);
            const double distance = shapes_.Distance(shape, area) * scale;
            if (distance > least) continue;
            least = distance;
            nearest = &area;
        }
        if (!nearest) return std::nullopt;
        return plane_.ToGeo(NearestPoint(*nearest, shape, plane_(town.Position())));
    }

private:
    /// The point of the water's edge nearest the town, found by going back and forth between the two outlines from
    /// the town's reference point; a few rounds settle it.
    QPointF NearestPoint(const PlaneShapes::Shape& water, const PlaneShapes::Shape& town, QPointF from) const {
        constexpr int kRounds = 4;
        QPointF edge = shapes_.NearestOnBoundary(water, from).value_or(from);
        for (int round = 1; round < kRounds; ++round) {
            const std::optional<QPointF> on_town = shapes_.NearestOnBoundary(town, edge);
            if (!on_town) break;
            edge = shapes_.NearestOnBoundary(water, *on_town).value_or(edge);
        }
        return edge;
    }

    /// A depth area borders many towns: its shape is made once.
    const PlaneShapes::Shape& WaterArea(const Feature& water) const {
        auto found = water_.find(water.Index());
        if (found == water_.end()) found = water_.emplace(water.Index(), Area(water)).first;
        return found->second;
    }

    PlaneShapes::Shape Area(const Feature& feature) const {
        std::vector<PlanePath> rings;
        for (const GeoPath& part : feature.Parts()) {
            PlanePath ring;
            for (const GeoPoint point : part.points) ring.push_back(plane_(point));
            if (ring.size() >= 3) rings.push_back(std::move(ring));
        }
        return rings.empty() ? shapes_.Empty() : shapes_.Area(rings);
    }

    const Cell& cell_;
    MercatorPlane plane_;
    PlaneShapes shapes_;
    mutable std::unordered_map<std::uint32_t, PlaneShapes::Shape> water_;  ///< By feature index.
};

}  // namespace

std::vector<PortRecord> PortsOfCells(const ChartDatabase& database, const std::vector<PortRecord>& known) {
    QSet<QString> names;
    for (const PortRecord& port : known) names.insert(port.name.toUpper());
    std::vector<PortRecord> ports;
    const auto take = [&](const Cell& cell, const Feature& feature, GeoPoint position) {
        const QString name = feature.Text(Attribute::OBJNAM).trimmed();
        if (name.isEmpty() || names.contains(name.toUpper())) return;
        names.insert(name.toUpper());
        const LatLon at = ToLatLon(position);
        ports.push_back({.name = name, .country = CountryOf(cell.Info().name), .lat = at.lat, .lon = at.lon});
    };
    // Harbours of every cell first, so that a town of the same name does not stand for its harbour.
    std::vector<CellPtr> cells;
    for (std::size_t index = 0; index < database.Cells().size(); ++index) {
        if (CellPtr cell = database.OpenCell(index)) cells.push_back(std::move(cell));
    }
    for (const CellPtr& cell : cells) {
        for (const ObjectClass kind : kHarbourClasses) {
            for (const Feature& feature : cell->FeaturesOf(kind)) take(*cell, feature, feature.Position());
        }
    }
    for (const CellPtr& cell : cells) {
        const WaterfrontTest waterfront(*cell);
        for (const Feature& feature : cell->FeaturesOf(ObjectClass::BUAARE)) {
            // The name first: a town already listed needs no search for its water.
            const QString name = feature.Text(Attribute::OBJNAM).trimmed();
            if (name.isEmpty() || names.contains(name.toUpper())) continue;
            if (const std::optional<GeoPoint> at = waterfront.Waterfront(feature)) take(*cell, feature, *at);
        }
    }
    return ports;
}

}  // namespace kestrova
