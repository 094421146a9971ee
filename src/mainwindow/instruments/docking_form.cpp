/*
 * Builds and feeds the conning panel, which shows either a docking page of speeds, direction lamps
 * and turn rate or an anchor page with the watch's plot and controls; heading and wind stay on
 * both. Callers change the ship's state and then call Update, which refreshes the visible panel
 * from it. Operator actions on the anchor page go to the anchor watch, and the panel reads the
 * resulting mode and range back from the settings. Chart clicks and drags take part only while
 * Move is checked on the anchor page, and hiding the panel or switching to docking ends a move in
 * progress.
 */
#include "mainwindow/instruments/docking_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSlider>
#include <QStackedWidget>
#include <algorithm>
#include <cmath>
#include <functional>

#include "core/language/language_file.h"
#include "core/settings/settings.h"
#include "core/state/own_ship_state.h"
#include "core/state/requests.h"
#include "navigation/own_ship/anchor_watch.h"
#include "navigation/own_ship/conning_motion.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/readout.h"
#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

constexpr double kKnotsPerMetrePerSecond = 1.943846;
// The highest speed of each force from 0 to 11, in m/s; anything above the last is force 12.
constexpr double kBeaufortLimits[] = {0.2, 1.5, 3.3, 5.4, 7.9, 10.7, 13.8, 17.1, 20.7, 24.4, 28.4, 32.6};
/// The drag outline runs inside the panel's edge, as its skin does.
constexpr QMargins kDragOutlineInset(13, 13, 13, 10);
constexpr int kAnchorPickReach = 10;  // Pixels, along each axis.
constexpr int kGaugeSize = 180;
constexpr double kGaugeSweep = 280;  // Degrees of arc, centred on the top.

// In button order, which is the reverse of the mode's numeric value: position 0 stands for mode 3
// and position 3 for mode 0. ShowMode and ChooseMode both rely on this.
const char* const kModeNames[] = {"Alarm", "Warn", "View", "Off"};
const char* const kWindUnits[] = {" m/s", " kn", " B"};

// The colour is looked up at each call, so that the next refresh or paint follows a change of
// colours.
QColor Starboard() {
    return AppliedColours()[ColourRole::kGlyphGreen];
}
QColor Port() {
    return AppliedColours()[ColourRole::kGlyphRed];
}

}  // namespace

/// An arrow that is lit in its side's colour, and dim otherwise. Drawn, not a text: fonts offer these arrows in colour.
class Lamp : public QWidget {
public:
    Lamp(const QString& name, double direction) : direction_(direction) {
        setObjectName(name);
        setFixedSize(28, 28);
    }
    void Light(bool lit, const QColor& colour) {
        const QColor ink = NoBrighterThanScheme(lit ? colour : QApplication::palette().color(kLineRole));
        // Refresh calls this for all six lamps each time, so an unchanged colour must not cost a
        // repaint. The comparison uses the final colour, which lets a new colour scheme through
        // even when the lamp's state is the same.
        if (ink == ink_) return;
        ink_ = ink;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The triangle below is given around the origin and pointing up; moving the origin to the
        // middle first makes the rotation turn it in place.
        painter.translate(QRectF(rect()).center());
        painter.rotate(direction_);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink_);
        painter.drawPolygon(QPolygonF({QPointF(0, -10), QPointF(10, 8), QPointF(-10, 8)}));
    }

private:
    double direction_;  ///< Degrees clockwise from up.
    QColor ink_;
};

namespace {

/// A picture that paints itself with a function.
class Painted : public QWidget {
public:
    // The function runs at each paint, not once, so whatever it captures must live as long as the
    // widget.
    Painted(const QString& name, QSize size, std::function<void(QPainter&, QRectF)> paint) : paint_(std::move(paint)) {
        setObjectName(name);
        setFixedSize(size);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paint_(painter, QRectF(rect()));
    }

private:
    std::function<void(QPainter&, QRectF)> paint_;
};

/// The gauge's range: 20 times the turn rate limit of track control, and at most 360 degrees a minute.
double GaugeRange(const Settings& settings) {
    // Never below 20, so the gauge can divide by it. A limit of 0 gives 20, 10 gives 200 and 15
    // gives 300; from 16 on it is 360.
    return settings.tc_rot_max > 15 ? 360.0 : std::max(20.0 * settings.tc_rot_max, 20.0);
}

void PaintRateGauge(QPainter& painter, QRectF area, double rate, double range) {
    // The cast holds only for a painter opened on a widget, as Painted does.
    const QPalette palette = painter.device() ? static_cast<QWidget*>(painter.device())->palette() : QPalette();
    const QRectF dial = area.adjusted(14, 14, -14, -14);
    // Qt counts arcs from three o'clock anticlockwise, in sixteenths.
    const auto qt_angle = [](double from_top) { return static_cast<int>((90 - from_top) * 16); };
    painter.setPen(QPen(palette.color(QPalette::Mid), 10, Qt::SolidLine, Qt::FlatCap));
    // The track starts 140 degrees to the right of the top, which is (90 - 140) * 16 = -800 for
    // Qt, and its positive span runs anticlockwise over the top to 140 degrees on the left.
    painter.drawArc(dial, qt_angle(kGaugeSweep / 2), static_cast<int>(kGaugeSweep * 16));
    // The share of the half arc in degrees: a rate of 100 in a range of 200 gives 70. Rates beyond
    // the range stop at the end of the arc.
    const double share = std::clamp(rate / range, -1.0, 1.0) * kGaugeSweep / 2;
    painter.setPen(QPen(rate >= 0 ? Starboard() : Port(), 10, Qt::SolidLine, Qt::FlatCap));
    // The minus sign turns a positive rate clockwise, to the right of the top, since Qt's spans
    // run anticlockwise.
    painter.drawArc(dial, qt_angle(0), static_cast<int>(-share * 16));
    painter.setPen(palette.color(QPalette::WindowText));
    painter.setFont(FontOf(TextStyle::kCaption));
    painter.drawText(area.adjusted(0, area.height() * 0.62, 0, 0), Qt::AlignHCenter | Qt::AlignTop, "ROT");
    const QPointF centre = dial.center();
    const double radius = dial.width() / 2;
    // The ends, halves and zero of the range, at -140, -70, 0, 70 and 140 degrees from the top.
    for (const double tick : {-1.0, -0.5, 0.0, 0.5, 1.0}) {
        const double angle = (tick * kGaugeSweep / 2) * M_PI / 180;
        const QPointF outer(centre.x() + std::sin(angle) * (radius + 7), centre.y() - std::cos(angle) * (radius + 7));
        const QPointF inner(centre.x() + std::sin(angle) * (radius - 7), centre.y() - std::cos(angle) * (radius - 7));
        painter.setPen(QPen(palette.color(QPalette::WindowText), 1.5));
        painter.drawLine(inner, outer);
    }
}

/// The wind as an arrow flying with it, heavier for stronger wind.
void PaintWindArrow(QPainter& painter, QRectF area, double angle, int wind_class) {
    const QPalette palette = static_cast<QWidget*>(painter.device())->palette();
    painter.translate(area.center());
    // The angle runs anticlockwise from the bow, as the wind's side is mirrored in it; the arrow points where the
    // wind goes.
    painter.rotate(180 - angle);
    const double half = area.height() / 2 - 4;
    // The shaft is 2, 4, 6 or 8 pixels wide for classes 0 to 3, and the head five times as wide as
    // the shaft.
    const double width = 2 + 2 * wind_class;
    QPainterPath arrow;
    arrow.moveTo(0, -half);
    arrow.lineTo(width * 2.5, -half + 18);
    arrow.lineTo(width / 2, -half + 18);
    arrow.lineTo(width / 2, half);
    arrow.lineTo(-width / 2, half);
    arrow.lineTo(-width / 2, -half + 18);
    arrow.lineTo(-width * 2.5, -half + 18);
    arrow.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.color(QPalette::WindowText));
    painter.drawPath(arrow);
}

void PaintAnchorPlot(QPainter& painter, QRectF area, const AnchorWatch& watch) {
    const QPalette palette = static_cast<QWidget*>(painter.device())->palette();
    painter.fillRect(area, palette.color(QPalette::Base));
    // The half pixel puts the centre in the middle of its pixel, where the cross lines and the
    // circle meet.
    const QPointF centre(kAnchorPlotCentre + 0.5, kAnchorPlotCentre + 0.5);
    painter.setPen(QPen(palette.color(QPalette::Mid), 1));
    painter.drawLine(QPointF(centre.x(), 4), QPointF(centre.x(), area.height() - 4));
    painter.drawLine(QPointF(4, centre.y()), QPointF(area.width() - 4, centre.y()));
    painter.setPen(QPen(palette.color(QPalette::Text), 1.5));
    painter.drawEllipse(centre, kAnchorCircleRadius, kAnchorCircleRadius);
    painter.setFont(FontOf(TextStyle::kCaption));
    painter.drawText(QRectF(0, 2, area.width(), 16), Qt::AlignHCenter, "N");
    const AnchorPlot& plot = watch.Plot();
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppliedColours()[ColourRole::kGlyphYellow]);
    // Plot points count y upward, to the north, hence the subtraction.
    for (const QPoint& point : plot.trail)
        painter.drawRect(QRectF(centre.x() + point.x(), centre.y() - point.y(), 2, 2));
    // The marker is drawn over the trail, and only while there is one and it lies inside the plot.
    if (plot.marker && !plot.outside) {
        painter.setBrush(AppliedColours()[ColourRole::kGlyphRed]);
        painter.drawRect(QRectF(centre.x() + plot.marker->x() - 2, centre.y() - plot.marker->y() - 2, 5, 5));
    }
}

}  // namespace

int BeaufortForce(double metres_per_second) {
    return static_cast<int>(
        std::ranges::count_if(kBeaufortLimits, [&](double limit) { return metres_per_second > limit; }));
}

// The steps are those of the wind rose's barbs: 5, 9.5 and 14.5 m/s, each belonging to the higher
// class.
int WindClass(double metres_per_second) {
    if (metres_per_second < 5) return 0;
    if (metres_per_second < 9.5) return 1;
    if (metres_per_second < 14.5) return 2;
    return 3;
}

// The unit is an index into kWindUnits. For 5.2 m/s, unit 0 gives "5.2", unit 1 gives "10", as the
// decimal goes once the converted value reaches 10, and unit 2 gives "3". A negative speed is
// shown as zero.
QString ConningWindText(double metres_per_second, int unit) {
    double value = std::max(0.0, metres_per_second);
    if (unit == 2) return QString::number(BeaufortForce(value));
    if (unit == 1) value *= kKnotsPerMetrePerSecond;
    return Format(value < 10 ? "%.1f" : "%.0f", value);
}

TDockingForm::TDockingForm(PanelHost& host, const OwnShipState& ship, const ConningMotion& motion, AnchorWatch& watch,
                           const Settings& settings, Requests& requests)
    : SkinnedPanel(host, "DockingForm", kDragOutlineInset),
      ship_(ship),
      motion_(motion),
      watch_(watch),
      settings_(settings),
      requests_(requests),
      pages_(Named<QStackedWidget>("pnCentre")),
      heading_(new Readout("iHdt", "Heading", "\u00B0")) {
    setWindowTitle("Docking conning");
    // SetDockingLayout selects by index, so the docking page has to be added first.
    pages_->addWidget(MakeDockingPage());
    pages_->addWidget(MakeAnchorPage());
    auto* layout = Column({heading_, pages_, MakeWind()});
    layout->setContentsMargins(10, 8, 10, 10);
    setLayout(layout);
    // Shown comes while the panel still counts as hidden.
    connect(this, &FloatingPanel::Shown, this, &TDockingForm::Refresh);
    // Hiding by whatever route ends a move, so that the watch is not left with the anchor picked
    // up and no panel to put it down.
    connect(this, &FloatingPanel::Hidden, this, [this] {
        move_->setChecked(false);
        if (watch_.Moving()) watch_.DropAnchor();
        Q_EMIT Closed();
    });
    // This comes last because it uses the controls that the three Make functions create.
    SetDockingLayout(true);
}

QWidget* TDockingForm::MakeDockingPage() {
    speed_ = new Readout("iSog", "Speed", "kn");
    bow_ = new Readout("iTransBow", "Bow", "kn");
    stern_ = new Readout("iTransStern", "Stern", "kn");
    rate_ = new Readout("iRot", "Rate of turn", "\u00B0/min");
    ahead_ = new Lamp("iLedForward", 0);
    // The number is the direction of the arrow: 0 up for ahead, 180 down for astern, 90 to
    // starboard and 270 to port.
    astern_ = new Lamp("iLedBackward", 180);
    bow_port_ = new Lamp("iLedPortBow", 270);
    bow_starboard_ = new Lamp("iLedStbdBow", 90);
    stern_port_ = new Lamp("iLedPortStern", 270);
    stern_starboard_ = new Lamp("iLedStbdStern", 90);
    gauge_ = new Painted("sRot", {kGaugeSize, kGaugeSize}, [this](QPainter& painter, QRectF area) {
        PaintRateGauge(painter, area, ship_.RateOfTurn, GaugeRange(settings_));
    });
    auto* page = new QWidget;
    // The rows follow the ship seen from above, bow first and stern last. The layout makes the
    // page the parent of these widgets, which then owns them.
    page->setLayout(Column({
        Row({bow_port_, bow_, bow_starboard_}),
        Row({ahead_, speed_, astern_}),
        Row({stern_port_, stern_, stern_starboard_}),
        Row({kStretch, gauge_, kStretch}),
        rate_,
    }));
    page->layout()->setContentsMargins(0, 0, 0, 0);
    return page;
}

QWidget* TDockingForm::MakeAnchorPage() {
    plot_ = new Painted("PlotBow", {kAnchorPlotSize, kAnchorPlotSize},
                        [this](QPainter& painter, QRectF area) { PaintAnchorPlot(painter, area, watch_); });
    drift_ = new Readout("iDrift", "Drag", "m", TextStyle::kValue);
    circle_ = new Readout("iRange", "Circle", "m", TextStyle::kValue);
    // A button group is exclusive by default, so checking one mode releases the others.
    auto* group = new QButtonGroup(this);
    QHBoxLayout* mode_row = Row({});
    for (int position = 0; position < 4; ++position) {
        QPushButton* button = MakeToggle(QStringLiteral("ssMode%1").arg(position), kModeNames[position]);
        group->addButton(button, position);
        modes_[static_cast<std::size_t>(position)] = button;
        mode_row->addWidget(button);
    }
    // This signal follows a click only. ShowMode can therefore check a button without sending the
    // mode back to the watch.
    connect(group, &QButtonGroup::idClicked, this, &TDockingForm::ChooseMode);
    range_ = Named<QSlider>("ssRange", Qt::Horizontal);
    range_->setRange(0, 11);
    range_->setPageStep(1);
    range_->setToolTip("Radius of the anchor circle");
    // Unlike the mode buttons, the slider also signals when code sets its value, so code that does
    // so has to block it.
    connect(range_, &QSlider::valueChanged, this, &TDockingForm::ChooseRange);
    clear_ = MakeButton("btnClear", "Clear", "Clear the plot");
    move_ = MakeToggle("btnMove", "Move", "Click the anchor on the chart, then where it is to go");
    connect(clear_, &QPushButton::clicked, this, &TDockingForm::btnClearClick);
    auto* page = new QWidget;
    page->setLayout(Column({
        Row({kStretch, plot_, kStretch}),
        mode_row,
        range_,
        Row({drift_, circle_}),
        Row({clear_, move_}),
    }));
    page->layout()->setContentsMargins(0, 0, 0, 0);
    return page;
}

QWidget* TDockingForm::MakeWind() {
    wind_ = new Readout("iWind", "Wind", kWindUnits[0]);
    wind_->setToolTip("Click to toggle m/s / knots / Beaufort");
    OnClick(wind_, [this] { StepWindUnit(); });
    wind_reference_ = MakeButton("iLabel2", "T", "Click to toggle True / Relative");
    arrow_ = new Painted("sArrow", {64, 64}, [this](QPainter& painter, QRectF area) {
        // Both forms give the wind's angle anticlockwise from the bow. On heading 030 with true
        // wind from 090 it is -60; adding 720 keeps fmod's operand positive, and the result is
        // 300.
        const double angle = relative_wind_ ? 360 - ship_.RelativeWindAngle : ship_.Heading - ship_.TrueWindDirection;
        PaintWindArrow(painter, area, std::fmod(angle + 720, 360.0), WindClass(ship_.TrueWindSpeed));
    });
    arrow_->setToolTip("Click to toggle True / Relative");
    // The letter button and the arrow share this, so either one switches both the arrow and the
    // figures.
    const auto toggle = [this] {
        relative_wind_ = !relative_wind_;
        ShowWindReference();
        Update();
    };
    connect(wind_reference_, &QPushButton::clicked, this, toggle);
    OnClick(arrow_, toggle);
    ShowWindReference();
    auto* box = new QWidget;
    box->setLayout(Row({arrow_, wind_reference_, wind_}));
    box->layout()->setContentsMargins(0, 0, 0, 0);
    return box;
}

void TDockingForm::SetDockingLayout(bool docking) {
    docking_ = docking;
    pages_->setCurrentIndex(docking ? 0 : 1);
    if (docking) {
        // The docking page has no Move button, so a move begun on the anchor page ends here.
        move_->setChecked(false);
        if (watch_.Moving()) watch_.DropAnchor();
    }
    ShowMode();
    // Without the blocker this would run ChooseRange and hand the watch a range it did not ask
    // for.
    const QSignalBlocker quiet(range_);
    range_->setValue(settings_.anchor_range);  // Left is the widest circle.
    // The page that is not shown takes no room.
    for (int index = 0; index < pages_->count(); ++index)
        pages_->widget(index)->setSizePolicy(
            QSizePolicy::Preferred, index == pages_->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    Update();
    adjustSize();
    Host().ArrangePanels();
}

// A hidden panel is not refreshed; the Shown signal makes up for it.
void TDockingForm::Update() {
    if (!isHidden()) Refresh();
}

void TDockingForm::btnClearClick() {
    watch_.Clear();
    plot_->update();
}

void TDockingForm::Refresh() {
    // Without a valid heading the course over ground takes its place, and the note says which one
    // is shown. The format pads to three digits before the point: 7.5 reads 007.5.
    const bool from_sensor = ship_.HeadingValid != 0;
    heading_->SetValue(Format("%05.1f", from_sensor ? ship_.Heading : ship_.Cog));
    heading_->SetNote(from_sensor ? "HDT" : "COG");
    const double wind = relative_wind_ ? ship_.RelativeWindSpeed : ship_.TrueWindSpeed;
    wind_->SetValue(ConningWindText(wind, wind_unit_), ship_.TrueWindSpeed >= 0);
    arrow_->update();
    if (docking_) {
        const MotionDirections& moving = motion_.Directions();
        // Speeds are shown without a sign because the lamps give their direction. The rate of turn
        // has no lamps and keeps its sign.
        speed_->SetValue(Format("%.1f", std::abs(ship_.LongitudinalGroundSpeed.knots)));
        bow_->SetValue(Format("%.1f", std::abs(ship_.TransverseGroundSpeed.knots)));
        stern_->SetValue(Format("%.1f", std::abs(ship_.SternTransverseSpeed.knots)));
        rate_->SetValue(Format("%.0f", ship_.RateOfTurn));
        ahead_->Light(moving.ahead, Starboard());
        astern_->Light(moving.astern, Port());
        bow_starboard_->Light(moving.bow_starboard, Starboard());
        bow_port_->Light(moving.bow_port, Port());
        stern_starboard_->Light(moving.stern_starboard, Starboard());
        stern_port_->Light(moving.stern_port, Port());
        gauge_->update();
    } else {
        ShowMode();  // The watch gives View up by itself once the ship has sailed away.
        drift_->SetValue(Format("%.0f", watch_.DriftMetres()));
        circle_->SetValue(QString::number(AnchorRangeMetres(settings_.anchor_range)));
        plot_->update();
    }
}

void TDockingForm::ShowMode() {
    // Mode 3 checks button 0 and mode 0 checks button 3. The clamp keeps the index within the four
    // buttons whatever number the settings hold.
    const int position = 3 - static_cast<int>(settings_.anchor_mode);
    modes_[static_cast<std::size_t>(std::clamp(position, 0, 3))]->setChecked(true);
}

void TDockingForm::ChooseMode(int position) {
    // The inverse of ShowMode. The following Update checks the button for the mode in the
    // settings, so the row shows the mode in force and not merely the last click.
    watch_.SetMode(static_cast<AnchorWatchMode>(3 - position));
    Update();
}

void TDockingForm::ChooseRange(int position) {
    watch_.SetRange(position);
    Update();
}

/// The letter on the button alone would leave the officer to guess which wind the figures are.
void TDockingForm::ShowWindReference() {
    wind_reference_->setText(relative_wind_ ? "R" : "T");
    wind_->SetNote(relative_wind_ ? "relative" : "true");
}

void TDockingForm::StepWindUnit() {
    // Steps from m/s to knots to Beaufort and back to m/s. The unit must change before Update,
    // which formats the figures by it.
    wind_unit_ = (wind_unit_ + 1) % 3;
    wind_->SetUnit(kWindUnits[wind_unit_]);
    Update();
}

void TDockingForm::Relabel(const LanguageFile& file) {
    for (int position = 0; position < 4; ++position) {
        // The language keys m0 to m3 follow the button position, not the mode's value.
        modes_[static_cast<std::size_t>(position)]->setText(
            file.Text("Docking", QStringLiteral("m%1").arg(position), kModeNames[position]));
    }
    clear_->setText(file.Text("Docking", "btnClear", clear_->text()));
    move_->setText(file.Text("Docking", "btnMove", move_->text()));
}

void TDockingForm::changeEvent(QEvent* event) {
    SkinnedPanel::changeEvent(event);
    // The lamps keep the colour they were last given, so a repaint alone would leave them in the
    // old scheme. Refresh is called directly, so that this also happens while the panel is hidden.
    if (event->type() == QEvent::PaletteChange) Refresh();
}

void TDockingForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F4) {
        hide();
        return;
    }
    SkinnedPanel::keyPressEvent(event);
}

ClickResult TDockingForm::Click(const ChartClick& click) {
    // A click that is not meant for the anchor is passed on, so that the chart's other uses of it
    // still work.
    if (isHidden() || docking_ || !move_->isChecked() || click.button != Qt::LeftButton) return ClickResult::kPassed;
    if (watch_.Moving()) {
        // The second click of a move: the anchor is placed first and then dropped, which ends the
        // move. The trail was plotted around the old position, so it is cleared, and Move is
        // released so that the next move has to be asked for again.
        watch_.MoveAnchor(click.position);
        watch_.DropAnchor();
        btnClearClick();
        move_->setChecked(false);
        Update();
        return ClickResult::kTaken;
    }
    // The first click must hit the anchor, within 10 pixels along each axis, and the watch must be
    // on.
    if (!watch_.IsOn() || !click.IsWithin(watch_.Anchor(), kAnchorPickReach)) return ClickResult::kPassed;
    watch_.PickAnchor();
    return ClickResult::kTaken;
}

std::optional<DragChoice> TDockingForm::ChooseDragKind(const ChartPoint& press) {
    if (isHidden() || docking_ || !move_->isChecked()) return std::nullopt;
    // The anchor was already picked up by a click, so this drag only has to put it down; otherwise
    // a press on the anchor does both in one drag. No value means that the panel has no use for
    // the drag.
    if (watch_.Moving()) return DragChoice{DragMode::kDrop};
    if (watch_.IsOn() && press.IsWithin(watch_.Anchor(), kAnchorPickReach)) return DragChoice{DragMode::kPickAndDrop};
    return std::nullopt;
}

bool TDockingForm::PointerMoved(const ChartPoint& pointer) {
    // The panel's state needs no test here, since hiding it or leaving the anchor page has already
    // ended the move.
    if (!watch_.Moving()) return false;
    watch_.MoveAnchor(pointer.position);
    return true;
}

}  // namespace kestrova
