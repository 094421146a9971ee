/*
 * Walks the rows of the setting table and moves their values between the ini files and Settings.
 * On reading, a value is parsed in the file's unit, converted, fitted to its place in the record
 * and then set; writing converts it back and turns it into text or a number. Numbers of every
 * format travel as double, and texts as QString. Rows without a key are passed over.
 */
#include "core/settings/setting_keys.h"

#include "core/settings/settings_records.h"
#include "platform/date_time.h"
#include "platform/ini_file.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr char kDateTimeFormat[] = "yyyy-MM-dd HH:mm:ss";

/// Files from other computers may hold the short forms of their countries.
std::optional<double> ParseDateTime(const QString& text) {
    const QString date_text = text.section(' ', 0, 0);
    // A missing or unreadable time counts as midnight; only the date decides whether there is a
    // value.
    const QTime time = QTime::fromString(text.section(' ', 1), "H:mm:ss");
    for (const char* format : {"yyyy-MM-dd", "d.M.yyyy", "d/M/yyyy"}) {
        const QDate date = QDate::fromString(date_text, format);
        if (date.isValid()) return ToDayCount(QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC));
    }
    return std::nullopt;
}

std::optional<double> IntegerInFile(const IniFile& ini, const SettingKey& key) {
    // Only a number comes back the same whatever the fallback.
    const int number = ini.ReadInteger(key.section, key.name, 0);
    if (number != ini.ReadInteger(key.section, key.name, 1)) return std::nullopt;
    return number;
}

// A converter of the key's own goes before the marker. Without the marker the file holds whole
// metres, so 6 becomes 60; with it the number is already in tenths.
SettingValue ToSettingUnit(const IniFile& ini, const SettingKey& key, const SettingValue& value) {
    if (key.from_file) return key.from_file(std::get<double>(value));
    if (!key.tenths_marker.isEmpty() && !ini.ReadBool(key.section, key.tenths_marker, false)) {
        return std::get<double>(value) * 10;
    }
    return value;
}

void WriteKey(IniFile& ini, const SettingKey& key, const SettingValue& value) {
    if (key.format == KeyFormat::kText) {
        ini.WriteString(key.section, key.name, std::get<QString>(value));
        return;
    }
    const double number = key.to_file ? key.to_file(std::get<double>(value)) : std::get<double>(value);
    switch (key.format) {
        case KeyFormat::kReal: ini.WriteReal(key.section, key.name, number); break;
        case KeyFormat::kDateTime:
            ini.WriteString(key.section, key.name, FromDayCount(number).toString(kDateTimeFormat));
            break;
        // Takes integers and switches alike. The cast drops decimals, it does not round.
        default: ini.WriteInteger(key.section, key.name, static_cast<std::int64_t>(number));
    }
}

}  // namespace

// A missing key and an unreadable value both give nothing, so the caller treats them the same. For
// a switch any number but 0 is on.
std::optional<SettingValue> ValueInFile(const IniFile& ini, const SettingKey& key) {
    const auto text = ini.Value(key.section, key.name);
    if (!text) return std::nullopt;
    switch (key.format) {
        case KeyFormat::kInteger: return IntegerInFile(ini, key);
        case KeyFormat::kBool:
            if (const auto number = IntegerInFile(ini, key)) return *number != 0 ? 1.0 : 0.0;
            return std::nullopt;
        case KeyFormat::kReal: return ParseReal(*text);
        case KeyFormat::kDateTime: return ParseDateTime(*text);
        case KeyFormat::kText: break;
    }
    return *text;
}

void ReadSettingKey(const IniFile& ini, const Setting& row, Settings& settings) {
    if (const auto found = ValueInFile(ini, *row.key)) {
        const SettingValue value = ToSettingUnit(ini, *row.key, *found);
        row.set(settings, row.place ? FitToPlace(value, *row.place) : value);
    } else if (row.key->fallback) {
        // Without a fallback the setting keeps its value. A fallback may look at other settings,
        // so those must have been read before this row.
        row.set(settings, row.key->fallback(settings));
    }
}

void WriteSettingKey(IniFile& ini, const Setting& row, const Settings& settings) {
    WriteKey(ini, *row.key, row.get(settings));
    // Without the marker the next reading would multiply by ten once more and turn 60 into 600.
    if (!row.key->tenths_marker.isEmpty()) ini.WriteBool(row.key->section, row.key->tenths_marker, true);
}

void ReadSettingKeys(const IniFile& ini, KeyFile file, Settings& settings) {
    for (const Setting& row : SettingTable()) {
        if (row.key && row.key->file == file) ReadSettingKey(ini, row, settings);
    }
}

void WriteOperatorKeys(IniFile& ini, const Settings& settings, OperatorSections sections) {
    const bool ship_data = sections == OperatorSections::kShipData;
    for (const Setting& row : SettingTable()) {
        // The two choices of `sections` together write each saved row once. The file of a row is
        // not checked; calibration rows stay out because none of them is marked Saved.
        if (row.key && row.key->saved && (row.key->section == "ShipData") == ship_data)
            WriteSettingKey(ini, row, settings);
    }
}

}  // namespace kestrova
