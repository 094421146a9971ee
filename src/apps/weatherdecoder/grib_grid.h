/// Places the values of a GRIB field where they truly are, on the regular latitude-longitude grid that a forecast
/// store holds, or names the grid that cannot be shown.
#pragma once

#include <QString>
#include <string>
#include <variant>
#include <vector>

#include "geo/position.h"
#include "weather/forecast_store.h"

namespace kestrova {

class GribMessage;

/// The rotation of a rotated latitude-longitude grid: where its south pole lies, in degrees.
struct PoleRotation {
    double south_pole_latitude = -90;
    double south_pole_longitude = 0;
};

/// Geographic degrees of a point given in the rotated grid's degrees, and back.
LatLon Unrotate(const PoleRotation& pole, double latitude, double longitude);
LatLon Rotate(const PoleRotation& pole, double latitude, double longitude);

class GridPlacement {
public:
    /// The placement of the message's grid, or the text that refuses it.
    static std::variant<GridPlacement, QString> Of(const GribMessage& message);
    /// Why a grid of this kind cannot be shown; empty for the kinds that are placed.
    static QString Refusal(const GribMessage& message);

    /// Where the values go.
    const ForecastGrid& Grid() const { return grid_; }
    /// Two fields on one placement share a grid.
    bool SameAs(const GridPlacement& other) const { return key_ == other.key_; }
    std::size_t Points() const { return points_; }
    /// The values go in the order in which ecCodes places the points, rather than the message's.
    bool TakesValuesAsPlaced() const { return !lines_.empty() || !cells_.empty(); }

    /// The values of one field, as the message stores them, in the grid's order; NaN where there is none.
    std::vector<double> Place(const std::vector<double>& stored) const;
    /// East and north components, each as the message stores them; on a rotated grid whose components run along
    /// its own axes, they are turned to true north.
    void PlaceFlow(std::vector<double>& east, std::vector<double>& north) const;

private:
    /// A line of latitude of a Gaussian or reduced grid: its points, evenly spaced, from `first` eastwards.
    struct Line {
        double latitude = 0;
        double first = 0;
        double step = 0;
        std::int64_t count = 0;
        std::int64_t start = 0;  ///< Its first value's index in the message.
        bool round = false;      ///< It goes round the world.
    };

    /// Where a node of the geographic grid lies in a projected grid: the cell's first point and the shares along
    /// the grid's two axes.
    struct InCell {
        std::int64_t first = -1;  ///< None: outside the projected grid.
        float along = 0;
        float across = 0;
    };

    GridPlacement() = default;
    static std::variant<GridPlacement, QString> OfProjection(const GribMessage& message, const std::string& type);
    static std::variant<GridPlacement, QString> OfOnePoint(const LatLon& point, const std::string& type);
    std::vector<double> FromCells(const std::vector<double>& stored) const;
    static std::variant<GridPlacement, QString> OfLines(const GribMessage& message, const std::string& type);
    std::vector<double> Reorder(const std::vector<double>& stored) const;
    std::vector<double> FromLines(const std::vector<double>& stored) const;
    /// A line's value at a longitude, linear between its points; NaN outside it or beside a point without one.
    static double AlongLine(const Line& line, const std::vector<double>& stored, double longitude);

    ForecastGrid grid_;                ///< Geographic.
    ForecastGrid native_;              ///< The message's own grid, in its own (perhaps rotated) degrees.
    std::vector<std::int64_t> order_;  ///< For each node of `native_`, its index in the message.
    bool rotated_ = false;
    bool components_along_grid_ = false;
    PoleRotation pole_;
    std::vector<Line> lines_;    ///< Of a Gaussian or reduced grid, in the store's row order.
    std::vector<InCell> cells_;  ///< Of a projected grid, for each node of `grid_`.
    std::vector<float> turns_;   ///< Of a projected grid's components: its first axis, radians north of east.
    std::int64_t columns_in_message_ = 0;
    std::size_t points_ = 0;
    std::string key_;
};

}  // namespace kestrova
