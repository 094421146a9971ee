#include "dialogs/alerts/alarm_list.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/settings/settings.h"
#include "core/time/ship_time.h"
#include "widgets/controls/data_table.h"
#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

constexpr int kGridWidth = 560;  // The usual texts fit.
constexpr int kCellRoom = 16;    // Pixels around the text of a cell.
constexpr int kLeastRows = 6;
constexpr int kSizedColumns[] = {0, 2};  // Time and state.

NoticeColour ColoursOf(const TAlarm& alert) {
    if (alert.IsAlarm()) return alert.acknowledged ? NoticeColour::kAlarmOnGrey : NoticeColour::kAlarm;
    if (alert.IsWarning()) return alert.acknowledged ? NoticeColour::kWarningOnGrey : NoticeColour::kWarning;
    return NoticeColour::kCautionOnGrey;
}

}  // namespace

TAlarmList::TAlarmList(PanelHost& host, AlarmManager& manager, const Settings& settings)
    : FloatingWindow(host, "AlarmList", "Alert list"),
      manager_(manager),
      settings_(settings),
      grid_(new DataTable("Grid", {{"Time"}, {.title = "Alert", .stretches = true}, {"Status"}})) {
    // A selection would hide the colour that tells the priority; and the acknowledge key must reach the main window.
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->setShowGrid(true);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setMinimumWidth(kGridWidth);
    // The officer may order and size the columns; the alert's name takes what is left.
    QHeaderView* header = grid_->horizontalHeader();
    header->setSectionsMovable(true);
    for (const int column : kSizedColumns) {
        header->setSectionResizeMode(column, QHeaderView::Interactive);
        header->resizeSection(column, 0);  // The first rows give the width.
    }
    // A column made wider takes its room from the window, not from the alert's name.
    connect(header, &QHeaderView::sectionResized, this, [this](int column) {
        if (isVisible() && std::ranges::count(kSizedColumns, column) > 0) FitToRows();
    });
    Body()->addWidget(grid_);
    grid_->viewport()->installEventFilter(this);
    header->viewport()->installEventFilter(this);

    connect(this, &FloatingPanel::Shown, this, &TAlarmList::UpdateList);
    connect(grid_, &QTableWidget::cellPressed, this, &TAlarmList::GridMouseDown);
    connect(&manager, &AlarmManager::Changed, this, [this] {
        if (isHidden()) return;
        if (manager_.Alerts().empty() && !manager_.ReplayMode()) return hide();
        UpdateList();
    });
}

void TAlarmList::UpdateList() {
    alerts_ = manager_.CopyAlertList();
    const int bias = static_cast<int>(ZoneBias(settings_.time_zone).count());
    QList<QStringList> rows;
    for (const TAlarm& alert : alerts_) {
        rows.append({alert.raisedAt.ship.addSecs(-bias).toString(u"HH:mm:ss"), alert.ListedName(), alert.StateText()});
    }
    grid_->SetRows(rows);
    ColourRows();
    // Never narrower than what they hold, so that no time or state is cut short; wider if the officer wants.
    for (const int column : kSizedColumns) {
        grid_->setColumnWidth(column, std::max(grid_->columnWidth(column), ContentWidth(column) + kCellRoom));
    }
    FitToRows();
}

void TAlarmList::changeEvent(QEvent* event) {
    FloatingWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) ColourRows();
}

bool TAlarmList::eventFilter(QObject* watched, QEvent* event) {
    const bool in_grid = watched == grid_->viewport() || watched == grid_->horizontalHeader()->viewport();
    if (in_grid && event->type() == QEvent::MouseButtonPress) Q_EMIT OperatorActive();
    return FloatingWindow::eventFilter(watched, event);
}

void TAlarmList::ColourRows() {
    // Below the last row the list keeps the caution colours, the calmest of the alerts.
    QPalette palette = grid_->palette();
    const QColor ground = AppliedColours()[NoticeColour::kCautionOnGrey].background;
    palette.setColor(QPalette::Base, ground);
    palette.setColor(QPalette::AlternateBase, ground);
    grid_->setPalette(palette);
    for (int row = 0; row < std::ssize(alerts_); ++row) {
        const TAlarm& alert = alerts_[row];
        const ColourPair& colours = AppliedColours()[ColoursOf(alert)];
        for (int column = 0; column < grid_->columnCount(); ++column) {
            QTableWidgetItem* cell = grid_->Cell(row, column);
            cell->setBackground(colours.background);
            cell->setForeground(Legible(colours.text, colours.background));
            cell->setFont(FontOf(alert.acknowledged ? TextStyle::kBody : TextStyle::kStrong));
        }
    }
}

/// The list grows with the alerts, but leaves the officer half of the chart; and it is as wide as its longest name.
void TAlarmList::FitToRows() {
    int needed = 2 * grid_->frameWidth() + grid_->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < grid_->columnCount(); ++column) {
        const bool sized = std::ranges::count(kSizedColumns, column) > 0;
        needed += sized ? grid_->columnWidth(column) : ContentWidth(column) + kCellRoom;
    }
    grid_->setMinimumWidth(
        std::clamp(needed, kGridWidth, std::max(kGridWidth, Host().ChartArea().width() - kCellRoom)));

    const int row_height = grid_->verticalHeader()->defaultSectionSize();
    const int most_rows = std::max(kLeastRows, Host().ChartArea().height() / 2 / row_height);
    const int rows = std::clamp(grid_->rowCount(), kLeastRows, most_rows);
    grid_->setFixedHeight(grid_->horizontalHeader()->sizeHint().height() + rows * row_height + 2 * grid_->frameWidth());
    layout()->activate();  // Else the size is still that for the rows before.
    adjustSize();
}

/// Of the title and every cell, in their own fonts.
int TAlarmList::ContentWidth(int column) const {
    int widest =
        QFontMetrics(FontOf(TextStyle::kStrong)).horizontalAdvance(grid_->horizontalHeaderItem(column)->text());
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const QTableWidgetItem* cell = grid_->item(row, column);
        widest = std::max(widest, QFontMetrics(cell->font()).horizontalAdvance(cell->text()));
    }
    return widest;
}

void TAlarmList::GridMouseDown(int row) {
    if (row < 0 || row >= std::ssize(alerts_)) return;
    const TAlarm alert = alerts_[row];  // A copy: the window that opens may change the list.
    if (IsDangerAhead(alert.code)) {
        Q_EMIT DangersWanted();
    } else if (IsSpecialArea(alert.code)) {
        Q_EMIT ChartObjectWanted({alert.objectId, alert.extraText});
    } else if (alert.code == AlertCode::kShipCpa || alert.code == AlertCode::kShipCpaWarning) {
        Q_EMIT TargetWanted(alert.id - kTargetAlertIdBase);
    }
}

}  // namespace kestrova
