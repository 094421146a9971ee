#include "apps/helmdeck/instruments_area.h"

#include "mainwindow/instruments/odometer.h"

namespace kestrova {

InstrumentsArea::InstrumentsArea(Console& console)
    : boxes_(console.side_panel, console.ship, console.settings, depths_, console.language.Messages()) {
    console.loop.Add(Tick::kDepth, [this] { boxes_.ShowDepth(); });
    console.loop.Add(Blink::kDepthSample, [this, &console] {
        if (console.ship.DepthValid > 0) depths_.Sample(console.ship.Depth);
    });
    console.loop.Add(Blink::kOdometer, [&console] {
        console.settings.distance_odometer += DistanceRun(console.ship.Sog, kBlinkInterval);
    });
    console.loop.Add(Second::kWind, [this] { boxes_.Refresh(); });
    console.loop.Add(FiveSeconds::kDepthHistory, [this] { depths_.ClosePeriod(); });

    connect(&boxes_, &InstrumentBoxes::OdometerClicked, this, [&console] {
        console.prompts.Confirm("Distance total", "Zero", [&console] { console.settings.distance_odometer = 0; });
    });
}

}  // namespace kestrova
