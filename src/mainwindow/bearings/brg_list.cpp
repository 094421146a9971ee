/*
 * Shows the bearing lines in a grid and lets the operator tick, annotate, delete, export, import,
 * print and re-anchor them. The records live in the shared BearingListState; the grid is a view
 * that FillGrid rebuilds from them, and edits in the grid find their record again by its id.
 * FillGrid also asks for a chart redraw and sets the buttons, so a handler that changes the list
 * and calls it needs nothing more. Re-anchoring takes two steps that the chart's clicks drive: a
 * pick that sets MovingIndex, then a drop that replaces the record.
 */
#include "mainwindow/bearings/brg_list.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/language/language_file.h"
#include "core/state/requests.h"
#include "navigation/bearings/bearing_files.h"
#include "overlays/bearing_painter.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"
#include "widgets/windows/file_chooser.h"

namespace kestrova {
namespace {

// The order must match the header labels, which the constructor and Relabel each list from left to
// right. kColumns stays last, since it is the column count.
enum Column { kTick, kNote, kTime, kBearing, kLop, kColumns };

constexpr int kRowHeight = 25;
constexpr int kMostRowsShown = 10;  // Then it scrolls.
constexpr int kPickReach = 10;      // Pixels, along each axis.
constexpr char kBoxTitle[] = "Holmvik";
constexpr char kCsvType[] = "Excel CSV file (*.csv)";

// Enabled alone means the cell can be neither selected nor edited. The item has no owner until
// setItem hands it to the grid.
QTableWidgetItem* FixedItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

}  // namespace

// The list, prompts, requests and host are kept as references and must outlive the window; the
// folder is a copy of its own.
TBrgList::TBrgList(PanelHost& host, BearingListState& list, const ProgramFolder& folder, Prompts& prompts,
                   Requests& requests)
    : FloatingWindow(host, "BrgList", "Bearing list"),
      list_(list),
      folder_(folder),
      prompts_(prompts),
      requests_(requests),
      host_(host),
      grid_(Named<QTableWidget>("Grid", 0, kColumns)),
      all_(MakeButton("btnAll", "All")),
      none_(MakeButton("btnNone", "None")),
      delete_(MakeButton("btnDelete", "Delete")),
      save_ep_(MakeButton("btnSaveEP", "Save EP", "An estimated position where the ticked lines cross")),
      export_(MakeButton("btnExport", "Export")),
      print_(MakeButton("btnPrint", "Print")),
      re_anchor_(MakeToggle("btnReAnchor", "ReAnchor", "Click a line's end, then the point it is to pass through")) {
    grid_->setHorizontalHeaderLabels({"", "Note", "Time", "Bearing", "LOP"});
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setSectionResizeMode(kNote, QHeaderView::Stretch);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // These triggers act on the note cells alone, as no other item carries the editable flag.
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid_->setMinimumWidth(380);
    Body()->addWidget(grid_);
    Body()->addLayout(Row({all_, none_, delete_, save_ep_, export_, print_, re_anchor_}));

    connect(grid_, &QTableWidget::cellChanged, this, &TBrgList::CellChanged);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int column) { ChooseCell(row, column); });
    connect(all_, &QPushButton::clicked, this, [this] {
        list_.TickAll(true);
        FillGrid();
    });
    connect(none_, &QPushButton::clicked, this, [this] {
        list_.TickAll(false);
        FillGrid();
    });
    connect(delete_, &QPushButton::clicked, this, [this] {
        list_.DeleteTicked();
        FillGrid();
    });
    connect(save_ep_, &QPushButton::clicked, this, &TBrgList::SaveEp);
    connect(export_, &QPushButton::clicked, this, &TBrgList::Exchange);
    connect(print_, &QPushButton::clicked, this, &TBrgList::Print);
    // Every way of letting the button up comes through here, because setChecked raises toggled
    // when the state changes. So a line that is picked up but not yet put down is dropped in one
    // place, and its record stays as it was.
    connect(re_anchor_, &QPushButton::toggled, this, [this](bool down) {
        if (down) Q_EMIT ReAnchorStarted();
        list_.MovingIndex = -1;
        Redraw();
    });
    connect(this, &FloatingPanel::Shown, this, [this] {
        re_anchor_->setChecked(false);
        FillGrid();
    });
    connect(this, &FloatingPanel::Hidden, this, [this] {
        re_anchor_->setChecked(false);
        Redraw();
    });
    // Comes last, because it uses the grid, the buttons and the host.
    FillGrid();
}

// Each caption now on show goes in as the fallback for its own text. The export button is not set
// here: its caption depends on whether the list is empty, so both wordings are stored and the
// closing FillGrid picks one.
void TBrgList::Relabel(const LanguageFile& file) {
    const auto text = [&file](const char* key, const QString& fallback) { return file.Text("BrgList", key, fallback); };
    grid_->setHorizontalHeaderLabels(
        {"", text("1", "Note"), text("2", "Time"), text("3", "Bearing"), text("4", "LOP")});
    all_->setText(text("5", all_->text()));
    none_->setText(text("6", none_->text()));
    delete_->setText(text("7", delete_->text()));
    save_ep_->setText(text("8", save_ep_->text()));
    export_caption_ = text("9", export_caption_);
    import_caption_ = file.Text("ListDlg", "btnImport", import_caption_);
    re_anchor_->setText(text("10", re_anchor_->text()));
    FillGrid();
}

void TBrgList::AddBearing(TBearings bearing) {
    list_.Append(std::move(bearing));
    if (isHidden()) show();
    FillGrid();
    // Set by hand as well as through the grid: if the current cell is already the top note,
    // setCurrentCell raises no signal and ChooseCell does not run. The new record is last in the
    // list but in row 0 of the grid.
    list_.SelectedIndex = static_cast<int>(list_.BearingList.size()) - 1;
    grid_->setCurrentCell(0, kNote);
}

void TBrgList::FillGrid() {
    Redraw();
    // Setting items raises the same signals as the operator's edits and moves. Until the flag is
    // cleared, CellChanged and ChooseCell return at once, so a rebuild neither writes half-filled
    // rows back to the records nor changes SelectedIndex.
    filling_ = true;
    const auto& records = list_.BearingList;
    const int count = static_cast<int>(records.size());
    // An empty list still gets one row, which clearContents leaves without items. RecordOfRow
    // answers -1 for it.
    grid_->setRowCount(std::max(count, 1));
    grid_->clearContents();
    export_->setText(count == 0 ? import_caption_ : export_caption_);
    // Newest first.
    for (int row = 0; row < count; ++row) {
        // With three records, row 0 shows index 2 and row 2 shows index 0.
        const TBearings& bearing = records[static_cast<std::size_t>(count - 1 - row)];
        auto* tick = FixedItem({});
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        tick->setCheckState(bearing.Ticked ? Qt::Checked : Qt::Unchecked);
        grid_->setItem(row, kTick, tick);
        auto* note = new QTableWidgetItem(bearing.Note);
        note->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        grid_->setItem(row, kNote, note);
        grid_->setItem(row, kTime, FixedItem(bearing.Time.toString(QStringLiteral("dd/MM hh:mm"))));
        // Zero-padded to three figures before the point: 7.3 becomes 007.3°.
        grid_->setItem(row, kBearing, FixedItem(Format("%05.1f\u00B0", bearing.Bearing)));
        grid_->setItem(row, kLop, FixedItem(bearing.IsLop ? QStringLiteral("  X") : QString()));
        // The id, not the row number, ties a cell to its record, so the lookup does not depend on
        // the reversed order.
        for (int column = 0; column < kColumns; ++column) grid_->item(row, column)->setData(Qt::UserRole, bearing.Id);
    }
    // It grows with the list up to ten rows; then it scrolls.
    const int shown = std::clamp(count, 1, kMostRowsShown);
    // The sum covers the visible rows only: 14 records give ten rows, or 250 pixels at the default
    // row height, and an empty list gives one.
    int rows_height = 0;
    for (int row = 0; row < shown; ++row) rows_height += grid_->rowHeight(row);
    grid_->setFixedHeight(grid_->horizontalHeader()->sizeHint().height() + rows_height + 2 * grid_->frameWidth() +
                          grid_->contentsMargins().top() + grid_->contentsMargins().bottom() + 2);
    filling_ = false;
    UpdateButtons();
    // The order matters: the layout takes in the grid's new fixed height, then the window is sized
    // to it, and only then does the host arrange the panels by their final sizes.
    layout()->activate();
    adjustSize();
    host_.ArrangePanels();
}

void TBrgList::UpdateButtons() {
    const BearingButtons buttons = list_.Buttons();
    all_->setEnabled(buttons.all);
    none_->setEnabled(buttons.none);
    delete_->setEnabled(buttons.remove);
    export_->setEnabled(buttons.exchange);
    save_ep_->setEnabled(buttons.save_ep);
    re_anchor_->setEnabled(buttons.re_anchor);
    print_->setEnabled(buttons.print);
    // Re-anchoring cannot go on once its button is disabled; letting it up also drops a line that
    // is being moved.
    if (!buttons.re_anchor) re_anchor_->setChecked(false);
}

// Goes by the id in the note cell and returns -1 for the blank row of an empty list, so callers
// must test the result before indexing.
int TBrgList::RecordOfRow(int row) const {
    const QTableWidgetItem* item = grid_->item(row, kNote);
    if (!item || list_.BearingList.empty()) return -1;
    return list_.IndexOfId(item->data(Qt::UserRole).toUInt());
}

void TBrgList::ChooseCell(int row, int column) {
    if (filling_) return;
    if (column != kNote) {
        // Any other column sends the current cell on to the note of the same row. The move is
        // queued so that it happens after the grid has finished the present change; it then comes
        // back here with kNote and sets the selection. A row of -1 means there is no current cell.
        if (row >= 0)
            QMetaObject::invokeMethod(
                this, [this, row] { grid_->setCurrentCell(row, kNote); }, Qt::QueuedConnection);
        return;
    }
    list_.SelectedIndex = RecordOfRow(row);
}

void TBrgList::CellChanged(int row, int column) {
    if (filling_) return;
    const int index = RecordOfRow(row);
    if (index < 0) return;
    TBearings& bearing = list_.BearingList[static_cast<std::size_t>(index)];
    if (column == kTick) {
        bearing.Ticked = grid_->item(row, kTick)->checkState() == Qt::Checked;
        // A tick alters no other cell, so the buttons and the chart are brought up to date without
        // rebuilding the grid.
        UpdateButtons();
        Redraw();
        return;
    }
    if (column != kNote) return;
    // EditNote gets the text and whether it ends in a blank. When it returns true the whole grid
    // is filled again from the record; otherwise a redraw of the chart is enough.
    const QString text = grid_->item(row, kNote)->text();
    // A note that ends in a blank was typed to the space bar, as "range " is.
    if (list_.EditNote(index, text, text.endsWith(u' '))) {
        FillGrid();
        return;
    }
    Redraw();
}

void TBrgList::SaveEp() {
    if (!projection) return;
    // One copy of the projection serves both ways, so the crossing goes back to a position by the
    // same view that turned the lines into pixels.
    const Projection shown = projection();
    std::vector<QLine> lines;
    for (const TBearings* bearing : list_.Ticked())
        lines.emplace_back(shown.ToWholePixel(bearing->From), shown.ToWholePixel(bearing->To));
    // The lines cross in whole screen pixels, so the precision of the position depends on the
    // chart's scale at that moment. Without a point nothing is emitted.
    const std::optional<QPoint> point = EstimatedPositionPixel(lines);
    if (!point) return;
    Q_EMIT EstimatedPositionSaved(shown.ToGeo(*point));
    Redraw();
}

void TBrgList::SaveCsv(bool automatic) {
    // The automatic save asks nothing and reports nothing; the other one lets the operator choose
    // the file. The two differ also in the flag given to WriteBearingsCsv.
    if (automatic) {
        // A failure shows again at the next save; the list is still in memory.
        folder_.MakeFolder("Log");
        (void)SaveFile(folder_.Path(kBearingsFileName), WriteBearingsCsv(list_.BearingList, false));
        return;
    }
    FileRequest request{.mode = FileRequest::Mode::kSave, .title = export_caption_, .folder = folder_.Path("Log")};
    request.types = {{kCsvType, "*.csv"}};
    request.patterns = {"*.csv"};
    // The list is written as it stands when the path arrives, not as it was when the chooser
    // opened.
    FileChooser::Choose(host_, request, [this](const QString& path) {
        (void)SaveFile(path, WriteBearingsCsv(list_.BearingList, true));
    });
}

void TBrgList::LoadCsv(bool automatic) {
    // Emptied first: a load that fails leaves an empty list.
    list_.Clear();
    // Shared by both loads. An unreadable file ends it with the list still empty.
    const auto take = [this, automatic](const QString& path) {
        const std::optional<QByteArray> bytes = ReadWholeFile(path);
        if (!bytes) return;
        BearingsCsv read = ReadBearingsCsv(*bytes);
        // Only a file the operator picked is refused for its header; the automatic load goes on
        // with whatever records were read.
        if (!automatic && !read.header_matches) {
            prompts_.Tell(PromptIcon::Error, kBoxTitle, kBearingsFormatError);
            return;
        }
        for (TBearings& bearing : read.records) list_.Append(std::move(bearing));
        // Selects the last record read, or -1 when there was none.
        list_.SelectedIndex = static_cast<int>(list_.BearingList.size()) - 1;
        ReportBadLines(read.bad_lines);
        // The automatic load leaves the grid alone; the Shown handler fills it when the window
        // opens.
        if (!automatic && !list_.BearingList.empty()) FillGrid();
    };
    if (automatic) {
        const QString path = FindPathIgnoringCase(folder_.Path({}), kBearingsFileName);
        take(path);
        return;
    }
    FileRequest request{.mode = FileRequest::Mode::kOpen, .title = import_caption_, .folder = folder_.Path("Log")};
    request.types = {{kCsvType, "*.csv"}};
    request.patterns = {"*.csv"};
    // Shows the emptied list before the chooser opens, so the grid is right even if no file is
    // chosen.
    FillGrid();
    FileChooser::Choose(host_, request, take);
}

void TBrgList::ReportBadLines(const std::vector<int>& lines) {
    if (lines.empty()) return;
    QStringList numbers;
    for (const int line : lines) numbers << QString::number(line);
    prompts_.Tell(PromptIcon::Warning, kBoxTitle,
                  QStringLiteral("The bearing list file has lines that could not be read: %1. They were left out.")
                      .arg(numbers.join(QStringLiteral(", "))));
}

void TBrgList::Exchange() {
    // The same button imports or exports by the test that gives it its caption. Import is reached
    // only with an empty list, so the clearing in LoadCsv costs the operator nothing.
    list_.BearingList.empty() ? LoadCsv(false) : SaveCsv(false);
}

void TBrgList::Print() {
    folder_.MakeFolder("log");
    const QString path = FindPathIgnoringCase(folder_.Path({}), kBearingsTextName);
    if (WriteTextList(path)) Q_EMIT PrintWanted(path);
}

bool TBrgList::WriteTextList(const QString& path) const {
    const QByteArray text = WriteBearingsText(list_.BearingList, QDateTime::currentDateTime());
    // An empty text writes no file and returns false, and Print then does not ask for the viewer.
    return !text.isEmpty() && SaveFile(path, text);
}

void TBrgList::EndReAnchor() {
    re_anchor_->setChecked(false);
}

bool TBrgList::ReAnchoring() const {
    return isVisible() && re_anchor_->isChecked();
}

std::optional<TBearings> TBrgList::MovedBearing() const {
    const int index = list_.MovingIndex;
    // Without a known pointer position, or with an index outside the list, there is nothing to
    // preview.
    if (!pointer_ || index < 0 || index >= static_cast<int>(list_.BearingList.size())) return std::nullopt;
    return ReAnchored(list_.BearingList[static_cast<std::size_t>(index)], *pointer_);
}

// While the tool is on, a left click is taken even when it hits no line; a right click ends the
// tool. Other buttons pass through.
ClickResult TBrgList::Click(const ChartClick& click) {
    if (!ReAnchoring()) return ClickResult::kPassed;
    if (click.button == Qt::RightButton) {
        re_anchor_->setChecked(false);
        return ClickResult::kTaken;
    }
    if (click.button != Qt::LeftButton) return ClickResult::kPassed;
    PickOrMoveSelected(click);
    return ClickResult::kTaken;
}

// A line already picked up is dropped where the drag ends. Otherwise a press within reach of an
// observed end picks and drops in one drag, and a press elsewhere pans the chart.
std::optional<DragChoice> TBrgList::ChooseDragKind(const ChartPoint& press) {
    if (!ReAnchoring()) return std::nullopt;
    if (IsMoving()) return DragChoice{DragMode::kDrop};
    return DragChoice{BearingAt(press) >= 0 ? DragMode::kPickAndDrop : DragMode::kPan};
}

bool TBrgList::IsMoving() const {
    return list_.MovingIndex >= 0 && list_.MovingIndex < static_cast<int>(list_.BearingList.size());
}

int TBrgList::BearingAt(const ChartPoint& point) const {
    const auto& records = list_.BearingList;
    // The search runs in list order, so where several ends lie within reach the oldest record
    // wins, although the grid shows the newest first.
    const auto found = std::ranges::find_if(
        records, [&point](const TBearings& bearing) { return point.IsWithin(bearing.To, kPickReach); });
    return found == records.end() ? -1 : static_cast<int>(found - records.begin());
}

void TBrgList::PickOrMoveSelected(const ChartPoint& point) {
    auto& records = list_.BearingList;
    if (!IsMoving()) {
        list_.MovingIndex = BearingAt(point);
        // Kept at the pick too, so that the preview has a position before the pointer next moves.
        pointer_ = point.position;
        Redraw();
        return;
    }
    TBearings& bearing = records[static_cast<std::size_t>(list_.MovingIndex)];
    bearing = ReAnchored(bearing, point.position);
    // Cleared before the rebuild, so the preview ends and the next click picks a line afresh.
    list_.MovingIndex = -1;
    FillGrid();
}

// The position is stored even when no line is being moved, ready for a later pick. The result is
// true only during a move, as only then does the preview follow the pointer.
bool TBrgList::PointerMoved(const ChartPoint& pointer) {
    pointer_ = pointer.position;
    return list_.MovingIndex >= 0;
}

// Draws a moved copy; the record itself does not change until the drop.
void TBrgList::Preview(const PaintContext& context) const {
    if (const std::optional<TBearings> moved = MovedBearing()) DrawMovedBearing(context, *moved);
}

void TBrgList::Redraw() {
    requests_.RedrawPending.Set();
}

}  // namespace kestrova
