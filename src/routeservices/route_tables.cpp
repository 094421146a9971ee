#include "routeservices/route_tables.h"

#include <QSet>
#include <algorithm>

#include "chartengine/s57/s57_catalogue.h"

namespace kestrova {
namespace {

constexpr ObjectClass kPortClasses[] = {ObjectClass::HRBARE, ObjectClass::HRBFAC, ObjectClass::BUAARE};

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

std::vector<PortRecord> PortsOfCells(const ChartDatabase& database, const std::vector<PortRecord>& known) {
    QSet<QString> names;
    for (const PortRecord& port : known) names.insert(port.name.toUpper());
    std::vector<PortRecord> ports;
    for (std::size_t index = 0; index < database.Cells().size(); ++index) {
        const CellPtr cell = database.OpenCell(index);
        if (!cell) continue;
        for (const ObjectClass kind : kPortClasses) {
            for (const Feature& feature : cell->FeaturesOf(kind)) {
                const QString name = feature.Text(Attribute::OBJNAM).trimmed();
                if (name.isEmpty() || names.contains(name.toUpper())) continue;
                names.insert(name.toUpper());
                const LatLon at = ToLatLon(feature.Position());
                ports.push_back({.name = name, .country = CountryOf(cell->Info().name), .lat = at.lat, .lon = at.lon});
            }
        }
    }
    return ports;
}

}  // namespace kestrova
