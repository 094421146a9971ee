/*
 * Shows the current route as a table of waypoints, with boxes for its defaults, and takes typed,
 * wheeled and clicked changes to it. A change goes through entry_, which alters the route and
 * returns a result; Conclude turns that result into a message or a RouteEdited signal, then calls
 * Refresh. Refresh recalculates the route and rewrites boxes, caption and table, so the widgets
 * are never the source of the route's figures. Showing the window runs Begin and hiding it runs
 * End, which settles an unfinished entry and marks an edited route as touched. Table column
 * numbers are cast straight to RouteColumn, so both must keep the same order.
 */
#include "dialogs/routes/wp_dlg.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "dialogs/routes/entry_grid.h"
#include "geo/geodesy.h"
#include "navigation/routes/route_progress.h"
#include "userdata/routes/route_geometry.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/keypad.h"
#include "widgets/controls/number_field.h"
#include "widgets/windows/video_return_keys.h"

namespace kestrova {
namespace {

// A Qt input mask: each 9 demands a digit, and the character after the semicolon stands in for the
// blanks.
constexpr const char* kEtaMask = "99.  99:99;_";
constexpr int kCellPadding = 15;
constexpr int kGridHeight = 200;
constexpr int kLeastKeypadScreenWidth = 1020;
constexpr int kLastFiguresColumn = static_cast<int>(RouteColumn::kDelay);
// One sample for each column up to kDelay, in column order, from which LayOut measures the fixed
// widths. A new column needs its sample at the same place, as an array initialised short is filled
// up with null pointers.
constexpr std::array<const char*, kLastFiguresColumn + 1> kWidestTexts{
    "000",     "GC !!",   " 00° 00.000' N", "000° 00.000' W", "0000.0 NM",  "000.0°",
    "00.0 kn", "0.00 NM", "0.00 NM",        "000°/min",       "00.  00:00", "000 min"};

// The titles stand in the order of RouteColumn, because handlers convert a table column to that
// enum by number alone.
QList<TableColumn> Columns() {
    QList<TableColumn> columns{{"wp", Qt::AlignRight}, {"GC", Qt::AlignHCenter}};
    for (const char* title : {"Lat.", "Lon.", "Dist.", "Brg.", "Spd.", "Lane", "Turn", "ROT", "ETA", "Delay"}) {
        columns.append({title, Qt::AlignRight});
    }
    columns.append({.title = "Info", .stretches = true});
    return columns;
}

struct LegMark {
    QString text;
    std::optional<NoticeColour> colours;
};

// The icon code packs two things: the remainder by 16 picks the leg type and the quotient picks
// the finding. Code 33 gives type 1 and finding 2, so the cell reads "GC !!" in the alarm colours.
// Both index arrays of four without a check, so codes must stay within them.
LegMark LegMarkOf(const R_typ& route, int index) {
    constexpr int kFindingStep = 16;
    constexpr std::array kTypes{"RL", "GC", "GC", "gc"};
    constexpr std::array kSigns{"", " !", " !!", " ?"};
    constexpr std::array<std::optional<NoticeColour>, 4> kColours{std::nullopt, NoticeColour::kCautionOnGrey,
                                                                  NoticeColour::kAlarm, NoticeColour::kWarning};
    // A row's mark is for the leg that leaves its waypoint, so the last waypoint has none, except
    // during drawing, when a leg runs on from it to the point being placed.
    const bool has_leg = route.Has(index + 1) || (route.Has(index) && route.EditMode == RouteMode::kDrawing);
    if (!has_leg) return {"---", {}};
    const int code = LegIconCode(route, route.waypoints[index]);
    return {QString(kTypes[code % kFindingStep]) + kSigns[code / kFindingStep], kColours[code / kFindingStep]};
}

// Among equally near waypoints the first wins. For an empty route min_element returns the end,
// which equals the beginning, so the result is 0 and not an invalid index.
int NearestWaypoint(const R_typ& route, GeoPoint position) {
    const auto distance = [&](const WP_typ& waypoint) { return RL_InvPosComputation(position, waypoint.Pos).distance; };
    return static_cast<int>(std::ranges::min_element(route.waypoints, {}, distance) - route.waypoints.begin());
}

}  // namespace

TWpDlg::TWpDlg(PanelHost& host, const RouteWindowContext& context)
    : FloatingWindow(host, "WpDlg", {}),
      context_(context),
      entry_(context.routes, context.data.route_editor, context.settings, context.clock),
      grid_(
          new EntryGrid(Columns(), [this](int row, int column) { return GridGetEditMask(row, RouteColumn{column}); })),
      speed_(new NumberField("edSpd", {.minimum = 0.1, .maximum = 50, .decimals = 1, .unit = " kn"})),
      lane_(new NumberField("edIdx", {.minimum = 0.01, .maximum = 1, .decimals = 2, .unit = " NM"})),
      turn_(new NumberField("edTurn", {.minimum = 0.01, .maximum = 1, .decimals = 2, .unit = " NM"})),
      zone_(new NumberField("edEta", {.minimum = -12, .maximum = 12, .signed_text = true},
                            "Hours from the ETA zone to UTC")),
      edit_(MakeCheckBox("ckEditWp", " Edit wayp.", "Type positions; Insert and Delete add and remove waypoints")),
      show_lanes_(MakeCheckBox("ckShowLanes", "Lane")),
      show_info_(MakeCheckBox("ckShowInfo", "Info")),
      video_return_(new VideoReturnKeys(*this)) {
    LayOut();
    ConnectGrid();
    ConnectBoxes();
    // Begin and End are tied to the window being shown and hidden, not to a button, so each way of
    // closing it, Escape included, passes through End.
    connect(this, &FloatingPanel::Shown, this, &TWpDlg::Begin);
    connect(this, &FloatingPanel::Hidden, this, &TWpDlg::End);
}

void TWpDlg::LayOut() {
    keypad_ = new Keypad("iKeyBoard1", KeypadLayout::kNumbers);
    QToolButton* keyboard = keyboard_ = MakeGlyphButton("btnKbd", "calculator", "Keyboard");
    keyboard->setCheckable(true);
    keyboard->setFocusPolicy(Qt::NoFocus);
    connect(keyboard, &QToolButton::toggled, this, &TWpDlg::btnKbdClick);
    grid_->setFixedHeight(kGridHeight);
    // Narrow figures, so that all twelve columns and the notes fit beside the route bar on a 1280 screen. Fixed widths,
    // so that the columns stand still while the figures change.
    grid_->setFont(FontOf(TextStyle::kCaption));
    const QFontMetrics metrics(grid_->font());
    for (int column = 0; column <= kLastFiguresColumn; ++column) {
        grid_->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Interactive);
        grid_->setColumnWidth(column, metrics.horizontalAdvance(QString(kWidestTexts[column])) + kCellPadding);
    }
    Body()->addLayout(Row({MakeLabel("gbDefault", "Default", TextStyle::kHeading), MakeCaption("txSpd", "Spd."), speed_,
                           MakeCaption("txLane", "Lane"), lane_, MakeCaption("txTurn", "Turn"), turn_,
                           MakeCaption("txZone", "Zone"), zone_, edit_, show_lanes_, show_info_, kStretch, keyboard}));
    QHBoxLayout* table = Row({grid_, keypad_});
    table->setStretch(0, 1);
    Body()->addLayout(table);
    keypad_->hide();
}

/// The button stays down while the keypad shows: a second press hides it. Where the screen has no room for the
/// keypad, nothing shows it.
void TWpDlg::btnKbdClick(bool down) {
    const bool shown = down && HasKeypadRoom();
    // setChecked fires toggled, which calls this method again with the corrected state. On a 1000
    // pixel screen a press arrives with down true but shown false; the button is let up, and the
    // second call finds both false and hides the keypad.
    if (keyboard_->isChecked() != shown) return keyboard_->setChecked(shown);
    keypad_->setVisible(shown);
}

/// On a screen narrower than 1020 pixels the table needs the whole width.
bool TWpDlg::HasKeypadRoom() const {
    return context_.settings.ScreenWidth >= kLeastKeypadScreenWidth;
}

void TWpDlg::FitKeypad() {
    const bool room = HasKeypadRoom();
    // The button is let up before it is hidden, because that is what closes an open keypad;
    // otherwise the keypad would stay with no button to close it.
    if (!room) keyboard_->setChecked(false);
    keyboard_->setVisible(room);
}

void TWpDlg::Relabel() {
    if (isHidden()) return;
    btnKbdClick(true);
    Refresh();
}

void TWpDlg::ConnectGrid() {
    // Without tracking, Qt sends move events only while a button is held, and eventFilter would
    // miss a pointer that merely passes over the table.
    grid_->viewport()->setMouseTracking(true);
    grid_->viewport()->installEventFilter(this);
    OnHover(grid_, [this](bool over) {
        context_.interaction.PointerOnWaypointList = over;
        context_.requests.OverlayRedrawRequest.Set();
    });
    connect(grid_, &EntryGrid::Entered, this,
            [this](int row, int column, const QString& text) { ApplyCellEdit(row, RouteColumn{column}, text); });
    connect(grid_, &EntryGrid::Pressed, this,
            [this](int row, int column, Qt::MouseButton button) { GridMouseDown(row, RouteColumn{column}, button); });
    connect(grid_, &EntryGrid::WheelTurned, this, [this](int row, int column, bool up) {
        // A wheel step ends in ConcludeCell like a typed value, so that a stepped delay also moves
        // the waypoint the ETA is reckoned to.
        ConcludeCell(entry_.Step(row, RouteColumn{column}, up), RouteColumn{column});
    });
    connect(grid_, &EntryGrid::InsertWanted, this, [this](int row) { GridKeyDown(row, PointChange::kInsert); });
    connect(grid_, &EntryGrid::DeleteWanted, this, [this](int row) { GridKeyDown(row, PointChange::kDelete); });
    connect(grid_, &EntryGrid::Visited, this, &TWpDlg::Visit);
}

void TWpDlg::GridKeyDown(int index, PointChange change) {
    // The shift is announced before Conclude emits RouteEdited, so that holders of waypoint
    // numbers can move them first: an insertion at row 3 sends (3, 1), a deletion (3, -1). Any
    // result but kChanged ends here without a message.
    if (!IsMovable(index) || entry_.InsertOrDeleteRoutePoint(index, change) != EntryResult::kChanged) return;
    Q_EMIT WaypointsShifted(index, change == PointChange::kInsert ? 1 : -1);
    Conclude(EntryResult::kChanged);
}

void TWpDlg::ConnectBoxes() {
    for (NumberField* field : {speed_, lane_, turn_}) {
        connect(field, &NumberField::Edited, this, &TWpDlg::ChangeDefaults);
    }
    connect(zone_, &NumberField::Edited, this, [this] {
        context_.settings.wp_t_eta = zone_->Scaled();
        Refresh();
    });
    connect(edit_, &QCheckBox::clicked, this, &TWpDlg::ckEditWpClick);
    connect(show_lanes_, &QCheckBox::clicked, this, &TWpDlg::ckShowLanesClick);
    connect(show_info_, &QCheckBox::clicked, this, &TWpDlg::ckShowInfoClick);
}

void TWpDlg::ckEditWpClick(bool on) {
    Q_EMIT EditingWanted(on);
    // Refresh sets the box again from whether the route is in fact open for editing, so the tick
    // may not stay as clicked. The column is therefore chosen from the box afterwards and not from
    // the argument.
    Refresh();
    const RouteColumn column = edit_->isChecked() ? RouteColumn::kLatitude : RouteColumn::kLegType;
    grid_->setCurrentCell(grid_->currentRow(), static_cast<int>(column));
    grid_->setFocus();
}

void TWpDlg::ckShowLanesClick(bool on) {
    context_.settings.show_route_lanes = on;
    context_.requests.RedrawPending.Set();
}

void TWpDlg::ckShowInfoClick(bool on) {
    context_.settings.info_lane = on;
    context_.requests.RedrawPending.Set();
}

void TWpDlg::Begin() {
    // Turns that were invalid before the window opened have been told of.
    turn_warning_shown_ = true;
    FitKeypad();
    // Refresh comes before the cell is chosen: it creates the rows to choose from and settles the
    // edit box, which decides the starting column.
    Refresh();
    const RouteColumn column = edit_->isChecked() ? RouteColumn::kLatitude : RouteColumn::kEta;
    grid_->setCurrentCell(NearestWaypoint(context_.Route(), context_.view.ViewGeoRect.Centre()),
                          static_cast<int>(column));
    grid_->setFocus();
}

void TWpDlg::End() {
    // The open cell is committed before modified_route_ is read, since an entry concluded at this
    // point can still set it. The route is touched once for the whole visit, and only if the route
    // edited last is still the current one; 0 means nothing was edited.
    grid_->Commit();
    entry_.ForgetNewPoint();
    const std::int32_t modified = std::exchange(modified_route_, 0);
    if (modified != 0 && modified == context_.Route().id) context_.data.route_editor.Touch(context_.Route());
    window()->setFocus();
}

void TWpDlg::Refresh() {
    if (isHidden()) return;
    FillBoxes();
    // The boxes are filled even while a cell is being typed in, but the table is left alone so
    // that the text under the user's hands is not replaced.
    if (grid_->IsTyping()) return;
    const ScheduleBasis basis = ScheduleBasisOf(context_.routes, context_.routes.current, context_.clock.UtcSeconds());
    const RouteCalculation calculation = CalculateRoute(context_.Route(), basis).value_or(RouteCalculation{});
    UpdateCaption(calculation);
    FillGrid(calculation);
    WarnOfTurns(calculation);
}

void TWpDlg::UpdateCaption(const RouteCalculation& calculation) {
    setWindowTitle(RouteCaption(context_.Route(), calculation));
}

// A cheaper Refresh for a point on the move: it rewrites only the cells that depend on position.
// Negative rows are accepted because FollowHeldPoint also asks for the row before the held one,
// which is -1 for the first point.
void TWpDlg::FillLegRow(int index) {
    if (isHidden() || grid_->IsTyping() || index < 0) return;
    // A row that the table has not got yet comes with the whole table.
    if (index >= grid_->rowCount()) return Refresh();
    const ScheduleBasis basis = ScheduleBasisOf(context_.routes, context_.routes.current, context_.clock.UtcSeconds());
    const RouteCalculation calculation = CalculateRoute(context_.Route(), basis).value_or(RouteCalculation{});
    constexpr std::array kLegColumns{RouteColumn::kLatitude, RouteColumn::kLongitude,  RouteColumn::kDistance,
                                     RouteColumn::kCourse,   RouteColumn::kTurnRadius, RouteColumn::kRateOfTurn};
    // Signals are held back while the cells change, so the table does not learn of the new texts
    // by itself; the explicit viewport update afterwards repaints it.
    const QSignalBlocker quiet(grid_->model());
    for (const RouteColumn column : kLegColumns) {
        const QString text = RouteCellText(context_.Route(), calculation, index, column, context_.settings.wp_t_eta);
        grid_->Cell(index, static_cast<int>(column))->setText(text);
    }
    grid_->viewport()->update();
    UpdateCaption(calculation);
}

void TWpDlg::FollowHeldPoint() {
    const R_typ& route = context_.Route();
    if (route.EditMode != RouteMode::kDrawing && route.EditMode != RouteMode::kEditing) return;
    const int held = HighlightedRow();
    // Moving a point alters its own row and the leg that reaches it from the row before. With
    // MovedPointIndex 5 the held row is 4, so rows 3 and 4 are rewritten.
    for (const int index : {held - 1, held}) FillLegRow(index);
}

void TWpDlg::EndEditing() {
    edit_->setChecked(false);
    const int column = grid_->currentColumn();
    // Positions can no longer be typed once editing ends, so the cursor leaves the columns before
    // the speed, and the notes, for the nearest column that may still take an entry.
    if (column < static_cast<int>(RouteColumn::kSpeed) || column == static_cast<int>(RouteColumn::kNote))
        grid_->setCurrentCell(grid_->currentRow(), static_cast<int>(RouteColumn::kSpeed));
}

void TWpDlg::SelectWaypoint(int index) {
    if (!grid_->IsTyping() && index < grid_->rowCount()) grid_->setCurrentCell(index, grid_->currentColumn());
}

void TWpDlg::SetVideoReturn(std::function<bool()> switch_back) {
    video_return_->SetSwitchBack(std::move(switch_back));
}

void TWpDlg::SetEditingAllowed(bool allowed) {
    edit_->setEnabled(allowed);
}

void TWpDlg::FillBoxes() {
    const Settings& settings = context_.settings;
    const RouteDefaults defaults = context_.Route().defaults.Completed();
    // An imported route may have defaults beyond the boxes' range; showing them must not change them.
    const auto show = [](NumberField* field, double value, double least, double most) {
        // A box with the focus may hold a half-typed number, so it is skipped. For the others the
        // range is set anew each time: a lane of 250 hundredths shows as 2.50 NM with the upper
        // limit raised from 1 to 2.5, and the limit returns to 1 once the value fits.
        if (field->hasFocus()) return;
        const QSignalBlocker quiet(field);
        field->setRange(std::min(least, value), std::max(most, value));
        field->SetValue(value);
    };
    // Radii are kept in hundredths of a mile. Under track control a minimum of 20 makes the box
    // start at 0.20 NM, and a minimum of 0 still gives 0.01.
    const int least_radius = settings.TrackControlEnabled() ? std::max(1, settings.tc_radius_min) : 1;
    show(speed_, defaults.speed / 10.0, 0.1, 50);
    show(lane_, defaults.lane / 100.0, 0.01, 1);
    show(turn_, defaults.turn_radius / 100.0, least_radius / 100.0, 1);
    zone_->SetScaled(settings.wp_t_eta);
    edit_->setChecked(edit_->isEnabled() && context_.RouteIsOpen());
    show_lanes_->setChecked(settings.show_route_lanes);
    // Under track control the legs are always labelled.
    show_info_->setChecked(settings.info_lane || settings.TrackControlEnabled());
    show_info_->setDisabled(settings.TrackControlEnabled());
}

void TWpDlg::FillGrid(const RouteCalculation& calculation) {
    const R_typ& route = context_.Route();
    // Drawing adds a row for the point not yet placed: four waypoints give five rows, and row 4
    // has no waypoint behind it. Its position cells show what has been typed for the new point so
    // far, if anything.
    const int count = route.Count() + (route.EditMode == RouteMode::kDrawing ? 1 : 0);
    QList<QStringList> rows(count);
    for (int index = 0; index < count; ++index) {
        for (int number = 0; number < kRouteColumnCount; ++number) {
            const RouteColumn column{number};
            QString text = RouteCellText(route, calculation, index, column, context_.settings.wp_t_eta);
            if (column == RouteColumn::kLegType) text = LegMarkOf(route, index).text;
            if (column == RouteColumn::kNote) text = text.simplified();
            if (!route.Has(index) && (column == RouteColumn::kLatitude || column == RouteColumn::kLongitude)) {
                const QString typed =
                    entry_.NewPoint().Text(column == RouteColumn::kLatitude ? Axis::kLatitude : Axis::kLongitude);
                if (!typed.isEmpty()) text = typed;
            }
            rows[index].append(text);
        }
    }
    grid_->SetRows(rows);
    const QSignalBlocker quiet(grid_->model());
    for (int index = 0; index < count; ++index) DecorateRow(index);
    grid_->viewport()->update();
}

// Gives the zero-based row to accent, or -1 for none. MovedPointIndex and ActiveWaypoint count
// from one, so active waypoint 3 is row 2. The active waypoint counts only while the primary route
// is both shown here and monitored.
int TWpDlg::HighlightedRow() const {
    const R_typ& route = context_.Route();
    if (route.EditMode == RouteMode::kDrawing) return route.Count();
    if (route.EditMode == RouteMode::kEditing) return context_.interaction.MovedPointIndex - 1;
    const RouteMonitoring& monitoring = context_.routes.monitoring;
    const bool sailed = context_.routes.current == RouteSlot::kPrimary && monitoring.RouteMonitoringOn;
    return sailed ? monitoring.ActiveWaypoint - 1 : -1;
}

void TWpDlg::DecorateRow(int index) {
    const R_typ& route = context_.Route();
    const WP_typ waypoint = route.Has(index) ? route.waypoints[index] : WP_typ{};
    const bool highlighted = index == HighlightedRow();
    const QColor red = Legible(AppliedColours()[ColourRole::kRed], palette().color(QPalette::Base));
    const std::optional<EtaAnchor>& anchor = context_.routes.eta_anchor;

    for (int number = 0; number <= kLastFiguresColumn; ++number) {
        const RouteColumn column{number};
        // The later tests override the earlier ones: the accent gives way to the dim ink of a
        // value that is zero in the waypoint itself, and both give way to red for the ETA anchor
        // or an invalid turn.
        QColor ink = palette().color(highlighted ? kAccentRole : QPalette::Text);
        if (OwnValue(waypoint, column) == 0) ink = palette().color(kDimTextRole);
        if (column == RouteColumn::kEta && anchor && anchor->waypoint == index) ink = red;
        if (column == RouteColumn::kTurnRadius && waypoint.TurnInvalid && waypoint.Delay == 0) ink = red;
        grid_->Cell(index, number)->setForeground(ink);
    }
    QTableWidgetItem* mark = grid_->Cell(index, static_cast<int>(RouteColumn::kLegType));
    mark->setBackground({});
    if (const std::optional<NoticeColour> finding = LegMarkOf(route, index).colours) {
        const ColourPair& colours = AppliedColours()[*finding];
        mark->setBackground(colours.background);
        // This replaces the ink set in the loop, which was chosen for the table's plain background
        // and might not be readable on the finding's colour.
        mark->setForeground(Legible(colours.text, colours.background));
    }
}

void TWpDlg::WarnOfTurns(const RouteCalculation& calculation) {
    if (context_.Route().EditMode != RouteMode::kDefined) return;
    // The exchange stores the new state and yields the old one, so the user is told only when
    // valid turns become invalid; findings of false, true, true, false, true warn twice. Storing
    // it before the message also keeps a refresh during the message from repeating it.
    if (!std::exchange(turn_warning_shown_, calculation.turn_warning) && calculation.turn_warning) {
        Q_EMIT TurnWarningShown();
        context_.prompts.Tell(PromptIcon::Warning, "Warning !", context_.messages[MessageText::kTurnWarning]);
    }
}

bool TWpDlg::IsMovable(int index) const {
    // The row for a new point is not in the route and so cannot be locked; a position may be typed
    // there whenever editing is on.
    const bool steered_by = context_.Route().Has(index) && IsWaypointLocked(context_.routes, context_.settings, index);
    return edit_->isChecked() && !steered_by;
}

std::optional<QString> TWpDlg::GridGetEditMask(int index, RouteColumn column) const {
    if (column == RouteColumn::kLatitude || column == RouteColumn::kLongitude) {
        if (!IsMovable(index)) return std::nullopt;
        return column == RouteColumn::kLatitude ? kLatitudeMask : kLongitudeMask;
    }
    if (!context_.Route().Has(index) || column < RouteColumn::kSpeed || column > RouteColumn::kDelay ||
        !IsEntryKept(context_.Route(), index, column))
        return std::nullopt;
    return column == RouteColumn::kEta ? kEtaMask : "";
}

void TWpDlg::ApplyCellEdit(int index, RouteColumn column, const QString& text) {
    ConcludeCell(entry_.Apply(index, column, text), column);
}

/// The totals of a monitored route run to its next stop.
void TWpDlg::ConcludeCell(EntryResult result, RouteColumn column) {
    RouteMonitoring& monitoring = context_.routes.monitoring;
    const bool sailed = context_.routes.current == RouteSlot::kPrimary && monitoring.RouteMonitoringOn;
    if (sailed && result == EntryResult::kChanged && column == RouteColumn::kDelay) {
        // A changed delay can add or remove a stop. The target is moved before Conclude, whose
        // Refresh draws the new totals.
        monitoring.EtaWaypoint = NextStopWaypoint(context_.Route(), monitoring.ActiveWaypoint);
    }
    Conclude(result);
}

void TWpDlg::Conclude(EntryResult result) {
    if (result == EntryResult::kRadiusTooSmall) {
        context_.prompts.Tell(PromptIcon::Warning, "Warning !", context_.messages[MessageText::kTurnWarning]);
    } else if (result == EntryResult::kBadPosition) {
        context_.prompts.Tell(PromptIcon::Warning, "Warning !", "There is no such position.");
    } else if (result == EntryResult::kChanged) {
        modified_route_ = context_.Route().id;
        Q_EMIT RouteEdited();
    }
    context_.requests.RedrawPending.Set();
    // Refused and unchanged entries are refreshed too, so that the cell goes back to what the
    // route really holds.
    Refresh();
}

void TWpDlg::GridMouseDown(int index, RouteColumn column, Qt::MouseButton button) {
    // This row is tested first, because Has rejects it and the next line would drop the press.
    if (index == context_.Route().Count()) return LetProvisionalPointGo();
    if (!context_.Route().Has(index)) return;
    if (button == Qt::RightButton) return Conclude(entry_.ToggleDefault(index, column));
    if (column == RouteColumn::kLegType) return Conclude(entry_.ToggleLegType(index));
    if (column > RouteColumn::kLegType) Visit(index);
    if (column == RouteColumn::kNote) Q_EMIT InfoWanted(index);
}

// The point being placed follows the pointer over the chart; once the pointer is in the table's row for it, the leg
// to it would lead nowhere, and the row is wanted for a typed position.
void TWpDlg::LetProvisionalPointGo() {
    R_typ& route = context_.Route();
    if (!route.provisional) return;
    route.provisional.reset();
    // The route is laid again only after the provisional point is gone, so that the leg to it
    // disappears from the figures as well.
    LayRoute(route, context_.settings);
    context_.requests.RedrawPending.Set();
    Refresh();
}

void TWpDlg::ChangeDefaults() {
    const auto word = [](const NumberField* field) { return static_cast<std::int16_t>(field->Scaled()); };
    // All three defaults are sent whichever box was edited, in the whole units the route stores:
    // 12.5 kn goes as 125 tenths.
    Conclude(entry_.SetDefaults({word(speed_), word(lane_), word(turn_)}));
}

void TWpDlg::Visit(int index) {
    if (context_.Route().Has(index) && !context_.interaction.Dragging) {
        Q_EMIT WaypointVisited(context_.Route().waypoints[index].Pos);
    }
}

void TWpDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return hide();
    FloatingWindow::keyPressEvent(event);
    // Enter in one of the boxes must not go on to click the chart.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) event->accept();
}

bool TWpDlg::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == grid_->viewport() && (type == QEvent::MouseMove || type == QEvent::MouseButtonPress)) {
        Q_EMIT OperatorActive();
    }
    // The event is only noted and goes on to the base class, so the table still receives its
    // clicks and moves.
    return FloatingWindow::eventFilter(watched, event);
}

void TWpDlg::changeEvent(QEvent* event) {
    FloatingWindow::changeEvent(event);
    // Cell inks are fixed colours worked out from the palette when the row was decorated, so a new
    // palette reaches them only through another Refresh.
    if (event->type() == QEvent::PaletteChange) Refresh();
}

}  // namespace kestrova
