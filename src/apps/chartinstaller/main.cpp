/// The chart loader as a program of its own, on a locked desktop.
#include <QApplication>
#include <QEventLoop>
#include <QScopeGuard>
#include <QTimer>
#include <QWindow>

#include "apps/chartinstaller/installer_shell.h"
#include "chartloader/database_selection.h"
#include "core/chart_sdk.h"
#include "core/settings/setting_keys.h"
#include "dialogs/loader/ci_main_win.h"
#include "platform/host_control.h"
#include "platform/ini_file.h"
#include "platform/termination_signal.h"
#include "widgets/theme/console_colours.h"
#include "widgets/theme/theme.h"
#include "widgets/windows/message_boxes.h"

namespace kestrova {
namespace {

/// Shows each box at once and waits for its answer: the chart loading mode is told before any window of the program.
class WaitingPrompts final : public Prompts {
public:
    void Show(const Prompt& prompt, Continuation then) override {
        QEventLoop answered;
        boxes_.Show(prompt, [&answered, then = std::move(then)](PromptAnswer answer) {
            if (then) then(answer);
            answered.quit();
        });
        answered.exec();
    }

private:
    PlainHost screen_;
    MessageBoxes boxes_{screen_};
};

void Run(const ProgramFolder& folder) {
    const IniFile settings(folder.Path(kSettingsFileName));
    {
        WaitingPrompts prompts;
        CheckChartLoadingMode(settings, prompts);
    }
    const PlatformConfig platform = PlatformConfig::Load(folder);
    TerminationSignal termination;

    TBgWin background;
    PlainHost host(&background);
    MessageBoxes prompts(host);
    InstallerSplash splash(host);
    background.show();
    background.activateWindow();
    splash.show();
    QApplication::processEvents();

    HostControl control(platform.host);
    control.LockDesktop(true);
    const auto unlock = qScopeGuard([&control] { control.LockDesktop(false); });
    // Alt+Tab, Alt+F4 and their like are the window manager's, which gets no key while this program holds the keyboard.
    // Again and again, because only a window that is on the screen can take it, and a menu that closes lets it go.
    QTimer keyboard_hold;
    keyboard_hold.callOnTimeout([&background] { background.windowHandle()->setKeyboardGrabEnabled(true); });
    if (platform.host.lock_desktop) keyboard_hold.start(std::chrono::milliseconds(500));

    ChartLoader loader(ChartLibrary(folder.Path("Charts")));
    S63Manager s63(folder);
    TCIMainWin window(host, LoaderHome::kChartInstaller, loader, s63, platform, prompts);
    QObject::connect(&window, &TCIMainWin::StepStarted, &splash, &InstallerSplash::AddMessage);
    background.SetLoaderWindow(&window);
    QObject::connect(&loader, &ChartLoader::DatabaseReleased, [&folder](const QString& database) {
        if (!SelectForDisplay(folder, database)) qWarning("The choice of chart databases could not be saved");
    });
    window.InitChartLoader(settings.ReadString("Options", "latest_chart_load_path"));
    splash.hide();
    window.show();

    QObject::connect(&window, &TCIMainWin::Hidden, [] { QApplication::exit(); });
    QObject::connect(&termination, &TerminationSignal::Received, [] { QApplication::exit(); });
    QApplication::exec();
}

void TellFailure(const QString& text) {
    PlainHost screen;
    MessageBoxes boxes(screen);
    boxes.Tell(PromptIcon::Error, kLoaderName, text, [] { QApplication::exit(); });
    QApplication::exec();
}

}  // namespace
}  // namespace kestrova

int main(int argc, char** argv) {
    using namespace kestrova;
    ScaleToScreen(argc, argv);
    LoaderApplication application(argc, argv);
    QApplication::setApplicationName(kLoaderName);
    const ProgramFolder folder = ProgramFolder::Locate();
    ApplyConsoleColours(folder);
    // By now the desktop is unlocked again and the loader's windows are gone.
    if (const std::optional<QString> failure = application.Run([&folder] { Run(folder); })) TellFailure(*failure);
    return 0;
}
