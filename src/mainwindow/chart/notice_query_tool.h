/// The query click on a notice to mariners: it opens the notices, and passes a click that meets none.
#pragma once

#include <functional>

#include "core/state/interaction_state.h"
#include "mainwindow/chart/chart_tool.h"

namespace kestrova {

class NoticeQueryTool final : public ChartTool {
public:
    /// `show` answers whether there was a notice to show at the position.
    NoticeQueryTool(const InteractionState& interaction, std::function<bool(GeoPoint)> show)
        : interaction_(interaction), show_(std::move(show)) {}

    ClickResult Click(const ChartClick& click) override {
        if (!interaction_.query_mode || click.button != Qt::LeftButton) return ClickResult::kPassed;
        return show_(click.position) ? ClickResult::kTaken : ClickResult::kPassed;
    }

private:
    const InteractionState& interaction_;
    std::function<bool(GeoPoint)> show_;
};

}  // namespace kestrova
