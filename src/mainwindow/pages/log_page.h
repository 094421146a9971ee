/// The Log page: what the console has kept of the voyage.
#pragma once

#include "mainwindow/pages/settings_page.h"

namespace kestrova {

class LogPage : public SettingsPage {
public:
    LogPage(Settings& settings, FloatingPanel& screenshots);
};

}  // namespace kestrova
