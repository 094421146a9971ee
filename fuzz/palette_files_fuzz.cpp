/// Feeds the same bytes to every reader of the Color folder, and calibrates with whatever they make of them.
#include "platform/text.h"
#include "presentation/colours/monitor_file.h"
#include "presentation/colours/palette_file.h"

using namespace kestrova;
using namespace kestrova::ColorCalibrator;

namespace {

// The table is taken by value, so calibration changes this copy and the caller's table stays as it
// was read.
void CalibrateTable(ColourTable table, const MonitorFile& monitor) {
    const auto phosphors = monitor.ReadPhosphorChromaticities();
    // A step that fails gives nullopt and the later ones pass it on, so testing inverse below
    // covers phosphors and normal too.
    const auto normal = phosphors ? CreateNormalMatrix(*phosphors) : std::nullopt;
    const auto inverse = normal ? InvertMatrix(*normal) : std::nullopt;
    const auto luminances = monitor.ReadLuminanceTable(256);
    if (!inverse || !luminances) return;
    for (tagCOLOURTABLE& entry : table) CalibrateEntry(*normal, *inverse, entry, *luminances, 100);
    monitor.CalTableLines(table, "DAY");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QRgb colour : ReadPaletteFile(IniFile::FromBytes(bytes), "S52", PaletteIndex::kDusk)) {
        // The second argument runs from 1 to 255 and is never 0: size 254 gives 255, size 255
        // gives 1 again.
        Brightened(colour, 1 + static_cast<int>(size % 255));
    }

    const QStringList lines = SplitLines(FromCp1252(bytes));
    const MonitorFile monitor(lines);
    const auto s52_table = ParseColTable(lines, "DAY");
    // Both readers get the same lines; one that makes nothing of them leaves an empty optional,
    // which is skipped.
    for (const auto& table :
         {ParsePalTable(lines, "DAY"), s52_table ? std::optional(s52_table->colours) : std::nullopt}) {
        if (!table) continue;
        WithColours({}, *table);
        CalibrateTable(*table, monitor);
    }
    return 0;
}
