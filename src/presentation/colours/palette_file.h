/// The application palette files: for each presentation its five palettes, as lists of colours in token order.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "chartengine/portrayal/palette.h"
#include "platform/ini_file.h"

namespace kestrova {

/// The palette that a colour scheme uses. A scheme beyond day or night, as a stored number may give, is taken as that.
constexpr PaletteIndex PaletteIndexOf(ColourScheme scheme) {
    constexpr PaletteIndex kIndexes[] = {PaletteIndex::kDay, PaletteIndex::kDusk, PaletteIndex::kNight};
    return kIndexes[std::clamp(static_cast<int>(scheme), 0, static_cast<int>(std::size(kIndexes)) - 1)];
}

/// A presentation, as the palette files know it.
struct PaletteSource {
    QString section;
    /// Whose colour tables adapt it to the monitor. Without any it is brightened by the monitor's background levels.
    std::optional<Presentation> tables;
    std::array<Palette, kPaletteCount> built_in;
};

QString PaletteSectionOf(Presentation presentation);
/// The two presentations of the chart.
std::vector<PaletteSource> BuiltInPresentations();

/// Empty when the section or the list is missing. An item that cannot be read is black, and keeps its place.
std::vector<QRgb> ReadPaletteFile(const IniFile& file, const QString& section, PaletteIndex index);

namespace ColorCalibrator {

enum class PaletteWriting {
    kWritten,
    kInvalidArgument,  ///< No file or folder named, or no presentation to write. Nothing is read or written.
    kInputMissing,     ///< One of the six colour tables, or the monitor's configuration.
    kFailed,           ///< A table could not be read, or the file not written.
};

/// With `calibrate` the colours are adapted to the monitor. Unless it succeeds, the old file stays as it was.
PaletteWriting WriteAutoPalettes(const QString& output_file, const QString& colour_folder,
                                 std::span<const PaletteSource> presentations, bool calibrate);

}  // namespace ColorCalibrator
}  // namespace kestrova
