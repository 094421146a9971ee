/*
 * Turns record operations into SQL on a table whose column kN holds the encoded value of key N and
 * whose seq numbers the rows. RecordFile looks up a prefix as a span of key values. RecordCursor
 * keeps no query open: it remembers the key value and row of the last record found, and each move
 * runs a new query for one row. Reads in both report kDamaged for a stored record that the
 * definition does not accept.
 */
#include "platform/records/record_file.h"

#include <fmt/format.h>

#include "platform/records/sql.h"

namespace kestrova {
namespace {

// Row bounds to pair with a key value: one lies ahead of the rows that share the value, the other
// behind them.
constexpr std::int64_t kBeforeAllRows = 0;
constexpr std::int64_t kAfterAllRows = INT64_MAX;

/// Sorts after every key that begins with the prefix, and before every greater one.
QByteArray EndOfPrefix(const KeyValue& prefix) {
    constexpr int kLongerThanAnyKey = 64;
    // The prefix 80 00 00 05 gets 60 bytes of FF behind it, so the key 80 00 00 05 80 01 sorts
    // below the result and 80 00 00 06 above it.
    return prefix.Bytes().leftJustified(kLongerThanAnyKey, '\xFF');
}

}  // namespace

// The insert text is built from the members, as the parameters are moved from by then, so insert_
// must stay declared after them.
RecordFile::RecordFile(sql::Connection& connection, std::string schema, FileDefinition definition)
    : connection_(connection),
      schema_(std::move(schema)),
      definition_(std::move(definition)),
      insert_(sql::InsertText(schema_, definition_)) {}

RecordResult RecordFile::Add(QByteArrayView record) {
    if (!definition_.Accepts(record)) return RecordResult::kBadLength;
    sql::Query insert = connection_.Prepare(insert_);
    sql::BindRecord(insert, definition_, record);
    return insert.Run();
}

RecordResult RecordFile::Rewrite(int key, QByteArrayView record) {
    if (!definition_.Accepts(record)) return RecordResult::kBadLength;
    std::string text = fmt::format("UPDATE {}.records SET data = ?", schema_);
    for (std::size_t column = 0; column < definition_.keys.size(); ++column) text += fmt::format(", k{} = ?", column);
    sql::Query update = connection_.Prepare(text + fmt::format(" WHERE k{} = ?", key));
    sql::BindRecord(update, definition_, record);
    const RecordResult result = update.Bind(definition_.keys.at(key).ValueOf(record).Bytes()).Run();
    // An UPDATE that matches no row still succeeds in SQL, so the count of changed rows tells
    // whether the record was there.
    return result == RecordResult::kOk && connection_.Changes() == 0 ? RecordResult::kNotFound : result;
}

RecordResult RecordFile::Delete(int key, const KeyValue& prefix) {
    return connection_.Prepare(fmt::format("DELETE FROM {}.records WHERE k{} BETWEEN ? AND ?", schema_, key))
        .Bind(prefix.Bytes())
        .Bind(EndOfPrefix(prefix))
        .Run();
}

RecordResult RecordFile::Find(int key, const KeyValue& prefix, QByteArray& record) const {
    bool found = false;
    const RecordResult result = ForEach(key, prefix, [&](QByteArrayView bytes) {
        record = bytes.toByteArray();
        found = true;
        return false;
    });
    return result == RecordResult::kOk && !found ? RecordResult::kNotFound : result;
}

RecordResult RecordFile::ForEach(int key, const KeyValue& prefix, const Visitor& visit) const {
    return ForRange(key, prefix, prefix, visit);
}

RecordResult RecordFile::ForRange(int key, const KeyValue& first, const KeyValue& last, const Visitor& visit) const {
    sql::Query query = connection_.Prepare(
        fmt::format("SELECT data FROM {0}.records WHERE k{1} BETWEEN ? AND ? ORDER BY k{1}", schema_, key));
    query.Bind(first.Bytes()).Bind(EndOfPrefix(last));
    while (query.Next()) {
        if (!definition_.Accepts(query.Blob(0))) return RecordResult::kDamaged;
        if (!visit(query.Blob(0))) break;
    }
    return query.Result();
}

std::optional<QByteArray> RecordCursor::AtOrAfter(const KeyValue& value) {
    return Step(Way::kUp, value.Bytes(), kBeforeAllRows);
}

std::optional<QByteArray> RecordCursor::After(const KeyValue& value) {
    // Starting at the padded end passes over all records whose key begins with the value, also
    // when it holds only the first segments.
    return Step(Way::kUp, EndOfPrefix(value), kAfterAllRows);
}

std::optional<QByteArray> RecordCursor::AtOrBefore(const KeyValue& value) {
    return Step(Way::kDown, EndOfPrefix(value), kAfterAllRows);
}

std::optional<QByteArray> RecordCursor::Before(const KeyValue& value) {
    return Step(Way::kDown, value.Bytes(), kBeforeAllRows);
}

std::optional<QByteArray> RecordCursor::MoveTo(int other_key, const KeyValue& value) {
    // Read binds a row too, which the test on seq takes up. It selects the cursor's own key, so
    // Next goes on in that order.
    return Read(fmt::format("k{} = ? AND seq > ?", other_key), value.Bytes(), kBeforeAllRows);
}

std::optional<QByteArray> RecordCursor::Next() {
    return Step(Way::kUp, value_, row_);
}

std::optional<QByteArray> RecordCursor::Previous() {
    return Step(Way::kDown, value_, row_);
}

std::optional<QByteArray> RecordCursor::Step(Way way, QByteArrayView from_value, std::int64_t from_row) {
    // With a unique key the row must not count: a record that was deleted and added again is not the next one.
    const bool unique = !file_.definition_.keys.at(key_).duplicates;
    // Say a record at row 7 was deleted and added again as row 9: going up, (key, 9) > (key, 7)
    // would give it twice, while the greatest row number passes it. A zero stays as it is, since
    // AtOrAfter must still meet a record equal to its value.
    if (unique && from_row != kBeforeAllRows) from_row = way == Way::kUp ? kAfterAllRows : kBeforeAllRows;
    const std::string condition = way == Way::kUp
                                      ? fmt::format("(k{0}, seq) > (?, ?) ORDER BY k{0}, seq", key_)
                                      : fmt::format("(k{0}, seq) < (?, ?) ORDER BY k{0} DESC, seq DESC", key_);
    return Read(condition, from_value, from_row);
}

std::optional<QByteArray> RecordCursor::Read(const std::string& condition, QByteArrayView value, std::int64_t row) {
    sql::Query query = file_.connection_.Prepare(
        fmt::format("SELECT data, k{}, seq FROM {}.records WHERE {} LIMIT 1", key_, file_.schema_, condition));
    if (!query.Bind(value).Bind(row).Next()) {
        // A failed query also ends without a row, so its own result tells a failure from the end
        // of the records.
        result_ = query.Result() == RecordResult::kOk ? RecordResult::kNotFound : query.Result();
        return std::nullopt;
    }
    result_ = file_.definition_.Accepts(query.Blob(0)) ? RecordResult::kOk : RecordResult::kDamaged;
    if (result_ != RecordResult::kOk) return std::nullopt;
    value_ = query.Blob(1).toByteArray();
    row_ = query.Integer(2);
    return query.Blob(0).toByteArray();
}

}  // namespace kestrova
