/*
 * Backs up and repairs the record files of the user-data folders, one folder at a time.
 * RepairAllFolders leads to RepairNext, which picks the next folder with data and hands it to
 * RepairFolder; that removes the indexes, rebuilds the files, checks consistency and, if problems
 * turn up, starts the worker process. Control passes on through `done` callbacks, because the
 * worker ends later, on the event loop. The error page doubles as the stop flag between folders.
 * The free functions do the single file operations and report failure by a false return and an
 * error text.
 */
#include "apps/scrubber/folder_repair.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "platform/files.h"
#include "platform/records/record_maintenance.h"
#include "platform/text.h"
#include "userdata/repair/consistency_check.h"
#include "userdata/repair/repair_folders.h"

namespace kestrova {
namespace {

constexpr std::array kBackedUpFiles{"point.dat", "point.idx", "id.dat",     "id.idx",
                                    "info.dat",  "info.idx",  "seadpt.dat", "seadpt.idx"};

// Holds the whole file in memory; false when either the reading or the writing fails.
bool CopyOver(const QString& from, const QString& to) {
    const std::optional<QByteArray> content = ReadWholeFile(from);
    return content && SaveFile(to, *content);
}

QString FileName(const QString& base) {
    return QFileInfo(base).fileName();
}

}  // namespace

// Canonical paths resolve links and "..", so a detour into the folder is recognised. They are
// empty for a path that does not exist, which gives false here, so the destination has to exist
// before this is asked. The added slash keeps siblings apart: with root /opt/app, /opt/app/backup
// is inside and /opt/app2 is not.
bool IsInsideProgramFolder(const QString& destination, const QString& root) {
    const QString target = QFileInfo(destination).canonicalFilePath();
    const QString home = QFileInfo(root).canonicalFilePath();
    if (target.isEmpty() || home.isEmpty()) return false;
    return target == home || target.startsWith(home + '/');
}

// `error` must be empty on entry, as it also steers the loop: a failed copy breaks only the inner
// loop, and the outer condition then stops the rest. Copies made before the failure stay in the
// destination.
bool BackupUserData(const QString& source, const QString& destination, QString& error) {
    for (int index = kFirstDataFolder; index <= kLastDataFolder && error.isEmpty(); ++index) {
        if (!FolderHasUserData(index, source)) continue;
        const QString from = FolderPath(index, source);
        const QString to = FolderPath(index, destination);
        if (!QDir().mkpath(to)) {
            error = Format("Failed to create '\\%s' subdirectory.", FolderName(index));
            break;
        }
        // The depth tiles go too: the repair rebuilds and compacts them as well.
        for (const char* name : kBackedUpFiles) {
            // The source is found whatever its letter case, but the copy gets the name as spelled
            // in the list. A file that is absent is skipped, not counted as a failure.
            const QString file = FindPathIgnoringCase(from, name);
            if (!QFile::exists(file)) continue;
            if (!CopyOver(file, to + name)) {
                error = Format("%s: Failed to copy '%s'.", FolderName(index), name);
                break;
            }
        }
    }
    // One return for two cases: false after a failure above, true when there is no AIS data to
    // add.
    if (!error.isEmpty() || !HasAisInfo(source)) return error.isEmpty();
    const QString from = FolderPath(kReplayFolder, source);
    const QString to = FolderPath(kReplayFolder, destination);
    if (!QDir().mkpath(to)) {
        error = "Failed to create '\\Replay' subdirectory.";
    } else if (!CopyOver(FindPathIgnoringCase(from, "aisinfo.dat"), to + "aisinfo.dat")) {
        error = "Failed to copy 'aisinfo.dat'.";
    } else if (const QString index = FindPathIgnoringCase(from, "aisinfo.idx");
               QFile::exists(index) && !CopyOver(index, to + "aisinfo.idx")) {
        error = "Failed to copy 'aisinfo.idx'.";
    }
    return error.isEmpty();
}

// Stops at the first index that cannot be deleted; those before it are already gone. An index that
// does not exist counts as removed. A folder number without repair files gives false and leaves
// `error` as it was.
bool RemoveIndexFiles(int index, const QString& root, QString& error) {
    const auto files = RepairFilesOf(index);
    if (files.empty()) return false;
    for (const RepairFile& file : files) {
        const QString path = RecordBase(index, root, file.name) + ".idx";
        const QString stamp = FindPathIgnoringCase(QFileInfo(path).path(), QFileInfo(path).fileName());
        if (!QFile::exists(stamp) || QFile::remove(stamp)) continue;
        error = index == kReplayFolder ? QString("Failed to delete aisinfo.idx")
                                       : Format("%s: Failed to delete '%s.idx'.", FolderName(index), file.name);
        return false;
    }
    return true;
}

bool GetFileInfo(const QString& base, const FileDefinition& definition, std::int64_t& records, QString& error) {
    const RecordFileInfo info = InspectRecordFile(base, definition);
    const int code = static_cast<int>(info.result);
    switch (info.result) {
        // Files with variable-length records report 0 here, whatever count the inspection found.
        case RecordResult::kOk: records = definition.variable_length ? 0 : info.record_count; return true;
        case RecordResult::kDamaged: error = "File does not contain IFIL information."; return false;
        case RecordResult::kWrongDefinition:
            error = Format("Could not get IFIL information. Error = %d.", code);
            return false;
        default: error = Format("Could not open %s. Error %d", DataFilePath(base), code); return false;
    }
}

// `base` is the path without extension. `result` is set only on success and may then be empty;
// `error` is set only on failure. Unreadable parts do not make the rebuild fail: they are told in
// `result`, with the name under which the old file was kept.
bool RebuildFile(const QString& base, const FileDefinition& definition,
                 const std::function<void(std::int64_t)>& callback, QString& result, QString& error) {
    if (base.isEmpty()) {
        error = "No path specified.";
        return false;
    }
    const RebuildReport report = RebuildRecordFile(base, definition, callback);
    const int code = static_cast<int>(report.result);
    if (report.result == RecordResult::kCannotOpen) {
        error = Format("RebuildIFile could not open '%s.dat' (%d).", FileName(base), code);
        return false;
    }
    if (report.result != RecordResult::kOk) {
        error = Format("RebuildIFile ERROR (%d).", code);
        return false;
    }
    QStringList texts;
    if (report.duplicates_purged > 0) texts << "Duplicate records successfully purged.";
    if (!report.set_aside.isEmpty()) {
        texts << Format("Unreadable parts found; the old file was kept as '%s'.",
                        QFileInfo(report.set_aside).fileName());
    }
    // With both texts present they become one line, parted by a space.
    result = texts.join(' ');
    return true;
}

bool CompactFile(const QString& base, const FileDefinition& definition, QString& error) {
    const RecordResult result = CompactRecordFile(base, definition);
    const int code = static_cast<int>(result);
    if (result == RecordResult::kOk) return true;
    error = result == RecordResult::kCannotOpen
                ? Format("CompactIFile could not open '%s.dat' (%d).", FileName(base), code)
                : Format("CompactIFile ERROR (%d).", code);
    return false;
}

// The log, the view and `detailed` are kept as references, so they must outlive this object.
// `detailed` is read anew at each folder's check, so a change during the run applies from the next
// check on.
FolderRepair::FolderRepair(QString root, QString worker, RepairLog& log, RepairView& view, bool& detailed)
    : root_(std::move(root)), worker_path_(std::move(worker)), log_(log), view_(view), detailed_(detailed) {}

void FolderRepair::RepairAllFolders(std::function<void()> done) {
    // RepairNext counts upwards from here, so the replay folder's number has to lie below those of
    // the data folders.
    RepairNext(kReplayFolder, std::move(done));
}

// Skips folders that do not exist or hold no user data. Past the last folder it shows the closing
// page and calls `done`, so a run with nothing to repair also ends as complete.
void FolderRepair::RepairNext(int index, std::function<void()> done) {
    for (; index <= kLastDataFolder; ++index) {
        if (QFileInfo(FolderPath(index, root_)).isDir() && FolderHasUserData(index, root_)) break;
    }
    if (index > kLastDataFolder) {
        // A failed worker does not stop the run; it only changes the closing message.
        if (worker_failed_) {
            view_.ShowErrorPage("Repair process complete, but the data of a folder could not be washed: see the log.");
            log_.AddLogLine("Repair process complete, with errors.");
        } else {
            view_.ShowErrorPage("Repair process complete.");
            log_.AddLogLine("Repair process complete.");
        }
        done();
        return;
    }
    const QString text = Format("Processing %s directory", FolderName(index));
    view_.SetProgressText(text);
    log_.AddLogLine("", false);
    log_.AddLogLine(text);
    log_.AddLogLine(QString(28, '='), false);
    RepairFolder(index, [this, index, done = std::move(done)] {
        log_.AddLogLine(QString(28, '-'), false);
        // An abort inside RepairFolder shows the error page, and that ends the run here instead of
        // going on to the next folder.
        if (view_.IsErrorPageShown()) {
            done();
            return;
        }
        // On the next turn of the event loop, so that the window is painted between folders.
        QTimer::singleShot(0, [this, index, done] { RepairNext(index + 1, done); });
    });
}

// Each way out runs FinishFolder and then `done` once. On the worker's path that duty passes to
// ExecuteAndWait, so this method can return before the folder is through.
void FolderRepair::RepairFolder(int index, std::function<void()> done) {
    base_name_.clear();
    view_.SetProgressText("Removing .idx files");
    log_.AddLogLine("Removing .idx files");
    QString error;
    if (!RemoveIndexFiles(index, root_, error)) {
        log_.AddLogLine("Failed to delete .idx files (" + error + ").");
        log_.AddLogLine("User data repair aborted.");
        view_.ShowErrorPage("Failed to remove the old .idx files, the repair process has been aborted.");
        FinishFolder(index);
        done();
        return;
    }
    view_.SetProgressText("Initializing database and collecting information");
    log_.AddLogLine("Initializing database engine.");
    StartEngine();
    RebuildFiles(index);

    // The replay folder is only rebuilt: it gets neither a consistency check nor a worker run.
    if (index == kReplayFolder) {
        StopEngine();
        FinishFolder(index);
        done();
        return;
    }
    const QString checking = "Completed database integrity fixes, checking for data consistency.";
    log_.AddLogLine(checking);
    view_.SetProgressText(checking);
    view_.Repaint();
    const ConsistencyResult check = CheckConsistency(index, root_, log_, detailed_);
    // A check that could not be carried out is only logged. The worker is not started for it, and
    // the run goes on to the next folder.
    if (!check.ok) {
        log_.AddLogLine("Error during database integrity check (" + check.error + ").");
    } else if (!check.problems) {
        log_.AddLogLine("Contistency check found no problems.");
    } else {
        view_.SetProgressText("Washing data. This will take time, please wait!");
        view_.Repaint();
        log_.AddLogLine("Consistency check uncovered problems, running scrubworker...");
        // The worker opens the same files: they are closed first.
        engine_.reset();
        ExecuteAndWait(index, std::move(done));
        return;
    }
    StopEngine();
    FinishFolder(index);
    done();
}

// Works in two passes: the first logs what each existing file holds, the second rebuilds them. A
// failure with one file is logged and the next one is still tried.
void FolderRepair::RebuildFiles(int index) {
    log_.AddLogLine("Collecting data file information.");
    std::vector<const RepairFile*> present;
    for (const RepairFile& file : RepairFilesOf(index)) {
        const QString base = RecordBase(index, root_, file.name);
        if (!QFile::exists(base + ".dat")) continue;
        // Added before the inspection, so a file whose information cannot be read is still
        // rebuilt. The pointers are used after this loop, so the entries must outlast it.
        present.push_back(&file);
        std::int64_t records = 0;
        QString error;
        const QString name = QString(file.name) + ".dat";
        if (!GetFileInfo(base, file.definition(), records, error)) {
            log_.AddLogLine("Failed to get '" + name + "' info (" + error + ").");
        } else if (file.compact) {
            log_.AddLogLine("'" + name + "' inspected");
        } else {
            log_.AddLogLine(Format("'%s' contains %d records", name, records));
        }
    }
    for (const RepairFile* file : present) {
        // RebuildCallback has no file argument and takes the name to show from this field, so it
        // must be set before the rebuild starts.
        base_name_ = file->name;
        const QString name = base_name_ + ".dat";
        const QString base = RecordBase(index, root_, file->name);
        log_.AddLogLine("Starting processing of '" + name + "'.");
        view_.SetProgressText("Rebuilding " + name + "...");
        view_.Repaint();
        QString result;
        QString error;
        const auto callback = [this](std::int64_t records) { RebuildCallback(records); };
        // The bar goes on by the file's weight, whatever becomes of it.
        if (!RebuildFile(base, file->definition(), callback, result, error)) {
            log_.AddLogLine("Failed to rebuild '" + name + "' (" + error + ").");
            view_.AdvanceProgress(file->weight);
            continue;
        }
        if (!result.isEmpty()) log_.AddLogLine(result);
        if (!file->compact) {
            log_.AddLogLine("Rebuild of '" + name + "' succeeded.");
            view_.AdvanceProgress(file->weight);
            continue;
        }
        // A compacted file's weight is split into 3 steps for the rebuild and the rest for the
        // compression. A weight of 10 would advance the bar by 3 and then 7, the same total as on
        // the failure path. The weight of such a file must therefore be at least 3.
        view_.AdvanceProgress(3);
        log_.AddLogLine("Rebuild of '" + name + "' succeeded, compressing.");
        view_.SetProgressText("Compressing " + name + "...");
        view_.Repaint();
        if (CompactFile(base, file->definition(), error)) {
            log_.AddLogLine("Successfully compressed '" + name + "'.");
        } else {
            log_.AddLogLine("Failed to compress '" + name + "' (" + error + ").");
        }
        view_.AdvanceProgress(file->weight - 3);
    }
    base_name_.clear();
}

// Called from within the rebuild, which keeps the thread busy, so the new text needs an explicit
// repaint to be seen.
void FolderRepair::RebuildCallback(std::int64_t records) {
    view_.SetProgressText(base_name_ + ": " + Format("%d records copied", records) + ". Please wait.");
    view_.Repaint();
}

bool FolderRepair::StartEngine() {
    engine_.emplace();
    return true;
}

// Does nothing when the engine is already gone, so the shutdown is logged only when there was one
// to close.
void FolderRepair::StopEngine() {
    if (!engine_) return;
    log_.AddLogLine("Shutting down the database engine.");
    engine_.reset();
}

// Despite the name it does not block: it returns once the worker is started, and `done` is called
// when the process ends. Its caller must have closed the record files before.
void FolderRepair::ExecuteAndWait(int index, std::function<void()> done) {
    if (!QFileInfo(worker_path_).isExecutable()) {
        log_.AddLogLine("'" + QFileInfo(worker_path_).fileName() +
                        "' is missing, cannot fix the uncovered data problems.");
        FinishFolder(index);
        done();
        return;
    }
    // This destroys the process object of the previous folder. In a full run RepairNext is reached
    // through a timer, so that does not happen inside the old object's own callback.
    worker_ = std::make_unique<ChildProcess>();
    const auto ended = [this, index, done = std::move(done)](const ChildResult& result) {
        log_.Reload();
        // Success needs both a normal exit and code 0. An exit with code 3 is logged as
        // "scrubworker failed (exit code 3)."
        if (result.end == ChildResult::End::kExited && result.exit_code == 0) {
            log_.AddLogLine("scrubworker succeeded.");
        } else {
            worker_failed_ = true;
            const QString why =
                result.end == ChildResult::End::kExited
                    ? Format("exit code %d", result.exit_code)
                    : QString(result.end == ChildResult::End::kNotStarted ? "not started" : "ended by a signal");
            log_.AddLogLine("scrubworker failed (" + why + ").");
        }
        FinishFolder(index);
        done();
    };
    // When the start fails, the same handler is called by hand, so the failure is recorded and the
    // run still moves on.
    if (!worker_->Start({.program = worker_path_, .arguments = {"DoRebuild", QString::number(index)}}, ended)) {
        ended({.end = ChildResult::End::kNotStarted});
    }
}

// Also runs after an abort. Only files ending in .$$$ directly in this folder are deleted, and one
// that cannot be deleted is passed over silently.
void FolderRepair::FinishFolder(int index) {
    // The rebuilds leave their work files beside the data files when they are cut short.
    QDir folder(FolderPath(index, root_));
    for (const QString& work : folder.entryList({"*.$$$"}, QDir::Files)) folder.remove(work);
}

}  // namespace kestrova
