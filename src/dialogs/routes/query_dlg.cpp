/*
 * Shows the details of one object, route point or track point and lets them be edited: name,
 * notes, fill, time, warning, picture link and route tags. ShowObject and ShowRoute first have
 * BuildInfoText store the former subject, then Open sets subject_ and FormActivate fills the
 * controls from what store_ describes. Typed changes wait in the controls until another subject
 * opens or the window hides; a changed picture link is stored at once by StoreNow. Store is given
 * details_, as last described, beside Entered(), as the controls stand now, so details_ must not
 * follow the typing.
 */
#include "dialogs/routes/query_dlg.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimeEdit>

#include "core/language/language_file.h"
#include "dialogs/routes/obj_pic.h"
#include "userdata/tracks/track_points.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/keypad.h"
#include "widgets/controls/number_field.h"
#include "widgets/windows/file_chooser.h"

namespace kestrova {
namespace {

constexpr char kAddPicture[] = "Add Picture";
constexpr char kShowPicture[] = "Show Picture";
constexpr const char* kBadLinkTitle = "Removing invalid Picture link";
constexpr int kDataWidth = 340;
// Four controls with the three gaps between them, as many rows as the route's tags have, which
// take the note's place.
constexpr int kNoteHeight = 4 * kControlHeight + 3 * kGap;

}  // namespace

int ObjectKeyboardWidth(int screen_width) {
    constexpr int kNarrowest = 280;
    constexpr int kOnNarrowScreens = 320;
    // A quarter of 1920 is 480. A quarter below 280, as on a screen 1024 wide (256), is replaced
    // by 320 rather than 280.
    const int quarter = screen_width / 4;
    return quarter < kNarrowest ? kOnNarrowScreens : quarter;
}

TQueryDlg::TQueryDlg(PanelHost& host, const RouteWindowContext& context, TObjPic& viewer)
    : FloatingWindow(host, "QueryDlg", {}),
      context_(context),
      viewer_(viewer),
      store_(context.data, context.routes, context.settings, context.clock),
      name_(Named<QLineEdit>("Text")),
      data_(MakeLabel("ObjData")),
      warning_(MakeCheckBox("ckWarning", "Warning before wp.")),
      minutes_(MakeRadioButton("rbMinutes", "Minutes")),
      miles_(MakeRadioButton("rbNm", "NM")),
      warning_value_(new NumberField("seMinutes", {.maximum = 1440})),
      fill_(MakeCheckBox("ckFill", "Fill")),
      time_(Named<QTimeEdit>("dtTime")),
      note_(Named<QPlainTextEdit>("ObjInfo")),
      route_info_(Named<QWidget>("pnRouteInfo")),
      from_(Named<QLineEdit>("edFR")),
      to_(Named<QLineEdit>("edTO")),
      owner_(Named<QLineEdit>("edOW")),
      tag_(Named<QLineEdit>("edTG")),
      picture_button_(MakeButton("FileBtn", kAddPicture)),
      add_picture_(kAddPicture),
      show_picture_(kShowPicture),
      route_button_(MakeButton("WpBtn", "Route info")),
      query_button_(MakeButton("QueryBtn", "Query chart")),
      english_keys_(new Keypad("iKeyBoard1", KeypadLayout::kEnglish)),
      norwegian_keys_(new Keypad("iKeyBoard2", KeypadLayout::kNorwegian)) {
    LayOut();
    Connect();
}

void TQueryDlg::LayOut() {
    name_->setMaxLength(kMaxObjectNameLength);
    name_->setToolTip("Displayed text");
    data_->setAlignment(Qt::AlignTop);
    data_->setMinimumWidth(kDataWidth);
    time_->setDisplayFormat("'Time:' HH:mm");
    note_->setToolTip("Additonal text");
    note_->setTabChangesFocus(true);
    note_->setFixedHeight(kNoteHeight);
    route_info_->setLayout(Form({{MakeCaption("txFR", "From:"), from_},
                                 {MakeCaption("txTO", "To:"), to_},
                                 {MakeCaption("txOW", "Owner:"), owner_},
                                 {MakeCaption("txTG", "Tag:"), tag_}}));
    QPushButton* ok = MakeButton("OKBtn", "OK");
    // A row of its own for the fill and the time, which other kinds of object have than legs with a warning: in one
    // row they made the window wider than the chart of a 1280-pixel screen.
    QHBoxLayout* texts =
        Row({Column({Row({MakeCaption("txName", "Name/id"), name_}), data_, kStretch,
                     Row({warning_, warning_value_, minutes_, miles_, kStretch}), Row({fill_, time_, kStretch})})});
    // Notes and route tags share this place; ShowRouteInfo lets one of them show at a time.
    texts->addWidget(note_, 1, Qt::AlignTop);
    texts->addWidget(route_info_, 1, Qt::AlignTop);
    QHBoxLayout* body = Row({Column({texts, ButtonRow({route_button_, picture_button_, query_button_, ok})}),
                             english_keys_, norwegian_keys_});
    body->setStretch(0, 1);
    Body()->addLayout(body);
    SetNorwegian(false);
    FormResize();
    SetDefaultButton(ok);
    connect(ok, &QPushButton::clicked, this, &TQueryDlg::OKBtnClick);
}

void TQueryDlg::Connect() {
    // The clicked signal does not come from setChecked, so FillControls has to call ckWarningClick
    // itself.
    connect(warning_, &QCheckBox::clicked, this, &TQueryDlg::ckWarningClick);
    connect(route_button_, &QPushButton::clicked, this, &TQueryDlg::WpBtnClick);
    connect(picture_button_, &QPushButton::clicked, this, &TQueryDlg::FileBtnClick);
    connect(query_button_, &QPushButton::clicked, this, &TQueryDlg::QueryBtnClick);
    // The viewer drops no link itself; the empty path here clears and stores it.
    connect(&viewer_, &TObjPic::RemovalWanted, this, [this] { SetPicture({}); });
    // Points typed into the point list, or moved on the chart, change what the data text tells.
    connect(&context_.data.picture, &UserPicture::Changed, this, &TQueryDlg::RefreshData);
    // Placed as it shows, on the screen that it shows on.
    connect(this, &FloatingPanel::Shown, this, &TQueryDlg::FormResize);
    connect(this, &FloatingPanel::Hidden, this, &TQueryDlg::FormHide);
}

void TQueryDlg::WpBtnClick() {
    // The route's own tags are kept with its first waypoint, so the window turns to that, what was typed stored.
    const bool wanted = route_info_->isHidden();
    // Slot and click go by value, so they outlive the subject that ShowRoute stores and clears.
    if (wanted && subject_ && subject_->slot && (subject_->part != RoutePart::kWaypoint || subject_->index != 0))
        return ShowRoute(*subject_->slot, RoutePart::kWaypoint, 0, click_);
    ShowRouteInfo(wanted);
    route_info_->isHidden() ? note_->setFocus() : from_->setFocus();
}

void TQueryDlg::QueryBtnClick() {
    // Hiding stores the edits through FormHide; click_ is kept and still names the place to query.
    hide();
    Q_EMIT ChartQueryWanted(click_);
}

void TQueryDlg::OKBtnClick() {
    hide();
}

void TQueryDlg::FormHide() {
    viewer_.hide();
    // Storing first also clears subject_, so MarkTrackPoint then finds no track and takes its mark
    // off the chart.
    BuildInfoText();
    MarkTrackPoint();
    window()->setFocus();
}

void TQueryDlg::FormResize() {
    const int width = ObjectKeyboardWidth(screen()->geometry().width());
    for (QWidget* keys : {english_keys_, norwegian_keys_}) keys->setFixedWidth(width);
}

void TQueryDlg::Translate(const LanguageFile& file) {
    add_picture_ = file.Text("QueryDlg", "6", kAddPicture);
    show_picture_ = file.Text("QueryDlg", "6b", kShowPicture);
    picture_button_->setText(picture_.isEmpty() ? add_picture_ : show_picture_);
}

void TQueryDlg::SetNorwegian(bool norwegian) {
    english_keys_->setVisible(!norwegian);
    norwegian_keys_->setVisible(norwegian);
}

void TQueryDlg::ShowObject(std::int32_t id, GeoPoint click, int point_index) {
    // The former object is stored while the controls, details_ and click_ are still its own.
    BuildInfoText();
    Open({.id = id, .index = point_index}, click);
}

void TQueryDlg::ShowRoute(RouteSlot slot, RoutePart part, int index, GeoPoint click) {
    const R_typ& route = context_.routes.Route(slot);
    const bool critical = part == RoutePart::kCriticalPoint;
    // An index out of range is refused before anything is stored, so the window keeps its present
    // subject.
    if (index < 0 || index >= (critical ? std::ssize(route.critical_points) : route.Count())) return;
    const DetailSubject subject{route.id, index, slot, part,
                                critical ? route.critical_points[index].Pos : route.waypoints[index].Pos};
    BuildInfoText();
    Open(subject, click);
}

// Point numbers count from 1, and 0 means the object as a whole: for a line, 5 gives index 4, and
// 0 and 1 both give index 0. Without a click the object's start serves as the place. A route is
// shown only if one of the route slots holds it; otherwise nothing opens.
void TQueryDlg::ShowStored(std::int32_t id, int point_number, std::optional<GeoPoint> click) {
    const PictureObject* object = context_.data.picture.Find(id);
    if (!object) return;
    const GeoPoint place = click.value_or(object->start);
    if (object->record.kind != ObjectKind::kRoute) return ShowObject(id, place, std::max(0, point_number - 1));

    for (const RouteSlot slot : {context_.routes.current, RouteSlot::kPrimary, RouteSlot::kSecondary}) {
        const R_typ& route = context_.routes.Route(slot);
        if (point_number == 0 && route.id == id) return ShowRoute(slot, RoutePart::kWaypoint, 0, place);
        for (int index = 0; index < route.Count(); ++index) {
            const WP_typ& point = route.waypoints[index];
            // Number counts from 0 and point_number from 1, so a waypoint with Number 2 answers to
            // 3. Critical points, further down, carry a number that is compared as it is.
            if (point.ObjectId == id && point.Number + 1 == point_number &&
                point.leg_type != LegType::kGreatCirclePiece) {
                return ShowRoute(slot, RoutePart::kWaypoint, index, place);
            }
        }
        for (int index = 0; index < std::ssize(route.critical_points); ++index) {
            const CriticalPoint& point = route.critical_points[index];
            if (point.ObjectId == id && point.point_number == point_number) {
                return ShowRoute(slot, RoutePart::kCriticalPoint, index, place);
            }
        }
    }
}

// Such a point is shown for reading: with no subject and empty details the name, note and picture
// controls are disabled, and hiding stores nothing.
void TQueryDlg::ShowTrackPoint(const OwnTrackPoint& point, int index, bool secondary) {
    BuildInfoText();
    click_ = point.position;
    details_ = {};
    setWindowTitle(secondary ? "Secondary Past Track" : "Past Track");
    data_->setText(TrackPointText(point, index, context_.settings.time_zone));
    FillControls();
    ShowRouteInfo(false);
    show();
    MarkTrackPoint();
}

void TQueryDlg::Open(const DetailSubject& subject, GeoPoint click) {
    viewer_.hide();
    subject_ = subject;
    click_ = click;
    FormActivate();
    // FormActivate clears the subject when the store cannot describe it; hiding then has nothing
    // to store.
    if (!subject_) return hide();
    const bool whole_route = subject.slot && subject.part == RoutePart::kWaypoint && subject.index == 0;
    ShowRouteInfo(whole_route);
    show();
    MarkTrackPoint();
    // Notes are what is written here most; while the route's own tags show, they come first.
    route_info_->isHidden() ? note_->setFocus() : from_->setFocus();
}

// Keeps QueriedTrackId and MarkedTrackPoint in step with what the window shows, asking for a
// redraw only when one of them changes. Index 4 reads point 5, as the database counts from 1. A
// hidden window, or a subject that is no track, gives id 0 and no mark.
void TQueryDlg::MarkTrackPoint() {
    std::optional<TrackPointMark> mark;
    const PictureObject* object = subject_ ? context_.data.picture.Find(subject_->id) : nullptr;
    const bool track = isVisible() && object && object->record.kind == ObjectKind::kTrack;
    const std::int32_t queried = track ? subject_->id : 0;
    if (std::exchange(context_.interaction.QueriedTrackId, queried) != queried) context_.requests.RedrawPending.Set();
    if (track && context_.settings.track_show_flags) {
        if (const auto point = context_.data.database.Point(subject_->id, subject_->index + 1)) {
            const OwnTrackPoint shown = ToTrackPoint(*point);
            mark = TrackPointMark{.position = click_, .course = shown.course, .time = shown.time};
        }
    }
    std::optional<TrackPointMark>& marked = context_.interaction.MarkedTrackPoint;
    if (mark == marked) return;
    marked = mark;
    context_.requests.RedrawPending.Set();
}

void TQueryDlg::FormActivate() {
    const std::optional<DetailSheet> description = store_.Describe(*subject_);
    if (!description) return subject_.reset();
    // details_ keeps what the store described, while the mending below works on a copy, so that
    // Store is given the old and the new apart.
    details_ = description->details;
    setWindowTitle(description->caption);
    data_->setText(description->data);
    FillControls();

    // What is mended here is stored at once, so that the record no longer holds it whatever happens next.
    TaggedInfo info = details_.info;
    bool mended = TakeInlinePicture(info);
    // FillControls has already put the unmended text in the note.
    if (mended) note_->setPlainText(info.text);
    picture_ = info.picture;
    if (!picture_.isEmpty() && !QFileInfo::exists(picture_)) {
        picture_.clear();
        mended = true;
        // The route's own tags travel to other consoles and programs; a picture of theirs that is not here is let go
        // without a word.
        const bool route_tags = subject_->slot && subject_->part == RoutePart::kWaypoint && subject_->index == 0;
        if (!route_tags) {
            context_.prompts.Tell(PromptIcon::Information, kBadLinkTitle, "Link to missing picture file removed.");
        }
    }
    picture_button_->setText(picture_.isEmpty() ? add_picture_ : show_picture_);
    if (mended) StoreNow();
}

void TQueryDlg::StoreNow() {
    if (!subject_) return;
    // The signal goes out only for a route, and only when Store reports true.
    if (store_.Store(*subject_, details_, Entered(), click_) && subject_->slot) Q_EMIT RouteEdited();
    // What the window shows is now what is stored, its time of change too: hiding it stores nothing more.
    const std::optional<DetailSheet> description = store_.Describe(*subject_);
    if (!description) return;
    details_ = description->details;
    setWindowTitle(description->caption);
    data_->setText(description->data);
}

// Renews just the title and the data text. The typed fields and details_ stay, so pending edits
// are neither lost nor taken for stored.
void TQueryDlg::RefreshData() {
    if (isHidden() || !subject_) return;
    const std::optional<DetailSheet> description = store_.Describe(*subject_);
    if (!description) return;
    setWindowTitle(description->caption);
    data_->setText(description->data);
}

// Works without a subject too, as ShowTrackPoint needs. Optional details decide which controls
// show: an object without a fill or a time hides that control.
void TQueryDlg::FillControls() {
    const bool is_route = subject_ && subject_->slot;
    for (QWidget* control : std::initializer_list<QWidget*>{name_, note_, picture_button_}) {
        control->setEnabled(subject_.has_value());
    }
    name_->setText(details_.name);
    note_->setPlainText(details_.info.text);
    note_->moveCursor(QTextCursor::End);
    from_->setText(details_.info.route.from);
    to_->setText(details_.info.route.to);
    owner_->setText(details_.info.route.owner);
    tag_->setText(details_.info.route.tag);
    route_button_->setVisible(is_route);
    fill_->setVisible(details_.filled.has_value());
    fill_->setChecked(details_.filled.value_or(false));
    time_->setVisible(details_.time.has_value());
    time_->setTime(details_.time.value_or(QTime(0, 0)));

    const ApproachWarning warning = details_.warning.value_or(ApproachWarning{});
    warning_->setVisible(details_.warning.has_value());
    warning_->setEnabled(is_route && !context_.routes.Route(*subject_->slot).extended);
    // A warning that is off still leaves minutes chosen, so ticking the box starts from that unit.
    warning_->setChecked(warning.mode != WarningMode::kNone);
    (warning.mode == WarningMode::kMiles ? miles_ : minutes_)->setChecked(true);
    warning_value_->setValue(warning.value);
    ckWarningClick();
}

void TQueryDlg::ShowRouteInfo(bool shown) {
    route_info_->setVisible(shown);
    note_->setVisible(!shown);
    // The caption names what the next press brings.
    route_button_->setText(shown ? "WP info" : "Route info");
}

void TQueryDlg::ckWarningClick() {
    for (QWidget* control : std::initializer_list<QWidget*>{warning_value_, minutes_, miles_}) {
        control->setVisible(warning_->isChecked());
        control->setEnabled(warning_->isEnabled());
    }
}

// Starts from details_, so that what has no control here, such as the routing reference, is
// carried over unchanged. A fill, time or warning is taken from its controls only if the object
// had one.
ObjectDetails TQueryDlg::Entered() const {
    ObjectDetails entered = details_;
    entered.name = name_->text();
    entered.info = {{from_->text(), to_->text(), owner_->text(), tag_->text(), details_.info.route.routing_reference},
                    picture_,
                    note_->toPlainText()};
    if (entered.filled) entered.filled = fill_->isChecked();
    if (entered.time) entered.time = time_->time();
    if (entered.warning) {
        // Takes in a number still being typed, which the field has not yet accepted as its value.
        warning_value_->interpretText();
        const WarningMode unit = miles_->isChecked() ? WarningMode::kMiles : WarningMode::kMinutes;
        // An unticked box gives WarningMode::kNone but keeps the number.
        entered.warning = {warning_->isChecked() ? unit : WarningMode::kNone,
                           static_cast<std::uint16_t>(warning_value_->Scaled())};
    }
    return entered;
}

void TQueryDlg::BuildInfoText() {
    // Emptied before storing: signals sent meanwhile find no subject in RefreshData, and a second
    // call, as when the window is hidden later, stores nothing.
    const std::optional<DetailSubject> subject = std::exchange(subject_, std::nullopt);
    if (subject && store_.Store(*subject, details_, Entered(), click_) && subject->slot) Q_EMIT RouteEdited();
}

void TQueryDlg::FileBtnClick() {
    if (picture_.isEmpty()) {
        FileChooser::Choose(Host(),
                            {.title = "Picture file",
                             .folder = context_.folder.Path("info"),
                             .patterns = {"*.png", "*.jpg", "*.jpeg", "*.bmp", "*.ico"}},
                            [this](const QString& path) { SetPicture(path); });
    } else if (!viewer_.Open(picture_)) {
        // The file may have vanished, or no longer be a picture, since the link was shown; the
        // link is then removed at once.
        context_.prompts.Tell(PromptIcon::Warning, kBadLinkTitle, "Missing or invalid picture file!");
        SetPicture({});
    }
}

// Stores at once rather than at hiding; an empty path removes the link.
void TQueryDlg::SetPicture(const QString& path) {
    picture_ = path;
    picture_button_->setText(picture_.isEmpty() ? add_picture_ : show_picture_);
    StoreNow();
}

void TQueryDlg::keyPressEvent(QKeyEvent* event) {
    // Escape keeps typed changes just as OK does, since hiding leads to FormHide, which stores
    // them.
    if (event->key() == Qt::Key_Escape) return hide();
    FloatingWindow::keyPressEvent(event);
}

}  // namespace kestrova
