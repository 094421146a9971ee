/// The two binary settings files, "dta4.res" and "dta42.res": each a record of fixed layout and its checksum.
#pragma once

#include <QByteArray>

#include "core/settings/setting_table.h"
#include "platform/program_folder.h"

namespace kestrova {

inline constexpr std::uint32_t SettingsCrcSeed = 3145;
inline constexpr int kValidRecordMark = 1234;

/// The value as its field will give it back: a number keeps the field's low bits, a text is cut to fit.
SettingValue FitToPlace(const SettingValue& value, const RecordPlace& place);

/// One record. It remembers the bytes that it was read from, so that the reserved ones are written back unchanged.
class SettingsRecord {
public:
    /// All zero.
    explicit SettingsRecord(SettingsRecordFile file);

    /// A missing file gives the values of a new console. A damaged one gives an empty record, which the settings file
    /// then refills.
    void Load(const ProgramFolder& folder, Settings& settings);
    /// Damaged content: the record is emptied but for the other console's address, or kept as it was read.
    enum class Damaged { kEmpty, kKept };

    /// Takes the content of a file; false when it is damaged.
    bool Decode(const QByteArray& content, Settings& settings, Damaged damaged = Damaged::kEmpty);

    /// On failure the old file stays.
    [[nodiscard]] bool Save(const ProgramFolder& folder, const Settings& settings) const;
    QByteArray Encode(const Settings& settings) const;

private:
    void Adopt(const QByteArray& image, Settings& settings);
    void Reset(Settings& settings);
    QString FileName() const;
    int Size() const;

    SettingsRecordFile file_;
    QByteArray image_;
};

struct SettingsRecords {
    SettingsRecord first{SettingsRecordFile::kFirst};
    SettingsRecord second{SettingsRecordFile::kSecond};

    void LoadSettingsRecords(const ProgramFolder& folder, Settings& settings) {
        first.Load(folder, settings);
        second.Load(folder, settings);
    }
};

}  // namespace kestrova
