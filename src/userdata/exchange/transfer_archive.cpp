/*
 * Packs objects from the database into a zip with a single dump, and reads such dumps back. The
 * dump is a plain row of entries without lengths or an index, so RouteEntry and PlainEntry on one
 * side and ReadEntry on the other must agree on every byte. A transfer carries marked routes,
 * which replace those with the same id at the receiver; a backup carries all selected kinds, which
 * are added beside what is there. Received entries are stored one transaction each, so those
 * before an unreadable entry stay. ReadDepthRecords stands apart and decodes soundings.
 */
#include "userdata/exchange/transfer_archive.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>

#include "core/crc32.h"
#include "platform/byte_io.h"
#include "platform/text.h"
#include "platform/zip_archive.h"

namespace kestrova {
namespace {

// The sizes of an encoded object and point. ReadEntry steps through the dump by them, so they must
// match what Encode gives.
constexpr qsizetype kObjectSize = 64;
constexpr qsizetype kPointSize = 38;
/// A route whose time is above this was written with a checksum.
constexpr std::uint32_t kChecksummedAfter = 1'328'800'000;
// The most that a reader accepts. Up to this length a note is read whole and then cut to
// kMaxNoteLength; a greater length ends the reading.
constexpr int kLongestNote = 4800;
/// The gap between lines and symbols among the kinds.
constexpr int kNoKind = 4;

void PutShort(QByteArray& out, std::uint16_t value) {
    // Low byte first: 0x1234 goes out as 34 12. PutWord does the same with its halves, and
    // DumpReader puts them together in this order.
    out.append(static_cast<char>(value & 0xFF)).append(static_cast<char>(value >> 8));
}

void PutWord(QByteArray& out, std::uint32_t value) {
    PutShort(out, static_cast<std::uint16_t>(value));
    PutShort(out, static_cast<std::uint16_t>(value >> 16));
}

/// Points from number 1 on, up to the first that is missing.
std::vector<UserPointRecord> ConsecutivePoints(const UserDatabase& database, std::int32_t id) {
    std::vector<UserPointRecord> points = database.Points(id, 1).value_or(std::vector<UserPointRecord>());
    for (std::size_t index = 0; index < points.size(); ++index) {
        // Points 1, 2 and 4 give the first two only. The points are not numbered anew, since the
        // notes are looked up by these numbers.
        if (points[index].number != static_cast<int>(index) + 1) {
            points.resize(index);
            break;
        }
    }
    return points;
}

QByteArray RouteEntry(const UserDatabase& database, UserObjectRecord route, const std::vector<IndexLine>& attached) {
    const std::vector<UserPointRecord> points = ConsecutivePoints(database, route.id);
    // The reader takes as many points as this count says, so it must be the number written below.
    // The route is a copy, and the database keeps its own count and time.
    route.count = static_cast<std::uint16_t>(points.size());
    // The reader tells by the time whether notes follow each point and a checksum ends the entry.
    // A route of time 1,300,000,000 is therefore written as 1,328,800,001; newer times stay as
    // they are.
    route.time = std::max(route.time, kChecksummedAfter + 1);

    QByteArray entry = Encode(route);
    std::uint32_t checksum = Crc32Update(entry, kUserDataCrcSeed);
    for (const UserPointRecord& point : points) {
        const QByteArray bytes = Encode(point);
        // The checksum covers the object and its points, in the order written. Notes and index
        // lines are left out, and ReadEntry leaves them out too.
        checksum = Crc32Update(bytes, checksum);
        // Converted before it is cut, so that the limit counts the bytes that are written.
        const QByteArray note = ToCp1252(database.Note(route.id, point.number)).left(kMaxNoteLength);
        entry += bytes;
        PutShort(entry, static_cast<std::uint16_t>(note.size()));
        entry += note;
    }
    // The number of index lines is written twice. The reader takes them only when both counts
    // agree.
    PutShort(entry, static_cast<std::uint16_t>(attached.size()));
    PutShort(entry, static_cast<std::uint16_t>(attached.size()));
    for (const IndexLine& line : attached) entry += Encode(line.ToRecord(route.id));
    PutWord(entry, checksum);
    return entry;
}

/// Reads the dump front to back; every read past its end fails.
class DumpReader {
public:
    explicit DumpReader(QByteArray bytes) : bytes_(std::move(bytes)) {}

    bool AtEnd() const { return at_ >= bytes_.size(); }
    std::optional<QByteArray> Take(qsizetype size) {
        // Compared with what is left, so at_ never passes the end. A read that fails leaves at_
        // where it was.
        if (size > bytes_.size() - at_) return std::nullopt;
        at_ += size;
        return bytes_.mid(at_ - size, size);
    }
    std::optional<std::uint16_t> Short() {
        const auto bytes = Take(2);
        if (!bytes) return std::nullopt;
        // Through an unsigned byte first, for a plain char may be signed, and 0xFF would then
        // spread ones over the upper bits.
        return static_cast<std::uint16_t>(static_cast<std::uint8_t>((*bytes)[0]) |
                                          static_cast<std::uint8_t>((*bytes)[1]) << 8);
    }
    std::optional<std::uint32_t> Word() {
        // Two statements, so that the low half is surely read first.
        const auto low = Short();
        const auto high = Short();
        if (!low || !high) return std::nullopt;
        return *low | static_cast<std::uint32_t>(*high) << 16;
    }

private:
    QByteArray bytes_;
    qsizetype at_ = 0;
};

// An entry of the dump as read, not yet stored. The object still has the sender's id, and the
// points carry what was encoded, until a storing function sets both.
struct Entry {
    UserObjectRecord object;
    std::vector<UserPointRecord> points;
    // By point number, or under kObjectNote for the note of the object itself.
    std::map<int, QString> notes;
    std::vector<IndexLine> attached;
    // Stays false for anything without a checksum, so it means damage only where a checksum was
    // due.
    bool checksum_right = false;
};

/// One entry, or the code that ends the reading.
std::variant<Entry, ImportResultCode> ReadEntry(DumpReader& dump, bool old_format = false) {
    using enum ImportResultCode;
    // The parts come in a fixed order: the object, its points, the object's note if there is no
    // checksum, and for a route its index lines and the checksum. Since an entry does not say how
    // long it is, the start of the next cannot be found after a failure, and each code returned
    // must end the reading.
    Entry entry;
    const auto head = dump.Take(kObjectSize);
    if (!head) return kBadObject;
    entry.object = DecodeObject(*head);
    const auto kind = static_cast<int>(entry.object.kind);
    // The unused kind 4 passes this check and is read like a line, so that ReadBackupArchive can
    // go on with the entry after it.
    if (kind <= 0 || kind > static_cast<int>(ObjectKind::kIndexLine)) return kBadObject;
    const bool is_route = entry.object.kind == ObjectKind::kRoute;
    // In the old format the route's type shows whether it has a checksum, in the present one its
    // time.
    const bool checksummed = is_route && (old_format ? entry.object.type == route_type::kToTransfer ||
                                                           entry.object.type == route_type::kTransferred
                                                     : entry.object.time > kChecksummedAfter);

    // Taken over the bytes as they were read and not over a record encoded again, which might
    // differ from what the sender summed.
    std::uint32_t checksum = Crc32Update(*head, kUserDataCrcSeed);
    // Only the kinds below the symbols have points. For the others the count means something else
    // and must not drive this loop.
    if (kind < static_cast<int>(ObjectKind::kSymbol)) {
        for (int index = 0; index < entry.object.count; ++index) {
            const auto bytes = dump.Take(kPointSize);
            if (!bytes) return kBadObject;
            checksum = Crc32Update(*bytes, checksum);
            entry.points.push_back(DecodePoint(*bytes));
            // With a checksum each point is followed by its own note; without one, the single note
            // of the object comes after all the points.
            if (!checksummed) continue;
            const auto length = dump.Short();
            if (!length || *length > kLongestNote) return kPointNoteTooLong;
            const auto note = dump.Take(*length);
            if (!note) return kPointNoteTooLong;
            if (!note->isEmpty()) entry.notes[entry.points.back().number] = FromCp1252(note->left(kMaxNoteLength));
        }
    }
    if (!is_route || !checksummed) {
        const auto length = dump.Short();
        if (!length || *length > kLongestNote) return kObjectNoteTooLong;
        const auto note = dump.Take(*length);
        if (!note) return kObjectNoteTooLong;
        if (!note->isEmpty()) entry.notes[kObjectNote] = FromCp1252(note->left(kMaxNoteLength));
    }
    if (!is_route) return entry;
    if (old_format) {
        // The old format has no index lines, and a checksum only where the type says so. The 0
        // stands for none and reads nothing from the dump.
        const auto stored = checksummed ? dump.Word() : std::optional<std::uint32_t>(0);
        if (!stored) return kChecksumError;
        entry.checksum_right = checksummed && *stored == checksum;
        return entry;
    }

    const auto first_count = dump.Short();
    const auto second_count = dump.Short();
    if (!first_count || !second_count) return kBadIndexLine;
    // The same value that Word would have given for these four bytes: counts 0x1234 and 0x5678
    // make 0x56781234. If they differ, nothing more is read, and the next entry starts right
    // behind them.
    std::uint32_t stand_in = *first_count | static_cast<std::uint32_t>(*second_count) << 16;
    if (*first_count == *second_count) {
        for (int index = 0; index < *first_count; ++index) {
            const auto bytes = dump.Take(kObjectSize);
            if (!bytes) return kBadIndexLine;
            const UserObjectRecord line = DecodeObject(*bytes);
            if (line.kind != ObjectKind::kIndexLine) return kBadIndexLine;
            entry.attached.push_back(IndexLine::FromRecord(line));
        }
        // A route without checksum ends after its index lines; reading a word here would eat into
        // the next entry.
        if (checksummed) {
            const auto stored = dump.Word();
            if (!stored) return kChecksumError;
            stand_in = *stored;
        }
    }
    // When the two counts differ, they stand in for the checksum, and the check fails.
    entry.checksum_right = checksummed && stand_in == checksum && *first_count == *second_count;
    return entry;
}

/// Any object but a route: its points, and its own note. The count goes by the points stored, for the track being
/// recorded gets its count only when it is closed.
QByteArray PlainEntry(const UserDatabase& database, UserObjectRecord object,
                      const std::vector<UserPointRecord>& points) {
    // The count of a symbol or shape is no count: it holds the symbol or the shape's style.
    if (object.HasPoints()) object.count = static_cast<std::uint16_t>(points.size());
    QByteArray entry = Encode(object);
    for (const UserPointRecord& point : points) entry += Encode(point);
    // Written after the points, where ReadEntry looks for it, and with its length even when it is
    // empty.
    const QByteArray note = ToCp1252(database.Note(object.id)).left(kMaxNoteLength);
    PutShort(entry, static_cast<std::uint16_t>(note.size()));
    return entry + note;
}

/// The object under a new id, or a checksummed route under its own when that is free; in one transaction.
bool StoreBackupEntry(UserDatabase& database, Entry& entry, bool checksummed) {
    // A reference into the entry, so the caller sees the id under which the object was stored.
    UserObjectRecord& object = entry.object;
    const bool is_route = object.kind == ObjectKind::kRoute;
    return database.Transact([&] {
        // Looked up inside the transaction, together with the storing that relies on the answer.
        if (is_route && checksummed && !database.Object(object.id)) {
            database.AddObjectWithId(object, OnClash::kMoveNorth);
        } else {
            database.AddObject(object, is_route ? IdRange::kRoute : IdRange::kImported, OnClash::kMoveNorth);
        }
        // Only now is the id known, for AddObject may have given a new one. Points, notes and
        // index lines are all tied to it.
        for (UserPointRecord& point : entry.points) point.object_id = object.id;
        if (!entry.points.empty()) database.ReplacePoints(object.id, entry.points);
        if (!entry.notes.empty()) database.ReplaceNotes(object.id, entry.notes);
        for (const IndexLine& line : entry.attached) {
            UserObjectRecord record = line.ToRecord(object.id);
            database.AddObject(record, IdRange::kSymbol);
        }
    }) == RecordResult::kOk;
}

int* CountOf(BackupReport& report, ObjectKind kind) {
    switch (kind) {
        case ObjectKind::kTrack: return &report.tracks;
        case ObjectKind::kRoute: return &report.routes;
        case ObjectKind::kSymbol: return &report.symbols;
        // Zones, fields, position lines and the rest count as lines, so there is a counter for
        // each kind.
        default: return &report.lines;
    }
}

/// The route under its own id, in place of the one that had it.
bool ReplaceReceivedRoute(UserDatabase& database, Entry& entry, bool foreign) {
    UserObjectRecord& route = entry.object;
    // A route from a foreign package is marked kToTransfer, so the next packing of marked routes
    // takes it along. Any other is marked as transferred and is not sent on.
    route.type = foreign ? route_type::kToTransfer : route_type::kTransferred;
    return database.TransactUnmarked([&] {
        // The old route must go first to free the id. If storing the new one fails, the
        // transaction brings it back.
        database.DeleteUserObject(route.id);
        database.AddObjectWithId(route, OnClash::kMoveNorth);
        for (UserPointRecord& point : entry.points) point.object_id = route.id;
        database.ReplacePoints(route.id, entry.points);
        database.ReplaceNotes(route.id, entry.notes);
        for (const IndexLine& line : entry.attached) {
            UserObjectRecord record = line.ToRecord(route.id);
            database.AddObject(record, IdRange::kSymbol);
        }
    }) == RecordResult::kOk;
}

/// Packs the routes marked for transfer that `wanted` takes, each with its index lines.
std::optional<int> PackMarkedRoutes(UserDatabase& database, const QString& zip_path,
                                    const std::function<bool(std::int32_t)>& wanted) {
    // All index lines are read once and then matched to each route by its id. If either list
    // cannot be read, no archive is written.
    const auto routes = database.Objects(ObjectKind::kRoute);
    const auto lines = database.Objects(ObjectKind::kIndexLine);
    if (!routes || !lines) return std::nullopt;

    QByteArray dump;
    int packed = 0;
    for (const UserObjectRecord& route : *routes) {
        if (route.type != route_type::kToTransfer || !wanted(route.id)) continue;
        std::vector<IndexLine> attached;
        for (const UserObjectRecord& line : *lines) {
            if (line.RouteId() == route.id) attached.push_back(IndexLine::FromRecord(line));
        }
        dump += RouteEntry(database, route, attached);
        ++packed;
    }
    // Also reached when no route was taken: the dump is then empty and the result 0, which differs
    // from the nothing of a failure.
    if (!QDir().mkpath(QFileInfo(zip_path).path()) || !SaveZip(zip_path, {{kTransferDumpName, dump}}))
        return std::nullopt;
    return packed;
}

}  // namespace

std::optional<int> WriteTransferArchive(UserDatabase& database, const QString& zip_path,
                                        std::optional<std::int32_t> route_id) {
    // A single route must exist, and goes through the other overload, which marks it. Without an
    // id, the routes already marked are packed as they are.
    if (route_id && !database.Object(ObjectKind::kRoute, *route_id)) return std::nullopt;
    if (route_id) return WriteTransferArchive(database, zip_path, std::vector{*route_id});
    return PackMarkedRoutes(database, zip_path, [](std::int32_t) { return true; });
}

std::optional<int> WriteTransferArchive(UserDatabase& database, const QString& zip_path,
                                        const std::vector<std::int32_t>& route_ids) {
    // The marks must be stored before the packing, for PackMarkedRoutes reads the types from the
    // database. They stay if the packing fails.
    const RecordResult marked = database.TransactUnmarked([&] {
        for (const std::int32_t id : route_ids) {
            auto route = database.Object(ObjectKind::kRoute, id);
            // An id that no route has is passed over, so the number returned can be less than the
            // number of ids.
            if (!route) continue;
            route->type = route_type::kToTransfer;
            // It goes now: no second transfer is to be planned for it.
            database.UpdateObject(*route);
        }
    });
    if (marked != RecordResult::kOk) return std::nullopt;
    return PackMarkedRoutes(database, zip_path, [&route_ids](std::int32_t id) {
        // Other routes may be marked from before; this keeps them out of the archive.
        return std::ranges::find(route_ids, id) != route_ids.end();
    });
}

TransferReport ReadTransferArchive(UserDatabase& database, const QString& zip_path, const TransferReception& reception,
                                   const std::function<void(std::int32_t)>& stored) {
    TransferReport report;
    const auto members = ReadZip(zip_path, {kTransferDumpName});
    // The archive must give exactly one dump; otherwise nothing is read or stored.
    if (!members || members->size() != 1) {
        report.code = ImportResultCode::kUnzipError;
        return report;
    }
    DumpReader dump(members->front().content);
    while (!dump.AtEnd()) {
        auto read = ReadEntry(dump);
        if (const auto* code = std::get_if<ImportResultCode>(&read)) {
            report.code = *code;
            break;
        }
        Entry& entry = std::get<Entry>(read);
        const UserObjectRecord& object = entry.object;
        // A transfer package brings routes; what else it may hold is read past.
        const bool wanted = object.kind == ObjectKind::kRoute && object.type != 0 && object.time > kChecksummedAfter &&
                            (object.type == route_type::kToTransfer || reception.foreign);
        // Routes of type 0 and those without a checksum are skipped as well. A package that is not
        // foreign must have its routes marked kToTransfer; from a foreign one any other type will
        // do.
        if (!wanted) {
            ++report.skipped;
            continue;
        }
        // The local route stays when the received one is damaged.
        if (!entry.checksum_right) {
            // The reading stops here, but routes stored before this one stay and are counted in
            // the report.
            report.code = ImportResultCode::kChecksumError;
            break;
        }
        if (!ReplaceReceivedRoute(database, entry, reception.foreign)) {
            ++report.skipped;
            continue;
        }
        ++report.routes;
        // Called after the route's transaction has been committed, so the callback can load the
        // new route. It may be left empty.
        if (stored) stored(object.id);
        // There is room for one code only: if the dump replaces both active routes, the later one
        // is named, and an error further on takes its place.
        if (object.id == reception.primary_route_id)
            report.code = ImportResultCode::kPrimaryRouteReplaced;
        else if (object.id == reception.secondary_route_id)
            report.code = ImportResultCode::kSecondaryRouteReplaced;
    }
    return report;
}

// Looks into an archive without storing anything. Neither type nor checksum is checked, so a
// listed route may still be refused by ReadTransferArchive. An entry that cannot be read ends the
// list, with the ids before it kept.
std::vector<std::int32_t> ArchivedRouteIds(const QString& zip_path) {
    std::vector<std::int32_t> ids;
    const auto members = ReadZip(zip_path, {kTransferDumpName});
    if (!members || members->size() != 1) return ids;
    DumpReader dump(members->front().content);
    while (!dump.AtEnd()) {
        const auto read = ReadEntry(dump);
        const auto* entry = std::get_if<Entry>(&read);
        if (entry == nullptr) break;
        if (entry->object.kind == ObjectKind::kRoute) ids.push_back(entry->object.id);
    }
    return ids;
}

bool BackupSelection::Takes(const UserObjectRecord& object) const {
    // Only the start counts: a route that begins outside the area and runs through it is not
    // taken.
    if (area && !area->Contains(object.start)) return false;
    switch (object.kind) {
        case ObjectKind::kTrack: return tracks;
        case ObjectKind::kRoute: return routes;
        case ObjectKind::kSymbol: return symbols;
        case ObjectKind::kIndexLine: return false;  // they go with their route
        default: return lines;
    }
}

QString BackupReport::Summary() const {
    return Format("routes:%d tracks:%d symbols:%d lines:%d error:%d", routes, tracks, symbols, lines, errors);
}

std::optional<BackupReport> WriteBackupArchive(UserDatabase& database, const BackupSelection& selection,
                                               const QString& zip_path, bool then_delete) {
    // Index lines are missing here because RouteEntry writes them with their route. The order of
    // the kinds is the order of the entries in the dump.
    constexpr ObjectKind kKinds[] = {ObjectKind::kTrack,        ObjectKind::kRoute,       ObjectKind::kLine,
                                     ObjectKind::kSymbol,       ObjectKind::kZone,        ObjectKind::kField,
                                     ObjectKind::kPositionLine, ObjectKind::kCurrentArrow};
    constexpr int kLeastTrackPoints = 2;
    BackupReport report;
    QByteArray dump;
    std::vector<std::int32_t> written;
    for (const ObjectKind kind : kKinds) {
        const auto objects = database.Objects(kind);
        if (!objects) return std::nullopt;
        for (const UserObjectRecord& object : *objects) {
            if (!selection.Takes(object) || (selection.wanted && !selection.wanted(object))) continue;
            if (kind == ObjectKind::kRoute) {
                const auto attached = database.IndexLines(object.id);
                dump += RouteEntry(database, object, attached.value_or(std::vector<IndexLine>()));
                // With several routes in the archive, the report names the last one written.
                report.route_id = object.id;
                report.route_name = object.name;
            } else {
                const std::vector<UserPointRecord> points =
                    object.HasPoints() ? database.Points(object.id).value_or(std::vector<UserPointRecord>())
                                       : std::vector<UserPointRecord>();
                // A track of fewer than two points is left out and, not being in written, is not
                // deleted afterwards either.
                if (kind == ObjectKind::kTrack && std::ssize(points) < kLeastTrackPoints) continue;
                dump += PlainEntry(database, object, points);
            }
            ++*CountOf(report, kind);
            // Holds just what went into the dump, so that then_delete cannot touch an object that
            // a filter left out.
            written.push_back(object.id);
        }
    }
    if (!QDir().mkpath(QFileInfo(zip_path).path()) || !SaveZip(zip_path, {{kTransferDumpName, dump}}))
        return std::nullopt;
    if (!then_delete || written.empty()) return report;
    // What is deleted must be in the archive, as it now stands on disk.
    const auto members = ReadZip(zip_path, {kTransferDumpName});
    // The file is read again and compared whole with what was meant to be written. On any
    // difference nothing is deleted and the call gives nothing.
    if (!members || members->size() != 1 || members->front().content != dump) return std::nullopt;
    // All or none: when the database refuses, every object stays, the archive is kept, and the
    // report counts one error.
    if (database.Transact([&] {
            for (const std::int32_t id : written) database.DeleteUserObject(id);
        }) != RecordResult::kOk) {
        ++report.errors;
    }
    return report;
}

BackupReport ReadBackupArchive(UserDatabase& database, const QString& zip_path, const BackupSelection& selection,
                               bool old_format) {
    BackupReport report;
    const auto members = ReadZip(zip_path, {kTransferDumpName});
    if (!members || members->size() != 1) {
        report.code = ImportResultCode::kUnzipError;
        ++report.errors;
        return report;
    }
    DumpReader dump(members->front().content);
    while (!dump.AtEnd()) {
        auto read = ReadEntry(dump, old_format);
        if (const auto* code = std::get_if<ImportResultCode>(&read)) {
            report.code = *code;
            ++report.errors;
            break;
        }
        Entry& entry = std::get<Entry>(read);
        const UserObjectRecord& object = entry.object;
        // Kind 4 is no kind: it is read past and counted as an error.
        if (static_cast<int>(object.kind) == kNoKind) {
            ++report.errors;
            continue;
        }
        // Passed over without being counted. ReadEntry has already read the whole entry, so the
        // reader stands at the next one.
        if (object.kind == ObjectKind::kIndexLine || object.type == 0 || !selection.Takes(object)) continue;
        // Decides whether the route may keep its id and whether a wrong checksum is an error. As
        // in ReadEntry, the old format goes by type and the present one by time.
        const bool checksummed = object.kind == ObjectKind::kRoute &&
                                 (old_format ? entry.checksum_right || object.type == route_type::kToTransfer ||
                                                   object.type == route_type::kTransferred
                                             : object.time > kChecksummedAfter);
        // A damaged route is kept as it was read, and said to be so.
        if (checksummed && !entry.checksum_right) ++report.errors;
        // Kept aside because StoreBackupEntry may change the id, and object refers to that same
        // record.
        const std::int32_t sent_id = object.id;
        if (!StoreBackupEntry(database, entry, checksummed)) {
            ++report.errors;
            continue;
        }
        // A route sent as 120 is listed as verified under 120 in any case, but as own_id only if
        // 120 was free here. If it was taken, the route has a new id.
        if (checksummed && entry.checksum_right) {
            report.verified_routes.push_back(sent_id);
            if (object.id == sent_id) report.own_id_routes.push_back(sent_id);
        }
        ++*CountOf(report, object.kind);
        if (object.kind == ObjectKind::kRoute) {
            report.route_id = object.id;
            report.route_name = object.name;
        }
    }
    return report;
}

// Decodes soundings of ten bytes: two coordinates of four bytes and a depth of two. Older records
// are four bytes longer, and nothing in the data says so, so the length is judged from the first
// two records.
std::vector<DepthRecord> ReadDepthRecords(const QByteArray& bytes) {
    constexpr qsizetype kRecordSize = 10;
    constexpr qsizetype kOldRecordSize = 14;
    // Two neighbouring soundings are never this far apart in longitude: when they seem so, the records are longer.
    constexpr std::int64_t kLongestStep = 100000;
    ByteReader reader(bytes);
    const std::int32_t first = reader.Read<std::int32_t>();
    // Read as if the records were short. In long ones this offset lies inside the first record,
    // and the number found there has nothing to do with a longitude.
    const std::int32_t second = reader.Seek(kRecordSize).Read<std::int32_t>();
    // Subtracted in 64 bits, since two 32-bit values can lie further apart than 32 bits can hold.
    // With fewer than 20 bytes there is no second record to compare, and the short size is taken.
    const bool old = bytes.size() >= 2 * kRecordSize && std::abs(std::int64_t{first} - second) > kLongestStep;
    const qsizetype size = old ? kOldRecordSize : kRecordSize;
    std::vector<DepthRecord> records;
    // The last record needs only its first ten bytes, in the old size too: 24 bytes of old records
    // give two, at 0 and 14. A shorter rest is dropped.
    for (qsizetype at = 0; at + kRecordSize <= bytes.size(); at += size) {
        reader.Seek(at);
        GeoPoint position;
        position.La = reader.Read<std::int32_t>();
        position.Fi = reader.Read<std::int32_t>();
        // The depth is stored in tenths, so 123 becomes 12.3. The extra bytes of an old record are
        // left behind by the next Seek.
        records.push_back({position, reader.Read<std::uint16_t>() * 0.1});
    }
    return records;
}

}  // namespace kestrova
