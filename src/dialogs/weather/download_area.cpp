/*
 * Works out which rectangle of a weather model to download, how large the download will be, and
 * how a subscription reads as text. ModelCoverage turns a product's bounds into 32-bit angle
 * units, CutToCoverage intersects an area with them, and LimitDownloadArea shrinks an area that
 * reaches the size limit. RectAreaSquareDegrees gives the size in the measure that
 * EstimateDownloadKilobytes multiplies by. A rectangle may cross 180 degrees, so its east edge can
 * be numerically smaller than its west edge.
 */
#include "dialogs/weather/download_area.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace kestrova {
namespace {

constexpr double kMargin = 0.0001;  // Degrees taken off the limited area, so that it stays below the limit.
constexpr char kWorldwideGuid[] = "{00000000-0000-0000-0000-000000000001}";

/// Eastward from `west` to `east` in degrees, across 180 when need be.
double WidthDegrees(std::int32_t west, std::int32_t east) {
    // From 170 E to 170 W the difference is -170 - 170 = -340, which becomes a width of 20.
    double width = nrm2deg(east) - nrm2deg(west);
    if (width < 0) width += 360;
    return width;
}

// Corrects by one turn at most, which is enough for a longitude moved by up to 360 degrees.
double WrapLongitude(double degrees) {
    if (degrees > 180) degrees -= 360;
    if (degrees < -180) degrees += 360;
    return degrees;
}

std::int32_t Lon(double degrees) {
    return deg2nrm(WrapLongitude(degrees));
}

}  // namespace

// Plain degrees of latitude times degrees of longitude, without allowing for meridians that
// converge: 10 by 10 degrees counts as 100 at any latitude.
double RectAreaSquareDegrees(const GeoRect& rect) {
    return (nrm2deg(rect.north) - nrm2deg(rect.south)) * WidthDegrees(rect.west, rect.east);
}

GeoRect ModelCoverage(const WeatherSub_Product& product) {
    GeoRect coverage{deg2nrm(product.West), deg2nrm(product.South), deg2nrm(product.East), deg2nrm(product.North)};
    // 180 degrees wraps to the most negative unit: a model that reaches it ends one unit short of it on either side.
    if (product.East == 180) coverage.east = std::numeric_limits<std::int32_t>::max();
    if (product.West == -180) coverage.west = std::numeric_limits<std::int32_t>::min() + 1;
    return coverage;
}

std::optional<GeoRect> CutToCoverage(const GeoRect& area, const GeoRect& coverage) {
    const std::int32_t south = std::max(area.south, coverage.south);
    const std::int32_t north = std::min(area.north, coverage.north);
    // Equal edges pass, so areas that merely touch give a rectangle of no height rather than none.
    if (south > north) return std::nullopt;
    const auto offset = [](std::int32_t from, std::int32_t to) {
        // Unsigned, so that an eastward distance of more than half a turn does not turn negative.
        return static_cast<std::uint32_t>(LongitudeDifference(from, to));
    };
    // The later of the two west edges that lies inside the other arc starts the overlap.
    const auto overlap = [&](const GeoRect& a, const GeoRect& b) -> std::optional<GeoRect> {
        if (!a.ContainsLongitude(b.west)) return std::nullopt;
        // For an area from 10 to 40 and a coverage from 30 to 60, the coverage starts 20 into the
        // area, so the width is min(30, 30 - 20) = 10 and the overlap runs from 30 to 40.
        const std::uint32_t width = std::min(b.Width(), a.Width() - offset(a.west, b.west));
        return GeoRect{b.west, south, AddLongitude(b.west, width), north};
    };
    std::optional<GeoRect> first = overlap(area, coverage);
    std::optional<GeoRect> second = overlap(coverage, area);
    // Each holds the other's west edge: they overlap at both ends, and the narrower bounds what they share.
    if (first && second)
        return GeoRect{area.Width() <= coverage.Width() ? area.west : coverage.west, south,
                       area.Width() <= coverage.Width() ? area.east : coverage.east, north};
    return first ? first : second;
}

GeoRect LimitDownloadArea(const GeoRect& area, const GeoRect& coverage, double max_area,
                          std::optional<GeoPoint> chart_centre) {
    const double w = WidthDegrees(area.west, area.east);
    const double h = nrm2deg(area.north) - nrm2deg(area.south);
    // The zero checks also protect the divisions by `w` and `h` below. An area exactly at the
    // limit is still shrunk.
    if (w == 0 || h == 0 || w * h < max_area) return area;
    // Keeps the proportions of the area. For 40 wide by 20 high and a limit of 200, the height is
    // sqrt(20 * 200 / 40) = 10 and the width 20, each less its margin.
    const double H = std::sqrt(h * max_area / w) - kMargin;
    const double Wd = w * H / h - kMargin;
    const double hH = H / 2;
    const double hW = Wd / 2;
    GeoRect limited = area;

    // Without a chart centre the area shrinks evenly towards its own middle. With one, only the
    // size is taken from it, and the position follows from the chart centre and the coverage.
    if (!chart_centre) {
        const double dx = (w - Wd) / 2;
        const double dy = (h - H) / 2;
        limited.east = Lon(nrm2deg(area.east) - dx);
        limited.west = Lon(nrm2deg(area.west) + dx);
        limited.north = deg2nrm(nrm2deg(area.north) - dy);
        limited.south = deg2nrm(nrm2deg(area.south) + dy);
        return limited;
    }

    const std::int32_t cy = chart_centre->Fi;
    const std::int32_t cx = chart_centre->La;
    const double ycy = nrm2deg(cy);
    // A centre beyond the coverage puts the rectangle against the nearest edge: with the coverage
    // ending at 60 N, a centre at 70 N and a height of 10, it spans 50 N to 60 N.
    if (coverage.north < cy) {
        limited.north = coverage.north;
        limited.south = deg2nrm(nrm2deg(coverage.north) - H);
    } else if (coverage.south > cy) {
        limited.north = deg2nrm(nrm2deg(coverage.south) + H);
        limited.south = coverage.south;
    } else {
        const double dN = nrm2deg(coverage.north) - ycy;
        const double dS = ycy - nrm2deg(coverage.south);
        if (dN >= hH && dS >= hH && ycy + hH < 90 && ycy - hH > -90) {
            limited.north = deg2nrm(ycy + hH);
            limited.south = deg2nrm(ycy - hH);
        } else if (dN > dS) {
            // The south edge is too near for half the height, so the rectangle starts there and
            // the rest goes north. The height remains H, and the north edge stays within the
            // coverage if that is at least H high.
            limited.south = deg2nrm(ycy - dS);
            limited.north = deg2nrm(ycy + (H - dS));
        } else {
            limited.north = deg2nrm(ycy + dN);
            limited.south = deg2nrm(ycy - (H - dN));
        }
    }

    const double xcx = nrm2deg(cx);
    if (coverage.east < cx) {
        limited.east = coverage.east;
        limited.west = Lon(nrm2deg(coverage.east) - Wd);
    } else if (coverage.west > cx) {
        limited.east = Lon(nrm2deg(coverage.west) + Wd);
        limited.west = coverage.west;
    } else {
        double dE = nrm2deg(coverage.east) - xcx;
        double dW = xcx - nrm2deg(coverage.west);
        if (dE < 0) dE += 360;
        if (dW < 0) dW += 360;
        // A coverage all the way round: every centre is far enough from its edges.
        const auto spread = static_cast<std::uint32_t>(coverage.west) - static_cast<std::uint32_t>(coverage.east);
        // ModelCoverage ends a worldwide model one unit short of 180 on either side, which leaves
        // a gap of exactly 2 units. With 180 on both sides, a centre at 179 E and a half width of
        // 10 gives 169 E to 171 W instead of stopping at the edge.
        if (spread <= 2) dE = dW = 180;
        if (dE >= hW && dW >= hW) {
            limited.east = Lon(xcx + hW);
            limited.west = Lon(xcx - hW);
        } else if (dE > dW) {
            // With a width of 20 and the west edge 4 degrees away, the rectangle reaches 4 west
            // and 16 east of the centre.
            double r = Wd - dW;
            if (r < 0) r += 360;
            limited.west = Lon(xcx - dW);
            limited.east = Lon(xcx + r);
        } else {
            double r = Wd - dE;
            if (r < 0) r += 360;
            limited.east = Lon(xcx + dE);
            limited.west = Lon(xcx - r);
        }
    }
    return limited;
}

double EstimateDownloadKilobytes(const WeatherSub_Product& product, double area, int period_days, int step_hours,
                                 const std::vector<int>& ticked_objects, bool cyclones) {
    // Avoids the division by zero below; the cyclone share is left out too in this case.
    if (step_hours == 0) return 0;
    const double steps = period_days * (24.0 / step_hours);
    double size = 0;
    for (const int id : ticked_objects) {
        const auto object = product.Objects.find(id);
        if (object == product.Objects.end()) continue;
        // The weight counts per square degree and time step, the header once per object. Three
        // days in steps of 6 hours are 12 steps, so 200 square degrees at weight 2 with a header
        // of 320 give 4800 + 320 = 5120 bytes, or 5 KB.
        size += area * object->second.Weight * steps + object->second.HeaderWeight;
    }
    size /= 1024;
    // Added after the division because it is already in kilobytes.
    if (cyclones) size += kCycloneKilobytes;
    return size;
}

QString EdgeText(std::int32_t units, bool latitude) {
    const double degrees = nrm2deg(units);
    const char hemisphere = latitude ? (degrees < 0 ? 'S' : 'N') : (degrees < 0 ? 'W' : 'E');
    // Rounded to hundredths of a minute before the split, so that a carry reaches the degrees:
    // 9.99995 degrees become 600.00 minutes and read 10 00.00, not 9 60.00.
    const double minutes_total = std::round(std::abs(degrees) * 6000) / 100;
    const int whole = static_cast<int>(minutes_total / 60);
    const double minutes = minutes_total - whole * 60;
    return QString::fromStdString(fmt::format("{} {:05.2f} {}", whole, minutes, hemisphere));
}

QString Days(int days) {
    return days == 1 ? QString("1 day") : QString("%1 days").arg(days);
}

QString Hours(int hours) {
    return hours == 1 ? QString("1 hour") : QString("%1 hours").arg(hours);
}

QStringList SubscriptionDetails(const WeatherSub* subscription, DayCount now) {
    if (subscription == nullptr || !subscription->Loaded) return {"No subscription data has been loaded."};
    QStringList lines;
    const QLocale locale;
    for (const int id : subscription->ProductOrder) {
        const auto found = subscription->Products.find(id);
        // An id in the order without a product is passed over.
        if (found == subscription->Products.end()) continue;
        const WeatherSub_Product& product = found->second;
        lines << product.Name << product.Description;
        const QString date = locale.toString(FromDayCount(product.Valid).date(), QLocale::LongFormat);
        lines << (product.Valid >= now ? QString("Valid until %1").arg(date) : QString("Expired %1").arg(date));
        lines << QString::fromStdString(
            fmt::format("Subscription limited to {:.0f} sq. degrees", product.CoverageArea));
        if (product.CoverageGuid == kWorldwideGuid) {
            lines << "Area: Worldwide";
        } else {
            QString area = "Area:";
            // Only bounds that differ from these outermost values are named, so the line may be
            // just "Area:".
            if (product.North != 80) area += " North: " + EdgeText(deg2nrm(product.North), true);
            if (product.South != -80) area += " South: " + EdgeText(deg2nrm(product.South), true);
            if (product.East != 180) area += " East: " + EdgeText(deg2nrm(product.East), false);
            if (product.West != -180) area += " West: " + EdgeText(deg2nrm(product.West), false);
            lines << area;
        }
        // std::ranges::max must not be given an empty range, hence the 0.
        const int longest = product.Periods.empty() ? 0 : std::ranges::max(product.Periods);
        // Starts at 24, so a product without time steps, or with coarser ones only, reads as 24
        // hours.
        int finest = 24;
        for (const int step : product.TimeSteps) finest = std::min(finest, step);
        lines << QString("Forecast period up to %1 %2 with %3 %4 resolution")
                     .arg(longest)
                     .arg(longest == 1 ? "day" : "days")
                     .arg(finest)
                     .arg(finest == 1 ? "hour" : "hours");
        lines << "Available Parameters:";
        // Both texts go into one arg call, so a percent sign with a digit in a name is not taken
        // for a placeholder.
        for (const auto& [object_id, object] : product.Objects)
            lines << QString("    - %1  (%2)").arg(object.Name, object.Description);
        lines << "";
    }
    return lines;
}

}  // namespace kestrova
