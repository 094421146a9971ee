/// scrubworker DoRebuild INDEX: the repair tool's worker, which washes the objects of one Data folder.
/// It ends with 0 when the washed files are in place, and with 1 when it failed; the log says why.
#include <QApplication>

#include "apps/scrubworker/main_win.h"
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
    RepairLog log(folder.Root(), " <HELPER>: ");
    log.Reload();

    TMainWin window(index, folder.Root(), log);
    CentreOnScreen(&window);
    window.show();
    QApplication::exec();
    return window.ExitCode();
}
