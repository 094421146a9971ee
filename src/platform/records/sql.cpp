/*
 * Wraps SQLite so that outcomes arrive as RecordResult. A Connection keeps prepared statements by
 * their text and lends each out as a Query, which is bound from left to right, stepped and read.
 * When the Query ends, a lent statement is reset for its next use and an extra one is finalized. A
 * failed preparation travels inside the Query, so a chain of Bind and Run needs only its last
 * result checked. No Query may outlive its Connection.
 */
#include "platform/records/sql.h"

#include <QFile>

#include <fmt/format.h>
#include <sqlite3.h>

namespace kestrova::sql {
namespace {

// Expects primary codes, which SQLite returns unless extended ones are switched on. An extended
// code for a broken unique index would fall through to kIoError.
RecordResult ResultOf(int code) {
    switch (code) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE: return RecordResult::kOk;
        case SQLITE_CONSTRAINT: return RecordResult::kDuplicate;
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY: return RecordResult::kCannotOpen;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return RecordResult::kLocked;
        case SQLITE_FULL: return RecordResult::kDiskFull;
        // Our statements are fixed, so a plain error means that a table is missing.
        case SQLITE_ERROR:
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return RecordResult::kDamaged;
        default: return RecordResult::kIoError;
    }
}

}  // namespace

Query::~Query() {
    // Both calls accept null. A reset keeps the old bindings, so each use must bind all its
    // parameters again.
    owned_ ? sqlite3_finalize(statement_) : sqlite3_reset(statement_);
}

Query& Query::Bind(std::int64_t value) {
    // SQLite numbers parameters from 1, hence the increment first.
    if (statement_) sqlite3_bind_int64(statement_, ++bound_, value);
    return *this;
}

Query& Query::Bind(QByteArrayView blob) {
    // A null pointer would bind NULL, which compares with nothing.
    const char* bytes = blob.isEmpty() ? "" : blob.data();
    if (statement_) sqlite3_bind_blob64(statement_, ++bound_, bytes, blob.size(), SQLITE_TRANSIENT);
    return *this;
}

Query& Query::BindText(const QString& text) {
    // SQLite copies the text before returning, which it must, as the UTF-8 bytes last only for
    // this statement.
    if (statement_) sqlite3_bind_text(statement_, ++bound_, text.toUtf8().constData(), -1, SQLITE_TRANSIENT);
    return *this;
}

// After a failure it keeps returning false. Do not call it again after a normal end: SQLite would
// start the statement over, and an INSERT would add a second row.
bool Query::Next() {
    if (result_ != RecordResult::kOk) return false;
    const int code = sqlite3_step(statement_);
    result_ = ResultOf(code);
    return code == SQLITE_ROW;
}

RecordResult Query::Run() {
    while (Next()) {
    }
    return result_;
}

std::int64_t Query::Integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

QByteArrayView Query::Blob(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    // The size is asked for after the pointer, since fetching the blob may convert the value. An
    // empty blob gives a null pointer and size 0.
    return {bytes, sqlite3_column_bytes(statement_, column)};
}

// SQLite reads the file only on first use, so one that is no database still opens here and shows
// up in LockAndCheck as kDamaged. Without SQLite's own mutex, callers must keep the connection to
// one thread at a time.
RecordResult Connection::Open(const QString& path, Mode mode) {
    Close();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (mode == Mode::kCreate ? SQLITE_OPEN_CREATE : 0);
    const RecordResult result = ResultOf(sqlite3_open_v2(QFile::encodeName(path).data(), &database_, flags, nullptr));
    if (result != RecordResult::kOk) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed.
        Close();
        return result;
    }
    // Data files travel on sticks, so whatever else one declares must not run.
    sqlite3_db_config(database_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(database_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    return result;
}

void Connection::Close() {
    // sqlite3_close refuses while a statement is left, so they are finalized first.
    for (const auto& entry : statements_) sqlite3_finalize(entry.second);
    statements_.clear();
    sqlite3_close(database_);
    database_ = nullptr;
}

bool Connection::InTransaction() const {
    return database_ && !sqlite3_get_autocommit(database_);
}

Query Connection::Prepare(const std::string& text) {
    if (!database_) return {nullptr, false, RecordResult::kCannotOpen};
    const auto kept = statements_.find(text);
    const bool known = kept != statements_.end();
    // Busy means stepped but neither finished nor reset. While one Query reads, a second with the
    // same text gets its own statement, which it owns and finalizes.
    if (known && !sqlite3_stmt_busy(kept->second)) return {kept->second, false, RecordResult::kOk};

    sqlite3_stmt* statement = nullptr;
    const RecordResult result = ResultOf(sqlite3_prepare_v2(database_, text.c_str(), -1, &statement, nullptr));
    if (statement && !known) statements_.emplace(text, statement);
    return {statement, known, result};
}

// Stops at the first statement that fails, so in LockAndCheck the ROLLBACK runs only after a BEGIN
// that worked.
RecordResult Connection::Execute(const std::string& text) {
    if (!database_) return RecordResult::kCannotOpen;
    return ResultOf(sqlite3_exec(database_, text.c_str(), nullptr, nullptr, nullptr));
}

int Connection::Changes() const {
    return sqlite3_changes(database_);
}

// Must not run inside a transaction: BEGIN would fail with a plain error, which ResultOf reports
// as kDamaged.
RecordResult LockAndCheck(Connection& connection, const std::string& schema, const FileDefinition& definition) {
    // Rolled back, not committed: a commit over several attached files writes a super-journal even when nothing
    // changed, and so fails on a full disk. In exclusive mode the locks stay either way.
    const RecordResult locked =
        connection.Execute(fmt::format("PRAGMA {}.locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; ROLLBACK", schema));
    if (locked != RecordResult::kOk) return locked;
    Query stored = connection.Prepare(fmt::format("SELECT description FROM {}.definition", schema));
    // A definition table without a row counts as damage, just like a missing table.
    if (!stored.Next()) return stored.Result() == RecordResult::kOk ? RecordResult::kDamaged : stored.Result();
    return stored.Blob(0).toByteArray() == definition.Description() ? RecordResult::kOk
                                                                    : RecordResult::kWrongDefinition;
}

// For schema "main" and two keys this gives "INSERT INTO main.records VALUES (NULL, ?, ?, ?)": one
// parameter for the record, two for the keys.
std::string InsertText(const std::string& schema, const FileDefinition& definition) {
    std::string text = fmt::format("INSERT INTO {}.records VALUES (NULL, ?", schema);
    for (std::size_t key = 0; key < definition.keys.size(); ++key) text += ", ?";
    return text + ")";
}

// Follows the parameter order of InsertText and needs a fresh Query, because binding goes on from
// the last parameter filled.
void BindRecord(Query& query, const FileDefinition& definition, QByteArrayView record) {
    query.Bind(record);
    for (const KeyDefinition& key : definition.keys) query.Bind(key.ValueOf(record).Bytes());
}

}  // namespace kestrova::sql
