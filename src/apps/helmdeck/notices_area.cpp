#include "apps/helmdeck/notices_area.h"

#include "apps/helmdeck/chart_area.h"
#include "core/state/view_state.h"

namespace kestrova {
namespace {

/// The cells that a notice search may show: those with a permit of the British data server, in store order.
QStringList PermittedCells(const S63Manager& s63) {
    QStringList cells;
    for (const auto& [key, permit] : s63.Permits()) {
        if (permit.data_server == "GB") cells << permit.cell;
    }
    return cells;
}

}  // namespace

NoticesArea::NoticesArea(Console& console, ChartArea& chart)
    : window(
          console.form, chart.system.notices, chart.system.aio, [&chart] { return PermittedCells(chart.s63); },
          console.requests),
      chart_(chart),
      query_tool_(console.interaction, [this](GeoPoint position) { return ShowNoticesAt(position); }) {
    chart.tools.Add(ToolPlace::kQuery, query_tool_);
    connect(&window, &TKetrellAIOInspector::NoticeFound, this, [this, &console](GeoPoint centre, double scale) {
        console.commands.Execute(Command::kAuto, false);
        console.view.ZoomLevel = ZoomLevelOfScale(scale);
        const MapView::Batch batch(chart_.system.main_view);
        chart_.system.main_view.SetScale(scale);
        chart_.zoom.CentreOn(centre);
    });
}

bool NoticesArea::ShowNoticesAt(GeoPoint position) {
    const AioViewLayer& notices = chart_.system.notices;
    std::vector<AioFeature> drawn, here;
    std::optional<AioFeatureId> pointed;
    if (!notices.GetAioFeaturesAt(position, drawn, pointed) || !pointed) return false;
    // The window lists the notices under the pointer, the pointed one chosen.
    if (!notices.FeaturesAtPoint(position, here)) return false;
    window.ShowFeatures(here, position, pointed);
    window.show();
    return true;
}

}  // namespace kestrova
