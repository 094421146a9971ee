/*
 * Keeps a group of record files open on one SQLite connection, the first as its main database and
 * later ones attached, and runs changes to them as transactions. Changes run at once on the
 * calling thread, or go through a queue to a writer thread that posts their results back. The lock
 * guards only the queue and the busy flag. The connection stays with one thread at a time because
 * the owner's calls first wait in Settle. Opening can fall back to a rebuild, then to a new file.
 */
#include "platform/records/record_store.h"

#include <QFile>

#include <fmt/format.h>

#include "platform/hand_off.h"
#include "platform/records/record_maintenance.h"
#include "platform/records/sql.h"
#include "platform/thread_name.h"

namespace kestrova {
namespace {

/// The store whose writer runs on this thread.
thread_local const RecordStore* writing_store = nullptr;

}  // namespace

RecordStore::RecordStore(Durability durability)
    : durability_(durability), connection_(std::make_unique<sql::Connection>()) {}

// The writer is the last member, so it goes first: its jthread asks for a stop and joins, and
// RunWriter empties the queue while connection, files and lock still exist.
RecordStore::~RecordStore() = default;

// A file enters files_ only when every step has succeeded, so the count can name the next schema:
// with two files open, the third becomes "file2".
RecordResult RecordStore::Open(const QString& base, const FileDefinition& definition) {
    Settle();
    if (!QFile::exists(DataFilePath(base))) return RecordResult::kCannotOpen;
    if (!QFile::exists(IndexFilePath(base))) return RecordResult::kNoIndex;

    // SQLite commits atomically over several files only if the first is its main database.
    const std::string schema = files_.empty() ? "main" : fmt::format("file{}", files_.size());
    RecordResult result = Attach(DataFilePath(base), schema);
    if (result != RecordResult::kOk) return result;

    result = sql::LockAndCheck(*connection_, schema, definition);
    if (result == RecordResult::kOk) {
        // In WAL mode a commit over several files is atomic for each file only, so kFull needs the
        // rollback journal.
        const bool full = durability_ == Durability::kFull;
        result = connection_->Execute(fmt::format("PRAGMA {0}.journal_mode = {1}; PRAGMA {0}.synchronous = {2}", schema,
                                                  full ? "DELETE" : "WAL", full ? "FULL" : "NORMAL"));
    }
    if (result == RecordResult::kOk) {
        files_.push_back(std::make_unique<RecordFile>(*connection_, schema, definition));
    } else if (files_.empty()) {
        connection_->Close();
    } else {
        connection_->Execute("DETACH " + schema);
    }
    return result;
}

// ATTACH takes over the main database's open flags, so it does not create a missing file either.
RecordResult RecordStore::Attach(const QString& path, const std::string& schema) {
    if (files_.empty()) return connection_->Open(path, sql::Connection::Mode::kExisting);
    return connection_->Prepare("ATTACH ? AS " + schema).BindText(path).Run();
}

// A missing data file skips the rebuild and is created. A missing index leads to a rebuild and a
// second Open. Results such as kLocked or kWrongDefinition come back unchanged, with the file
// untouched.
Recovery RecordStore::OpenOrRecover(const QString& base, const FileDefinition& definition) {
    Recovery recovery{.result = Open(base, definition)};
    if (recovery.result == RecordResult::kNoIndex || recovery.result == RecordResult::kDamaged) {
        const RebuildReport rebuilt = RebuildRecordFile(base, definition);
        recovery = {rebuilt.result, Recovery::Step::kRebuild, rebuilt.set_aside};
        if (recovery.result == RecordResult::kDamaged) recovery.set_aside = SetRecordFileAside(base);
    }
    // After a failed rebuild this holds only if setting aside has freed the name; otherwise
    // kDamaged stands and nothing is overwritten.
    if (!QFile::exists(DataFilePath(base))) {
        recovery.last_step = Recovery::Step::kCreate;
        recovery.result = CreateRecordFile(base, definition);
    }
    if (recovery.last_step != Recovery::Step::kOpen && recovery.result == RecordResult::kOk) {
        recovery.result = Open(base, definition);
    }
    return recovery;
}

void RecordStore::Close() {
    Settle();
    // The record files were built on the connection, so they go before it closes.
    files_.clear();
    connection_->Close();
}

// The wait covers this call only: fetch the file again after TransactInBackground instead of
// keeping the reference.
RecordFile& RecordStore::File(int index) const {
    Settle();
    return *files_.at(index);
}

// An inner call is a savepoint. If it fails with kDuplicate, only its own changes are undone, and
// the outer one may still commit the rest.
RecordResult RecordStore::Transact(const std::function<RecordResult()>& changes) {
    Settle();
    const bool outermost = !connection_->InTransaction();
    RecordResult result = connection_->Prepare(outermost ? "BEGIN" : "SAVEPOINT step").Run();
    if (result != RecordResult::kOk) return result;

    // Counted for the owner's thread only, so that it can tell without asking the connection, which may be busy.
    const bool by_owner = !OnWriter();
    if (by_owner) ++owner_transactions_;
    result = changes();
    if (by_owner) --owner_transactions_;
    if (result == RecordResult::kOk) result = connection_->Prepare(outermost ? "COMMIT" : "RELEASE step").Run();
    // After some failures SQLite has already rolled everything back.
    if (result != RecordResult::kOk && connection_->InTransaction()) {
        // ROLLBACK TO undoes the changes but leaves the savepoint open, hence the RELEASE. Nested
        // savepoints share one name, and SQLite picks the innermost.
        connection_->Execute(outermost ? "ROLLBACK" : "ROLLBACK TO step; RELEASE step");
    }
    return result;
}

void RecordStore::TransactInBackground(std::function<RecordResult(RecordStore&)> changes,
                                       std::function<void(RecordResult)> done) {
    // On the writer the first test decides, so owner_transactions_ is touched by the owner's
    // thread alone. A result given here comes before the outer commit, which can still fail.
    if (OnWriter() || owner_transactions_ > 0) {
        done(Transact([&] { return changes(*this); }));
        return;
    }
    if (!writer_.joinable()) {
        results_ = std::make_unique<HandOff>();
        writer_ = std::jthread([this](const std::stop_token& stop) { RunWriter(stop); });
        NameThread(writer_, "record writer");
    }
    {
        const std::lock_guard guard(lock_);
        jobs_.push_back({std::move(changes), std::move(done)});
    }
    idle_.notify_all();
}

void RecordStore::RunWriter(const std::stop_token& stop) {
    writing_store = this;
    std::unique_lock guard(lock_);
    // What was given before the stop is still written: the caller was told that it would be.
    while (idle_.wait(guard, stop, [this] { return !jobs_.empty(); }) || !jobs_.empty()) {
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set under the same lock as the removal, so that Settle cannot find the queue empty while
        // a job is in hand.
        writing_ = true;
        guard.unlock();
        const RecordResult result = Transact([&] { return job.changes(*this); });
        // Posted before writing_ is cleared: when Settle returns, each result is already on its
        // way.
        results_->Post([done = std::move(job.done), result] { done(result); });
        guard.lock();
        writing_ = false;
        // The writer and a waiting owner share this condition, so all are woken.
        idle_.notify_all();
    }
}

bool RecordStore::HasPendingWrites() const {
    const std::lock_guard guard(lock_);
    return writing_ || !jobs_.empty();
}

void RecordStore::Settle() const {
    // A job that waited here would wait for itself, as writing_ stays true until it returns.
    if (OnWriter()) return;
    std::unique_lock guard(lock_);
    idle_.wait(guard, [this] { return !writing_ && jobs_.empty(); });
}

bool RecordStore::OnWriter() const {
    return writing_store == this;
}

}  // namespace kestrova
