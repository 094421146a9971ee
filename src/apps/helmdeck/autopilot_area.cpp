/*
 * Connects the autopilot panel to the sensors, the track-control output and its command button.
 * Orders given on the panel go out as track-control sentences. The heading shown comes from the
 * autopilot while it repeats one, and otherwise from own ship. The panel's visibility drives the
 * button and the flags that the console keeps about it.
 */
#include "apps/helmdeck/autopilot_area.h"

#include "apps/helmdeck/output_area.h"
#include "apps/helmdeck/sensors_area.h"
#include "core/skins/skin_pack.h"

namespace kestrova {
namespace {

/// As long as own heading stays valid after its last sentence.
constexpr std::chrono::seconds kRepeatedHeadingLife{10};

}  // namespace

AutopilotArea::AutopilotArea(Console& console, OutputArea& output, SensorsArea& sensors)
    : console_(console), panel(console.form, console.devices.autopilot, [&output](TrackControlKind kind, double value) {
          output.sentences.SendTrackControlSentences(kind, 0, value);
      }) {
    panel.hide();
    panel.SetSkin(PanelSkin::FromPack(console.folder.Path(kSkinPackName), "skin3C"));
    console.startup.Add(Stage::kOpenPorts, [this] { panel.SetRateLimit(console_.settings.tc_rot_max); });
    // The heading that the autopilot repeats on its own port is the one it steers by; without one, own ship's.
    connect(&sensors.news, &SensorNews::AutopilotHeadingReceived, &panel, [this](float heading) {
        // Noted even while the panel is hidden, so that a panel just opened knows at once whose
        // heading to show.
        autopilot_heading_at_ = console_.clock.Monotonic();
        if (panel.isVisible()) panel.ShowHeading(heading);
    });
    console.loop.Add(OwnShipStep::kReadouts, [this] {
        // Own heading must stay out while the autopilot repeats its own, or the two would take
        // turns in the display.
        if (!panel.isVisible() || console_.ship.HeadingValid <= 0 || AutopilotRepeatsHeading()) return;
        panel.ShowHeading(console_.ship.Heading);
    });
    connect(&sensors.news, &SensorNews::AutopilotFeedbackReceived, &panel, [this] {
        if (panel.isVisible()) panel.ShowReportedCourse();
    });
    connect(&panel, &SkinnedPanel::OperatorActive, this, [this] { console_.devices.SignalOperatorActivity(); });
    connect(&panel, &TAPForm::HoldChanged, this, [this](bool held) { console_.choices.autopilot_control_held = held; });
    BindButton();
}

bool AutopilotArea::AutopilotRepeatsHeading() const {
    // False before the first heading. One received at 100 s counts until just before 110 s; at 110
    // s own heading takes over.
    return autopilot_heading_at_ && console_.clock.Monotonic() - *autopilot_heading_at_ < kRepeatedHeadingLife;
}

/// Only an autopilot that takes heading orders on the track-control port is steered from here.
void AutopilotArea::BindButton() {
    CommandTable& commands = console_.commands;
    console_.startup.Add(Stage::kOpenPorts, [this, &commands] {
        const AutopilotType type = console_.settings.tc_ap_type;
        const bool steerable = type == AutopilotType::kNp2025 || type == AutopilotType::kNp5500;
        // Both conditions must hold: a type that can be steered and track control switched on.
        commands.SetAvailable(Command::kAutopilot, steerable && console_.settings.TrackControlEnabled());
    });
    commands.BindToggle(Command::kAutopilot, [this](bool down) { panel.setVisible(down); });
    connect(&panel, &FloatingPanel::Shown, this, [this] { console_.choices.autopilot_panel_shown = true; });
    // Hiding the panel by any way releases the button and ends the hold, so neither outlives the
    // panel.
    connect(&panel, &FloatingPanel::Hidden, this, [this, &commands] {
        console_.choices.autopilot_panel_shown = false;
        console_.choices.autopilot_control_held = false;
        commands.SetDown(Command::kAutopilot, false);
    });
}

}  // namespace kestrova
