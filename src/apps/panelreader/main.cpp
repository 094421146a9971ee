/// panelreader PORT BAUD: reads the bridge display's model and colour profile, and has it calibrated.
#include <QApplication>

#include "apps/panelreader/panel_reader_window.h"
#include "platform/termination_signal.h"
#include "widgets/theme/console_colours.h"
#include "widgets/theme/theme.h"
#include "widgets/windows/message_boxes.h"
#include "widgets/windows/screen_placement.h"

int main(int argc, char** argv) {
    using namespace kestrova;
    // Qt settles its scaling when the application object is built, so this has to come before it.
    ScaleToScreen(argc, argv);
    const QApplication application(argc, argv);
    QApplication::setApplicationName("panelreader");
    const ProgramFolder folder = ProgramFolder::Locate();
    ApplyConsoleColours(folder);
    TerminationSignal termination;

    // The program's own name is dropped, so the window finds the port first in its arguments.
    PanelReaderWindow window(folder, QApplication::arguments().mid(1), ExecutableFolder() + "/Huewright");
    PlainHost host(&window);
    MessageBoxes boxes(host);
    // Showing the window starts its work at once, and a bad argument is reported from there: the
    // connection must exist before show().
    QObject::connect(&window, &PanelReaderWindow::StartFailed, &window, [&](const QString& text) {
        boxes.Tell(PromptIcon::Error, "panelreader", text, [] { QApplication::exit(0); });
    });
    QObject::connect(&termination, &TerminationSignal::Received, &window, &QWidget::close);
    CentreOnScreen(&window);
    window.show();
    return QApplication::exec();
}
