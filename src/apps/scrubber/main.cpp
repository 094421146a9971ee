/// scrubber: inspects and repairs the user-data files of a console's program folder.
#include <QApplication>

#include "apps/scrubber/console_lockout.h"
#include "apps/scrubber/scrubber_window.h"
#include "platform/program_folder.h"
#include "platform/termination_signal.h"
#include "widgets/theme/console_colours.h"
#include "widgets/theme/theme.h"
#include "widgets/windows/screen_placement.h"

int main(int argc, char** argv) {
    using namespace kestrova;
    ScaleToScreen(argc, argv);
    const QApplication application(argc, argv);
    QApplication::setApplicationName("scrubber");
    const ProgramFolder folder = ProgramFolder::Locate();
    ApplyConsoleColours(folder);

    // Held for the whole run: the console cannot start on files that are being repaired, nor run beside it.
    QString running;
    const std::optional<InstanceLock> console_lock = LockOutConsole(folder, running);
    if (!console_lock) {
        PlainHost screen;
        MessageBoxes boxes(screen);
        boxes.Tell(PromptIcon::Warning, "Error !", "Stop " + running + " and try again!",
                   [] { QApplication::exit(1); });
        return QApplication::exec();
    }

    TerminationSignal termination;
    ScrubberWindow window(folder.Root(), ExecutableFolder() + "/scrubworker");
    QObject::connect(&termination, &TerminationSignal::Received, &window, &QWidget::close);
    CentreOnScreen(&window);
    window.show();
    return QApplication::exec();
}
