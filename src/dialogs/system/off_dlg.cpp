#include "dialogs/system/off_dlg.h"

#include <QKeyEvent>

#include "platform/prompts.h"
#include "widgets/controls/controls.h"
#include "widgets/theme/glyph.h"

namespace kestrova {

TOffDlg::TOffDlg(PanelHost& host, Prompts& prompts) : FloatingWindow(host, "OffDlg", "Kestrova  ECS") {
    QPushButton* exit = MakeButton("ExitBtn", "Exit", "Exit to the desktop");
    QPushButton* minimize = MakeButton("MiniBtn", "Minimize", "Run Kestrova in background");
    QPushButton* cancel = MakeButton("CancelBtn", "Cancel");
    QPushButton* shut_down = MakeButton("OffBtn", "Shut down", "Shut down Kestrova AND computer");
    shut_down->setIcon(Glyph("power"));
    for (QPushButton* button : {exit, minimize, cancel, shut_down}) {
        button->setFixedHeight(40);
        connect(button, &QPushButton::clicked, this, &QWidget::hide);
    }
    Body()->addLayout(Column({Row({exit, minimize, cancel}), shut_down}));
    Body()->addStrut(330);
    SetClosable(false);
    SetDefaultButton(cancel);

    connect(exit, &QPushButton::clicked, this, &TOffDlg::ExitChosen);
    connect(minimize, &QPushButton::clicked, this, &TOffDlg::MinimizeChosen);
    connect(shut_down, &QPushButton::clicked, this, [this, &prompts] {
        prompts.Confirm("Kestrova ECS", "Do you really want to switch off Kestrova computer ?",
                        [this] { Q_EMIT ShutDownChosen(); });
    });
    // A second click or key press, made in haste, lands on the harmless button.
    connect(this, &FloatingPanel::Shown, cancel, [cancel] {
        cancel->setFocus();
        QCursor::setPos(cancel->mapToGlobal(cancel->rect().center()));
    });
}

void TOffDlg::keyPressEvent(QKeyEvent* event) {
    event->key() == Qt::Key_Escape ? hide() : FloatingWindow::keyPressEvent(event);
}

}  // namespace kestrova
