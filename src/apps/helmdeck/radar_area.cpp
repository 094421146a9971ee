/*
 * Lays radar echoes over the chart and lets the same button reach the display's other video
 * source. manager_ exists only when a radar network is configured and the overlay option is on;
 * without it just the video switching is wired. With it, the button starts and stops the manager
 * through RadarExecute, and the sliders write the settings and pass colour and transparency on to
 * it. Status reports go through a message model to a panel of their own.
 */
#include "apps/helmdeck/radar_area.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>

#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/output_area.h"
#include "navigation/own_ship/chart_follower.h"
#include "widgets/controls/controls.h"
#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

// These are the positions of the highlight slider itself, so they must stay consecutive and start
// with kColourFile.
enum HighlightPosition { kColourFile = 0, kLow = 1, kHigh = 2 };
// The stored transparency runs from 4 to 10, while the slider runs from 0 to 6: a stored 7 is
// position 3.
constexpr int kLeastTransparency = 4;
constexpr int kMostTransparency = 10;

/// The radar panel's colour square: the colour that the strongest echoes are drawn in now, as the highlight slider
/// (the colour file, low or high) and the scheme give it.
class EchoSwatch : public QWidget {
public:
    // Keeps only a reference, so the manager must outlive the swatch. The colour is read at each
    // painting; whoever changes it has to call update().
    explicit EchoSwatch(const RadarManager3& manager) : manager_(manager) {
        setToolTip("The colour of the strongest echoes");
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor::fromRgb(manager_.Colours().echo_colour));
    }

private:
    const RadarManager3& manager_;
};

// Any one of the four network values is enough to count as configured, but without the overlay
// option the answer is still no.
bool HasRadarNetwork(const PlatformConfig& platform, const Settings& settings) {
    const RadarNetworkConfig& radar = platform.radar;
    const bool configured = radar.address || radar.base_port || radar.echo_group || radar.handshake;
    return configured && settings.RadarOverlayOption;
}

}  // namespace

// Without a radar network the manager is null, and the dialog is given that null pointer. The rest
// of the constructor then ends early, so slots and beats that use manager_ are connected only when
// it exists.
RadarArea::RadarArea(Console& console, ChartArea& chart, OutputArea& output)
    : console_(console),
      calls_(console.platform.radar),
      view_(chart.system.main_view),
      manager_(HasRadarNetwork(console.platform, console.settings)
                   ? std::make_unique<RadarManager3>(
                         calls_, console.clock,
                         RadarOverlayFiles{console.folder.Path("radar_adj.ini"), console.folder.Path("default.rcl")},
                         [&settings = console.settings] { return static_cast<ColourScheme>(settings.daylight); })
                   : nullptr),
      dialog(console.form, console.settings, manager_.get(),
             [&program = console.program] { return program.ServiceMode; }),
      panel_(*new FloatingPanel(console.form, "pnRadar")),
      message_(*new FloatingPanel(console.form, "pnRadarMsg")) {
    panel_.hide();
    message_.hide();
    dialog.hide();
    CommandTable& commands = console.commands;
    // Comes before the early return, because the video source can be switched without any radar
    // overlay.
    AddVideoToggle(output.display);
    if (!manager_) return;
    MakePanels();
    dialog.ApplyStoredValues();
    commands.BindToggle(Command::kRadar, [this](bool down) { RadarExecute(down); });
    connect(&output.keyboard, &FunctionKeyboard::TransparencyKnobTurned, this, &RadarArea::TurnTransparencyKnob);
    connect(manager_.get(), &RadarManager3::StatusReported, this, &RadarArea::RadarStatusHandler);
    connect(&console.colour_switch, &ColourSwitch::SchemeChosen, manager_.get(), &RadarManager3::UpdateEchoColour);
    // Connected after the manager's own slot, so the new scheme's echo colour is in place when the
    // swatch is painted.
    connect(&console.colour_switch, &ColourSwitch::SchemeChosen, colour_swatch_, qOverload<>(&QWidget::update));
    console.loop.Add(Tick::kRadarDrawingTime, [this] {
        if (dialog.isVisible()) dialog.ShowDrawingTime(manager_->LastDrawingMs());
    });
    // The antennas move with the ship, so their positions are passed on at this step of each
    // own-ship update, but only while the overlay is on.
    console.loop.Add(OwnShipStep::kLookAhead, [this] {
        if (console_.settings.radar_overlay) manager_->SetAntennaPositions(console_.ship.RadarAntennasGeo);
    });
    // The chart that follows radar 2 shows its echoes; every other display mode shows radar 1's.
    manager_->FollowRadar(OverlayRadar());
    connect(&chart.zoom, &ZoomController::DisplayModeChanged, this, [this] { manager_->FollowRadar(OverlayRadar()); });
    console.switch_off.Add(ExitStep::kStopBeats, [this] { manager_->Stop(); });
    // Marks the antenna of the radar whose echoes are shown; CurrentRadar picks its place in the
    // list.
    chart.overlays.moving.Add(MovingLayer::kOwnShip, [this](const PaintContext& context) {
        if (!console_.settings.radar_overlay) return;
        antenna_.DrawRadarAntenna(context, console_.ship.RadarAntennasGeo[manager_->CurrentRadar()]);
    });
    // An overlay that was on at the last save is switched on again, but only once everything is
    // created, because RadarExecute also reaches the weather command and the form's panels. Going
    // through the command does the same as a press of the button.
    if (console.settings.radar_overlay) {
        console.startup.Add(Stage::kAllCreated, [&commands] { commands.Execute(Command::kRadar, true); });
    }
}

// The radars are counted from 0 here, so radar 2 gives 1.
int RadarArea::OverlayRadar() const {
    return static_cast<ChartOrientation>(console_.settings.disp_mode) == ChartOrientation::kRadar2 ? 1 : 0;
}

/// A right click shows the display's other video source.
void RadarArea::RadarBtnMouseDown(DisplayPanel& display) {
    display.ShowOtherVideoSource(0);
}

// Sets up the button for three cases. With an overlay and a second video source, the left click is
// for the radar and the right click for the video. With a second source alone, both clicks switch
// the video. With neither, the button is made unavailable.
void RadarArea::AddVideoToggle(DisplayPanel& display) {
    CommandTable& commands = console_.commands;
    const bool video = display.HasOtherVideoSource();
    if (!manager_) {
        commands.SetAvailable(Command::kRadar, video);
        commands.BindToggle(Command::kRadar, [&commands, &display](bool down) {
            // Only the press acts; a release ends here, including one that the springing back may
            // cause.
            if (!down) return;
            // Without an overlay the button only switches the display, and springs back.
            commands.SetDown(Command::kRadar, false);
            display.ShowOtherVideoSource(0);
        });
    }
    if (!video) return;
    commands.BindRightClick(Command::kRadar, [&display] { RadarBtnMouseDown(display); });
    const bool overlay = manager_ != nullptr;
    if (!overlay) commands.SetGlyph(Command::kRadar, "video");
    // Called with null for the built-in English text, and later with each language file that is
    // applied. A file without the entry falls back to the same English text.
    const auto hint = [&commands, overlay](const LanguageFile* file) {
        const char* key = overlay ? "h7c" : "h7b";
        const QString fallback = overlay ? "Left:Radar overlay, Right:Video toggle" : "Video toggle";
        commands.SetHint(Command::kRadar, file ? file->Find("ToolBar", key).value_or(fallback) : fallback);
    };
    hint(nullptr);
    connect(&console_.language, &Language::Applied, this, [hint](const LanguageFile& file) { hint(&file); });
}

// Builds the slider panel and the message panel's label. Called only when there is a manager,
// since the swatch takes it by reference.
void RadarArea::MakePanels() {
    Settings& settings = console_.settings;
    highlight_ = MakeSlider("slRadarHiLi", kColourFile, kHigh, "Echo colour: Rd the colour file, Lo or Hi");
    transparency_ = MakeSlider("slRadarTrans", 0, kMostTransparency - kLeastTransparency, "Echo opacity, 4 to 10");
    for (QSlider* slider : {highlight_, transparency_}) {
        slider->setOrientation(Qt::Horizontal);
        slider->setPageStep(1);
        slider->setTickPosition(QSlider::TicksBelow);
    }
    // A stored transparency outside the slider's range is taken as 10, and is saved so.
    int& transp = settings.radar_transp;
    // Anything outside 4 to 10 becomes 10, not the nearer end: a stored 2 gives 10, which is
    // slider position 6.
    if (transp < kLeastTransparency || transp > kMostTransparency) transp = kMostTransparency;
    transparency_->setValue(transp - kLeastTransparency);
    // The colour file goes before the high colour when both are stored.
    highlight_->setValue(settings.radar_multicol ? kColourFile : settings.radar_hicol ? kHigh : kLow);
    colour_swatch_ = Named<EchoSwatch>("pnRadarCol", *manager_);
    colour_swatch_->setFixedSize(12, 12);

    auto* layout = new QHBoxLayout(&panel_);
    layout->addWidget(MakeCaption("txRadarColour", "Echoes"));
    layout->addWidget(colour_swatch_);
    layout->addWidget(MakeCaption("txRadarHiLi", "Rd Lo Hi"));
    layout->addWidget(highlight_);
    layout->addWidget(MakeCaption("txRadarOpacity", "Opacity"));
    layout->addWidget(MakeCaption("txRadarTrans", "4 - 10"));
    layout->addWidget(transparency_);
    message_text_ = MakeLabel("txRadarMsg", {}, TextStyle::kStrong);
    (new QHBoxLayout(&message_))->addWidget(message_text_);

    // Connected after the stored values are set, so that setting them does not run the handlers
    // and write the settings back before the overlay is started.
    connect(highlight_, &QSlider::valueChanged, this, &RadarArea::slRadarHiLiPositionChangeUser);
    connect(transparency_, &QSlider::valueChanged, this, &RadarArea::slRadarTransPositionChangeFinished);
}

// Switches the overlay on or off. The state is stored first, because the antenna drawing and the
// position step look at the setting and not at the button.
void RadarArea::RadarExecute(bool down) {
    console_.settings.radar_overlay = down;
    if (!down) {
        manager_->Stop();
        dialog.hide();
        panel_.hide();
        message_.hide();
        // The model is emptied as well as the panel hidden, so an old message does not come back
        // with the next start.
        message_model_.Clear();
        console_.form.ArrangePanels();
        return;
    }
    // The radar and the weather do not share the chart.
    if (console_.commands.IsDown(Command::kWeather)) console_.commands.Execute(Command::kWeather, false);
    manager_->Start(view_);
    colour_swatch_->update();
    // Brings the manager into line with the sliders, for both colour and transparency, as their
    // positions were not sent when the panels were made.
    slRadarHiLiPositionChangeUser();
    panel_.show();
    console_.form.ArrangePanels();
}

// Takes the slider's position over into the settings and the manager. The transparency is sent
// again at the end because its formula depends on this slider too.
void RadarArea::slRadarHiLiPositionChangeUser() {
    Settings& settings = console_.settings;
    const int position = highlight_->value();
    // The colour file is the INT 1 presentation's: under S-52 "Rd" draws as "Lo".
    settings.radar_multicol = position == kColourFile && settings.pres_mode == PresentationMode::kInt1;
    settings.radar_hicol = position == kHigh;
    manager_->SetEchoColour(position == kHigh);
    manager_->SetHighlightColour(settings.radar_multicol);
    slRadarTransPositionChangeFinished();
    colour_swatch_->update();
}

void RadarArea::PresentationChanged() {
    // Back to S-52 the colour file no longer holds; a change to INT 1 waits for the slider to choose it.
    if (!manager_ || !console_.commands.IsDown(Command::kRadar) ||
        console_.settings.pres_mode == PresentationMode::kInt1)
        return;
    // The slider may still stand at "Rd". The handler then works the colour out again, and under
    // S-52 it comes out as the low one.
    console_.settings.radar_multicol = false;
    slRadarHiLiPositionChangeUser();
}

void RadarArea::slRadarTransPositionChangeFinished() {
    const int position = transparency_->value();
    console_.settings.radar_transp = position + kLeastTransparency;
    // In the high position the factor runs from 0.4 to 1.0, otherwise from 0.3 to 0.6. At slider
    // position 3, which is stored as 7, that makes 7 * 0.1 = 0.7 or 9 * 0.05 = 0.45.
    const double transparency =
        highlight_->value() == kHigh ? (position + kLeastTransparency) * 0.1 : (position + 6) * 0.05;
    manager_->SetTransparency(transparency);
}

void RadarArea::TurnTransparencyKnob(int step) {
    // With the panel hidden, as it is while the overlay is off, the knob does nothing.
    if (!panel_.isVisible()) return;
    const int before = transparency_->value();
    // Only the direction counts: a step of 5 moves the slider by one, as does a step of 1, and 0
    // leaves it. At either end setValue keeps the slider within its range.
    transparency_->setValue(before + (step > 0) - (step < 0));
    // A slider that did not move says nothing.
    if (transparency_->value() == before) slRadarTransPositionChangeFinished();
}

void RadarArea::RadarStatusHandler(const RadarStatus& status) {
    // A lost link changes what the chart should show, so a redraw is asked for besides the
    // message.
    if (status.code == RadarStatusCode::kLinkLost) console_.requests.RedrawPending.Set();
    message_model_.Take(status);
    ShowRadarMessage();
}

/// The message stays for as long as what it says holds.
void RadarArea::ShowRadarMessage() {
    // The model decides whether there is still something to say; an empty text takes the panel
    // away.
    const QString& text = message_model_.Text();
    if (text.isEmpty()) {
        message_.hide();
        return;
    }
    message_text_->setText(text);
    message_.show();
    console_.form.ArrangePanels();
}

// An open dialog can be closed at any time, even after service mode has ended; only opening it
// needs service mode. Without a manager there is nothing to adjust.
void RadarArea::ToggleDialog() {
    if (!manager_) return;
    if (dialog.isVisible()) {
        dialog.hide();
    } else if (console_.program.ServiceMode) {
        dialog.show();
    } else {
        console_.prompts.Tell(PromptIcon::Warning, "Note !", "Option only allowed in Servicemode!");
    }
}

}  // namespace kestrova
