/// The setup program: a service engineer commissions a console with it, while the main program is stopped.
#include <QApplication>
#include <QDir>

#include "apps/setup/setup_window.h"
#include "platform/instance_lock.h"
#include "platform/platform_config.h"
#include "platform/termination_signal.h"
#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

/// Setup cannot share the console's ports and files with a chart display that runs.
constexpr std::pair<const char*, const char*> kRunningPrograms[] = {
    {kOtherEditionInstance, "Stop Holmvik and try again!"},
    {kMainProgramInstance, "Stop Kestrova ECS and try again!"},
};

/// Before or instead of the main window: the program ends once the box has been read.
void TellAndEnd(PromptIcon icon, const QString& title, const QString& text) {
    PlainHost screen;
    MessageBoxes boxes(screen);
    boxes.Tell(icon, title, text, [] { QApplication::exit(); });
    QApplication::exec();
}

void Run(const ProgramFolder& folder) {
    if (!GiveNewConsoleItsOwnLogin(folder)) qWarning("Platform.ini could not be written");
    TerminationSignal termination;
    SetupWindow window(folder);
    QObject::connect(&window, &SetupWindow::Finished, [] { QApplication::exit(); });
    QObject::connect(&termination, &TerminationSignal::Received, &window, [&window] {
        // Nobody is there to read a box.
        window.FormClose();
        QApplication::exit();
    });
    window.show();
    window.activateWindow();
    QApplication::exec();
}

}  // namespace
}  // namespace kestrova

int main(int argc, char** argv) {
    using namespace kestrova;
    const ProgramFolder folder = ProgramFolder::Locate();
    // A new console's folder may not be made yet: Setup may be the first program to run there, and what the engineer
    // sets must be saved, and the folder locked against a second Setup.
    QDir().mkpath(folder.Root());
    std::optional<InstanceLock> lock = InstanceLock::Acquire(folder, kSetupProgramInstance);
    if (!lock) return 0;

    ScaleToScreen(argc, argv);
    const QApplication application(argc, argv);
    QApplication::setApplicationName(kSetupProgramInstance);
    QApplication::setQuitOnLastWindowClosed(false);
    // Dark until the settings tell the scheme: it may be night.
    ApplyColourScheme(ChartColours({.scheme = ColourScheme::kDusk}));

    for (const auto& [program, refusal] : kRunningPrograms) {
        if (!InstanceLock::IsHeld(folder, program)) continue;
        lock.reset();
        TellAndEnd(PromptIcon::Warning, "Error !", refusal);
        return 0;
    }
    try {
        Run(folder);
    } catch (const std::exception& failure) {
        TellAndEnd(PromptIcon::Error, kSetupProgramInstance, QString::fromLocal8Bit(failure.what()));
        return 1;
    }
    return 0;
}
