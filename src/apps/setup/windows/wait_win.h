/// Shown while a chart database is being copied.
#pragma once

#include "widgets/windows/floating_window.h"

class QProgressBar;

namespace kestrova {

class TWaitWin : public FloatingWindow {
    Q_OBJECT

public:
    explicit TWaitWin(PanelHost& host);

    void ShowWaitWindow(const QString& header, const QString& text);
    void ShowWaitProgress(int percent);
    void HideWaitWindow() { hide(); }

Q_SIGNALS:
    void Cancelled();

private:
    QLabel* header_;
    QLabel* text_;
    QProgressBar* bar_;
};

}  // namespace kestrova
