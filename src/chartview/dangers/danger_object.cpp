#include "chartview/dangers/danger_object.h"

#include <algorithm>

#include "chartengine/query/danger_search.h"
#include "chartengine/s57/attribute_text.h"
#include "chartview/chart_scales.h"
#include "chartview/object_search.h"
#include "platform/text.h"

namespace kestrova {
namespace {

/// The compilation scales of the world overview's own cells in the background charts.
constexpr std::uint32_t kOverviewCellScales[] = {3'000'000, 20'000'000};

/// From the first of the attributes that the object has, in this order; it stays empty when that one holds no
/// number (an unknown sounding is not read from a depth range that happens to be there too).
QString DepthTextOf(const ChartObject& object) {
    using enum Attribute;
    const Feature feature = object.GetFeature();
    const auto first_present = [&](std::initializer_list<Attribute> attributes) -> std::optional<Attribute> {
        for (const Attribute attribute : attributes) {
            if (feature.Has(attribute) || (object.sounding && attribute == VALSOU)) return attribute;
        }
        return std::nullopt;
    };
    const auto text = [&](const char* format, Attribute attribute) {
        const auto value = object.Number(attribute);
        return value ? Format(format, *value) : QString();
    };
    if (const auto single = first_present({VALSOU, VALDCO})) return text("%.3g", *single);
    if (feature.Has(DRVAL1)) {
        const auto least = object.Number(DRVAL1);
        const auto most = object.Number(DRVAL2);
        if (!least) return {};
        return most ? Format("%.3g to %.3g", *least, *most) : Format("%.3g", *least);
    }
    // Any object's clearance is told, a gate's too; only an overhead one can make it no danger.
    if (const auto clearance = first_present({VERCSA, VERCLR, VERCCL, VERCOP})) return text("-%.3g", *clearance);
    return {};
}

/// The day that the first of the two attributes present gives; none when neither is present or it is no date.
std::optional<QDate> DayOf(const Feature& feature, std::initializer_list<Attribute> attributes, QDate today,
                           bool last_day) {
    for (const Attribute attribute : attributes) {
        if (!feature.Has(attribute)) continue;
        const auto date = PartialDate::Parse(feature.Raw(attribute));
        if (!date) return std::nullopt;
        const QDate day = last_day ? date->LastDay(today.year()) : date->FirstDay(today.year());
        return day.isValid() ? std::optional(day) : std::nullopt;
    }
    return std::nullopt;
}

void MarkValidity(TDangerObject& finding, const Feature& feature, QDate today) {
    using enum Attribute;
    if (const auto starts = DayOf(feature, {DATSTA, PERSTA}, today, false)) finding.NotYetValid = *starts > today;
    if (const auto ends = DayOf(feature, {DATEND, PEREND}, today, true)) finding.Expired = *ends < today;
}

void NoteInDatabase(std::span<TDatabaseDangerObjects> entries, const ChartObjectId& id, const ChartObject& object) {
    const auto entry = std::ranges::find(entries, object.database, &TDatabaseDangerObjects::DatabaseName);
    if (entry == entries.end()) return;
    entry->ObjectIds.push_back(id);
    entry->objects.push_back(object);
}

/// Drawn for a view of the whole world, their shores are too coarse to tell a danger by: what they hold is no
/// finding, nor marked.
bool IsOverviewCellObject(const ChartObject& object) {
    return IsOverviewDatabase(object.database) &&
           std::ranges::find(kOverviewCellScales, object.cell->Info().scale) != std::end(kOverviewCellScales);
}

}  // namespace

std::optional<ChartObject> GetDangerObjectReference(const ChartDatabases& databases, const TDangerObject& finding) {
    if (!finding.object) return std::nullopt;
    return FindObjectInDatabase(databases, finding.DatabaseName, finding.ObjectId);
}

bool DangerSearch::Run(std::span<const GeoPoint> polygon, DangerLists& found, std::stop_token stop) const try {
    ChartDatabases searched = databases;
    std::erase_if(searched, [&](const auto& base) { return SkipNonEncDatabases && IsOverviewDatabase(base->Name()); });

    const DangerSearchResult result = SearchDangers(searched, polygon, {.safety_contour = safety_contour}, stop);
    const std::size_t first_entry = found.DatabaseDangerObjects.size();
    for (const ChartDatabasePtr& database : searched) found.DatabaseDangerObjects.push_back({database->Name(), {}, {}});
    const auto entries = std::span(found.DatabaseDangerObjects).subspan(first_entry);
    for (const ChartDanger& danger : result.found) {
        if (danger.object && IsOverviewCellObject(*danger.object)) continue;
        if (danger.is_danger && danger.object) NoteInDatabase(entries, danger.id, *danger.object);
        const std::optional<Feature> feature =
            danger.object ? std::optional(danger.object->GetFeature()) : std::nullopt;
        if (feature && PassesUnder(*feature, ship_height)) continue;
        TDangerObject finding{.ObjectId = danger.id,
                              .DatabaseName = danger.object ? danger.object->database : kNoChartName,
                              .ClassCode = static_cast<int>(danger.object_class),
                              .DepthText = danger.object ? DepthTextOf(*danger.object) : QString(),
                              .object = danger.object};
        if (feature) MarkValidity(finding, *feature, first_day);
        (danger.is_danger ? found.dangers : found.areas).push_back(std::move(finding));
    }
    return result.complete;
} catch (const std::exception&) {
    return false;
}

}  // namespace kestrova
