/// The depth, wind and drift boxes, with the depth history and the distance run behind them.
#pragma once

#include "apps/helmdeck/console.h"
#include "mainwindow/instruments/depth_history.h"
#include "mainwindow/instruments/instrument_boxes.h"

namespace kestrova {

class InstrumentsArea : public QObject {
public:
    explicit InstrumentsArea(Console& console);

private:
    void iOdometer1Click();

    Console& console_;
    DepthHistory depths_;
    InstrumentBoxes boxes_;
};

}  // namespace kestrova
