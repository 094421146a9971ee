/*
 * Splits the bytes of a file into records and fields, and reads subfields from these. Each record
 * starts with a leader that gives the widths of its directory entries, and the directory gives the
 * place of each field. The descriptive record is checked and dropped, then records are taken from
 * the front until only padding remains. Tags and data are views, so the QByteArray must outlive
 * the records and stay unchanged.
 */
#include "chartengine/s57/iso8211.h"

#include <algorithm>
#include <optional>

#include "chartengine/s57/refusal.h"

namespace kestrova {
namespace {

constexpr std::size_t kLeaderSize = 24;

// A blank counts as the digit 0, so "  123" gives 123, and an empty text gives 0. Any other
// character gives nothing.
std::optional<std::size_t> Decimal(std::string_view digits) {
    std::size_t value = 0;
    for (const char digit : digits) {
        if (digit != ' ' && (digit < '0' || digit > '9')) return std::nullopt;
        value = value * 10 + (digit == ' ' ? 0 : digit - '0');
    }
    return value;
}

struct Leader {
    std::size_t record_length;  ///< 0 for a record too long for five digits.
    char kind;                  ///< 'L' for the descriptive record.
    std::size_t fields_start;
    std::size_t length_size, position_size, tag_size;  ///< Of a directory entry.
};

// Sizes that cannot be read become 0 and so fail the check below. The record length is tested
// apart, because 0 is a valid value there.
std::optional<Leader> ReadLeader(std::string_view bytes) {
    if (bytes.size() < kLeaderSize) return std::nullopt;
    const auto number = [&](std::size_t at, std::size_t size) { return Decimal(bytes.substr(at, size)); };
    const auto record_length = number(0, 5);
    const Leader leader{record_length.value_or(0), bytes[6],
                        number(12, 5).value_or(0), number(20, 1).value_or(0),
                        number(21, 1).value_or(0), number(23, 1).value_or(0)};
    // The fields must start beyond the leader, or the directory's size in TakeRecord, which
    // subtracts the leader and one terminator, would wrap below zero.
    const bool sound = record_length && leader.fields_start > kLeaderSize && leader.length_size > 0 &&
                       leader.position_size > 0 && leader.tag_size > 0;
    return sound ? std::optional(leader) : std::nullopt;
}

// Takes one record from the front of `rest` and moves `rest` past it. When it throws, `rest` is
// left as it was.
Iso8211Record TakeRecord(const QString& file_name, std::string_view& rest) {
    const auto truncated = [&] { return Refusal{file_name + " is truncated."}; };
    const auto damaged = [&] { return Refusal{file_name + " is damaged."}; };
    if (rest.size() < kLeaderSize) throw truncated();
    const auto leader = ReadLeader(rest);
    if (!leader) throw damaged();
    if (std::max(leader->fields_start, leader->record_length) > rest.size()) throw truncated();

    Iso8211Record record;
    // The furthest end of a field so far; it tells where the record ends when the leader gives its
    // length as 0.
    std::size_t end = leader->fields_start;
    // The last byte before the fields is the directory's terminator and belongs to no entry. With
    // sizes 4, 3 and 4 an entry takes 11 bytes, so two entries put the fields at 24 + 22 + 1 = 47.
    SubfieldReader directory(rest.substr(kLeaderSize, leader->fields_start - kLeaderSize - 1));
    while (directory.Remaining() > 0) {
        const std::string_view tag = directory.Fixed(leader->tag_size);
        const auto length = Decimal(directory.Fixed(leader->length_size));
        const auto position = Decimal(directory.Fixed(leader->position_size));
        if (!length || !position) throw damaged();
        // Positions count from the start of the field area, not of the record.
        const std::size_t start = leader->fields_start + *position;
        // A field that leaves its own record contradicts the leader, which is damage. One that
        // only leaves the file means that the end is missing.
        if (leader->record_length != 0 && start + *length > leader->record_length) throw damaged();
        if (start + *length > rest.size()) throw truncated();
        record.fields.push_back({tag, rest.substr(start, *length)});
        end = std::max(end, start + *length);
    }
    // The fields start beyond byte 24, so each call shortens `rest` and the reading loop comes to
    // an end.
    rest.remove_prefix(std::max(end, leader->record_length));
    return record;
}

}  // namespace

std::string_view Iso8211Record::Find(std::string_view tag) const {
    // Where a tag is repeated, the first field wins.
    const auto found = std::ranges::find(fields, tag, &Field::tag);
    return found != fields.end() ? found->data : std::string_view();
}

std::vector<Iso8211Record> ReadIso8211(const QString& file_name, const QByteArray& bytes) {
    std::string_view rest(bytes.constData(), bytes.size());
    const auto leader = ReadLeader(rest);
    // A file shorter than a leader passes this test, so that TakeRecord reports it as truncated
    // and not as encrypted.
    if (rest.size() >= kLeaderSize && (!leader || leader->kind != 'L')) {
        throw Refusal{file_name + " is encrypted (S-63) or is not an S-57 file."};
    }
    TakeRecord(file_name, rest);  // Describes the fields, whose layout S-57 fixes anyway.

    // Some media pad a file to a whole block.
    constexpr std::string_view kPadding("\0 ^\r\n\x1A", 6);
    std::vector<Iso8211Record> records;
    while (rest.find_first_not_of(kPadding) != std::string_view::npos) records.push_back(TakeRecord(file_name, rest));
    return records;
}

std::string_view SubfieldReader::Fixed(std::size_t size) {
    // substr cuts the size to what is left, so even npos is allowed and takes everything.
    const std::string_view taken = rest_.substr(0, size);
    rest_.remove_prefix(taken.size());
    return taken;
}

std::string_view SubfieldReader::Text() {
    // The 0 ends the list for find_first_of and is not itself a terminator that is searched for.
    constexpr char kTerminators[] = {kUnitTerminator, kFieldTerminator, 0};
    // Without a terminator the search gives npos, and the rest of the field is the text.
    const std::string_view text = Fixed(rest_.find_first_of(kTerminators));
    // Drops the terminator, so that the next subfield starts right behind it.
    Fixed(1);
    return text;
}

QString SubfieldReader::WideText() {
    QString text;
    while (Remaining() > 0) {
        // The terminators are two bytes wide here as well; Unsigned consumes them before the loop
        // stops.
        const auto character = static_cast<char16_t>(Unsigned(2));
        if (character == kUnitTerminator || character == kFieldTerminator) break;
        text += QChar(character);
    }
    return text;
}

// The bytes 0x34 0x12 give 0x1234. More than four bytes would shift past the width of the result,
// which is undefined.
std::uint32_t SubfieldReader::Unsigned(std::size_t size) {
    std::uint32_t value = 0;
    int shift = 0;
    for (const char byte : Fixed(size)) {
        // char may be signed; without the cast to eight unsigned bits a byte such as 0xFF would
        // set all the higher bits too.
        value |= std::uint32_t{static_cast<std::uint8_t>(byte)} << shift;
        shift += 8;
    }
    return value;
}

QString FromLatin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace kestrova
