/*
 * Runs the window in which a route is planned from a list of stops: the user builds the list, sees
 * a preview on the chart and has the final route created. Port names, options and restrictions
 * live in the manager, the stops in this class. A change of stops refills the grid, starts a
 * preview on the worker and ends in UpdateButtons, which decides from the current state what may
 * be pressed. Creating a route passes through a confirmation, the worker and RouteGenerated, which
 * hands the waypoints to the owner. Opening and hiding the window both reset its state, so nothing
 * planned survives a close.
 */
#include "dialogs/routeplan/croutes_dlg.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QStackedWidget>
#include <cmath>

#include "core/text/formatting.h"
#include "routeservices/route_messages.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/keypad.h"

namespace kestrova {

Q_DECLARE_LOGGING_CATEGORY(RouteGenerationLog)
namespace {

constexpr char kTitle[] = "C-Routes";
constexpr char kQuestion[] =
    "Are you sure you want to generate this route?\nYou will no longer be able to modify the stop list or "
    "restrictions.";
constexpr char kIgnoreDraughtWarning[] =
    "The option 'Ignore Vessel Draught' is selected.\nThe generated route draft will not take vessel draught into "
    "account,\nand should be reviewed carefully before use!";
// Item 0 of the country list. The code recognises it by its index, not by this text.
constexpr char kAllCountries[] = "ALL";
// A port search goes out when the text becomes exactly this long, not at each letter after it.
constexpr int kSearchLength = 3;
constexpr int kShortNameLength = 14;
/// Pixels on each side of the clicked point in which a restriction is hit.
constexpr int kRestrictionReach = 10;
/// Whether the segment between two pixels meets the square of `reach` round `centre`.
bool SegmentMeetsSquare(QPointF a, QPointF b, QPoint centre, int reach) {
    const QRectF square(centre.x() - reach, centre.y() - reach, 2.0 * reach, 2.0 * reach);
    constexpr int kSteps = 64;
    for (int i = 0; i <= kSteps; ++i) {
        if (square.contains(a + (b - a) * (double(i) / kSteps))) return true;
    }
    return false;
}

}  // namespace

// The links are moved into links_ before the body runs, so the body must read links_ and not the
// parameter. own_ship, chart_centre, chart_redraw, centre_chart, language_name and create_route
// may be empty and are tested before use; draught_tenths and prompts are used untested and must be
// supplied.
TCRoutesDlg::TCRoutesDlg(PanelHost& host, RoutePlanLinks links)
    : FloatingWindow(host, "CRoutesDlg", "Create new route with C-Routes"), links_(std::move(links)) {
    EditRouteName = Named<QLineEdit>("EditRouteName");
    RadioButtonToCurrent = MakeRadioButton("RadioButtonToCurrent", "Present Vessel Position");
    RadioButtonToSpecified = MakeRadioButton("RadioButtonToSpecified", "Pos");
    RadioButtonToPort = MakeRadioButton("RadioButtonToPort", "Country");
    edLat = Named<QLineEdit>("edLat");
    edLon = Named<QLineEdit>("edLon");
    ComboBoxToCountry = MakeComboBox("ComboBoxToCountry", {});
    ComboBoxToPort = MakeComboBox("ComboBoxToPort", {});
    // Must come before the event filters are installed: a combo box has no line edit until it is
    // editable.
    ComboBoxToPort->setEditable(true);
    // The port is searched for by typing its name: a click into the field must leave the keys there.
    ComboBoxToPort->setFocusPolicy(Qt::StrongFocus);
    // Without this, Enter would add the typed text as an item that Ports lacks, and an index in
    // the field would no longer be an index into Ports.
    ComboBoxToPort->setInsertPolicy(QComboBox::NoInsert);
    SpeedButtonToPortInfo = MakeToggle("SpeedButtonToPortInfo", "Info", "Details of the port");
    ButtonAddWP = MakeButton("ButtonAddWP", "Add ▶", "Add the stop to the list");
    StringGridStops = new StopGrid(links_.colours);
    SpdBtnSelInfo = MakeToggle("SpdBtnSelInfo", "Info", "Details of the chosen port stop");
    ButtonSelUp = MakeButton("ButtonSelUp", "▲", "Move the stop up");
    ButtonSelDown = MakeButton("ButtonSelDown", "▼", "Move the stop down");
    ButtonSelDel = MakeButton("ButtonSelDel", "✕", "Delete the stop");
    SpdBtnNewRestrict = MakeToggle("SpdBtnNewRestrict", "Add", "Draw restrictions on the chart: two clicks each");
    SpdBtnDelRestrict = MakeToggle("SpdBtnDelRestrict", "Del", "Click restrictions on the chart to delete them");
    SpeedButtonMore = MakeToggle("SpeedButtonMore", "More Options...");
    SpeedButtonKey = MakeToggle("SpeedButtonKey", "Keyboard");
    ButtonGenerate = MakeButton("ButtonGenerate", "CREATE ROUTE");
    // Stays off until UpdateButtons finds stops that can be planned.
    ButtonGenerate->setEnabled(false);
    ButtonCancel = MakeButton("ButtonCancel", "Cancel");
    PanelGenWait = MakeLabel("PanelGenWait", "Generating Preview...", TextStyle::kHeading);
    PanelGenWait->setAlignment(Qt::AlignCenter);
    PanelGenWait->hide();

    TabSheetInfo = new PortDetailsPage;
    TabSheetMore = new RouteOptionsPage(links_.manager);
    iKeyBoard1 = new Keypad("iKeyBoard1", KeypadLayout::kEnglish);
    iKeyBoard2 = new Keypad("iKeyBoard2", KeypadLayout::kNorwegian);
    TabSheetKey = new QWidget;
    TabSheetKey->setObjectName("TabSheetKey");
    // Both keypads share one page; SpeedButtonKeyClick shows the one that suits the language.
    TabSheetKey->setLayout(Column({iKeyBoard1, iKeyBoard2}));

    PageControlBottom = Named<QStackedWidget>("PageControlBottom");
    for (QWidget* page : std::initializer_list<QWidget*>{TabSheetInfo, TabSheetMore, TabSheetKey})
        PageControlBottom->addWidget(page);
    PageControlBottom->hide();

    auto* stops = new QGroupBox;
    stops->setTitle(" New Stop ");
    stops->setObjectName("GroupBoxAddStop");
    stops->setLayout(
        Column({RadioButtonToCurrent, Row({RadioButtonToSpecified, edLat, edLon}),
                Row({RadioButtonToPort, ComboBoxToCountry, kStretch}), Row({ComboBoxToPort, SpeedButtonToPortInfo})}));
    Body()->addLayout(Column({
        Form({{MakeCaption("LabelRouteName", "Route name"), EditRouteName}}),
        Row({stops, Column({ButtonAddWP, kStretch}),
             Column({StringGridStops, Row({SpdBtnSelInfo, ButtonSelUp, ButtonSelDown, ButtonSelDel})})}),
        Row({MakeCaption("LabelRestrictions", "Restrictions"), SpdBtnNewRestrict, SpdBtnDelRestrict, kStretch,
             SpeedButtonMore, SpeedButtonKey}),
        PanelGenWait,
        ButtonRow({ButtonGenerate, ButtonCancel}),
        PageControlBottom,
    }));

    // The window is as large as its pages need, and no larger.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    RadioButtonToPort->setChecked(true);
    // The signal `clicked` comes from the user's press and not from setChecked, so code that sets
    // a button itself must call UpdateButtons or the matching handler afterwards.
    for (QRadioButton* radio : {RadioButtonToCurrent, RadioButtonToSpecified, RadioButtonToPort})
        connect(radio, &QRadioButton::clicked, this, &TCRoutesDlg::UpdateButtons);
    connect(EditRouteName, &QLineEdit::textChanged, this, &TCRoutesDlg::UpdateButtons);
    connect(StringGridStops, &QTableWidget::itemSelectionChanged, this, [this] {
        StringGridStops->PaintRows();
        UpdateButtons();
    });
    connect(ComboBoxToCountry, &QComboBox::activated, this, &TCRoutesDlg::ComboBoxToCountryChange);
    connect(ComboBoxToPort, &QComboBox::activated, this, &TCRoutesDlg::ComboBoxToPortSelect);
    // Typed keys reach the combo, which hands them to its line edit past any filter; tests may send them to either.
    ComboBoxToPort->installEventFilter(this);
    ComboBoxToPort->lineEdit()->installEventFilter(this);
    for (QLineEdit* field : {edLat, edLon, EditRouteName}) field->installEventFilter(this);
    // `textEdited` is not sent for setText, so positions written by FormShow and ShowPointPosition
    // are not parsed back from their formatted text.
    connect(edLat, &QLineEdit::textEdited, this, &TCRoutesDlg::ParsePosition);
    connect(edLon, &QLineEdit::textEdited, this, &TCRoutesDlg::ParsePosition);
    connect(SpeedButtonToPortInfo, &QPushButton::clicked, this, &TCRoutesDlg::PortInfoToggled);
    connect(SpdBtnSelInfo, &QPushButton::clicked, this, &TCRoutesDlg::StopInfoToggled);
    connect(TabSheetInfo->ChartButton(), &QPushButton::clicked, this, [this] {
        if (links_.centre_chart) links_.centre_chart(DetailsPosition);
    });
    connect(ButtonAddWP, &QPushButton::clicked, this, &TCRoutesDlg::ButtonAddWPClick);
    connect(ButtonSelUp, &QPushButton::clicked, this, [this] { MoveStop(-1); });
    connect(ButtonSelDown, &QPushButton::clicked, this, [this] { MoveStop(1); });
    connect(ButtonSelDel, &QPushButton::clicked, this, &TCRoutesDlg::ButtonSelDelClick);
    // Both presses and releases drop a half drawn restriction, so the next drawing begins with its
    // first click.
    connect(SpdBtnNewRestrict, &QPushButton::clicked, this, [this](bool down) {
        if (down) ReleaseGroupExcept(SpdBtnNewRestrict);
        RestrictionPickState = down ? RestrictionClick::kStart : RestrictionClick::kOff;
        restriction_start.reset();
        UpdateButtons();
    });
    connect(SpdBtnDelRestrict, &QPushButton::clicked, this, [this](bool down) {
        if (down) ReleaseGroupExcept(SpdBtnDelRestrict);
        deleting_restrictions = down;
        UpdateButtons();
    });
    connect(SpeedButtonMore, &QPushButton::clicked, this, &TCRoutesDlg::MoreToggled);
    connect(SpeedButtonKey, &QPushButton::clicked, this, [this](bool down) {
        if (down) ReleaseGroupExcept(SpeedButtonKey);
        SpeedButtonKeyClick();
    });
    connect(TabSheetMore, &RouteOptionsPage::PreviewWanted, this, &TCRoutesDlg::RefreshPreview);
    // Ignoring the draught changes the stop markers, whether a route may be created and the
    // planned legs, so all three are renewed.
    connect(TabSheetMore, &RouteOptionsPage::DraughtIgnoredChanged, this, [this] {
        FillStopGrid();
        UpdateButtons();
        RefreshPreview();
    });
    connect(TabSheetMore, &RouteOptionsPage::PassageShown, this, [this] {
        if (links_.chart_redraw) links_.chart_redraw();
    });
    connect(ButtonGenerate, &QPushButton::clicked, this, &TCRoutesDlg::ButtonGenerateClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QWidget::hide);
    // After the constructor, the wait label is shown and hidden by this signal alone.
    connect(&worker_, &RoutePlanWorker::BusyChanged, PanelGenWait, &QWidget::setVisible);
}

TCRoutesDlg::~TCRoutesDlg() = default;

// The reset comes before the signal, so whoever hears VisibilityChanged finds the window already
// in its new state. hideEvent keeps the same order.
void TCRoutesDlg::showEvent(QShowEvent* event) {
    FloatingWindow::showEvent(event);
    FormShow();
    Q_EMIT VisibilityChanged(true);
}

void TCRoutesDlg::hideEvent(QHideEvent* event) {
    FloatingWindow::hideEvent(event);
    FormHide();
    Q_EMIT VisibilityChanged(false);
}

// Gives the window a fresh start each time it opens, but does nothing unless attached. The draught
// goes to the manager before anything is planned, and DraughtChanged relies on this by ignoring
// changes while the window is hidden.
void TCRoutesDlg::FormShow() {
    if (!IsAttached()) return;
    Manager()->ApplyDraught(links_.draught_tenths() * 0.1);
    Manager()->SetParameters();
    ShowPage(nullptr);
    EditRouteName->clear();
    const auto centre = links_.chart_centre ? links_.chart_centre() : std::nullopt;
    // With no chart centre the position is left unset, which keeps the add button off for a
    // specified position.
    SpecifiedPosition = centre.value_or(GeoPoint{});
    if (centre) {
        edLat->setText(FormatLatitude(*centre));
        edLon->setText(FormatLongitude(*centre));
    }
    DetailsPosition = {};
    // The value -1 matches no real item, so ComboBoxToCountryChange below sees "ALL" as newly
    // chosen and empties the port field before it lists the ports.
    LastCountryIndex = -1;
    LastSearchLength = 0;
    LastPortIndex = -1;
    RadioButtonToSpecified->setText("Pos");
    RadioButtonToPort->setChecked(true);
    for (QPushButton* toggle : {SpeedButtonToPortInfo, SpeedButtonMore, SpeedButtonKey}) toggle->setChecked(false);

    TabSheetMore->FillOptions();

    ComboBoxToCountry->clear();
    std::vector<QString> countries;
    if (Manager()->GetCountries(&countries) == kResultOk) {
        ComboBoxToCountry->addItem(kAllCountries);
        for (const QString& country : countries) ComboBoxToCountry->addItem(country);
    }
    PortSearchText.clear();
    ComboBoxToCountry->setCurrentIndex(0);
    ComboBoxToCountryChange();

    TabSheetMore->FillPassages();

    ComboBoxToPort->setFocus();
    // Restrictions go before UpdateButtons runs, since it reads them to decide whether deleting is
    // possible.
    Manager()->ClearRestrictions();
    SpdBtnNewRestrict->setChecked(false);
    SpdBtnDelRestrict->setChecked(false);
    RestrictionPickState = RestrictionClick::kOff;
    deleting_restrictions = false;
    FillStopGrid();
    UpdateButtons();
    if (links_.chart_redraw) links_.chart_redraw();
}

void TCRoutesDlg::FormHide() {
    // The job is cancelled before the stops and legs are cleared. generating_ is reset by hand,
    // because otherwise it is RouteGenerated that clears it, and the create button would stay off
    // when the window opens again.
    worker_.Cancel();
    generating_ = false;
    Ports.clear();
    ComboBoxToPort->clear();
    Stops.clear();
    FillStopGrid();
    // The manager may be gone by the time the window hides, so the window's own lists are emptied
    // without it.
    if (Manager()) {
        Manager()->PassageShape.clear();
        Manager()->PassageShapeShown = false;
        Manager()->Legs.clear();
        Manager()->ClearRestrictions();
    }
    SpdBtnNewRestrict->setChecked(false);
    SpdBtnDelRestrict->setChecked(false);
    RestrictionPickState = RestrictionClick::kOff;
    deleting_restrictions = false;
    if (links_.chart_redraw) links_.chart_redraw();
}

// Compares tenths with whole units, hence the factor 10. A draught of 85 is too much for a depth
// of 8 (85 > 80) but not for 9 (85 < 90). A depth of -1 means that none is known and never counts
// as too shallow.
bool TCRoutesDlg::IsTooShallow(const TCRoutesStop& stop) const {
    return stop.max_depth != -1 && links_.draught_tenths() > 10 * stop.max_depth;
}

// Gives 0 for a stop that is deep enough, 1 for an unknown depth or a shallow stop whose draught
// is ignored, and 2 for a shallow stop that blocks the route. With no manager, a shallow stop is
// marked 1.
int TCRoutesDlg::StopMarker(const TCRoutesStop& stop) const {
    if (stop.max_depth == -1) return 1;
    if (!IsTooShallow(stop)) return 0;
    return !Manager() || Manager()->IgnoreDraft ? 1 : 2;
}

// Must follow every change to Stops and to what StopMarker reads: the draught and the manager's
// IgnoreDraft.
void TCRoutesDlg::FillStopGrid() {
    StringGridStops->Fill(Stops, [this](const TCRoutesStop& stop) { return StopMarker(stop); });
}

// Gives an index into Stops, or a negative number when no stop is chosen. Callers index Stops
// after testing for negative alone, so the result must stay below the size passed here.
int TCRoutesDlg::CurrentRow() const {
    return StringGridStops->CurrentStop(Stops.size());
}

void TCRoutesDlg::SelectRow(int row) {
    StringGridStops->SelectStop(row);
}

// Works everything out afresh from the present state, so it can be called after any change and in
// any number. Call it last, once the stops, the port choice and the restrictions have their new
// values.
void TCRoutesDlg::UpdateButtons() {
    const int row = CurrentRow();
    const int count = static_cast<int>(Stops.size());
    SpdBtnSelInfo->setEnabled(row >= 0 && Stops[static_cast<std::size_t>(row)].kind == StopKind::kPort);
    ButtonSelUp->setEnabled(row > 0 && count >= 2);
    ButtonSelDown->setEnabled(row >= 0 && count >= 2 && row < count - 1);
    ButtonSelDel->setEnabled(row >= 0);

    // Deleting needs at least one restriction and the drawing button up. When the last restriction
    // is deleted, this pops the delete button and ends its mode.
    const bool may_delete = !SpdBtnNewRestrict->isChecked() && Manager() && !Manager()->Restrictions.empty();
    SpdBtnDelRestrict->setEnabled(may_delete);
    if (!may_delete) {
        SpdBtnDelRestrict->setChecked(false);
        deleting_restrictions = false;
    }
    if (SpdBtnDelRestrict->isChecked()) {
        SpdBtnNewRestrict->setChecked(false);
        SpdBtnNewRestrict->setEnabled(false);
        RestrictionPickState = RestrictionClick::kOff;
    } else {
        SpdBtnNewRestrict->setEnabled(true);
    }

    // With no own ship link the position is unset, so the present position cannot be added.
    const GeoPoint ship = links_.own_ship ? links_.own_ship() : GeoPoint{};
    ButtonAddWP->setEnabled((RadioButtonToCurrent->isChecked() && ship.IsSet()) ||
                            (RadioButtonToPort->isChecked() && ComboBoxToPort->currentIndex() >= 0 &&
                             ComboBoxToPort->currentIndex() < static_cast<int>(Ports.size())) ||
                            (RadioButtonToSpecified->isChecked() && SpecifiedPosition.IsSet()));

    const bool draught_lifted = IsAttached() && Manager()->IgnoreDraft;
    // Depth matters for port stops alone, and not while the draught is ignored.
    const auto shallow = [&](const TCRoutesStop& stop) {
        return stop.kind == StopKind::kPort && IsTooShallow(stop) && !draught_lifted;
    };
    bool generate = false;
    if (count == 1) {
        const TCRoutesStop& only = Stops.front();
        // A lone specified position cannot be planned to: only a port is a destination by itself.
        generate = only.kind == StopKind::kPort && only.position != ship && !shallow(only);
    } else if (count >= 2) {
        // At least one stop must lie away from the first. Stops A, A give no route, while A, B, A
        // do, so a round trip is allowed.
        const bool moves = std::any_of(Stops.begin() + 1, Stops.end(), [&](const TCRoutesStop& stop) {
            return stop.position != Stops.front().position;
        });
        generate = moves && std::none_of(Stops.begin(), Stops.end(), shallow);
    }
    // generating_ keeps a second route from being asked for while the first is on its way.
    ButtonGenerate->setEnabled(generate && !generating_);
}

// Keeps the given position as it is, rather than what the formatted text would parse back to. The
// choice among the radio buttons is left alone.
void TCRoutesDlg::ShowPointPosition(GeoPoint position) {
    edLat->setText(FormatLatitude(position));
    edLon->setText(FormatLongitude(position));
    SpecifiedPosition = position;
    UpdateButtons();
}

// Both fields must parse and lie in range, with 90 and 180 themselves allowed; otherwise the
// position becomes unset and cannot be added. A latitude of 91 N thus clears the position even
// when the longitude is good. GeoPoint takes the longitude first.
void TCRoutesDlg::ParsePosition() {
    const auto lat = ParseStopCoordinate(edLat->text(), "N", "S");
    const auto lon = ParseStopCoordinate(edLon->text(), "E", "W");
    SpecifiedPosition = lat && lon && std::abs(*lat) <= 90 && std::abs(*lon) <= 180
                            ? GeoPoint{deg2nrm(*lon), deg2nrm(*lat)}
                            : GeoPoint{};
    UpdateButtons();
}

void TCRoutesDlg::AddChartRestriction(GeoPoint start, GeoPoint end) {
    // Two clicks on the same point make no restriction.
    if (!IsAttached() || start == end) return;
    Manager()->AddRestriction(start, end);
    RefreshPreview();
    UpdateButtons();
    if (links_.chart_redraw) links_.chart_redraw();
}

// Deletes at most one restriction per click: the first in list order whose line from points[0] to
// points[3] passes near the click. The caller's `to_pixel` must use the same pixel system as
// `clicked`. Returns false when nothing was hit or the manager refused the deletion.
bool TCRoutesDlg::DeleteChartRestriction(QPoint clicked, const std::function<QPointF(GeoPoint)>& to_pixel) {
    if (!Manager()) return false;
    const auto& restrictions = Manager()->Restrictions;
    for (std::size_t i = 0; i < restrictions.size(); ++i) {
        const auto& points = restrictions[i].points;
        if (!SegmentMeetsSquare(to_pixel(points[0]), to_pixel(points[3]), clicked, kRestrictionReach)) continue;
        // `restrictions` and `points` refer into the manager's own list, so they must not be read
        // after this call; the function returns without going on with the loop.
        if (!Manager()->DeleteRestriction(static_cast<std::int32_t>(i))) return false;
        RefreshPreview();
        if (links_.chart_redraw) links_.chart_redraw();
        UpdateButtons();
        return true;
    }
    return false;
}

// Replans the legs for the present stops in the background. With no stops there is nothing to
// plan, so a running job is cancelled and the old legs are dropped.
void TCRoutesDlg::RefreshPreview() {
    if (!IsAttached()) return;
    if (Stops.empty()) {
        worker_.Cancel();
        Manager()->Legs.clear();
        return;
    }
    const GeoPoint ship = links_.own_ship ? links_.own_ship() : GeoPoint{};
    worker_.Start(RoutePlanWorker::Kind::kPreview, {Manager()->Planner(), Stops, ship}, [this](RoutePlanAnswer answer) {
        // The answer comes later, when the manager may be gone. A negative result empties the legs
        // and any other is shown, whereas RouteGenerated accepts kResultOk alone.
        if (!Manager()) return;
        Manager()->Legs = answer.result < 0 ? std::vector<TCRoutesLeg>() : std::move(answer.legs);
        StringGridStops->viewport()->update();
        if (answer.result >= 0 && links_.chart_redraw) links_.chart_redraw();
    });
}

void TCRoutesDlg::DraughtChanged() {
    if (!isVisible() || !IsAttached()) return;
    // The link gives tenths, the manager takes whole units: 85 becomes 8.5. ApplyDraught comes
    // before SetParameters here as in FormShow and GenerateAfterQuestion.
    Manager()->ApplyDraught(links_.draught_tenths() * 0.1);
    Manager()->SetParameters();
    FillStopGrid();
    UpdateButtons();
    RefreshPreview();
}

// Refills the port list, either for a country the user picked or for a name begun in the port
// field. For the search "BER" under "ALL", the old list and field are emptied, the ports for "BER"
// are fetched, and "BER" is written back into the field.
void TCRoutesDlg::ComboBoxToCountryChange() {
    const int selected = ComboBoxToCountry->currentIndex();
    // Choosing the same country again changes nothing, but "ALL" goes on, since the text to search
    // for may be different.
    if (selected == LastCountryIndex && selected != 0) return;
    if (selected == 0 && LastCountryIndex != 0) {
        // The field and its list: no port may be listed that `Ports` does not hold.
        Ports.clear();
        ComboBoxToPort->clear();
        ComboBoxToPort->clearEditText();
    }
    // PortSearchText holds the text including the key just pressed, which the field does not have
    // yet. It is empty when the user picked a country, and then the field itself is read.
    QString search = PortSearchText.isEmpty() ? ComboBoxToPort->currentText() : PortSearchText;
    // "ALL" lists every port; a name begun is searched for once it has three letters.
    if (selected <= 0 && !search.isEmpty() && search.size() < kSearchLength) {
        LastCountryIndex = 0;
        PortSearchText.clear();
        return;
    }
    // setChecked does not call the handler, so the details page is closed by hand first.
    if (SpeedButtonToPortInfo->isChecked()) PortInfoToggled(false);
    SpeedButtonToPortInfo->setChecked(false);
    LastCountryIndex = selected;
    ComboBoxToPort->setCurrentIndex(-1);
    // A search counts only under "ALL" and with exactly three characters. "BERGEN" left in the
    // field is dropped here, and the full list is fetched.
    if (selected > 0 || search.size() != kSearchLength) search.clear();
    Ports.clear();
    ComboBoxToPort->clear();
    const QString country = selected > 0 ? ComboBoxToCountry->currentText() : QString();
    if (Manager() && Manager()->GetPorts(&Ports, country, search) == kResultOk) {
        // Item i of the field must be Ports[i]: ButtonAddWPClick takes the port by the chosen
        // index.
        for (const TCRoutesPort& port : Ports) ComboBoxToPort->addItem(port.name);
        // Adding the first item to an empty combo box selects it, so the choice is taken back.
        // This also empties the field, which is why the search text is written after it.
        ComboBoxToPort->setCurrentIndex(-1);
        if (selected <= 0) ComboBoxToPort->setEditText(search);
    }
    UpdateButtons();
    PortSearchText.clear();
}

void TCRoutesDlg::ComboBoxToPortSelect() {
    // With no ports held, an index in the field would point at nothing.
    if (Ports.empty()) return;
    LastPortIndex = ComboBoxToPort->currentIndex();
    if (SpeedButtonToPortInfo->isChecked()) {
        SpeedButtonToPortInfo->setChecked(false);
        ShowPage(nullptr);
    }
    RadioButtonToPort->setChecked(true);
    UpdateButtons();
}

bool TCRoutesDlg::eventFilter(QObject* watched, QEvent* event) {
    // Escape in a field ends there: passed on, it would reach the chart behind, where it ends the editing of a
    // route and closes the route bar.
    const bool is_field = watched == ComboBoxToPort || watched == ComboBoxToPort->lineEdit() || watched == edLat ||
                          watched == edLon || watched == EditRouteName;
    // Escape is caught before the search code, so it leaves PortSearchText untouched.
    if (is_field && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        return true;
    // A key that searched is in the field already, with the ports found.
    if ((watched == ComboBoxToPort || watched == ComboBoxToPort->lineEdit()) && event->type() == QEvent::KeyPress &&
        ComboBoxToPortKeyDown(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return FloatingWindow::eventFilter(watched, event);
}

// Runs before the key reaches the field, so it builds the text the key will give. With "BE" in the
// field, R makes "BER", which starts the search and returns true, as the search has put "BER" in
// the field itself. G then makes "BERG", which searches nothing and returns false, so the field
// takes the key. Qt's codes for A to Z are the capital letters themselves.
bool TCRoutesDlg::ComboBoxToPortKeyDown(int key) {
    PortSearchText = ComboBoxToPort->currentText();
    if (key == Qt::Key_Space || (key >= Qt::Key_A && key <= Qt::Key_Z)) PortSearchText += QChar(key).toUpper();
    if (key == Qt::Key_Comma || key == Qt::Key_Minus || key == Qt::Key_Period) PortSearchText += QChar(key);
    if (ComboBoxToPort->currentIndex() < 0 && LastPortIndex != -1) ComboBoxToPortSelect();
    LastPortIndex = ComboBoxToPort->currentIndex();
    // With a country chosen, its ports are listed already and no search is made.
    if (ComboBoxToCountry->currentIndex() > 0) return false;
    if (PortSearchText.size() < kSearchLength) {
        // A name deleted and begun anew empties the old list. After "BERGEN" the last length is 6,
        // so a lone "O" typed next clears the ports found for the former name.
        if (PortSearchText.isEmpty() || (PortSearchText.size() == 1 && LastSearchLength > kSearchLength)) {
            Ports.clear();
            ComboBoxToPort->clear();
        }
        LastSearchLength = static_cast<int>(PortSearchText.size());
        return false;
    }
    LastSearchLength = static_cast<int>(PortSearchText.size());
    const bool searching_key =
        key == Qt::Key_Space || (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z);
    const bool searches = searching_key && PortSearchText.size() == kSearchLength;
    if (searches) {
        // Makes ComboBoxToCountryChange treat "ALL" as newly chosen, so it clears the old ports
        // before it searches.
        LastCountryIndex = -1;
        ComboBoxToCountryChange();
    }
    PortSearchText.clear();
    return searches;
}

void TCRoutesDlg::ButtonAddWPClick() {
    TCRoutesStop stop;
    const GeoPoint ship = links_.own_ship ? links_.own_ship() : GeoPoint{};
    if (RadioButtonToCurrent->isChecked()) {
        stop = {.kind = StopKind::kPresentPosition, .position = ship, .display_text = RadioButtonToCurrent->text()};
    } else if (RadioButtonToSpecified->isChecked()) {
        stop = {.kind = StopKind::kSpecifiedPosition,
                .position = SpecifiedPosition,
                .display_text = FormatLatitude(SpecifiedPosition) + "  " + FormatLongitude(SpecifiedPosition)};
    } else {
        const int index = ComboBoxToPort->currentIndex();
        if (index < 0 || index >= static_cast<int>(Ports.size())) return;
        const TCRoutesPort& port = Ports[static_cast<std::size_t>(index)];
        // The short name is cut to 14 characters, but display_text keeps the full name, because
        // StopInfoToggled looks the port up by it.
        stop = {.kind = StopKind::kPort,
                .position = port.position,
                .short_name = port.name.left(kShortNameLength),
                .display_text = port.name};
        TCRoutesPortDetails details;
        // A depth of 0 is not taken over. As a real depth it would make the stop too shallow for
        // any draught above 0.
        if (IsAttached() && Manager()->GetPortDetails(port.name, &details) == kResultOk && details.max_depth != 0)
            stop.max_depth = details.max_depth;
    }
    if (stop.kind != StopKind::kPort) stop.short_name = StopShortName(stop.position);
    Stops.push_back(stop);
    FillStopGrid();
    SelectRow(static_cast<int>(Stops.size()) - 1);
    // Empties the port field for the next stop. It must precede UpdateButtons, which then turns
    // the add button off for ports until one is chosen.
    ComboBoxToPort->setCurrentIndex(-1);
    RefreshPreview();
    UpdateButtons();
}

// Swaps the chosen stop with its neighbour, `by` being -1 or 1, and ignores a move past either
// end. The selection follows the stop, so pressing again moves it further.
void TCRoutesDlg::MoveStop(int by) {
    const int row = CurrentRow();
    const int to = row + by;
    if (row < 0 || to < 0 || to >= static_cast<int>(Stops.size())) return;
    std::swap(Stops[static_cast<std::size_t>(row)], Stops[static_cast<std::size_t>(to)]);
    FillStopGrid();
    SelectRow(to);
    RefreshPreview();
    UpdateButtons();
}

void TCRoutesDlg::ButtonSelDelClick() {
    const int row = CurrentRow();
    if (Stops.size() == 1) {
        Stops.clear();
    } else if (row >= 0) {
        Stops.erase(Stops.begin() + row);
    }
    FillStopGrid();
    // Chooses the stop above the deleted one, or the new first one: deleting row 2 selects row 1,
    // deleting row 0 selects row 0.
    if (!Stops.empty()) SelectRow(std::max(row - 1, 0));
    RefreshPreview();
    UpdateButtons();
}

// A null page closes the lower part of the window. The window is then fitted to what is left.
void TCRoutesDlg::ShowPage(QWidget* page) {
    PageControlBottom->setVisible(page != nullptr);
    if (page) PageControlBottom->setCurrentWidget(page);
    // The layout learns of the hidden page only when it is next laid out.
    layout()->invalidate();
    layout()->activate();
    resize(sizeHint());
}

// setChecked does not send `clicked`, so what each button's release would do is done here: drawing
// and deleting modes end, and the shown passage leaves the chart. The page itself is left to the
// caller, as is SpeedButtonToPortInfo, which is not in this group.
void TCRoutesDlg::ReleaseGroupExcept(QPushButton* kept) {
    // At most one of these is down.
    for (QPushButton* toggle : {SpeedButtonMore, SpeedButtonKey, SpdBtnNewRestrict, SpdBtnSelInfo, SpdBtnDelRestrict}) {
        if (toggle == kept || !toggle->isChecked()) continue;
        toggle->setChecked(false);
        if (toggle == SpdBtnNewRestrict) RestrictionPickState = RestrictionClick::kOff;
        if (toggle == SpdBtnDelRestrict) deleting_restrictions = false;
        if (toggle == SpeedButtonMore && Manager()) {
            Manager()->PassageShape.clear();
            Manager()->PassageShapeShown = false;
            if (links_.chart_redraw) links_.chart_redraw();
        }
    }
}

void TCRoutesDlg::ShowPortDetails(const TCRoutesPortDetails& details) {
    // Kept for the chart button on the details page, which centres the chart here.
    DetailsPosition = details.position;
    TabSheetInfo->ShowPortDetails(details);
    ShowPage(TabSheetInfo);
}

void TCRoutesDlg::PortInfoToggled(bool down) {
    if (!down) return ShowPage(nullptr);
    // The options page goes, and the chosen passage with it.
    if (SpeedButtonMore->isChecked()) {
        SpeedButtonMore->setChecked(false);
        // Closes the open page as well, so it has to run before the details are shown.
        MoreToggled(false);
    }
    SpdBtnSelInfo->setChecked(false);
    TCRoutesPortDetails details;
    const QString name = ComboBoxToPort->currentIndex() >= 0 ? ComboBoxToPort->currentText() : QString();
    if (Manager() && !name.isEmpty() && Manager()->GetPortDetails(name, &details) >= 0) ShowPortDetails(details);
}

void TCRoutesDlg::StopInfoToggled(bool down) {
    if (!down) return ShowPage(nullptr);
    ReleaseGroupExcept(SpdBtnSelInfo);
    SpeedButtonToPortInfo->setChecked(false);
    const int row = CurrentRow();
    TCRoutesPortDetails details;
    if (Manager() && row >= 0 && Stops[static_cast<std::size_t>(row)].kind == StopKind::kPort &&
        !Stops[static_cast<std::size_t>(row)].display_text.isEmpty() &&
        Manager()->GetPortDetails(Stops[static_cast<std::size_t>(row)].display_text, &details) >= 0)
        ShowPortDetails(details);
}

void TCRoutesDlg::MoreToggled(bool down) {
    if (down) {
        // The port details button lies outside the group and is released separately.
        ReleaseGroupExcept(SpeedButtonMore);
        SpeedButtonToPortInfo->setChecked(false);
        return ShowPage(TabSheetMore);
    }
    ShowPage(nullptr);
    // Leaving the options takes the chosen passage off the chart.
    if (!Manager()) return;
    Manager()->PassageShape.clear();
    Manager()->PassageShapeShown = false;
    if (links_.chart_redraw) links_.chart_redraw();
}

void TCRoutesDlg::SpeedButtonKeyClick() {
    if (!SpeedButtonKey->isChecked()) return ShowPage(nullptr);
    // The language name is compared without regard to case; any other name, or no link, gives the
    // English keypad.
    const bool norwegian = links_.language_name && links_.language_name().compare("norsk", Qt::CaseInsensitive) == 0;
    iKeyBoard1->setVisible(!norwegian);
    iKeyBoard2->setVisible(norwegian);
    ShowPage(TabSheetKey);
}

void TCRoutesDlg::ButtonGenerateClick() {
    // The answer may come after the state has changed, so GenerateAfterQuestion checks the stops
    // again.
    links_.prompts->Confirm(kTitle, kQuestion, [this] { GenerateAfterQuestion(); });
}

void TCRoutesDlg::GenerateAfterQuestion() {
    if (!IsAttached() || Stops.empty() || (Stops.size() == 1 && Stops.front().kind != StopKind::kPort)) return;
    Manager()->ApplyDraught(links_.draught_tenths() * 0.1);
    Manager()->SetParameters();
    const GeoPoint ship = links_.own_ship ? links_.own_ship() : GeoPoint{};
    // Made now from the stops being planned and carried along with the job, so later edits to the
    // list cannot change it.
    const QString default_name = DefaultRouteName(Stops, ship);
    // A lone stop is sailed to from where she is; a present position stop is where she was when it was added.
    const std::optional<GeoPoint> planned_from = Stops.size() == 1 ? std::optional(ship)
                                                 : Stops.front().kind == StopKind::kPresentPosition
                                                     ? std::optional(Stops.front().position)
                                                     : std::nullopt;
    // Set before the job starts, so the create button is off while it runs.
    generating_ = true;
    UpdateButtons();
    worker_.Start(RoutePlanWorker::Kind::kRoute, {Manager()->Planner(), Stops, ship},
                  [this, default_name, planned_from](RoutePlanAnswer answer) {
                      RouteGenerated(std::move(answer), default_name, planned_from);
                  });
}

void TCRoutesDlg::RouteGenerated(RoutePlanAnswer answer, const QString& default_name,
                                 std::optional<GeoPoint> planned_from) {
    generating_ = false;
    // The window stays when the operator keeps the monitored route: the plan may be created again.
    UpdateButtons();
    // Unlike a preview, a route needs exactly kResultOk. The operator sees the report's own
    // reason, or a text for the result code if it gives none.
    if (answer.result != kResultOk) {
        // The window stays with its stops, so that the officer can change them and try again.
        const QString why =
            answer.report.failure.isEmpty() ? GenerationErrorText(answer.result) : answer.report.failure;
        return links_.prompts->Tell(PromptIcon::Error, "C-Routes Error", why);
    }
    // One review box tells all of it, once the route is entered.
    QStringList review;
    if (Manager() && Manager()->IgnoreDraft) review << kIgnoreDraughtWarning;
    for (const QString& line : answer.report.narrowed + answer.report.warnings) {
        // Also in the log, where the watch's record keeps what the officer was told of the route.
        qCInfo(RouteGenerationLog).noquote() << line;
        review << line;
    }
    const QString typed = EditRouteName->text().trimmed();
    // A name of blanks counts as none and gives way to the default. Either one is cut to 30
    // characters.
    const QString name = (typed.isEmpty() ? default_name : typed).left(30);
    if (!links_.create_route) return;
    // The window does not close itself here: the owner is given the means to hide it and decides
    // when. Hiding clears the stops through FormHide.
    links_.create_route(name, std::move(answer.waypoints), planned_from, std::move(review), [this] { hide(); });
}

}  // namespace kestrova
