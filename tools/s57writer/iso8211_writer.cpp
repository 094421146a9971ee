/*
 * Builds the file in memory as a run of records, each a 24-byte leader, a directory and an area of
 * field data. The constructor writes the descriptive record first; AddRecord then appends data
 * records through the same Append.
 */
#include "s57writer/iso8211_writer.h"

#include "platform/text.h"

namespace kestrova {
namespace {

constexpr char kFieldEnd = '\x1E';
constexpr qsizetype kLeaderSize = 24;

}  // namespace

Iso8211Writer::Iso8211Writer(std::span<const FieldDefinition> definitions) {
    std::vector<Field> fields = {{"0000", QByteArray("0000;&   ") + kUnitEnd}};
    for (const FieldDefinition& field : definitions) {
        if (field.parent) fields.front().data += QByteArray(field.parent) + field.tag;
        fields.push_back({field.tag, QByteArray(field.controls) + field.name + kUnitEnd + field.subfields + kUnitEnd +
                                         field.formats});
    }
    Append(fields, true);
}

void Iso8211Writer::AddRecord(const std::vector<Field>& fields) {
    Append(fields, false);
}

void Iso8211Writer::Append(const std::vector<Field>& fields, bool descriptive) {
    QByteArray directory;
    QByteArray area;
    for (const Field& field : fields) {
        if (field.data.isEmpty()) continue;
        // The length counts the field terminator, and the position counts from the start of the
        // area. A first field of 2 bytes gets length 00003 at 00000, and the next one starts at
        // 00003.
        directory += FormatBytes("%s%05d%05d", field.tag, field.data.size() + 1, area.size());
        area += field.data + kFieldEnd;
    }
    directory += kFieldEnd;

    const qsizetype area_start = kLeaderSize + directory.size();
    const char* leader = descriptive ? "%05d3LE1 09%05d ! 5504" : "%05d D     %05d   5504";
    bytes_ += FormatBytes(leader, area_start + area.size(), area_start) + directory + area;
}

}  // namespace kestrova
