/// What a click on the chart does when no mode is on: left zooms in there, right zooms out, and middle centres.
#pragma once

#include "mainwindow/chart/chart_tool.h"

namespace kestrova {

class ChartWindow;
class ZoomController;
struct OperatorChoices;

class ZoomTool : public ChartTool {
public:
    ZoomTool(ZoomController& zoom, ChartWindow& window, const OperatorChoices& choices)
        : zoom_(zoom), window_(window), choices_(choices) {}

    ClickResult Click(const ChartClick& click) override;

private:
    ZoomController& zoom_;
    ChartWindow& window_;
    const OperatorChoices& choices_;
};

}  // namespace kestrova
