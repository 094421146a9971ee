/*
 * Shows a listing file in a text box, from which it can be saved again or printed. RtPrintExecute
 * and WriteLineLog make a report, WriteAndOpen stores it in the log folder, and Open reads it back
 * from there, so the box shows what the file holds. listing_ keeps how the open file is to be
 * treated: Save and Print both go by it, and so do the handlers of the RouteFiles signals.
 */
#include "dialogs/routes/dlg_file_edit.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>

#include "core/time/ship_time.h"
#include "dialogs/routes/listing_font.h"
#include "dialogs/routes/route_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "userdata/exchange/route_reports.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

// Header lines included. Paginate fills pages to this count and PrintPages spaces its lines by it,
// so both follow a change here.
constexpr int kRowsOnPage = 67;
constexpr int kPrintPoints = 10;

bool PrintPages(const QList<QStringList>& pages) {
    const QPrinterInfo device = QPrinterInfo::defaultPrinter();
    if (device.isNull()) return false;
    QPrinter printer(device, QPrinter::HighResolution);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    QFont font = ListingFont();
    font.setPointSize(kPrintPoints);
    font.setBold(true);
    painter.setFont(font);
    const int margin = printer.resolution() / 3;
    // The font's own height is used unless a full page would then run off the paper; in that case
    // the lines move closer and the font stays as it is. With a height of 6600 and a margin of 200
    // the limit is 6400 / 68 = 94, and row 67 is drawn at 200 + 67 * 94 = 6498.
    const int line_height = std::min(painter.fontMetrics().height(), (printer.height() - margin) / (kRowsOnPage + 1));
    for (int page = 0; page < pages.size(); ++page) {
        if (page > 0) printer.newPage();
        int y = margin;
        // y moves down before the text is drawn, because drawText takes it as the baseline.
        for (const QString& line : pages[page]) painter.drawText(margin, y += line_height, line);
    }
    return painter.end();
}

}  // namespace

QList<QStringList> Paginate(const QStringList& lines, int header_lines) {
    const int body_lines = std::max(1, kRowsOnPage - header_lines);
    QList<QStringList> pages;
    for (int first = header_lines; first < lines.size(); first += body_lines) {
        pages.append(lines.mid(0, header_lines) + lines.mid(first, body_lines));
    }
    return pages;
}

TDlgFileEdit::TDlgFileEdit(PanelHost& host, const RouteWindowContext& context, RouteFiles& files)
    : FloatingWindow(host, "DlgFileEdit", {}), context_(context), files_(files), memo_(Named<QPlainTextEdit>("Memo")) {
    QPushButton* cancel = MakeButton("CancelBtn", "Cancel");
    QPushButton* save = MakeButton("OKBtn", "Save");
    QPushButton* print = MakeButton("PrintBtn", "Print");
    memo_->setFont(ListingFont());
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    Body()->addLayout(Column({memo_, ButtonRow({cancel, save, print})}));
    SetDefaultButton(cancel);

    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
    connect(save, &QPushButton::clicked, this, &TDlgFileEdit::OKBtnClick);
    connect(print, &QPushButton::clicked, this, &TDlgFileEdit::PrintBtnClick);
    connect(&files, &RouteFiles::RouteExported, this, [this] {
        if (listing_.route_mode) hide();
    });
    // The listing is the file it was saved as: the next save begins in that file's folder.
    connect(&files, &RouteFiles::ListingSaved, this, [this](const QString& path) {
        if (listing_.route_mode) listing_.path = path;
    });
}

bool TDlgFileEdit::Open(const Listing& listing) {
    // The file is read before anything is changed, so a failure leaves the listing that was open
    // as it was.
    const std::optional<QStringList> lines = ReadTextLines(listing.path);
    if (!lines) {
        context_.prompts.Tell(PromptIcon::Error, "Error", Format("The file %s could not be read.", listing.path));
        return false;
    }
    listing_ = listing;
    setWindowTitle(listing.path);
    // A summary ends with a zero byte, as C strings do; it is no text to show.
    memo_->setPlainText(lines->join('\n').remove(QChar(0)));
    memo_->setReadOnly(!listing.editable);
    QRect place({}, listing.size.expandedTo(minimumSizeHint()));
    place.moveBottomRight(Host().ChartArea().bottomRight());
    setGeometry(place);
    show();
    return true;
}

bool TDlgFileEdit::RtPrintExecute() {
    const QString report = PrintRouteList(context_.Route(), ZoneTimeNow(context_.clock, context_.settings.time_zone));
    // Five header lines, and route mode, in which Save goes to Export.
    return WriteAndOpen(report, {context_.folder.Path("log/route.txt"), {755, 400}, true, 5, true});
}

bool TDlgFileEdit::WriteLineLog() {
    const std::optional<StoredLine> line = ReadLine(context_.data.database, context_.interaction.ImportantLineId);
    // Not in route mode, so Save writes the text back to this path. Without a stored line the
    // result is false and no message is shown.
    return line && WriteAndOpen(FormatLineLog(*line, ZoneTimeNow(context_.clock, context_.settings.time_zone)),
                                {context_.folder.Path("log/line.txt"), {305, 300}, true, 3});
}

/// An older listing is never shown in place of one that could not be made.
bool TDlgFileEdit::WriteAndOpen(const QString& report, const Listing& listing) {
    if (report.isEmpty()) return false;
    // The folder comes first, since the report is written into it.
    if (context_.folder.MakeFolder("log") && SaveReport(listing.path, report)) return Open(listing);
    context_.prompts.Tell(PromptIcon::Error, "Not saved", Format("The file %s could not be written.", listing.path));
    return false;
}

void TDlgFileEdit::OKBtnClick() {
    // Open put line ends only between the lines, so the last one gets its own here.
    const QString text = memo_->toPlainText() + '\n';
    if (listing_.route_mode) return files_.Export(QFileInfo(listing_.path).path(), text);
    // The callback has its own copy of the path, so Issued names the saved file even if another
    // listing has been opened by then.
    files_.SaveText(listing_.path, text, [this, path = listing_.path] { Q_EMIT Issued(path); });
}

void TDlgFileEdit::keyPressEvent(QKeyEvent* event) {
    event->key() == Qt::Key_Escape ? hide() : FloatingWindow::keyPressEvent(event);
}

void TDlgFileEdit::PrintBtnClick() {
    // Prints the text as it stands in the box, unsaved changes included.
    const QList<QStringList> pages = Paginate(memo_->toPlainText().split('\n'), listing_.header_lines);
    if (pages.isEmpty()) return;
    if (!PrintPages(pages)) return context_.prompts.Tell(PromptIcon::Error, "Print", "No printer is ready.");
    Q_EMIT Issued(listing_.path);
}

}  // namespace kestrova
