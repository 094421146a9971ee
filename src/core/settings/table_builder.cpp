/*
 * Fills the setting table and gives each batch of added rows a chainable handle for refining them.
 * Add appends rows to the builder's table and returns a view of its tail; each chained call
 * changes those rows in place and returns the same handle. The order of a chain matters: placing
 * rows in a record clears the fallback of kSettings keys, so a default has to be set after it.
 */
#include "core/settings/table_builder.h"

namespace kestrova {
namespace {

int SizeOf(Storage storage, int text_size) {
    switch (storage) {
        case Storage::kByte:
        case Storage::kSignedByte: return 1;
        case Storage::kInt16: return 2;
        case Storage::kInt32:
        case Storage::kFloat: return 4;
        case Storage::kDouble: return 8;
        case Storage::kText: break;
    }
    return text_size;
}

}  // namespace

SettingRows& SettingRows::At(int offset, Storage storage, int text_size) {
    return Place({SettingsRecordFile::kFirst, offset, storage, SizeOf(storage, text_size)});
}

SettingRows& SettingRows::InSecondAt(int offset, Storage storage) {
    return Place({SettingsRecordFile::kSecond, offset, storage, SizeOf(storage, 0)});
}

SettingRows& SettingRows::Place(RecordPlace first) {
    for (Setting& row : rows_) {
        // Each row takes the running place before it moves on by the row's size: three kInt16
        // elements placed at 10 land at 10, 12 and 14.
        row.place = first;
        first.offset += first.size;
        // The record supplies the default. Calibration values are never carried over from another screen.
        if (row.key && row.key->file == KeyFile::kSettings) row.key->fallback = nullptr;
    }
    return *this;
}

SettingRows& SettingRows::Saved() {
    for (Setting& row : rows_) row.key->saved = true;
    return *this;
}

SettingRows& SettingRows::Format(KeyFormat format) {
    for (Setting& row : rows_) row.key->format = format;
    return *this;
}

SettingRows& SettingRows::FixedDefault() {
    static const Settings initial;
    // The value is read now and captured, so the fallback ignores the settings it is later called
    // with.
    for (Setting& row : rows_) row.key->fallback = [value = row.get(initial)](const Settings&) { return value; };
    return *this;
}

SettingRows& SettingRows::Default(const std::function<double(const Settings&)>& fallback) {
    for (Setting& row : rows_) row.key->fallback = fallback;
    return *this;
}

SettingRows& SettingRows::Unit(double (*from_file)(double), double (*to_file)(double)) {
    for (Setting& row : rows_) {
        row.key->from_file = from_file;
        row.key->to_file = to_file;
    }
    return *this;
}

SettingRows& SettingRows::MetresUnless(const QString& tenths_marker) {
    for (Setting& row : rows_) row.key->tenths_marker = tenths_marker;
    return *this;
}

SettingRows& SettingRows::Limits(int low, int high, std::optional<int> otherwise) {
    for (Setting& row : rows_) row.limits = SettingLimits{low, high, otherwise};
    return *this;
}

void SettingTableBuilder::Section(const QString& name, KeyFile file) {
    section_ = name;
    file_ = file;
}

// The row has no key, so only calls that do not reach through row.key, such as At and Limits, fit
// it.
SettingRows SettingTableBuilder::Derived(int (Settings_typ::*value)() const) {
    return Add(
        {Setting{.get = [value](const Settings& settings) { return static_cast<double>((settings.*value)()); }}});
}

SettingRows SettingTableBuilder::Add(std::vector<Setting> rows) {
    std::ranges::move(rows, std::back_inserter(table_));
    // Moving the elements out leaves rows.size() as it was, so the span covers just the new tail.
    // Growth of table_ may move its storage, which ends the life of earlier handles.
    return SettingRows(std::span(table_).last(rows.size()));
}

}  // namespace kestrova
