/// Two clicks on the chart choose the area of a weather download: its corners are held inside the forecast model's
/// coverage and its size to the model's largest area.
#pragma once

#include <functional>
#include <optional>

#include "geo/leg.h"
#include "geo/position.h"
#include "mainwindow/chart/chart_tool.h"

namespace kestrova {

class WeatherAreaTool : public ChartTool {
public:
    /// The chosen area once the second corner has been clicked; nothing when the choice was given up.
    using Chosen = std::function<void(std::optional<GeoRect> area)>;
    /// The area as it stands while the second corner is being moved.
    using Drawing = std::function<void(const GeoRect& area)>;

    explicit WeatherAreaTool(Chosen chosen, Drawing drawing = {})
        : chosen_(std::move(chosen)), drawing_(std::move(drawing)) {}

    void Start(const GeoRect& coverage, double max_square_degrees);
    /// Ends a choice without telling anyone.
    void Stop();
    bool Active() const { return active_; }

    /// The box of the two corners, inside the coverage and no larger than allowed; it grows from the first corner.
    GeoRect AreaOf(GeoPoint first, GeoPoint second) const;

    ClickResult Click(const ChartClick& click) override;
    /// As AreaPickTool; a drag that starts outside the coverage moves the chart, so that the area can be reached.
    std::optional<DragChoice> ChooseDragKind(const ChartPoint& press) override;
    std::optional<PointerShape> Shape() const override;
    bool PointerMoved(const ChartPoint& pointer) override;
    void Preview(const PaintContext& context) const override;
    void Cancel() override;

private:
    /// The first corner, held inside the coverage, and the one across from it.
    GeoSegment CornersOf(GeoPoint first, GeoPoint second) const;

    Chosen chosen_;
    Drawing drawing_;
    bool active_ = false;
    GeoRect coverage_{};
    double max_square_degrees_ = 0;
    std::optional<GeoPoint> first_;
    GeoPoint pointer_;
};

}  // namespace kestrova
