/// Stored and sent records, field by field: little-endian, without padding, texts in fixed Windows-1252 fields.
#pragma once

#include <QByteArray>
#include <QString>
#include <bit>
#include <cstring>
#include <type_traits>
#include <utility>

namespace kestrova {

static_assert(std::endian::native == std::endian::little, "fields are copied as they lie in memory");

template <typename T>
concept PlainField = std::is_arithmetic_v<T> || std::is_enum_v<T>;

/// Reads past the end give zeros and make Ok() false.
class ByteReader {
public:
    explicit ByteReader(QByteArray bytes) : bytes_(std::move(bytes)) {}

    template <PlainField T>
    T Read() {
        if constexpr (std::is_same_v<T, bool>) {
            return Read<unsigned char>() != 0;
        } else {
            T value{};
            Copy(&value, sizeof value);
            return value;
        }
    }
    /// A field of `size` bytes; the text ends at its first NUL, at the latest before the field's last byte.
    QString ReadText(qsizetype size);
    QByteArray ReadBytes(qsizetype size);

    ByteReader& Seek(qsizetype offset);
    ByteReader& Skip(qsizetype size) { return Seek(offset_ + size); }
    qsizetype Offset() const { return offset_; }
    qsizetype Remaining() const { return bytes_.size() - offset_; }
    bool Ok() const { return ok_; }

private:
    void Copy(void* destination, qsizetype size);

    QByteArray bytes_;
    qsizetype offset_ = 0;
    bool ok_ = true;
};

/// Writes over the bytes that it starts with, so that reserved ones are kept, and grows with zeros as needed.
class ByteWriter {
public:
    explicit ByteWriter(QByteArray bytes = {}) : bytes_(std::move(bytes)) {}

    /// The type is always named, `Write<std::int16_t>(x)`, since it is the width of the field.
    template <PlainField T>
    ByteWriter& Write(std::type_identity_t<T> value) {
        std::memcpy(Claim(sizeof value), &value, sizeof value);
        return *this;
    }
    /// A field of `size` bytes: the text is cut to `size` - 1 and padded with NULs.
    ByteWriter& WriteText(const QString& text, qsizetype size);
    ByteWriter& WriteBytes(const QByteArray& bytes);

    ByteWriter& Seek(qsizetype offset);
    ByteWriter& Skip(qsizetype size) { return Seek(offset_ + size); }
    qsizetype Offset() const { return offset_; }
    const QByteArray& Bytes() const { return bytes_; }

private:
    char* Claim(qsizetype size);

    QByteArray bytes_;
    qsizetype offset_ = 0;
};

}  // namespace kestrova
