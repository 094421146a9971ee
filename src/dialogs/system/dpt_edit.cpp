/*
 * Asks for one depth in a modal window and gives the answer to a callback. Edit keeps the callback
 * and the click, fills the field and places the window; OK and Del both end in Finish. Del answers
 * 0, so a typed 0 has the same effect.
 */
#include "dialogs/system/dpt_edit.h"

#include <QCursor>
#include <QPushButton>

#include "widgets/controls/controls.h"
#include "widgets/controls/number_field.h"

namespace kestrova {
namespace {

constexpr int kDeepest = 999;  // Metres.
// From the click to the window's top left corner, so that the depth itself stays in sight.
constexpr QPoint kBesideClick(2, 29);

}  // namespace

TDptEdit::TDptEdit(PanelHost& host)
    : FloatingWindow(host, "DptEdit", "Depth"),
      csDpt(new NumberField("csDpt", {.minimum = 0, .maximum = kDeepest, .unit = " m"}, "Recorded depth")),
      btnOK(MakeButton("btnOK", "OK", "Keep this depth")) {
    QPushButton* del = MakeButton("btnDel", "Del", "Delete the recorded depth");
    Body()->addLayout(Column({csDpt, Row({del, btnOK})}));
    SetClosable(false);
    SetDefaultButton(btnOK);
    connect(btnOK, &QPushButton::clicked, this, &TDptEdit::btnOKClick);
    connect(del, &QPushButton::clicked, this, &TDptEdit::btnDelClick);
}

void TDptEdit::Edit(int metres, QPoint click, std::function<void(int)> done) {
    click_ = click;
    done_ = std::move(done);
    csDpt->SetValue(metres);
    ShowModal();
    // The size must be final before the limits below use it.
    adjustSize();
    const QRect area = Host().ChartArea();
    const QPoint corner = click + kBesideClick;
    // Keeps the window inside the chart area: with right edge 999 and width 200, a click at 950
    // gives 800, not 952. The outer max wins if the window is larger than the area, so its top
    // left corner stays in view.
    move(std::max(area.left(), std::min(corner.x(), area.right() + 1 - width())),
         std::max(area.top(), std::min(corner.y(), area.bottom() + 1 - height())));
    csDpt->setFocus();
    csDpt->selectAll();
    // On a trackball the next press is most often OK.
    QCursor::setPos(btnOK->mapToGlobal(btnOK->rect().center()));
}

void TDptEdit::btnOKClick() {
    const QWidget* surface = parentWidget();
    if (surface) QCursor::setPos(surface->mapToGlobal(click_ + QPoint(0, kBesideClick.y())));
    // Takes in digits typed but not yet turned into the value.
    csDpt->interpretText();
    Finish(static_cast<int>(csDpt->value()));
}

void TDptEdit::btnDelClick() {
    Finish(0);
}

void TDptEdit::Finish(int metres) {
    hide();
    // The callback is taken out before it is called, so it runs once and may itself call Edit
    // again.
    if (const std::function<void(int)> done = std::exchange(done_, {})) done(metres);
}

}  // namespace kestrova
