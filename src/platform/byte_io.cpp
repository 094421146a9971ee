/*
 * Moves an offset through a byte array, reading or writing fields. Steps go through Seek: the
 * reader's stops at the ends of the data and records the miss, the writer's grows the array.
 */
#include "platform/byte_io.h"

#include <algorithm>

#include "platform/text.h"

namespace kestrova {

void ByteReader::Copy(void* destination, qsizetype size) {
    // A field that does not fit is not copied in part; Skip then moves to the end and clears ok_.
    if (size <= Remaining()) std::memcpy(destination, bytes_.constData() + offset_, size);
    Skip(size);
}

QString ByteReader::ReadText(qsizetype size) {
    const QByteArray field = ReadBytes(size).left(size - 1);
    return FromCp1252(field.constData());
}

QByteArray ByteReader::ReadBytes(qsizetype size) {
    if (size < 0) ok_ = false;
    if (size <= 0) return {};
    QByteArray bytes = size <= Remaining() ? bytes_.mid(offset_, size) : QByteArray();
    Skip(size);
    return bytes;
}

ByteReader& ByteReader::Seek(qsizetype offset) {
    offset_ = std::clamp<qsizetype>(offset, 0, bytes_.size());
    // Once false, ok_ stays false, even after a valid seek.
    ok_ = ok_ && offset_ == offset;
    return *this;
}

char* ByteWriter::Claim(qsizetype size) {
    Skip(size);
    // Taken after Skip, since growing may move the buffer.
    return bytes_.data() + offset_ - size;
}

ByteWriter& ByteWriter::WriteText(const QString& text, qsizetype size) {
    return WriteBytes(ToCp1252(text).left(size - 1).leftJustified(size, '\0'));
}

ByteWriter& ByteWriter::WriteBytes(const QByteArray& bytes) {
    std::ranges::copy(bytes, Claim(bytes.size()));
    return *this;
}

ByteWriter& ByteWriter::Seek(qsizetype offset) {
    offset_ = offset;
    if (offset > bytes_.size()) bytes_.append(offset - bytes_.size(), '\0');
    return *this;
}

}  // namespace kestrova
