/// scrubworker DoRebuild INDEX: the repair tool's worker, which washes the objects of one Data folder.
/// It ends with 0 when the washed files are in place, and with 1 when it failed; the log says why.
#include <QApplication>
#include <QTimer>

#include "apps/scrubworker/object_rebuild.h"
#include "apps/scrubworker/worker_window.h"
#include "platform/program_folder.h"
#include "platform/text.h"
#include "widgets/theme/console_colours.h"
#include "widgets/theme/theme.h"
#include "widgets/windows/message_boxes.h"
#include "widgets/windows/screen_placement.h"

int main(int argc, char** argv) {
    using namespace kestrova;
    ScaleToScreen(argc, argv);
    const QApplication application(argc, argv);
    QApplication::setApplicationName("scrubworker");
    const ProgramFolder folder = ProgramFolder::Locate();
    ApplyConsoleColours(folder);

    const QStringList arguments = QApplication::arguments().mid(1);
    WorkerWindow window;
    if (arguments.size() < 1 || arguments.size() > 2 || arguments[0] != "DoRebuild") {
        PlainHost host;
        MessageBoxes boxes(host);
        boxes.Tell(PromptIcon::Information, "scrubworker",
                   "This application is an assistant to the scrubber.exe utility and will not work separately.",
                   [] { QApplication::exit(0); });
        return QApplication::exec();
    }
    // A text that is no number names Data_A, as it always has.
    const int index = arguments.size() > 1 ? ParseInt(arguments[1]).value_or(0) : 0;
    RepairLog log(folder.Path("data_repair.log"), " <HELPER>: ");
    log.Reload();

    CentreOnScreen(&window);
    window.show();
    int exit_code = 0;
    QTimer::singleShot(10, &window, [&] {
        exit_code = RunJob(index, folder.Root(), log, [&window] { window.StepSpinner(); }) ? 0 : 1;
        window.close();
    });
    QApplication::exec();
    return exit_code;
}
