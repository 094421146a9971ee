/// paneltest PORT BAUD: tests the bridge display over its serial control line.
#include <QApplication>

#include "apps/paneltest/panel_test_window.h"
#include "platform/termination_signal.h"
#include "widgets/theme/console_colours.h"
#include "widgets/theme/theme.h"
#include "widgets/windows/message_boxes.h"
#include "widgets/windows/screen_placement.h"

// The window and its signal connections are set up before show(), because the first Show event
// already runs the window's start-up, which can emit StartFailed.
int main(int argc, char** argv) {
    using namespace kestrova;
    ScaleToScreen(argc, argv);
    const QApplication application(argc, argv);
    QApplication::setApplicationName("paneltest");
    const ProgramFolder folder = ProgramFolder::Locate();
    ApplyConsoleColours(folder);
    TerminationSignal termination;

    // mid(1) drops the program name, so argument 0 in the window is the port.
    PanelTestWindow window(folder, QApplication::arguments().mid(1));
    PlainHost host(&window);
    MessageBoxes boxes(host);
    QObject::connect(&window, &PanelTestWindow::StartFailed, &window, [&](const QString& text) {
        boxes.Tell(PromptIcon::Error, "paneltest", text, [] { QApplication::exit(1); });
    });
    // Termination goes through close(), so the Close event still gets to put the display back to
    // day brightness.
    QObject::connect(&termination, &TerminationSignal::Received, &window, &QWidget::close);
    CentreOnScreen(&window);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
