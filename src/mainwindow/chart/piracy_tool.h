/// A click on piracy incidents of the chart shows their details.
#pragma once

#include <functional>

#include "chartview/piracy_filter.h"
#include "mainwindow/chart/chart_tool.h"

namespace kestrova {

class PiracyTool final : public ChartTool {
public:
    PiracyTool(const MapManager& manager, const PiracyFilter& filter,
               std::function<void(const std::vector<ChartObjectId>&)> show)
        : manager_(manager), filter_(filter), show_(std::move(show)) {}

    ClickResult Click(const ChartClick& click) override;

private:
    const MapManager& manager_;
    const PiracyFilter& filter_;
    std::function<void(const std::vector<ChartObjectId>&)> show_;
};

}  // namespace kestrova
