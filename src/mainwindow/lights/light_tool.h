/// A click on a light shows its sectors; the pointer over one, its name and character.
#pragma once

#include "chartview/light_list.h"
#include "mainwindow/chart/chart_tool.h"

namespace kestrova {

struct Requests;

class LightTool final : public ChartTool {
public:
    LightTool(LightList& lights, Requests& requests) : lights_(lights), requests_(requests) {}

    /// The left button shows the white sectors, the right one all of them.
    ClickResult Click(const ChartClick& click) override;
    bool PointerMoved(const ChartPoint& pointer) override;

    const ShownLight* Hovered() const { return pointer_ ? lights_.LightNear(*pointer_) : nullptr; }

private:
    LightList& lights_;
    Requests& requests_;
    std::optional<QPoint> pointer_;
};

}  // namespace kestrova
