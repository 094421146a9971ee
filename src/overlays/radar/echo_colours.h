/// The colours of the radar echoes: for each echo level, what it lays over the chart beneath.
#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace kestrova {

inline constexpr std::uint8_t kEchoLowThreshold = 134;
inline constexpr std::uint8_t kEchoHighThreshold = 246;
/// RGB(0, 235, 0).
inline constexpr QRgb kDefaultEchoColour = 0xFF00EB00;

struct EchoColours {
    /// Premultiplied: blended over a chart pixel v, a level gives c × alpha + v × (1 − alpha) in each channel.
    std::array<QRgb, 256> levels{};
    QRgb echo_colour = kDefaultEchoColour;             ///< Of the strongest echoes.
    std::uint8_t low_threshold = kEchoLowThreshold;    ///< Levels at or below it are not drawn.
    std::uint8_t high_threshold = kEchoHighThreshold;  ///< From it up, at transparency 1, the echo colour itself.

    /// The ramp: nothing up to the low threshold, rising evenly to `transparency` at the high threshold.
    static EchoColours Ramp(QRgb colour, double transparency);
};

/// One level of a colour file: red, green, blue, alpha (0 to 255).
using LevelColour = std::array<int, 4>;

/// The colours of a radar colour file ("default.rcl"): sections "DAY Radar Colors", "DUSK Radar Colors" and "NIGHT
/// Radar Colors", one key for each level 0 to 255, values `xxRRR,GGG,BBB,AAA`. The section is chosen by the chart
/// engine's palette index (0 day, 1 and 3 dusk, 2 and 4 night). None when a section is missing: the colours in
/// force then stay.
std::optional<EchoColours> LoadColourFile(const QString& path, int palette_index, double transparency,
                                          const EchoColours& in_force);

/// A colour file's value text; a field that is not a number reads as 0.
LevelColour ParseLevelColour(const QString& value);

}  // namespace kestrova
