/// The marine calculator and its lines of position, fixes, estimated positions and dead-reckoning log.
#pragma once

#include "apps/helmdeck/console.h"
#include "mainwindow/calculator/ep_pick_tool.h"
#include "mainwindow/calculator/mar_calc.h"
#include "navigation/tools/dr_log.h"

namespace kestrova {

class BearingsArea;
class ChartArea;
class ObjectsArea;
class RoutesArea;
class WatchArea;

/// See docs/calculator.md.
class CalculatorArea : public QObject {
    Console& console_;
    ChartArea& chart_;
    ObjectsArea& objects_;
    WatchArea& watch_;

public:
    CalculatorArea(Console& console, ChartArea& chart, RoutesArea& routes, ObjectsArea& objects, WatchArea& watch,
                   BearingsArea& bearings);

    // Declared before the window, which takes a reference to it in the constructor's initialiser
    // list and so needs it built first.
    LopState lops;
    TMarCalc window;
    EpPickTool ep_pick;

private:
    void CalcBtnClick(bool down);
    void BindButton(BearingsArea& bearings);
    void AddChart();
    void AddDeadReckoning();
    void StartDeadReckoningFrom(GeoPoint position, DrLogEvent event);
    void EndDeadReckoning();
    void Log(DrLogEvent event, GeoPoint position);
    QDateTime LocalNow() const;

    // The source DR off returns to. It is recorded only when reckoning starts from another source,
    // so a second fix during reckoning leaves it as it was.
    PositionSource mode_before_dr_ = PositionSource::kSensor1;
    // Monotonic time of the previous own-ship pass. Empty until the first one, which therefore
    // ages the lines by 0 seconds.
    std::optional<Milliseconds> last_pass_;
};

}  // namespace kestrova
