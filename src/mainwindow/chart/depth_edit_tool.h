/// A query click on a recorded depth, while the sea floor is shown for 3D and its cells are marked, opens the depth
/// editor on it.
#pragma once

#include <functional>

#include "mainwindow/chart/chart_tool.h"
#include "userdata/depths/seabed_tiles.h"

namespace kestrova {

struct InteractionState;

class DepthEditTool final : public ChartTool {
public:
    /// `marking` tells whether the cells are marked on the chart; `edit` opens the editor at that pixel.
    DepthEditTool(const SeabedTiles& tiles, const InteractionState& interaction, std::function<bool()> marking,
                  std::function<void(const DepthPoint&, QPoint)> edit)
        : tiles_(tiles), interaction_(interaction), marking_(std::move(marking)), edit_(std::move(edit)) {}

    ClickResult Click(const ChartClick& click) override;

    /// The recorded depth whose cell lies within `kReach` pixels of the point along each axis.
    std::optional<DepthPoint> DepthAt(const ChartPoint& point) const;

    static constexpr int kReach = 4;

private:
    const SeabedTiles& tiles_;
    const InteractionState& interaction_;
    std::function<bool()> marking_;
    std::function<void(const DepthPoint&, QPoint)> edit_;
};

}  // namespace kestrova
