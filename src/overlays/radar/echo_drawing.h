/// Turns the echo store into a picture of the echoes for one viewport: a raster of echo levels, lines for the runs of
/// each sweep, then a colour for each level.
#pragma once

#include <QImage>
#include <QPoint>
#include <optional>
#include <stop_token>
#include <vector>

#include "chartengine/view/viewport.h"
#include "overlays/radar/echo_colours.h"
#include "overlays/radar/echo_store.h"

namespace kestrova {

/// The tunables of "radar_adj.ini" [Radar Adjustments].
struct RadarAdjustments {
    double gp_threshold_nm = 10.0;        ///< gp_threshold_nm: runs beyond it are placed along the geodesic
    int max_gp_echoes_count = 40000;      ///< max_gp_echoes_count: while the last drawing placed fewer so
    int map_first_drawtime_limit = 1000;  ///< map_first_drawtime_limit, ms: slower, and a new chart comes first
    int const_width_threshold = -1;       ///< const_width_threshold, % of the samples; -1: the range value

    /// A missing file or key gives the default.
    static RadarAdjustments Read(const QString& path);
};

/// The overlay corrections of one radar.
struct RadarCorrection {
    double heading_radians = 0;
    std::int16_t heading_sweeps = 0;  ///< floor(radians × 8192 / 2π)
    double range_nm = 0;

    /// Metres at 1852 a mile, degrees.
    static RadarCorrection Of(double range_metres, double heading_degrees);
};

/// Everything one drawing is made from. It shares nothing that changes.
struct EchoDrawingJob {
    EchoSnapshot store;
    Viewport viewport;
    GeoPoint antenna;                ///< Own ship, else the middle of the view.
    std::optional<GeoRect> visible;  ///< What the view shows; none: do not test.
    RadarCorrection correction;
    EchoColours colours;
    RadarAdjustments adjustments;
    int last_geodesic_runs = 1'000'000;  ///< Of the drawing before; the first one places every run flat.
};

struct EchoPicture {
    QImage image;  ///< Premultiplied, of the viewport's size; null when nothing was drawn.
    int geodesic_runs = 0;
};

/// Null image when stopped, or when the radar's area lies outside the view.
EchoPicture DrawEchoes(const EchoDrawingJob& job, std::stop_token stop = {});

/// Nautical miles of a range index; none for an index outside the table, which leaves the range as it was.
std::optional<double> RangeOfIndex(int range_index, int sample_count);

/// Echo levels, one byte a pixel, rows from the top.
class EchoRaster {
public:
    EchoRaster(int width, int height) : width_(width), height_(height), levels_(std::size_t(width) * height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint8_t At(int x, int y) const { return levels_[std::size_t(y) * width_ + x]; }
    bool Contains(QPoint p) const { return p.x() >= 0 && p.y() >= 0 && p.x() < width_ && p.y() < height_; }
    /// The higher level wins, so the order of the sweeps does not matter. Outside the raster nothing happens.
    void Raise(QPoint p, std::uint8_t level);
    void Clear() { std::ranges::fill(levels_, 0); }
    /// A pixel that has more than four of the nine levels around it (itself included) at 255 becomes 255. In place,
    /// from the top left, leaving the border.
    void FillGaps();
    /// The premultiplied colour of each level.
    QImage Coloured(const EchoColours& colours) const;

private:
    int width_, height_;
    std::vector<std::uint8_t> levels_;
};

/// Bresenham; each pixel takes the higher level.
void DrawThinLine(EchoRaster& raster, QPoint p0, QPoint p1, std::uint8_t level);
/// A line `width` pixels wide across its direction, without gaps; width 1 is a thin line.
void DrawThickLine(EchoRaster& raster, QPoint p0, QPoint p1, std::uint8_t level, int width);

/// Signs of the cross products differ both ways: the segments cross, or one touches the other.
bool SegmentsStraddle(QPoint p0, QPoint p1, QPoint q0, QPoint q1);
enum class SegmentInRect { kOutside = 0, kMeets = 1, kPointInside = 2 };
/// Rectangle from `min` to `max`, borders included.
SegmentInRect ClassifySegmentInRect(QPoint p0, QPoint p1, QPoint min, QPoint max);

}  // namespace kestrova
