/// What the pointer does with targets: a click opens the target window.
#pragma once

#include <functional>

#include "mainwindow/chart/chart_tool.h"

namespace kestrova {

class ShownTargets;

using OpenTarget = std::function<void(int slot)>;

/// A click on a target's symbol, or on own ship for its AIS data.
class TargetTool : public ChartTool {
public:
    TargetTool(const ShownTargets& shown, const Settings& settings, OpenTarget open)
        : shown_(shown), settings_(settings), open_(std::move(open)) {}

    ClickResult Click(const ChartClick& click) override;
    /// A target under the pointer shows its label and its track.
    bool PointerMoved(const ChartPoint& pointer) override;

private:
    const ShownTargets& shown_;
    const Settings& settings_;
    OpenTarget open_;
    std::optional<int> hovered_;
};

/// A query at a point of a past track tells whose it is.
class TargetTrackQueryTool : public ChartTool {
public:
    TargetTrackQueryTool(const ShownTargets& shown, const InteractionState& interaction, OpenTarget open)
        : shown_(shown), interaction_(interaction), open_(std::move(open)) {}

    ClickResult Click(const ChartClick& click) override;

private:
    const ShownTargets& shown_;
    const InteractionState& interaction_;
    OpenTarget open_;
};

}  // namespace kestrova
