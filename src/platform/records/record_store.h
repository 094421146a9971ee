/// A group of record files that are open together and change together.
#pragma once

#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/records/record_file.h"

namespace kestrova {

/// How RecordStore::OpenOrRecover went.
struct Recovery {
    enum class Step { kOpen, kRebuild, kCreate };

    RecordResult result = RecordResult::kOk;
    Step last_step = Step::kOpen;
    QString set_aside;  ///< Where a damaged data file was put, if there was one.
};

class HandOff;

/// Files are named by their path without extension: the records are in "<base>.dat", and "<base>.idx" vouches for
/// their keys. An open file is locked against every other store and program.
///
/// A store is used from the thread that made it. Only the changes given to TransactInBackground run on a thread of the
/// store's own, one at a time; every other use of the store first waits until they are done, so that the connection
/// is never used by two threads at once.
class RecordStore {
public:
    enum class Durability {
        kFull,     ///< A commit survives a power cut, and is atomic over all the files.
        kRelaxed,  ///< A commit does not wait for the disk: a power cut may lose the last ones. For a single file.
    };

    explicit RecordStore(Durability durability = Durability::kFull);
    ~RecordStore();

    /// Adds a file to the store.
    RecordResult Open(const QString& base, const FileDefinition& definition);
    /// Opens the file, rebuilding it if need be. One that is missing is created; so is one that is beyond repair,
    /// after it has been set aside.
    Recovery OpenOrRecover(const QString& base, const FileDefinition& definition);
    void Close();

    int FileCount() const { return static_cast<int>(files_.size()); }
    /// By the order of opening.
    RecordFile& File(int index) const;

    /// Keeps all that `changes` did if it returns kOk, else none of it. Transactions nest.
    RecordResult Transact(const std::function<RecordResult()>& changes);

    /// As Transact, but the caller does not wait for the disk: `changes` runs on the store's writer, with the same
    /// durability, and `done` gets the result later on the caller's thread. Inside a transaction it is part of that
    /// one, and `done` is called at once. `changes` may use only the store that it is given.
    void TransactInBackground(std::function<RecordResult(RecordStore&)> changes,
                              std::function<void(RecordResult)> done);
    /// Whether changes given to the writer are still waiting or being written.
    bool HasPendingWrites() const;
    /// Waits until the writer has done all that it was given.
    void Settle() const;

private:
    struct Job {
        std::function<RecordResult(RecordStore&)> changes;
        std::function<void(RecordResult)> done;
    };

    RecordResult Attach(const QString& path, const std::string& schema);
    void RunWriter(const std::stop_token& stop);
    bool OnWriter() const;

    Durability durability_;
    std::unique_ptr<sql::Connection> connection_;
    std::vector<std::unique_ptr<RecordFile>> files_;
    int owner_transactions_ = 0;  ///< Running on the owner's thread.

    // The writer is started by the first change given to it. The hand-off goes before it, so that the writer has
    // stopped before the hand-off goes.
    std::unique_ptr<HandOff> results_;
    mutable std::mutex lock_;
    mutable std::condition_variable_any idle_;
    std::deque<Job> jobs_;
    bool writing_ = false;
    std::jthread writer_;
};

}  // namespace kestrova
