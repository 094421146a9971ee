/*
 * Shows the received Navtex messages as a filtered table beside a panel with the whole text of the
 * selected one. Row r of the grid shows messages[listed_[r]], so a row number holds only until the
 * next UpdateList. Clicks, arrow keys, filter changes and OpenMessage all lead to Select, which
 * stores the selection in the shared Navtex state and calls UpdateList to relist the messages and
 * refill the grid. New read marks, keep marks and notes set changed_, which makes FormHide emit
 * SaveWanted.
 */
#include "dialogs/sensors/navtex_dlg.h"

#include <QMouseEvent>

#include "alerts/alarm_manager.h"
#include "core/navtex/navtex_list.h"
#include "core/navtex/navtex_store.h"
#include "core/state/own_ship_state.h"
#include "core/state/requests.h"
#include "core/time/ship_time.h"
#include "dialogs/sensors/navtex_message_panel.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/data_table.h"

namespace kestrova {
namespace {

constexpr int kListHeight = 196;
constexpr qsizetype kLongestPreview = 300;
// The order matters: check box i sets bit i of the frequency mask, and RowOf takes the name at the
// message's frequency minus one, so 1 gives "490" and 2 gives "518".
const QStringList kFrequencyNames{"490", "518", "4209"};

DataTable* MakeGrid() {
    // RowOf fills these columns by position, so both must change together. Message has to stay
    // last, because ShowText hides the last column.
    auto* grid = new DataTable("Grid", {{"Id", Qt::AlignRight},
                                        {"Code"},
                                        {"Country"},
                                        {"Station"},
                                        {"Time"},
                                        {"Freq.", Qt::AlignRight},
                                        {"Message", Qt::AlignLeft, true}});
    grid->setFixedHeight(kListHeight);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return grid;
}

// A null sender leaves country and station blank, and a received time of zero or less leaves the
// time blank. The added half second keeps a time held as 12:34:59.999 from showing as 12:34
// instead of 12:35.
QStringList RowOf(const NavtexMessage& message, const NavtexStation* sender, int time_zone) {
    // A day count may lie a hair below its minute.
    const QDateTime received = ToZoneTime(FromDayCount(message.received).addMSecs(500).toSecsSinceEpoch(), time_zone);
    return {QString::number(message.sequence),
            message.code,
            sender ? sender->country : QString(),
            sender ? sender->name : QString(),
            message.received > 0 ? received.toString(u"dd/MM HH:mm") : QString(),
            kFrequencyNames.value(static_cast<qsizetype>(message.frequency) - 1),
            message.text.left(kLongestPreview).replace('\n', ' ')};
}

}  // namespace

TNavtexDlg::TNavtexDlg(PanelHost& host, const NavtexContext& context)
    : FloatingWindow(host, "NavtexDlg", "Navtex"),
      context_(context),
      subjects_{context.settings.navtex_subjects},
      frequencies_{context.settings.navtex_frequencies},
      new_(MakeRadioButton("rbNew", "New")),
      hours_66_(MakeRadioButton("rb66", "66 hr.")),
      all_(MakeRadioButton("rbAll", "All")),
      grid_(MakeGrid()),
      panel_(new NavtexMessagePanel) {
    QWidget* subjects = MakeCheckList(subjects_, "cklSelType", {"Nav.", "Met.", "Ice", "SAR", "Other"}, 0,
                                      "Select meaasge types to display");
    QWidget* frequencies = MakeCheckList(frequencies_, "cklSelXm", kFrequencyNames, 1, "Select Navtext frequency");
    QHBoxLayout* row = Row(
        {Column({subjects, kStretch}), Column({frequencies, MakeRule(), MakeAgeChoice(), kStretch}), grid_, panel_});
    row->setStretchFactor(grid_, 2);
    row->setStretchFactor(panel_, 3);
    Body()->addLayout(row);

    connect(this, &FloatingPanel::Shown, this, &TNavtexDlg::FormShow);
    connect(this, &FloatingPanel::Hidden, this, &TNavtexDlg::FormHide);
    // Mouse events arrive at the grid's viewport and key presses at the grid itself, so
    // eventFilter has to watch both.
    grid_->viewport()->installEventFilter(this);
    grid_->installEventFilter(this);
    // Queued: selecting moves the rows, and the grid must have finished with the key first.
    const auto follow_keys = [this] {
        // The row is read when the queued call runs, and the list may have changed since the
        // signal. The selection set by FillGrid also ends up here, and stops at the early return
        // in Select.
        const int selected = grid_->SelectedRow();
        if (selected < 0 || selected >= static_cast<int>(listed_.size())) return;
        Select(listed_[selected]);
    };
    connect(grid_, &QTableWidget::itemSelectionChanged, this, follow_keys, Qt::QueuedConnection);
    connect(panel_, &NavtexMessagePanel::KeepClicked, this, &TNavtexDlg::btnKeepClick);
    connect(panel_, &NavtexMessagePanel::NoteAdded, this, &TNavtexDlg::AddNote);
    connect(panel_, &NavtexMessagePanel::ChartClicked, this, &TNavtexDlg::btnChartClick);
}

void TNavtexDlg::btnChartClick() {
    const NavtexState& navtex = context_.navtex;
    if (navtex.selected_message) Q_EMIT CentreWanted(navtex.messages[*navtex.selected_message].position);
}

QWidget* TNavtexDlg::MakeCheckList(CheckList& list, const QString& name, const QStringList& captions, int fallback,
                                   const QString& hint) {
    auto* frame = Named<QWidget>(name);
    frame->setLayout(Column({}));
    frame->layout()->setContentsMargins({});
    for (int bit = 0; bit < captions.size(); ++bit) {
        QCheckBox* box = MakeCheckBox(name + QString::number(bit), captions[bit], hint);
        list.boxes.push_back(box);
        frame->layout()->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this, &list, fallback] {
            // At least one box stays ticked: clearing the last one ticks the fallback, "Nav." for
            // the subjects and "518" for the frequencies. The mask is then rebuilt with box i as
            // bit i, so "Nav." and "Ice" together give 1 + 4 = 5.
            if (std::ranges::none_of(list.boxes, &QCheckBox::isChecked)) list.boxes[fallback]->setChecked(true);
            list.mask = 0;
            for (std::size_t i = 0; i < list.boxes.size(); ++i) list.mask |= list.boxes[i]->isChecked() << i;
            FilterChanged();
        });
    }
    return frame;
}

QLayout* TNavtexDlg::MakeAgeChoice() {
    for (QRadioButton* button : {new_, hours_66_, all_}) {
        connect(button, &QRadioButton::clicked, this, [this] {
            // "New" has no flag of its own: it is the state where both flags are false, as
            // FormShow reads it back.
            context_.settings.navtex_66_hours = hours_66_->isChecked();
            context_.settings.navtex_all = all_->isChecked();
            FilterChanged();
        });
    }
    return Column({new_, hours_66_, all_});
}

void TNavtexDlg::NavtexBtnClick(bool down) {
    // Set before the window is hidden, since FormHide raises the alert while NavtexOn is true. The
    // alert is also cleared here because a window that is already hidden gives no further show or
    // hide.
    context_.navtex.NavtexOn = down;
    if (!down) context_.alerts.ClearAlert(AlertCode::kNavtexHidden);
    setVisible(down);
    context_.requests.RedrawPending.Set();
}

void TNavtexDlg::FormShow() {
    for (const CheckList* list : {&subjects_, &frequencies_}) {
        // setChecked does not emit clicked, so restoring the boxes does not run the filter
        // handlers.
        for (std::size_t i = 0; i < list->boxes.size(); ++i) list->boxes[i]->setChecked(list->mask >> i & 1);
    }
    const Settings& settings = context_.settings;
    (settings.navtex_66_hours ? hours_66_ : settings.navtex_all ? all_ : new_)->setChecked(true);
    context_.navtex.window_shown = true;
    // Each opening starts without a selection, so UpdateList below closes the text panel and
    // brings back the Message column.
    context_.navtex.selected_message.reset();
    last_pressed_row_ = -1;
    changed_ = false;
    UpdateList();
    context_.alerts.ClearAlert(AlertCode::kNavtexHidden);
}

void TNavtexDlg::FormHide() {
    context_.navtex.window_shown = false;
    if (context_.navtex.NavtexOn) context_.alerts.RaiseAlert(AlertCode::kNavtexHidden);
    context_.requests.RedrawPending.Set();
    if (std::exchange(changed_, false)) Q_EMIT SaveWanted();
}

void TNavtexDlg::UpdateList() {
    NavtexState& navtex = context_.navtex;
    if (context_.ship.OwnShipPlaced) {
        SelectNearestNavtexStation(navtex.stations, context_.ship.OwnShipGeo, context_.settings);
    }
    listed_ = ListNavtexMessages(navtex, context_.settings, ToDayCount(context_.clock.Utc()));
    std::optional<int>& selected = navtex.selected_message;
    // Read after ListNavtexMessages, so that a selection the current filter leaves out is dropped.
    if (selected && !navtex.messages[*selected].listed) selected.reset();
    if (selected) {
        panel_->ShowMessage(navtex.messages[*selected]);
    } else {
        ShowText(false);
    }
    FillGrid();
    context_.requests.RedrawPending.Set();
}

/// The selection follows its message, however the rows move.
void TNavtexDlg::FillGrid() {
    const NavtexState& navtex = context_.navtex;
    QList<QStringList> rows;
    for (const int index : listed_) {
        const NavtexMessage& message = navtex.messages[index];
        rows << RowOf(message, FindNavtexSender(navtex, context_.settings, message), context_.settings.time_zone);
    }
    grid_->SetRows(rows);
    grid_->clearSelection();

    const QColor kept = Legible(AppliedColours()[ColourRole::kBlue], palette().color(QPalette::Base));
    // Colouring every cell would otherwise send a change signal per cell; the single viewport
    // update at the end repaints them all.
    const QSignalBlocker quiet(grid_->model());
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const NavtexMessage& message = navtex.messages[listed_[row]];
        // Kept takes precedence over read: a kept message is blue whether or not it has been read.
        const QColor ink = message.kept ? kept : palette().color(message.read ? kDimTextRole : QPalette::Text);
        for (int column = 0; column < grid_->columnCount(); ++column) grid_->Cell(row, column)->setForeground(ink);
        if (navtex.selected_message == listed_[row]) {
            grid_->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
    }
    grid_->viewport()->update();
}

void TNavtexDlg::changeEvent(QEvent* event) {
    FloatingWindow::changeEvent(event);
    // The cells hold fixed colours taken from the palette, so they must be refilled when it
    // changes. A hidden window can wait, as FormShow refills the grid.
    if (event->type() == QEvent::PaletteChange && isVisible()) FillGrid();
}

void TNavtexDlg::FilterChanged() {
    UpdateList();
    if (!listed_.empty()) Select(listed_.front());
    grid_->scrollToTop();
}

void TNavtexDlg::Select(int index) {
    // Selecting the same message again does nothing. This also ends the round trip from FillGrid's
    // setCurrentCell through the queued handler back to here.
    if (std::exchange(context_.navtex.selected_message, index) == index) return;
    panel_->HideNoteLine();
    NavtexMessage& message = context_.navtex.messages[index];
    // The first selection of an unread message marks it read and opens its text. A kept message is
    // not marked, and for kept or already read ones the panel stays open or closed as it was.
    if (!message.kept && !std::exchange(message.read, true)) {
        ShowText(true);
        changed_ = true;
    }
    UpdateList();
}

/// The whole text takes the place of the column that shows its beginning.
void TNavtexDlg::ShowText(bool shown) {
    panel_->setVisible(shown);
    panel_->HideNoteLine();
    grid_->setColumnHidden(grid_->columnCount() - 1, shown);
}

void TNavtexDlg::OpenMessage(int index) {
    if (!context_.navtex.messages[index].listed) return;
    // Must precede Select: showing a hidden window runs FormShow, which clears the selection.
    show();
    Select(index);
    // Select opens the text only for unread messages, so it is opened here for the others. If the
    // relisting dropped the message, the selection is empty and the text stays closed.
    ShowText(context_.navtex.selected_message.has_value());
}

/// The grid must not see the pointer: selecting moves the rows under it, and it would go on to the next message.
bool TNavtexDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) Q_EMIT OperatorActive();
    if (watched->parent() != grid_) return FloatingWindow::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        // Qt sends a double click in place of the second press, so it has to count as a press for
        // two quick clicks to open and close the text.
        case QEvent::MouseButtonDblClick:
            GridMouseDown(grid_->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y()));
            return true;
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: return true;
        default: return false;
    }
}

/// The first press on a row selects its message; the next press on the same row shows or hides its text.
void TNavtexDlg::GridMouseDown(int row) {
    Q_EMIT OperatorActive();
    if (row < 0 || row >= static_cast<int>(listed_.size())) return;
    const std::optional<int>& selected = context_.navtex.selected_message;
    // Both tests are needed, since arrow keys move the selection without touching
    // last_pressed_row_. After a press on row 3 and a key step to row 4, the first press on row 4
    // only records the row, and the next one toggles the text.
    if (row == last_pressed_row_ && selected == listed_[row]) {
        ShowText(panel_->isHidden());
        return;
    }
    Select(listed_[row]);
    // In the list of new messages the one just left drops out, and the rows move up under the pointer.
    const auto now_at = std::ranges::find(listed_, selected.value_or(-1));
    // Stores where the message is now, not where it was pressed: if row 0 drops out after a press
    // on row 2, the message is at row 1 and 1 is kept.
    last_pressed_row_ = now_at == listed_.end() ? -1 : static_cast<int>(now_at - listed_.begin());
}

void TNavtexDlg::btnKeepClick() {
    if (!context_.navtex.selected_message) return;
    bool& kept = context_.navtex.messages[*context_.navtex.selected_message].kept;
    kept = !kept;
    changed_ = true;
    UpdateList();
}

void TNavtexDlg::AddNote(const QString& note) {
    if (!context_.navtex.selected_message) return;
    AddNavtexNote(context_.navtex.messages[*context_.navtex.selected_message], note,
                  ZoneTimeNow(context_.clock, context_.settings.time_zone));
    changed_ = true;
    UpdateList();
    // Comes after UpdateList, which hands the message with its new note to the panel again.
    panel_->ScrollToEnd();
}

}  // namespace kestrova
