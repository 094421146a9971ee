/*
 * Turns a notice feature into a display record: a class name, a list of attribute rows with
 * readable values, and the files those rows refer to. AddFeature walks a fixed attribute order,
 * formats each value by its catalogue type and passes file names to a NoticeFileStore. The store
 * holds the contents, while rows and features keep only indices into it, so a record is useful
 * only together with the store that filled it. FeatureNameLess then orders finished records for
 * listing.
 */
#include "aio/aio_feature_rows.h"

#include "aio/aio_time_text.h"
#include "chartengine/s57/attribute_text.h"
#include "chartengine/s57/s57_catalogue.h"
#include "platform/text.h"
#include "presentation/object_class_names.h"

namespace kestrova {
namespace {

using enum kestrova::Attribute;

// These are catalogued as text, so FormatAttributeValue looks for them in its text branch and
// sends them to DateText.
constexpr kestrova::Attribute kDateAttributes[] = {DATEND, DATSTA, PEREND, PERSTA, SORDAT, SUREND, SURSTA};

aio_info::BlobKind BlobKindOf(int code) {
    switch (code) {
        case static_cast<int>(PICREP): return aio_info::BlobKind::kPicture;
        case static_cast<int>(TXTDSC): return aio_info::BlobKind::kText;
        case static_cast<int>(NTXTDS): return aio_info::BlobKind::kNationalText;
        default: return aio_info::BlobKind::kEmpty;
    }
}

// A value that has no catalogue name is shown as its number, so it is not lost from the row.
QString ListedName(kestrova::Attribute code, int value) {
    const std::string_view name = AttributeValueName(code, value);
    return name.empty() ? QString::number(value) : QString::fromUtf8(name.data(), std::ssize(name));
}

// Text that does not parse as a date is returned unchanged. Otherwise the mask names just the
// parts that are not zero: year 2024, month 5 and day 0 give kAioYear | kAioMonth, and no day is
// asked for.
QString DateText(std::string_view raw) {
    const std::optional<PartialDate> date = PartialDate::Parse(raw);
    if (!date) return QString::fromUtf8(raw.data(), std::ssize(raw));
    std::uint64_t mask = 0;
    if (date->year != 0) mask |= kAioYear;
    if (date->month != 0) mask |= kAioMonth;
    if (date->day != 0) mask |= kAioDay;
    return FormatSdkTime(AioTime{.year = date->year, .month = date->month, .day = date->day}, mask);
}

void AssignFeatureFileList(aio_info::Feature& feature, const aio_info::Attribute& row) {
    switch (row.code) {
        case static_cast<int>(PICREP): feature.pictureFiles = row.files; break;
        case static_cast<int>(TXTDSC): feature.textFiles = row.files; break;
        case static_cast<int>(NTXTDS): feature.nationalTextFiles = row.files; break;
        default: break;
    }
}

}  // namespace

// The pointer leads into the attributes vector, so it holds only until that vector changes or the
// feature goes. A negative nameIndex means that there is no name row.
const QString* aio_info::Feature::NameText() const {
    return nameIndex < 0 ? nullptr : &attributes[static_cast<std::size_t>(nameIndex)].text;
}

// Both go together, since the map holds positions in blobs_. Indices handed out earlier no longer
// refer to anything.
void NoticeFileStore::Clear() {
    blobs_.clear();
    blobIndexByName_.clear();
}

// Returns store indices in the order of the names. With two blobs held, a value naming the first
// of them and then a new file gives {0, 2}. A name that cannot be read is left out and not
// remembered, so the result can be shorter than the list and a later call tries that name again.
std::vector<std::uint32_t> NoticeFileStore::LoadAttributeFiles(int code, const QString& value, const FileReader& read) {
    std::vector<std::uint32_t> files;
    for (const QString& name : SplitNameList(value)) {
        if (const auto known = blobIndexByName_.find(name); known != blobIndexByName_.end()) {
            files.push_back(known->second);
            continue;
        }
        std::optional<QByteArray> bytes = read(name);
        if (!bytes) continue;
        aio_info::AttributeBlob blob{.kind = BlobKindOf(code), .data = std::move(*bytes), .name = name};
        // An empty file still gets an index, but its kind no longer says picture or text.
        if (blob.data.isEmpty()) blob.kind = aio_info::BlobKind::kEmpty;
        // Taken before the push_back below, so it is the position the new blob will have.
        const auto index = static_cast<std::uint32_t>(blobs_.size());
        files.push_back(index);
        blobIndexByName_.emplace(name, index);
        blobs_.push_back(std::move(blob));
    }
    return files;
}

QString AioClassName(int code) {
    if (const ClassEntry* entry = FindClass(static_cast<ObjectClass>(code)))
        return QString::fromUtf8(entry->name.data(), std::ssize(entry->name));
    // The overlay's own classes.
    if (code >= kAioNotInForceClass && code <= kAioPreliminaryClass) return ObjectClassLongName(code);
    // An unknown code is printed as unsigned, so -1 shows as 4294967295.
    return QString::number(static_cast<std::uint32_t>(code));
}

QString AioAttributeName(int code) {
    if (const AttributeEntry* entry = FindAttribute(static_cast<kestrova::Attribute>(code)))
        return QString::fromUtf8(entry->name.data(), std::ssize(entry->name));
    // The overlay's own attribute, which no chart catalogue holds.
    if (code == kAioAffectedCells) return QStringLiteral("Affected ENC cells");
    return QString::number(static_cast<std::uint32_t>(code));
}

// A value that does not parse as its catalogue type leaves the switch and is shown as the
// feature's plain text, as is an attribute missing from the catalogue.
QString FormatAttributeValue(const Feature& feature, kestrova::Attribute code) {
    const std::string_view raw = feature.Raw(code);
    if (raw.empty()) return QStringLiteral("Undefined");
    const AttributeEntry* entry = FindAttribute(code);
    if (!entry) return feature.Text(code);
    switch (entry->type) {
        case AttributeType::kEnumerated:
            if (const std::optional<int> value = feature.Integer(code)) return ListedName(code, *value);
            break;
        case AttributeType::kList: {
            QStringList items;
            for (const int value : feature.List(code)) items << ListedName(code, value);
            return items.join(", ");
        }
        case AttributeType::kFloat:
            if (const std::optional<double> value = feature.Number(code)) return Format("%g", *value);
            break;
        case AttributeType::kInteger:
            if (const std::optional<int> value = feature.Integer(code)) return QString::number(*value);
            break;
        case AttributeType::kCodedText:
        case AttributeType::kFreeText:
            if (std::ranges::find(kDateAttributes, code) != std::end(kDateAttributes)) return DateText(raw);
            break;
    }
    return feature.Text(code);
}

aio_info::Feature AddFeature(const AioFeature& notice, NoticeFileStore& store) {
    const Feature& feature = notice.feature;
    aio_info::Feature record;
    record.code = static_cast<int>(feature.Class());
    record.name = AioClassName(record.code);
    record.oid = feature.Id();
    const Cell& cell = feature.Owner();
    const NoticeFileStore::FileReader read = [&cell](const QString& name) { return cell.File(name); };
    for (const int code : kAioAttributeOrder) {
        // This row stands for the class, not for an attribute of the feature, so it is added
        // before the Has test could drop it.
        if (code == kAioTypeRow) {
            record.attributes.push_back({{.code = code, .name = QStringLiteral("Type")}, record.name, {}});
            continue;
        }
        const auto attribute = static_cast<kestrova::Attribute>(code);
        if (!feature.Has(attribute)) continue;
        aio_info::Attribute row{
            {.code = code, .name = AioAttributeName(code)}, FormatAttributeValue(feature, attribute), {}};
        if (std::ranges::find(kFileAttributes, attribute) != std::end(kFileAttributes))
            row.files = store.LoadAttributeFiles(code, row.text, read);
        // The row is moved away here, so the next line reads it back from the vector. The name
        // index is also taken after this: a name added as the second row gives 2 - 1 = 1.
        record.attributes.push_back(std::move(row));
        AssignFeatureFileList(record, record.attributes.back());
        if (attribute == OBJNAM) record.nameIndex = static_cast<int>(record.attributes.size()) - 1;
    }
    return record;
}

bool FeatureNameLess(const aio_info::Feature& a, const aio_info::Feature& b) {
    const QString* name_a = a.NameText();
    const QString* name_b = b.NameText();
    // Capitals sort before small letters, "Z" being 90 and "a" 97, and a name that begins a longer
    // one comes first.
    if (name_a && name_b) {
        // Code unit by code unit, whatever the locale.
        return std::lexicographical_compare(name_a->begin(), name_a->end(), name_b->begin(), name_b->end(),
                                            [](QChar x, QChar y) { return x.unicode() < y.unicode(); });
    }
    return static_cast<std::uint32_t>(a.code) < static_cast<std::uint32_t>(b.code);
}

}  // namespace kestrova
