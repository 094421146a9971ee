#include "mainwindow/pages/log_page.h"

#include "widgets/controls/controls.h"

namespace kestrova {

LogPage::LogPage(Settings& settings, FloatingPanel& screenshots) : SettingsPage("TabLog", "Log", settings) {
    setLayout(Column({
        WindowButton({"btnScreenshots", "Screenshots"}, screenshots),
        kStretch,
    }));
}

}  // namespace kestrova
