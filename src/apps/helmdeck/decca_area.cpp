#include "apps/helmdeck/decca_area.h"

#include "apps/helmdeck/chart_area.h"

namespace kestrova {

DeccaArea::DeccaArea(Console& console, ChartArea& chart) : console_(console) {
    readout.hide();
    chains.hide();
    console.startup.Add(Stage::kLoadInitials, [this] {
        chains.ApplyChain();
        readout.setVisible(console_.settings.DeccaEnabled);
        shown_ = console_.interaction.CursorGeo;
        ShowReading();
    });
    connect(&chains, &ChainPanel::ReadoutSwitched, &readout, &QWidget::setVisible);
    connect(&chains, &ChainPanel::ChainChanged, this, &DeccaArea::ShowReading);
    // The lanes of whatever the cursor figures show: the chart pointer's position, or the 3D viewer's.
    chart.FollowCursorPosition([this](GeoPoint position) {
        shown_ = position;
        ShowReading();
    });
}

void DeccaArea::ShowReading() {
    if (!console_.settings.DeccaEnabled) return;
    readout.ShowReading(converter.ToDecca(ToLatLon(shown_)));
}

}  // namespace kestrova
