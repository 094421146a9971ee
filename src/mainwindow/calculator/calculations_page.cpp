/*
 * Works out distance and bearing between two positions, or the second position from the first, and
 * ties departure and arrival times to the result. Both calculations leave their figures in
 * KeptDistance and KeptBearing, and edSpeedChange then brings the time to go and the pickers up to
 * date from the kept distance and the speed. The radio buttons choose which of the two methods
 * supplies those figures and which fields can be typed in. Reset sets the starting values from own
 * ship and the clock. Signals raised by setting the pickers in code are held off with
 * updating_times_.
 */
#include "mainwindow/calculator/calculations_page.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include "core/state/own_ship_state.h"
#include "core/text/formatting.h"
#include "mainwindow/calculator/calculator_fields.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

constexpr int kDatumRows = 15;

// Only aligns the text; the field can still be typed in. The return bearing and the time are made
// read-only by the constructor, and rbRLClick switches the four distance and bearing fields.
QLineEdit* MakeReadout(const QString& name, int characters) {
    QLineEdit* field = MakeField(name, {}, characters);
    field->setAlignment(Qt::AlignRight);
    return field;
}

// Text that is empty or not a number counts as 0, so a half-typed speed is treated like a ship
// that is not moving.
double ReadNumber(const QLineEdit* field) {
    return ParseReal(field->text().trimmed()).value_or(0);
}

}  // namespace

CalculationsPage::CalculationsPage(Links links) : links_(std::move(links)) {
    edFromLat = MakeField("edFromLat", {}, 13);
    edFromLon = MakeField("edFromLon", {}, 13);
    edToLat = MakeField("edToLat", {}, 13);
    edToLon = MakeField("edToLon", {}, 13);
    QStringList datums;
    // Datum numbers start at 1 and combo box indexes at 0, so the page adds 1 when it reads a
    // choice and subtracts 1 when it sets one.
    for (int datum = 1; datum <= GeodeticDatumCount(); ++datum) datums << GetGeodeticDatumTypeName(datum);
    cbFromDatum = MakeComboBox("cbFromDatum", datums, "The datum of the From position");
    cbToDatum = MakeComboBox("cbToDatum", datums, "The datum of the To position");
    cbFromDatum->setMaxVisibleItems(kDatumRows);
    cbToDatum->setMaxVisibleItems(kDatumRows);
    QPushButton* show_from = MakeButton("btnShowFrom", "Pan to pos.", "Centre the chart on the From position");
    QPushButton* show_to = MakeButton("btnShowTo", "Pan", "Centre the chart on the To position");
    QPushButton* centre_from = MakeButton("btnCenterFrom", "Chart center", "The chart's centre as the From position");
    QPushButton* centre_to = MakeButton("btnCenterTo", "Center", "The chart's centre as the To position");

    rbRL = MakeRadioButton("rbRL", "RL", "Rhumb line");
    rbGC = MakeRadioButton("rbGC", "GC", "Great circle");
    edLoxDst = MakeReadout("edLoxDst", 9);
    edGcDst = MakeReadout("edGcDst", 9);
    edLoxBrg = MakeReadout("edLoxBrg", 5);
    edGcBrg = MakeReadout("edGcBrg", 5);
    edRetBrg = MakeReadout("edRetBrg", 5);
    edRetBrg->setReadOnly(true);
    Label5 = MakeCaption("Label5", "NM");
    Label6 = MakeCaption("Label6", "NM");
    ckMeter = MakeCheckBox("ckMeter", "meter", "Distances in metres");
    QPushButton* calc_dist =
        MakeButton("btnCalcDist", "Calculate distance", "Distance and bearing From -> To, into the fields below");
    QPushButton* calc_to =
        MakeButton("btnCalcTo", "Calculate To", "The To position from From, distance and bearing, into To");

    dtFromD = Named<QDateEdit>("dtFromD");
    dtFromH = Named<QTimeEdit>("dtFromH");
    dtToD = Named<QDateEdit>("dtToD");
    dtToH = Named<QTimeEdit>("dtToH");
    for (QDateEdit* date : {dtFromD, dtToD}) {
        date->setCalendarPopup(true);
        date->setDisplayFormat("dd.MM.yyyy");
    }
    for (QTimeEdit* time : {dtFromH, dtToH}) time->setDisplayFormat("HH:mm");
    txNoArrival = MakeCaption("txNoArrival", "None: the ship makes no way");
    txNoArrival->hide();
    edSpeed = MakeField("edSpeed", "10.0", 5);
    edDistTime = MakeReadout("edDistTime", 14);
    edDistTime->setReadOnly(true);

    QGridLayout* times = Form({
        {MakeCaption("txDeparture", "Departure"), dtFromD, dtFromH},
        {MakeCaption("txArrival", "Arrival"), dtToD, dtToH},
        {MakeCaption("txSpeed", "Speed"), edSpeed, MakeCaption("txKt", "kt")},
        {MakeCaption("txTimeToGo", "Time"), edDistTime},
    });
    // In the arrival pickers' place, as high as they are, so that nothing below moves.
    times->addWidget(txNoArrival, 1, 1, 1, 2);
    // The pickers keep their size; what room is left goes beyond them.
    times->setColumnStretch(2, 0);
    times->setColumnStretch(3, 1);
    txNoArrival->setMinimumHeight(dtToD->sizeHint().height());

    // Each calculation sits in the box of what it works out, and says what that is: the To position, or distance and
    // bearing.
    setLayout(Column({
        MakeSection("gbFrom", "From", Form({{edFromLat, edFromLon, cbFromDatum}, {show_from, centre_from}})),
        MakeSection("gbTo", "To", Form({{edToLat, edToLon, cbToDatum}, {show_to, centre_to, calc_to}})),
        MakeSection(
            "gbDist", "Distance and bearing",
            Column({
                Form({
                    {rbRL, edLoxDst, Label5, edLoxBrg, MakeCaption("txLoxDeg", "°")},
                    {rbGC, edGcDst, Label6, edGcBrg, MakeCaption("txGcDeg", "°")},
                    {MakeCaption("txReturn", "Return"), kStretch, kStretch, edRetBrg, MakeCaption("txRetDeg", "°")},
                }),
                Row({ckMeter, kStretch, calc_dist}),
            })),
        times,
        kStretch,
    }));

    connect(show_from, &QPushButton::clicked, this, [this] { btnShowClick(true); });
    connect(show_to, &QPushButton::clicked, this, [this] { btnShowClick(false); });
    connect(centre_from, &QPushButton::clicked, this, [this] { btnCenterClick(true); });
    connect(centre_to, &QPushButton::clicked, this, [this] { btnCenterClick(false); });
    connect(calc_dist, &QPushButton::clicked, this, &CalculationsPage::btnCalcDistClick);
    connect(calc_to, &QPushButton::clicked, this, &CalculationsPage::btnCalcToClick);
    // activated comes only from the operator's choice, so Reset can set the indexes without
    // starting a calculation. A new datum on either side lays off the To position again.
    connect(cbFromDatum, &QComboBox::activated, this, &CalculationsPage::btnCalcToClick);
    connect(cbToDatum, &QComboBox::activated, this, &CalculationsPage::btnCalcToClick);
    connect(rbRL, &QRadioButton::clicked, this, &CalculationsPage::rbRLClick);
    connect(rbGC, &QRadioButton::clicked, this, &CalculationsPage::rbRLClick);
    // The unit captions change first, then the figures are worked out again from the two positions
    // rather than converted from the text.
    connect(ckMeter, &QCheckBox::clicked, this, [this](bool metres) {
        Label5->setText(metres ? "m" : "NM");
        Label6->setText(metres ? "m" : "NM");
        btnCalcDistClick();
    });
    // textEdited leaves out changes made by setText, so filling in own ship's speed in Reset does
    // not come through here.
    connect(edSpeed, &QLineEdit::textEdited, this, &CalculationsPage::edSpeedChange);
    // The date and time signals also fire for changes made in code. PickerChange sorts those out
    // by its flag and by where the focus is.
    connect(dtFromD, &QDateEdit::dateChanged, this, [this] { PickerChange(true, true); });
    connect(dtFromH, &QTimeEdit::timeChanged, this, [this] { PickerChange(true, true); });
    connect(dtToD, &QDateEdit::dateChanged, this, [this] { PickerChange(false, true); });
    connect(dtToH, &QTimeEdit::timeChanged, this, [this] { PickerChange(false, true); });
}

void CalculationsPage::Reset() {
    for (QLineEdit* field : {edLoxDst, edGcDst, edLoxBrg, edGcBrg, edRetBrg, edDistTime}) field->clear();
    const QDateTime now = links_.now();
    // Without the flag each of the four setters could move the other pair while only some of them
    // hold the new time.
    updating_times_ = true;
    for (QDateEdit* date : {dtFromD, dtToD}) date->setDate(now.date());
    for (QTimeEdit* time : {dtFromH, dtToH}) time->setTime(now.time());
    updating_times_ = false;
    cbFromDatum->setCurrentIndex(kWgs84Datum - 1);
    cbToDatum->setCurrentIndex(kWgs84Datum - 1);
    // Without a position of her own, own ship gives no From: the officer types one, or takes the chart's centre.
    const bool placed = links_.ship.OwnShipPlaced;
    // The To fields are cleared as well, so no position from an earlier use remains.
    if (!placed) {
        for (QLineEdit* field : {edFromLat, edFromLon, edToLat, edToLon}) field->clear();
    }
    rbRL->setChecked(true);
    // setChecked does not raise clicked, so the handler is called directly to make the rhumb line
    // fields editable and the great circle ones read-only.
    rbRLClick();
    if (placed) {
        const LatLon ship = ToLatLon(links_.ship.OwnShipGeo);
        edFromLat->setText(CoordinateText(ship.lat, Axis::kLatitude));
        edFromLon->setText(CoordinateText(ship.lon, Axis::kLongitude));
    }
    edSpeed->setText(Format("%.1f", links_.ship.Sog));
    KeptDistance = KeptBearing = 0;
    btnCalcToClick();
}

// Reads both positions each time, even for callers that need one. Such a caller checks only its
// own side with IsGiven and must not use the other result, which may come from blank fields.
CalculatorPositions CalculationsPage::ReadPositions() {
    return calculator_.ReadPositions(edFromLat->text(), edFromLon->text(), cbFromDatum->currentIndex() + 1,
                                     edToLat->text(), edToLon->text(), cbToDatum->currentIndex() + 1);
}

CalculatorMethod CalculationsPage::Method() const {
    return rbGC->isChecked() ? CalculatorMethod::kGreatCircle : CalculatorMethod::kRhumbLine;
}

// Both latitude and longitude must hold something other than blanks. This does not test whether
// the text can be read as a coordinate.
bool CalculationsPage::IsGiven(bool from) const {
    const auto typed = [](const QLineEdit* field) { return !field->text().trimmed().isEmpty(); };
    return from ? typed(edFromLat) && typed(edFromLon) : typed(edToLat) && typed(edToLon);
}

void CalculationsPage::btnCalcDistClick() {
    // An empty field is no position: read as 0 N 0 E it would give figures of a place nobody meant.
    if (!IsGiven(true) || !IsGiven(false)) return;
    const CalculatorPositions positions = ReadPositions();
    // One call gives the figures of both methods, and both rows are filled whichever button is
    // checked; the choice matters only for the kept values further down.
    const MarineCalculator::Result result =
        MarineCalculator::DistanceAndBearing(positions.from_wgs84, positions.to_wgs84);
    const bool metres = ckMeter->isChecked();
    const DistanceFields fields = FormatDistanceFields(result.rhumb_nm, result.rhumb_bearing, result.great_circle_nm,
                                                       result.great_circle_bearing, metres);
    edLoxDst->setText(fields.rhumb_distance);
    edGcDst->setText(fields.great_circle_distance);
    edLoxBrg->setText(fields.rhumb_bearing);
    edGcBrg->setText(fields.great_circle_bearing);
    edRetBrg->setText(fields.return_bearing);
    // The figures as shown are what the time and the To position go by.
    const bool great_circle = Method() == CalculatorMethod::kGreatCircle;
    // The metres flag goes along so that the text is read back in the unit it was just written in.
    KeptDistance = ReadDistanceField((great_circle ? edGcDst : edLoxDst)->text(), metres);
    KeptBearing = ReadBearingField((great_circle ? edGcBrg : edLoxBrg)->text());
    edSpeedChange();
}

// Needs only the From position. Distance and bearing come from the row of the chosen method, which
// is the row the operator can type in, and the fields of To are overwritten.
void CalculationsPage::btnCalcToClick() {
    if (!IsGiven(true)) return;
    const CalculatorPositions positions = ReadPositions();
    const bool great_circle = Method() == CalculatorMethod::kGreatCircle;
    const double distance = ReadDistanceField((great_circle ? edGcDst : edLoxDst)->text(), ckMeter->isChecked());
    const double bearing = ReadBearingField((great_circle ? edGcBrg : edLoxBrg)->text());
    // The time to go and the arrival are those of the distance just laid off, not of one measured before.
    KeptDistance = distance;
    KeptBearing = bearing;
    // Starts from the WGS 84 form of From and gives the result in the datum chosen for To, so the
    // text agrees with the combo box beside it.
    const LatLon to =
        calculator_.ToPosition(positions.from_wgs84, distance, bearing, Method(), cbToDatum->currentIndex() + 1);
    edToLat->setText(CoordinateText(to.lat, Axis::kLatitude));
    edToLon->setText(CoordinateText(to.lon, Axis::kLongitude));
    edSpeedChange();
}

// Only the chosen method's distance and bearing can be typed in. The calculation that follows
// moves the kept distance and bearing to that method; if either position is blank it returns early
// and the kept values stay.
void CalculationsPage::rbRLClick() {
    const bool great_circle = rbGC->isChecked();
    edLoxDst->setReadOnly(great_circle);
    edLoxBrg->setReadOnly(great_circle);
    edGcDst->setReadOnly(!great_circle);
    edGcBrg->setReadOnly(!great_circle);
    btnCalcDistClick();
}

void CalculationsPage::edSpeedChange() {
    edDistTime->setText(FormatTimeToGo(KeptDistance, ReadNumber(edSpeed)));
    // Departure is held and arrival moves. The call is not the operator's work on a picker, so it
    // skips the focus test.
    PickerChange(true, false);
}

/// The departure gives the arrival, or the arrival the departure. A change that the other pair of pickers makes to
/// this one does not feed back.
void CalculationsPage::PickerChange(bool departure, bool from_operator) {
    if (updating_times_) return;
    QDateEdit* date = departure ? dtFromD : dtToD;
    QTimeEdit* time = departure ? dtFromH : dtToH;
    // A change counts as the operator's only if the focus is in this pair or its calendar is open.
    // The calendar needs its own test because it is a popup, and the date field need not have the
    // focus while it is up.
    if (from_operator && !date->hasFocus() && !time->hasFocus() && !date->calendarWidget()->isVisible()) return;
    const QDateTime given(date->date(), time->time());
    const double knots = ReadNumber(edSpeed);
    // With 30 miles kept and a speed of 10 knots the passage takes 3 hours: a departure at 08:00
    // gives an arrival at 11:00, and setting the arrival to 12:00 moves the departure to 09:00.
    const std::optional<QDateTime> other =
        departure ? ArrivalTime(given, KeptDistance, knots) : DepartureTime(given, KeptDistance, knots);
    // With no answer the arrival pickers give way to the caption and both pairs keep their last
    // values. They come back when a new speed or distance yields a time.
    ShowArrival(other.has_value());
    if (!other) return;
    // setDate and setTime signal at once, the first while the pair is only half changed. The flag
    // makes those nested calls return before they can write back to the pickers the operator is
    // using.
    updating_times_ = true;
    (departure ? dtToD : dtFromD)->setDate(other->date());
    (departure ? dtToH : dtFromH)->setTime(other->time());
    updating_times_ = false;
}

void CalculationsPage::ShowArrival(bool arrives) {
    dtToD->setVisible(arrives);
    dtToH->setVisible(arrives);
    txNoArrival->setVisible(!arrives);
}

// Fills in the two fields and nothing else. setText on them starts no calculation, so distance and
// bearing stay as they were until the operator asks for them.
void CalculationsPage::btnCenterClick(bool from) {
    const LatLon centre = ToLatLon(links_.chart_centre());
    (from ? edFromLat : edToLat)->setText(CoordinateText(centre.lat, Axis::kLatitude));
    (from ? edFromLon : edToLon)->setText(CoordinateText(centre.lon, Axis::kLongitude));
}

void CalculationsPage::btnShowClick(bool from) {
    if (!IsGiven(from)) return;
    const CalculatorPositions positions = ReadPositions();
    // The chart gets the WGS 84 position, so a position typed in another datum is converted before
    // the pan.
    Q_EMIT PanWanted(ToGeoPoint(from ? positions.from_wgs84 : positions.to_wgs84));
}

}  // namespace kestrova
