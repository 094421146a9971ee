/// Picks a rectangle on the chart by its two corners, for the Data page: the left button sets each corner, the right
/// one gives up.
#pragma once

#include <functional>
#include <optional>

#include "mainwindow/chart/chart_tool.h"

namespace kestrova {

class AreaPickTool : public ChartTool {
public:
    /// Runs with the two corners once the second has been clicked.
    using Picked = std::function<void(GeoPoint first, GeoPoint second)>;

    AreaPickTool(InteractionState& interaction, Picked picked)
        : interaction_(interaction), picked_(std::move(picked)) {}

    ClickResult Click(const ChartClick& click) override;
    /// A drag sets the first corner where it starts and the second where it ends.
    std::optional<DragChoice> ChooseDragKind(const ChartPoint& press) override;
    std::optional<PointerShape> Shape() const override;
    bool PointerMoved(const ChartPoint& pointer) override;
    void Preview(const PaintContext& context) const override;
    void Cancel() override;

private:
    InteractionState& interaction_;
    Picked picked_;
    std::optional<GeoPoint> first_;
    GeoPoint pointer_;
};

}  // namespace kestrova
