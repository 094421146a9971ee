/// One set of user data on disk: the mariner's tracks, routes, lines, symbols and zones, with their points and notes.
#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/program_folder.h"
#include "platform/records/record_store.h"
#include "userdata/store/database_error.h"
#include "userdata/store/user_records.h"

namespace kestrova {

struct Settings;

/// The folders Data_A to Data_F.
enum class DataSet { kA, kB, kC, kD, kE, kF };
/// The set of the lowest bit of a mask such as `ActiveDataSetMask`.
DataSet DataSetOfMask(int mask);
QString DataSetFolder(DataSet set);

/// Where the id of a new object is taken from. Zones, fields, position lines and current arrows are shapes.
enum class IdRange { kTrack, kRoute, kLine, kTargetTrack, kSymbol, kShape, kImported, kReceived };

/// Whether own ship's recorded tracks are given such an id.
bool IsOwnRecordingId(std::int32_t id);

/// What to do when another object of the kind starts at the same position.
enum class OnClash { kFail, kMoveEast, kMoveNorth };

/// The objects that a transaction changed, each with the lowest number of its points that changed.
using ObjectChanges = std::map<std::int32_t, int>;
inline constexpr int kNoPointChanged = kMaxPointNumber + 1;

/// Every change is a transaction of its own, unless it is made inside Transact(). Lists are empty optionals only when
/// they could not be read.
class UserDatabase : public QObject {
    Q_OBJECT

public:
    UserDatabase(ProgramFolder folder, const Settings& settings);

    /// Opens the set, in place of the one that was open. Missing files are created and unindexed ones rebuilt.
    bool OpenUserDatabase(DataSet set);
    /// Rebuilds the open set's files from the records that can still be read.
    bool RebuildUserDatabase();
    void Close();
    bool IsOpen() const { return store_.FileCount() > 0; }
    /// Changes whenever the files are closed, opened again or rebuilt, and when a write in the background fails: what
    /// a reader kept of them from before may no longer be what they hold.
    std::uint64_t Generation() const { return generation_; }
    /// The set opened last.
    DataSet Set() const { return set_; }

    /// Keeps all the changes or none: the first read or write that fails undoes them, and is the result. A transaction
    /// inside another is part of it. Trouble with the files, unlike a clash or a missing object, is also signalled.
    RecordResult Transact(const std::function<void()>& changes, const char* error_caption = "db Write ERROR");
    /// Makes the running transaction fail.
    void Abandon(RecordResult reason) const;

    /// While it lives, a change that fails with trouble of the files is told under `caption` in place of its own, and
    /// the first such failure is kept for the caller to act on.
    class FailureCaption {
    public:
        FailureCaption(UserDatabase& database, const char* caption);
        ~FailureCaption();
        FailureCaption(const FailureCaption&) = delete;
        FailureCaption& operator=(const FailureCaption&) = delete;

        std::optional<RecordResult> Failure() const { return database_.first_failure_; }

    private:
        UserDatabase& database_;
        const char* outer_caption_;
        std::optional<RecordResult> outer_failure_;
    };

    // Objects.
    std::optional<UserObjectRecord> Object(std::int32_t id) const;
    std::optional<UserObjectRecord> Object(ObjectKind kind, std::int32_t id) const;
    std::optional<UserObjectRecord> ObjectStartingAt(ObjectKind kind, MinutePoint start) const;
    /// In the order of their ids.
    std::optional<std::vector<UserObjectRecord>> Objects(ObjectKind kind) const;
    std::optional<std::vector<UserObjectRecord>> ObjectsWithIds(std::int32_t first, std::int32_t last) const;
    std::optional<std::vector<IndexLine>> IndexLines(std::int32_t route_id) const;

    /// Stores an object under a new id, which it is given, as is the start that it may have been moved to.
    RecordResult AddObject(UserObjectRecord& object, IdRange range, OnClash on_clash = OnClash::kMoveEast);
    /// As AddObject, under the id that it has.
    RecordResult AddObjectWithId(UserObjectRecord& object, OnClash on_clash = OnClash::kMoveEast);
    /// Rewrites the object that has this id. A new start that is taken is moved east.
    RecordResult UpdateObject(UserObjectRecord object);
    /// Deletes an object with its points, notes and index lines. The track being recorded stays.
    RecordResult DeleteUserObject(std::int32_t id);

    // Points, in the order of their numbers.
    std::optional<std::vector<UserPointRecord>> Points(std::int32_t id, int first_number = INT16_MIN) const;
    std::optional<UserPointRecord> Point(std::int32_t id, int number) const;
    /// Adds the point, or rewrites the one with its number.
    RecordResult SavePoint(const UserPointRecord& point);
    /// As SavePoint, but the caller does not wait for the disk: `done` gets the result later, after the change has been
    /// signalled, or the failure with `error_caption`. Whatever reads or writes next waits for it.
    void SavePointInBackground(const UserPointRecord& point, const char* error_caption,
                               std::function<void(RecordResult)> done);
    /// Gives the points the object's id.
    RecordResult ReplacePoints(std::int32_t id, std::vector<UserPointRecord> points);

    // Notes, by number. tagged_info.h takes them apart.
    QString Note(std::int32_t id, int number = kObjectNote) const;
    std::optional<std::map<int, QString>> Notes(std::int32_t id) const;
    /// An empty text deletes the note.
    RecordResult SetNote(std::int32_t id, int number, const QString& text);
    RecordResult ReplaceNotes(std::int32_t id, const std::map<int, QString>& notes);

    // What belongs to no object, such as a weather station's readings, is kept among the notes as plain bytes.
    std::optional<QByteArray> InfoBytes(std::int32_t key) const;
    /// Refused for a key that is the id of an object, whose note it would overwrite.
    RecordResult SetInfoBytes(std::int32_t key, const QByteArray& bytes);
    /// All with this key or a higher one.
    std::map<std::int32_t, QByteArray> InfoBytesFrom(std::int32_t first_key) const;

    // Recorded depths: one record a tile, its cells as the bytes after the row and column. Nothing while
    // `SeabedDatabaseOn` is off.
    std::optional<QByteArray> DepthTileBytes(int row, int column) const;
    /// An empty tile deletes the record.
    RecordResult SetDepthTileBytes(int row, int column, const QByteArray& cells);
    /// As SetDepthTileBytes, but the caller does not wait for the disk: a failure is reported later. Whatever reads or
    /// writes next waits for it.
    void SetDepthTileBytesInBackground(int row, int column, const QByteArray& cells);
    /// In the order of row, then column, from (first_row, first_column) to (last_row, last_column); the rows between
    /// bring all their columns. False when the file could not be read.
    bool WalkDepthTiles(int first_row, int first_column, int last_row, int last_column,
                        const std::function<void(int row, int column, QByteArrayView cells)>& take) const;

    /// While routes are shared between consoles, new ones are numbered upwards from this console's `RouteIdBase` and
    /// changed ones are marked for transfer.
    void ShareRoutes(std::optional<std::int32_t> route_id_base) { route_id_base_ = route_id_base; }
    /// One transaction whose routes are not marked for transfer: a route received from another console, or one that
    /// the other console has acknowledged.
    RecordResult TransactUnmarked(const std::function<void()>& changes);

Q_SIGNALS:
    /// After a transaction has been kept.
    void Changed(const kestrova::ObjectChanges& changes);
    /// After a rebuild, which may have lost what could not be read.
    void Rebuilt();
    void RouteMarkedForTransfer();
    void ErrorOccurred(const kestrova::DatabaseError& error);

private:
    /// An id that no object has. What an earlier object left behind under it is removed.
    std::int32_t NewObjectId(IdRange range);
    std::int32_t FirstFreeId(std::int32_t from) const;
    void MoveToFreeStart(UserObjectRecord& object, OnClash on_clash) const;
    void MarkForTransfer(UserObjectRecord& object);
    void DeleteBelongings(std::int32_t id);
    void NoteChange(std::int32_t id, int point_number = kNoPointChanged);

    std::optional<QByteArray> Find(int file, int key, const KeyValue& value) const;
    bool Walk(int file, int key, const KeyValue& first, const KeyValue& last,
              const std::function<void(QByteArrayView)>& take) const;
    RecordResult Write(int file, const std::function<RecordResult(RecordFile&)>& write);

    ProgramFolder folder_;
    const Settings& settings_;
    RecordStore store_;
    DataSet set_ = DataSet::kA;
    std::optional<std::int32_t> route_id_base_;
    std::uint64_t generation_ = 0;
    const char* failure_caption_ = nullptr;
    std::optional<RecordResult> first_failure_;

    // The running transaction. A failed read counts against it too, so that nothing is changed on half a picture.
    bool in_transaction_ = false;
    mutable RecordResult outcome_ = RecordResult::kOk;
    ObjectChanges changes_;
    bool route_marked_ = false;
    /// Written in the background, and signalled once the writer has nothing more to do.
    ObjectChanges written_;
};

}  // namespace kestrova
