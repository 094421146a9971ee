/*
 * Follows each record of a cell through the base cell and its updates, keeping its version and its
 * attributes. Apply reads one file and hands its records, in file order, to ApplyRecord, which
 * checks each against the stored entry. Files must come in the order of their updates, because a
 * record's version may only rise by one at a time. A Refusal does not undo the records applied
 * before it.
 */
#include "apps/cellcompiler/record_ledger.h"

#include <algorithm>

#include "chartengine/s57/refusal.h"

namespace kestrova {
namespace {

/// RUIN
enum class Instruction { kInsert = 1, kDelete = 2, kModify = 3 };

/// As the whole value of an attribute, this character deletes it.
constexpr QChar kDeleteCharacter(0x7F);

void ApplyAttributes(std::string_view field, bool wide, RecordLedger::Attributes& attributes) {
    constexpr std::size_t kLongestTerminator = 2;
    // An attribute needs at least three bytes, two for its code and one to end its text. Two or
    // fewer can only be the field's terminator, which is two bytes long in wide text.
    for (SubfieldReader reader(field); reader.Remaining() > kLongestTerminator;) {
        const auto code = static_cast<Attribute>(reader.Unsigned(2));
        const QString value = wide ? reader.WideText() : FromLatin1(reader.Text());
        if (value == kDeleteCharacter) {
            attributes.erase(code);
        } else {
            // An empty value is stored like any other; only the delete character removes the
            // entry.
            attributes[code] = value.toStdString();
        }
    }
}

}  // namespace

DataSetHeader RecordLedger::Apply(const QString& file_name, const QByteArray& bytes) {
    const std::vector<Iso8211Record> records = ReadIso8211(file_name, bytes);
    DataSetHeader header = ReadDataSetHeader(file_name, records);
    for (const Iso8211Record& record : records) {
        if (ApplyRecord(record, header)) continue;
        throw Refusal{file_name + (header.is_update ? " does not fit the cell that it is to update."
                                                    : " is damaged: it has a record twice.")};
    }
    return header;
}

bool RecordLedger::ApplyRecord(const Iso8211Record& record, const DataSetHeader& header) {
    const bool is_feature = !record.Find("FRID").empty();
    SubfieldReader identifier(record.Find(is_feature ? "FRID" : "VRID"));
    // A record with neither identifier, such as the data set's header, has nothing to follow and
    // passes.
    if (identifier.Remaining() == 0) return true;
    const RecordName name{static_cast<RecordKind>(identifier.Unsigned(1)), identifier.Unsigned(4)};
    if (is_feature) identifier.Fixed(4);  // PRIM, GRUP, OBJL
    const std::uint32_t version = identifier.Unsigned(2);
    const auto instruction = header.is_update ? static_cast<Instruction>(identifier.Unsigned(1)) : Instruction::kInsert;

    const auto [entry, is_new] = records_.try_emplace(name);
    // An insertion needs a name not yet known, a deletion or change one that is.
    if (is_new != (instruction == Instruction::kInsert)) return false;
    // A record at version 3 takes only version 4, also for its deletion.
    if (!is_new && version != entry->second.version + 1) return false;
    if (instruction == Instruction::kDelete) {
        records_.erase(entry);
        return true;
    }
    // Attributes that the update does not name keep their values.
    entry->second.version = version;
    for (const Iso8211Record::Field& field : record.fields) {
        if (field.tag != "ATTF" && field.tag != "ATTV" && field.tag != "NATF") continue;
        ApplyAttributes(field.data, field.tag == "NATF" && header.wide_national_texts, entry->second.attributes);
    }
    return true;
}

const RecordLedger::Attributes& RecordLedger::AttributesOf(RecordName name) const {
    // Static, because the caller gets a reference that must outlive this call.
    static const Attributes kNone;
    const auto found = records_.find(name);
    return found != records_.end() ? found->second.attributes : kNone;
}

std::size_t RecordLedger::FeatureCount() const {
    return std::ranges::count_if(records_,
                                 [](const auto& record) { return record.first.kind == RecordKind::kFeature; });
}

}  // namespace kestrova
