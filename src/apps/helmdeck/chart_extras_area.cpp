/*
 * Puts tide stations, piracy incidents and chart updates on the chart, and connects their windows
 * to the map manager and the main view. Each data set brings a tool for clicks and a painter in
 * the same fixed layer, and the painters draw only while the manager reports their layer on.
 * Switches and filters change state and then ask for a redraw, so the painters read the new state
 * on the next paint. The piracy window's count and the chart's incidents come from the same query.
 */
#include "apps/helmdeck/chart_extras_area.h"

#include <QTimeZone>

#include "apps/helmdeck/chart_area.h"
#include "overlays/extras/piracy_painter.h"
#include "overlays/extras/tide_station_painter.h"

namespace kestrova {

// The callbacks given to the windows read console_ and view_, which are initialised after those
// windows. They may therefore be called only once construction has got past those members, not
// from a window's own constructor.
ChartExtrasArea::ChartExtrasArea(Console& console, ChartArea& chart)
    : tide_win(
          console.form, chart.system.manager, [this] { return Now(); },
          [&console] { return console.language.Messages()[MessageText::kLocalTime]; }),
      layers(console.form, chart.system.manager),
      piracy(
          console.form, chart.system.manager, piracy_filter, [&console] { return console.clock.Utc().date(); },
          [this] { return static_cast<int>(ShownIncidents().size()); }),
      updates(console.form, chart.system.manager),
      console_(console),
      manager_(chart.system.manager),
      view_(chart.system.main_view),
      tide_tool_(chart.system.manager,
                 [this](const TideStationObject& station) {
                     // A station picked on the chart bypasses the toggle, so the button has to be
                     // pressed here to match the open window.
                     tide_win.ShowStation(station);
                     console_.commands.SetDown(Command::kTide, true);
                 }),
      piracy_tool_(chart.system.manager, piracy_filter,
                   [this](const std::vector<ChartObjectId>& ids) { piracy.ShowIncidents(ids); }) {
    AddTides(chart);
    AddPiracy(chart);
    connect(&updates, &TCm93Update::UpdateApplied, this, [this] {
        // Served when the reloaded picture is prepared.
        console_.requests.ChartUpdateApplied.Set();
        console_.errors.ShowErrorMessage("C-Map", 107, ErrorSeverity::kWarning);
    });
}

void ChartExtrasArea::AddPiracy(ChartArea& chart) {
    // The chart opens on the latest twelve weeks, as the window does.
    const QDate today = console_.clock.Utc().date();
    // Goes back 84 days to midnight UTC and runs to the last millisecond of today, so the filter
    // spans 85 calendar days with both ends included.
    piracy_filter.from = QDateTime(today.addDays(qint64{-7} * 12), QTime(0, 0), QTimeZone::utc());
    piracy_filter.to = QDateTime(today, QTime(23, 59, 59, 999), QTimeZone::utc());
    chart.tools.Add(ToolPlace::kPiracy, piracy_tool_);
    chart.overlays.fixed.Add(StaticLayer::kExtraDataSets, [this](const PaintContext& context) {
        if (manager_.PiracyOverlay()) DrawPiracyIncidents(context, ShownIncidents());
    });
    connect(&piracy, &TPiracyInfo::RedrawWanted, this, [this] { console_.requests.RedrawPending.Set(); });
    connect(&piracy, &TPiracyInfo::HighlightWanted, this, [this](const ChartObjectId& id) {
        // A null id clears the selection; it is not looked up.
        if (id.IsNull()) return view_.SelectObject(std::nullopt);
        view_.SelectObjectByGuid(id);
    });
    connect(&layers, &TSupplementaryDlg::Switched, this, [this](const QString&, int code, bool on) {
        if (code == kTideDataCode) console_.requests.RedrawPending.Set();
        if (code != kPiracyDataCode) return;
        console_.requests.RedrawPending.Set();
        if (on) {
            // Switching the layer on opens the incident list. Switching it off closes the list
            // only if the manager reports the overlay as off too.
            piracy.ShowIncidents();
        } else if (!manager_.PiracyOverlay()) {
            piracy.hide();
        }
    });
}

// Queried afresh at each call from the visible rectangle and the filter, so the count follows the
// chart as it moves. With the overlay off the list is empty and the count is 0.
std::vector<TMapPiracy> ChartExtrasArea::ShownIncidents() const {
    if (!manager_.PiracyOverlay()) return {};
    return ShownPiracyIncidents(manager_, view_.GetVisibleGeoRect(), piracy_filter);
}

void ChartExtrasArea::AddTides(ChartArea& chart) {
    chart.tools.Add(ToolPlace::kTides, tide_tool_);
    chart.overlays.fixed.Add(StaticLayer::kExtraDataSets, [this](const PaintContext& context) {
        if (manager_.TideLayerOn()) DrawTideStations(context, manager_.TidePorts());
    });
    // The button's new state is ignored: TideButtonClick decides from whether the window is
    // hidden, and then sets the button itself.
    console_.commands.BindToggle(Command::kTide, [this](bool) { TideButtonClick(); });
    connect(&tide_win, &FloatingWindow::Hidden, this, [this] { console_.commands.SetDown(Command::kTide, false); });
    // Without tide stations for the charts loaded there is nothing the button could show.
    const auto follow = [this] { console_.commands.SetEnabled(Command::kTide, !manager_.TidePorts().empty()); };
    // Run once now, again when the chart system stage is reached, and after each database change,
    // since each of these can alter the list of ports.
    follow();
    console_.startup.Add(Stage::kChartSystem, follow);
    connect(&manager_, &MapManager::DatabaseAdded, this, follow);
    connect(&manager_, &MapManager::DatabaseRemoved, this, follow);
}

std::optional<QString> ChartExtrasArea::TideButtonClick() {
    if (!tide_win.isHidden()) {
        tide_win.hide();
        console_.commands.SetDown(Command::kTide, false);
        return std::nullopt;
    }
    const auto found = manager_.FindNearestTideStation(view_.GetViewState().centre);
    // Both lookups must succeed. If no station is near, or its object cannot be fetched, the
    // button is released again and no name is returned.
    const auto station = found ? manager_.GetTideStationObject(found->id) : std::nullopt;
    if (!station) {
        console_.commands.SetDown(Command::kTide, false);
        return std::nullopt;
    }
    tide_win.ShowStation(*station);
    view_.Invalidate();
    console_.commands.SetDown(Command::kTide, true);
    return found->name;
}

// The main view's ship time takes precedence; UTC from the console's clock serves while the view
// has none.
QDateTime ChartExtrasArea::Now() const {
    const std::optional<QDateTime>& ship_time = view_.ShipTime();
    return ship_time ? *ship_time : console_.clock.Utc();
}

}  // namespace kestrova
