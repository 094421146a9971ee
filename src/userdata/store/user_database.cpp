/*
 * Stores objects, their points, their notes and the seabed depth tiles in up to four record files
 * that are opened, recovered and rebuilt together. Writes go through Transact, where nested calls
 * join the outermost one and the first failure decides the outcome for all of them. Reads go
 * through Find and Walk, which also make a surrounding transaction fail when they cannot read.
 * Changes are gathered along the way and announced only once the transaction has succeeded. Two
 * kinds of write can also run in the background, and these report through callbacks.
 */
#include "userdata/store/user_database.h"

#include <QRandomGenerator>
#include <bit>
#include <span>
#include <utility>

#include "core/settings/settings.h"
#include "core/state/route_buffers.h"
#include "platform/byte_io.h"
#include "platform/records/record_maintenance.h"

namespace kestrova {
namespace {

using enum RecordResult;

// The values index kFileSets and are also the file numbers in the store, which follow the order of
// opening. kSeabedFile must stay last, because it doubles as the count of files in use without the
// seabed database.
enum File { kObjectFile, kPointFile, kInfoFile, kSeabedFile };
constexpr int kOnlyKey = 0;

struct FileSet {
    const char* name;
    const FileDefinition& (*definition)();
    FileCaptions captions;
};

constexpr std::array<FileSet, 4> kFileSets{{
    {"id", ObjectFileDefinition, {"db OpenId ERROR", "db CreateId ERROR", "db RebuildId"}},
    {"point", PointFileDefinition, {"db OpenPoint ERROR", "db CreatePoint ERROR", "db RebuildPoint"}},
    {"info", InfoFileDefinition, {"db OpenInfo ERROR", "db CreateInfo ERROR", "db RebuildInfo"}},
    {"seadpt", SeabedFileDefinition, {"db OpenSeabed", "db CreateSeabed ERROR", "db RebuildSeabed"}},
}};

std::span<const FileSet> FileSetsInUse(const Settings& settings) {
    return std::span(kFileSets).first(settings.SeabedDatabaseOn ? kFileSets.size() : std::size_t{kSeabedFile});
}

/// Makes the file's folder, and gives its path without extension. Sets A to E share their recorded depths.
QString PrepareBase(const ProgramFolder& folder, DataSet set, const FileSet& file) {
    // The test compares addresses, so the file must be passed by reference to the table's own
    // entry. A copy would never count as the seabed file.
    const bool shared = &file == &kFileSets[kSeabedFile] && set != DataSet::kF;
    const QString name = DataSetFolder(shared ? DataSet::kA : set);
    folder.MakeFolder(name);
    return folder.Path(name) + '/' + file.name;
}

constexpr std::int32_t FirstIdOf(IdRange range) {
    switch (range) {
        case IdRange::kRoute:
        case IdRange::kShape: return 1;
        case IdRange::kTrack: return 1001;
        case IdRange::kTargetTrack: return 9001;
        case IdRange::kLine: return 10001;
        case IdRange::kSymbol: return 20001;
        case IdRange::kImported: return 100001;
        case IdRange::kReceived: return 200001;
    }
    return 1;
}

// In the point and info files the full key is id and number. There this shorter key stands for
// every record of the object, as a bound in Walk and as the argument of Delete.
KeyValue IdKey(std::int32_t id) {
    return KeyValue().Int32(id);
}

KeyValue NumberKey(std::int32_t id, int number) {
    return IdKey(id).Int16(static_cast<std::int16_t>(number));
}

KeyValue KindKey(ObjectKind kind) {
    return KeyValue().Int16(static_cast<std::int16_t>(kind));
}

// For files with a single key. The record carries its own key values, so a rewrite finds its
// target and kNotFound means that it is new.
RecordResult RewriteOrAdd(RecordFile& file, const QByteArray& record) {
    const RecordResult result = file.Rewrite(kOnlyKey, record);
    return result == kNotFound ? file.Add(record) : result;
}

}  // namespace

DataSet DataSetOfMask(int mask) {
    // The lowest set bit wins: mask 4 gives bit 2, whose folder is Data_C. Mask 0 gives 32, which
    // is out of range, so it falls back to set A.
    const int bit = std::countr_zero(static_cast<unsigned>(mask));
    return bit <= static_cast<int>(DataSet::kF) ? static_cast<DataSet>(bit) : DataSet::kA;
}

// True for 1001 to 9000, the ids between the start of the tracks and the start of the target
// tracks.
bool IsOwnRecordingId(std::int32_t id) {
    return id >= FirstIdOf(IdRange::kTrack) && id < FirstIdOf(IdRange::kTargetTrack);
}

QString DataSetFolder(DataSet set) {
    return QStringLiteral("Data_") + QChar('A' + static_cast<int>(set));
}

UserDatabase::UserDatabase(ProgramFolder folder, const Settings& settings)
    : folder_(std::move(folder)), settings_(settings) {}

bool UserDatabase::OpenUserDatabase(DataSet set) {
    Close();
    // Kept for RebuildUserDatabase, which opens the same set again.
    set_ = set;
    for (const FileSet& file : FileSetsInUse(settings_)) {
        const Recovery recovery = store_.OpenOrRecover(PrepareBase(folder_, set, file), file.definition());
        std::optional<DatabaseError> error = ErrorOf(recovery, file.captions);
        if (!error) continue;
        if (recovery.result == kWrongDefinition && !IsOpen()) error->caption = "db GetCtInfo ERROR";
        // Closed before the signal goes out, so that a receiver does not meet a database with only
        // some of its files open. An error that is not fatal is reported too, but the loop goes on
        // to the next file.
        if (error->fatal) Close();
        Q_EMIT ErrorOccurred(*error);
        if (error->fatal) return false;
    }
    return true;
}

// Works on closed files and opens them afterwards. After a fatal error the database stays closed
// and Rebuilt is not emitted. Otherwise Rebuilt is emitted even if opening then fails, so
// receivers must not take it as a sign of success.
bool UserDatabase::RebuildUserDatabase() {
    Close();
    for (const FileSet& file : FileSetsInUse(settings_)) {
        const RebuildReport report = RebuildRecordFile(PrepareBase(folder_, set_, file), file.definition());
        // Opening deals with a file that is missing or beyond repair.
        if (report.result == kDamaged || report.result == kCannotOpen) continue;
        // ErrorOf chooses only between the open and create captions, so the rebuild caption is put
        // in every place.
        const FileCaptions captions{file.captions.rebuild, file.captions.rebuild, file.captions.rebuild};
        const auto error = ErrorOf({report.result, Recovery::Step::kRebuild, report.set_aside}, captions);
        if (error) Q_EMIT ErrorOccurred(*error);
        if (error && error->fatal) return false;
    }
    const bool opened = OpenUserDatabase(set_);
    Q_EMIT Rebuilt();
    return opened;
}

void UserDatabase::Close() {
    store_.Close();
    // The generation goes up here, after a failed transaction and after a failed background write
    // of a depth tile.
    ++generation_;
}

// The outermost call owns the transaction, the signals and the error report. A nested call only
// runs its changes and returns the outcome so far, which may be a failure from an earlier step.
RecordResult UserDatabase::Transact(const std::function<void()>& changes, const char* error_caption) {
    if (in_transaction_) {
        // After a failure the remaining nested changes are skipped, as the whole transaction is
        // given up anyway.
        if (outcome_ == kOk) changes();
        return outcome_;
    }
    in_transaction_ = true;
    outcome_ = kOk;
    const RecordResult result = store_.Transact([&] {
        // The changes return nothing themselves. Their failures reach the store through outcome_,
        // which Abandon sets.
        changes();
        return outcome_;
    });
    // The flag is cleared and the gathered changes are taken out before any signal. A receiver
    // that writes in turn thus starts a transaction of its own with an empty list.
    in_transaction_ = false;
    const ObjectChanges changed = std::exchange(changes_, {});
    const bool route_marked = std::exchange(route_marked_, false);

    if (result == kOk) {
        if (!changed.empty()) Q_EMIT Changed(changed);
        if (route_marked) Q_EMIT RouteMarkedForTransfer();
    } else if (result != kDuplicate && result != kNotFound) {
        // kDuplicate and kNotFound do not come here: they are answers for the caller and are not
        // shown to the operator.
        ++generation_;
        // Only the first failure is kept, and only while a FailureCaption is in force.
        if (failure_caption_ && !first_failure_) first_failure_ = result;
        Q_EMIT ErrorOccurred({failure_caption_ ? failure_caption_ : error_caption, static_cast<int>(result)});
    }
    return result;
}

// For as long as it lives, its caption replaces those that callers pass to Transact. Scopes may be
// nested but must end in reverse order, since each puts back the caption and failure it found.
UserDatabase::FailureCaption::FailureCaption(UserDatabase& database, const char* caption)
    : database_(database),
      outer_caption_(std::exchange(database.failure_caption_, caption)),
      outer_failure_(std::exchange(database.first_failure_, std::nullopt)) {}

UserDatabase::FailureCaption::~FailureCaption() {
    database_.failure_caption_ = outer_caption_;
    // The failure noted within this scope is lost here, so it must be read before the scope ends.
    database_.first_failure_ = outer_failure_;
}

// With the base set aside, MarkForTransfer leaves routes as they are and NewObjectId searches from
// the start of the route range.
RecordResult UserDatabase::TransactUnmarked(const std::function<void()>& changes) {
    const std::optional<std::int32_t> base = std::exchange(route_id_base_, std::nullopt);
    const RecordResult result = Transact(changes);
    route_id_base_ = base;
    return result;
}

// The first reason is kept, and kOk changes nothing, so results can be passed in unchecked. What a
// read outside a transaction leaves here is cleared when the next transaction starts.
void UserDatabase::Abandon(RecordResult reason) const {
    if (outcome_ == kOk) outcome_ = reason;
}

std::optional<QByteArray> UserDatabase::Find(int file, int key, const KeyValue& value) const {
    QByteArray record;
    const RecordResult result = IsOpen() ? store_.File(file).Find(key, value, record) : kCannotOpen;
    if (result == kOk) return record;
    // A missing record is a normal answer. Any other failure also gives nothing, but it makes the
    // surrounding transaction fail, so changes based on a bad read are not kept.
    if (result != kNotFound) Abandon(result);
    return std::nullopt;
}

// Passes on the records in the range without stopping early. When it returns false, take may
// already have received some of them, so callers drop what they have gathered.
bool UserDatabase::Walk(int file, int key, const KeyValue& first, const KeyValue& last,
                        const std::function<void(QByteArrayView)>& take) const {
    const auto visit = [&](QByteArrayView record) {
        take(record);
        return true;
    };
    const RecordResult result = IsOpen() ? store_.File(file).ForRange(key, first, last, visit) : kCannotOpen;
    Abandon(result);
    return result == kOk;
}

// Any result but kOk abandons the whole surrounding transaction, kNotFound and kDuplicate
// included.
RecordResult UserDatabase::Write(int file, const std::function<RecordResult(RecordFile&)>& write) {
    return Transact([&] { Abandon(write(store_.File(file))); });
}

// Keeps the lowest changed point number for each object: saving point 7 and then point 3 leaves 3.
// INT16_MIN therefore stands for all points.
void UserDatabase::NoteChange(std::int32_t id, int point_number) {
    int& first_changed = changes_.try_emplace(id, kNoPointChanged).first->second;
    first_changed = std::min(first_changed, point_number);
}

std::optional<UserObjectRecord> UserDatabase::Object(std::int32_t id) const {
    const auto record = Find(kObjectFile, kById, IdKey(id));
    return record ? std::optional(DecodeObject(*record)) : std::nullopt;
}

// Ids are shared by all kinds, so an object found under the id may be of another kind. That counts
// as not found.
std::optional<UserObjectRecord> UserDatabase::Object(ObjectKind kind, std::int32_t id) const {
    const auto object = Object(id);
    return object && object->kind == kind ? object : std::nullopt;
}

std::optional<UserObjectRecord> UserDatabase::ObjectStartingAt(ObjectKind kind, MinutePoint start) const {
    const auto record = Find(kObjectFile, kByKindAndStart, KindKey(kind).Int32(start.lat).Int32(start.lon));
    return record ? std::optional(DecodeObject(*record)) : std::nullopt;
}

std::optional<std::vector<UserObjectRecord>> UserDatabase::Objects(ObjectKind kind) const {
    std::vector<UserObjectRecord> objects;
    const auto take = [&](QByteArrayView record) { objects.push_back(DecodeObject(record)); };
    // The same short key at both ends takes in every id of that kind. Nothing means a failed read,
    // while an empty list means that there are no such objects.
    if (!Walk(kObjectFile, kByKindAndId, KindKey(kind), KindKey(kind), take)) return std::nullopt;
    return objects;
}

std::optional<std::vector<UserObjectRecord>> UserDatabase::ObjectsWithIds(std::int32_t first, std::int32_t last) const {
    std::vector<UserObjectRecord> objects;
    const auto take = [&](QByteArrayView record) { objects.push_back(DecodeObject(record)); };
    if (!Walk(kObjectFile, kById, IdKey(first), IdKey(last), take)) return std::nullopt;
    return objects;
}

// Index lines are objects with ids of their own that name their route, so all of them are read and
// the others left out.
std::optional<std::vector<IndexLine>> UserDatabase::IndexLines(std::int32_t route_id) const {
    const auto objects = Objects(ObjectKind::kIndexLine);
    if (!objects) return std::nullopt;
    std::vector<IndexLine> lines;
    for (const UserObjectRecord& object : *objects) {
        if (object.RouteId() == route_id) lines.push_back(IndexLine::FromRecord(object));
    }
    return lines;
}

// Walks up the ids until the first gap. From 1 with ids 1, 2 and 4 in use, it moves to 2 and 3,
// stops at record 4 and gives 3.
std::int32_t UserDatabase::FirstFreeId(std::int32_t from) const {
    const auto step_over = [&](QByteArrayView record) {
        // The temporary route's id is never given out, even when no object has it.
        if (from == kTemporaryRouteId) ++from;
        if (DecodeObject(record).id > from) return false;
        from = DecodeObject(record).id + 1;
        return true;
    };
    Abandon(store_.File(kObjectFile).ForRange(kById, IdKey(from), {}, step_over));
    // The walk may run out of records just as the reserved id is reached, and then the search goes
    // on behind it.
    return from == kTemporaryRouteId ? FirstFreeId(from + 1) : from;
}

// The id is not reserved: until an object is stored with it, another call may give the same one.
std::int32_t UserDatabase::NewObjectId(IdRange range) {
    std::int32_t id = FirstIdOf(range);
    if (range == IdRange::kImported) {
        // Scattered, so that two consoles seldom give the same id to different objects.
        constexpr int kLongestStep = 100;
        id += QRandomGenerator::global()->bounded(kLongestStep);
        while (Find(kObjectFile, kById, IdKey(id))) id += 1 + QRandomGenerator::global()->bounded(kLongestStep);
    } else {
        // With a base set, new routes are numbered from the one after it.
        id = FirstFreeId(range == IdRange::kRoute && route_id_base_ ? *route_id_base_ + 1 : id);
    }
    // Points, notes or index lines left under this id would otherwise turn up as part of the new
    // object.
    DeleteBelongings(id);
    return id;
}

// Moves the start one unit at a time until no other object of the kind starts there. With
// longitudes 600 and 601 taken, 600 becomes 602. The object's own stored record is no obstacle, so
// an update can stay in place.
void UserDatabase::MoveToFreeStart(UserObjectRecord& object, OnClash on_clash) const {
    if (on_clash == OnClash::kFail) return;
    std::int32_t& coordinate = on_clash == OnClash::kMoveEast ? object.start.lon : object.start.lat;
    while (const auto other = ObjectStartingAt(object.kind, object.start)) {
        if (other->id == object.id) return;
        ++coordinate;
    }
}

// While a base is set, each route that is added or updated gets the type for transfer. The signal
// for it waits until the transaction succeeds.
void UserDatabase::MarkForTransfer(UserObjectRecord& object) {
    if (object.kind != ObjectKind::kRoute || !route_id_base_) return;
    object.type = route_type::kToTransfer;
    route_marked_ = true;
}

// The id is chosen and used in one transaction. The caller's object receives the id, and any
// shifted start or changed type.
RecordResult UserDatabase::AddObject(UserObjectRecord& object, IdRange range, OnClash on_clash) {
    return Transact([&] {
        object.id = NewObjectId(range);
        AddObjectWithId(object, on_clash);
    });
}

RecordResult UserDatabase::AddObjectWithId(UserObjectRecord& object, OnClash on_clash) {
    return Write(kObjectFile, [&](RecordFile& file) {
        MoveToFreeStart(object, on_clash);
        MarkForTransfer(object);
        NoteChange(object.id, INT16_MIN);
        return file.Add(Encode(object));
    });
}

// Takes a copy, so the caller does not see a start that was shifted or a type that was changed.
// Read the object again if these matter.
RecordResult UserDatabase::UpdateObject(UserObjectRecord object) {
    return Write(kObjectFile, [&](RecordFile& file) {
        MoveToFreeStart(object, OnClash::kMoveEast);
        MarkForTransfer(object);
        NoteChange(object.id);
        return file.Rewrite(kById, Encode(object));
    });
}

RecordResult UserDatabase::DeleteUserObject(std::int32_t id) {
    return Transact([&] {
        // The track being recorded is left alone with everything that belongs to it, and no error
        // is reported.
        if (id == settings_.RecordingTrackId) return;
        Write(kObjectFile, [&](RecordFile& file) { return file.Delete(kById, IdKey(id)); });
        DeleteBelongings(id);
    });
}

void UserDatabase::DeleteBelongings(std::int32_t id) {
    ReplacePoints(id, {});
    ReplaceNotes(id, {});
    // Each line is deleted as an object, which brings the call back here for its own points and
    // notes. If the lines cannot be read the loop is empty, but within a transaction the failed
    // read has already abandoned it.
    for (const IndexLine& line : IndexLines(id).value_or(std::vector<IndexLine>())) DeleteUserObject(line.id);
}

std::optional<std::vector<UserPointRecord>> UserDatabase::Points(std::int32_t id, int first_number) const {
    std::vector<UserPointRecord> points;
    // The key holds 16 bits, so a larger number would wrap round: 32768 would become -32768 and
    // start at the wrong end.
    if (first_number > kMaxPointNumber) return points;
    const auto take = [&](QByteArrayView record) { points.push_back(DecodePoint(record)); };
    if (!Walk(kPointFile, kOnlyKey, NumberKey(id, first_number), IdKey(id), take)) return std::nullopt;
    return points;
}

std::optional<UserPointRecord> UserDatabase::Point(std::int32_t id, int number) const {
    const auto record = Find(kPointFile, kOnlyKey, NumberKey(id, number));
    return record ? std::optional(DecodePoint(*record)) : std::nullopt;
}

RecordResult UserDatabase::SavePoint(const UserPointRecord& point) {
    return Write(kPointFile, [&](RecordFile& file) {
        NoteChange(point.object_id, point.number);
        return RewriteOrAdd(file, Encode(point));
    });
}

void UserDatabase::SavePointInBackground(const UserPointRecord& point, const char* error_caption,
                                         std::function<void(RecordResult)> done) {
    // Within a transaction the point must be part of it, so it is written at once and done is
    // called before this returns.
    if (!IsOpen() || in_transaction_) {
        done(IsOpen() ? SavePoint(point) : kCannotOpen);
        return;
    }
    const QByteArray record = Encode(point);
    // Holds only its own copy of the encoded record, so the caller's point may change or go before
    // the write takes place.
    const auto write = [record](RecordStore& store) { return RewriteOrAdd(store.File(kPointFile), record); };
    const auto report = [this, caption = QString(error_caption), id = point.object_id, number = point.number,
                         done = std::move(done)](RecordResult result) {
        if (result == kOk) {
            // Kept apart from changes_, which belongs to Transact. Several background writes
            // gather here and are announced by a single signal.
            int& first_changed = written_.try_emplace(id, kNoPointChanged).first->second;
            first_changed = std::min<int>(first_changed, number);
        } else if (result != kDuplicate && result != kNotFound) {
            Q_EMIT ErrorOccurred({caption, static_cast<int>(result)});
        }
        // Reading the picture while the writer is busy would wait for it.
        if (!written_.empty() && !store_.HasPendingWrites()) Q_EMIT Changed(std::exchange(written_, {}));
        // Called after any Changed signal, and for failed writes as well.
        done(result);
    };
    store_.TransactInBackground(write, report);
}

RecordResult UserDatabase::ReplacePoints(std::int32_t id, std::vector<UserPointRecord> points) {
    return Write(kPointFile, [&](RecordFile& file) {
        NoteChange(id, INT16_MIN);
        RecordResult result = file.Delete(kOnlyKey, IdKey(id));
        for (UserPointRecord& point : points) {
            // The id is overwritten, so points read from another object can be passed in to copy
            // them.
            point.object_id = id;
            // After the first failure nothing more is added, and that failure is what abandons the
            // transaction.
            if (result == kOk) result = file.Add(Encode(point));
        }
        return result;
    });
}

// An empty text can mean no note or a failed read. Use Notes where the difference matters.
QString UserDatabase::Note(std::int32_t id, int number) const {
    const auto record = Find(kInfoFile, kOnlyKey, NumberKey(id, number));
    return record ? DecodeInfo(*record).text : QString();
}

std::optional<std::map<int, QString>> UserDatabase::Notes(std::int32_t id) const {
    std::map<int, QString> notes;
    const auto take = [&](QByteArrayView record) {
        const UserInfoRecord info = DecodeInfo(record);
        notes[info.number] = info.text;
    };
    if (!Walk(kInfoFile, kOnlyKey, IdKey(id), IdKey(id), take)) return std::nullopt;
    return notes;
}

RecordResult UserDatabase::SetNote(std::int32_t id, int number, const QString& text) {
    return Write(kInfoFile, [&](RecordFile& file) {
        NoteChange(id);
        // An empty note is not stored: clearing the text deletes its record.
        if (text.isEmpty()) return file.Delete(kOnlyKey, NumberKey(id, number));
        return RewriteOrAdd(file, Encode(UserInfoRecord{id, static_cast<std::int16_t>(number), text}));
    });
}

// Besides notes, the info file holds raw bytes under number 0 of keys that belong to no object.
// The record's head is cut off here and put back by SetInfoBytes.
std::optional<QByteArray> UserDatabase::InfoBytes(std::int32_t key) const {
    const auto record = Find(kInfoFile, kOnlyKey, NumberKey(key, 0));
    return record ? std::optional(record->mid(InfoHead(key).size())) : std::nullopt;
}

RecordResult UserDatabase::SetInfoBytes(std::int32_t key, const QByteArray& bytes) {
    // An object's note number 0 has the same key and would be overwritten. Keys should also keep
    // clear of ids that NewObjectId gives out, since it clears all notes under a new id.
    if (Find(kObjectFile, kById, IdKey(key))) return RecordResult::kDuplicate;
    return Write(kInfoFile, [&](RecordFile& file) { return RewriteOrAdd(file, InfoHead(key) + bytes); });
}

// If the walk fails, the result holds only what was read until then.
std::map<std::int32_t, QByteArray> UserDatabase::InfoBytesFrom(std::int32_t first_key) const {
    std::map<std::int32_t, QByteArray> found;
    Walk(kInfoFile, kOnlyKey, IdKey(first_key), IdKey(INT32_MAX), [&](QByteArrayView record) {
        const std::int32_t key = DecodeInfo(record).object_id;
        found[key] = record.toByteArray().mid(InfoHead(key).size());
    });
    return found;
}

RecordResult UserDatabase::ReplaceNotes(std::int32_t id, const std::map<int, QString>& notes) {
    return Transact([&] {
        NoteChange(id);
        Write(kInfoFile, [&](RecordFile& file) { return file.Delete(kOnlyKey, IdKey(id)); });
        for (const auto& [number, text] : notes) {
            // The old notes are already gone, so an empty text has nothing left to delete.
            if (!text.isEmpty()) SetNote(id, number, text);
        }
    });
}

namespace {

// Three 16-bit values, as WriteDepthTile puts them: a zero, the row and the column.
constexpr qsizetype kDepthTileHead = 6;

KeyValue TileKey(int row, int column) {
    return KeyValue().Int16(static_cast<std::int16_t>(row)).Int16(static_cast<std::int16_t>(column));
}

RecordResult WriteDepthTile(RecordFile& file, int row, int column, const QByteArray& cells) {
    // A tile without cells is not stored, so writing an empty one removes it.
    if (cells.isEmpty()) return file.Delete(kOnlyKey, TileKey(row, column));
    ByteWriter head;
    head.Write<std::int16_t>(0).Write<std::int16_t>(static_cast<std::int16_t>(row));
    head.Write<std::int16_t>(static_cast<std::int16_t>(column));
    return RewriteOrAdd(file, head.Bytes() + cells);
}

}  // namespace

std::optional<QByteArray> UserDatabase::DepthTileBytes(int row, int column) const {
    // The seabed file is opened only with this setting on. Without the check, its number would
    // refer to a file the store does not have.
    if (!settings_.SeabedDatabaseOn) return std::nullopt;
    const auto record = Find(kSeabedFile, kOnlyKey, TileKey(row, column));
    return record ? std::optional(record->mid(kDepthTileHead)) : std::nullopt;
}

RecordResult UserDatabase::SetDepthTileBytes(int row, int column, const QByteArray& cells) {
    if (!settings_.SeabedDatabaseOn) return kCannotOpen;
    return Write(kSeabedFile, [&](RecordFile& file) { return WriteDepthTile(file, row, column, cells); });
}

void UserDatabase::SetDepthTileBytesInBackground(int row, int column, const QByteArray& cells) {
    // Inside a transaction the tile has to join it, so it is written directly.
    if (!settings_.SeabedDatabaseOn || !IsOpen() || in_transaction_) {
        SetDepthTileBytes(row, column, cells);
        return;
    }
    const auto write = [row, column, cells](RecordStore& store) {
        return WriteDepthTile(store.File(kSeabedFile), row, column, cells);
    };
    store_.TransactInBackground(write, [this](RecordResult result) {
        // Treats results as Transact does, since a background write does not pass through it.
        if (result != kOk && result != kDuplicate && result != kNotFound) {
            ++generation_;
            Q_EMIT ErrorOccurred({"db Write ERROR", static_cast<int>(result)});
        }
    });
}

bool UserDatabase::WalkDepthTiles(int first_row, int first_column, int last_row, int last_column,
                                  const std::function<void(int, int, QByteArrayView)>& take) const {
    if (!settings_.SeabedDatabaseOn) return false;
    // The range runs in key order, row before column, and is not a rectangle. From row 1, column 5
    // to row 2, column 6 it includes row 1, column 9, so take must check the column itself.
    return Walk(kSeabedFile, kOnlyKey, TileKey(first_row, first_column), TileKey(last_row, last_column),
                [&](QByteArrayView record) {
                    // A record shorter than its head would break the slicing below, so it is
                    // passed over.
                    if (record.size() < kDepthTileHead) return;
                    ByteReader reader(record.first(kDepthTileHead).toByteArray());
                    reader.Read<std::int16_t>();
                    const int row = reader.Read<std::int16_t>();
                    const int column = reader.Read<std::int16_t>();
                    take(row, column, record.sliced(kDepthTileHead));
                });
}

}  // namespace kestrova
