/// Tables of S-52 colours: the standard's own (.COL), and those with display colours (.PAL and .CAL).
#pragma once

#include <QLoggingCategory>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "chartengine/portrayal/palette.h"

namespace kestrova::ColorCalibrator {

/// "kestrova.colours". A missing file is normal, so nothing shows unless QT_LOGGING_RULES asks for it.
Q_DECLARE_LOGGING_CATEGORY(ColourLog)

struct tagCOLOURTABLE {
    QString token;
    QString name;
    double x = 0;  ///< CIE 1931.
    double y = 0;
    double luminance = 0;         ///< cd/m².
    std::array<int, 3> levels{};  ///< Red, green and blue.
    double difference = 0;        ///< What calibration could not make up for.
};
using ColourTable = std::vector<tagCOLOURTABLE>;

/// "DAY", "DUSK" or "NIGHT".
QString TableNameOf(ColourScheme scheme);

/// The first table whose name begins with `table_name`, up to its first entry without a token. Nothing when there is
/// none, or when the lines end before it does.
std::optional<ColourTable> ParseColTable(const QStringList& lines, const QString& table_name);
std::optional<ColourTable> ParsePalTable(const QStringList& lines, const QString& table_name);
/// The same from files.
std::optional<ColourTable> read_color_table(const QString& path, const QString& table_name);
std::optional<ColourTable> ReadPalFile(const QString& path, const QString& table_name);

/// The palette with each colour of the table in the place of its token. Unknown tokens are passed over.
Palette WithColours(Palette palette, const ColourTable& table);

}  // namespace kestrova::ColorCalibrator
