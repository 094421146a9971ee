#include "apps/weatherdecoder/grib_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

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
    {"lambert", "Lambert conformal"},
    {"lambert_lam", "Lambert conformal"},
    {"mercator", "Mercator"},
    {"mercator_lam", "Mercator"},
    {"polar_stereographic", "Polar stereographic"},
    {"polar_stereographic_lam", "Polar stereographic"},
    {"lambert_azimuthal_equal_area", "Lambert azimuthal equal-area"},
    {"rotated_gg", "Rotated Gaussian"},
    {"reduced_rotated_gg", "Rotated reduced Gaussian"},
    {"reduced_rotated_ll", "Rotated reduced latitude-longitude"},
    {"space_view", "Space view"},
    {"transverse_mercator", "Transverse Mercator"},
    {"albers", "Albers equal-area"},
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

bool IsPlaced(const std::string& type) {
    return type == "regular_ll" || type == "rotated_ll" || type == "regular_gg" || type == "reduced_gg" ||
           type == "reduced_ll";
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
    double latitude_step = std::max(std::abs(native.latitude_step), 1e-3);
    double longitude_step = std::max(native.longitude_step, 1e-3);
    const auto nodes = [&] {
        return (std::floor((north - south) / latitude_step) + 2) * (std::floor((east - west) / longitude_step) + 2);
    };
    if (nodes() > static_cast<double>(ForecastStore::kLargestGrid)) {
        const double coarser = std::sqrt(nodes() / static_cast<double>(ForecastStore::kLargestGrid)) * 1.01;
        latitude_step *= coarser;
        longitude_step *= coarser;
    }
    placement.grid_ = ForecastGrid{.rows = static_cast<std::int32_t>(std::ceil((north - south) / latitude_step)) + 1,
                                   .columns = static_cast<std::int32_t>(std::ceil((east - west) / longitude_step)) + 1,
                                   .first_latitude = north,
                                   .latitude_step = -latitude_step,
                                   .first_longitude = std::remainder(middle.lon + west, 360.0),
                                   .longitude_step = longitude_step};
    if (placement.grid_.rows > 1 && north - (placement.grid_.rows - 1) * latitude_step < -90.0) {
        placement.grid_.latitude_step = -(north + 90.0) / (placement.grid_.rows - 1);
    }
    return placement;
}

std::variant<GridPlacement, QString> GridPlacement::OfLines(const GribMessage& message, const std::string& type) {
    // Lines of latitude, Gaussian or evenly spaced, each of its own number of points: ecCodes says where each
    // point lies, and the values are laid onto a regular grid as fine as the finest line.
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
