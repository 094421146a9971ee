/// A Data folder written record by record, as the console would have left it.
#pragma once

#include "platform/records/record_maintenance.h"
#include "platform/records/record_store.h"
#include "support/test_support.h"
#include "userdata/repair/repair_folders.h"
#include "userdata/store/user_records.h"

namespace kestrova {

// Keeps one store open on all three files from construction until Close, so call Close before
// other code opens the folder. A failed step is reported as a test failure but does not stop the
// test.
class UserFolder {
public:
    UserFolder(const QString& root, int index) {
        QDir().mkpath(FolderPath(index, root));
        // Opening in the order of Files() gives the files their numbers in the store, which the
        // methods below use: 0 for objects, 1 for points, 2 for infos.
        for (const auto& [name, definition] : Files()) {
            const QString base = FolderPath(index, root) + name;
            EXPECT_EQ(CreateRecordFile(base, definition()), RecordResult::kOk);
            EXPECT_EQ(store_.Open(base, definition()), RecordResult::kOk);
        }
    }
    void Object(const UserObjectRecord& object) { EXPECT_EQ(store_.File(0).Add(Encode(object)), RecordResult::kOk); }
    /// Latitude and longitude in degrees.
    void Point(std::int32_t id, std::int16_t number, double lat, double lon, bool great_circle = false) {
        UserPointRecord point{.object_id = id, .number = number, .position = ToMinutes(lat, lon)};
        // The great circle flag travels as 0 or 1 in the seventh value of the point.
        point.values[6] = great_circle;
        EXPECT_EQ(store_.File(1).Add(Encode(point)), RecordResult::kOk);
    }
    void Info(std::int32_t id, std::int16_t number, const QString& text) {
        EXPECT_EQ(store_.File(2).Add(Encode(UserInfoRecord{id, number, text})), RecordResult::kOk);
    }
    void Close() { store_.Close(); }

    static MinutePoint ToMinutes(double lat, double lon) {
        // A degree is 600000 units, or 10000 to the minute: latitude 30 becomes 18000000. The cast
        // cuts off any fraction.
        return {.lon = static_cast<std::int32_t>(lon * 600000), .lat = static_cast<std::int32_t>(lat * 600000)};
    }
    static std::vector<std::pair<const char*, const FileDefinition& (*)()>> Files() {
        return {{"id", ObjectFileDefinition}, {"point", PointFileDefinition}, {"info", InfoFileDefinition}};
    }

private:
    RecordStore store_;
};

// Latitude and longitude both start at the id, so objects with different ids lie at different
// places. The count must fit 16 bits.
inline UserObjectRecord PathObject(ObjectKind kind, std::int32_t id, int count) {
    return {
        .kind = kind, .id = id, .start = {.lon = id, .lat = id}, .type = 2, .count = static_cast<std::uint16_t>(count)};
}

/// Every record of a file in key order, or nothing when it cannot be opened.
inline std::optional<std::vector<QByteArray>> Records(const QString& base, const FileDefinition& definition) {
    RecordStore store;
    if (store.Open(base, definition) != RecordResult::kOk) return std::nullopt;
    std::vector<QByteArray> records;
    store.File(0).ForEach(0, {}, [&](QByteArrayView record) {
        // The view is only borrowed for the call, so the bytes are copied; returning true goes on
        // to the next record.
        records.push_back(record.toByteArray());
        return true;
    });
    return records;
}

}  // namespace kestrova
