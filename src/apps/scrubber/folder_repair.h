/// The repair of the user-data folders, without the window: backup, rebuild and compact of each record file, the
/// consistency check, and the run of the worker for a folder with problems.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/child_process.h"
#include "platform/records/record_store.h"
#include "userdata/repair/repair_log.h"

namespace kestrova {

/// How the repair shows itself.
class RepairView {
public:
    virtual ~RepairView() = default;
    virtual void SetProgressText(const QString& text) = 0;
    virtual void AdvanceProgress(int steps) = 0;
    /// An abort, or the end of the run.
    virtual void ShowErrorPage(const QString& text) = 0;
    virtual bool IsErrorPageShown() const = 0;
    /// The run keeps the thread busy; the window is painted when it says so.
    virtual void Repaint() = 0;
};

/// Copies the user data of `source` into `destination`; the error text tells the first failure.
bool BackupUserData(const QString& source, const QString& destination, QString& error);
/// True for a backup destination that is the program folder, or lies inside it.
bool IsInsideProgramFolder(const QString& destination, const QString& root);

bool RemoveIndexFiles(int index, const QString& root, QString& error);
bool GetFileInfo(const QString& base, const FileDefinition& definition, std::int64_t& records, QString& error);
/// `result` is the rebuild's own text, such as "Duplicate records successfully purged.".
bool RebuildFile(const QString& base, const FileDefinition& definition,
                 const std::function<void(std::int64_t)>& callback, QString& result, QString& error);
bool CompactFile(const QString& base, const FileDefinition& definition, QString& error);

class FolderRepair {
public:
    /// `worker` is the full path of scrubworker.
    FolderRepair(QString root, QString worker, RepairLog& log, RepairView& view, bool& detailed);

    /// Replay first, then Data_A to Data_F; `done` once the run has ended.
    void RepairAllFolders(std::function<void()> done);
    /// One folder; `done` when it is through, which may be after the worker has run.
    void RepairFolder(int index, std::function<void()> done);

private:
    void RepairNext(int index, std::function<void()> done);
    void RebuildFiles(int index);
    void ExecuteAndWait(int index, std::function<void()> done);
    void FinishFolder(int index);
    bool StartEngine();
    void StopEngine();
    void RebuildCallback(std::int64_t records);

    QString root_;
    QString worker_path_;
    RepairLog& log_;
    RepairView& view_;
    bool& detailed_;
    QString base_name_;
    /// The files a folder's check has open; gone before the worker opens them.
    std::optional<RecordStore> engine_;
    std::unique_ptr<ChildProcess> worker_;
    bool worker_failed_ = false;
};

}  // namespace kestrova
