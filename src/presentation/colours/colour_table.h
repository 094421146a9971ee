/// Tables of S-52 colours: the standard's own (.COL), and those with display colours (.PAL and .CAL).
#pragma once

#include <QLoggingCategory>
#include <QStringList>
#include <array>
#include <cstdint>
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

/// An S-52 table and the white that its colour differences are reckoned against.
struct S52ColourTable {
    ColourTable colours;
    /// The largest luminance of every line of the table, those after its first line without a token included.
    double reference_white = 0;
};

/// A display colour by its slot in the chart engine's palettes.
struct tagCALCOLOR {
    static constexpr std::int32_t kNoSlot = -1;  ///< A token that the palettes do not know.

    std::int32_t index = kNoSlot;
    std::uint32_t colour = 0;  ///< Red in the lowest byte, then green, then blue; the top byte 0.
};

/// "DAY", "DUSK" or "NIGHT".
QString TableNameOf(ColourScheme scheme);

/// The first table whose name begins with `table_name`, up to its first entry without a token. Nothing when there is
/// none, or when the lines end before it does.
std::optional<S52ColourTable> ParseColTable(const QStringList& lines, const QString& table_name);
std::optional<ColourTable> ParsePalTable(const QStringList& lines, const QString& table_name);
/// The same from files.
std::optional<S52ColourTable> read_color_table(const QString& path, const QString& table_name);
std::optional<ColourTable> ReadPalFile(const QString& path, const QString& table_name);

/// One entry per colour of the table, in the table's order, up to the first entry without a token.
std::vector<tagCALCOLOR> TableToCalColors(const ColourTable& table);

/// The palette with each colour of the table in the place of its token. Unknown tokens are passed over.
Palette WithColours(Palette palette, const ColourTable& table);

}  // namespace kestrova::ColorCalibrator
