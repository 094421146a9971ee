#include "chartview/dangers/danger_object.h"

#include "chartengine/query/danger_search.h"
#include "chartview/chart_scales.h"
#include "platform/text.h"

namespace kestrova {
namespace {

QString DepthTextOf(const ChartObject& object) {
    using enum Attribute;
    for (const Attribute single : {VALSOU, VALDCO}) {
        if (const auto depth = object.Number(single)) return Format("%.3g", *depth);
    }
    if (const auto least = object.Number(DRVAL1)) {
        const auto most = object.Number(DRVAL2);
        return most ? Format("%.3g to %.3g", *least, *most) : Format("%.3g", *least);
    }
    const auto clearance = VerticalClearance(object.GetFeature());
    return clearance ? Format("-%.3g", *clearance) : QString();
}

bool Concerns(const DangerSearch& search, const ChartObject& object) {
    const Feature feature = object.GetFeature();
    const auto clearance = VerticalClearance(feature);
    return feature.IsInForce(search.first_day, search.last_day) && !(clearance && *clearance > search.ship_height);
}

}  // namespace

bool DangerSearch::Run(std::span<const GeoPoint> polygon, DangerLists& found, std::stop_token stop) const try {
    ChartDatabases searched = databases;
    std::erase_if(searched, [&](const auto& base) { return SkipNonEncDatabases && IsOverviewDatabase(base->Name()); });

    const DangerSearchResult result = SearchDangers(searched, polygon, {.safety_contour = safety_contour}, stop);
    for (const ChartDanger& danger : result.found) {
        if (danger.object && !Concerns(*this, *danger.object)) continue;
        (danger.is_danger ? found.dangers : found.areas)
            .push_back({.ObjectId = danger.id,
                        .DatabaseName = danger.object ? danger.object->database : kNoChartName,
                        .ClassCode = static_cast<int>(danger.object_class),
                        .DepthText = danger.object ? DepthTextOf(*danger.object) : QString(),
                        .object = danger.object});
    }
    return result.complete;
} catch (const std::exception&) {
    return false;
}

}  // namespace kestrova
