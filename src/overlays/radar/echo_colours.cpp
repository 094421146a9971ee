/*
 * Builds the 256-entry table that turns an echo level into a premultiplied colour, either as a
 * computed ramp or from a colour file. Both ways pass each level through Premultiplied and end
 * with MakeStrongestOpaque, which reads the high threshold and so must come after it is set.
 */
#include "overlays/radar/echo_colours.h"

#include <algorithm>
#include <cmath>

#include "platform/ini_file.h"

namespace kestrova {
namespace {

constexpr double kRampLevels = kEchoHighThreshold - kEchoLowThreshold;
const QString kDefaultLevelText = QStringLiteral("0,0,0,0,255");
constexpr const char* kSections[] = {"DAY Radar Colors", "DUSK Radar Colors", "NIGHT Radar Colors"};
/// By palette index 0 to 4.
constexpr int kSectionOfPalette[] = {0, 1, 2, 1, 2};

// Channels round down and alpha rounds to nearest, so that no channel exceeds alpha, as the
// premultiplied format demands: 235 at alpha 0.5 gives 117 with alpha 128.
QRgb Premultiplied(QRgb colour, double alpha) {
    alpha = std::clamp(alpha, 0.0, 1.0);
    const auto times = [alpha](int channel) {
        return static_cast<int>(std::floor(std::clamp(channel, 0, 255) * alpha));
    };
    return qRgba(times(qRed(colour)), times(qGreen(colour)), times(qBlue(colour)),
                 static_cast<int>(std::lround(alpha * 255)));
}

/// At full transparency the strongest levels show the echo colour itself.
void MakeStrongestOpaque(EchoColours& colours, double transparency) {
    if (transparency < 1.0) return;
    for (int level = colours.high_threshold; level < 256; ++level)
        colours.levels[level] = colours.echo_colour | 0xFF000000;
}

}  // namespace

EchoColours EchoColours::Ramp(QRgb colour, double transparency) {
    EchoColours colours;
    colours.echo_colour = colour | 0xFF000000;
    for (int level = 0; level < 256; ++level) {
        double alpha = 0;
        if (level >= kEchoHighThreshold) {
            alpha = transparency;
        } else if (level > kEchoLowThreshold) {
            // Level 190 lies 56 of the 112 levels up the ramp and so gets half of `transparency`.
            alpha = transparency * std::min(1.0, (level - kEchoLowThreshold) / kRampLevels);
        }
        colours.levels[level] = Premultiplied(colour, alpha);
    }
    MakeStrongestOpaque(colours, transparency);
    return colours;
}

// Fields are cut by position, at characters 2, 6, 10 and 14, not at the commas:
// `xx255,128,000,255` gives 255, 128, 0, 255. A field past the end of a short text reads as 0.
LevelColour ParseLevelColour(const QString& value) {
    LevelColour fields{};
    // Two characters that are not read, then four fields of three characters, each followed by a comma.
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const int number = value.mid(2 + 4 * i, 3).trimmed().toInt(&ok);
        fields[i] = ok ? number : 0;
    }
    return fields;
}

std::optional<EchoColours> LoadColourFile(const QString& path, int palette_index, double transparency,
                                          const EchoColours& in_force) {
    const IniFile file(path);
    const QStringList sections = file.Sections();
    const auto has = [&](const char* name) {
        return sections.contains(QString::fromLatin1(name), Qt::CaseInsensitive);
    };
    // All three sections must be there, although only one is read.
    if (!std::ranges::all_of(kSections, has)) return std::nullopt;
    const QString section = palette_index >= 0 && palette_index <= 4
                                ? QString::fromLatin1(kSections[kSectionOfPalette[palette_index]])
                                : QString();

    std::array<LevelColour, 256> read{};
    for (int level = 0; level < 256; ++level) {
        read[level] = ParseLevelColour(file.ReadString(section, QString::number(level), kDefaultLevelText));
    }
    // Starting from the colours in force keeps their thresholds where the file yields none: the
    // low one if level 0 has a nonzero alpha, the high one if all levels are alike.
    EchoColours colours = in_force;
    const LevelColour& top = read[255];
    colours.echo_colour = qRgb(top[0], top[1], top[2]);
    if (read[0][3] == 0) {
        for (int level = 0; level < 256 && read[level][3] == 0; ++level) colours.low_threshold = level;
    }
    for (int level = 0; level < 256; ++level) {
        const LevelColour& c = read[level];
        colours.levels[level] = Premultiplied(qRgb(c[0], c[1], c[2]), c[3] / 255.0 * transparency);
    }
    // If levels 250 to 255 are alike and 249 differs, the high threshold becomes 250.
    for (int level = 255; level >= 0; --level) {
        if (read[level] != top) {
            colours.high_threshold = static_cast<std::uint8_t>(std::min(255, level + 1));
            break;
        }
    }
    MakeStrongestOpaque(colours, transparency);
    return colours;
}

}  // namespace kestrova
