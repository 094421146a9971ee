/*
 * Lets the operator change the course and the rate of turn that the autopilot is given, and shows
 * both beside the heading. Knob, slider and arrows pass each change to `orders_`, which holds the
 * values set; the panel keeps no copy of its own. `Refresh` then reads `orders_` and `autopilot_`
 * back into the knob and the readouts. A timer does the same ten times a second, so changes that
 * come without the operator show up too. `updating_` marks the time when the panel itself moves
 * the knob, so that this is not taken for an order.
 */
#include "mainwindow/instruments/ap_form.h"

#include <QDial>
#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QWheelEvent>
#include <QtMath>

#include "platform/text.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/readout.h"
#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

constexpr int kArrowRepeat = 400;  // ms
// Milliseconds between two calls of `orders_.Tick()`, and so the longest that the readouts usually
// lag behind.
constexpr int kCountdownStep = 100;
constexpr int kMostRate = 100;
// A dynamic property on a readout that remembers whether it is coloured as changing.
constexpr char kChangingProperty[] = "changing";

/// Major and minor ticks of the rate slider, so that its figures fall on round values.
int MajorTicks(int maximum) {
    switch (maximum) {
        case 20:
        case 70:
        case 100: return 3;
        case 40:
        case 80: return 5;
        case 50: return 6;
        default: return 4;
    }
}

/// The course knob, drawn flat in the scheme's colours: a ring, its notches, and the pointer at the offset set.
class Knob : public QDial {
public:
    using QDial::QDial;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPalette& colours = palette();
        // At the panel's size of 110 pixels the ring is 102 across and its radius 51: the notches
        // run from 45 to 50 pixels off the centre, the pointer from about 10 to 43.
        const double side = std::min(width(), height()) - 8.0;
        const QRectF ring(QPointF((width() - side) / 2, (height() - side) / 2), QSizeF(side, side));
        painter.setPen(QPen(colours.color(kLineRole), 2));
        painter.setBrush(colours.color(QPalette::Button));
        painter.drawEllipse(ring);
        // The knob sweeps 300 degrees, 0 at the top; a notch every 10 degrees of offset.
        constexpr double kSweep = 300;
        const auto direction = [this](int value) {
            // The lowest value gives -150 degrees and the highest 150. With a range that is even
            // about 0, an offset of 0 gives 0, straight up. The `std::max` avoids a division by
            // zero when the range is empty.
            return (value - minimum()) * kSweep / std::max(maximum() - minimum(), 1) - kSweep / 2;
        };
        const QPointF centre = ring.center();
        const double radius = side / 2;
        painter.setPen(QPen(colours.color(kDimTextRole), 1));
        for (int value = minimum(); value <= maximum(); value += 10) {
            const double angle = qDegreesToRadians(direction(value));
            // The y axis of the screen points down, hence the minus: 0 degrees gives (0, -1), up,
            // and 90 degrees gives (1, 0), to the right.
            const QPointF along(std::sin(angle), -std::cos(angle));
            painter.drawLine(centre + along * (radius - 6), centre + along * (radius - 1));
        }
        const double angle = qDegreesToRadians(direction(value()));
        const QPointF along(std::sin(angle), -std::cos(angle));
        painter.setPen(
            QPen(colours.color(value() == 0 ? QPalette::WindowText : kAccentRole), 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(centre + along * radius * 0.2, centre + along * (radius - 8));
        // The offset in whole degrees, below the hub.
        painter.setPen(colours.color(QPalette::WindowText));
        const QRectF figure(centre + QPointF(-radius, radius * 0.25), QSizeF(2 * radius, radius * 0.45));
        painter.drawText(figure, Qt::AlignCenter, Format("%+d°", value()));
    }
    /// A degree a notch, whatever the desktop's scroll setting.
    void wheelEvent(QWheelEvent* event) override {
        // A notch is 120 units, so a delta of 240 turns the knob by 2 degrees. `setValue` stops at
        // the ends of the range.
        const int notches = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
        if (notches != 0) setValue(value() + notches);
        event->accept();
    }
};

}  // namespace

TAPForm::TAPForm(PanelHost& host, AutopilotFeedback& autopilot, AutopilotOrders::Send send)
    : SkinnedPanel(host, "APForm"),
      autopilot_(autopilot),
      orders_(autopilot, std::move(send)),
      iHdg(new Readout("iHdg", "Heading", "°")),
      iSetCourse(new Readout("iSetCourse", "Set Course", "°")),
      iSetRot(new Readout("iSetRot", "Set ROT", "°/m")),
      iKnob(Named<Knob>("iKnob")),
      iSlider1(Named<QSlider>("iSlider1", Qt::Horizontal)) {
    // Even about 0, which puts the offset 0 at the top of the knob.
    iKnob->setRange(-AutopilotOrders::kKnobRange, AutopilotOrders::kKnobRange);
    iKnob->setSingleStep(1);
    iKnob->setPageStep(10);
    iKnob->setNotchesVisible(true);
    iKnob->setNotchTarget(12);
    iKnob->setWrapping(false);
    iKnob->setFixedSize(110, 110);
    iKnob->setToolTip("Turn to set the course from the autopilot's own");
    iSlider1->setRange(0, kMostRate);
    iSlider1->setSingleStep(1);
    iSlider1->setPageStep(10);
    iSlider1->setTickPosition(QSlider::TicksBelow);
    iSlider1->setToolTip("Rate of turn");

    QPushButton* port = MakeArrow("iLedPort", "◀", -1, port_repeat_);
    QPushButton* starboard = MakeArrow("iLedStbd", "▶", 1, starboard_repeat_);
    auto* layout = Column({iHdg, MakeRule(), iSetCourse, Row({kStretch, iKnob, kStretch}),
                           Row({port, kStretch, starboard}), MakeRule(), iSetRot, iSlider1});
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    setLayout(layout);

    // This also fires when `Refresh` moves the knob, and `updating_` then keeps the position from
    // going back as an order. After a turn by the operator, `Refresh` puts the knob where
    // `orders_` has it, should that differ from the position asked for.
    connect(iKnob, &QDial::valueChanged, this, [this](int position) {
        if (!updating_) orders_.SetKnob(position);
        Refresh();
    });
    connect(iKnob, &QDial::sliderPressed, this, [this] { Hold(true); });
    connect(iKnob, &QDial::sliderReleased, this, [this] { Hold(false); });
    connect(iSlider1, &QSlider::valueChanged, this, [this](int value) {
        if (updating_) return;
        orders_.SetRate(value);
        // Keys, the wheel and clicks beside the handle change the value without a release to
        // follow, so the rate is finished here. During a drag that waits for `sliderReleased`.
        if (!iSlider1->isSliderDown()) orders_.FinishRate();
        Refresh();
    });
    connect(iSlider1, &QSlider::sliderPressed, this, [this] { Hold(true); });
    connect(iSlider1, &QSlider::sliderReleased, this, [this] {
        Hold(false);
        orders_.FinishRate();
        Refresh();
    });
    countdown_.setInterval(kCountdownStep);
    connect(&countdown_, &QTimer::timeout, this, [this] {
        orders_.Tick();
        Refresh();
    });
    // Runs for as long as the panel exists, shown or not, since orders may be pending while it is
    // hidden.
    countdown_.start();
    connect(this, &FloatingPanel::Shown, this, &TAPForm::Refresh);
    // No limit is known yet: the slider gets its full range, and `orders_` is not told of any
    // limit.
    SetRateLimit(0);
    ShowHeading(0);
    Refresh();
}

TAPForm::~TAPForm() = default;

// The press takes a step at once and the timer adds one every 400 ms, so holding the arrow for a
// second gives three steps, at 0, 400 and 800 ms. The slots keep a reference to `repeat`, so it
// must be a timer that lives as long as the button, as the two members passed in do.
QPushButton* TAPForm::MakeArrow(const QString& name, const QString& glyph, int step, QTimer& repeat) {
    QPushButton* arrow = MakeButton(name, glyph, step > 0 ? "Hold: a degree to starboard" : "Hold: a degree to port");
    repeat.setInterval(kArrowRepeat);
    connect(&repeat, &QTimer::timeout, this, [this, step] {
        orders_.PressArrow(step);
        Refresh();
    });
    connect(arrow, &QPushButton::pressed, this, [this, step, &repeat] {
        Q_EMIT OperatorActive();
        orders_.PressArrow(step);
        Q_EMIT HoldChanged(true);
        repeat.start();
        Refresh();
    });
    connect(arrow, &QPushButton::released, this, [this, &repeat] {
        repeat.stop();
        Hold(false);
    });
    return arrow;
}

// `OperatorActive` goes out only when a control is gripped, `HoldChanged` on grip and release
// alike, after `orders_` has been told.
void TAPForm::Hold(bool held) {
    if (held) Q_EMIT OperatorActive();
    orders_.Hold(held);
    Q_EMIT HoldChanged(held);
}

void TAPForm::SetRateLimit(int tc_rot_max) {
    // A limit of 3 gives a slider up to 30, and 15 is cut from 150 to 100. Zero or less means no
    // limit: the slider goes to 100, and a limit that `orders_` was given earlier stays.
    const int maximum = tc_rot_max > 0 ? std::min(10 * tc_rot_max, kMostRate) : kMostRate;
    if (tc_rot_max > 0) orders_.SetRateLimit(tc_rot_max);
    // Lowering the maximum can pull the value down with it. Unblocked, that would reach
    // `orders_.SetRate` as if the operator had moved the slider.
    const QSignalBlocker blocker(iSlider1);
    iSlider1->setMaximum(maximum);
    iSlider1->setTickInterval(std::max(1, maximum / MajorTicks(maximum)));
    iSlider1->setValue(std::min(orders_.Rate(), maximum));
    Refresh();
}

void TAPForm::ShowHeading(float heading) {
    // Padded to three digits before the point: 7.5 shows as "007.5".
    iHdg->SetValue(Format("%05.1f", static_cast<double>(heading)));
}

void TAPForm::ShowReportedCourse() {
    // Takes no value, because `Refresh` reads the course from `autopilot_`, which must be up to
    // date before this is called.
    Refresh();
}

void TAPForm::TurnKnob(int step) {
    orders_.TurnKnob(step);
    Refresh();
}

void TAPForm::Refresh() {
    // Setting the knob emits `valueChanged` before `setValue` returns, so the flag has to be up
    // around the call. The nested `Refresh` finds the knob already in place and does not set it
    // again.
    updating_ = true;
    if (iKnob->value() != orders_.Knob()) iKnob->setValue(orders_.Knob());
    updating_ = false;
    // While the operator turns it, the course ordered; else what the autopilot reports that it steers.
    const double course = orders_.CourseChanged() ? autopilot_.AutopilotSetCourse : autopilot_.AutopilotCourseToSteer;
    // A negative course stands for none and shows as dashes; 7.6 is rounded and shows as "008".
    iSetCourse->SetValue(course < 0 ? QStringLiteral("---") : Format("%03d", static_cast<int>(std::lround(course))));
    iSetRot->SetValue(Format("%d", orders_.Rate()));
    // A value that the operator is changing, and that has not yet gone to the autopilot, stands out.
    for (auto [readout, changing] :
         {std::pair{iSetCourse, orders_.CourseChanging()}, {iSetRot, orders_.RateChanging()}}) {
        // `Refresh` runs many times a second, so colours are touched only when the state flips. A
        // readout without the property yet counts as not changing.
        if (changing == readout->property(kChangingProperty).toBool()) continue;
        readout->setProperty(kChangingProperty, changing);
        changing ? SetTextColour(readout, ColourRole::kYellow) : ResetColours(readout);
    }
}

void TAPForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        Refresh();
        update();
    }
    SkinnedPanel::changeEvent(event);
}

}  // namespace kestrova
