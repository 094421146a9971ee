/*
 * Runs the conning panel and the anchor watch. The main loop updates the motion figures and the
 * panel, and checks the anchor on the own-ship step, while a painter draws the anchor circle. One
 * command button governs two panel layouts: the left click works mainly with docking, the right or
 * middle click with anchoring.
 */
#include "apps/helmdeck/conning_area.h"

#include "apps/helmdeck/alerts_area.h"
#include "apps/helmdeck/chart_area.h"
#include "core/skins/skin_pack.h"
#include "overlays/bearing_painter.h"

namespace kestrova {

ConningArea::ConningArea(Console& console, AlertsArea& alerts, ChartArea& chart)
    : console_(console),
      watch(console.ship, console.settings, &alerts.alerts, console.requests),
      panel(console.form, console.ship, motion, watch, console.settings, console.requests) {
    panel.SetSkin(PanelSkin::FromPack(console.folder.Path(kSkinPackName), "skin3B"));
    connect(&panel, &SkinnedPanel::OperatorActive, this, [this] { console_.devices.SignalOperatorActivity(); });
    console.loop.Add(Second::kConning, [this] {
        // Motion comes first, because the panel is built on it and would otherwise show the
        // figures of the pass before.
        motion.UpdateMotion();
        panel.Update();
    });
    // In the pass, not in a painter: the alerts come whether or not the chart is drawn.
    console.loop.Add(OwnShipStep::kAnchorWatch, [this, &console] {
        // In replay the ship's movements are recorded ones and must not raise an anchor alert.
        if (!console.choices.ReplayActive) watch.CheckAnchorWatch();
    });
    chart.overlays.fixed.Add(StaticLayer::kAnchorWatch, [this](const PaintContext& context) {
        if (watch.IsOn())
            DrawAnchorCircle(context, watch.Anchor(), watch.RadiusNm(), console_.settings.anchor_mode,
                             console_.settings.boat_length);
    });
    chart.tools.Add(ToolPlace::kAnchorMove, panel);
    connect(&console.language, &Language::Applied, &panel, &TDockingForm::Relabel);
    BindButton();
}

/// A click shows the docking layout, and a second one hides it.
void ConningArea::ConningBtnClick(bool down) {
    if (down) {
        panel.show();
    } else if (panel.DockingLayout()) {
        panel.hide();
    } else {
        // The click released the button while the anchor layout was open. The panel stays and
        // changes layout, so the button is pressed again to match.
        panel.SetDockingLayout(true);
        console_.commands.SetDown(Command::kConning, true);
    }
    console_.requests.RedrawPending.Set();
}

/// A right or middle click gives the anchor layout, and a second one hides it.
void ConningArea::ConningBtnMouseDown() {
    CommandTable& commands = console_.commands;
    const bool down = commands.IsDown(Command::kConning);
    if (down && panel.DockingLayout()) {
        panel.SetDockingLayout(false);
    } else if (down) {
        // The layout goes back to docking before the panel hides, because the next left click
        // merely shows the panel without choosing a layout.
        panel.SetDockingLayout(true);
        commands.SetDown(Command::kConning, false);
        panel.hide();
    } else {
        panel.SetDockingLayout(false);
        panel.show();
        commands.SetDown(Command::kConning, true);
    }
    console_.requests.RedrawPending.Set();
}

void ConningArea::BindButton() {
    CommandTable& commands = console_.commands;
    commands.BindToggle(Command::kConning, [this](bool down) { ConningBtnClick(down); });
    commands.BindRightClick(Command::kConning, [this] { ConningBtnMouseDown(); });
    // Closing the panel by its own means has to release the button as well.
    connect(&panel, &TDockingForm::Closed, this, [&commands] { commands.SetDown(Command::kConning, false); });
}

}  // namespace kestrova
