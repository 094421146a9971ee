/// The lights in and around a view, reduced to what it takes to flash them and draw their sectors.
#pragma once

#include <QPoint>
#include <QString>
#include <optional>
#include <vector>

#include "chartengine/cell/feature.h"

namespace kestrova {

struct Scene;

/// The values are colour role numbers.
enum class LightColour : std::uint8_t { kNone = 0, kRed = 1, kGreen = 3, kWhite = 4, kOrange = 7 };

/// One sector of a light, or an all-round light.
struct LightRecord {
    static constexpr std::uint8_t kAbsent = 255;      ///< As period, character or group.
    static constexpr std::uint8_t kOwnRhythm = 8;     ///< As period class: quick and Morse lights.
    static constexpr std::uint8_t kNotFlashed = 9;    ///< As period class.
    static constexpr std::uint8_t kMorseA = 165;      ///< As group.
    static constexpr std::uint8_t kMorseU = 185;      ///< As group.
    static constexpr std::uint8_t kOtherGroup = 195;  ///< As group: "(2+1)", "(K)".
    static constexpr int kNoSector = 1800;            ///< As both limits.

    std::uint8_t period_class = kNotFlashed;  ///< 0 to 7 by the length of the period.
    LightColour colour = LightColour::kNone;
    std::uint8_t pattern = 0;          ///< The bit that selects its rhythm within the period class.
    std::uint8_t range = 20;           ///< Tenths of a mile; 255 is 25.5 miles or more.
    std::uint8_t period = kAbsent;     ///< Whole seconds.
    std::uint8_t character = kAbsent;  ///< LITCHR.
    std::uint8_t group = kAbsent;      ///< The number of flashes.
    std::int16_t height = 30;          ///< Tenths of a metre.
    /// Bearings from the light in tenths of a degree, clockwise from start to end.
    int sector_start = kNoSector;
    int sector_end = kNoSector;
    QPoint pixel;  ///< In the picture that was searched.
    GeoPoint position;
    int colour_code = 0;  ///< COLOUR, which tells yellow from white and blue from green.
};

struct LightName {
    QString name;
    GeoPoint position;
};

struct ChartLights {
    /// A list that would reach this length is left empty: so many could not be told apart.
    static constexpr std::size_t kLimit = 750;

    std::vector<LightRecord> lights;  ///< Those of one position together.
    std::vector<LightName> names;     ///< Only inside `named_area`.
};

/// Nothing for a floodlight.
std::optional<LightRecord> DescribeLight(const Feature& light);

/// The lights in the picture enlarged by `zoom_factor`, whatever the display category.
ChartLights CollectLights(const Scene& scene, double zoom_factor, const GeoRect& named_area);

}  // namespace kestrova
