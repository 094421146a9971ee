/*
 * Shows the course and speed for dead reckoning from OwnShipState and passes edits back to it.
 * Refresh decides for course and speed separately whether the field holds a plain value or a
 * correction to a sensor, and label, range and sign change to suit. Edits go out through
 * SetDeadReckoningCourse and SetDeadReckoningSpeed; the settings themselves stay in the ship's
 * state.
 */
#include "mainwindow/panels/reckoning_panel.h"

#include "core/state/own_ship_state.h"
#include "navigation/own_ship/dead_reckoning_entry.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/number_field.h"

namespace kestrova {

/// Holds a value or, with its sign shown, a correction to a sensor's.
class CorrectionField : public NumberField {
public:
    CorrectionField(const QString& name, const NumberRange& values, double largest_correction)
        : NumberField(name, values), values_(values), largest_correction_(largest_correction) {
        setMinimumWidth(110);
    }

    void Show(bool correction, int scaled) {
        if (std::exchange(correction_, correction) != correction) {
            // A new range can clamp the value, and the signal from that would write a figure
            // nobody entered into the ship's state. The blocker covers the change of range.
            const QSignalBlocker not_the_operator(this);
            // A course runs on from 359 to 0, while a correction stops at its limits.
            setWrapping(values_.wraps && !correction);
            correction ? setRange(-largest_correction_, largest_correction_) : setRange(0, values_.maximum);
        }
        if (scaled != Scaled()) SetScaled(scaled);
    }

protected:
    QString textFromValue(double value) const override {
        // Zero gets a plus too, so the field reads as a correction before one has been entered.
        return (correction_ && value >= 0 ? "+" : "") + NumberField::textFromValue(value);
    }

private:
    NumberRange values_;
    double largest_correction_;
    bool correction_ = false;
};

// The speed limits are given in tenths of a knot and the field works in knots, hence the division
// by 10.0.
ReckoningPanel::ReckoningPanel(PanelHost& host, OwnShipState& ship)
    : FloatingPanel(host, "pnDR"),
      ship_(ship),
      course_source_(MakeLabel("txDRcrs", "COG", TextStyle::kStrong)),
      speed_source_(MakeLabel("txDRspd", "SOG", TextStyle::kStrong)),
      course_(new CorrectionField("edDRcrs", {.maximum = 359, .unit = "°", .wraps = true, .rounds_typed = true},
                                  kMaxCourseCorrection)),
      speed_(new CorrectionField("edDRspd", {.maximum = kMaxReckonedSpeed / 10.0, .decimals = 1, .unit = " kn"},
                                 kMaxSpeedCorrection / 10.0)) {
    setToolTip("Dead reckoning: course and speed, or corrections to compass and log");
    QLabel* heading = MakeLabel("txDR", "Dead reckoning", TextStyle::kHeading);
    heading->setAlignment(Qt::AlignCenter);
    heading->setMargin(4);
    SetNoticeColours(heading, NoticeColour::kPanel);
    QGridLayout* form = Form({{heading}, {course_source_, course_}, {speed_source_, speed_}});
    setLayout(form);

    connect(course_, &NumberField::Edited, this, [this] { udDRcrsChangingEx(course_->Scaled()); });
    connect(speed_, &NumberField::Edited, this, [this] { udDRspdChangingEx(speed_->Scaled()); });
}

void ReckoningPanel::udDRcrsChangingEx(int degrees) {
    SetDeadReckoningCourse(ship_, degrees);
}

void ReckoningPanel::udDRspdChangingEx(int tenths) {
    SetDeadReckoningSpeed(ship_, tenths);
}

void ReckoningPanel::Refresh() {
    const DeadReckoningPanel& state = ship_.dead_reckoning;
    if (state.shown) {
        const PositionSensorRecord& record = ship_.Record(PositionSource::kDeadReckoning);
        const bool compass = record.CourseMode == MotionSource::kHeadingAndLog;
        // The compass is judged by CourseMode and the log by CourseStatus, so one field can hold a
        // correction while the other holds a plain value.
        const bool log = record.CourseStatus == MotionSource::kHeadingAndLog;
        course_source_->setText(compass ? "HDT" : "COG");
        speed_source_->setText(log ? "STW" : "SOG");
        course_->Show(compass, state.course_setting);
        speed_->Show(log, state.speed_setting);
    }
    // A hidden panel is not filled, and visibility is touched only when it differs from the state.
    if (state.shown == isHidden()) setVisible(state.shown);
}

}  // namespace kestrova
