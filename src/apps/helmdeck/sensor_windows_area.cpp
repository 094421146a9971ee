/*
 * Connects two sensor windows, the input status window and NAVTEX, with the console's commands,
 * timers and chart. The status window is always connected, NAVTEX only when its setting is on. The
 * NAVTEX window, the chart layer and the chart tool share the message store in the console, and
 * signals between tool and window keep the list in step with what is picked on the chart.
 */
#include "apps/helmdeck/sensor_windows_area.h"

#include "apps/helmdeck/alerts_area.h"
#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/output_area.h"
#include "apps/helmdeck/sensors_area.h"
#include "core/navtex/navtex_store.h"
#include "overlays/navtex_painter.h"

namespace kestrova {

SensorWindowsArea::SensorWindowsArea(Console& console, AlertsArea& alerts, ChartArea& chart, SensorsArea& sensors,
                                     OutputArea& output)
    : setup_port(console.form, console.settings, console.ship),
      navtex_dlg(console.form,
                 {console.navtex, console.settings, console.ship, console.requests, alerts.alerts, console.clock}),
      console_(console) {
    AddSetupPort(output);
    // The setting is read once, here; switching it later connects nothing until this object is
    // made again.
    if (console.settings.show_navtex) AddNavtex(chart, sensors);
}

void SensorWindowsArea::AddSetupPort(OutputArea& output) {
    console_.loop.Add(Second::kWindows, [this] {
        if (setup_port.isVisible()) setup_port.Update();
    });
    connect(&setup_port, &TSetupPort::PositionChoiceChanged, this, [this] { console_.requests.RedrawPending.Set(); });
    // The name is kept, because the title is built again each time the window opens, without the
    // language file at hand.
    connect(&console_.language, &Language::Applied, this, [this](const LanguageFile& file) {
        setup_port_name_ = file.TextOrEnglish("SetupPort", "1");
        RetitleSetupPort();
    });
    // Replication may have been switched since the language was applied.
    connect(&setup_port, &FloatingPanel::Shown, this, &SensorWindowsArea::RetitleSetupPort);
    // A key typed here is the officer at the console; while the bridge display shows another source it only brings
    // the chart system back.
    setup_port.SetVideoReturn([this, switch_back = output.VideoReturn()] {
        console_.devices.SignalOperatorActivity();
        return switch_back();
    });
}

// Address and replication state are read at the moment of the call and not followed, so a change
// while the window is open shows at the next retitling.
void SensorWindowsArea::RetitleSetupPort() {
    setup_port.SetTitle(setup_port_name_, console_.program.own_address, console_.program.RouteReplicationActive);
}

/// Right button while NAVTEX is on: its window shown or hidden.
void SensorWindowsArea::NavtexBtnMouseDown() {
    // With NAVTEX off the right button does nothing.
    if (console_.navtex.NavtexOn) navtex_dlg.setVisible(navtex_dlg.isHidden());
}

void SensorWindowsArea::AddNavtex(ChartArea& chart, SensorsArea& sensors) {
    console_.commands.BindToggle(Command::kNavtex, [this](bool down) { navtex_dlg.NavtexBtnClick(down); });
    console_.commands.BindRightClick(Command::kNavtex, [this] { NavtexBtnMouseDown(); });
    // A hidden window is not refreshed for each message that arrives.
    connect(&sensors.news, &SensorNews::NavtexMessageStored, this, [this] {
        if (navtex_dlg.isVisible()) navtex_dlg.UpdateList();
    });
    connect(&navtex_dlg, &TNavtexDlg::OperatorActive, this, [this] { console_.devices.SignalOperatorActivity(); });
    connect(&navtex_dlg, &TNavtexDlg::SaveWanted, this,
            [this] { SaveNavtexMessages(console_.navtex, console_.folder); });
    connect(&navtex_dlg, &TNavtexDlg::CentreWanted, this, [&chart](GeoPoint position) {
        // Following is stopped first, or the chart would leave the chosen position again to keep
        // up with the ship.
        chart.zoom.StopFollowing();
        chart.zoom.CentreOn(position);
    });

    chart.overlays.fixed.Add(StaticLayer::kNavtex,
                             [this](const PaintContext& context) { DrawNavtex(context, console_.navtex); });
    chart.tools.Add(ToolPlace::kNavtex, navtex_tool_);
    // Stations changed on the chart can alter which messages belong in the list, so the window
    // builds it again.
    connect(&navtex_tool_, &NavtexTool::StationsChanged, &navtex_dlg, &TNavtexDlg::UpdateList);
    connect(&navtex_tool_, &NavtexTool::MessagePicked, &navtex_dlg, &TNavtexDlg::OpenMessage);
}

}  // namespace kestrova
