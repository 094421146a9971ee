/// The three light conditions that every colour of the program follows.
#pragma once

#include <cstdint>

namespace kestrova {

enum class ColourScheme : std::int8_t { kDay, kDusk, kNight };
inline constexpr int kColourSchemeCount = 3;

/// The scheme with this stored or listed number; anything else is the nearest one.
constexpr ColourScheme ColourSchemeOf(int index) {
    return index <= 0 ? ColourScheme::kDay : index == 1 ? ColourScheme::kDusk : ColourScheme::kNight;
}

}  // namespace kestrova
