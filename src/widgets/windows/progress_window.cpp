#include "widgets/windows/progress_window.h"

#include <QProgressBar>

#include "widgets/controls/controls.h"

namespace kestrova {

ProgressWindow::ProgressWindow(PanelHost& host, const QString& name, const QString& title)
    : FloatingWindow(host, name, title), step_(MakeLabel("txStep")), bar_(Named<QProgressBar>("pbProgress")) {
    auto* cancel = MakeButton("btnCancel", "Cancel");
    step_->setWordWrap(true);
    bar_->setMinimumWidth(400);
    Body()->addLayout(Column({step_, bar_, ButtonRow({cancel})}));
    SetClosable(false);

    connect(cancel, &QPushButton::clicked, this, [this, cancel] {
        cancel->setEnabled(false);
        Q_EMIT Cancelled();
    });
    connect(this, &FloatingPanel::Shown, cancel, [cancel] { cancel->setEnabled(true); });
}

void ProgressWindow::SetProgress(const QString& step, int done, int total) {
    step_->setText(step);
    bar_->setMaximum(std::max(total, 1));
    bar_->setValue(done);
}

}  // namespace kestrova
