/*
 * Builds one legend record for each cell drawn in a scene. CollectLegend settles on one position,
 * own ship or the picture's centre, and each cell is asked for its values there; the quality text
 * may fall back to the visible area. Each record keeps its cell, because the text for the safety
 * contour is worked out only when it is asked for.
 */
#include "chartview/chart_legend.h"

#include "chartengine/query/object_description.h"
#include "chartengine/query/object_query.h"
#include "chartview/scene.h"

namespace kestrova {
namespace {

constexpr int kCoverageAvailable = 1;  // A value of CATCOV.

/// What the legend says of a zone of confidence (CATZOC 1 to 6): with the position at the centre of the picture, with
/// own ship elsewhere, and for a zone that only the visible area meets.
struct ZoneTexts {
    const char* centred;
    const char* vessel;
    const char* visible;
};
// The order is that of CATZOC, since the value less one is the index. The length of the table is
// also the highest value accepted.
constexpr ZoneTexts kZoneTexts[] = {
    {"Map centered in zone of confidence A1", "Vessel in zone of confidence A1", "zone of confidence A1"},
    {"Map centered in zone of confidence A2", "Vessel in zone of confidence A2", "zone of confidence A2"},
    {"Map centered in zone of confidence B", "Vessel in zone of confidence B", "zone of confidence B"},
    {"Map centered in zone of confidence C", "Vessel in zone of confidence C", "zone of confidence C"},
    {"Map centered in zone of confidence D", "Vessel in zone of confidence D", "zone of confidence D"},
    {"Map centered in zone of confidence U (data not assessed)", "Vessel in zone of confidence U (data not assessed)",
     "zone of confidence U (data not assessed)"},
};

/// The zone of confidence of the first quality area that meets the box.
const ZoneTexts* ZoneOfConfidenceIn(const DrawnCell& cell, const GeoRect& box) {
    // A missing value becomes 0, which the filter below turns away, so the index is never
    // negative.
    const auto zone_of = [](const Feature& feature) { return feature.Integer(Attribute::CATZOC).value_or(0); };
    const auto areas = ObjectsInBox(cell.database->Name(), cell.cell, box, [&](const Feature& feature) {
        return feature.Class() == ObjectClass::M_QUAL && zone_of(feature) >= 1 &&
               zone_of(feature) <= std::ssize(kZoneTexts);
    });
    if (areas.empty()) return nullptr;
    // CATZOC 3 gives index 2, zone B. The pointer leads into a constant table and stays valid.
    return &kZoneTexts[zone_of(areas.front().GetFeature()) - 1];
}

QString QualityText(const DrawnCell& cell, GeoPoint position, bool is_own_ship, const GeoRect& visible_area) {
    // A zone at the position goes before one that merely meets the visible area, even where the
    // latter is better.
    if (const ZoneTexts* zone = ZoneOfConfidenceIn(cell, GeoRect::At(position)))
        return QString::fromLatin1(is_own_ship ? zone->vessel : zone->centred);
    if (const ZoneTexts* zone = ZoneOfConfidenceIn(cell, visible_area)) return QString::fromLatin1(zone->visible);
    return {};
}

ChartObjectId CoverageObjectOf(const Cell& cell) {
    for (const Feature& coverage : cell.FeaturesOf(ObjectClass::M_COVR)) {
        // A coverage object without CATCOV is taken as available; one with another value marks an
        // area without data and is passed over.
        if (coverage.Integer(Attribute::CATCOV).value_or(kCoverageAvailable) == kCoverageAvailable)
            return coverage.Id();
    }
    return {};
}

/// A cell's name begins with its producer's code. Those of hydrographic offices are two letters, other producers have
/// a digit in theirs, and AA and ZZ are kept for test data.
bool IsOfficeCode(const QString& code) {
    // "US5BOSCC" yields "US", which passes; a code such as "1B" fails for its digit. A name
    // shorter than two characters fails on size.
    return code.size() == 2 && code[0].isLetter() && code[1].isLetter() && code != u"AA" && code != u"ZZ";
}

QString DepthUnitName(DepthUnit unit) {
    constexpr const char* kNames[] = {"Metres", "Feet", "Fathoms"};
    // The names must follow the order of DepthUnit's values, which serve as the index without a
    // check.
    return QString::fromLatin1(kNames[static_cast<int>(unit)]);
}

TMapLegendData GetLegendData(const DrawnCell& cell, GeoPoint position, const DrawParameters& parameters) {
    const CellInfo& info = cell.Info();
    const ChartLegend legend = LegendAt(*cell.cell, position);
    const QString producer_code = info.name.left(2);

    TMapLegendData data;
    data.database = cell.database->Name();
    // The ending is that of a base cell, whichever update has been applied; the update number has
    // its own field.
    data.data_set = info.name + ".000";
    data.producer = QStringLiteral("%1 (agency %2)").arg(producer_code).arg(info.agency);
    // An office's code is not enough: cells from an overview database are not called official.
    data.official = IsOfficeCode(producer_code) && !IsOverviewDatabase(data.database);
    data.scale = legend.scale;
    data.depth_units = DepthUnitName(parameters.Unit());
    // Raises the first letter alone, "metres" to "Metres"; an empty text stays empty.
    data.height_units = legend.height_unit.left(1).toUpper() + legend.height_unit.mid(1);
    data.sounding_datum = legend.sounding_datum;
    data.magnetic_variation = legend.magnetic_variation;
    data.projection = QStringLiteral("Mercator");
    data.vertical_datum = legend.vertical_datum;
    data.horizontal_datum = legend.horizontal_datum;
    data.edition_date = info.issue_date;
    data.edition = info.edition;
    data.update_date = info.update_date;
    data.update = info.update;
    data.safety_depth = parameters.Get(DrawParameter::kSafetyDepth);
    data.wanted_safety_contour = parameters.Get(DrawParameter::kSafetyContour);
    data.safety_contour = cell.safety_contour;
    data.band = BandOfCell(info);
    data.coverage = CoverageObjectOf(*cell.cell);
    data.cell = cell.cell;
    return data;
}

}  // namespace

QString TMapLegendData::SafetyContourText() const {
    if (safety_contour) return QString::number(*safety_contour);
    // Looks through the whole cell for a contour that the picture did not show. A record without a
    // cell gives "none".
    const bool elsewhere = cell && !cell->SafetyContour(wanted_safety_contour, cell->Info().box).empty();
    return elsewhere ? QStringLiteral("off screen") : QStringLiteral("none");
}

std::vector<TMapLegendData> CollectLegend(const Scene& scene, std::optional<GeoPoint> own_ship,
                                          const GeoRect& visible_area) {
    const GeoPoint centre = scene.picture.viewport.centre;
    const GeoPoint position = own_ship.value_or(centre);
    // Null where no drawn cell has the position; then no record is marked as current.
    const DrawnCell* current = scene.GetDataSetAt(position);

    std::vector<TMapLegendData> legend;
    for (const DrawnCell& cell : scene.picture.cells) {
        TMapLegendData& data = legend.emplace_back(GetLegendData(cell, position, scene.settings.parameters));
        // Own ship lying exactly at the centre gets the "Map centered" wording, as only the
        // positions are compared.
        data.quality = QualityText(cell, position, position != centre, visible_area);
        // Compared by address, so the pointer from GetDataSetAt has to lead into this same list of
        // cells.
        data.current = &cell == current;
    }
    return legend;
}

}  // namespace kestrova
