/*
 * Connects the search-and-rescue window with the chart, the route bar and the stores of user data.
 * The window and the chart layer work on the same SarState, so the layer paints whatever the
 * window has last set there. A finished pattern leaves the window as a signal and is stored either
 * as a route, which is then taken into use, or as a line among the user's objects.
 */
#include "apps/helmdeck/sar_area.h"

#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/data_area.h"
#include "apps/helmdeck/objects_area.h"
#include "apps/helmdeck/routes_area.h"
#include "overlays/sar_painter.h"
#include "userdata/objects/line_store.h"
#include "userdata/picture/object_filter.h"

namespace kestrova {

SarArea::SarArea(Console& console, DataArea& data, ChartArea& chart, RoutesArea& routes, ObjectsArea& objects)
    : window(console.form,
             {sar, console.requests, console.ship, console.colours,
              [&chart] { return chart.system.main_view.GetViewState().centre; }, console.interaction.LineColour}) {
    // Hidden before the signals are connected below, so this first hiding does not reach the route
    // bar.
    window.hide();
    chart.overlays.fixed.Add(StaticLayer::kSearchGrids, [this](const PaintContext& context) {
        DrawSarPreview(context, sar);
        // Areas are counted from 1 for DrawQrsGrid, while Quadrants starts at 0: area 1 is drawn
        // when element 0 is checked.
        for (int area = 1; area <= static_cast<int>(sar.Quadrants.size()); ++area) {
            if (sar.Quadrants[static_cast<std::size_t>(area - 1)].checked) DrawQrsGrid(context, sar, area);
        }
    });
    routes.bar.Bind("btnSar", [this](bool down) { RtSarExecute(down); });
    // The window can also be closed without the button, which must then come up again.
    QObject::connect(&window, &FloatingPanel::Hidden, &window, [&routes] { routes.bar.SetDown("btnSar", false); });
    QObject::connect(&window, &TSarDlg::RouteOkWanted, &routes.commands, &RouteCommands::RtOkExecute);
    QObject::connect(&window, &TSarDlg::LineColourChosen, &objects.commands, &ObjectCommands::ChooseLineColour);
    QObject::connect(&window, &TSarDlg::RouteLaid, &routes.commands,
                     [&data, &routes](const std::vector<GeoPoint>& points, const QString& name) {
                         // The route is taken only when the store returns an id; on failure the
                         // route in use stays as it was.
                         if (const auto id = data.user_data.routes.Create(points, name)) {
                             routes.commands.TakeRoute(*id);
                         } else {
                             qWarning("The search pattern could not be stored as a route");
                         }
                     });
    QObject::connect(&window, &TSarDlg::LineLaid, &routes.commands,
                     [&data, &console](const std::vector<GeoPoint>& points, int colour) {
                         // The header below is made from the first point, and front() on an empty
                         // list is undefined.
                         if (points.empty()) return;
                         // Made now, like a line drawn with the line tool, so that the date filter shows it.
                         StoredLine line{.header = UserObjectRecord::Path(ObjectKind::kLine, points.front(), colour,
                                                                          console.clock.UtcSeconds())};
                         line.header.name = kSearchPatternName;
                         // The first point goes in here as well, although the header was already
                         // made from it.
                         for (const GeoPoint& point : points) line.points.push_back(ToMinutePoint(point));
                         // Leaves before the filter settings and the symbol button are touched, so
                         // a failed write changes nothing on the screen.
                         if (WriteLine(data.user_data.database, line) != RecordResult::kOk)
                             return qWarning("The search pattern could not be stored as a line");
                         RevealNewObject(console.settings, line.header);
                         // Lines are drawn with the symbols: the pattern must not be laid out of sight.
                         console.commands.Execute(Command::kSymbol, true);
                         console.requests.RedrawPending.Set();
                     });
}

void SarArea::RtSarExecute(bool down) {
    window.setVisible(down);
}

}  // namespace kestrova
