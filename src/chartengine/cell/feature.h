/// One object of a cell: its class, attributes and geometry.
#pragma once

#include <QDate>
#include <QString>
#include <QVarLengthArray>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "chartengine/cell/object_id.h"
#include "chartengine/s57/attribute.h"
#include "chartengine/s57/object_class.h"
#include "geo/position.h"

namespace kestrova {

class Cell;
namespace stored {
struct Feature;
}

enum class Primitive : std::uint8_t { kNone, kPoint, kLine, kArea, kSoundings };

/// What is known of a stretch of a line or of an area's boundary.
struct EdgeFlags {
    bool masked = false;       ///< The producer asks not to draw it.
    bool cell_limit = false;   ///< The area is merely cut off here by the limit of the data.
    bool approximate = false;  ///< Its position is of low accuracy (QUAPOS).

    bool operator==(const EdgeFlags&) const = default;
    bool IsDrawn() const { return !masked && !cell_limit; }
};

/// A run of points inside a cell's memory.
struct GeoPath {
    std::span<const GeoPoint> points;
    /// One for each point: leaving out all points with a weight under w moves the path by less than 2^w chart units.
    /// Ends and junctions weigh kAlwaysKept, and neighbours agree on a shared edge, so thinning opens no gaps.
    std::span<const std::uint8_t> weights;
    GeoRect box;
    EdgeFlags flags;

    static constexpr std::uint8_t kAlwaysKept = 255;
};

/// Consecutive paths of a cell.
class GeoPaths {
public:
    struct Iterator {
        const GeoPaths* paths;
        std::uint32_t index;
        GeoPath operator*() const { return (*paths)[index]; }
        void operator++() { ++index; }
        bool operator==(const Iterator&) const = default;
    };

    GeoPaths(const Cell& cell, std::uint32_t first, std::uint32_t count) : cell_(&cell), first_(first), count_(count) {}
    std::uint32_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    GeoPath operator[](std::uint32_t index) const;
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, count_}; }

private:
    const Cell* cell_;
    std::uint32_t first_;
    std::uint32_t count_;
};

struct Sounding {
    GeoPoint position;
    float depth = 0;  ///< Metres; negative dries.
};

/// The least depths (DRVAL1) of the depth and dredged areas that an object lies in.
struct SurroundingDepth {
    float shoalest = 0;
    float deepest = 0;
};

struct RawAttribute {
    Attribute code;
    std::string_view text;  ///< UTF-8, as the cell gives it; empty for "value unknown".
};

using AttributeValues = QVarLengthArray<int, 8>;

/// A handle, cheap to copy and valid as long as its cell.
class Feature {
public:
    Feature(const Cell& cell, std::uint32_t index) : cell_(&cell), index_(index) {}
    bool operator==(const Feature&) const = default;

    const Cell& Owner() const { return *cell_; }
    std::uint32_t Index() const { return index_; }
    ChartObjectId Id() const;
    ObjectClass Class() const;
    Primitive Kind() const;
    const GeoRect& Box() const;
    /// SCAMIN: the object is not shown at denominators above it. UINT32_MAX when it has none.
    std::uint32_t MinimumScale() const;
    /// The structure that carries this object: the buoy of a light or topmark.
    std::optional<Feature> Master() const;

    /// A point's position; the middle of a line; a place well inside an area.
    GeoPoint Position() const;
    /// The pieces of a line, or the closed rings of an area (even-odd rule, the outer ring first).
    GeoPaths Parts() const;
    /// The same points, cut wherever the flags change: what a pen follows.
    GeoPaths Edges() const;
    std::span<const Sounding> Soundings() const;
    ChartObjectId SoundingId(std::uint32_t sounding) const;
    /// The position of a point, or some of a line or boundary, is of low accuracy.
    bool IsApproximate() const;
    /// Known for wrecks, rocks, obstructions and single buildings in charted water, and for a contour between areas.
    std::optional<SurroundingDepth> Surroundings() const;

    /// Also true for an attribute that is present but empty, which the getters below give as nothing.
    bool Has(Attribute attribute) const;
    std::optional<double> Number(Attribute attribute) const;
    /// An integer or enumerated value, or the first of a list.
    std::optional<int> Integer(Attribute attribute) const;
    AttributeValues List(Attribute attribute) const;
    /// The same, keeping the place of an empty item as 0: a list of qualities ",4" qualifies the second nature.
    AttributeValues ListByPosition(Attribute attribute) const;
    bool ListContains(Attribute attribute, int value) const;
    std::string_view Raw(Attribute attribute) const;
    QString Text(Attribute attribute) const;
    std::vector<RawAttribute> Attributes() const;

    /// It has DATSTA, DATEND, PERSTA or PEREND.
    bool IsDateDependent() const;
    /// It exists, and is in season, on at least one day from `first` to `last`.
    bool IsInForce(QDate first, QDate last) const;

private:
    const stored::Feature& Record() const;
    ChartObjectId IdOfPart(std::uint32_t part) const;
    std::optional<std::string_view> Find(Attribute attribute) const;

    const Cell* cell_;
    std::uint32_t index_;
};

}  // namespace kestrova
