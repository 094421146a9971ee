/*
 * Lists the stored objects of one kind, lets the operator mark a row and passes the marked object
 * on as chosen. Rows and `ids_` run in step, and MarkRow turns a row into the id that the chart
 * highlights and the buttons depend on. Open sets the kind and fills the list; sorting, searching
 * and changes in the user data fill it again. Each filling drops the mark, so a caller that wants
 * to keep it saves the id first.
 */
#include "dialogs/routes/db_obj.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include "dialogs/routes/listing_font.h"
#include "dialogs/routes/route_files.h"
#include "userdata/picture/user_picture.h"
#include "userdata/routes/route_list.h"
#include "userdata/user_data.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

// The list's height is kept between these two numbers of rows; its width is that of kRowLetters
// zeros in the listing font.
constexpr int kFewestRows = 4;
constexpr int kMostRows = 40;
constexpr int kRowLetters = 62;
/// Where the pointer is put after a sort or a search was chosen: over the list, ready to take a row.
constexpr QPoint kOverTheList{100, 110};

}  // namespace

TDbObj::TDbObj(PanelHost& host, const RouteWindowContext& context, RouteFiles& files)
    : FloatingWindow(host, "DbObj", "Select by name/id"),
      context_(context),
      files_(files),
      sort_(MakeRadioButton("rbSort", "Sort")),
      search_(MakeRadioButton("rbSearch", "Search")),
      order_(MakeComboBox("cmbSort", {" name/id", " from", " to", " passing", " age"})),
      field_(MakeComboBox("cmbSearch", {" name", " from", " to", " owner", " tag"})),
      text_(Named<QLineEdit>("edTxt")),
      order_note_(MakeCaption("txTxt")),
      list_(Named<QListWidget>("lbListObj")),
      select_(MakeButton("btnSelect", "Select")),
      retour_(MakeButton("btnRetour", "Retour", "Select the route, to be sailed from its end")),
      import_(MakeButton("btnImport", "Import", "Read a route from a file")),
      export_(MakeButton("btnExport", "Export", "Write the selected route to a file")) {
    ok_ = MakeButton("btnOK", "OK");
    list_->setFont(ListingFont());
    list_->setMinimumWidth(QFontMetrics(ListingFont()).horizontalAdvance(QString(kRowLetters, '0')));
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list's key presses come to eventFilter first, so that Left, Right and Enter can take a
    // route before the list uses them.
    list_->installEventFilter(this);
    Body()->addLayout(Column({Row({sort_, search_, order_, field_, text_, order_note_, kStretch}), list_,
                              Row({import_, export_, ButtonRow({select_, retour_, ok_})})}));
    Connect();
    connect(ok_, &QPushButton::clicked, this, [this] {
        // btnOKClick takes a marked row and hides the window itself; with none marked, OK merely
        // closes.
        if (!btnOKClick()) hide();
    });
}

void TDbObj::Connect() {
    connect(sort_, &QRadioButton::clicked, this, &TDbObj::rbSortClick);
    connect(order_, &QComboBox::activated, this, &TDbObj::cmbSortSelect);
    connect(search_, &QRadioButton::clicked, this, &TDbObj::rbSearchClick);
    connect(field_, &QComboBox::activated, this, &TDbObj::cmbSearchSelect);
    // textEdited and the combo boxes' `activated` come from the operator alone, so resetting these
    // controls in code does not refill the list halfway.
    connect(text_, &QLineEdit::textEdited, this, &TDbObj::edTxtChange);
    connect(list_, &QListWidget::itemSelectionChanged, this, &TDbObj::lbListObjSelect);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { btnSelectClick(); });
    connect(select_, &QPushButton::clicked, this, [this] { btnSelectClick(); });
    connect(retour_, &QPushButton::clicked, this, &TDbObj::btnRetourClick);
    connect(import_, &QPushButton::clicked, this, &TDbObj::btnImportClick);
    connect(export_, &QPushButton::clicked, this, &TDbObj::btnExportClick);
    connect(&files_, &RouteFiles::RouteImported, this, &TDbObj::TakeImportedRoute);
    // However the window is closed, the chart must not go on highlighting a row that can no longer
    // be seen.
    connect(this, &FloatingPanel::Hidden, this, [this] { MarkRow(-1); });
    connect(&context_.data.picture, &UserPicture::Changed, this, &TDbObj::FollowUserData);
}

// Changes the controls without refilling or showing anything: callers follow it with
// ShowSortControls and FillSelectionList.
void TDbObj::ResetChoices() {
    sort_->setChecked(true);
    order_->setCurrentIndex(0);
    field_->setCurrentIndex(0);
    text_->clear();
}

void TDbObj::Open(ObjectKind kind, bool for_deleting) {
    kind_ = kind;
    for_deleting_ = for_deleting;
    route_chosen_ = false;
    ResetChoices();
    for (QWidget* control : std::initializer_list<QWidget*>{sort_, search_, retour_, import_, export_}) {
        control->setVisible(kind == ObjectKind::kRoute);
    }
    ShowSortControls();
    FillSelectionList();
    // An empty list has no row 0 and gives -1 as its height; the font's height then stands in and
    // keeps the division below from failing.
    const int row_height = std::max(list_->sizeHintForRow(0), list_->fontMetrics().height());
    // At most half the chart's height: with 900 pixels and rows of 18, 900 / 2 / 18 = 25 rows, so
    // 60 routes get 25 rows and 2 routes still get 4.
    const int most_rows = std::clamp(Host().ChartArea().height() / 2 / row_height, kFewestRows, kMostRows);
    list_->setFixedHeight(std::clamp(list_->count(), kFewestRows, most_rows) * row_height + kGap);
    layout()->activate();
    adjustSize();
    show();
    list_->setFocus();
}

void TDbObj::ShowSortControls() {
    const bool routes = kind_ == ObjectKind::kRoute;
    order_->setVisible(routes && sort_->isChecked());
    field_->setVisible(routes && search_->isChecked());
    text_->setVisible(routes && search_->isChecked());
    // The combo box's index is taken as the enumerator's value, so its entries must stay in the
    // order of RouteOrder; RouteField and the search box are tied in the same way.
    const RouteOrder order{order_->currentIndex()};
    order_note_->setVisible(sort_->isChecked() && order != RouteOrder::kName);
    order_note_->setText(
        context_.messages[order == RouteOrder::kAge ? MessageText::kSortModified : MessageText::kSortMapCentre]);
}

void TDbObj::FillSelectionList() {
    // Clearing and adding rows must not reach lbListObjSelect while `ids_` does not yet match the
    // list.
    const QSignalBlocker quiet(list_);
    list_->clear();
    ids_.clear();
    // Remembered so that FollowUserData can tell a reopened database, whose ids may mean other
    // objects, from a mere change in the picture.
    listed_generation_ = context_.data.database.Generation();
    list_->addItems(kind_ == ObjectKind::kRoute ? RouteRows() : ObjectRows());
    MarkRow(-1);
}

void TDbObj::FollowUserData() {
    if (isHidden()) return;
    const bool reopened = context_.data.database.Generation() != listed_generation_;
    const auto gone = [this](std::int32_t id) {
        const PictureObject* object = context_.data.picture.Find(id);
        return !object || object->record.kind != kind_;
    };
    // The list is refilled when the database was reopened or when a listed id is gone or now
    // belongs to another kind; other changes leave the rows and the mark alone.
    if (!reopened && std::ranges::none_of(ids_, gone)) return;
    const std::int32_t marked = marked_id_;
    if (reopened) {
        ResetChoices();
        ShowSortControls();
    }
    FillSelectionList();
    // The operator's choice stays while it is still there to be taken.
    if (const auto row = std::ranges::find(ids_, marked); marked != 0 && row != ids_.end())
        list_->setCurrentRow(static_cast<int>(row - ids_.begin()));
}

QStringList TDbObj::RouteRows() {
    const bool searching = search_->isChecked();
    const RouteField field = searching ? RouteField{field_->currentIndex()} : RouteField::kName;
    std::vector<Rselect_typ> routes =
        ListRoutes(context_.data.picture, context_.data.database, context_.view.ViewGeoRect.Centre());
    // A search lists its routes by name, whatever the sort box says; without one, the rows are
    // laid out as for the name field.
    SortRoutes(routes, searching ? RouteOrder::kName : RouteOrder{order_->currentIndex()});
    if (searching) SearchRoutes(routes, field, text_->text());
    QStringList rows;
    for (const Rselect_typ& route : routes) {
        rows.append(RouteListRow(route, field, context_.settings.time_zone));
        ids_.push_back(route.id);
    }
    return rows;
}

QStringList TDbObj::ObjectRows() {
    std::vector<std::pair<QString, std::int32_t>> objects;
    for (const auto& [id, object] : context_.data.picture.Objects(kind_)) {
        objects.emplace_back(ObjectListRow(object.record), id);
    }
    // Each id travels with its text through the sort, which ignores case, and both are then split
    // into rows and `ids_` in the same order.
    std::ranges::sort(objects, {}, [](const auto& object) { return object.first.toUpper(); });
    QStringList rows;
    for (const auto& [row, id] : objects) {
        rows.append(row);
        ids_.push_back(id);
    }
    return rows;
}

// Rows sorted by name, search results and other kinds of object stay as they are when the chart
// moves.
void TDbObj::ChartCentreMoved() {
    if (isHidden() || kind_ != ObjectKind::kRoute || !sort_->isChecked() ||
        RouteOrder{order_->currentIndex()} == RouteOrder::kName) {
        return;
    }
    const std::int32_t marked = marked_id_;
    FillSelectionList();
    const auto row = std::ranges::find(ids_, marked);
    if (marked == 0 || row == ids_.end()) return;
    // Silenced, because lbListObjSelect would pull the pointer onto "Select" while the operator is
    // moving the chart; MarkRow is therefore called by hand.
    const QSignalBlocker quiet(list_);
    list_->setCurrentRow(static_cast<int>(row - ids_.begin()));
    MarkRow(list_->currentRow());
}

// A row outside the list, such as -1, gives id 0, which means that nothing is marked. The
// highlight, the redraw and the buttons are set together here so that they cannot disagree.
void TDbObj::MarkRow(int row) {
    marked_id_ = row >= 0 && row < std::ssize(ids_) ? ids_[row] : 0;
    context_.interaction.HighlightedObjectId = marked_id_;
    context_.requests.RedrawPending.Set();
    EnableButtons();
}

void TDbObj::EnableButtons() {
    select_->setEnabled(marked_id_ != 0);
    retour_->setEnabled(marked_id_ != 0 && !for_deleting_);
    // A marked row is to be taken or left first: neither a file read nor one written would be what it points at.
    import_->setEnabled(!for_deleting_ && marked_id_ == 0);
    // Export needs a route taken since the window was opened and still in use, with no other row
    // marked.
    export_->setEnabled(!for_deleting_ && route_chosen_ && marked_id_ == 0 && context_.Route().id != 0);
}

void TDbObj::PointAt(QPoint inside_window) const {
    if (isVisible()) QCursor::setPos(mapToGlobal(inside_window));
}

void TDbObj::PointAt(const QWidget& control) const {
    if (isVisible() && control.isVisible()) QCursor::setPos(control.mapToGlobal(control.rect().center()));
}

void TDbObj::btnSelectClick(RouteDirection direction) {
    // Copied first, since MarkRow(-1) sets `marked_id_` to 0 before the id is handed on.
    const std::int32_t id = marked_id_;
    if (id == 0) return;
    list_->clearSelection();
    MarkRow(-1);
    PointAt(*ok_);
    if (kind_ == ObjectKind::kTrack) context_.data.marked_tracks.MarkTrack(id);
    if (kind_ == ObjectKind::kLine) Q_EMIT LineChosen(id);
    if (kind_ == ObjectKind::kRoute) {
        route_chosen_ = true;
        Q_EMIT RouteChosen(id, direction);
    }
    // MarkRow above set the buttons before `route_chosen_` was true and before RouteChosen was
    // answered; only now can "Export" become available.
    EnableButtons();
}

void TDbObj::rbSortClick() {
    ShowSortControls();
    FillSelectionList();
}

void TDbObj::cmbSortSelect() {
    rbSortClick();
    list_->setFocus();
    PointAt(kOverTheList);
}

void TDbObj::rbSearchClick() {
    // Each new search, and each change of the field searched, starts with an empty text.
    text_->clear();
    ShowSortControls();
    FillSelectionList();
    text_->setFocus();
}

void TDbObj::cmbSearchSelect() {
    rbSearchClick();
    PointAt(kOverTheList);
}

void TDbObj::edTxtChange() {
    FillSelectionList();
    PointAt(kOverTheList);
}

void TDbObj::lbListObjSelect() {
    // A cleared selection reports here too; the code that clears it sets the mark itself.
    if (list_->selectedItems().isEmpty()) return;
    MarkRow(list_->row(list_->selectedItems().first()));
    PointAt(*select_);
}

void TDbObj::btnRetourClick() {
    btnSelectClick(RouteDirection::kReversed);
}

void TDbObj::btnImportClick() {
    files_.Import();
}

void TDbObj::btnExportClick() {
    // The folder is made before its path is handed over, so that the export has a place to start
    // from.
    context_.folder.MakeFolder("Data");
    files_.Export(context_.folder.Path("Data"));
}

bool TDbObj::btnOKClick() {
    if (isHidden() || marked_id_ == 0) return false;
    btnSelectClick();
    hide();
    return true;
}

void TDbObj::TakeImportedRoute(std::int32_t id) {
    // An import that ends after the window was closed does not choose a route.
    if (isHidden()) return;
    MarkRow(-1);
    Q_EMIT RouteChosen(id, RouteDirection::kForward);
    hide();
}

bool TDbObj::eventFilter(QObject* watched, QEvent* event) {
    if (watched != list_ || event->type() != QEvent::KeyPress) return FloatingWindow::eventFilter(watched, event);
    return lbListObjKeyDown(*static_cast<QKeyEvent*>(event));
}

// True keeps the key from the list; false lets it through, so that Up and Down still move between
// rows.
bool TDbObj::lbListObjKeyDown(const QKeyEvent& event) {
    Q_EMIT OperatorActive();
    const int key = event.key();
    if (key == Qt::Key_Left) {
        // click() does nothing on a disabled button, so Left has no effect while no row is marked
        // or while deleting; btnSelectClick checks for a mark itself.
        retour_->click();
    } else if (key == Qt::Key_Right || key == Qt::Key_Return || key == Qt::Key_Enter) {
        btnSelectClick();
    } else {
        return false;
    }
    return true;
}

}  // namespace kestrova
