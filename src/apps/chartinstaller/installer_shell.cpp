/*
 * Supplies the chart loader's background window, its splash, and an application object that turns
 * escaped exceptions into a text to show. The background hands keyboard focus back to the loader
 * window whenever it is activated or clicked. Failures from event handlers and from the start-up
 * function both pass through RunCatchingFailure to Fail, which keeps the first and ends the event
 * loop.
 */
#include "apps/chartinstaller/installer_shell.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>

#include "core/chart_sdk.h"
#include "dialogs/loader/permit_windows.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"
#include "widgets/theme/glyph.h"
#include "widgets/theme/theme.h"

namespace kestrova {

TBgWin::TBgWin() : QWidget(nullptr, Qt::FramelessWindowHint) {
    setObjectName("BgWin");
    setWindowTitle("Lodex S-63 Chart Loader");
    setGeometry(QGuiApplication::primaryScreen()->virtualGeometry());
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

bool TBgWin::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return QWidget::event(event);
}

void TBgWin::mousePressEvent(QMouseEvent* event) {
    FormActivate();
    QWidget::mousePressEvent(event);
}

void TBgWin::FormActivate() {
    // The pointer turns null by itself when the loader window is destroyed, so a late click does
    // no harm.
    if (!loader_window_ || !loader_window_->isVisible()) return;
    // If a control in the loader already has the focus it keeps it, so a click beside the window
    // does not move the operator to another field.
    if (loader_window_->isAncestorOf(QApplication::focusWidget())) return;
    loader_window_->activateWindow();
    // The next widget in the focus chain may lie outside the loader when it has no children that
    // follow it; the window itself then takes the focus.
    if (QWidget* first = loader_window_->nextInFocusChain(); first && loader_window_->isAncestorOf(first)) {
        first->setFocus(Qt::ActiveWindowFocusReason);
    } else {
        loader_window_->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void CheckChartLoadingMode(const IniFile& settings, Prompts& prompts) {
    if (!settings.ReadBool("Setup", "use_ketrell_sdk", false) || ChartServiceSdkLevel != 0) return;
    prompts.Tell(PromptIcon::Warning, "Holmvik",
                 "Configured Ketrell chart loading mode is not available\nReverting to C-Map chart loading mode.");
}

std::optional<QString> RunCatchingFailure(const std::function<void()>& run) {
    try {
        run();
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return QString();
    }
    return std::nullopt;
}

bool LoaderApplication::notify(QObject* receiver, QEvent* event) {
    // Stays empty when the handler throws, and the event then counts as not handled.
    std::optional<bool> handled;
    if (const auto failure = RunCatchingFailure([&] { handled = QApplication::notify(receiver, event); })) {
        Fail(*failure);
    }
    return handled.value_or(false);
}

std::optional<QString> LoaderApplication::Run(const std::function<void()>& run) {
    if (const auto failure = RunCatchingFailure(run)) Fail(*failure);
    // Returns the stored failure and not just that of this call, since an event handler may have
    // failed while `run` itself returned normally.
    return failure_;
}

void LoaderApplication::Fail(const QString& text) {
    if (!failure_) failure_ = text;
    // Only ends event loops that are running, so code outside one goes on until it returns.
    QApplication::exit();
}

InstallerSplash::InstallerSplash(PanelHost& host)
    : FloatingPanel(host, "frmSplash"), memo_(Named<QPlainTextEdit>("MemoInfo", "Starting application...")) {
    constexpr int kPictureSize = 96;
    QLabel* picture = MakeLabel("Picture");
    picture->setPixmap(Glyph("logo").pixmap(kPictureSize));
    picture->setAlignment(Qt::AlignCenter);
    memo_->setReadOnly(true);
    memo_->setMinimumWidth(420);
    setLayout(Column({picture, MakeLabel("LabelAppName", kLoaderName, TextStyle::kLargeValue),
                      MakeCaption("txVer", Format("Ver. %s", kLoaderVersion)), memo_}));
    layout()->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
}

void InstallerSplash::AddMessage(const QString& text) {
    memo_->appendPlainText(text);
    // Paints at once, because the steps reported during start-up leave the event loop no turn to
    // do it.
    if (isVisible()) memo_->repaint();
}

}  // namespace kestrova
