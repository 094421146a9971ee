/// The colours of buoys, beacons and lights, by their value of the attribute COLOUR.
#pragma once

#include <array>
#include <string_view>

#include "chartengine/portrayal/palette.h"

namespace kestrova {

struct MarkColour {
    std::string_view letters;
    ColourToken paint;
    ColourToken light;
    bool printed_black = false;  ///< On a chart without colours.
};

inline constexpr int kWhite = 1;
inline constexpr int kRed = 3;
inline constexpr int kGreen = 4;

/// An unknown value gives grey paint and a magenta light.
constexpr MarkColour MarkColourOf(int value) {
    using enum ColourToken;
    constexpr std::array<MarkColour, 14> kColours{{
        {"", CHGRF, CHMGD},
        {"W", CHWHT, LITYW},
        {"B", CHBLK, CHMGD, true},
        {"R", CHRED, LITRD},
        {"G", CHGRN, LITGN, true},
        {"Bu", RESBL, CHMGD},
        {"Y", CHYLW, LITYW},
        {"Gy", CHGRF, CHMGD},
        {"Br", LANDF, CHMGD},
        {"Am", CHYLW, LITYW},
        {"Vi", CHMGD, CHMGD},
        {"Or", CHCOR, LITYW},
        {"Mg", CHMGD, CHMGD},
        {"Pk", CHMGF, CHMGD},
    }};
    return kColours[value > 0 && value < static_cast<int>(kColours.size()) ? value : 0];
}

}  // namespace kestrova
