/// The little of SQLite that the record files need. Not for use outside this folder.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/records/record_definition.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kestrova::sql {

/// One use of a prepared statement.
class Query {
public:
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    ~Query();

    /// Each call fills the next parameter.
    Query& Bind(std::int64_t value);
    Query& Bind(QByteArrayView blob);
    Query& BindText(const QString& text);

    /// True while there is a row. After false, Result() tells the end from a failure.
    bool Next();
    RecordResult Run();
    RecordResult Result() const { return result_; }

    std::int64_t Integer(int column) const;
    /// Valid until the next row.
    QByteArrayView Blob(int column) const;

private:
    friend class Connection;
    Query(sqlite3_stmt* statement, bool owned, RecordResult result)
        : statement_(statement), owned_(owned), result_(result) {}

    sqlite3_stmt* statement_;
    bool owned_;
    RecordResult result_;
    int bound_ = 0;
};

class Connection {
public:
    enum class Mode { kExisting, kCreate };

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Close(); }

    RecordResult Open(const QString& path, Mode mode);
    void Close();
    bool IsOpen() const { return database_ != nullptr; }
    bool InTransaction() const;

    /// Statements are kept for their next use. The same text may run again while it is being read.
    Query Prepare(const std::string& text);
    /// Runs statements that have no parameters.
    RecordResult Execute(const std::string& text);
    /// The number of rows that the last statement changed.
    int Changes() const;

private:
    sqlite3* database_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

/// Takes the file's lock for as long as the connection lasts, and compares its stored definition.
RecordResult LockAndCheck(Connection& connection, const std::string& schema, const FileDefinition& definition);
/// The statement that adds a record: its bytes, then each of its keys.
std::string InsertText(const std::string& schema, const FileDefinition& definition);
void BindRecord(Query& query, const FileDefinition& definition, QByteArrayView record);

}  // namespace kestrova::sql
