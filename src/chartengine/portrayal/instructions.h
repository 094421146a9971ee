/// What the portrayal asks the renderer to draw for an object. Lengths are pixels at the normal symbol size.
#pragma once

#include <QPointF>
#include <QString>
#include <array>
#include <optional>
#include <variant>
#include <vector>

#include "chartengine/portrayal/symbol_library.h"

namespace kestrova {

struct AreaFill {
    ColourToken colour{};
    std::uint8_t opacity = 255;
};

struct AreaPattern {
    const Symbol* symbol = nullptr;
};

/// Follows a line, or the boundary of an area.
struct Pen {
    const LineShape* shape = nullptr;
    float width = 1;
    ColourToken colour{};
};

/// The colours in which a buoy, beacon or flare is painted.
struct Paintwork {
    enum class Bands : std::uint8_t { kHorizontal, kVertical, kSquared, kBorder };

    std::array<ColourToken, 4> colours{};
    std::uint8_t count = 0;
    Bands bands = Bands::kHorizontal;

    auto operator<=>(const Paintwork&) const = default;
    static Paintwork Plain(ColourToken colour) { return {.colours = {colour}, .count = 1}; }
};

struct PointMark {
    enum class Role : std::uint8_t {
        kObject,    ///< Stands at the object's position.
        kAid,       ///< The same, over other symbols of its layer.
        kRim,       ///< The same, beneath: the rims of symbols that overlap merge into one outline.
        kAreaNote,  ///< Says what kind of area this is: anywhere in its visible part, and only where there is room.
    };

    const Symbol* symbol = nullptr;
    Role role = Role::kObject;
    Paintwork paintwork = {};
    std::optional<double> bearing = {};  ///< The symbol's top points this way, true; it turns with the chart.
    double lean = 0;                     ///< Degrees clockwise on the screen.
    QPointF offset = {};
};

enum class ChartTextStyle : std::uint8_t { kSmall, kSmallItalic, kPlain, kItalic, kTown, kSea };

struct Label {
    /// When labels compete for room the earlier kind wins.
    enum class Kind : std::uint8_t {
        kImportant,
        kAid,
        kLight,
        kTown,
        kPlace,
        kMinorPlace,
        kAreaDepth,
        kContour,
        kDetail
    };

    QString text;
    Kind kind = Kind::kDetail;
    ChartTextStyle style = ChartTextStyle::kSmall;
    ColourToken colour = ColourToken::CHBLK;
};

/// The depth over a danger, written as a sounding on its symbol.
struct DangerDepth {
    double metres = 0;
};

/// Every sounding of a cluster.
struct SoundingField {};

/// The arc of a light's sector and the lines of its limits. Bearings are true, from the light, clockwise.
struct LightSector {
    double from = 0;
    double sweep = 0;  ///< 360 for a ring, which has no limits; 0 for a direction, which has no arc.
    double radius = 0;
    double leg_length = 0;
    std::optional<ColourToken> colour;  ///< None for a sector in which the light is faint or obscured.
};

using Instruction = std::variant<AreaFill, AreaPattern, Pen, PointMark, Label, DangerDepth, SoundingField, LightSector>;
using Instructions = std::vector<Instruction>;

}  // namespace kestrova
