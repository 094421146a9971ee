/// The two binary settings files, "dta4.res" and "dta42.res": each a record of fixed layout and its checksum.
#pragma once

#include <QByteArray>

#include "core/settings/setting_table.h"
#include "platform/program_folder.h"

namespace kestrova {

class IniFile;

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

    /// The ten destinations, newest first, that older versions kept over bytes 12922 to 13131 of the first record.
    std::array<QString, 10> OldDestinations() const;
    /// Gives those bytes back to the target-list byte and the reserved bytes: the next save writes them as zero.
    void ForgetOldDestinations();

private:
    void Adopt(const QByteArray& image, Settings& settings);
    void Reset(Settings& settings);
    QString FileName() const;
    int Size() const;

    SettingsRecordFile file_;
    QByteArray image_;
};

/// The destinations move from the first record to the settings file. A settings file that has none of them yet takes
/// the record's; once it has them, the record's old copy is cleared. So neither a save that stops half-way nor the
/// setup program, which keeps the record's reserved bytes, loses them.
void MoveOldDestinations(const IniFile& settings_file, SettingsRecord& record, Settings& settings);

struct SettingsRecords {
    SettingsRecord first{SettingsRecordFile::kFirst};
    SettingsRecord second{SettingsRecordFile::kSecond};

    void LoadSettingsRecords(const ProgramFolder& folder, Settings& settings) {
        first.Load(folder, settings);
        second.Load(folder, settings);
    }
};

}  // namespace kestrova
