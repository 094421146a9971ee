/*
 * Offers the ways to leave the program but carries none of them out: each choice hides the window
 * and is passed on as a signal. Shutting down needs a second answer, so its signal comes from the
 * callback given to Prompts. Cancel is the default button and gets focus and pointer whenever the
 * window appears.
 */
#include "dialogs/system/off_dlg.h"

#include <QKeyEvent>

#include "platform/prompts.h"
#include "widgets/controls/controls.h"
#include "widgets/theme/glyph.h"

namespace kestrova {
namespace {

constexpr int kButtonHeight = 40;
constexpr int kLeastWidth = 330;
/// Where the pointer waits while the question is asked, from the centre of the main window: away from the Shut down
/// button just pressed.
constexpr QPoint kQuestionPointer{-25, 60};

}  // namespace

TOffDlg::TOffDlg(PanelHost& host, Prompts& prompts)
    : FloatingWindow(host, "OffDlg", "Kestrova  ECS"),
      prompts_(prompts),
      CancelBtn(MakeButton("CancelBtn", "Cancel")),
      OffBtn(MakeButton("OffBtn", "Shut down", "Shut down Kestrova AND computer")) {
    QPushButton* exit = MakeButton("ExitBtn", "Exit", "Exit to Windows desktop");
    QPushButton* minimize = MakeButton("MiniBtn", "Minimize", "Run Kestrova in background");
    QPushButton* shut_down = OffBtn;
    shut_down->setIcon(Glyph("power"));
    for (QPushButton* button : {exit, minimize, CancelBtn, shut_down}) {
        button->setFixedHeight(kButtonHeight);
        button->setCursor(Qt::PointingHandCursor);
    }
    Body()->addLayout(Column({Row({exit, minimize, CancelBtn}), shut_down}));
    // A strut sets the least size across the direction of the layout, here the width.
    Body()->addStrut(kLeastWidth);
    SetClosable(false);
    SetDefaultButton(CancelBtn);

    connect(exit, &QPushButton::clicked, this, &TOffDlg::ExitBtnClick);
    connect(minimize, &QPushButton::clicked, this, &TOffDlg::MiniBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TOffDlg::CancelBtnClick);
    connect(shut_down, &QPushButton::clicked, this, &TOffDlg::OffBtnClick);
    connect(this, &FloatingPanel::Shown, this, &TOffDlg::FormActivate);
}

void TOffDlg::FormActivate() {
    // A second click or key press, made in haste, lands on the harmless button.
    CancelBtn->setFocus();
    // The button's place on the screen is known only once the window is up, so this hangs on
    // Shown.
    QCursor::setPos(CancelBtn->mapToGlobal(CancelBtn->rect().center()));
}

void TOffDlg::ExitBtnClick() {
    // Hidden first, so that the window is gone when the receiver acts.
    hide();
    Q_EMIT ExitChosen();
}

void TOffDlg::MiniBtnClick() {
    hide();
    Q_EMIT MinimizeChosen();
}

void TOffDlg::CancelBtnClick() {
    hide();
}

void TOffDlg::SetShutDownOffered(bool offered) {
    OffBtn->setVisible(offered);
}

void TOffDlg::OffBtnClick() {
    hide();
    // Asks whether the button itself was taken away by SetShutDownOffered. isVisible() would not
    // do: it is false for every button once the window is hidden.
    if (OffBtn->isHidden()) return;
    if (QWidget* surface = Host().Surface()) {
        // On a surface of 1200 by 800 the pointer goes to 575, 460.
        const QPoint centre(surface->width() / 2, surface->height() / 2);
        QCursor::setPos(surface->mapToGlobal(centre + kQuestionPointer));
    }
    // The callback uses this window, which must therefore live until the question is answered.
    prompts_.Confirm("Kestrova ECS", "Do you really want to switch off Kestrova computer ?",
                     [this] { Q_EMIT ShutDownChosen(); });
}

void TOffDlg::keyPressEvent(QKeyEvent* event) {
    event->key() == Qt::Key_Escape ? CancelBtnClick() : FloatingWindow::keyPressEvent(event);
}

}  // namespace kestrova
