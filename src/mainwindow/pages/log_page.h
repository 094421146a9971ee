/// The Log page: what the console has kept of the voyage.
#pragma once

#include <functional>

#include "mainwindow/pages/settings_page.h"

namespace kestrova {

class LogPage : public SettingsPage {
public:
    /// `replay` is the replay window, which is open exactly while the replay is on.
    LogPage(Settings& settings, FloatingPanel& screenshots, FloatingPanel& replay);

    /// Whether the replay may be switched now.
    std::function<bool()> replay_allowed;
};

}  // namespace kestrova
