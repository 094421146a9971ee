/*
 * Walks the datasets in workspace order, and in each the temporary class before the preliminary
 * one, and returns the first notice that passes the name filter and affects a permitted cell.
 * Datasets are opened one at a time, so none after the hit is opened. The result carries the
 * opened cell along with its feature.
 */
#include "aio/aio_notice_search.h"

#include "aio/aio_feature_rows.h"
#include "chartengine/s57/attribute_text.h"

namespace kestrova {
namespace {

constexpr char kPreliminaryMarker[] = "(P)";

bool IsWanted(const Feature& feature, const QString& text, AioSearchClasses classes) {
    const QString name = feature.Text(Attribute::OBJNAM);
    if (!feature.Has(Attribute::OBJNAM) || !name.contains(text, Qt::CaseSensitive)) return false;
    if (!classes.p && name.contains(kPreliminaryMarker)) return false;
    if (!classes.ep && name.contains(kAioEarlyMarker)) return false;
    return true;
}

}  // namespace

std::optional<AioFoundNotice> FindNotice(const AioWorkspace* workspace, const QString& text,
                                         const QStringList& permitted, AioSearchClasses classes) {
    if (permitted.isEmpty() || !workspace) return std::nullopt;
    std::vector<ObjectClass> searched;
    if (classes.t) searched.push_back(ObjectClass{kAioTemporaryClass});
    // P and EP share one class, so either option brings it in, and IsWanted then sorts the two out
    // by the marker in the name.
    if (classes.p || classes.ep) searched.push_back(ObjectClass{kAioPreliminaryClass});

    for (std::size_t index = 0; index < workspace->Datasets().size(); ++index) {
        const CellPtr cell = workspace->OpenDataset(index);
        // A dataset that does not open is passed over, and the search goes on with the next.
        if (!cell) continue;
        for (const ObjectClass object_class : searched) {
            for (const Feature& feature : cell->FeaturesOf(object_class)) {
                if (!IsWanted(feature, text, classes)) continue;
                const QStringList affected = SplitNameList(feature.Text(Attribute{kAioAffectedCells}));
                // A notice that lists no affected cells is never found, since any_of is false for
                // an empty list.
                if (!std::ranges::any_of(affected, [&](const QString& name) { return permitted.contains(name); }))
                    continue;
                const GeoRect& box = feature.Box();
                const LatLon centre =
                    GeoCentre(nrm2deg(box.west), nrm2deg(box.south), nrm2deg(box.east), nrm2deg(box.north));
                const auto category = AioCategoryOf(static_cast<int>(object_class), feature.Text(Attribute::OBJNAM));
                return AioFoundNotice{{feature, index, category.value_or(AioCategory::kT), cell}, centre, affected};
            }
        }
    }
    return std::nullopt;
}

}  // namespace kestrova
