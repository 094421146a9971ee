/*
 * Shows the predicted tide or tidal stream of one station, with a curve for a chosen day and
 * readouts for one moment. ShowStation picks the page and the station; UpdateDiagrams then runs
 * each second while the window is open, and again after a change of date or clock. Both pages
 * carry their own date and GMT or local controls, which are kept equal, and the tide page's are
 * the ones that get read. Predictions use UTC, while shown_date_ and hours_ follow the chosen
 * clock, with ToUtc and Shifted converting between them. Pointing at the curve replaces the
 * readouts for a while, and values_current_ tells which kind they hold.
 */
#include "dialogs/chart/tide_win.h"

#include <QDateEdit>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimeZone>
#include <QTimer>
#include <cmath>

#include "chartview/map_manager.h"
#include "dialogs/chart/tide_diagram.h"
#include "widgets/controls/controls.h"
#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

constexpr char kNone[] = "---";
// The widest figure of each readout.
constexpr char kWidestWater[] = "00:00 -00.00 m";
constexpr char kWidestTime[] = "00:00";
constexpr char kWidestHeight[] = "-00.00 m";
constexpr char kWidestDirection[] = "000 °";
constexpr char kWidestSpeed[] = "00.00 kn";
constexpr double kSecondsPerHour = 3600;

// The small addition keeps a fraction such as 8:05, held as 8.08333, from falling just under 485
// minutes and showing 08:04. Hours past 24 wrap: 24.5 gives 00:30.
QString Clock(double hours) {
    const int minutes = static_cast<int>(std::floor(hours * 60 + 1e-6));
    return QString::asprintf("%02d:%02d", (minutes / 60) % 24, minutes % 60);
}

QString Metres(double value) {
    return QString::asprintf("%.2f m", value);
}

// Seconds are dropped, so the readouts move on once a minute although the timer runs each second.
double HoursOfDay(const QDateTime& time) {
    return time.time().hour() + time.time().minute() / 60.0;
}

/// The clock of a UTC moment, `shift` hours behind.
QDateTime Shifted(const QDateTime& utc, double shift) {
    // The result is still marked as UTC although its digits are those of the shown clock. Use it
    // for display and for picking a date, and go through ToUtc before predicting.
    return utc.addSecs(static_cast<qint64>(std::round(-shift * kSecondsPerHour)));
}

}  // namespace

TTideWin::TTideWin(PanelHost& host, MapManager& manager, std::function<QDateTime()> now,
                   std::function<QString()> local_caption)
    : FloatingWindow(host, "TideWin", "Tide Info"),
      manager_(manager),
      now_(std::move(now)),
      local_caption_(std::move(local_caption)),
      pages_(new QStackedWidget),
      refresh_(new QTimer(this)) {
    pages_->setObjectName("PageControlTide");
    // The tide page must be added first: IsTidePage and ShowStation rely on index 0 for tide and 1
    // for stream.
    pages_->addWidget(MakePage(tide_, true));
    pages_->addWidget(MakePage(stream_, false));
    QLabel* licence = MakeCaption(
        "txTideLicence", "Predicted from the harmonic constants of the tide data or the chart. Not for navigation.");
    Body()->addWidget(pages_);
    Body()->addWidget(licence);

    // Each page's controls are connected together with its twin's, so that both pages stay in the
    // same state.
    for (Page* page : {&tide_, &stream_}) {
        Page* twin = page == &tide_ ? &stream_ : &tide_;
        connect(page->close, &QPushButton::clicked, this, &QWidget::hide);
        // The twin is set before SetTimeMode runs, because IsGmt reads the tide page's button even
        // when the click was on the stream page. setChecked emits no clicked, so the twin does not
        // answer.
        connect(page->gmt, &QRadioButton::clicked, this, [this, twin] {
            twin->gmt->setChecked(true);
            SetTimeMode(true);
        });
        connect(page->local, &QRadioButton::clicked, this, [this, twin] {
            twin->local->setChecked(true);
            SetTimeMode(false);
        });
        // Setting the twin's date makes it emit dateChanged in turn, but it then finds this page's
        // date equal already and the exchange ends there. SetDates holds busy_ to change both
        // without any of this.
        connect(page->date, &QDateEdit::dateChanged, this, [this, twin](const QDate& date) {
            if (busy_) return;
            twin->date->setDate(date);
            UpdateDiagrams();
        });
        connect(page->next, &QPushButton::clicked, this, [this] {
            SetDates(tide_.date->date().addDays(1));
            UpdateDiagrams();
        });
        connect(page->previous, &QPushButton::clicked, this, [this] {
            SetDates(tide_.date->date().addDays(-1));
            UpdateDiagrams();
        });
        connect(page->diagram, &TideDiagram::PointedAt, this, &TTideWin::ShowValueAt);
        connect(page->diagram, &TideDiagram::PointerLeft, this, &TTideWin::RestoreCurrentValues);
    }
    connect(flood_ebb_, &QPushButton::toggled, this, [this](bool down) {
        // Pressed down means signed rates; up means the speed alone.
        stream_.diagram->SetSignedRate(down);
        UpdateDiagrams();
    });
    // The next high and low water are not values under the pointer: they keep their colour.
    pointer_panels_ = {cur_time_, cur_tide_, cur_time2_, direction_, speed_};
    refresh_->setInterval(1000);
    connect(refresh_, &QTimer::timeout, this, &TTideWin::UpdateDiagrams);
    // The tide data on the chart and the refresh timer are tied to the window being visible.
    connect(this, &FloatingPanel::Shown, this, &TTideWin::TakeUpTideData);
    connect(this, &FloatingPanel::Hidden, this, &TTideWin::LeaveTideData);
}

/// Each readout is as wide as the widest figure that it shows, so that the window fits a small screen's chart.
QLabel* TTideWin::AddPanel(Page& page, const QString& label_name, const QString& caption, const QString& panel_name,
                           const QString& widest) {
    QLabel* label = MakeCaption(label_name, caption);
    label->setAlignment(Qt::AlignCenter);
    QLabel* panel = MakeLabel(panel_name, kNone, TextStyle::kValue);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    // Measured with the panel's own font, plus room for the frame, so the width does not jump as
    // the figures change.
    panel->setMinimumWidth(QFontMetrics(panel->font()).horizontalAdvance(widest) + 3 * kGap);
    auto* cell = new QWidget;
    cell->setLayout(Column({label, panel}));
    // The readouts stand in the order of the AddPanel calls.
    page.row.push_back(cell);
    return panel;
}

// Builds either page, and also creates the readouts that belong to that page alone. The
// constructor must therefore have built both before it connects flood_ebb_ or lists the pointer
// panels.
QWidget* TTideWin::MakePage(Page& page, bool tide) {
    const QString two = tide ? QString() : QStringLiteral("2");
    page.diagram = new TideDiagram(tide ? "m_axTide" : "m_axStream");
    page.local = MakeRadioButton("m_rbTimeLocal" + two, "Local");
    page.gmt = MakeRadioButton("m_rbTimeGMT" + two, "GMT");
    page.gmt->setChecked(true);
    page.date_label = MakeCaption("m_lblDate" + two, tide ? "Startdato" : "Start Date");
    page.date_label->setAlignment(Qt::AlignCenter);
    page.previous = MakeButton("m_btnPrevDate" + two, "<");
    page.next = MakeButton("m_btnNextDate" + two, ">");
    page.date = new QDateEdit;
    page.date->setObjectName("m_dtpDate" + two);
    page.date->setDisplayFormat("dd.MMM.yyyy");
    page.date->setCalendarPopup(true);
    page.close = MakeButton(tide ? "m_btnClose" : "m_btnClose2", tide ? "Lukk" : "Close");

    auto* date = new QWidget;
    date->setLayout(Column({page.date_label, Row({page.previous, page.date, page.next})}));
    page.row = {date};
    if (tide) {
        max_tide_ = AddPanel(page, "m_lblMaxTide", "Neste Høy", "m_pnlMaxTide", kWidestWater);
        min_tide_ = AddPanel(page, "m_lblMinTide", "Neste Lav", "m_pnlMinTide", kWidestWater);
        cur_time_ = AddPanel(page, "m_lblTime", "Tid", "m_pnlCurTime", kWidestTime);
        cur_tide_ = AddPanel(page, "m_lblTide", "Tidevann", "m_pnlCurTide", kWidestHeight);
    } else {
        flood_ebb_label_ = MakeCaption("m_lblFloodEbb", "Type");
        flood_ebb_label_->setAlignment(Qt::AlignCenter);
        flood_ebb_ = MakeToggle("m_btnFloodEbb", "Flood", "Down: flood above, ebb below. Up: the speed alone");
        flood_ebb_->setChecked(true);
        auto* type = new QWidget;
        type->setLayout(Column({flood_ebb_label_, flood_ebb_}));
        page.row.push_back(type);
        cur_time2_ = AddPanel(page, "m_lblTime2", "Time", "m_pnlCurTime2", kWidestTime);
        direction_ = AddPanel(page, "m_lblStreamDirection", "Direction", "m_pnlStreamDirection", kWidestDirection);
        speed_ = AddPanel(page, "m_lblStreamSpeed", "Speed", "m_pnlStreamSpeed", kWidestSpeed);
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(kGap);
    for (QWidget* widget : page.row) row->addWidget(widget);
    row->addStretch();
    // The clock and the button have a line of their own, so that the window fits beside the route bar on the chart
    // of a 1280 x 720 screen.
    auto* foot = new QHBoxLayout;
    foot->setSpacing(kGap);
    foot->addWidget(page.local);
    foot->addWidget(page.gmt);
    foot->addStretch();
    foot->addWidget(page.close);
    // The sheet becomes the parent of its two radio buttons, which makes them exclude each other
    // without affecting the pair on the other page.
    auto* sheet = new QWidget;
    sheet->setObjectName(tide ? "TabSheetTide" : "TabSheetStream");
    sheet->setLayout(Column({page.diagram, row, foot}));
    return sheet;
}

bool TTideWin::IsGmt() const {
    return tide_.gmt->isChecked();
}

bool TTideWin::IsTidePage() const {
    return pages_->currentIndex() == 0;
}

// Hours by which the shown clock is behind UTC: zero for GMT, and -1 for a local clock that is one
// hour ahead.
double TTideWin::Shift() const {
    return IsGmt() ? 0 : zone_;
}

QDateTime TTideWin::DisplayedNow() const {
    const QDateTime utc = now_().toUTC();
    return Shifted(utc, Shift());
}

// The reverse of Shifted, for a day and hour on the shown clock. With a shift of -1, hour 0 of 10
// May is 23:00 UTC on 9 May. Hours may pass 24: 48 gives the end of the following day.
QDateTime TTideWin::ToUtc(const QDate& date, double hours) const {
    const QDateTime shown(date, QTime(0, 0), QTimeZone::utc());
    return shown.addSecs(static_cast<qint64>(std::round((hours + Shift()) * kSecondsPerHour)));
}

void TTideWin::SetDates(const QDate& date) {
    // The earlier value is put back rather than false, since SetTimeMode calls this while it holds
    // busy_ itself.
    const bool was_busy = std::exchange(busy_, true);
    tide_.date->setDate(date);
    stream_.date->setDate(date);
    busy_ = was_busy;
}

// An object without a station changes nothing, so the window keeps what it showed.
void TTideWin::ShowStation(const TideStationObject& object) {
    if (!object.station) return;
    busy_ = false;
    // The last time seen may belong to another clock; without it, the next update does not take a
    // changed date for a passed midnight.
    previous_now_.reset();
    const bool stream = object.ClassCode() == kStreamStationClass;
    title_ = object.Name();
    if (title_.isEmpty()) title_ = stream ? "Stream Info" : "Tide Info";
    zone_ = object.Zone(now_());
    const bool has_zone = zone_ != 0;
    // With a zone of 0 the two clocks are the same, so GMT is selected and the choice is disabled
    // below.
    if (!has_zone && !IsGmt()) {
        tide_.gmt->setChecked(true);
        stream_.gmt->setChecked(true);
        SetTimeMode(true);
    }
    for (QRadioButton* button : {tide_.local, tide_.gmt, stream_.local, stream_.gmt}) button->setEnabled(has_zone);
    const bool was_visible = !isHidden();
    const QDateTime now = DisplayedNow();
    // Only a window that is being opened goes to today. One that is already open keeps its date,
    // so that stations can be compared on the same day.
    if (!was_visible) shown_date_ = now.date();
    hours_ = HoursOfDay(now);
    station_ = object;
    UpdateCaption();
    // The page must be chosen before UpdateDiagrams, which works on the visible page only.
    pages_->setCurrentIndex(stream ? 1 : 0);
    if (!was_visible) SetDates(shown_date_);
    show();
    raise();
    UpdateDiagrams();
}

void TTideWin::UpdateCaption() {
    setWindowTitle(QString(" %1  ").arg(title_) + (IsGmt() ? QStringLiteral("(GMT)") : local_caption_()));
}

// Called after the buttons have changed. Without a station there is no date to move and no curve
// to redraw.
void TTideWin::SetTimeMode(bool gmt) {
    if (busy_ || !station_) return;
    busy_ = true;
    stream_.gmt->setChecked(tide_.gmt->isChecked());
    stream_.local->setChecked(tide_.local->isChecked());
    if (gmt_mode_ != gmt) {
        // The shown day moves with the clock: 00:30 GMT is 23:30 of the day before where the zone is 1.
        const QDateTime shown(shown_date_, QTime(0, 0), QTimeZone::utc());
        // hours_ is still on the old clock. With a zone of -2, 23:00 GMT becomes hour 25, so the
        // local date is one day later.
        const double hours = gmt ? hours_ + zone_ : hours_ - zone_;
        const QDate moved = shown.addSecs(static_cast<qint64>(std::round(hours * kSecondsPerHour))).date();
        if (moved != shown_date_) SetDates(moved);
        // The stored time is on the old clock and could look like a change of day at the next
        // update.
        previous_now_.reset();
        gmt_mode_ = gmt;
        UpdateCaption();
        busy_ = false;
        UpdateDiagrams();
    }
    busy_ = false;
}

void TTideWin::UpdateDiagrams() {
    if (!station_) return;
    const QDateTime now = DisplayedNow();
    // Follows midnight only if the shown day was today until now. With 10 May shown, passing 24:00
    // moves to 11 May; a day that the operator picked, such as 3 May, stays.
    if (previous_now_ && previous_now_->date() == shown_date_ && now.date() != shown_date_) SetDates(now.date());
    shown_date_ = tide_.date->date();
    hours_ = HoursOfDay(now);
    previous_now_ = now;
    // A refresh also ends the pointer's reading, so the green goes before the present values
    // return.
    if (!values_current_) SetPanelsColour(false);
    TideDiagram* diagram = IsTidePage() ? tide_.diagram : stream_.diagram;
    diagram->SetDay(station_->station, ToUtc(shown_date_, 0), Shift());
    // The present time of day is placed on the shown date, so the dashed line appears on other
    // days too.
    diagram->SetNow(ToUtc(shown_date_, hours_));
    ShowCurrentValues(true);
}

// Fills the readouts for the present time of day on the shown date. The next waters do not depend
// on the pointer, so RestoreCurrentValues passes false and spares that prediction.
void TTideWin::ShowCurrentValues(bool with_next_waters) {
    const HarmonicStation& station = *station_->station;
    const QDateTime moment = ToUtc(shown_date_, hours_);
    if (IsTidePage()) {
        cur_time_->setText(Clock(hours_));
        cur_tide_->setText(Metres(PredictValue(station, moment)));
        if (with_next_waters) {
            // The events of the shown day and of the next.
            const std::vector<TideEvent> events = PredictEvents(station, ToUtc(shown_date_, 0), ToUtc(shown_date_, 48));
            // The second day is needed late in the evening: at 23:00 the next high water may come
            // at 04:00 on the following day.
            const NextWaters next = NextHighAndLow(events, moment);
            const auto text = [this](const std::optional<TideEvent>& event) {
                if (!event) return QString(kNone);
                const QDateTime shown = Shifted(event->time, Shift());
                return Clock(HoursOfDay(shown)) + ' ' + Metres(event->value);
            };
            max_tide_->setText(text(next.high));
            min_tide_->setText(text(next.low));
        }
    } else {
        const StreamState state = PredictStream(station, moment);
        cur_time2_->setText(Clock(hours_));
        ShowStream(state);
        // The button is of use only where the prediction tells flood from ebb; elsewhere it goes
        // along with its label.
        flood_ebb_->setVisible(state.flood.has_value());
        flood_ebb_label_->setVisible(state.flood.has_value());
    }
    values_current_ = true;
}

// The moment is in UTC already, so the prediction takes it as it is and only the clock text is
// shifted.
void TTideWin::ShowValueAt(const QDateTime& time) {
    if (!station_) return;
    // Only the first move changes the colour; later moves find values_current_ false.
    if (values_current_) SetPanelsColour(true);
    const HarmonicStation& station = *station_->station;
    const QString clock = Clock(HoursOfDay(Shifted(time, Shift())));
    if (IsTidePage()) {
        cur_time_->setText(clock);
        cur_tide_->setText(Metres(PredictValue(station, time)));
    } else {
        cur_time2_->setText(clock);
        ShowStream(PredictStream(station, time));
    }
    values_current_ = false;
}

void TTideWin::ShowStream(const StreamState& state) {
    speed_->setText(QString::asprintf("%.2f kn", state.speed));
    direction_->setText(state.direction ? QString::asprintf("%.0f °", *state.direction) : QString(kNone));
    // The text tells the present state of the stream, while the button's pressed state chooses how
    // the curve is drawn. The two are independent.
    flood_ebb_->setText(!state.flood ? QString(kNone) : *state.flood ? QString("Flood") : QString("Ebb"));
}

void TTideWin::RestoreCurrentValues() {
    // The timer may have restored the values before the pointer left, and then there is nothing to
    // do.
    if (values_current_ || !station_) return;
    SetPanelsColour(false);
    ShowCurrentValues(false);
}

void TTideWin::SetPanelsColour(bool cursor) {
    for (QLabel* panel : pointer_panels_) {
        if (cursor) {
            SetTextColour(panel, ColourRole::kGreen);
        } else {
            ResetColours(panel);
        }
    }
}

// Labels are tried first, then buttons, because the flood or ebb state is written on a button. An
// unknown name gives an empty string.
QString TTideWin::PanelText(const QString& name) const {
    const auto* panel = findChild<QLabel*>(name);
    if (panel) return panel->text();
    const auto* button = findChild<QPushButton*>(name);
    return button ? button->text() : QString();
}

void TTideWin::TakeUpTideData() {
    // The stations are shown on the chart while the window is open.
    const QString& database = manager_.TideDatabaseName();
    // Remembered so that closing the window leaves the data as it was found.
    tide_data_was_on_ = manager_.IsSupplementaryDataOn(database, kTideDataCode);
    if (!tide_data_was_on_) manager_.EnableSupplementaryData(database, kTideDataCode, true, false);
    refresh_->start();
}

void TTideWin::LeaveTideData() {
    refresh_->stop();
    const QString& database = manager_.TideDatabaseName();
    // Switches off only what TakeUpTideData switched on, and only if it is still on, in case it
    // was switched off meanwhile.
    if (!tide_data_was_on_ && manager_.IsSupplementaryDataOn(database, kTideDataCode)) {
        manager_.EnableSupplementaryData(database, kTideDataCode, false, false);
    }
    // Without this, a second hiding with no showing in between could switch off data that was
    // turned on since.
    tide_data_was_on_ = true;
}

}  // namespace kestrova
