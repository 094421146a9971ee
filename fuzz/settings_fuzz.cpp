/// Takes the input as each of the settings files in turn, and checks that what was read can be saved and read again.

#include <cstdlib>

#include "core/crc32.h"
#include "core/settings/navtex_stations.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_loader.h"
#include "core/settings/settings_records.h"
#include "platform/byte_io.h"
#include "platform/ini_file.h"
#include "platform/text.h"

namespace kestrova {
namespace {

void ReadAsRecord(SettingsRecordFile file, const QByteArray& input, Settings& settings) {
    SettingsRecord record(file);
    record.Decode(input, settings);

    // Chance finds no checksum, so the input is also given the right one. The fields lie towards the end.
    const qsizetype size = record.Encode(settings).size() - 4;
    const QByteArray image =
        input.isEmpty() ? QByteArray(size, 0) : input.repeated(size / input.size() + 1).right(size);
    ByteWriter sound(image);
    sound.Seek(size).Write<std::uint32_t>(Crc32Update(image, SettingsCrcSeed));
    if (!record.Decode(sound.Bytes(), settings)) std::abort();
}

void Run(const QByteArray& input) {
    Settings settings;
    for (const SettingsRecordFile file : {SettingsRecordFile::kFirst, SettingsRecordFile::kSecond})
        ReadAsRecord(file, input, settings);

    IniFile ini = IniFile::FromBytes(input);
    ApplySettingsFile(ini, settings);
    ApplyMonitorCalibration(ini, settings);
    ParseNavtexStations(SplitLines(FromCp1252(input)));

    WriteOperatorKeys(ini, settings, OperatorSections::kShipData);
    WriteOperatorKeys(ini, settings, OperatorSections::kOthers);
    Settings next;
    for (const SettingsRecordFile file : {SettingsRecordFile::kFirst, SettingsRecordFile::kSecond}) {
        SettingsRecord record(file);
        if (!record.Decode(record.Encode(settings), next)) std::abort();
    }
    ApplySettingsFile(IniFile::FromBytes(ini.ToBytes()), next);
    if (next.safety != settings.safety || next.draught != settings.draught) std::abort();
}

}  // namespace
}  // namespace kestrova

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kestrova::Run(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
