/*
 * Ties the object inspector, legend, viewing groups and symbol window to the chart. A click taken
 * by the query tool, or a query wanted by the object information or notice window, ends in
 * QueryChart, which fills the inspector; what is picked there is selected in the main view.
 * Findings from the alarm list and the danger window are looked up in the view's databases and
 * arrive at the same inspector. Signals keep the windows at the foot of the chart from being open
 * together.
 */
#include "apps/helmdeck/chart_windows_area.h"

#include "apps/helmdeck/alerts_area.h"
#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/dangers_area.h"
#include "apps/helmdeck/notices_area.h"
#include "apps/helmdeck/route_windows_area.h"
#include "chartview/object_search.h"

namespace kestrova {

ChartWindowsArea::ChartWindowsArea(Console& console, AlertsArea& alerts, ChartArea& chart,
                                   RouteWindowsArea& route_windows, DangersArea& dangers, NoticesArea& notices)
    : inspector(console.form),
      legend(console.form, chart.window.Legend()),
      view_groups(console.form, chart.system.object_classes, console.settings, console.requests),
      symbols(console.form,
              [&charts = chart.system] {
                  return charts.manager.Palettes().Current(charts.main_view.Display().presentation);
              }),
      view_(chart.system.main_view),
      query_tool_(console.interaction, [this](GeoPoint position) { QueryChart(position); }) {
    AddQuery(console, chart, route_windows, notices);
    AddDangers(alerts, dangers);

    connect(&chart.window, &ChartWindow::ViewSettled, &legend, &TLegend::Refresh);
    connect(&chart.window, &ChartWindow::ViewSettled, &symbols, [this] {
        // Repainting is skipped while the window is hidden, since the view settles often and
        // nobody would see the result.
        if (!symbols.isHidden()) symbols.PaintSymbols();
    });
    dangers.zones.SetNeighbour(&legend);
    connect(&legend, &TLegend::ZonesOfConfidenceWanted, &dangers.zones, &QWidget::show);
    connect(&legend, &TLegend::OperatorActive, this, [&console] { console.devices.SignalOperatorActivity(); });
    connect(&legend, &TLegend::HighlightWanted, this,
            [this, &manager = chart.system.manager](const ChartObjectId& coverage) {
                // An empty text takes the highlight away.
                const QString id = coverage.IsNull() ? QStringLiteral("") : coverage.ToText();
                // While the inspector is open, the object chosen there keeps the highlight and the
                // legend's wish is dropped.
                if (inspector.isHidden()) manager.SelectObjectInViews(ViewId::kMain, id, false);
            });
}

void ChartWindowsArea::QueryChart(GeoPoint position) {
    constexpr int kReachPixels = 10;
    // The reach is in screen pixels, so the same 10 pixels cover more sea at a smaller scale.
    inspector.ShowObjectsAt(position, view_.GetObjectsAtPoint(position, kReachPixels));
}

void ChartWindowsArea::AddQuery(Console& console, ChartArea& chart, RouteWindowsArea& route_windows,
                                NoticesArea& notices) {
    chart.tools.Add(ToolPlace::kQuery, query_tool_);
    console.commands.BindToggle(Command::kQuery, [this, &notices](bool down) {
        // Pressing the button opens nothing, as the windows open when a position is queried.
        // Releasing it closes both.
        if (down) return;
        inspector.hide();
        notices.window.hide();
    });
    connect(&inspector, &TCM93Inspector::ObjectSelected, this,
            [this](const std::optional<ChartObject>& object) { view_.SelectObject(object); });

    // The two share the foot of the chart.
    TQueryDlg& object_info = route_windows.object_info;
    // Three windows exclude one another, which takes six connections: showing any one hides the
    // other two. Hiding does not emit Shown, so the signals cannot chase each other. A further
    // window here needs a pair of connections with each of the three.
    connect(&object_info, &TQueryDlg::ChartQueryWanted, this, &ChartWindowsArea::QueryChart);
    connect(&object_info, &TQueryDlg::Shown, &inspector, &QWidget::hide);
    connect(&inspector, &TCM93Inspector::Shown, &object_info, &QWidget::hide);

    // The notices share the foot of the chart too; "Query Chart" asks for the objects at the notices' position.
    TKetrellAIOInspector& notice_window = notices.window;
    connect(&notice_window, &TKetrellAIOInspector::ChartQueryWanted, this, &ChartWindowsArea::QueryChart);
    connect(&notice_window, &TKetrellAIOInspector::Shown, &inspector, &QWidget::hide);
    connect(&notice_window, &TKetrellAIOInspector::Shown, &object_info, &QWidget::hide);
    connect(&inspector, &TCM93Inspector::Shown, &notice_window, &QWidget::hide);
    connect(&object_info, &TQueryDlg::Shown, &notice_window, &QWidget::hide);
}

void ChartWindowsArea::AddDangers(AlertsArea& alerts, DangersArea& dangers) {
    connect(&alerts.list, &TAlarmList::ChartObjectWanted, this, [this](const AlertObject& wanted) {
        // The search is limited to the alert's own chart set and id; if nothing is found, the
        // inspector stays as it is.
        const auto object = FindObjectInDatabase(view_.Databases(), wanted.chart_set, {wanted.id});
        if (object) inspector.ShowObject(*object, true);
    });
    connect(&alerts.list, &TAlarmList::Hidden, &inspector, &QWidget::hide);
    connect(&dangers.window, &TAlarmDlg::Hidden, &inspector, &QWidget::hide);
    connect(&dangers.window, &TAlarmDlg::FindingChosen, this, [this](const TDangerObject& finding, bool is_area) {
        const std::optional<ChartObject> object = GetDangerObjectReference(view_.Databases(), finding);
        // An area whose object is found opens in the inspector. Any other finding, including an
        // area that is not found, closes the inspector and is only marked on the chart. The
        // selection is set after hiding, so that it is the last word.
        if (is_area && object) return inspector.ShowObject(*object, true);
        inspector.hide();
        view_.SelectObject(object);
    });
}

}  // namespace kestrova
