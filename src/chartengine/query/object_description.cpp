/*
 * Turns coded attributes into words and gathers what the chart says about itself at a point.
 * Describe hands each raw attribute to DescribeAttribute, which looks it up in the catalogue and
 * lets ValueInWords choose the wording. LegendAt starts from the cell's own values and lets the
 * meta areas that AreaAt finds at the point override some of them. Classes, attributes and values
 * that have no catalogue name show as numbers.
 */
#include "chartengine/query/object_description.h"

#include <QLocale>
#include <algorithm>

#include "chartengine/cell/cell_plane.h"
#include "chartengine/s57/attribute_text.h"
#include "chartengine/s57/s57_catalogue.h"

namespace kestrova {
namespace {

using enum Attribute;

constexpr Attribute kDateAttributes[] = {CPDATE, DATEND, DATSTA, NMDATE, PEREND,
                                         PERSTA, RECDAT, SORDAT, SUREND, SURSTA};
// Indexed by the usage number, so the order is fixed and the number must lie between 0 and 6.
constexpr const char* kUsageNames[] = {"", "Overview", "General", "Coastal", "Approach", "Harbour", "Berthing"};

QString ToText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool IsOneOf(Attribute attribute, std::span<const Attribute> attributes) {
    return std::ranges::find(attributes, attribute) != attributes.end();
}

QString ValueName(Attribute attribute, int value) {
    const std::string_view name = AttributeValueName(attribute, value);
    return name.empty() ? QString::number(value) : ToText(name);
}

/// "25 February 2025", "February 2025", "15 November".
QString DateInWords(const PartialDate& date) {
    QStringList words;
    // Zero marks a part that the date leaves out. The C locale below keeps the month names English
    // whatever the system's language.
    if (date.day != 0) words << QString::number(date.day);
    if (date.month != 0) words << QLocale::c().monthName(date.month);
    if (date.year != 0) words << QString::number(date.year);
    return words.join(' ');
}

/// Each quality with the nature of the surface that it qualifies, which stands at the same place in its list.
QString QualitiesInWords(const Feature& feature) {
    // Both lists keep 0 for an empty place, so that equal indices belong together. With natures 4,
    // 1 and qualities 0, 5 the first place is skipped and quality 5 is joined with nature 1. If
    // the list of natures is shorter, value() gives 0 and the quality stands alone.
    const AttributeValues natures = feature.ListByPosition(NATSUR);
    const AttributeValues qualities = feature.ListByPosition(NATQUA);
    QStringList words;
    for (qsizetype i = 0; i < qualities.size(); ++i) {
        if (qualities[i] == 0) continue;
        const int nature = natures.value(i);
        words << ValueName(NATQUA, qualities[i]) + (nature != 0 ? " " + ValueName(NATSUR, nature) : QString());
    }
    return words.join(", ");
}

// Tries the most specific wording first. A step that yields nothing, such as an empty list or a
// date that does not parse, falls through to the next, and the raw text with its unit comes last.
QString ValueInWords(const Feature& feature, const AttributeEntry& entry, std::string_view text) {
    if (entry.code == NATQUA) {
        if (QString words = QualitiesInWords(feature); !words.isEmpty()) return words;
    }
    if (entry.type == AttributeType::kEnumerated || entry.type == AttributeType::kList) {
        QStringList names;
        for (const int value : feature.List(entry.code)) names << ValueName(entry.code, value);
        if (!names.isEmpty()) return names.join(", ");
    }
    if (IsOneOf(entry.code, kDateAttributes)) {
        if (const auto date = PartialDate::Parse(text)) return DateInWords(*date);
    }
    const QString unit = ToText(entry.unit);
    // A unit that begins with a letter is set off by a space, while a sign such as that for
    // degrees would follow the number directly. The test for empty must come first, as front()
    // needs a character.
    return ToText(text) + (!unit.isEmpty() && unit.front().isLetter() ? " " : "") + unit;
}

AttributeDescription DescribeAttribute(const Feature& feature, const RawAttribute& attribute) {
    const AttributeEntry* entry = FindAttribute(attribute.code);
    const QString number = QString::number(static_cast<int>(attribute.code));
    QString value = "unknown";
    if (!attribute.text.empty()) value = entry ? ValueInWords(feature, *entry, attribute.text) : ToText(attribute.text);
    return {.code = attribute.code,
            .acronym = entry ? ToText(entry->acronym) : number,
            .name = entry ? ToText(entry->name) : "Attribute " + number,
            .value = value,
            .names_file = !attribute.text.empty() && IsOneOf(attribute.code, kFileAttributes)};
}

std::optional<Feature> AreaAt(const Cell& cell, ObjectClass object_class, GeoPoint point) {
    const CellPlane plane(cell.Info().box);
    for (const Feature& area : cell.FeaturesOf(object_class)) {
        if (area.Kind() != Primitive::kArea || !area.Box().Contains(point)) continue;
        bool inside = false;
        // Each ring around the point flips the answer. A point in a hole lies in the outer ring
        // and in the hole's ring, so it goes from false to true and back to false.
        for (const GeoPath& ring : area.Parts()) inside ^= plane.RingContains(ring.points, plane(point));
        // Where areas overlap, the first in the cell's order wins.
        if (inside) return area;
    }
    return std::nullopt;
}

std::optional<Feature> VariationAt(const Cell& cell, GeoPoint point) {
    if (const auto area = AreaAt(cell, ObjectClass::MAGVAR, point)) return area;
    // Kept in a local because `nearest` is an iterator into it.
    const std::vector<Feature> all = cell.FeaturesOf(ObjectClass::MAGVAR);
    const CellPlane plane(cell.Info().box);
    // Nearness is the sum of both offsets in the plane, not the straight distance: 3 across and 4
    // up count as 7. An area is measured from its single Position().
    const auto nearest = std::ranges::min_element(
        all, {}, [&](const Feature& feature) { return (plane(feature.Position()) - plane(point)).manhattanLength(); });
    return nearest != all.end() ? std::optional(*nearest) : std::nullopt;
}

}  // namespace

QString ClassAcronym(ObjectClass object_class) {
    const ClassEntry* entry = FindClass(object_class);
    return entry ? ToText(entry->acronym) : QString::number(static_cast<int>(object_class));
}

ObjectDescription Describe(const ChartObject& object) {
    const Feature feature = object.GetFeature();
    const ClassEntry* entry = FindClass(feature.Class());
    ObjectDescription description{.acronym = ClassAcronym(feature.Class()), .name = feature.Text(OBJNAM)};
    description.class_name = entry ? ToText(entry->name) : "Object of class " + description.acronym;
    // The depth of a single sounding comes from the cluster and not from the attribute list, so it
    // is put in front as though it were a VALSOU attribute and gets the same wording and unit.
    if (object.sounding) {
        const std::string depth = QString::number(object.Number(VALSOU).value_or(0)).toStdString();
        description.attributes.push_back(DescribeAttribute(feature, {VALSOU, depth}));
    }
    for (const RawAttribute& attribute : feature.Attributes())
        description.attributes.push_back(DescribeAttribute(feature, attribute));
    return description;
}

ChartLegend LegendAt(const Cell& cell, GeoPoint point) {
    const CellInfo& info = cell.Info();
    // The cell's value stands both when no such area lies at the point and when the area has no
    // usable number for the attribute.
    const auto local = [&](ObjectClass meta_class, Attribute attribute, int of_cell) {
        const auto area = AreaAt(cell, meta_class, point);
        return area ? area->Integer(attribute).value_or(of_cell) : of_cell;
    };
    // Zero means not given and becomes an empty text; ValueName alone could show it as "0".
    const auto name = [](Attribute attribute, int value) {
        return value != 0 ? ValueName(attribute, value) : QString();
    };
    // Scale, both datums for VERDAT and data quality are looked up at the point; units and
    // horizontal datum come from the cell alone. Both VERDAT values use the same attribute but
    // different meta classes. The cell has no quality of its own here, so 0 leaves that text
    // empty.
    ChartLegend legend{
        .cell_name = info.name,
        .edition = info.edition,
        .update = info.update,
        .issue_date = info.issue_date,
        .update_date = info.update_date,
        .scale = static_cast<std::uint32_t>(local(ObjectClass::M_CSCL, CSCALE, static_cast<int>(info.scale))),
        .usage = kUsageNames[static_cast<int>(info.usage)],
        .depth_unit = name(DUNITS, info.depth_unit),
        .height_unit = name(HUNITS, info.height_unit),
        .horizontal_datum = name(HORDAT, info.horizontal_datum),
        .sounding_datum = name(VERDAT, local(ObjectClass::M_SDAT, VERDAT, info.sounding_datum)),
        .vertical_datum = name(VERDAT, local(ObjectClass::M_VDAT, VERDAT, info.vertical_datum)),
        .data_quality = name(CATZOC, local(ObjectClass::M_QUAL, CATZOC, 0))};
    // In a cell without any MAGVAR object the three fields stay unset.
    if (const auto variation = VariationAt(cell, point)) {
        legend.magnetic_variation = variation->Number(VALMAG);
        legend.annual_change = variation->Number(VALACM);
        legend.variation_year = variation->Integer(RYRMGV);
    }
    return legend;
}

}  // namespace kestrova
