/// The Data page: what the console records of the voyage, and the routes that it sends to the other consoles.
#pragma once

#include "mainwindow/pages/settings_page.h"

class QRadioButton;

namespace kestrova {

class DataPage : public SettingsPage {
    Q_OBJECT

public:
    explicit DataPage(Settings& settings);

Q_SIGNALS:
    /// Depth recording has been switched off: the tile in memory is to be stored.
    void DepthRecordingStopped();
    /// "Execute": the routes, all or those shown, go to the first or the second other console.
    void TransferWanted(bool to_second_peer, bool shown_only);

private:
    QWidget* MakeTransfer();
    void btnDataExecuteClick();

    QComboBox* operation_ = nullptr;
    QRadioButton* all_ = nullptr;
    std::vector<bool> to_second_peer_;  ///< Of each entry of `rgDataData`.
};

}  // namespace kestrova
