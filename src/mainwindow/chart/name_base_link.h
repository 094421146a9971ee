/// The chart window's dealings with the name base, an outside program that finds places by name.
#pragma once

#include <QString>

#include "mainwindow/chart/chart_tool.h"
#include "platform/child_process.h"

namespace kestrova {

class NameLink;

/// Without the link library it does nothing.
class NameBaseLink : public ChartTool {
public:
    /// `drive` is the folder that stands for drive C, where the program is installed.
    NameBaseLink(const NameLink& library, QString drive) : library_(library), drive_(std::move(drive)) {}

    /// Tells it what the chart shows, and shows its mark again.
    void PutLimit(const ViewState& view);
    /// Unless it is running already. It is not waited for, and runs on when we end.
    void StartProgram();

    /// Every 100 ms: blinks the place that the program has marked while the program is active. True when the mark is
    /// to be painted anew.
    bool StepMark();

    /// While the program waits for a position, a left click gives it one.
    ClickResult Click(const ChartClick& click) override;
    std::optional<DragChoice> ChooseDragKind(const ChartPoint& press) override;
    void Preview(const PaintContext& context) const override;

private:
    bool WantsPosition() const;

    const NameLink& library_;
    QString drive_;
    ChildProcess program_;
    std::optional<MinutePoint> mark_;
    int NameMarkBlinkCounter = 0;  ///< Counts an 11-tick cycle; above its last tick, it starts one that shows the mark.
    bool NameMarkShown = false;
};

}  // namespace kestrova
