/*
 * Takes the main program from its first window through the staged start-up to the running main
 * loop, and out again through the switch-off steps. The constructor makes the connections, shows
 * the window and lets FormShow wait for it before the stages begin. Initialise then readies
 * services and settings and builds the areas, which add their own work to the same start-up, loop
 * and switch-off lists. A failed start-up or a confirmed fatal error ends in a forced exit.
 */
#include "apps/helmdeck/helmdeck.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "apps/helmdeck/areas.h"
#include "core/hardware/hardware_libraries.h"
#include "core/startup/start_values.h"
#include "mainwindow/frame/splash.h"
#include "platform/desktop_windows.h"

namespace kestrova {
namespace {

constexpr int kShowPollMs = 10;
constexpr int kShowPatienceMs = 1000;

}  // namespace

Helmdeck::Helmdeck(const ProgramFolder& folder, const Clock& clock, TfrmSplash* splash)
    : console_(folder, clock), splash_(splash) {
    ShowStep("Main form");
    // Connected before anything is started, so that the first step, error or close request already
    // has a receiver.
    ConnectStartup();
    ConnectExit();

    // Without a window manager nobody else would give it the screen, or the keys.
    TForm1& form = console_.form;
    form.setGeometry(QGuiApplication::primaryScreen()->geometry());
    if (splash_) splash_->Cover(form);
    form.showFullScreen();
    form.activateWindow();

    FormShow(kShowPatienceMs);
}

Helmdeck::~Helmdeck() = default;

/// The stages keep this thread busy, and a window that is not yet on the screen would show none of their steps.
void Helmdeck::FormShow(int patience_ms) {
    // From 1000 ms, each look takes off 10 ms, so after at most 100 waits the start-up begins even
    // if the window is still not exposed. Without a splash there are no steps to show, and it
    // begins at once.
    if (splash_ && !console_.form.windowHandle()->isExposed() && patience_ms > 0) {
        // A timer hands control back to the event loop, which the window needs in order to become
        // exposed; a sleep here would hold that up.
        QTimer::singleShot(kShowPollMs, this, [this, patience_ms] { FormShow(patience_ms - kShowPollMs); });
        return;
    }
    console_.startup.Begin([this] { Initialise(); });
}

void Helmdeck::Initialise() {
    console_.services.InitializeProgram(ScreenLayout::Measure());
    ApplyStartValues(console_.settings, console_.host);
    // Comes after InitializeProgram because it takes a reference into the hardware libraries, and
    // before the areas, so its start-up step is added ahead of theirs.
    ConnectThreeDExchange();
    ShowStep("Aux. forms");
    areas_ = std::make_unique<Areas>(console_);
    console_.program.FormsCreated = true;
    ShowStep("Run application");
}

void Helmdeck::ConnectStartup() {
    connect(&console_.services, &ConsoleServices::StepStarted, this, &Helmdeck::ShowStep);
    connect(&console_.startup, &StagedStartup::StepStarted, this, &Helmdeck::ShowStep);
    connect(&console_.errors, &ErrorMessages::AboutToShow, this, &Helmdeck::CloseSplash);
    connect(&console_.startup, &StagedStartup::Finished, this, [this] {
        if (splash_) splash_->btnOKClick();
        // The loop waits for the last stage, so its periodic work does not run on areas that are
        // still being set up.
        console_.loop.Start();
    });
}

void Helmdeck::ConnectThreeDExchange() {
    ThreeDExchange& exchange = console_.services.Libraries()->three_d;
    console_.startup.Add(Stage::kLoadInitials, [this, &exchange] { exchange.Start(console_.settings); });
    connect(&console_.settings_writer, &SettingsWriter::AboutToSave, this,
            [this, &exchange] { exchange.CaptureWindow(console_.settings); });
}

void Helmdeck::ConnectExit() {
    SwitchOff& switch_off = console_.switch_off;
    const auto give_up = [&switch_off] { switch_off.ExitExecute(ExitKind::kForced); };
    connect(&console_.startup, &StagedStartup::Failed, this,
            [this, give_up](const QString& title, const QString& text) {
                console_.prompts.Tell(PromptIcon::Error, title, text, give_up);
            });
    // A fatal error stops the loop as soon as it is raised, but the exit waits until the message
    // has been confirmed.
    connect(&console_.errors, &ErrorMessages::FatalErrorRaised, this, [this] { console_.loop.Stop(); });
    connect(&console_.errors, &ErrorMessages::FatalErrorConfirmed, this, give_up);
    connect(&console_.form, &TForm1::CloseRequested, this,
            [&switch_off] { switch_off.ExitExecute(ExitKind::kToDesktop); });

    switch_off.Add(ExitStep::kStopBeats, [this] { console_.loop.Stop(); });
    switch_off.Add(ExitStep::kCloseDown, [this] { console_.services.CloseDownServices(); });
    // Back on the desktop, the start-up shell is not left behind; a power-off takes it anyway.
    switch_off.SetDesktopExit([] { CloseDesktopWindows({"Holmstart", "Holmstart7"}); });
}

void Helmdeck::ShowStep(const QString& text) {
    if (splash_) splash_->SetStep(text);
}

void Helmdeck::CloseSplash() {
    // The QPointer becomes null with the deletion, so later steps skip the splash, and a second
    // error deletes nothing.
    delete splash_;
}

}  // namespace kestrova
