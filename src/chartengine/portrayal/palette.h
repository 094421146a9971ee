/// The S-52 colour tokens and the palettes that give them their colours.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/colours/palette.h"

namespace kestrova {

/// Exact, case included. "RES04" and "RES05" are older names of BKAJ1 and BKAJ2.
std::optional<ColourToken> FindColourToken(std::string_view name);

/// The look of the chart: the ECDIS standard, or that of the international paper chart.
enum class Presentation : std::uint8_t { kS52, kInt1 };

/// The five palettes of a presentation. The day, dusk and night schemes use 0, 3 and 4.
enum class PaletteIndex : std::uint8_t { kDay, kDayBlackBack, kDayWhiteBack, kDusk, kNight };
inline constexpr int kPaletteCount = 5;

/// The colours that the engine uses when no palette file gives others.
Palette BuiltInPalette(Presentation presentation, PaletteIndex index);

}  // namespace kestrova
