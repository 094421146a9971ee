/*
 * Reads a feature's fields on demand from the tables in its cell's storage. Record finds the
 * feature's own entry, whose ranges then slice the shared tables of paths, soundings, attributes
 * and texts. Indices are used here without a test, so the storage has to pass Verify first. Spans,
 * text views and the box reference point into that storage and must not outlive it. The typed
 * attribute readers all go through Raw, and so do the dates behind IsInForce.
 */
#include "chartengine/cell/feature.h"

#include "chartengine/cell/cell_storage.h"
#include "chartengine/s57/attribute_text.h"

namespace kestrova {
namespace {

/// A season without years recurs, and may run over New Year.
bool MeetsSeason(const PartialDate& start, const PartialDate& end, QDate first, QDate last) {
    constexpr int kDaysOfLongestYear = 366;
    if (start.year != 0 && end.year != 0) return start.FirstDay(0) <= last && end.LastDay(0) >= first;
    // A span this long takes in every day of the year, so it meets any season.
    if (first.daysTo(last) >= kDaysOfLongestYear) return true;
    // A year given at only one end is dropped, and the season recurs like one without years.
    const PartialDate opening{0, start.month, start.day};
    const PartialDate closing{0, end.month, end.day};
    // Starts a year early because a season that opened in the previous year may still be running.
    // For November to March and a query in January, only that earlier pass matches.
    for (int year = first.year() - 1; year <= last.year(); ++year) {
        const QDate opens = opening.FirstDay(year);
        // A closing day before the opening day of the same year belongs to the next one.
        const QDate closes = closing.LastDay(closing.LastDay(year) < opens ? year + 1 : year);
        if (opens <= last && closes >= first) return true;
    }
    return false;
}

}  // namespace

GeoPath GeoPaths::operator[](std::uint32_t index) const {
    // The index counts from the start of this range, not from the start of the cell's path table.
    return cell_->storage_->PathOf(cell_->storage_->paths[first_ + index]);
}

const stored::Feature& Feature::Record() const {
    return cell_->storage_->features[index_];
}

ChartObjectId Feature::IdOfPart(std::uint32_t part) const {
    // The high half is widened before the shift, since moving a 32-bit value by 32 is undefined. A
    // high half of 1 and a low half of 2 give 4,294,967,298.
    const std::uint64_t producer_id = std::uint64_t{Record().producer_id_high()} << 32 | Record().producer_id_low();
    return ChartObjectId::Make(cell_->storage_->cell_key, producer_id, part);
}

ChartObjectId Feature::Id() const {
    return IdOfPart(Record().id_part());
}

ChartObjectId Feature::SoundingId(std::uint32_t sounding) const {
    // The id parts are sliced by the same range as the soundings, so the two tables must run in
    // parallel. The soundings of one cluster share a producer id and are told apart by their part.
    return IdOfPart(Slice(cell_->storage_->sounding_id_parts, Record().soundings())[sounding]);
}

ObjectClass Feature::Class() const {
    return ObjectClass{Record().object_class()};
}

Primitive Feature::Kind() const {
    return Primitive{Record().kind()};
}

const GeoRect& Feature::Box() const {
    // Extents are parallel to the feature records and share their index.
    return cell_->storage_->extents[index_].box;
}

std::uint32_t Feature::MinimumScale() const {
    return cell_->storage_->extents[index_].minimum_scale;
}

std::optional<Feature> Feature::Master() const {
    // The flag decides, not the index, because 0 is also the index of a feature.
    if (!(Record().flags() & stored::FeatureFlags_HasMaster)) return std::nullopt;
    return cell_->At(Record().master());
}

GeoPoint Feature::Position() const {
    return {Record().position().la(), Record().position().fi()};
}

GeoPaths Feature::Parts() const {
    return {*cell_, Record().parts().first(), Record().parts().count()};
}

GeoPaths Feature::Edges() const {
    return {*cell_, Record().edges().first(), Record().edges().count()};
}

std::span<const Sounding> Feature::Soundings() const {
    return Slice(cell_->storage_->soundings, Record().soundings());
}

bool Feature::IsApproximate() const {
    return Record().flags() & stored::FeatureFlags_Approximate;
}

std::optional<SurroundingDepth> Feature::Surroundings() const {
    // Without the flag, stored depths of 0 could not be told from unknown ones.
    if (!(Record().flags() & stored::FeatureFlags_HasSurroundings)) return std::nullopt;
    return SurroundingDepth{Record().shoalest_around(), Record().deepest_around()};
}

std::optional<std::string_view> Feature::Find(Attribute attribute) const {
    for (const stored::Attribute& record : Slice(cell_->storage_->attributes, Record().attributes())) {
        // The first record with the code wins. A match with empty text is still returned, so
        // present but empty differs from absent.
        if (record.code() != static_cast<std::uint32_t>(attribute)) continue;
        return cell_->storage_->texts.substr(record.text().first(), record.text().count());
    }
    return std::nullopt;
}

bool Feature::Has(Attribute attribute) const {
    return Find(attribute).has_value();
}

std::string_view Feature::Raw(Attribute attribute) const {
    // Absent and empty come out alike here; Has tells them apart.
    return Find(attribute).value_or("");
}

std::optional<double> Feature::Number(Attribute attribute) const {
    return LeadingNumber(Raw(attribute));
}

std::optional<int> Feature::Integer(Attribute attribute) const {
    return LeadingInteger(Raw(attribute));
}

AttributeValues Feature::List(Attribute attribute) const {
    AttributeValues values;
    for (std::string_view rest = Raw(attribute); !rest.empty();) {
        // An item without an integer is left out, so later values move up. Use ListByPosition
        // where the place of a value matters.
        if (const auto value = LeadingInteger(rest)) values.push_back(*value);
        const std::size_t comma = rest.find(',');
        rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
    }
    return values;
}

AttributeValues Feature::ListByPosition(Attribute attribute) const {
    AttributeValues values;
    const std::string_view text = Raw(attribute);
    if (text.empty()) return values;
    for (std::string_view rest = text;;) {
        // Each item gives exactly one value, 0 where it has no integer, so lists that belong
        // together stay aligned. A trailing comma counts as one more item.
        values.push_back(LeadingInteger(rest).value_or(0));
        const std::size_t comma = rest.find(',');
        if (comma == std::string_view::npos) return values;
        rest.remove_prefix(comma + 1);
    }
}

bool Feature::ListContains(Attribute attribute, int value) const {
    return List(attribute).contains(value);
}

QString Feature::Text(Attribute attribute) const {
    const std::string_view text = Raw(attribute);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::vector<RawAttribute> Feature::Attributes() const {
    std::vector<RawAttribute> all;
    for (const stored::Attribute& record : Slice(cell_->storage_->attributes, Record().attributes())) {
        // The text is a view into the storage, not a copy.
        all.push_back({static_cast<Attribute>(record.code()),
                       cell_->storage_->texts.substr(record.text().first(), record.text().count())});
    }
    return all;
}

bool Feature::IsDateDependent() const {
    return Record().flags() & stored::FeatureFlags_DateDependent;
}

bool Feature::IsInForce(QDate first, QDate last) const {
    // An object without the flag is in force whatever its date attributes say.
    if (!IsDateDependent()) return true;
    const auto date = [this](Attribute attribute) { return PartialDate::Parse(Raw(attribute)); };
    const auto starts = date(Attribute::DATSTA);
    const auto ends = date(Attribute::DATEND);
    // The fixed dates first narrow the period asked about, and the season must then meet what is
    // left. For a start in June and a season of April to May, a query for that whole year shrinks
    // to June to December and fails. A date without a year narrows nothing.
    if (starts && starts->year != 0) first = std::max(first, starts->FirstDay(0));
    if (ends && ends->year != 0) last = std::min(last, ends->LastDay(0));
    if (first > last) return false;

    // Half a season says nothing of when the object is away.
    const auto opens = date(Attribute::PERSTA);
    const auto closes = date(Attribute::PEREND);
    return !opens || !closes || MeetsSeason(*opens, *closes, first, last);
}

}  // namespace kestrova
