/// What a keyed record file holds, how its keys are formed, and how operations on it end.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>
#include <vector>

namespace kestrova {

/// The outcome of an operation on a record file. The number is what error boxes and logs show.
enum class RecordResult {
    kOk = 0,
    kDuplicate = 2,    ///< Another record has the same value of a unique key.
    kCannotOpen = 12,  ///< The data file is missing or not accessible.
    kNoIndex = 13,     ///< The index file is missing; a rebuild brings it back.
    kDamaged = 14,
    kDiskFull = 36,
    kIoError = 37,
    kLocked = 42,  ///< Another program has the file open.
    kNotFound = 101,
    kBadLength = 153,        ///< The record does not have the length that the file requires.
    kWrongDefinition = 301,  ///< The file holds records of another layout.
};

/// A run of a record's bytes that is part of a key.
struct KeySegment {
    enum class Mode {
        kText = 2,    ///< Ends at its first NUL; compared without regard to case.
        kSigned = 8,  ///< A little-endian signed integer.
    };

    int offset = 0;
    int length = 0;
    Mode mode = Mode::kSigned;

    bool operator==(const KeySegment&) const = default;
};

/// The value of a key, or of its first segments, as bytes that sort in key order.
class KeyValue {
public:
    KeyValue& Int16(std::int16_t value) { return Signed(value, 2); }
    KeyValue& Int32(std::int32_t value) { return Signed(value, 4); }
    KeyValue& Signed(std::int64_t value, int length);
    KeyValue& Text(QByteArrayView text, int length);

    const QByteArray& Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

struct KeyDefinition {
    std::vector<KeySegment> segments;
    bool duplicates = false;

    bool operator==(const KeyDefinition&) const = default;
    /// The record must be at least as long as the file's fixed part.
    KeyValue ValueOf(QByteArrayView record) const;
};

struct FileDefinition {
    int record_length = 0;  ///< With variable length: that of the fixed part, which holds the keys.
    bool variable_length = false;
    std::vector<KeyDefinition> keys;  ///< Operations name a key by its index here.

    bool operator==(const FileDefinition&) const = default;
    bool Accepts(QByteArrayView record) const {
        return variable_length ? record.size() >= record_length : record.size() == record_length;
    }
    /// The form in which a data file stores its own definition.
    QByteArray Description() const;
};

}  // namespace kestrova
