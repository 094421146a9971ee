/// Writes an ISO 8211 file, the container of S-57: one record that describes the fields, then data records.
#pragma once

#include <QByteArray>
#include <span>
#include <vector>

namespace kestrova {

inline constexpr char kUnitEnd = '\x1F';

struct FieldDefinition {
    const char* tag;
    const char* parent;    ///< Null for the record identifier.
    const char* controls;  ///< Nine characters.
    const char* name;
    const char* subfields;
    const char* formats;
};

class Iso8211Writer {
public:
    struct Field {
        const char* tag;
        QByteArray data;
    };

    explicit Iso8211Writer(std::span<const FieldDefinition> definitions);

    /// Fields without data are left out.
    void AddRecord(const std::vector<Field>& fields);
    const QByteArray& Bytes() const { return bytes_; }

private:
    void Append(const std::vector<Field>& fields, bool descriptive);

    QByteArray bytes_;
};

}  // namespace kestrova
