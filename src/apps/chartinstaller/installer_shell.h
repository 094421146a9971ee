/// What stands around the chart loader when it is a program of its own: a background over the desktop, and a splash.
#pragma once

#include <QApplication>
#include <QWidget>
#include <functional>
#include <optional>

#include "widgets/windows/floating_panel.h"

class QPlainTextEdit;

namespace kestrova {

/// Covers every screen. The loader's windows float in it, so a click beside them never takes the keys away.
class TBgWin : public QWidget {
public:
    TBgWin();
};

/// Runs `run`. When an exception escapes it, `run` has been unwound (so whatever it locked is unlocked again) and the
/// exception's text is the result; anything thrown that is not an exception gives an empty text.
std::optional<QString> RunCatchingFailure(const std::function<void()>& run);

/// An exception that a window lets through ends the event loop, so that the shell unwinds and then tells it.
class LoaderApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;
    /// The first failure, from the event loop or from `run`.
    std::optional<QString> Run(const std::function<void()>& run);

private:
    void Fail(const QString& text);

    std::optional<QString> failure_;
};

class InstallerSplash : public FloatingPanel {
public:
    explicit InstallerSplash(PanelHost& host);

    void AddMessage(const QString& text);

private:
    QPlainTextEdit* memo_;
};

}  // namespace kestrova
