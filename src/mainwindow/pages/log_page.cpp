#include "mainwindow/pages/log_page.h"

#include <QPushButton>

#include "widgets/controls/controls.h"

namespace kestrova {

LogPage::LogPage(Settings& settings, FloatingPanel& screenshots, FloatingPanel& replay)
    : SettingsPage("TabLog", "Log", settings) {
    QPushButton* replay_button = WindowButton({"btnReplay", "Replay situation", "Replay a recorded day"}, replay);
    OnRefresh([this, replay_button] { replay_button->setEnabled(!replay_allowed || replay_allowed()); });
    setLayout(Column({
        MakeSection("gbHistory", "Visual replay", Column({replay_button})),
        WindowButton({"btnScreenshots", "Screenshots"}, screenshots),
        kStretch,
    }));
}

}  // namespace kestrova
