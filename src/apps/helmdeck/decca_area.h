/// The Decca readout of the pointer's position.
#pragma once

#include "apps/helmdeck/console.h"
#include "mainwindow/instruments/decca_panels.h"

namespace kestrova {

class ChartArea;

/// See docs/calculator.md.
class DeccaArea : public QObject {
    Console& console_;

public:
    DeccaArea(Console& console, ChartArea& chart);

    DeccaConverter converter;
    LoranPanel readout{console_.form};
    ChainPanel chains{console_.form, converter, console_.settings};

private:
    void ShowReading();

    GeoPoint shown_{};  ///< The position in the cursor figures.
};

}  // namespace kestrova
