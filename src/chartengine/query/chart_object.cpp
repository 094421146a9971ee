/*
 * Answers questions about a found object, which is a whole feature or, when `sounding` is set, one
 * point of its cluster, and finds an object again by its id. The accessors branch on that optional
 * index and otherwise pass the question on to the feature.
 */
#include "chartengine/query/chart_object.h"

#include <charconv>

#include "chartengine/s57/attribute_text.h"

namespace kestrova {
namespace {

/// The number that the float was meant to be: 5.4 and not 5.400000095.
std::optional<double> ShortestDecimal(float value) {
    char text[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float. A
    // plain cast to double would keep the float's rounding error.
    return LeadingNumber({text, std::to_chars(std::begin(text), std::end(text), value).ptr});
}

}  // namespace

ChartObjectId ChartObject::Id() const {
    return sounding ? GetFeature().SoundingId(*sounding) : GetFeature().Id();
}

Primitive ChartObject::Kind() const {
    return sounding ? Primitive::kPoint : GetFeature().Kind();
}

GeoPoint ChartObject::Position() const {
    return sounding ? GetFeature().Soundings()[*sounding].position : GetFeature().Position();
}

GeoRect ChartObject::Box() const {
    return sounding ? GeoRect::At(Position()) : GetFeature().Box();
}

std::optional<double> ChartObject::Number(Attribute attribute) const {
    if (sounding && attribute == Attribute::VALSOU) return ShortestDecimal(GetFeature().Soundings()[*sounding].depth);
    return GetFeature().Number(attribute);
}

std::optional<ChartObject> FindChartObject(const ChartDatabase& database, const ChartObjectId& id) {
    for (const std::size_t cell_index : database.CellsWithKey(id.CellKey())) {
        const CellPtr cell = database.OpenCell(cell_index);
        // A cell that does not open is passed over, and the next one with the key is tried.
        for (std::uint32_t index = 0; cell && index < cell->FeatureCount(); ++index) {
            const Feature feature = cell->At(index);
            const ChartObjectId feature_id = feature.Id();
            // Spares the look at each sounding; it relies on a sounding's id having the ProducerId
            // of its feature.
            if (feature_id.ProducerId() != id.ProducerId()) continue;
            if (feature_id == id) return ChartObject{database.Name(), cell, index};
            for (std::uint32_t sounding = 0; sounding < feature.Soundings().size(); ++sounding) {
                if (feature.SoundingId(sounding) == id) return ChartObject{database.Name(), cell, index, sounding};
            }
        }
    }
    return std::nullopt;
}

}  // namespace kestrova
