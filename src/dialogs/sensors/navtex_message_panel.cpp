/*
 * Shows one message with its buttons and hands the operator's choices to the owner as signals;
 * printing and the typing of a note are dealt with here. ShowMessage fills the panel from a
 * message and keeps no link to it, so a changed message shows only after another call. The note
 * line stays hidden until Add Note is pressed, and goes again on Add, Cancel, Enter or Esc.
 */
#include "dialogs/sensors/navtex_message_panel.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>

#include "core/state/navtex_state.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

constexpr int kLinesPerPage = 67;
constexpr int kPrinterDotsPerInch = 600;
// At 600 dots per inch this is a third of an inch.
constexpr int kPrinterMargin = 200;  // Dots.
constexpr int kLongestNote = 200;

// Screen and print share this font. The style hint lets Qt pick another typewriter face where this
// one is not installed.
QFont TeleprinterFont() {
    QFont font("Liberation Mono");
    font.setStyleHint(QFont::TypeWriter);
    font.setBold(true);
    return font;
}

}  // namespace

NavtexMessagePanel::NavtexMessagePanel()
    : memo_(Named<QPlainTextEdit>("Memo1")),
      keep_(MakeButton("btnKeep", "Keep", "Keep this message visible")),
      chart_(MakeButton("btnChart", "Chart", "Move chart coverage to message position")),
      note_panel_(Named<QWidget>("PanelNote")),
      note_(Named<QLineEdit>("EditNote")),
      add_(MakeButton("ButtonAddNote", "Add")) {
    QFont font = TeleprinterFont();
    font.setPixelSize(14);
    memo_->setFont(font);
    memo_->setReadOnly(true);
    memo_->setMinimumHeight(2 * kControlHeight);
    // The text's own size hint does not count upwards: the memo takes the height that is left,
    // down to the minimum above.
    memo_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    note_->setMaxLength(kLongestNote);

    QPushButton* print = MakeButton("btnPrint", "Print", "Print this message");
    QPushButton* note = MakeButton("btnNote", "Add Note");
    QPushButton* cancel = MakeButton("ButtonCancelNote", "Cancel");
    add_->setEnabled(false);
    note_panel_->setLayout(Row({MakeCaption("txNote", "Note"), note_, add_, cancel}));
    setLayout(Row({Column({memo_, note_panel_}), Column({keep_, chart_, note, print, kStretch})}));
    for (QWidget* part : {static_cast<QWidget*>(this), note_panel_}) part->layout()->setContentsMargins({});
    note_panel_->hide();

    connect(keep_, &QPushButton::clicked, this, &NavtexMessagePanel::KeepClicked);
    connect(chart_, &QPushButton::clicked, this, &NavtexMessagePanel::ChartClicked);
    connect(print, &QPushButton::clicked, this, &NavtexMessagePanel::btnPrintClick);
    connect(note, &QPushButton::clicked, this, &NavtexMessagePanel::btnNoteClick);
    connect(add_, &QPushButton::clicked, this, &NavtexMessagePanel::ButtonAddNoteClick);
    connect(cancel, &QPushButton::clicked, this, &NavtexMessagePanel::HideNoteLine);
    connect(note_, &QLineEdit::textChanged, this, &NavtexMessagePanel::EditNoteChange);
}

void NavtexMessagePanel::EditNoteChange(const QString& text) {
    add_->setEnabled(!text.isEmpty());
}

void NavtexMessagePanel::ShowMessage(const NavtexMessage& message) {
    // Setting the text again would throw the reader back to the top, so the same text is left
    // alone.
    if (memo_->toPlainText() != message.text) memo_->setPlainText(message.text);
    // The button names what a press will do, not the present state.
    keep_->setText(message.kept ? "Hide" : "Keep");
    chart_->setEnabled(message.position.IsSet());
}

void NavtexMessagePanel::ScrollToEnd() {
    memo_->moveCursor(QTextCursor::End);
}

void NavtexMessagePanel::HideNoteLine() {
    note_panel_->hide();
    // Clearing also switches Add off, through EditNoteChange.
    note_->clear();
}

/// Enter and Esc of the note line must not go on to the chart.
void NavtexMessagePanel::keyPressEvent(QKeyEvent* event) {
    const bool typing = note_panel_->isVisible();
    if (typing && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Enter on an empty note does nothing, but the key is still used up.
        ButtonAddNoteClick();
    } else if (typing && event->key() == Qt::Key_Escape) {
        HideNoteLine();
    } else {
        // An ignored key goes on to the parent widget.
        event->ignore();
    }
}

void NavtexMessagePanel::btnNoteClick() {
    note_panel_->show();
    note_->setFocus();
}

void NavtexMessagePanel::ButtonAddNoteClick() {
    // Enter comes here even while Add is disabled, so the check is needed here too.
    if (note_->text().isEmpty()) return;
    Q_EMIT NoteAdded(note_->text());
    HideNoteLine();
}

void NavtexMessagePanel::btnPrintClick() {
    QPrinter printer;
    // Margin and row heights are counted in dots, so the resolution has to be set before painting
    // begins.
    printer.setResolution(kPrinterDotsPerInch);
    // Without a printer Qt would write a file.
    if (printer.outputFormat() == QPrinter::NativeFormat) PrintNavtexText(memo_->toPlainText(), printer);
}

int PrintNavtexText(const QString& text, QPagedPaintDevice& printer) {
    QPainter painter;
    // The blank test comes first, so that a blank text does not start a print job.
    if (text.trimmed().isEmpty() || !painter.begin(&printer)) return 0;
    QFont font = TeleprinterFont();
    font.setPointSize(10);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Taken from the painter once the font is set, so the heights are in the printer's dots.
    const QFontMetrics metrics = painter.fontMetrics();
    int pages = 1;
    int row = 0;
    for (const QString& line : SplitLines(text)) {
        // Tested before a line is drawn, not after: 67 lines make one page and no empty second
        // one, 68 lines make two.
        if (row == kLinesPerPage) {
            if (!printer.newPage()) return 0;
            ++pages;
            row = 0;
        }
        // The y given to drawText is the baseline, hence the ascent added to the top of the row.
        painter.drawText(kPrinterMargin, kPrinterMargin + row++ * metrics.height() + metrics.ascent(), line);
    }
    return pages;
}

}  // namespace kestrova
