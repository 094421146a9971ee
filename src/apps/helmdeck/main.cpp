/// The main program: the chart display of one bridge console.
#include <QApplication>
#include <QDir>
#include <functional>

#include "apps/helmdeck/helmdeck.h"
#include "mainwindow/frame/splash.h"
#include "platform/instance_lock.h"
#include "platform/termination_signal.h"
#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

void RefuseToStart() {
    PlainHost screen;
    MessageBoxes boxes(screen);
    boxes.Tell(PromptIcon::Warning, "Error !", "Stop Setup and try again!", [] { QApplication::exit(); });
    QApplication::exec();
}

TfrmSplash* ShowSplash() {
    if (QApplication::arguments().join(' ').contains("/NOSPLASH", Qt::CaseInsensitive)) return nullptr;
    auto* splash = new TfrmSplash;
    splash->show();
    QApplication::processEvents();
    splash->SetStep("Create UI forms");
    return splash;
}

/// An exception that no handler caught ends the program, as it would end the start-up: with a box, not a crash.
class ConsoleApplication : public QApplication {
public:
    using QApplication::QApplication;

    std::function<void(const QString& text)> on_exception;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            if (on_exception) std::exchange(on_exception, nullptr)(QString::fromLocal8Bit(error.what()));
            return false;
        }
    }
};

void Run(ConsoleApplication& application, const ProgramFolder& folder) {
    TerminationSignal termination;
    const SystemClock clock;
    const auto program = std::make_unique<Helmdeck>(folder, clock, ShowSplash());
    Console& console = program->Shared();
    application.on_exception = [&console](const QString& text) {
        console.loop.Stop();
        console.prompts.Tell(PromptIcon::Error, "Kestrova ECS", text, [] { QApplication::exit(); });
    };
    SwitchOff& switch_off = program->Shared().switch_off;
    QObject::connect(&termination, &TerminationSignal::Received, &switch_off,
                     [&switch_off] { switch_off.ExitExecute(ExitKind::kForced); });
    QObject::connect(&switch_off, &SwitchOff::Finished, [] { QApplication::exit(); });
    QApplication::exec();
    application.on_exception = nullptr;
}

}  // namespace
}  // namespace kestrova

int main(int argc, char** argv) {
    using namespace kestrova;
    const ProgramFolder folder = ProgramFolder::Locate();
    // A new console's folder may not be made yet: without it nothing could be locked against a second start, and a
    // file name would be taken relative to wherever the program was started from.
    QDir().mkpath(folder.Root());
    // Whatever else a file name is taken relative to, it is the console's own folder.
    QDir::setCurrent(folder.Root());
    const std::optional<InstanceLock> lock = InstanceLock::Acquire(folder, kMainProgramInstance);
    if (!lock || InstanceLock::IsHeld(folder, kOtherEditionInstance)) return 0;

    ScaleToScreen(argc, argv);
    ConsoleApplication application(argc, argv);
    QApplication::setApplicationName("Kestrova ECS");
    QApplication::setQuitOnLastWindowClosed(false);
    // Dark until the settings tell the scheme: it may be night.
    ApplyColourScheme(ChartColours({.scheme = ColourScheme::kDusk}));

    InstanceLock::IsHeld(folder, kSetupProgramInstance) ? RefuseToStart() : Run(application, folder);
    return 0;
}
