/// Shows how far some long work has come, and lets the operator cancel it.
#pragma once

#include "widgets/windows/floating_window.h"

class QProgressBar;

namespace kestrova {

/// The work runs elsewhere and reports here. It hides the window when it has ended, also after Cancelled.
class ProgressWindow : public FloatingWindow {
    Q_OBJECT

public:
    ProgressWindow(PanelHost& host, const QString& name, const QString& title);

    void SetProgress(const QString& step, int done, int total);

Q_SIGNALS:
    void Cancelled();

private:
    QLabel* step_;
    QProgressBar* bar_;
};

}  // namespace kestrova
