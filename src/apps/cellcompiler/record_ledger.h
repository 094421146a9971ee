/// The attributes and versions of a cell's records, followed through its updates.
///
/// GDAL drops attributes that its tables do not list for a class, and lets an update that does not fit pass with a
/// warning at most. So attributes are read here, by number, and every update is checked against what it changes.
#pragma once

#include <map>
#include <string>

#include "chartengine/s57/attribute.h"
#include "chartengine/s57/data_set_header.h"

namespace kestrova {

/// RCNM
enum class RecordKind { kFeature = 100, kIsolatedNode = 110, kConnectedNode = 120, kEdge = 130 };

struct RecordName {
    RecordKind kind;
    std::uint32_t number;
    auto operator<=>(const RecordName&) const = default;
};

class RecordLedger {
public:
    using Attributes = std::map<Attribute, std::string>;

    /// The base cell first, then each update. Throws a Refusal.
    DataSetHeader Apply(const QString& file_name, const QByteArray& bytes);

    /// In UTF-8. None for a record that is not there.
    const Attributes& AttributesOf(RecordName name) const;
    std::size_t FeatureCount() const;

private:
    struct Entry {
        std::uint32_t version = 0;
        Attributes attributes;
    };

    bool ApplyRecord(const Iso8211Record& record, const DataSetHeader& header);

    std::map<RecordName, Entry> records_;
};

}  // namespace kestrova
