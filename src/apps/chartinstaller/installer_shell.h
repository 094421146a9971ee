/// What stands around the chart loader when it is a program of its own: a background over the desktop, and a splash.
#pragma once

#include <QWidget>

#include "widgets/windows/floating_panel.h"

class QPlainTextEdit;

namespace kestrova {

/// Covers every screen. The loader's windows float in it, so a click beside them never takes the keys away.
class TBgWin : public QWidget {
public:
    TBgWin();
};

class InstallerSplash : public FloatingPanel {
public:
    explicit InstallerSplash(PanelHost& host);

    void AddMessage(const QString& text);

private:
    QPlainTextEdit* memo_;
};

}  // namespace kestrova
