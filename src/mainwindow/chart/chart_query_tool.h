/// The query click that no other tool has answered: it asks the chart itself.
#pragma once

#include <functional>

#include "core/state/interaction_state.h"
#include "mainwindow/chart/chart_tool.h"

namespace kestrova {

class ChartQueryTool final : public ChartTool {
public:
    ChartQueryTool(const InteractionState& interaction, std::function<void(GeoPoint)> query)
        : interaction_(interaction), query_(std::move(query)) {}

    ClickResult Click(const ChartClick& click) override {
        if (!interaction_.query_mode || click.button != Qt::LeftButton) return ClickResult::kPassed;
        query_(click.position);
        return ClickResult::kTaken;
    }

private:
    const InteractionState& interaction_;
    std::function<void(GeoPoint)> query_;
};

}  // namespace kestrova
