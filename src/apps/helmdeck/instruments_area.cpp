/*
 * Keeps the instrument boxes, the depth history and the distance total up to date from the ship's
 * data, each at its own beat of the main loop. Samples are taken at the blink and gathered into
 * periods that close every five seconds.
 */
#include "apps/helmdeck/instruments_area.h"

#include "mainwindow/instruments/odometer.h"

namespace kestrova {

InstrumentsArea::InstrumentsArea(Console& console)
    : console_(console),
      boxes_(console.side_panel, console.ship, console.settings, depths_, console.language.Messages()) {
    console.loop.Add(Tick::kDepth, [this] { boxes_.ShowDepth(); });
    console.loop.Add(Blink::kDepthSample, [this, &console] {
        // Without a valid depth no sample is taken, so a stale figure does not enter the history.
        if (console.ship.DepthValid > 0) depths_.Sample(console.ship.Depth);
    });
    console.loop.Add(Blink::kOdometer, [&console] {
        // Adds one blink interval's run at the present speed, so the total depends on this step
        // running once per interval.
        console.settings.distance_odometer += DistanceRun(console.ship.Sog, kBlinkInterval);
    });
    console.loop.Add(Second::kWind, [this] { boxes_.Refresh(); });
    console.loop.Add(FiveSeconds::kDepthHistory, [this] { depths_.ClosePeriod(); });

    connect(&boxes_, &InstrumentBoxes::OdometerClicked, this, &InstrumentsArea::iOdometer1Click);
}

/// The distance total is zeroed only once the officer says yes.
void InstrumentsArea::iOdometer1Click() {
    console_.prompts.Confirm("Distance total", "Zero", [this] { console_.settings.distance_odometer = 0; });
}

}  // namespace kestrova
