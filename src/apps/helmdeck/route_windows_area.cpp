#include "apps/helmdeck/route_windows_area.h"

#include <QAbstractButton>

#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/data_area.h"
#include "platform/text.h"

namespace kestrova {

RouteWindowsArea::RouteWindowsArea(Console& console, DataArea& data, ChartArea& chart)
    : console_(console), chart_(chart), context_{data.user_data,      console.routes,
                                                 console.settings,    console.requests,
                                                 console.interaction, console.view,
                                                 console.ship,        console.clock,
                                                 console.folder,      console.language.Messages(),
                                                 console.prompts} {
    QList<std::pair<QString, QString>> drives;
    for (const auto& [letter, path] : console.platform.drives) drives.append({Format("%c:", letter), path});
    files_.SetPlaces(drives);

    AddPositionWindow();
    AddWaypointWindow();
    AddObjectWindows();
}

void RouteWindowsArea::AddPositionWindow() {
    chart_.keys.Bind(Qt::Key_Insert, [this] { position.setVisible(position.isHidden()); });
    for (const CursorPanel* panel : chart_.CursorPanels()) {
        QAbstractButton* button = &panel->PositionButton();
        connect(button, &QAbstractButton::clicked, &position, &QWidget::setVisible);
        connect(&position, &FloatingPanel::Shown, button, [button] { button->setChecked(true); });
        connect(&position, &FloatingPanel::Hidden, button, [button] { button->setChecked(false); });
    }
    connect(&position, &TPositionDlg::CentreWanted, this, [this](GeoPoint typed) {
        console_.commands.Execute(Command::kAuto, false);
        chart_.zoom.CentreOn(typed);
    });
    connect(&position, &TPositionDlg::PlaceWanted, &chart_.pointer, &ChartPointer::ClickAt);
}

void RouteWindowsArea::AddWaypointWindow() {
    connect(&waypoints, &TWpDlg::WaypointVisited, this, [this](GeoPoint waypoint) {
        QRect clear_of_window = console_.view.ChartWindowRect;
        clear_of_window.setHeight(clear_of_window.height() - waypoints.height());
        const bool in_view = clear_of_window.contains(chart_.system.main_view.GeoToPoint(waypoint));
        if (!in_view && !console_.choices.follow_own_ship) chart_.zoom.CentreOn(waypoint);
    });
    connect(&waypoints, &TWpDlg::InfoWanted, this, [this](int index) {
        object_info.ShowRoute(console_.routes.current, RoutePart::kWaypoint, index,
                              context_.Route().waypoints[index].Pos);
    });
    connect(&waypoints, &FloatingPanel::Hidden, &object_info, &QWidget::hide);
    connect(&eta_list, &TEtaList::WaypointSelected, &waypoints, &TWpDlg::SelectWaypoint);
    console_.loop.Add(Second::kWindows, [this] {
        waypoints.Refresh();
        eta_list.Update();
    });
}

void RouteWindowsArea::AddObjectWindows() {
    connect(&console_.language, &Language::Applied, this,
            [this] { object_info.SetNorwegian(console_.language.Name().compare("norsk", Qt::CaseInsensitive) == 0); });
    connect(&object_filter, &TSymbDlg::LinePickWanted, this, [this] { selection.Open(ObjectKind::kLine); });
    connect(&object_filter, &TSymbDlg::LineListingWanted, &listing, &TDlgFileEdit::OpenLineListing);
    // What has been typed is stored by hiding.
    console_.switch_off.Add(ExitStep::kSaveSettings, [this] {
        waypoints.hide();
        object_info.hide();
    });
}

}  // namespace kestrova
