#include "apps/weatherdecoder/grib_grid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include <eccodes.h>

#include "apps/weatherdecoder/grib_message.h"

namespace kestrova {
namespace {

constexpr double kRadian = std::numbers::pi / 180.0;

double Wrap360(double degrees) {
    const double wrapped = std::fmod(degrees, 360.0);
    return wrapped < 0 ? wrapped + 360.0 : wrapped;
}

struct GridName {
    const char* type;  ///< ecCodes' gridType.
    const char* name;
};
constexpr GridName kGridNames[] = {
    // Those placed through ecCodes' points are refused by name where it cannot place them.
    {"lambert", "Lambert conformal"},
    {"lambert_lam", "Lambert conformal"},
    {"mercator", "Mercator"},
    {"mercator_lam", "Mercator"},
    {"polar_stereographic", "Polar stereographic"},
    {"polar_stereographic_lam", "Polar stereographic"},
    {"lambert_azimuthal_equal_area", "Lambert azimuthal equal-area"},
    {"albers", "Albers equal-area"},
    {"rotated_gg", "Rotated Gaussian"},
    {"reduced_rotated_gg", "Rotated reduced Gaussian"},
    {"reduced_rotated_ll", "Rotated reduced latitude-longitude"},
    {"space_view", "Space view"},
    {"transverse_mercator", "Transverse Mercator"},
    {"equatorial_azimuthal_equidistant", "Azimuthal equidistant"},
    {"triangular_grid", "Triangular"},
    {"unstructured_grid", "Unstructured"},
    {"healpix", "HEALPix"},
    {"stretched_ll", "Stretched latitude-longitude"},
    {"stretched_rotated_ll", "Stretched latitude-longitude"},
};

QString NotShown(const std::string& type) {
    if (type == "sh" || type == "rotated_sh" || type == "stretched_sh" || type == "stretched_rotated_sh") {
        return "Spherical harmonics are not shown";
    }
    for (const GridName& known : kGridNames) {
        if (type == known.type) return QString("%1 grids are not shown").arg(known.name);
    }
    return QString("%1 grids are not shown").arg(QString::fromStdString(type.empty() ? "Unknown" : type));
}

/// Fields whose keys agree lie on one grid.
std::string KeyOf(const std::string& type, const ForecastGrid& grid, bool alternate, bool j_consecutive,
                  bool reversed) {
    return QString("%1 %2x%3 %4 %5 %6 %7 %8%9%10")
        .arg(QString::fromStdString(type))
        .arg(grid.rows)
        .arg(grid.columns)
        .arg(grid.first_latitude, 0, 'g', 12)
        .arg(grid.latitude_step, 0, 'g', 12)
        .arg(grid.first_longitude, 0, 'g', 12)
        .arg(grid.longitude_step, 0, 'g', 12)
        .arg(alternate)
        .arg(j_consecutive)
        .arg(reversed)
        .toStdString();
}

const QString kDamagedGrid = "The grid description is damaged";

/// One axis of the message's grid, from its first and last points: the increment that GRIB 1 writes in
/// thousandths, or writes wrongly, is not needed.
struct Axis {
    double first = 0;  ///< Of the grid's row or column 0, as the store orders them.
    double step = 0;
    bool reversed = false;  ///< The message stores the points the other way round.
};

std::optional<Axis> LatitudeAxis(double first, double last, long count) {
    if (count == 1) return Axis{.first = first};
    const double step = (last - first) / static_cast<double>(count - 1);
    if (step == 0) return std::nullopt;
    return Axis{.first = first, .step = step};
}

std::optional<Axis> LongitudeAxis(double first, double last, long count, bool negatively, double increment) {
    if (count == 1) return Axis{.first = first};
    // Columns run eastwards in the store.
    const double west = negatively ? last : first;
    const double east = negatively ? first : last;
    double span = Wrap360(east - west);
    // A grid that ends where it began goes round the world once more.
    if (span < 1e-9) span = 360.0;
    double step = span / static_cast<double>(count - 1);
    // A global grid whose last column lies one step before its first.
    if (increment > 0 && std::abs(increment * (count - 1) - span) > increment / 2 &&
        std::abs(increment * count - 360.0) < 1e-3) {
        step = increment;
    }
    return Axis{.first = west, .step = step, .reversed = negatively};
}

/// A geographic grid from north to south and west to east (offsets east of `middle`), at most as fine as the steps,
/// coarser where a store could not hold so many nodes.
ForecastGrid GeographicGrid(double north, double south, double west, double east, double middle, double latitude_step,
                            double longitude_step) {
    const auto nodes = [&] {
        return (std::floor((north - south) / latitude_step) + 2) * (std::floor((east - west) / longitude_step) + 2);
    };
    if (nodes() > static_cast<double>(ForecastStore::kLargestGrid)) {
        const double coarser = std::sqrt(nodes() / static_cast<double>(ForecastStore::kLargestGrid)) * 1.01;
        latitude_step *= coarser;
        longitude_step *= coarser;
    }
    return ForecastGrid{.rows = static_cast<std::int32_t>(std::ceil((north - south) / latitude_step)) + 1,
                        .columns = static_cast<std::int32_t>(std::ceil((east - west) / longitude_step)) + 1,
                        .first_latitude = north,
                        .latitude_step = -latitude_step,
                        .first_longitude = std::remainder(middle + west, 360.0),
                        .longitude_step = longitude_step};
}

}  // namespace

LatLon Unrotate(const PoleRotation& pole, double latitude, double longitude) {
    const double theta = (pole.south_pole_latitude + 90.0) * kRadian;
    const double x = std::cos(latitude * kRadian) * std::cos(longitude * kRadian);
    const double y = std::cos(latitude * kRadian) * std::sin(longitude * kRadian);
    const double z = std::sin(latitude * kRadian);
    const double gx = std::cos(theta) * x - std::sin(theta) * z;
    const double gz = std::cos(theta) * z + std::sin(theta) * x;
    return LatLon{.lat = std::asin(std::clamp(gz, -1.0, 1.0)) / kRadian,
                  .lon = std::remainder(std::atan2(y, gx) / kRadian + pole.south_pole_longitude, 360.0)};
}

LatLon Rotate(const PoleRotation& pole, double latitude, double longitude) {
    const double theta = (pole.south_pole_latitude + 90.0) * kRadian;
    const double east = (longitude - pole.south_pole_longitude) * kRadian;
    const double x = std::cos(latitude * kRadian) * std::cos(east);
    const double y = std::cos(latitude * kRadian) * std::sin(east);
    const double z = std::sin(latitude * kRadian);
    const double rx = std::cos(theta) * x + std::sin(theta) * z;
    const double rz = std::cos(theta) * z - std::sin(theta) * x;
    return LatLon{.lat = std::asin(std::clamp(rz, -1.0, 1.0)) / kRadian, .lon = std::atan2(y, rx) / kRadian};
}

namespace {

/// A point on the plane that touches the sphere at `origin`, in degrees of arc (x east, y north, as the origin's
/// meridian runs): unlike offsets of latitude and longitude, smooth across a pole and the date line.
std::array<double, 2> OnPlaneAt(const LatLon& origin, const LatLon& point) {
    const double from = origin.lat * kRadian;
    const double to = point.lat * kRadian;
    const double east = (point.lon - origin.lon) * kRadian;
    return {std::cos(to) * std::sin(east) / kRadian,
            (std::cos(from) * std::sin(to) - std::sin(from) * std::cos(to) * std::cos(east)) / kRadian};
}

/// Projections whose points ecCodes places, and whose axes are at right angles everywhere.
bool IsProjection(const std::string& type) {
    return type == "lambert" || type == "mercator" || type == "polar_stereographic" ||
           type == "lambert_azimuthal_equal_area" || type == "albers";
}

bool IsPlaced(const std::string& type) {
    return type == "regular_ll" || type == "rotated_ll" || type == "regular_gg" || type == "reduced_gg" ||
           type == "reduced_ll" || IsProjection(type);
}

}  // namespace

namespace {

/// A Gaussian grid has 2N lines of latitude from pole to pole: ecCodes finds the grid's first line among them and
/// takes the next Nj from there, reading past them for a grid of more lines than lie between its first and last.
bool GaussianLinesFit(const GribMessage& message, const std::string& type) {
    const auto n = message.Long("N");
    const auto nj = message.Long("Nj");
    const auto ni = message.Long("Ni");
    const auto first = message.Double("latitudeOfFirstGridPointInDegrees");
    const auto last = message.Double("latitudeOfLastGridPointInDegrees");
    if (!n || !nj || !first || !last || *n < 1 || *nj < 1 || *nj > 2 * *n) return false;
    if (type == "regular_gg" && (!ni || *ni < 1)) return false;
    if (std::abs(*first) > 90.0 || std::abs(*last) > 90.0) return false;
    std::vector<double> latitudes(static_cast<std::size_t>(2 * *n));
    if (codes_get_gaussian_latitudes(*n, latitudes.data()) != CODES_SUCCESS) return false;
    // The file gives its latitudes in thousandths of a degree.
    constexpr double kSlack = 2e-3;
    const double north = std::max(*first, *last) + kSlack;
    const double south = std::min(*first, *last) - kSlack;
    const auto lines = std::ranges::count_if(latitudes, [&](double at) { return at <= north && at >= south; });
    return lines >= *nj;
}

}  // namespace

QString GridPlacement::Refusal(const GribMessage& message) {
    const std::string type = message.String("gridType").value_or("");
    return IsPlaced(type) ? QString() : NotShown(type);
}

std::variant<GridPlacement, QString> GridPlacement::Of(const GribMessage& message) {
    const std::string type = message.String("gridType").value_or("");
    const bool rotated = type == "rotated_ll";
    if (type == "regular_gg" || type == "reduced_gg" || type == "reduced_ll") return OfLines(message, type);
    if (IsProjection(type)) return OfProjection(message, type);
    if (!IsPlaced(type)) return NotShown(type);

    const auto ni = message.Long("Ni");
    const auto nj = message.Long("Nj");
    const auto lat1 = message.Double("latitudeOfFirstGridPointInDegrees");
    const auto lon1 = message.Double("longitudeOfFirstGridPointInDegrees");
    const auto lat2 = message.Double("latitudeOfLastGridPointInDegrees");
    const auto lon2 = message.Double("longitudeOfLastGridPointInDegrees");
    if (!ni || !nj || !lat1 || !lon1 || !lat2 || !lon2 || *ni < 1 || *nj < 1 ||
        *ni * *nj > ForecastStore::kLargestGrid) {
        return kDamagedGrid;
    }
    const bool i_negative = message.Long("iScansNegatively").value_or(0) != 0;
    const bool j_consecutive = message.Long("jPointsAreConsecutive").value_or(0) != 0;
    const bool alternate = message.Long("alternativeRowScanning").value_or(0) != 0;
    const auto latitudes = LatitudeAxis(*lat1, *lat2, *nj);
    const auto longitudes =
        LongitudeAxis(*lon1, *lon2, *ni, i_negative, message.Double("iDirectionIncrementInDegrees").value_or(0));
    if (!latitudes || !longitudes) return kDamagedGrid;

    GridPlacement placement;
    placement.native_ = ForecastGrid{.rows = static_cast<std::int32_t>(*nj),
                                     .columns = static_cast<std::int32_t>(*ni),
                                     .first_latitude = latitudes->first,
                                     .latitude_step = latitudes->step,
                                     .first_longitude = longitudes->first,
                                     .longitude_step = longitudes->step};
    const ForecastGrid& native = placement.native_;
    const double last_latitude = native.first_latitude + (native.rows - 1) * native.latitude_step;
    if (!rotated && (std::abs(native.first_latitude) > 90.0 + 1e-6 || std::abs(last_latitude) > 90.0 + 1e-6)) {
        return kDamagedGrid;
    }
    placement.points_ = static_cast<std::size_t>(*ni * *nj);

    // Row r of the store is the r-th line of latitude that the message stores; each line runs west to east there.
    placement.order_.resize(placement.points_);
    for (std::int64_t r = 0; r < *nj; ++r) {
        for (std::int64_t c = 0; c < *ni; ++c) {
            std::int64_t i = longitudes->reversed ? *ni - 1 - c : c;
            std::int64_t j = r;
            // With alternate row scanning every second line of the message runs the other way.
            if (alternate && !j_consecutive && r % 2 == 1) i = *ni - 1 - i;
            if (alternate && j_consecutive && i % 2 == 1) j = *nj - 1 - j;
            placement.order_[static_cast<std::size_t>(r * *ni + c)] = j_consecutive ? i * *nj + j : j * *ni + i;
        }
    }

    placement.key_ = KeyOf(type, native, alternate, j_consecutive, longitudes->reversed);
    if (!rotated) {
        placement.grid_ = native;
        return placement;
    }

    if (std::abs(message.Double("angleOfRotationInDegrees").value_or(0)) > 1e-9) {
        return QString("Rotated grids turned about their axis are not shown");
    }
    placement.rotated_ = true;
    placement.pole_ =
        PoleRotation{.south_pole_latitude = message.Double("latitudeOfSouthernPoleInDegrees").value_or(-90),
                     .south_pole_longitude = message.Double("longitudeOfSouthernPoleInDegrees").value_or(0)};
    placement.components_along_grid_ = message.Long("uvRelativeToGrid").value_or(0) != 0;
    placement.key_ += QString(" pole %1 %2 %3")
                          .arg(placement.pole_.south_pole_latitude)
                          .arg(placement.pole_.south_pole_longitude)
                          .arg(placement.components_along_grid_)
                          .toStdString();

    // The geographic grid that holds every point of the rotated one, as fine as the rotated grid.
    const LatLon middle =
        Unrotate(placement.pole_, native.first_latitude + (native.rows - 1) * native.latitude_step / 2,
                 native.first_longitude + (native.columns - 1) * native.longitude_step / 2);
    double south = 90;
    double north = -90;
    double west = 360;
    double east = -360;
    for (std::int32_t r = 0; r < native.rows; ++r) {
        for (std::int32_t c = 0; c < native.columns; ++c) {
            const LatLon place = Unrotate(placement.pole_, native.first_latitude + r * native.latitude_step,
                                          native.first_longitude + c * native.longitude_step);
            const double along = std::remainder(place.lon - middle.lon, 360.0);
            south = std::min(south, place.lat);
            north = std::max(north, place.lat);
            west = std::min(west, along);
            east = std::max(east, along);
        }
    }
    placement.grid_ =
        GeographicGrid(north, south, west, east, middle.lon, std::max(std::abs(native.latitude_step), 1e-3),
                       std::max(native.longitude_step, 1e-3));
    ForecastGrid& grid = placement.grid_;
    if (grid.rows > 1 && grid.first_latitude + (grid.rows - 1) * grid.latitude_step < -90.0) {
        grid.latitude_step = -(grid.first_latitude + 90.0) / (grid.rows - 1);
    }
    return placement;
}

std::variant<GridPlacement, QString> GridPlacement::OfLines(const GribMessage& message, const std::string& type) {
    // Lines of latitude, Gaussian or evenly spaced, each of its own number of points: ecCodes says where each
    // point lies, and the values are laid onto a regular grid as fine as the finest line.
    if (type != "reduced_ll" && !GaussianLinesFit(message, type)) return kDamagedGrid;
    const auto points = message.Points();
    if (!points || points->empty() || points->size() > static_cast<std::size_t>(ForecastStore::kLargestGrid)) {
        return kDamagedGrid;
    }
    GridPlacement placement;
    placement.points_ = points->size();
    std::vector<Line>& lines = placement.lines_;
    for (std::size_t n = 0; n < points->size(); ++n) {
        const LatLon& point = (*points)[n];
        if (lines.empty() || std::abs(point.lat - lines.back().latitude) > 1e-9) {
            lines.push_back({.latitude = point.lat, .first = point.lon, .start = static_cast<std::int64_t>(n)});
        }
        Line& line = lines.back();
        ++line.count;
        if (line.count == 2) line.step = Wrap360(point.lon - line.first);
    }
    if (lines.size() < 2) return kDamagedGrid;
    const bool southwards = lines[1].latitude < lines[0].latitude;
    std::int64_t finest = 0;
    double west = 360;
    double east = -360;
    for (std::size_t r = 0; r < lines.size(); ++r) {
        Line& line = lines[r];
        if (r > 0 && (line.latitude < lines[r - 1].latitude) != southwards) return kDamagedGrid;
        if (std::abs(line.latitude) > 90.0 + 1e-6) return kDamagedGrid;
        if (line.count > 1 && line.step <= 0) return kDamagedGrid;
        line.round = line.count > 1 && std::abs(line.step * line.count - 360.0) < line.step / 2;
        if (line.round) line.step = 360.0 / static_cast<double>(line.count);
        finest = std::max(finest, line.count);
        const double from = std::remainder(line.first - lines.front().first, 360.0);
        west = std::min(west, from);
        east = std::max(east, from + line.step * static_cast<double>(line.count - 1));
    }
    const bool round = std::ranges::all_of(lines, &Line::round);
    const auto rows = static_cast<std::int32_t>(lines.size());
    const auto columns = static_cast<std::int32_t>(finest);
    if (std::int64_t{rows} * columns > ForecastStore::kLargestGrid) return kDamagedGrid;
    placement.grid_ =
        ForecastGrid{.rows = rows,
                     .columns = columns,
                     .first_latitude = lines.front().latitude,
                     .latitude_step = (lines.back().latitude - lines.front().latitude) / (rows - 1),
                     .first_longitude = round ? lines.front().first : lines.front().first + west,
                     .longitude_step = round ? 360.0 / columns : (columns > 1 ? (east - west) / (columns - 1) : 0)};
    if (columns > 1 && placement.grid_.longitude_step <= 0) return kDamagedGrid;
    placement.key_ = QString("%1 %2 %3 %4 %5")
                         .arg(QString::fromStdString(type))
                         .arg(placement.points_)
                         .arg(lines.front().latitude, 0, 'g', 12)
                         .arg(lines.back().latitude, 0, 'g', 12)
                         .arg(lines.front().first, 0, 'g', 12)
                         .toStdString();
    return placement;
}

std::variant<GridPlacement, QString> GridPlacement::OfOnePoint(const LatLon& point, const std::string& type) {
    // Its value holds at the point where ecCodes places it, as a one-point latitude-longitude grid's does.
    if (!std::isfinite(point.lat) || !std::isfinite(point.lon) || std::abs(point.lat) > 90) return kDamagedGrid;
    GridPlacement placement;
    placement.native_ = ForecastGrid{.rows = 1,
                                     .columns = 1,
                                     .first_latitude = point.lat,
                                     .latitude_step = 0,
                                     .first_longitude = point.lon,
                                     .longitude_step = 0};
    placement.points_ = 1;
    placement.order_ = {0};
    placement.key_ = KeyOf(type, placement.native_, false, false, false);
    placement.grid_ = placement.native_;
    return placement;
}

std::variant<GridPlacement, QString> GridPlacement::OfProjection(const GribMessage& message, const std::string& type) {
    // ecCodes says where each point lies; each node of a geographic grid as fine as the projected one is found in
    // the projected cell that holds it, and takes its value between the cell's four points. Whatever the scanning
    // mode (either way along either axis, columns first, alternate rows the other way), ecCodes gives the points row
    // by row along the grid's first axis and the values in the same order.
    const auto ni = message.Long("Ni");
    const auto nj = message.Long("Nj");
    if (!ni || !nj || *ni < 1 || *nj < 1 || *ni * *nj > ForecastStore::kLargestGrid) return kDamagedGrid;
    const auto points = message.Points();
    if (!points || points->size() != static_cast<std::size_t>(*ni * *nj)) return NotShown(type);
    if (*ni == 1 && *nj == 1) return OfOnePoint(points->front(), type);
    // A line of a projected grid has no cells to find the nodes of a geographic grid in.
    if (*ni == 1 || *nj == 1) return QString("Projected grids of one row or column are not shown");
    const std::int64_t columns = *ni;
    const std::int64_t rows = *nj;
    const auto at = [&](std::int64_t i, std::int64_t j) {
        return (*points)[static_cast<std::size_t>(j * columns + i)];
    };
    const LatLon middle = at(columns / 2, rows / 2);
    // Longitudes as offsets east of the middle, so that a grid across the date line or the prime meridian is whole.
    const auto east_of = [&](const LatLon& point) { return std::remainder(point.lon - middle.lon, 360.0); };

    double south = 90;
    double north = -90;
    double west = 360;
    double east = -360;
    for (const LatLon& point : *points) {
        if (!std::isfinite(point.lat) || !std::isfinite(point.lon) || std::abs(point.lat) > 90) return kDamagedGrid;
        south = std::min(south, point.lat);
        north = std::max(north, point.lat);
        west = std::min(west, east_of(point));
        east = std::max(east, east_of(point));
    }
    // As fine as the projected grid where it is finest, near its middle.
    const LatLon beside = at(columns / 2 + 1, rows / 2);
    const double spacing = std::hypot(beside.lat - middle.lat,
                                      std::remainder(beside.lon - middle.lon, 360.0) * std::cos(middle.lat * kRadian));
    if (!(spacing > 1e-6)) return kDamagedGrid;

    GridPlacement placement;
    placement.points_ = points->size();
    placement.columns_in_message_ = columns;
    placement.components_along_grid_ = message.Long("uvRelativeToGrid").value_or(0) != 0;
    placement.grid_ = GeographicGrid(north, south, west, east, middle.lon, spacing,
                                     spacing / std::max(std::cos(middle.lat * kRadian), 0.1));
    // A grid about a pole goes round the world.
    if (east - west + placement.grid_.longitude_step >= 360.0) {
        placement.grid_.columns = static_cast<std::int32_t>(std::ceil(360.0 / placement.grid_.longitude_step));
        placement.grid_.longitude_step = 360.0 / placement.grid_.columns;
    }
    const ForecastGrid& grid = placement.grid_;
    const double latitude_step = -grid.latitude_step;
    const double longitude_step = grid.longitude_step;
    placement.cells_.assign(static_cast<std::size_t>(grid.rows) * grid.columns, InCell{});
    placement.turns_.assign(placement.cells_.size(), 0);
    for (std::int64_t j = 0; j + 1 < rows; ++j) {
        for (std::int64_t i = 0; i + 1 < columns; ++i) {
            // The cell's corners on the plane that touches the sphere at its first point.
            const LatLon p00 = at(i, j);
            const std::array<LatLon, 3> others{at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)};
            std::array<double, 3> x{};
            std::array<double, 3> y{};
            for (std::size_t n = 0; n < 3; ++n) {
                const auto [along, across] = OnPlaneAt(p00, others[n]);
                x[n] = along;
                y[n] = across;
            }
            // The nodes that may lie in the cell: those of the box of its corners' latitudes and longitudes; all
            // longitudes up to the pole where its corners lie far apart in longitude, as about a pole.
            std::array<double, 4> offsets{east_of(p00), east_of(others[0]), east_of(others[1]), east_of(others[2])};
            std::array<double, 4> latitudes{p00.lat, others[0].lat, others[1].lat, others[2].lat};
            double cell_west = std::ranges::min(offsets);
            double cell_east = std::ranges::max(offsets);
            double cell_south = std::ranges::min(latitudes);
            double cell_north = std::ranges::max(latitudes);
            // An edge bows towards the pole between its ends.
            const double bow = (cell_north - cell_south) / 2 + 1e-6;
            cell_south -= bow;
            cell_north += bow;
            constexpr double kAboutAPole = 90;
            if (cell_east - cell_west > kAboutAPole) {
                cell_west = west;
                cell_east = east;
                (p00.lat > 0 ? cell_north : cell_south) = p00.lat > 0 ? 90.0 : -90.0;
            }
            const auto first_row = static_cast<std::int32_t>(std::ceil((north - cell_north) / latitude_step - 1e-9));
            const auto last_row = static_cast<std::int32_t>(std::floor((north - cell_south) / latitude_step + 1e-9));
            const auto first_column = static_cast<std::int32_t>(std::ceil((cell_west - west) / longitude_step - 1e-9));
            const auto last_column = static_cast<std::int32_t>(std::floor((cell_east - west) / longitude_step + 1e-9));
            // The grid's first axis, as the components of a grid-relative flow run: ecCodes gives the points along
            // it whichever way the message stores them.
            const double turn = std::atan2(y[0], x[0]);
            for (std::int32_t r = std::max(first_row, 0); r <= std::min(last_row, grid.rows - 1); ++r) {
                for (std::int32_t c = std::max(first_column, 0); c <= std::min(last_column, grid.columns - 1); ++c) {
                    InCell& cell = placement.cells_[static_cast<std::size_t>(r) * grid.columns + c];
                    if (cell.first >= 0) continue;
                    const auto [px, py] = OnPlaneAt(
                        p00, LatLon{.lat = north - r * latitude_step, .lon = middle.lon + west + c * longitude_step});
                    // The shares (s, t) whose bilinear blend of the corners is the node: a few Newton steps.
                    double s = 0.5;
                    double t = 0.5;
                    for (int step = 0; step < 8; ++step) {
                        const double fx = s * (1 - t) * x[0] + (1 - s) * t * x[1] + s * t * x[2] - px;
                        const double fy = s * (1 - t) * y[0] + (1 - s) * t * y[1] + s * t * y[2] - py;
                        const double dxs = (1 - t) * x[0] - t * x[1] + t * x[2];
                        const double dxt = -s * x[0] + (1 - s) * x[1] + s * x[2];
                        const double dys = (1 - t) * y[0] - t * y[1] + t * y[2];
                        const double dyt = -s * y[0] + (1 - s) * y[1] + s * y[2];
                        const double determinant = dxs * dyt - dxt * dys;
                        if (std::abs(determinant) < 1e-18) break;
                        s -= (fx * dyt - fy * dxt) / determinant;
                        t -= (dxs * fy - dys * fx) / determinant;
                    }
                    constexpr double kEdge = 1e-6;
                    if (!(s >= -kEdge && s <= 1 + kEdge && t >= -kEdge && t <= 1 + kEdge)) continue;
                    cell = InCell{.first = j * columns + i,
                                  .along = static_cast<float>(std::clamp(s, 0.0, 1.0)),
                                  .across = static_cast<float>(std::clamp(t, 0.0, 1.0))};
                    placement.turns_[static_cast<std::size_t>(r) * grid.columns + c] = static_cast<float>(turn);
                }
            }
        }
    }
    placement.key_ = QString("%1 %2x%3 %4 %5 %6 %7")
                         .arg(QString::fromStdString(type))
                         .arg(columns)
                         .arg(rows)
                         .arg(middle.lat, 0, 'g', 12)
                         .arg(middle.lon, 0, 'g', 12)
                         .arg(at(0, 0).lat, 0, 'g', 12)
                         .arg(at(0, 0).lon, 0, 'g', 12)
                         .toStdString();
    return placement;
}

std::vector<double> GridPlacement::FromCells(const std::vector<double>& stored) const {
    std::vector<double> placed(cells_.size(), std::numeric_limits<double>::quiet_NaN());
    for (std::size_t n = 0; n < cells_.size(); ++n) {
        const InCell& cell = cells_[n];
        if (cell.first < 0) continue;
        const double s = cell.along;
        const double t = cell.across;
        const auto value = [&](std::int64_t offset) { return stored[static_cast<std::size_t>(cell.first + offset)]; };
        const std::array<double, 4> weights{(1 - s) * (1 - t), s * (1 - t), (1 - s) * t, s * t};
        const std::array<std::int64_t, 4> offsets{0, 1, columns_in_message_, columns_in_message_ + 1};
        double sum = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            if (weights[k] == 0) continue;
            sum += weights[k] * value(offsets[k]);
        }
        placed[n] = sum;
    }
    return placed;
}

double GridPlacement::AlongLine(const Line& line, const std::vector<double>& stored, double longitude) {
    const auto at = [&](std::int64_t i) { return stored[static_cast<std::size_t>(line.start + i)]; };
    if (line.count == 1)
        return std::abs(std::remainder(longitude - line.first, 360.0)) < 1e-6
                   ? at(0)
                   : std::numeric_limits<double>::quiet_NaN();
    double position = Wrap360(longitude - line.first) / line.step;
    if (std::abs(position - std::round(position)) < 1e-6) position = std::round(position);
    const auto below = static_cast<std::int64_t>(std::floor(position));
    const double share = position - static_cast<double>(below);
    if (!line.round && (below > line.count - 1 || (below == line.count - 1 && share > 0))) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const std::int64_t first = below % line.count;
    if (share == 0) return at(first);
    return (1 - share) * at(first) + share * at((first + 1) % line.count);
}

std::vector<double> GridPlacement::FromLines(const std::vector<double>& stored) const {
    std::vector<double> placed(static_cast<std::size_t>(grid_.rows) * grid_.columns);
    for (std::int32_t r = 0; r < grid_.rows; ++r) {
        const double latitude = grid_.first_latitude + r * grid_.latitude_step;
        // The two lines about this latitude; the store's rows are evenly spaced, Gaussian lines are not.
        const auto beyond = std::ranges::find_if(lines_, [&](const Line& line) {
            return grid_.latitude_step < 0 ? line.latitude < latitude - 1e-9 : line.latitude > latitude + 1e-9;
        });
        const Line& after = beyond == lines_.end() ? lines_.back() : *beyond;
        const Line& before = beyond == lines_.begin() ? *beyond : *(beyond - 1);
        const double span = after.latitude - before.latitude;
        const double share = std::abs(span) < 1e-12 ? 0 : std::clamp((latitude - before.latitude) / span, 0.0, 1.0);
        for (std::int32_t c = 0; c < grid_.columns; ++c) {
            const double longitude = grid_.first_longitude + c * grid_.longitude_step;
            const double a = AlongLine(before, stored, longitude);
            const double value = share == 0 ? a : (1 - share) * a + share * AlongLine(after, stored, longitude);
            placed[static_cast<std::size_t>(r) * grid_.columns + c] = value;
        }
    }
    return placed;
}

std::vector<double> GridPlacement::Reorder(const std::vector<double>& stored) const {
    std::vector<double> ordered(order_.size());
    for (std::size_t n = 0; n < order_.size(); ++n) ordered[n] = stored[static_cast<std::size_t>(order_[n])];
    return ordered;
}

std::vector<double> GridPlacement::Place(const std::vector<double>& stored) const {
    if (!lines_.empty()) return FromLines(stored);
    if (!cells_.empty()) return FromCells(stored);
    std::vector<double> ordered = Reorder(stored);
    if (!rotated_) return ordered;
    ForecastField field{.grid = native_, .times = {0}};
    field.values.assign(ordered.begin(), ordered.end());
    std::vector<double> placed(static_cast<std::size_t>(grid_.rows) * grid_.columns);
    for (std::int32_t r = 0; r < grid_.rows; ++r) {
        for (std::int32_t c = 0; c < grid_.columns; ++c) {
            const LatLon there = Rotate(pole_, grid_.first_latitude + r * grid_.latitude_step,
                                        grid_.first_longitude + c * grid_.longitude_step);
            const auto sample = SampleField(field, 0, there.lat, there.lon);
            placed[static_cast<std::size_t>(r) * grid_.columns + c] =
                sample ? sample->east : std::numeric_limits<double>::quiet_NaN();
        }
    }
    return placed;
}

void GridPlacement::PlaceFlow(std::vector<double>& east, std::vector<double>& north) const {
    if (!lines_.empty()) {
        east = FromLines(east);
        north = FromLines(north);
        return;
    }
    if (!cells_.empty()) {
        east = FromCells(east);
        north = FromCells(north);
        if (!components_along_grid_) return;
        // The grid's axes are at right angles: the second lies a quarter turn left of the first.
        for (std::size_t n = 0; n < east.size(); ++n) {
            const double along = east[n];
            const double across = north[n];
            east[n] = along * std::cos(turns_[n]) - across * std::sin(turns_[n]);
            north[n] = along * std::sin(turns_[n]) + across * std::cos(turns_[n]);
        }
        return;
    }
    if (!rotated_) {
        east = Reorder(east);
        north = Reorder(north);
        return;
    }
    ForecastField field{.kind = FieldKind::kFlowFrom, .grid = native_, .times = {0}};
    const std::vector<double> ordered_east = Reorder(east);
    const std::vector<double> ordered_north = Reorder(north);
    field.values.assign(ordered_east.begin(), ordered_east.end());
    field.values.insert(field.values.end(), ordered_north.begin(), ordered_north.end());
    const std::size_t nodes = static_cast<std::size_t>(grid_.rows) * grid_.columns;
    east.assign(nodes, std::numeric_limits<double>::quiet_NaN());
    north.assign(nodes, std::numeric_limits<double>::quiet_NaN());
    for (std::int32_t r = 0; r < grid_.rows; ++r) {
        for (std::int32_t c = 0; c < grid_.columns; ++c) {
            const double latitude = grid_.first_latitude + r * grid_.latitude_step;
            const double longitude = grid_.first_longitude + c * grid_.longitude_step;
            const LatLon there = Rotate(pole_, latitude, longitude);
            const auto sample = SampleField(field, 0, there.lat, there.lon);
            if (!sample) continue;
            const std::size_t node = static_cast<std::size_t>(r) * grid_.columns + c;
            if (!components_along_grid_) {
                east[node] = sample->east;
                north[node] = sample->north;
                continue;
            }
            // The rotated grid's north, as a bearing from true north at this place.
            const LatLon ahead = Unrotate(pole_, there.lat + 0.01, there.lon);
            const double bearing = std::atan2(
                std::remainder(ahead.lon - longitude, 360.0) * std::cos(latitude * kRadian), ahead.lat - latitude);
            east[node] = sample->east * std::cos(bearing) + sample->north * std::sin(bearing);
            north[node] = -sample->east * std::sin(bearing) + sample->north * std::cos(bearing);
        }
    }
}

}  // namespace kestrova
