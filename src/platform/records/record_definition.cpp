/*
 * Encodes key fields as bytes whose plain order is the key order, and writes a file's layout out
 * as text. ValueOf goes through the same Signed and Text that callers use, so a value built by
 * hand matches one taken from a record.
 */
#include "platform/records/record_definition.h"

#include <fmt/format.h>

namespace kestrova {

KeyValue& KeyValue::Signed(std::int64_t value, int length) {
    // Most significant byte first and the sign bit inverted: byte order is then numeric order.
    const auto bits = static_cast<std::uint64_t>(value) ^ (std::uint64_t{1} << (8 * length - 1));
    // With length 2, -1 gives 7F FF and 1 gives 80 01, so -1 sorts first.
    for (int byte = length - 1; byte >= 0; --byte) bytes_.append(static_cast<char>(bits >> (8 * byte)));
    return *this;
}

KeyValue& KeyValue::Text(QByteArrayView text, int length) {
    const QByteArray upper =
        QByteArray(text.data(), static_cast<qsizetype>(qstrnlen(text.data(), text.size()))).toUpper();
    // Padded or cut to exactly the segment's length, so that the next segment starts at a fixed
    // place.
    bytes_.append(upper.leftJustified(length, '\0', true));
    return *this;
}

KeyValue KeyDefinition::ValueOf(QByteArrayView record) const {
    KeyValue key;
    for (const KeySegment& segment : segments) {
        const QByteArrayView field = record.sliced(segment.offset, segment.length);
        if (segment.mode == KeySegment::Mode::kText) {
            key.Text(field, segment.length);
            continue;
        }
        std::uint64_t bits = 0;
        for (int byte = segment.length - 1; byte >= 0; --byte) bits = bits << 8 | static_cast<quint8>(field[byte]);
        key.Signed(static_cast<std::int64_t>(bits), segment.length);
    }
    return key;
}

// A fixed length of 10 with one unique signed key in the first four bytes gives "fixed 10; unique
// key (0,4,8)".
QByteArray FileDefinition::Description() const {
    std::string text = fmt::format("{} {}", variable_length ? "variable" : "fixed", record_length);
    for (const KeyDefinition& key : keys) {
        text += key.duplicates ? "; key" : "; unique key";
        for (const KeySegment& segment : key.segments) {
            text += fmt::format(" ({},{},{})", segment.offset, segment.length, static_cast<int>(segment.mode));
        }
    }
    return QByteArray::fromStdString(text);
}

}  // namespace kestrova
