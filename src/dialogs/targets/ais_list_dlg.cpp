/*
 * Shows the AIS targets with distance and closest approach in a table, and weighs fresh order
 * against a list that holds still while it is read. RefreshTargets either rebuilds the list in the
 * chosen order or renews it in place, judged by the scroll position and the time since
 * LastTouchTime. Scrolling, selecting, pressing and sorting all stamp that time. Both ways end in
 * WriteRows, which copies the rows into the grid and then sets the colours, and a press on a row
 * is turned back into a target slot for TargetChosen.
 */
#include "dialogs/targets/ais_list_dlg.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/settings/settings.h"
#include "core/time/ship_time.h"
#include "dialogs/targets/target_panels.h"
#include "platform/text.h"
#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

constexpr char kTitle[] = "AIS Target List";
constexpr QSize kGridSize(460, 280);
constexpr int kFigureWidth = 82;
/// Just under 3 minutes: 0.00208332 of a day.
constexpr std::chrono::microseconds kReadingTime(179'998'848);

}  // namespace

TAisListDlg::TAisListDlg(PanelHost& host, const ShownTargets& shown, const TargetSlots& slots, const Settings& settings,
                         const Clock& clock)
    : FloatingWindow(host, "AisListDlg", kTitle), settings_(settings), clock_(clock), list_(shown, slots) {
    grid_ = new DataTable("Grid", {{"Name", Qt::AlignLeft, true},
                                   {"Dist", Qt::AlignRight},
                                   {"CPA Dist", Qt::AlignRight},
                                   {"CPA Time", Qt::AlignRight}});
    grid_->setFixedSize(kGridSize);
    // The figures change all the time; the columns should not.
    for (int column = 1; column < grid_->columnCount(); ++column) {
        grid_->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
        grid_->setColumnWidth(column, kFigureWidth);
    }
    // Mouse presses on a table reach its viewport, not the table itself.
    grid_->viewport()->installEventFilter(this);
    // The header sorts by itself only for the left button; the list sorts for any.
    grid_->horizontalHeader()->viewport()->installEventFilter(this);
    Body()->addWidget(grid_);

    // RefreshTargets does nothing while the window is hidden, so the rows are out of date at each
    // showing.
    connect(this, &FloatingPanel::Shown, this, [this] {
        move(x(), Host().ChartArea().bottom() + 1 - height());
        RebuildList();
    });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionPressed, this, &TAisListDlg::SortBy);
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, &TAisListDlg::GridTopLeftChanged);
    connect(grid_, &QTableWidget::currentCellChanged, this, &TAisListDlg::GridSelectCell);
}

void TAisListDlg::RefreshTargets() {
    if (isHidden()) return;
    // At the top of the list nobody loses their place, so it is rebuilt at once. Further down it
    // holds still until the last touch is more than about 3 minutes old: after a scroll at 12:00 a
    // refresh at 12:02 keeps the place, and one at 12:04 starts again from the top.
    if (grid_->verticalScrollBar()->value() == 0 || clock_.Monotonic() - LastTouchTime > kReadingTime) {
        RebuildList();
        return;
    }
    list_.RefreshInPlace();
    ListRebuilt = false;
    WriteRows();
    // The title gives the time of the last rebuild, not of this refresh.
    setWindowTitle(Format("AIS Target List (targets tracked at %s)", RebuildTime.toString(u"HH:mm")));
}

void TAisListDlg::RebuildList() {
    list_.RebuildList(SortColumn);
    // Must be set before WriteRows, which marks the title of the sort column only while this
    // holds.
    ListRebuilt = true;
    RebuildTime = ZoneTimeNow(clock_, settings_.time_zone);
    WriteRows();
    // Another ship may now be in the row that was selected.
    grid_->clearSelection();
    // If the grid was scrolled, this stamps LastTouchTime through GridTopLeftChanged. That does
    // not hold up the next refresh, because at scroll value 0 the time is not asked for.
    grid_->scrollToTop();
    setWindowTitle(kTitle);
}

void TAisListDlg::WriteRows() {
    QList<QStringList> cells;
    for (const TargetListRow& row : list_.Rows()) cells << row.Cells();
    // The cells go in before the colours, since GridDrawCell sets them on existing cells and finds
    // its target by the grid row.
    grid_->SetRows(cells);
    for (int column = 0; column < grid_->columnCount(); ++column) {
        for (int row = 0; row < grid_->rowCount(); ++row) GridDrawCell(row, column);
        GridDrawTitle(column);
    }
}

/// A target in alert is written in the alert colour.
void TAisListDlg::GridDrawCell(int row, int column) {
    const bool in_alert = list_.Rows()[row].in_alert;
    // A cell that is out of alert but still has a colour must be visited too, or the mark would
    // outlast the alert. Cells that are plain and stay plain are skipped.
    if (in_alert || grid_->Cell(row, column)->data(Qt::ForegroundRole).isValid()) {
        MarkCell(*grid_, row, column, in_alert);
    }
}

/// The title of the order, while the rows are as the order put them.
void TAisListDlg::GridDrawTitle(int column) {
    const bool is_order = ListRebuilt && column == static_cast<int>(SortColumn);
    // An empty QVariant takes the colour off again, so the title returns to the header's own.
    grid_->horizontalHeaderItem(column)->setData(Qt::ForegroundRole,
                                                 is_order ? QVariant(palette().brush(kAccentRole)) : QVariant());
}

void TAisListDlg::GridTopLeftChanged() {
    LastTouchTime = clock_.Monotonic();
}

void TAisListDlg::GridSelectCell() {
    LastTouchTime = clock_.Monotonic();
}

void TAisListDlg::changeEvent(QEvent* event) {
    // The marks hold colours of the scheme. The grid gets its new palette after we do.
    if (event->type() == QEvent::PaletteChange && grid_) {
        QMetaObject::invokeMethod(this, &TAisListDlg::WriteRows, Qt::QueuedConnection);
    }
    FloatingWindow::changeEvent(event);
}

void TAisListDlg::SortBy(int column) {
    Q_EMIT OperatorActive();
    LastTouchTime = clock_.Monotonic();
    // The cast needs the grid's columns to stand in the order of TargetListColumn.
    SortColumn = static_cast<TargetListColumn>(column);
    RebuildList();
}

bool TAisListDlg::eventFilter(QObject* watched, QEvent* event) {
    const bool is_press = event->type() == QEvent::MouseButtonPress;
    if (grid_ && watched == grid_->viewport()) {
        if (!is_press) return false;
        const auto& press = *static_cast<QMouseEvent*>(event);
        // Runs before the table handles the press itself, so the target is reported before the row
        // is selected.
        GridMouseDown(press);
        // The middle button chooses nothing, not even a row to show as chosen.
        return press.button() == Qt::MiddleButton;
    }
    if (grid_ && watched == grid_->horizontalHeader()->viewport() && is_press) {
        const auto& press = *static_cast<QMouseEvent*>(event);
        const int column = grid_->horizontalHeader()->logicalIndexAt(press.position().toPoint());
        // The left button is left out because sectionPressed already sorts for it, and the list
        // would be rebuilt twice. The column is -1 beyond the last title.
        if (press.button() != Qt::LeftButton && column >= 0) SortBy(column);
        return false;
    }
    return FloatingWindow::eventFilter(watched, event);
}

void TAisListDlg::GridMouseDown(const QMouseEvent& event) {
    Q_EMIT OperatorActive();
    LastTouchTime = clock_.Monotonic();
    const int row = grid_->indexAt(event.pos()).row();
    // A press below the last row or with another button counts as activity but chooses nothing.
    if (row < 0 || !(event.button() & (Qt::LeftButton | Qt::RightButton))) return;
    const TargetListRow& chosen = list_.Rows()[row];
    // A target without a slot is passed over in silence. Otherwise the flag in the signal is true
    // for the left button and false for the right.
    if (const std::optional<int> slot = list_.SlotOf(chosen)) {
        Q_EMIT TargetChosen(*slot, event.button() == Qt::LeftButton, chosen.pos);
    }
}

}  // namespace kestrova
