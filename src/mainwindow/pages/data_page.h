/// The Data page: what the console records of the voyage.
#pragma once

#include "mainwindow/pages/settings_page.h"

namespace kestrova {

class DataPage : public SettingsPage {
    Q_OBJECT

public:
    explicit DataPage(Settings& settings);

Q_SIGNALS:
    /// Depth recording has been switched off: the tile in memory is to be stored.
    void DepthRecordingStopped();
};

}  // namespace kestrova
