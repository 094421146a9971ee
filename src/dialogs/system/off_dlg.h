/// The choice that the Exit button offers: leave, minimise or switch the computer off.
#pragma once

#include "widgets/windows/floating_window.h"

namespace kestrova {

class Prompts;

class TOffDlg : public FloatingWindow {
    Q_OBJECT

public:
    TOffDlg(PanelHost& host, Prompts& prompts);

Q_SIGNALS:
    void ExitChosen();
    void MinimizeChosen();
    /// The operator has confirmed it.
    void ShutDownChosen();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace kestrova
