/*
 * Draws the stored radar sweeps into a raster of echo levels and colours it at the end.
 * SweepPainter walks the store slot by slot, cuts each sweep into runs of similar level, and draws
 * a run as a thick line from its near to its far end. Near runs are placed by a flat scale about
 * the antenna, far ones by geodesic computation unless the previous drawing had too many of those.
 * Raster pixels keep the highest level they are given, so overlapping runs may come in any order.
 * Gaps are filled while the raster still holds levels, before the colour table is applied.
 */
#include "overlays/radar/echo_drawing.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "geo/geodesy.h"
#include "geo/intersections.h"
#include "platform/ini_file.h"

namespace kestrova {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kRadiansPerSweep = kTwoPi / kSweepsPerTurn;
constexpr double kDegreesPerSweep = 360.0 / kSweepsPerTurn;
/// The range value when the radar gives none.
constexpr int kDefaultRangeSamples = 496;
/// The run lines are three arc steps wide.
constexpr double kWidthFactor = 3;
/// The visibility box reaches this many ranges from the antenna.
constexpr double kVisibleRanges = 2.5;
constexpr int kSmallestScaleSpan = 10;
constexpr int kLargestScaleSpan = 50000;
constexpr std::uint8_t kFullLevel = 255;

constexpr double kRanges[] = {0.125, 0.25, 0.5, 0.75, 1, 1.5, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 72, 96, 120};

// The % of C++ takes the sign of the dividend, so a negative rest is lifted by one turn:
// Modulo(-1, 360) is 359, which can index a table.
int Modulo(int value, int modulus) {
    const int rest = value % modulus;
    return rest < 0 ? rest + modulus : rest;
}

bool Inside(QPoint p, QPoint min, QPoint max) {
    return p.x() >= min.x() && p.x() <= max.x() && p.y() >= min.y() && p.y() <= max.y();
}

// The clamp comes before the cast, because converting a double that an int cannot hold is
// undefined. Rounding is toward zero: -3.7 becomes -3.
QPoint Truncated(QPointF p) {
    constexpr double kReach = 1 << 24;  // whole-pixel drawing is safe within it
    return {static_cast<int>(std::clamp(p.x(), -kReach, kReach)), static_cast<int>(std::clamp(p.y(), -kReach, kReach))};
}

/// The tables of sines and cosines of the sweep angles.
struct SweepTrigonometry {
    std::array<double, kSweepsPerTurn> cosine{}, sine{};
    SweepTrigonometry() {
        for (int i = 0; i < kSweepsPerTurn; ++i) {
            cosine[i] = std::cos(i * kRadiansPerSweep);
            sine[i] = std::sin(i * kRadiansPerSweep);
        }
    }
};

// The tables are built once, on the first call; C++ makes that initialisation thread-safe.
const SweepTrigonometry& Trigonometry() {
    static const SweepTrigonometry tables;
    return tables;
}

/// Pixels per nautical mile about the antenna: across, and up and down the window.
struct EchoScale {
    double across = 1, north = 1, south = 1;
};

EchoScale ScaleAbout(const Viewport& viewport, const Projection& projection, GeoPoint antenna, QPointF at,
                     double range) {
    const QPointF north = projection.ToPixel(DirPosComputation(antenna, range, 0));
    // The span is the height on screen of one range northward. With the chart turned by 90 degrees
    // that height is near 0, and the lower limit of 10 pixels keeps the measurement usable.
    const int span = std::clamp(static_cast<int>(std::abs(north.y() - at.y())), kSmallestScaleSpan, kLargestScaleSpan);
    const auto per_mile = [&](QPointF offset) {
        const double miles = InvPosComputation(antenna, projection.ToGeo(at + offset)).distance;
        return miles > 0 ? span / miles : 1.0;
    };
    EchoScale scale;
    scale.across = per_mile({double(span), 0});
    const double rotation = std::abs(viewport.rotation);
    // From 10 degrees of rotation, up and down the window no longer run along the meridian, so the
    // scale across serves for all directions.
    if (rotation >= 10 && rotation <= 350) {
        scale.north = scale.south = scale.across;
    } else {
        scale.north = per_mile({0, -double(span)});
        scale.south = per_mile({0, double(span)});
    }
    return scale;
}

/// The distance of each sample of one sweep format.
struct RangeTable {
    double range = 1, cell = 1;
    std::vector<double> distances;
};

class SweepPainter {
public:
    // Keeps references to the job and the raster, so both must outlive it. The projection is
    // declared before the antenna's pixel, which is computed from it.
    SweepPainter(const EchoDrawingJob& job, EchoRaster& raster)
        : job_(job),
          raster_(raster),
          projection_(job.viewport),
          antenna_pixel_(projection_.ToPixel(job.antenna)),
          rotation_sweeps_(static_cast<int>(std::floor(job.viewport.rotation / kDegreesPerSweep))),
          flat_geodesics_(job.last_geodesic_runs >= job.adjustments.max_gp_echoes_count) {}

    int GeodesicRuns() const { return geodesic_runs_; }

    // False means that a stop was requested part-way: the raster is then incomplete, and
    // DrawEchoes drops it.
    bool Paint(std::stop_token stop) {
        for (int slot = 0; slot < kStoreSlots; ++slot) {
            if (stop.stop_requested()) return false;
            const RadarSweep& sweep = (*job_.store)[slot];
            if (sweep.sample_count == 0) continue;
            Follow(sweep, slot == 0);
            PaintSweep(sweep);
        }
        return true;
    }

private:
    /// A new sweep format gives a new range table, and drops what was drawn for the one before.
    void Follow(const RadarSweep& sweep, bool first) {
        // An index without a known range leaves the previous range in force, but the cell size is
        // still worked out anew from this sweep's range value.
        if (sweep.range_index != last_index_) {
            if (const auto range = RangeOfIndex(sweep.range_index, sweep.sample_count)) table_.range = *range;
            table_.cell = table_.range / (sweep.range_value == 0 ? kDefaultRangeSamples : sweep.range_value);
        }
        const bool new_format = sweep.range_index != last_index_ || sweep.sample_count != last_count_;
        if (new_format) {
            table_.distances.resize(sweep.sample_count);
            for (int j = 0; j < sweep.sample_count; ++j) {
                // A sample is centred on its distance, so its near edge lies half a cell closer,
                // but never behind the antenna. At 8 miles and a range value of 500 a cell is
                // 0.016 miles, and sample 100 starts at 1.592 without a correction.
                table_.distances[j] = std::max(0.0, j * table_.cell + job_.correction.range_nm - table_.cell / 2);
            }
            if (!first) raster_.Clear();
            scale_ = ScaleAbout(job_.viewport, projection_, job_.antenna, antenna_pixel_, table_.range);
            // Pixels that one sweep step spans at a distance of one mile; times a distance, it
            // gives the arc step there.
            arc_ = scale_.across * kRadiansPerSweep;
        }
        last_index_ = sweep.range_index;
        last_count_ = sweep.sample_count;
        // The first filled sweep sets the constant width, and later formats keep it. The result is
        // at least 1, so 0 can stand for not yet set. It reads the distances and arc_, so it must
        // come after the block above.
        if (first || !constant_width_) SetConstantWidth(sweep);
    }

    // Up to the distance of the chosen sample, lines share one width. The threshold is a
    // percentage of the samples, where 30 of 512 gives sample 153, or -1 to take the sweep's range
    // value as the sample.
    void SetConstantWidth(const RadarSweep& sweep) {
        const int threshold = job_.adjustments.const_width_threshold;
        int sample = threshold == -1 ? sweep.range_value
                                     : std::min(sweep.sample_count - 1,
                                                static_cast<int>(std::floor(sweep.sample_count * threshold * 0.01)));
        // A range value at or beyond the sweep's end would index past its table.
        sample = std::clamp(sample, 0, sweep.sample_count - 1);
        constant_distance_ = table_.distances[sample];
        constant_width_ = std::max(1, static_cast<int>(std::ceil(constant_distance_ * kWidthFactor * arc_)));
    }

    void PaintSweep(const RadarSweep& sweep) {
        const int angle = sweep.sweep_number + sweep.second_angle;
        // A true modulo: the sum may lie more than one turn away.
        const int window_index = Modulo(angle + job_.correction.heading_sweeps - rotation_sweeps_, kSweepsPerTurn);
        cos_ = Trigonometry().cosine[window_index];
        sin_ = Trigonometry().sine[window_index];
        // Two angles are kept: this true bearing for geodesic placing, and the sine and cosine of
        // the window angle, with the chart's rotation taken off, for flat placing.
        bearing_ = std::fmod(angle * kDegreesPerSweep + job_.correction.heading_radians * 180 / std::numbers::pi, 360);
        if (bearing_ < 0) bearing_ += 360;
        double window_bearing = std::fmod(bearing_ - job_.viewport.rotation, 360);
        if (window_bearing < 0) window_bearing += 360;
        // The upper half of the window uses the northern scale. Bearing 20 on a chart rotated by
        // 300 gives -280, lifted to 80, and so counts as up.
        vertical_ = window_bearing <= 90 || window_bearing >= 270 ? scale_.north : scale_.south;

        const std::uint8_t low = job_.colours.low_threshold;
        const int count = std::min<int>(sweep.sample_count, static_cast<int>(table_.distances.size()));
        int j = 0;
        while (j < count) {
            const std::uint8_t value = sweep.samples[j];
            if (value <= low) {
                ++j;
                continue;
            }
            // A run goes on while samples stay above the low threshold and in the same band of 16
            // levels, and is drawn at its first sample's level. With the threshold at 134, samples
            // 140, 143, 150 give a run of two at 140 and another at 150.
            const int start = j;
            while (j < count && sweep.samples[j] > low && sweep.samples[j] / 16 == value / 16) ++j;
            PaintRun(table_.distances[start], table_.cell * (j - start), value);
        }
    }

    QPoint Place(double distance, bool geodesic) const {
        if (geodesic) return Truncated(projection_.ToPixel(DirPosComputation(job_.antenna, distance, bearing_)));
        // Window y grows downward, so the northward part is subtracted.
        return Truncated(
            {antenna_pixel_.x() + scale_.across * distance * sin_, antenna_pixel_.y() - vertical_ * distance * cos_});
    }

    void PaintRun(double from, double length, std::uint8_t level) {
        const bool geodesic = from > job_.adjustments.gp_threshold_nm;
        // Counted even when the run is then placed flat or falls outside the window, so that the
        // count reported does not depend on which way was used.
        if (geodesic) ++geodesic_runs_;
        const bool along_geodesic = geodesic && !flat_geodesics_;
        const QPoint p0 = Place(from, along_geodesic);
        const QPoint p1 = Place(from + length, along_geodesic);
        // The last pixel inside, as ClassifySegmentInRect counts its borders as part of the
        // rectangle.
        const QPoint max(raster_.Width() - 1, raster_.Height() - 1);
        switch (ClassifySegmentInRect(p0, p1, QPoint(0, 0), max)) {
            case SegmentInRect::kOutside: return;
            case SegmentInRect::kPointInside: raster_.Raise(p0, level); return;
            case SegmentInRect::kMeets: break;
        }
        const double reach = from + length;
        // Beyond the constant distance the width grows with the run's far end, so that
        // neighbouring sweeps still meet: at 4 miles and an arc step of 0.5 pixels per mile it is
        // 6 pixels.
        const int width = reach > constant_distance_
                              ? std::max(1, static_cast<int>(std::ceil(kWidthFactor * reach * arc_)))
                              : constant_width_;
        DrawThickLine(raster_, p0, p1, level, width);
    }

    const EchoDrawingJob& job_;
    EchoRaster& raster_;
    Projection projection_;
    QPointF antenna_pixel_;
    int rotation_sweeps_;
    bool flat_geodesics_;
    int geodesic_runs_ = 0;
    std::uint16_t last_index_ = 255, last_count_ = 0;
    RangeTable table_;
    EchoScale scale_;
    double arc_ = 0;
    int constant_width_ = 0;
    double constant_distance_ = 0;
    double cos_ = 1, sin_ = 0, bearing_ = 0, vertical_ = 1;
};

// Without a visible box the area counts as visible. Otherwise the greatest known range in the
// store decides, or the smallest range of the table if none is known.
bool IsRadarAreaVisible(const EchoDrawingJob& job) {
    if (!job.visible) return true;
    double range = 0;
    for (const RadarSweep& sweep : *job.store) {
        if (sweep.sample_count == 0) continue;
        if (const auto nm = RangeOfIndex(sweep.range_index, sweep.sample_count)) range = std::max(range, *nm);
    }
    const double reach = kVisibleRanges * std::max(range, kRanges[0]);
    // The corners lie on the diagonals, so the box extends about 0.71 of `reach` each way: for a
    // range of 6 miles, `reach` is 15 and the box extends some 10.6 miles north, south, east and
    // west.
    const GeoPoint south_west = DirPosComputation(job.antenna, reach, 225);
    const GeoPoint north_east = DirPosComputation(job.antenna, reach, 45);
    GeoRect box = GeoRect::At(south_west);
    box.Extend(north_east);
    return box.Intersects(*job.visible);
}

}  // namespace

RadarAdjustments RadarAdjustments::Read(const QString& path) {
    const IniFile file(path);
    const QString section = QStringLiteral("Radar Adjustments");
    RadarAdjustments adjustments;
    adjustments.gp_threshold_nm = file.ReadReal(section, "gp_threshold_nm", adjustments.gp_threshold_nm);
    adjustments.max_gp_echoes_count = file.ReadInteger(section, "max_gp_echoes_count", adjustments.max_gp_echoes_count);
    adjustments.map_first_drawtime_limit =
        file.ReadInteger(section, "map_first_drawtime_limit", adjustments.map_first_drawtime_limit);
    adjustments.const_width_threshold =
        file.ReadInteger(section, "const_width_threshold", adjustments.const_width_threshold);
    return adjustments;
}

RadarCorrection RadarCorrection::Of(double range_metres, double heading_degrees) {
    constexpr double kMetresPerMile = 1852;  // not the 1851.85 of the other distances
    RadarCorrection correction;
    correction.heading_radians = heading_degrees * std::numbers::pi / 180;
    // Rounds down, also below zero: half a sweep to the left becomes -1, not 0.
    correction.heading_sweeps = static_cast<std::int16_t>(std::floor(correction.heading_radians / kRadiansPerSweep));
    correction.range_nm = range_metres / kMetresPerMile;
    return correction;
}

// Sweeps of 512 samples give indexes 1 and 2 another meaning, 96 and 120 miles instead of 0.25 and
// 0.5, so they are tested before the table. Outside 0 to 18 there is no range.
std::optional<double> RangeOfIndex(int range_index, int sample_count) {
    constexpr int kLongRangeSamples = 512;
    if (sample_count == kLongRangeSamples && range_index == 1) return 96;
    if (sample_count == kLongRangeSamples && range_index == 2) return 120;
    if (range_index < 0 || range_index >= static_cast<int>(std::size(kRanges))) return std::nullopt;
    return kRanges[range_index];
}

// Points outside are ignored, so the line drawing may run over the edge. Keeping the maximum means
// a weak echo never covers a strong one.
void EchoRaster::Raise(QPoint p, std::uint8_t level) {
    if (!Contains(p)) return;
    std::uint8_t& pixel = levels_[std::size_t(p.y()) * width_ + p.x()];
    pixel = std::max(pixel, level);
}

// A pixel becomes full when at least 5 of the 9 in its 3 by 3 block, itself included, are full.
// The border is left out, as its blocks would reach outside. It works in place, so a pixel just
// filled counts for those to its right and below.
void EchoRaster::FillGaps() {
    for (int y = 1; y + 1 < height_; ++y) {
        for (int x = 1; x + 1 < width_; ++x) {
            int full = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) full += At(x + dx, y + dy) == kFullLevel;
            if (full > 4) levels_[std::size_t(y) * width_ + x] = kFullLevel;
        }
    }
}

// Each level, 0 included, indexes the 256 colours directly. The image format has to stay
// premultiplied 32-bit, as the table's entries are written unchanged.
QImage EchoRaster::Coloured(const EchoColours& colours) const {
    QImage image(width_, height_, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const std::uint8_t* levels = &levels_[std::size_t(y) * width_];
        for (int x = 0; x < width_; ++x) row[x] = colours.levels[levels[x]];
    }
    return image;
}

// Bresenham's line with both ends drawn; `dy` is held negative, and one step may move in x and y
// together. From (0, 0) to (4, 2) it visits (1, 1), (2, 1) and (3, 2) in between.
void DrawThinLine(EchoRaster& raster, QPoint p0, QPoint p1, std::uint8_t level) {
    const int dx = std::abs(p1.x() - p0.x()), dy = -std::abs(p1.y() - p0.y());
    const int step_x = p0.x() < p1.x() ? 1 : -1, step_y = p0.y() < p1.y() ? 1 : -1;
    int error = dx + dy;
    QPoint p = p0;
    // A line that runs far outside is walked only while it may still come in.
    const QRect bounds(0, 0, raster.Width(), raster.Height());
    for (;;) {
        raster.Raise(p, level);
        if (p == p1) return;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.rx() += step_x;
        }
        if (twice <= dx) {
            error += dx;
            p.ry() += step_y;
        }
        // Gives up once the box spanned by the rest of the line misses the raster, even with a
        // pixel of margin. This bounds the walk after the line has left for good.
        if (!bounds.contains(p) && !bounds.adjusted(-1, -1, 1, 1).intersects(QRect(p, p1).normalized())) return;
    }
}

void DrawThickLine(EchoRaster& raster, QPoint p0, QPoint p1, std::uint8_t level, int width) {
    if (width <= 1) return DrawThinLine(raster, p0, p1, level);
    const double dx = p1.x() - p0.x(), dy = p1.y() - p0.y();
    const double length = std::hypot(dx, dy);
    const bool x_major = std::abs(dx) >= std::abs(dy);
    const double major = std::max(std::abs(dx), std::abs(dy));
    // Parallel lines one pixel apart along the minor axis: as many as make `width` across the line's direction.
    const int lines = major > 0 ? std::max(1, static_cast<int>(std::lround(width * length / major))) : width;
    const int first = -lines / 2;
    for (int i = first; i < first + lines; ++i) {
        const QPoint shift = x_major ? QPoint(0, i) : QPoint(i, 0);
        DrawThinLine(raster, p0 + shift, p1 + shift, level);
    }
}

SegmentInRect ClassifySegmentInRect(QPoint p0, QPoint p1, QPoint min, QPoint max) {
    // Rejects segments wholly to one side before the costlier crossing tests.
    if (std::max(p0.x(), p1.x()) < min.x() || std::min(p0.x(), p1.x()) > max.x() ||
        std::max(p0.y(), p1.y()) < min.y() || std::min(p0.y(), p1.y()) > max.y()) {
        return SegmentInRect::kOutside;
    }
    if (p0 == p1) return Inside(p0, min, max) ? SegmentInRect::kPointInside : SegmentInRect::kOutside;
    if (Inside(p0, min, max) || Inside(p1, min, max)) return SegmentInRect::kMeets;
    // With both ends outside, a segment that passes through the rectangle must cross one of its
    // two diagonals, so two tests do for four sides.
    const bool crosses = ScreenSegmentsCross(p0, p1, min, max) ||
                         ScreenSegmentsCross(p0, p1, QPoint(min.x(), max.y()), QPoint(max.x(), min.y()));
    return crosses ? SegmentInRect::kMeets : SegmentInRect::kOutside;
}

// Returns an empty result when there is no store, no window area, no radar area in view, or a stop
// was requested. The geodesic count goes out with the image; a later job's last_geodesic_runs
// decides between geodesic and flat placing.
EchoPicture DrawEchoes(const EchoDrawingJob& job, std::stop_token stop) {
    const QSize size = job.viewport.size;
    if (!job.store || size.isEmpty() || !IsRadarAreaVisible(job)) return {};
    EchoRaster raster(size.width(), size.height());
    SweepPainter painter(job, raster);
    if (!painter.Paint(stop)) return {};
    raster.FillGaps();
    return {raster.Coloured(job.colours), painter.GeodesicRuns()};
}

}  // namespace kestrova
