/*
 * Washes the objects of one data folder by copying the good ones into new files and putting those
 * in place of the old. RunJob drives the steps: it clears and creates the temporary folder, lets
 * RebuildObjectDatabase fill it through ObjectCopier, then has MoveDataFiles rename the results
 * into the data folder. The old files are replaced only in that last step, so a failed rebuild
 * leaves them where they are. The helpers return false and describe the failure in `error`, which
 * RunJob writes to the log.
 */
#include "apps/scrubworker/object_rebuild.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <array>
#include <cstdio>

#include "core/state/route_buffers.h"
#include "platform/files.h"
#include "platform/records/record_maintenance.h"
#include "platform/records/record_store.h"
#include "platform/text.h"
#include "userdata/repair/consistency_check.h"
#include "userdata/repair/repair_folders.h"
#include "userdata/store/user_records.h"

namespace kestrova {
namespace {

constexpr char kTemporaryFolder[] = "Data_Temp";
// The id takes bytes 2 to 5 and the number bytes 6 and 7, in point and info records alike.
constexpr int kIdOffset = 2;
constexpr int kNumberOffset = 6;
constexpr int kLongestInfo = 4800;
// The rebuild creates only point, id and info. For a name without a .dat in the temporary folder
// MoveDataFile does nothing and succeeds, so the data folder keeps its own file.
constexpr std::array kMovedFiles{"point", "id", "info", "seadpt", "aisinfo"};

// The two failure texts take different arguments: open_failure the folder name and then the code,
// create_failure the code alone.
struct Set {
    const char* name;
    const FileDefinition& (*definition)();
    const char* open_failure;
    const char* create_failure;
};
constexpr std::array<Set, 3> kSets{{
    {"id", ObjectFileDefinition, "%s: Open ID datafile error %d", "Create ID datafile error %d"},
    {"point", PointFileDefinition, "%s: Open POINT datafile error %d", "Create POINT datafile error %d"},
    {"info", InfoFileDefinition, "%s: Open INFO datafile error %d", "Create INFO datafile error %d"},
}};
// Positions in kSets. Both stores open their files in that order and are asked for them by these
// numbers, so the array and this enum must change together.
enum SetIndex { kObjects, kPoints, kInfos };

int Code(RecordResult result) {
    return static_cast<int>(result);
}

// Overwrites the key in place, so the record must already hold at least 8 bytes.
void SetIdAndNumber(QByteArray& record, std::int32_t id, std::int16_t number) {
    qToLittleEndian(id, record.data() + kIdOffset);
    qToLittleEndian(number, record.data() + kNumberOffset);
}

/// Copies the objects that pass into the new files. Every add is checked: a failed one fails the rebuild.
class ObjectCopier {
public:
    // Keeps references only, so both stores must stay open for as long as the copier is used.
    ObjectCopier(const RecordStore& old_files, RecordStore& new_files)
        : objects_(old_files.File(kObjects)),
          points_(old_files.File(kPoints)),
          infos_(old_files.File(kInfos)),
          new_objects_(new_files.File(kObjects)),
          new_points_(new_files.File(kPoints)),
          new_infos_(new_files.File(kInfos)) {}

    /// `kept` is false for an object that is left out.
    RecordResult Copy(const QByteArray& record, bool& kept) {
        // A result other than kOk means that a write failed. An object left out is no failure: it
        // returns kOk with `kept` false.
        UserObjectRecord object = DecodeObject(record);
        kept = false;
        PointWalk walk;
        if (object.HasPoints() && object.kind >= ObjectKind::kTrack) {
            walk = WalkObject(points_, object);
            if (!ShapeHolds(walk)) return RecordResult::kOk;
        } else if (IsTooSmallToSee(object)) {
            return RecordResult::kOk;
        }
        // An index line without its route is kept: it is then drawn as a current arrow.
        kept = true;
        // The points go first because the header's count is known only after they are copied. If
        // the points left are 1, 2 and 4, they become 1, 2 and 3, and the object is written with
        // count 3 whatever it held before.
        int path_points = 0;
        if (object.HasPoints() && object.kind >= ObjectKind::kTrack) {
            if (const RecordResult result = CopyPoints(object, walk, path_points); result != RecordResult::kOk)
                return result;
            object.count = static_cast<std::uint16_t>(path_points);
            object.SetLengthMiles(walk.length);
        }
        if (const RecordResult result = new_objects_.Add(Encode(object)); result != RecordResult::kOk) return result;
        // Number 0 is the info of the object itself; the info of its points is copied along with
        // each point.
        return CopyInfo(object.id, 0, object.id, 0);
    }

private:
    /// `renumbered` counts the points of the path; a route's critical points keep their numbers and are not counted,
    /// as the route's header does not count them.
    RecordResult CopyPoints(const UserObjectRecord& object, const PointWalk& walk, int& renumbered) {
        // An object may take its points from another one. They are read under the source's id but
        // written under the object's own, so the new point file holds a full set for it.
        const std::int32_t source = walk.replication_source.value_or(object.id);
        const bool keeps_high_numbers = object.kind == ObjectKind::kRoute;
        RecordResult result = RecordResult::kOk;
        points_.ForEach(0, KeyValue().Int32(source), [&](QByteArrayView bytes) {
            QByteArray point = bytes.toByteArray();
            const auto old_number = qFromLittleEndian<std::int16_t>(point.data() + kNumberOffset);
            // Only a route keeps its high numbers; in other kinds such a point is renumbered like
            // the rest. The counter is not raised for a kept number, so the path stays numbered 1,
            // 2, 3 without gaps.
            const bool kept_number = keeps_high_numbers && old_number >= kFirstCriticalPointNumber;
            const auto number = static_cast<std::int16_t>(kept_number ? old_number : ++renumbered);
            SetIdAndNumber(point, object.id, number);
            result = new_points_.Add(point);
            // The info is looked up by the old number and stored under the new one, so it stays
            // with its point after renumbering.
            if (result == RecordResult::kOk) result = CopyInfo(source, old_number, object.id, number);
            // CopyInfo gives kOk also when there is nothing to copy, so HasInfo is needed to tell
            // whether the source had an info. Only if it had none is the object's own info for
            // that point used; adding both would store two infos under one id and number.
            if (result == RecordResult::kOk && walk.replication_source && !HasInfo(source, old_number)) {
                result = CopyInfo(object.id, old_number, object.id, number);
            }
            // False stops the walk, so `result` still holds the first failure when it is returned.
            return result == RecordResult::kOk;
        });
        return result;
    }

    bool HasInfo(std::int32_t id, std::int16_t number) const {
        QByteArray info;
        return infos_.Find(0, KeyValue().Int32(id).Int16(number), info) == RecordResult::kOk;
    }

    RecordResult CopyInfo(std::int32_t id, std::int16_t number, std::int32_t new_id, std::int16_t new_number) {
        QByteArray info;
        // Most of the calls may well find nothing, as an info is optional; that must not fail the
        // copy.
        if (infos_.Find(0, KeyValue().Int32(id).Int16(number), info) != RecordResult::kOk) return RecordResult::kOk;
        // Cuts the whole record, key included: 5000 bytes become 4800, and a shorter record stays
        // as it is.
        info.truncate(kLongestInfo);
        SetIdAndNumber(info, new_id, new_number);
        return new_infos_.Add(info);
    }

    const RecordFile& objects_;
    const RecordFile& points_;
    const RecordFile& infos_;
    RecordFile& new_objects_;
    RecordFile& new_points_;
    RecordFile& new_infos_;
};

struct Tally {
    std::array<int, 8> by_kind{};
    void Count(ObjectKind kind) {
        const int index = static_cast<int>(kind);
        // Slot 0 is unused. An object whose kind falls outside 1 to 7 is still copied, but not
        // counted.
        if (index >= 1 && index < static_cast<int>(by_kind.size())) ++by_kind[index];
    }
};

}  // namespace

// Needs the temporary folder to exist already. The new files are left there, closed, for the
// caller to move.
bool RebuildObjectDatabase(int index, const QString& root, RepairLog& log, QString& error,
                           const std::function<void()>& progress) {
    if (root.isEmpty()) {
        error = "No path specified.";
        return false;
    }
    const QString folder = FolderName(index);
    const QString temporary = root + '/' + kTemporaryFolder + '/';
    RecordStore old_files;
    // All the old files must open before a new one is created.
    for (const Set& set : kSets) {
        const RecordResult result = old_files.Open(RecordBase(index, root, set.name), set.definition());
        if (result != RecordResult::kOk) {
            error = Format(set.open_failure, folder, Code(result));
            return false;
        }
    }
    RecordStore new_files;
    for (const Set& set : kSets) {
        RecordResult result = CreateRecordFile(temporary + set.name, set.definition());
        if (result == RecordResult::kOk) result = new_files.Open(temporary + set.name, set.definition());
        if (result != RecordResult::kOk) {
            error = Format(set.create_failure, Code(result));
            return false;
        }
    }
    log.AddLogLine("Rebuilding database - wait!");

    RecordCursor cursor(old_files.File(kObjects), kByKindAndId);
    std::optional<QByteArray> record = cursor.First();
    // Without a first record there is nothing to rebuild, and the job fails here, before any file
    // is moved.
    if (!record) {
        error = Format("FirstRecord error %d", Code(cursor.Result()));
        log.AddLogLine(error, false);
        return false;
    }
    ObjectCopier copier(old_files, new_files);
    Tally tally;
    // All adds share one transaction. The lambda fills `error` only for a failed add, which lets
    // the check after it tell the two kinds of failure apart.
    const RecordResult result = new_files.Transact([&] {
        for (; record; record = cursor.Next()) {
            bool kept = false;
            if (const RecordResult copied = copier.Copy(*record, kept); copied != RecordResult::kOk) {
                error = Format("Add record error %d", Code(copied));
                return copied;
            }
            // Counted only after Copy has succeeded, so the tally matches what was written.
            if (kept) tally.Count(DecodeObject(*record).kind);
            if (progress) progress();
        }
        // Next() gives no record both at the end and on a read error. Only kNotFound means the
        // end; without this test a file that broke off halfway would pass as fully copied, and
        // would then replace the old one.
        return cursor.Result() == RecordResult::kNotFound ? RecordResult::kOk : cursor.Result();
    });
    if (result != RecordResult::kOk) {
        if (error.isEmpty()) error = Format("Read record error %d", Code(result));
        return false;
    }
    log.AddLogLine("-----", false);
    log.AddLogLine("Database now contains:", false);
    const std::array<std::pair<ObjectKind, const char*>, 6> kinds{{{ObjectKind::kTrack, "%d valid tracks"},
                                                                   {ObjectKind::kRoute, "%d valid routes"},
                                                                   {ObjectKind::kLine, "%d valid lines"},
                                                                   {ObjectKind::kSymbol, "%d valid symbols"},
                                                                   {ObjectKind::kZone, "%d valid circles"},
                                                                   {ObjectKind::kField, "%d valid rectangles"}}};
    for (const auto& [kind, text] : kinds) log.AddLogLine(Format(text, tally.by_kind[static_cast<int>(kind)]), false);
    log.AddLogLine("-----", false);
    // The caller renames the new files over the old ones next, so neither set may still be open.
    old_files.Close();
    new_files.Close();
    return true;
}

// Removes a flat folder: QDir::remove deletes files only, so a subfolder makes the call fail.
// `path` should end with a slash, since the messages join it directly to the entry's name.
bool RemoveFolder(const QString& path, QString& error) {
    if (path.isEmpty()) {
        error = "No path specified.";
        return false;
    }
    QDir folder(path);
    if (!folder.exists()) {
        error = Format("Directory '%s' not found.", path);
        return false;
    }
    error.clear();
    // Hidden and system entries are listed too, because rmdir removes only an empty folder.
    for (const QString& entry :
         folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!folder.remove(entry)) error = Format("Could not delete '%s%s'.", path, entry);
    }
    if (!QDir().rmdir(path)) error = Format("Error when removing '%s'.", path);
    return error.isEmpty();
}

// Both paths come without an extension; .dat and .idx are added here.
bool MoveDataFile(const QString& source, const QString& destination, QString& error) {
    if (source.isEmpty()) {
        error = "No source path specified.";
        return false;
    }
    if (destination.isEmpty()) {
        error = "No destination path specified.";
        return false;
    }
    if (!QFile::exists(source + ".dat")) return true;
    // rename() puts the new file in the old one's place in one step: a file is never missing, nor half moved.
    const auto move = [](const QString& from, const QString& to) {
        // QFile::rename refuses a destination that exists, so it could not replace the old file.
        return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    };
    // SQLite uses these suffixes for the files it keeps beside a database. Those of the old .dat
    // must go before the new one takes its name, or they would be taken to belong to it.
    for (const char* journal : {"-journal", "-wal", "-shm"}) QFile::remove(destination + ".dat" + journal);
    if (!move(source + ".dat", destination + ".dat")) {
        error = "Could not move .dat file.";
        return false;
    }
    if (QFile::exists(source + ".idx") && !move(source + ".idx", destination + ".idx")) {
        error = "Could not move .idx file.";
        return false;
    }
    return true;
}

bool MoveDataFiles(const QString& source_folder, const QString& destination_folder, QString& error) {
    if (source_folder.isEmpty()) {
        error = "No source path specified.";
        return false;
    }
    if (destination_folder.isEmpty()) {
        error = "No destination path specified.";
        return false;
    }
    // Whatever can be known to fail is found before the first file moves.
    if (!QFileInfo(destination_folder).isDir() || !QFileInfo(destination_folder).isWritable()) {
        // A folder that exists but cannot be written to gets this message too.
        error = Format("Directory '%s' not found.", destination_folder);
        return false;
    }
    for (const char* name : kMovedFiles) {
        // The name is appended directly, so source_folder must end with a slash.
        const QString source = source_folder + name;
        // An existing file is matched whatever the case of its name: with Point.dat in the folder
        // the destination ends in Point, and the new file replaces it instead of landing beside it
        // as point.dat. The last 4 characters go because MoveDataFile adds .dat itself.
        const QString destination = FindPathIgnoringCase(destination_folder, QString(name) + ".dat").chopped(4);
        if (!MoveDataFile(source, destination, error)) {
            error = Format("%s (%s)", error, name);
            return false;
        }
    }
    SyncFolder(destination_folder);
    return true;
}

bool RunJob(int index, const QString& root, RepairLog& log, const std::function<void()>& progress) {
    const QString temporary = root + '/' + kTemporaryFolder + '/';
    log.AddLogLine("Washing data...");
    QString error;
    if (QFileInfo::exists(temporary)) {
        // A failure here is only logged: mkpath below also succeeds when the folder is still
        // there, so the job goes on.
        if (RemoveFolder(temporary, error)) {
            log.AddLogLine("Old temporary data directory removed.");
        } else {
            log.AddLogLine("Failed to delete old temporary data directory (" + error + ").");
        }
    }
    if (!QDir().mkpath(temporary)) {
        log.AddLogLine("Failed to create temporary data directory (" + error + ").");
        return false;
    }
    // A failed removal above may have left its text in `error`. RebuildObjectDatabase writes its
    // read error only into an empty string, so the old text would hide it.
    error.clear();
    if (!RebuildObjectDatabase(index, root, log, error, progress)) {
        log.AddLogLine("Error while washing data (" + error + ").");
        return false;
    }
    log.AddLogLine("Data successfully washed.");
    if (!MoveDataFiles(temporary, FolderPath(index, root), error)) {
        log.AddLogLine("Failed to move new data files from temporary data directory (" + error + ").");
        return false;
    }
    // The washed files are in place by now, so a folder that cannot be deleted is logged and the
    // job still counts as done.
    if (!RemoveFolder(temporary, error)) log.AddLogLine("Failed to delete temporary data directory (" + error + ").");
    return true;
}

}  // namespace kestrova
