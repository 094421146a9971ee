/// A click on a tide or tidal-stream station of the chart shows its tide window.
#pragma once

#include <functional>

#include "chartview/map_manager.h"
#include "mainwindow/chart/chart_tool.h"

namespace kestrova {

class TideTool final : public ChartTool {
public:
    TideTool(const MapManager& manager, std::function<void(const TideStationObject&)> show)
        : manager_(manager), show_(std::move(show)) {}

    ClickResult Click(const ChartClick& click) override;
    std::optional<PointerShape> Shape() const override;
    bool PointerMoved(const ChartPoint& pointer) override;

private:
    const MapManager& manager_;
    std::function<void(const TideStationObject&)> show_;
    bool over_station_ = false;
};

}  // namespace kestrova
