/// What stands around the chart loader when it is a program of its own: a background over the desktop, and a splash.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "widgets/windows/floating_panel.h"

class QPlainTextEdit;

namespace kestrova {

class IniFile;
class Prompts;

/// Covers every screen. The loader's windows float in it, so a click beside them never takes the keys away.
class TBgWin : public QWidget {
public:
    TBgWin();

    /// The window that a click on the background, or the background's coming to the front, gives the keys back to.
    void SetLoaderWindow(QWidget* window) { loader_window_ = window; }
    void FormActivate();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPointer<QWidget> loader_window_;
};

/// Charts may be set to load through the chart-service partner's kit (`use_ketrell_sdk` of [Setup]). There is no such
/// kit here, so a console set up for it is told so, and gets this program's own chart loading.
void CheckChartLoadingMode(const IniFile& settings, Prompts& prompts);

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

/// The chart loader's own splash (the main program's is TfrmSplash).
class InstallerSplash : public FloatingPanel {
public:
    explicit InstallerSplash(PanelHost& host);

    void AddMessage(const QString& text);

private:
    QPlainTextEdit* memo_;
};

}  // namespace kestrova
