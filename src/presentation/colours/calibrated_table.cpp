/*
 * Gets the colours of a scheme for this monitor. GetCalibratedTable takes the first ready .PAL
 * table that can be read and otherwise lets Calibrate work them out from the monitor's
 * measurements and a .COL table. A result that was worked out is also reported in a .CAL file.
 * Failures in Calibrate go to the log and come back as no table, so callers need a fallback of
 * their own.
 */
#include "presentation/colours/calibrated_table.h"

#include <QFile>

#include "platform/files.h"
#include "platform/text.h"
#include "presentation/colours/monitor_file.h"

namespace kestrova::ColorCalibrator {
namespace {

QString FileStem(Presentation presentation, ColourScheme scheme) {
    return (presentation == Presentation::kS52 ? "S52-" : "INT1-") + TableNameOf(scheme);
}

constexpr char kNoInputFile[] =
    "<ColorCalibrator GetCalibratedTable> Error: cannot read Presentation Library input file";

// Returns the empty result itself, so that a caller can log and leave in one statement.
std::optional<ColourTable> Fail(const char* text) {
    qCDebug(ColourLog).noquote() << text;
    return std::nullopt;
}

std::optional<ColourTable> Calibrate(const MonitorFile& monitor, const QString& col_file, const QString& table_name) {
    const auto count = monitor.ReadConfigValue("general", "count");
    if (!count) return Fail("<ColorCalibrator GetCalibratedTable> Error: cannot read configuration file");
    const auto phosphors = monitor.ReadPhosphorChromaticities();
    if (!phosphors) return Fail("<ColorCalibrator GetCalibratedTable> Error: cannot read phosphor chromticities");
    // Widened before the addition: LeadingInt saturates at 2147483647, and one more would overflow
    // 32 bits.
    const auto luminances = monitor.ReadLuminanceTable(std::int64_t{LeadingInt(*count)} + 1);
    if (!luminances)
        return Fail("<ColorCalibrator GetCalibratedTable> Error: cannot read luminance configuration information");
    auto table = read_color_table(col_file, table_name);
    if (!table) return Fail(kNoInputFile);
    const auto normal = CreateNormalMatrix(*phosphors);
    if (!normal) return Fail("<ColorCalibrator GetCalibratedTable> Error: cannot create normal matrix");
    const auto inverse = InvertMatrix(*normal);
    if (!inverse) return Fail("<ColorCalibrator GetCalibratedTable> Error: cannot create inverted matrix");

    // The entries are changed in place, and one that cannot be calibrated gives up the whole
    // table, so no mix of old and new levels gets out.
    for (tagCOLOURTABLE& entry : table->colours) {
        if (!CalibrateEntry(*normal, *inverse, entry, *luminances, table->reference_white)) {
            return Fail(kNoInputFile);
        }
    }
    // A member of a local object is not moved by a plain return; without std::move the table would
    // be copied.
    return std::move(table->colours);
}

/// An existing report is never replaced.
bool WriteCalTable(const QString& path, const ColourTable& table, const QString& table_name,
                   const MonitorFile& monitor) {
    // False is kept for a report that could not be saved. One that exists already, or whose format
    // does not fit, counts as success.
    if (QFile::exists(path)) return true;
    const auto lines = monitor.CalTableLines(table, table_name);
    if (lines) return SaveTextLines(path, *lines);
    // The colours are sound all the same.
    qCWarning(ColourLog).noquote() << "output_format does not fit the values of a colour;" << path << "is not written";
    return true;
}

}  // namespace

QString PalFileName(Presentation presentation, ColourScheme scheme) {
    return FileStem(presentation, scheme) + ".PAL";
}

QStringList PalFilesOf(const QString& colour_folder, Presentation presentation, ColourScheme scheme) {
    const QString name = PalFileName(presentation, scheme);
    const QString automatic = FindPathIgnoringCase(colour_folder, "Auto_" + name);
    // The plain path is listed whether or not the file exists; the caller goes on to calibration
    // when no path yields a table.
    QStringList paths{FindPathIgnoringCase(colour_folder, name)};
    if (presentation == Presentation::kS52 && QFile::exists(automatic)) paths.prepend(automatic);
    return paths;
}

std::optional<ColourTable> GetCalibratedTable(const QString& colour_folder, ColourScheme scheme,
                                              Presentation presentation) {
    const QString name = TableNameOf(scheme);
    // A ready table ends the search here: nothing is calibrated and no report is written.
    for (const QString& path : PalFilesOf(colour_folder, presentation, scheme)) {
        if (auto table = ReadPalFile(path, name)) return table;
    }
    const auto path_of = [&](const QString& file) { return FindPathIgnoringCase(colour_folder, file); };
    // A .MON file that cannot be read becomes a monitor without lines, and it is left to Calibrate
    // to report what it lacks.
    const MonitorFile monitor(ReadTextLines(path_of(name + ".MON")).value_or(QStringList()));
    // The source is the S-52 table for either presentation, while the report bears the one asked
    // for: INT1 by day reads S52-DAY.COL and writes INT1-DAY.CAL.
    auto table = Calibrate(monitor, path_of(FileStem(Presentation::kS52, scheme) + ".COL"), name);
    // A report that cannot be saved costs the caller the table too.
    if (table && !WriteCalTable(path_of(FileStem(presentation, scheme) + ".CAL"), *table, name, monitor)) table.reset();
    return table;
}

}  // namespace kestrova::ColorCalibrator
