/*
 * Builds a window that reports on work done elsewhere and can be shown again with new texts.
 * ShowWaitWindow has to come first, since progress sent to a hidden window is dropped.
 */
#include "apps/setup/windows/wait_win.h"

#include <QProgressBar>

#include "widgets/controls/controls.h"
#include "widgets/theme/glyph.h"

namespace kestrova {

TWaitWin::TWaitWin(PanelHost& host)
    : FloatingWindow(host, "WaitWin", "Holmvik SETUP"),
      // What the window says until a caller tells it what is going on.
      header_(MakeLabel("WaitHeader", "Kopiering av kart til Harddisk", TextStyle::kStrong)),
      text_(MakeLabel("WaitText",
                      "Sett inn C-Map kart CD og les denne. Dialogen vil gi videre veiledning basert på "
                      "innholdet i den leste CDen.")),
      bar_(Named<QProgressBar>("ProgressBar1")) {
    SetClosable(false);
    setCursor(Qt::BusyCursor);
    text_->setWordWrap(true);
    text_->setFixedWidth(440);
    constexpr int kPictureSize = 48;
    QLabel* picture = MakeLabel("Image1");
    picture->setPixmap(Glyph("logo").pixmap(kPictureSize));
    picture->setAlignment(Qt::AlignTop);
    QPushButton* cancel = MakeButton("btnCancel", "Cancel");
    // The click is only passed on as a signal: nothing here stops the work or hides the window, so
    // the receiver must do both.
    connect(cancel, &QPushButton::clicked, this, &TWaitWin::Cancelled);
    Body()->addLayout(Column({Row({picture, Column({header_, text_})}), bar_, ButtonRow({cancel})}));
}

void TWaitWin::ShowWaitWindow(const QString& header, const QString& text) {
    header_->setText(header);
    text_->setText(text);
    // A wrapped text of fixed width: its height follows the text that the caller gave.
    text_->setFixedHeight(text_->heightForWidth(text_->width()));
    // Must follow the new text height, or the window would keep the size of the earlier text.
    adjustSize();
    // Clears what an earlier showing left on the bar.
    bar_->setValue(0);
    ShowModal();
}

void TWaitWin::ShowWaitProgress(int percent) {
    constexpr int kWhole = 100;
    // Both ends count: 0 and 100 are drawn, while -1 or 101 leaves the bar as it was.
    if (isHidden() || percent < 0 || percent > kWhole) return;
    bar_->setValue(percent);
}

}  // namespace kestrova
