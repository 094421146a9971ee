#include "apps/helmdeck/decca_area.h"

#include "apps/helmdeck/chart_area.h"

namespace kestrova {

DeccaArea::DeccaArea(Console& console, ChartArea& chart) : console_(console) {
    readout.hide();
    chains.hide();
    console.startup.Add(Stage::kLoadInitials, [this] {
        chains.ApplyChain();
        readout.setVisible(console_.settings.DeccaEnabled);
        ShowReading();
    });
    connect(&chains, &ChainPanel::ReadoutSwitched, &readout, &QWidget::setVisible);
    connect(&chains, &ChainPanel::ChainChanged, this, &DeccaArea::ShowReading);
    connect(&chart.pointer, &ChartPointer::Moved, this, &DeccaArea::ShowReading);
}

void DeccaArea::ShowReading() {
    if (!console_.settings.DeccaEnabled) return;
    readout.ShowReading(converter.ToDecca(ToLatLon(console_.interaction.CursorGeo)));
}

}  // namespace kestrova
