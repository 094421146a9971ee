#include "platform/records/record_store.h"

#include <QFile>

#include <fmt/format.h>

#include "platform/records/record_maintenance.h"
#include "platform/records/sql.h"

namespace kestrova {

RecordStore::RecordStore(Durability durability)
    : durability_(durability), connection_(std::make_unique<sql::Connection>()) {}

RecordStore::~RecordStore() = default;

RecordResult RecordStore::Open(const QString& base, const FileDefinition& definition) {
    if (!QFile::exists(DataFilePath(base))) return RecordResult::kCannotOpen;
    if (!QFile::exists(IndexFilePath(base))) return RecordResult::kNoIndex;

    // SQLite commits atomically over several files only if the first is its main database.
    const std::string schema = files_.empty() ? "main" : fmt::format("file{}", files_.size());
    RecordResult result = Attach(DataFilePath(base), schema);
    if (result != RecordResult::kOk) return result;

    result = sql::LockAndCheck(*connection_, schema, definition);
    if (result == RecordResult::kOk) {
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

RecordResult RecordStore::Attach(const QString& path, const std::string& schema) {
    if (files_.empty()) return connection_->Open(path, sql::Connection::Mode::kExisting);
    return connection_->Prepare("ATTACH ? AS " + schema).BindText(path).Run();
}

Recovery RecordStore::OpenOrRecover(const QString& base, const FileDefinition& definition) {
    Recovery recovery{.result = Open(base, definition)};
    if (recovery.result == RecordResult::kNoIndex || recovery.result == RecordResult::kDamaged) {
        const RebuildReport rebuilt = RebuildRecordFile(base, definition);
        recovery = {rebuilt.result, Recovery::Step::kRebuild, rebuilt.set_aside};
        if (recovery.result == RecordResult::kDamaged) recovery.set_aside = SetRecordFileAside(base);
    }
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
    files_.clear();
    connection_->Close();
}

RecordResult RecordStore::Transact(const std::function<RecordResult()>& changes) {
    const bool outermost = !connection_->InTransaction();
    RecordResult result = connection_->Prepare(outermost ? "BEGIN" : "SAVEPOINT step").Run();
    if (result != RecordResult::kOk) return result;

    result = changes();
    if (result == RecordResult::kOk) result = connection_->Prepare(outermost ? "COMMIT" : "RELEASE step").Run();
    // After some failures SQLite has already rolled everything back.
    if (result != RecordResult::kOk && connection_->InTransaction()) {
        connection_->Execute(outermost ? "ROLLBACK" : "ROLLBACK TO step; RELEASE step");
    }
    return result;
}

}  // namespace kestrova
