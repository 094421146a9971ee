/// One open file of records, read and written by key.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/records/record_definition.h"

namespace kestrova {

namespace sql {
class Connection;
}

/// Belongs to a RecordStore. Outside a transaction every change is on disk when the call returns.
class RecordFile {
public:
    /// Gets each record, which is valid during the call only, and returns false to stop. It may read, but not write.
    using Visitor = std::function<bool(QByteArrayView record)>;

    RecordFile(sql::Connection& connection, std::string schema, FileDefinition definition);

    RecordResult Add(QByteArrayView record);
    /// Replaces the record that has the same value of the unique `key`.
    RecordResult Rewrite(int key, QByteArrayView record);
    /// Deletes every record whose key begins with `prefix`. It is no failure if there is none.
    RecordResult Delete(int key, const KeyValue& prefix);

    /// Reads the first record whose key begins with `prefix`.
    RecordResult Find(int key, const KeyValue& prefix, QByteArray& record) const;
    /// Visits, in key order, the records whose key begins with `prefix`. An empty prefix gives all.
    RecordResult ForEach(int key, const KeyValue& prefix, const Visitor& visit) const;
    /// Visits the records from the key `first` to the last one whose key begins with `last`.
    RecordResult ForRange(int key, const KeyValue& first, const KeyValue& last, const Visitor& visit) const;

private:
    friend class RecordCursor;

    sql::Connection& connection_;
    std::string schema_;
    FileDefinition definition_;
    std::string insert_;
};

/// A place in the order of one key. It is only a remembered key value, so it outlives deletes, rewrites and other
/// reads. A move that finds nothing leaves it where it was.
class RecordCursor {
public:
    RecordCursor(const RecordFile& file, int key) : file_(file), key_(key) {}

    std::optional<QByteArray> First() { return AtOrAfter({}); }
    std::optional<QByteArray> AtOrAfter(const KeyValue& value);
    std::optional<QByteArray> After(const KeyValue& value);
    std::optional<QByteArray> AtOrBefore(const KeyValue& value);
    std::optional<QByteArray> Before(const KeyValue& value);
    /// Goes to the record that has `value` in another key, which must be unique.
    std::optional<QByteArray> MoveTo(int other_key, const KeyValue& value);
    std::optional<QByteArray> Next();
    std::optional<QByteArray> Previous();

    /// Why the last move gave nothing: kNotFound at either end, else a failure.
    RecordResult Result() const { return result_; }

private:
    enum class Way { kUp, kDown };
    std::optional<QByteArray> Step(Way way, QByteArrayView from_value, std::int64_t from_row);
    std::optional<QByteArray> Read(const std::string& condition, QByteArrayView value, std::int64_t row);

    const RecordFile& file_;
    int key_;
    QByteArray value_;
    std::int64_t row_ = 0;  ///< Orders the records that share a key value.
    RecordResult result_ = RecordResult::kOk;
};

}  // namespace kestrova
