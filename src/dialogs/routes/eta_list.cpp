/*
 * Lists the waypoints with their ETA, time to go or distance to go, and lets clicks change what is
 * shown. Update makes headings, rows, colours, selection and window size anew from the routes and
 * settings. The event filter takes mouse presses on the heading and the rows, which alter choice_
 * or the shared route state, and then calls Update. rows_ matches the grid row for row and leads
 * from a click to its waypoint.
 */
#include "dialogs/routes/eta_list.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTimer>

#include "platform/text.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/data_table.h"

namespace kestrova {
namespace {

enum EtaColumn { kLabel, kValue };
constexpr int kGridWidth = 280;
constexpr int kValueWidth = 105;
// This array and the next are indexed by the value kind, and kFilterNames by the row filter, so
// their order must be that of the enums.
constexpr std::array kValueNames{"ETA", "TTG", "DTG"};
constexpr std::array kCaptions{"WP ETAs", "WP TTGs", "WP DTGs"};
constexpr std::array kFilterNames{"All", "Texts", "Stops"};

/// Each of the list's switches has three positions.
template <typename Switch>
void StepOn(Switch& position) {
    // Goes 0, 1, 2 and back to 0, so the enum's values must be just these three.
    position = static_cast<Switch>((static_cast<int>(position) + 1) % 3);
}

}  // namespace

TEtaList::TEtaList(PanelHost& host, const RouteWindowContext& context)
    : FloatingWindow(host, "EtaList", kCaptions[0]),
      context_(context),
      speed_note_(MakeLabel("PanelEtaType", {}, TextStyle::kStrong)),
      grid_(new DataTable("EtaGrid", {{.title = "All", .stretches = true}, {"ETA", Qt::AlignRight}})) {
    speed_note_->setAlignment(Qt::AlignCenter);
    // A click in the list leaves the keyboard focus where it was.
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->setFixedWidth(kGridWidth);
    grid_->horizontalHeader()->setToolTip("Click to change what is listed; right-click for time or distance to go");
    grid_->viewport()->installEventFilter(this);
    // The heading is a widget with its own viewport, so the filter on the rows does not see its
    // clicks.
    grid_->horizontalHeader()->viewport()->installEventFilter(this);
    grid_->horizontalHeader()->setSectionResizeMode(kValue, QHeaderView::Fixed);
    grid_->setColumnWidth(kValue, kValueWidth);
    Body()->addWidget(speed_note_);
    Body()->addWidget(grid_);
    // Connected before the scrolling below, which needs the rows and the selection that Update
    // makes.
    connect(this, &FloatingPanel::Shown, this, &TEtaList::Update);
    // It opens with the selected waypoint in sight, at the foot of the list when the list is longer than the window.
    connect(this, &FloatingPanel::Shown, this, [this] {
        // Once the window has taken its size.
        QTimer::singleShot(0, this, [this] {
            if (const int row = grid_->SelectedRow(); row >= 0)
                grid_->scrollTo(grid_->model()->index(row, kLabel), QAbstractItemView::EnsureVisible);
        });
    });
}

void TEtaList::Update() {
    // A hidden list is not kept up to date; Shown calls this again when it appears.
    if (isHidden()) return;
    ShowHeadings();
    rows_ = EtaRows(context_.routes, context_.settings, choice_, context_.ship.Sog, context_.clock.UtcSeconds());
    QList<QStringList> texts;
    for (const EtaRow& row : rows_) texts.append(QStringList{row.label, row.value});
    // The grid then has one row and rows_ has none, which is why the loop below and RowClicked
    // check against the size of rows_.
    if (texts.isEmpty()) texts.append(QStringList{"---", "---"});
    grid_->SetRows(texts);

    const ColourPair& marker = AppliedColours()[NoticeColour::kPanel];
    int selected = -1;
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const bool listed = row < std::ssize(rows_);
        const bool marked = listed && rows_[row].marked;
        // A marked row is passed over, so the selection does not cover its colours.
        if (listed && !marked && rows_[row].waypoint == context_.routes.monitoring.EtaWaypoint) selected = row;
        for (const int column : {kLabel, kValue}) {
            grid_->Cell(row, column)->setBackground(marked ? QBrush(marker.background) : QBrush());
            grid_->Cell(row, column)
                ->setForeground(marked ? QBrush(Legible(marker.text, marker.background)) : QBrush());
        }
    }
    if (selected != grid_->SelectedRow()) selected < 0 ? grid_->clearSelection() : grid_->selectRow(selected);
    FitToRows();
}

void TEtaList::ShowHeadings() {
    const Settings& settings = context_.settings;
    const bool tool = EtaToolIsSet(context_.routes);
    QString value = kValueNames[static_cast<int>(choice_.ValueKind)];
    setWindowTitle(kCaptions[static_cast<int>(choice_.ValueKind)]);
    // Only clock times depend on a time base: the heading reads "ETA (UTC)", or "ETA (+2)" when
    // wp_t_eta is 2. Times and distances to go have no addition.
    if (choice_.ValueKind == EtaValueKind::kEta) {
        if (context_.routes.TimeBase == EtaTimeBase::kUtc) value += " (UTC)";
        if (context_.routes.TimeBase == EtaTimeBase::kEtaZone) value += Format(" (%+d)", settings.wp_t_eta);
    }
    grid_->horizontalHeaderItem(kLabel)->setText(kFilterNames[static_cast<int>(choice_.RowFilter)]);
    grid_->horizontalHeaderItem(kValue)->setText(value);

    // The ETA tool comes before this setting, both for the note's text and for its colours.
    const MessageText speed = settings.wp_eta_curr ? MessageText::kCurrentSpeed : MessageText::kPlannedSpeed;
    const QString note = tool ? QStringLiteral("Eta tool speed") : context_.messages[speed];
    // With the same note the colours are left alone too.
    if (note == speed_note_->text()) return;
    speed_note_->setText(note);
    tool || settings.wp_eta_curr ? SetNoticeColours(speed_note_, NoticeColour::kPanel) : ResetColours(speed_note_);
}

void TEtaList::FitToRows() {
    const int row_height = grid_->verticalHeader()->defaultSectionSize();
    // At most half the chart's height, but room for four rows even on a low chart. With a chart
    // 800 high and rows of 20 the limit is 20: a list of 30 then scrolls, and one of 3 takes just
    // 3 rows.
    const int most_rows = std::max(4, Host().ChartArea().height() / 2 / row_height);
    grid_->setFixedHeight(grid_->horizontalHeader()->sizeHint().height() + 2 * grid_->frameWidth() +
                          std::min(grid_->rowCount(), most_rows) * row_height);
    // The layouts must drop their old sizes first, or adjustSize would go by the height before the
    // change.
    Body()->invalidate();
    layout()->activate();
    adjustSize();
}

bool TEtaList::eventFilter(QObject* watched, QEvent* event) {
    const bool header = watched == grid_->horizontalHeader()->viewport();
    // Qt reports the second press of a quick pair as a double click, so without it fast clicking
    // would skip steps.
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (!press || (!header && watched != grid_->viewport())) return FloatingWindow::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (header) {
        HeaderClicked(grid_->columnAt(mouse->pos().x()), mouse->button());
    } else {
        RowClicked(grid_->rowAt(mouse->pos().y()), mouse->button());
    }
    Update();
    // The table does not get the press, so the selected row is the one Update sets, not the one
    // clicked.
    return true;
}

void TEtaList::HeaderClicked(int column, Qt::MouseButton button) {
    if (column == kLabel) return StepOn(choice_.RowFilter);
    // A left click changes the time base only while ETAs are shown. From ETA a right click leads
    // to TTG, and from there either button goes on to DTG and back to ETA.
    if (button == Qt::RightButton || choice_.ValueKind != EtaValueKind::kEta) return StepOn(choice_.ValueKind);
    StepOn(context_.routes.TimeBase);
    // The time base is in the shared routes, so others are told. choice_ belongs to this window
    // and changes without a signal.
    Q_EMIT EtaChoicesChanged();
}

void TEtaList::RowClicked(int row, Qt::MouseButton button) {
    if (row < 0 || row >= std::ssize(rows_)) return;
    const int waypoint = rows_[row].waypoint;
    if (button == Qt::RightButton) {
        PickEtaToolWaypoint(context_.routes, waypoint);
        Q_EMIT EtaChoicesChanged();
    } else if (context_.routes.PrimaryRoute.EditMode == RouteMode::kDefined) {
        // Set before the signal, so receivers find the new waypoint in place. In any other edit
        // mode a left click selects nothing.
        context_.routes.monitoring.EtaWaypoint = waypoint;
        Q_EMIT WaypointSelected(waypoint);
    }
    context_.requests.RedrawPending.Set();
}

}  // namespace kestrova
