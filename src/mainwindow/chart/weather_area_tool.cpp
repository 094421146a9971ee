#include "mainwindow/chart/weather_area_tool.h"

#include <algorithm>
#include <cmath>

#include "overlays/drawing/two_point_object.h"
#include "userdata/store/user_records.h"

namespace kestrova {
namespace {

constexpr double kMargin = 0.0001;  // Degrees: the area stays just below the largest one.

}  // namespace

void WeatherAreaTool::Start(const GeoRect& coverage, double max_square_degrees) {
    coverage_ = coverage;
    max_square_degrees_ = max_square_degrees;
    first_.reset();
    active_ = true;
}

void WeatherAreaTool::Stop() {
    active_ = false;
    first_.reset();
}

GeoRect WeatherAreaTool::AreaOf(GeoPoint first, GeoPoint second) const {
    const GeoSegment corners = CornersOf(first, second);
    return {std::min(corners.start.La, corners.end.La), std::min(corners.start.Fi, corners.end.Fi),
            std::max(corners.start.La, corners.end.La), std::max(corners.start.Fi, corners.end.Fi)};
}

GeoSegment WeatherAreaTool::CornersOf(GeoPoint first, GeoPoint second) const {
    const auto clamp_latitude = [&](std::int32_t fi) { return std::clamp(fi, coverage_.south, coverage_.north); };
    // A coverage that runs across 180 degrees, or round the world, holds every longitude.
    const bool bounded = coverage_.west < coverage_.east;
    const auto clamp_longitude = [&](std::int32_t la) {
        return bounded ? std::clamp(la, coverage_.west, coverage_.east) : la;
    };
    const GeoPoint a{.La = clamp_longitude(first.La), .Fi = clamp_latitude(first.Fi)};
    const GeoPoint b{.La = clamp_longitude(second.La), .Fi = clamp_latitude(second.Fi)};
    double width = nrm2deg(b.La) - nrm2deg(a.La);
    double height = nrm2deg(b.Fi) - nrm2deg(a.Fi);
    const double area = std::abs(width * height);
    if (max_square_degrees_ > 0 && area > max_square_degrees_) {
        const double shrink = std::sqrt(max_square_degrees_ / area);
        width = width * shrink + (width < 0 ? kMargin : -kMargin);
        height = height * shrink + (height < 0 ? kMargin : -kMargin);
    }
    const std::int32_t far_la = deg2nrm(nrm2deg(a.La) + width);
    const std::int32_t far_fi = deg2nrm(nrm2deg(a.Fi) + height);
    return {a, {.La = far_la, .Fi = far_fi}};
}

std::optional<DragChoice> WeatherAreaTool::ChooseDragKind(const ChartPoint& press) {
    if (!active_) return std::nullopt;
    if (first_) return DragChoice{DragMode::kDrop};
    return DragChoice{coverage_.Contains(press.position) ? DragMode::kPickAndDrop : DragMode::kPan};
}

ClickResult WeatherAreaTool::Click(const ChartClick& click) {
    if (!active_) return ClickResult::kPassed;
    if (click.button == Qt::RightButton) {
        Cancel();
        return ClickResult::kTaken;
    }
    if (click.button != Qt::LeftButton) return ClickResult::kPassed;
    if (!first_) {
        // An area must start where the data centre has data; a click outside is ignored.
        if (!coverage_.Contains(click.position)) return ClickResult::kTaken;
        first_ = click.position;
        pointer_ = click.position;
        return ClickResult::kTaken;
    }
    const GeoRect area = AreaOf(*first_, click.position);
    Stop();
    if (chosen_) chosen_(area);
    return ClickResult::kTaken;
}

std::optional<PointerShape> WeatherAreaTool::Shape() const {
    if (!active_) return std::nullopt;
    return PointerShape::kChart;
}

bool WeatherAreaTool::PointerMoved(const ChartPoint& pointer) {
    pointer_ = pointer.position;
    if (!active_ || !first_) return false;
    if (drawing_) drawing_(AreaOf(*first_, pointer_));
    return true;
}

void WeatherAreaTool::Preview(const PaintContext& context) const {
    if (!active_ || !first_) return;
    // The rectangle that will be asked for, begun where it was clicked: hatched in red, so that it is not taken for the
    // data page's area, and without the handles of a selected shape, since it is not one yet.
    const GeoSegment corners = CornersOf(*first_, pointer_);
    DrawTwoPointObject(context, {.first = corners.start,
                                 .second = corners.end,
                                 .shape = TwoPointShape::kRectangle,
                                 .colour_code = user_colour::kRed,
                                 .handles = false});
}

void WeatherAreaTool::Cancel() {
    if (!active_) return;
    Stop();
    if (chosen_) chosen_(std::nullopt);
}

}  // namespace kestrova
