/// The base of every dialog: a window with our own title bar that floats inside the main window.
#pragma once

#include <QPointer>
#include <chrono>

#include "widgets/windows/floating_panel.h"

class QAbstractButton;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kestrova {

/// Fill Body() in the constructor; show() and hide() it; refresh it on Shown. The title is its windowTitle.
/// Keys that its controls do not use go on to the main window, unless it is modal.
class FloatingWindow : public FloatingPanel {
    Q_OBJECT

public:
    FloatingWindow(PanelHost& host, const QString& name, const QString& title);
    ~FloatingWindow() override;

    QVBoxLayout* Body() const { return body_; }
    /// Whether the title bar has a close button and Esc closes it when modal. It does by default.
    void SetClosable(bool closable);
    /// The button that Enter presses.
    void SetDefaultButton(QPushButton* button);

    /// Shows it in the middle of the chart and keeps the operator from everything else until it hides.
    /// Returns at once: the watch goes on.
    void ShowModal();
    /// Takes no click for so long: one that comes as the window appears was aimed at what it now covers.
    void HoldClicks(std::chrono::milliseconds time);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void DragBy(const QMouseEvent& event);
    void EndModal();

    QWidget* title_bar_;
    QLabel* title_;
    QAbstractButton* close_button_;
    QVBoxLayout* body_;
    QPointer<QPushButton> default_button_;
    QPoint grip_;  ///< Where the title bar is held, from the window's corner.
    bool modal_ = false;
    bool holding_clicks_ = false;
    QPointer<QWidget> shield_;
    QPointer<QWidget> focus_before_;
};

}  // namespace kestrova
