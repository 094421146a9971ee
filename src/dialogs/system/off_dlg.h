/// The choice that the Exit button offers: leave, minimise or switch the computer off.
#pragma once

#include "widgets/windows/floating_window.h"

class QPushButton;

namespace kestrova {

class Prompts;

class TOffDlg : public FloatingWindow {
    Q_OBJECT

public:
    TOffDlg(PanelHost& host, Prompts& prompts);

    void ExitBtnClick();
    void MiniBtnClick();
    void CancelBtnClick();
    /// Asks first; only a Yes switches the computer off.
    void OffBtnClick();
    /// Shut down is offered only where this computer may be switched off by the console.
    void SetShutDownOffered(bool offered);

Q_SIGNALS:
    void ExitChosen();
    void MinimizeChosen();
    /// The operator has confirmed it.
    void ShutDownChosen();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// Each time the window comes up the pointer rests on Cancel.
    void FormActivate();

    Prompts& prompts_;
    QPushButton* CancelBtn;
    QPushButton* OffBtn;
};

}  // namespace kestrova
