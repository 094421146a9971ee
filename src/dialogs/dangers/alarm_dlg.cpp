/*
 * Lists the dangers and areas found ahead of the ship or along a route, and steps through the
 * route's legs. An empty route_ means the check ahead; otherwise it names the route whose findings
 * and legs are shown. FormLoad copies the findings into rows_, whose order is that of the table's
 * rows, and selection and colouring go by that shared index. The chart is reached through signals:
 * choosing a row emits FindingChosen, and the leg buttons emit LegWanted.
 */
#include "dialogs/dangers/alarm_dlg.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

#include "core/language/language.h"
#include "geo/leg.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/data_table.h"

namespace kestrova {
namespace {

constexpr int kDepthColumn = 1;
constexpr int kDepthColumnWidth = 115;

// The texts of one row, in column order. A negative LegIndex means no leg, and the name stands
// alone. Otherwise the leg is counted from one: LegIndex 2 with LegFlag set begins with "3 +", and
// a failed check has its notice in place of the name.
QStringList RowTexts(const TDangerObject& finding) {
    QString name = ObjectClassLongName(finding.ClassCode);
    if (finding.LegIndex >= 0) {
        name = Format("%d%s%s", finding.LegIndex + 1, finding.LegFlag ? " +  " : " =  ",
                      finding.IsFailure() ? "! Invalid check! ( leg too long ) !" : name);
    }
    return {name, finding.DepthText, finding.DatabaseName};
}

// Reads the waypoint after the leg's own, so `leg` must be below Count() - 1.
GeoRect ExtentOfLeg(const R_typ& route, int leg) {
    GeoRect extent = GeoRect::At(route.waypoints[leg].Pos);
    extent.Extend(route.waypoints[leg + 1].Pos);
    return extent;
}

// Measures to the centre of each leg's extent, not to its line. The earlier leg wins a tie:
// distances 5, 3, 3 give leg 1. A route of one leg gives 0 without measuring.
int NearestLeg(const R_typ& route, GeoPoint position) {
    const auto distance = [&](int leg) {
        return RhumbLineInverse(ExtentOfLeg(route, leg).Centre(), position).distance;
    };
    int nearest = 0;
    for (int leg = 1; leg + 1 < route.Count(); ++leg) {
        if (distance(leg) < distance(nearest)) nearest = leg;
    }
    return nearest;
}

}  // namespace

TAlarmDlg::TAlarmDlg(PanelHost& host, const AheadCheck& ahead, const RouteCheck& route_check,
                     const RouteBuffers& routes, const Language& language)
    : FloatingWindow(host, "AlarmDlg", "Antigrounding alerts"),
      ahead_(ahead),
      route_check_(route_check),
      routes_(routes),
      language_(language),
      grid_(new DataTable(
          "Grid",
          {{"Alert object type (Right click: Center)", Qt::AlignLeft, true}, {"Depth", Qt::AlignRight}, {"Chart"}})),
      walk_(Named<QWidget>("PanelRouteWalk")) {
    grid_->setToolTip("Left: Highlight, Right: Center chart on object");
    grid_->setMinimumSize(500, 190);
    // The table fits a column to the rows in view, which would cut short the depths further down.
    grid_->horizontalHeader()->setSectionResizeMode(kDepthColumn, QHeaderView::Interactive);
    grid_->setColumnWidth(kDepthColumn, kDepthColumnWidth);
    // The buttons take functions, not numbers, because leg_ and the leg count change after
    // construction. "Prev" on the first leg yields -1 and "Next" on the last yields LegCount();
    // ZoomToLeg ignores both.
    walk_->setLayout(Row({
        MakeLegButton(
            "ButtonFirstLeg", "First", "Show first route leg in chart", [] { return 0; }, true),
        MakeLegButton(
            "ButtonPrevLeg", "Prev", "Show previous route leg in chart", [this] { return leg_ - 1; }, true),
        MakeLegButton(
            "ButtonCurrentLeg", "Zoom to route leg", "Show current route leg in chart", [this] { return leg_; }, false),
        MakeLegButton(
            "ButtonNextLeg", "Next", "Show next route leg in chart", [this] { return leg_ + 1; }, true),
        MakeLegButton(
            "ButtonLastLeg", "Last", "Show last route leg in chart", [this] { return LegCount() - 1; }, true),
    }));
    walk_->layout()->setContentsMargins({});
    Body()->addLayout(Column({grid_, walk_}));

    // Keys arrive at the table but presses and wheel turns at its viewport, so both are watched.
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    connect(grid_, &DataTable::cellPressed, this, &TAlarmDlg::GridMouseDown);
    connect(grid_, &DataTable::cellDoubleClicked, this, &TAlarmDlg::GridDblClick);
    // The start of a route check closes the window in either mode.
    connect(&route_check_, &RouteCheck::Started, this, &QWidget::hide);
    connect(&ahead_, &AheadCheck::Checked, this, &TAlarmDlg::FollowAheadCheck);
    connect(&language_, &Language::Applied, this, [this] { FormLoad(); });
}

/// The right button also centres the chart on the finding.
void TAlarmDlg::GridMouseDown(int row) {
    // The signal brings only the cell, so the button is read from those held down at this moment.
    SelectRow(row, QGuiApplication::mouseButtons().testFlag(Qt::RightButton));
}

void TAlarmDlg::GridDblClick(int row) {
    SelectRow(row, true);
}

/// The left button also fits the scale to the leg; the right one only moves the chart.
QPushButton* TAlarmDlg::MakeLegButton(const QString& name, const QString& caption, const QString& hint,
                                      const std::function<int()>& leg, bool select) {
    QPushButton* button = MakeButton(name, caption, hint);
    // The lambdas hold their own copy of `leg`, since the function passed in is a temporary of the
    // constructor.
    connect(button, &QPushButton::clicked, this, [=, this] { ZoomToLeg(leg(), true, select); });
    OnClick(
        button, [=, this] { ZoomToLeg(leg(), false, select); }, Qt::RightButton);
    return button;
}

void TAlarmDlg::ShowAhead() {
    // FormLoad chooses its list by route_, so this comes first. With nothing found, the SelectRow
    // below does nothing.
    route_.reset();
    FormLoad();
    show();
    SelectRow(0, true);
}

void TAlarmDlg::ShowRoute(RouteSlot slot, GeoPoint chart_centre) {
    route_ = slot;
    FormLoad();
    show();
    // Set after FormLoad, which may have put leg_ on the leg of a row that was still selected.
    leg_ = NearestLeg(routes_.Route(slot), chart_centre);
    SelectFindingOfLeg();
}

// Refills rows_ and the table, dangers first and areas after them. The selected row is read before
// the table is refilled, and it is restored by its number, not by the object it showed.
void TAlarmDlg::FormLoad() {
    const DangerLists& findings = route_ ? route_check_.Findings(*route_) : ahead_.Findings();
    const int selected = grid_->SelectedRow();
    rows_.clear();
    QList<QStringList> texts;
    for (const bool is_area : {false, true}) {
        for (const TDangerObject& finding : is_area ? findings.areas : findings.dangers) {
            // The route may have become shorter than its findings. With four waypoints there are
            // three legs, so a finding with LegIndex 3 is left out, while one without a leg stays.
            if (route_ && finding.LegIndex >= LegCount()) continue;
            rows_.push_back({finding, is_area});
            texts << RowTexts(finding);
        }
    }
    grid_->SetRows(texts);
    ColourRows();
    // The chosen row stays chosen; one beyond the new end gives way to the last row, whose leg the walk goes on from.
    grid_->clearSelection();
    if (selected >= 0 && !rows_.empty()) {
        // If row 5 was selected and three rows remain, row 2 is chosen. No FindingChosen is
        // emitted here.
        const int row = std::min(selected, static_cast<int>(rows_.size()) - 1);
        grid_->selectRow(row);
        if (route_) leg_ = rows_[row].object.LegIndex;
    }
    // A single leg can still be shown.
    walk_->setVisible(LegCount() > 0);
    setWindowTitle(language_.Messages()[route_ ? MessageText::kRouteDangersTitle : MessageText::kDangersAheadTitle]);
}

// Compares the new findings with the rows by object and kind, in order, and leaves the list alone
// when they agree. `found` is gathered in the order FormLoad uses, so an index in it is also a row
// number after the reload.
void TAlarmDlg::FollowAheadCheck() {
    if (isHidden() || route_) return;
    using Key = std::pair<ChartObjectId, bool>;
    std::vector<Key> found;
    for (const bool is_area : {false, true}) {
        for (const TDangerObject& finding : is_area ? ahead_.Findings().areas : ahead_.Findings().dangers)
            found.emplace_back(finding.ObjectId, is_area);
    }
    std::vector<Key> shown;
    for (const Finding& row : rows_) shown.emplace_back(row.object.ObjectId, row.is_area);
    if (found == shown) return;

    const int row = grid_->SelectedRow();
    // Taken before FormLoad replaces the rows. Without a selection it is empty and matches no key
    // below.
    const std::optional<Key> chosen = row >= 0 && row < std::ssize(shown) ? std::optional(shown[row]) : std::nullopt;
    FormLoad();
    const auto kept = std::ranges::find(found, chosen);
    // Selected in the table alone: the object is the same, so FindingChosen is not sent again.
    if (kept != found.end()) return grid_->selectRow(static_cast<int>(kept - found.begin()));
    // What was chosen is no longer ahead: the first danger is marked on the chart in its place, or nothing is.
    const auto danger = std::ranges::find(rows_, false, &Finding::is_area);
    if (danger != rows_.end()) return SelectRow(static_cast<int>(danger - rows_.begin()), false);
    grid_->clearSelection();
    Q_EMIT FindingChosen({}, false, false);
}

// Needs the cells that SetRows has made. A failed check in the areas list has its first column in
// plain window colours and the others in the caution colours; a danger has alarm colours
// throughout.
void TAlarmDlg::ColourRows() {
    for (int row = 0; row < std::ssize(rows_); ++row) {
        const auto& [object, is_area] = rows_[row];
        for (int column = 0; column < grid_->columnCount(); ++column) {
            const bool plain = is_area && object.IsFailure() && column == 0;
            const ColourPair colours =
                plain ? ColourPair{palette().windowText().color(), palette().button().color()}
                      : AppliedColours()[is_area ? NoticeColour::kCautionOnGrey : NoticeColour::kAlarmRow];
            grid_->Cell(row, column)->setBackground(colours.background);
            grid_->Cell(row, column)->setForeground(Legible(colours.text, colours.background));
        }
    }
}

// Ignores a row outside the list, so callers may step past either end or pass on a missing
// selection. Taking over the finding's leg lets the walk go on from there.
void TAlarmDlg::SelectRow(int row, bool centre) {
    if (row < 0 || row >= std::ssize(rows_)) return;
    grid_->selectRow(row);
    leg_ = rows_[row].object.LegIndex;
    Q_EMIT FindingChosen(rows_[row].object, rows_[row].is_area, centre);
}

// Selects the first row with the lowest leg at or after leg_. With leg_ 3 and rows on legs 1, 5,
// 4, 4, it is the third row. If there is none, the selection stays and LegChosen is not emitted.
void TAlarmDlg::SelectFindingOfLeg() {
    const int wanted = leg_;
    std::optional<int> best;
    for (int row = 0; row < std::ssize(rows_); ++row) {
        const int leg = rows_[row].object.LegIndex;
        if (leg >= wanted && (!best || leg < rows_[*best].object.LegIndex)) best = row;
    }
    if (!best) return;
    SelectRow(*best, false);
    grid_->scrollToItem(grid_->Cell(*best, 0), QAbstractItemView::PositionAtTop);
    // SelectRow has moved leg_ to the finding's leg. Putting it back keeps "Next" going one leg at
    // a time, not past the legs without findings.
    leg_ = wanted;
    Q_EMIT LegChosen(*route_, leg_);
}

void TAlarmDlg::ZoomToLeg(int leg, bool fit_scale, bool select) {
    // Without a route LegCount() is 0, so this also keeps the code below from reading an empty
    // route_.
    if (leg < 0 || leg >= LegCount()) return;
    leg_ = leg;
    Q_EMIT LegWanted(ExtentOfLeg(routes_.Route(*route_), leg), fit_scale);
    if (select) SelectFindingOfLeg();
}

bool TAlarmDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // By the release the table has already moved its selection, so this reports the row that
        // an arrow key led to.
        SelectRow(grid_->SelectedRow(), key == Qt::Key_Return || key == Qt::Key_Enter);
    } else if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonPress) {
        Q_EMIT OperatorActive();
    } else if (watched == grid_->viewport() && event->type() == QEvent::Wheel) {
        const int turn = static_cast<QWheelEvent*>(event)->angleDelta().y();
        // One row for each wheel event, however far it turned. The event is then consumed, so the
        // table does not scroll by itself as well.
        if (turn != 0) SelectRow(grid_->SelectedRow() + (turn < 0 ? 1 : -1), false);
        return true;
    }
    return FloatingWindow::eventFilter(watched, event);
}

void TAlarmDlg::changeEvent(QEvent* event) {
    // The cells store fixed colours, which do not follow the palette.
    if (event->type() == QEvent::PaletteChange) ColourRows();
    FloatingWindow::changeEvent(event);
}

}  // namespace kestrova
