#include "apps/helmdeck/chart_extras_area.h"

#include "apps/helmdeck/chart_area.h"
#include "overlays/tides/tide_station_painter.h"

namespace kestrova {

ChartExtrasArea::ChartExtrasArea(Console& console, ChartArea& chart)
    : tide_win(
          console.form, chart.system.manager, [this] { return Now(); },
          [&console] { return console.language.Messages()[MessageText::kLocalTime]; }),
      layers(console.form, chart.system.manager),
      console_(console),
      manager_(chart.system.manager),
      view_(chart.system.main_view),
      tide_tool_(chart.system.manager, [this](const TideStationObject& station) {
          tide_win.ShowStation(station);
          console_.commands.SetDown(Command::kTide, true);
      }) {
    AddTides(chart);
}

void ChartExtrasArea::AddTides(ChartArea& chart) {
    chart.tools.Add(ToolPlace::kTides, tide_tool_);
    chart.overlays.fixed.Add(StaticLayer::kExtraDataSets, [this](const PaintContext& context) {
        if (manager_.TideLayerOn()) DrawTideStations(context, manager_.TidePorts());
    });
    console_.commands.BindToggle(Command::kTide, [this](bool) { TideButtonClick(); });
    connect(&tide_win, &FloatingWindow::Hidden, this, [this] { console_.commands.SetDown(Command::kTide, false); });
}

void ChartExtrasArea::TideButtonClick() {
    if (!tide_win.isHidden()) {
        tide_win.hide();
        console_.commands.SetDown(Command::kTide, false);
        return;
    }
    const auto found = manager_.FindNearestTideStation(view_.GetViewState().centre);
    const auto station = found ? manager_.GetTideStationObject(found->id) : std::nullopt;
    if (!station) {
        console_.commands.SetDown(Command::kTide, false);
        return;
    }
    tide_win.ShowStation(*station);
    view_.Invalidate();
    console_.commands.SetDown(Command::kTide, true);
}

QDateTime ChartExtrasArea::Now() const {
    const std::optional<QDateTime>& ship_time = view_.ShipTime();
    return ship_time ? *ship_time : console_.clock.Utc();
}

}  // namespace kestrova
