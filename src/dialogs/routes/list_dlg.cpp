/*
 * Shows the open route or the selected line as rows of latitude and longitude, and turns typed
 * cells and the Insert and Delete keys into stored changes. ListsRoute() decides at each call
 * which of the two is meant, and Points() reads the points afresh from there, so no copy is kept
 * here. One row beyond the points collects a new position in new_point_. Edits pass through
 * ChangeRoute or ChangeLine, which save inside Store; the database's Changed signal later brings
 * Refresh round again.
 */
#include "dialogs/routes/list_dlg.h"

#include <QBoxLayout>
#include <QHeaderView>

#include "dialogs/routes/entry_grid.h"
#include "userdata/objects/line_store.h"
#include "widgets/windows/video_return_keys.h"

namespace kestrova {
namespace {

enum ListColumn { kNumber, kLatitude, kLongitude };
constexpr int kGridWidth = 320;
constexpr int kClosedFigure = 1;  // A LineShape.

constexpr char kSavePointError[] = "SavePoint ERROR, Database will be rebuilt!";

}  // namespace

TListDlg::TListDlg(PanelHost& host, const RouteWindowContext& context)
    : FloatingWindow(host, "ListDlg", "Line"),
      context_(context),
      grid_(new EntryGrid({{"Pt.", Qt::AlignRight}, {"Lat.", Qt::AlignRight, true}, {"Lon.", Qt::AlignRight, true}},
                          &TListDlg::GridGetEditMask)),
      video_return_(new VideoReturnKeys(*this)) {
    // Shown and hidden by the line bar's list button only.
    SetClosable(false);
    grid_->setFixedWidth(kGridWidth);
    Body()->addWidget(grid_);
    connect(grid_, &EntryGrid::Entered, this, &TListDlg::ApplyRow);
    connect(grid_, &EntryGrid::InsertWanted, this, [this](int row) { GridKeyDown(row, Qt::Key_Insert); });
    connect(grid_, &EntryGrid::DeleteWanted, this, [this](int row) { GridKeyDown(row, Qt::Key_Delete); });
    // Queued: whoever changed the database has yet to note the line's id, or to update the route buffer.
    connect(&context.data.picture, &UserPicture::Changed, this, &TListDlg::Refresh, Qt::QueuedConnection);
    connect(this, &FloatingPanel::Shown, this, &TListDlg::FormShow);
}

// Drops a half-typed position from the last showing. Refresh comes before the cursor is placed,
// since the last row's index depends on the number of points just read.
void TListDlg::FormShow() {
    new_point_ = {};
    Refresh();
    grid_->setCurrentCell(grid_->rowCount() - 1, kLatitude);
    grid_->setFocus();
}

std::optional<QString> TListDlg::GridGetEditMask(int /*row*/, int column) {
    if (column == kNumber) return std::nullopt;
    return column == kLatitude ? kLatitudeMask : kLongitudeMask;
}

void TListDlg::GridKeyDown(int row, Qt::Key key) {
    if (key == Qt::Key_Insert) InsertPoint(row);
    if (key == Qt::Key_Delete) DeletePoint(row);
}

void TListDlg::SetVideoReturn(std::function<bool()> switch_back) {
    video_return_->SetSwitchBack(std::move(switch_back));
}

// A line being drawn or edited takes precedence over an open route.
bool TListDlg::ListsRoute() const {
    return context_.interaction.LineAction == LineEditMode::kNone && context_.RouteIsOpen();
}

std::vector<GeoPoint> TListDlg::Points() const {
    std::vector<GeoPoint> points;
    if (ListsRoute()) {
        for (const WP_typ& waypoint : context_.Route().waypoints) points.push_back(waypoint.Pos);
    } else if (const auto line = ReadLine(context_.data.database, context_.interaction.SelectedObjectId)) {
        for (const MinutePoint point : line->points) points.push_back(ToGeoPoint(point));
    }
    return points;
}

// Leaves the grid alone while a cell is being typed in, so that new rows do not replace the text
// under the cursor. Three points give four rows: 1 to 3 from Points(), and row 4 with what
// new_point_ holds so far.
void TListDlg::Refresh() {
    if (isHidden() || grid_->IsTyping()) return;
    setWindowTitle(ListsRoute() ? "Route" : "Line");
    grid_->horizontalHeaderItem(kNumber)->setText(ListsRoute() ? "WP" : "Pt.");
    QList<QStringList> rows;
    for (const GeoPoint point : Points()) {
        rows.append({QString::number(rows.size() + 1), FormatLatitude(point), FormatLongitude(point)});
    }
    rows.append(
        {QString::number(rows.size() + 1), new_point_.Text(Axis::kLatitude), new_point_.Text(Axis::kLongitude)});
    grid_->SetRows(rows);
    FormResize();
}

void TListDlg::FormResize() {
    const int row_height = grid_->verticalHeader()->defaultSectionSize();
    // Four rows of the chart's height are left free, but at least four rows are allowed: a chart
    // 800 high with rows of 30 gives 26 - 4 = 22, one of 200 gives 6 - 4 = 2 and so 4.
    const int most_rows = std::max(4, Host().ChartArea().height() / row_height - 4);
    grid_->setFixedHeight(grid_->horizontalHeader()->sizeHint().height() + 2 * grid_->frameWidth() +
                          std::min(grid_->rowCount(), most_rows) * row_height);
    Body()->invalidate();
    layout()->activate();
    adjustSize();
}

// Takes one cell at a time. In an existing row the other coordinate is kept from the stored point;
// in the last row nothing is stored until new_point_.Set returns a position. The closing Refresh
// shows the stored values again after a refused entry.
void TListDlg::ApplyRow(int row, int column, const QString& text) {
    const Axis axis = column == kLatitude ? Axis::kLatitude : Axis::kLongitude;
    const auto value = ParseCoordinate(column == kLatitude ? text : WithLongitudeLimited(text), axis);
    const std::vector<GeoPoint> points = Points();
    if (!value) {
        context_.prompts.Tell(PromptIcon::Warning, "Warning !", "There is no such position.");
    } else if (*value == 0) {
        // A cell that was only cleared.
    } else if (row < std::ssize(points)) {
        SetPoint(row, WithCoordinate(points[row], axis, *value));
    } else if (const std::optional<GeoPoint> position = new_point_.Set(axis, *value)) {
        SetPoint(row, *position);
    }
    Refresh();
}

void TListDlg::SetPoint(int row, GeoPoint position) {
    RouteEditor& editor = context_.data.route_editor;
    if (ListsRoute()) {
        return ChangeRoute([&](R_typ& route) {
            return route.Has(row) ? editor.MoveWaypoint(route, row, position) : editor.BeginUserObject(route, position);
        });
    }
    ChangeLine([&](std::vector<MinutePoint>& points) {
        (row < std::ssize(points) ? points[row] : points.emplace_back()) = ToMinutePoint(position);
    });
}

void TListDlg::InsertPoint(int row) {
    const std::vector<GeoPoint> shown = Points();
    // Row 0 has no point before it and the entry row is no point yet, so neither takes an
    // insertion.
    if (row < 1 || row >= std::ssize(shown)) return;
    if (ListsRoute()) {
        // Inserted after row - 1, the midpoint takes index row: for row 2 it lies between
        // waypoints 1 and 2, counted from 0.
        const GeoPoint position = Halfway(shown[row - 1], shown[row]);
        ChangeRoute(
            [&](R_typ& route) { return context_.data.route_editor.InsertWaypointAfter(route, row - 1, position); });
    } else {
        const MinutePoint position = ToMinutePoint(context_.view.ViewGeoRect.Centre());
        ChangeLine([&](std::vector<MinutePoint>& points) { points.insert(points.begin() + row, position); });
    }
    Refresh();
}

void TListDlg::DeletePoint(int row) {
    // Keeping the first point means that a line never becomes empty here, which ChangeLine relies
    // on when it reads points.back().
    if (row < 1 || row >= std::ssize(Points())) return;
    if (ListsRoute()) {
        ChangeRoute([&](R_typ& route) { return context_.data.route_editor.DeleteWaypoint(route, row); });
    } else {
        ChangeLine([&](std::vector<MinutePoint>& points) { points.erase(points.begin() + row); });
    }
    Refresh();
}

void TListDlg::Store(const std::function<void()>& change) {
    UserDatabase& database = context_.data.database;
    std::optional<RecordResult> failure;
    {
        // The caption lives for this block only, so the failure is copied out before a rebuild
        // begins outside it.
        const UserDatabase::FailureCaption told(database, kSavePointError);
        change();
        failure = told.Failure();
    }
    // A rebuild cannot mend a full disk.
    if (failure && *failure != RecordResult::kDiskFull) database.RebuildUserDatabase();
}

void TListDlg::ChangeRoute(const std::function<bool(R_typ&)>& change) {
    R_typ& route = context_.Route();
    // Read before the change, which may give a new route its id.
    const bool is_new = route.id == 0;
    bool changed = false;
    Store([&] { changed = change(route); });
    if (!changed) return;
    Q_EMIT RouteEdited();
    if (is_new) Q_EMIT ObjectBegun(route.id);
}

// Works on a copy read from the database, or on a blank one when SelectedObjectId is 0. The
// interaction state moves on only after a successful write, so a failed one leaves selection and
// point count as they were.
void TListDlg::ChangeLine(const std::function<void(std::vector<MinutePoint>&)>& change) {
    InteractionState& interaction = context_.interaction;
    const bool is_new = interaction.SelectedObjectId == 0;
    std::optional<StoredLine> line =
        is_new ? StoredLine{} : ReadLine(context_.data.database, interaction.SelectedObjectId);
    if (!line) return;
    if (is_new) {
        line->header.time = static_cast<std::uint32_t>(context_.clock.UtcSeconds());
        line->header.SetColour(interaction.LineColour);
        line->closed = interaction.LineType == kClosedFigure;
        if (line->closed) line->header.SetFilled(true);
    }
    change(line->points);
    RecordResult written = RecordResult::kOk;
    Store([&] { written = WriteLine(context_.data.database, *line); });
    if (written != RecordResult::kOk) return;
    interaction.SelectedObjectId = line->header.id;
    interaction.DrawPointCount = static_cast<int>(line->points.size());
    interaction.FirstDrawPoint = ToGeoPoint(line->points.back());
    if (is_new) Q_EMIT ObjectBegun(line->header.id);
}

}  // namespace kestrova
