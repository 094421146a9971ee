#include "apps/helmdeck/sar_area.h"

#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/data_area.h"
#include "apps/helmdeck/routes_area.h"
#include "overlays/sar_painter.h"
#include "userdata/objects/line_store.h"

namespace kestrova {

SarArea::SarArea(Console& console, DataArea& data, ChartArea& chart, RoutesArea& routes)
    : window(console.form, {sar, console.requests, console.ship, console.colours,
                            [&chart] { return chart.system.main_view.GetViewState().centre; }}) {
    window.hide();
    chart.overlays.fixed.Add(StaticLayer::kSearchGrids, [this](const PaintContext& context) {
        DrawSarPreview(context, sar);
        for (int area = 1; area <= static_cast<int>(sar.Quadrants.size()); ++area) {
            if (sar.Quadrants[static_cast<std::size_t>(area - 1)].checked) DrawQrsGrid(context, sar, area);
        }
    });
    routes.bar.Bind("btnSar", [this](bool down) { window.setVisible(down); });
    QObject::connect(&window, &FloatingPanel::Hidden, &window, [&routes] { routes.bar.SetDown("btnSar", false); });
    QObject::connect(&window, &TSarDlg::RouteOkWanted, &routes.commands, &RouteCommands::RtOkExecute);
    QObject::connect(&window, &TSarDlg::RouteLaid, &routes.commands,
                     [&data, &routes](const std::vector<GeoPoint>& points, const QString& name) {
                         if (const auto id = data.user_data.routes.Create(points, name)) {
                             routes.commands.TakeRoute(*id);
                         } else {
                             qWarning("The search pattern could not be stored as a route");
                         }
                     });
    QObject::connect(&window, &TSarDlg::LineLaid, &routes.commands,
                     [&data, &console](const std::vector<GeoPoint>& points, int colour) {
                         StoredLine line;
                         line.header.type = static_cast<std::uint16_t>(colour);
                         for (const GeoPoint& point : points) line.points.push_back(ToMinutePoint(point));
                         if (WriteLine(data.user_data.database, line) != RecordResult::kOk)
                             qWarning("The search pattern could not be stored as a line");
                         // Lines are drawn with the symbols: the pattern must not be laid out of sight.
                         console.commands.Execute(Command::kSymbol, true);
                         console.requests.RedrawPending.Set();
                     });
}

}  // namespace kestrova
