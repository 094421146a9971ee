/*
 * Holds a view's wanted centre, scale and rotation within limits and works out which part of the
 * window other windows leave free. Changes of position, size or monitor are stored first and then
 * normalised: the scale is made whole, the centre is moved off the poles, and a very small scale
 * is stopped at the whole world. The free area is derived on request from the window size and the
 * covered region, and serves to place a target where it can be seen.
 */
#include "chartview/view_geometry.h"

#include <algorithm>
#include <cmath>

#include "chartengine/view/mercator.h"
#include "geo/units.h"

namespace kestrova {
namespace {

constexpr double kMetresPerInch = 0.0254;
constexpr double kEquatorMetres = 40075016.68557849;
constexpr double kWorldScale = 10'000'000;

// NaN must be caught first, since clamp would pass it through. Both limits are whole, so rounding
// down stays within them: 34999.7 gives 34999, and 10 gives 25.
double WholeScale(double scale) {
    return std::isnan(scale) ? ViewGeometry::kMaxScale
                             : std::floor(std::clamp(scale, ViewGeometry::kMinScale, ViewGeometry::kMaxScale));
}

/// The centre latitude nearest to the wanted one at which the window ends short of the limit.
std::int32_t LatitudeWithinLimit(Viewport viewport) {
    const std::int32_t limit = deg2nrm(ViewGeometry::kLatitudeLimit);
    const int hemisphere = viewport.centre.Fi < 0 ? -1 : 1;
    std::int32_t too_far = std::abs(std::clamp(viewport.centre.Fi, -limit, limit));
    // The viewport is a copy, so this turns only the trial window, not the view. The trial works
    // on the northern side alone, and the sign of the hemisphere is put back at the end.
    viewport.rotation = 0;
    const auto fits = [&](std::int32_t latitude) {
        viewport.centre.Fi = latitude;
        return viewport.VisibleBox().north <= limit;
    };
    if (fits(too_far)) return hemisphere * too_far;

    std::int32_t fitting = 0;
    // Bisection between a latitude that fits and one that does not. If 5 is the last to fit, 0 and
    // 8 close in through 4, 6 and 5 and end at 5. Latitude 0 is never tested: a window too tall
    // for any latitude is centred on the equator.
    while (too_far - fitting > 1) {
        const std::int32_t middle = fitting + (too_far - fitting) / 2;
        (fits(middle) ? fitting : too_far) = middle;
    }
    return hemisphere * fitting;
}

std::optional<QPoint> FreePointNearMiddle(const QRect& client, const QRegion& covered) {
    constexpr int kStep = 10;
    // Steps follow the window's diagonals: 800 by 600 pixels gives 10 across and 7 down. The
    // caller has ruled out an empty window, so the width is not zero.
    const int rise = client.height() * kStep / client.width();
    for (const QPoint step : {QPoint(kStep, rise), QPoint(-kStep, rise), QPoint(-kStep, -rise), QPoint(kStep, -rise)}) {
        for (QPoint point = client.center(); client.contains(point); point += step) {
            if (!covered.contains(point)) return point;
        }
    }
    return std::nullopt;
}

/// The unbroken stretch of a row or column that holds `point`.
QRect FreeStretch(const QRect& line, const QRegion& covered, QPoint point) {
    // Taking the covered region away from a strip one pixel thick leaves separate rectangles, and
    // the one around the free point is wanted.
    for (const QRect& stretch : QRegion(line) - covered) {
        if (stretch.contains(point)) return stretch;
    }
    return line;
}

}  // namespace

int ComputePixelDensity(const MonitorGeometry& monitor) {
    // A 19 inch 4:3 screen is 19 * 4 / 5 = 15.2 inches wide, or 0.38608 m; 1600 pixels across it
    // give 4144 per metre.
    const double inches_wide =
        monitor.diagonal * monitor.aspect_width / std::hypot(monitor.aspect_width, monitor.aspect_height);
    return std::max(0, Truncate(FiniteOrZero(monitor.pixels.width() / (inches_wide * kMetresPerInch))));
}

QMargins VisibleClientMargins(QSize size, const QRegion& covered) {
    if (size.isEmpty() || covered.isEmpty()) return {};
    const QRect client(QPoint(0, 0), size);
    const auto point = FreePointNearMiddle(client, covered);
    if (!point) return {};
    const QRect row = FreeStretch({0, point->y(), size.width(), 1}, covered, *point);
    const QRect column = FreeStretch({point->x(), 0, 1, size.height()}, covered, *point);
    // QRect::right() and bottom() name the last pixel inside, so the differences are pixel counts:
    // a free row ending at 699 in a window 800 wide gives 799 - 699 = 100.
    return {row.left(), column.top(), client.right() - row.right(), client.bottom() - column.bottom()};
}

bool ViewGeometry::SetPosition(const ViewPosition& position) {
    const ViewPosition before = Position();
    viewport_.scale = position.scale;
    viewport_.centre = position.centre;
    viewport_.rotation = NormaliseCourse(position.rotation);
    const std::uint32_t zoom_limit = professional_data_ ? kProfessionalZoomLimit : kZoomLimit;
    // A scale of 30,000,000 without professional data gives a zoom scale of 20,000,000, whatever
    // was asked for. Below the limit the asked value is only capped, so 0 stays 0.
    zoom_scale_ = position.scale > zoom_limit ? zoom_limit : std::min(position.zoom_scale, zoom_limit);
    NormalizeViewState();
    // Compared after normalising, so a request that the limits bring back to the present position
    // reports no change.
    return Position() != before;
}

bool ViewGeometry::SetSize(QSize size) {
    if (size == viewport_.size) return false;
    viewport_.size = size;
    NormalizeViewState();
    return true;
}

bool ViewGeometry::SetMonitor(const MonitorGeometry& monitor) {
    const double pixels_per_mm = ComputePixelDensity(monitor) / 1000.0;
    // A monitor without a usable density leaves the old value in place; zero would end up as a
    // divisor in ClampViewState.
    if (pixels_per_mm == 0 || pixels_per_mm == viewport_.pixels_per_mm) return false;
    viewport_.pixels_per_mm = pixels_per_mm;
    NormalizeViewState();
    return true;
}

void ViewGeometry::NormalizeViewState() {
    viewport_.scale = WholeScale(viewport_.scale);
    ClampViewState();
}

void ViewGeometry::ClampViewState() {
    if (latitude_limit_ != 0) viewport_.centre.Fi = std::clamp(viewport_.centre.Fi, -latitude_limit_, latitude_limit_);
    viewport_.centre.Fi = LatitudeWithinLimit(viewport_);
    if (viewport_.size.isEmpty() || viewport_.scale <= kWorldScale) return;

    // Once the whole parallel fits the window, zooming out stops at the whole world.
    const double screen_metres =
        std::min(viewport_.size.width(), viewport_.size.height()) / (1000 * viewport_.pixels_per_mm);
    // With a shorter side of 1000 pixels at 4 per mm, the screen measures 0.25 m and the whole
    // equator fits at 160,300,066. At 60 degrees the parallel is half as long, so beyond about
    // 80,150,000 the view goes to that same scale, centred on the equator.
    if (viewport_.scale * screen_metres > std::cos(deg2rad(nrm2deg(viewport_.centre.Fi))) * kEquatorMetres) {
        viewport_.scale = WholeScale(kEquatorMetres / screen_metres);
        viewport_.centre.Fi = 0;
    }
}

QMargins ViewGeometry::GetCoveredMargins() const {
    return VisibleClientMargins(viewport_.size, covered_);
}

QRect ViewGeometry::FreeArea() const {
    return QRect(QPoint(0, 0), viewport_.size).marginsRemoved(GetCoveredMargins());
}

ViewPosition ViewGeometry::OffsetToFreeArea(GeoPoint target, double scale) const {
    ViewPosition position = Position();
    position.scale = scale;
    position.centre = target;
    const QMargins margins = GetCoveredMargins();
    if (margins.isNull()) return position;

    Viewport centred = viewport_;
    // The shift is measured at the whole, limited scale that SetPosition would store, while the
    // returned position keeps the scale as given.
    centred.scale = WholeScale(scale);
    centred.centre = target;
    const QPointF shift(margins.right() - margins.left(), margins.bottom() - margins.top());
    // Moving the centre right moves the target left on the screen. With 200 pixels covered on the
    // right alone, the centre lies 100 pixels right of the target, which then stands in the middle
    // of the free part.
    position.centre = centred.ToGeo(centred.CentrePixel() + shift / 2);
    return position;
}

double ViewGeometry::ScaleToFit(const GeoRect& area) const {
    constexpr double kWithMargin = 1.25;
    const double longer_side =
        std::max<double>(area.Width(), MercatorNorthing(area.north) - MercatorNorthing(area.south));
    const double metres = longer_side * MetresPerMercatorUnit(area.Centre().Fi);
    const int pixels = std::min(viewport_.size.width(), viewport_.size.height());
    // The longer side of the area is set against the shorter side of the window. For 10 km, 1000
    // pixels and 4 pixels per mm this gives 1.25 * 10 * 1000 * 4 = 50,000. The result is not held
    // to the scale limits here; an empty window keeps the present scale.
    return pixels > 0 ? kWithMargin * metres / pixels * 1000 * viewport_.pixels_per_mm : viewport_.scale;
}

}  // namespace kestrova
