#include "dialogs/targets/sim_dlg.h"

#include "dialogs/targets/arpa_dlg.h"
#include "platform/clock.h"
#include "targets/simulated_target.h"
#include "targets/target_slots.h"
#include "widgets/controls/number_field.h"

namespace kestrova {
namespace {

constexpr double kFastestTypedSpeed = kNotAvailable - 0.1;

/// Steps go by the size of the speed and stop at 499 kn; a typed speed is taken as it stands, up to the last one that
/// a target may have before it counts as not known.
class SpeedField : public NumberField {
public:
    explicit SpeedField(std::function<void(bool up)> step)
        : NumberField("edSpeed", {.maximum = kFastestTypedSpeed, .decimals = 1, .unit = " kn"}),
          step_(std::move(step)) {}

    void stepBy(int steps) override {
        interpretText();
        for (int i = 0; i < std::abs(steps); ++i) step_(steps > 0);
    }

private:
    std::function<void(bool up)> step_;
};

}  // namespace

TSimDlg::TSimDlg(PanelHost& host, TArpaDlg& target_window, TargetTable& table, TargetSlots& slots, const Clock& clock,
                 std::function<GeoPoint()> chart_centre)
    : FloatingWindow(host, "SimDlg", "Simulated target"),
      target_window_(target_window),
      table_(table),
      slots_(slots),
      clock_(clock),
      chart_centre_(std::move(chart_centre)),
      origin_(MakeLabel("txTop", "From chart centre", TextStyle::kStrong)),
      course_(new NumberField("edCourse", {.maximum = 359, .unit = "°", .wraps = true})),
      speed_(new SpeedField([this](bool up) { udSpeedChangingEx(up); })),
      hours_(new NumberField("edHour", {.maximum = 95, .unit = " h"}, "Last known position")),
      minutes_(new NumberField("edMin", {.maximum = 59, .unit = " m", .wraps = true}, "Last known position")),
      cancel_(MakeButton("CancelBtn", "Cancel")) {
    SetClosable(false);
    QPushButton* ok = MakeButton("OKBtn", "OK");
    SetDefaultButton(ok);
    QLabel* age = MakeCaption("txAge", "Age");
    age->setToolTip("Last known position");
    Body()->addLayout(Column({
        origin_,
        Form({{MakeCaption("txCourse", "Course"), course_},
              {MakeCaption("txSpeed", "Speed"), speed_},
              {age, Row({hours_, minutes_})}}),
        ButtonRow({ok, cancel_}),
    }));
    for (NumberField* field : {course_, speed_, hours_, minutes_}) field->installEventFilter(this);

    connect(ok, &QPushButton::clicked, this, &TSimDlg::OKBtnClick);
    connect(cancel_, &QPushButton::clicked, this, &TSimDlg::CancelBtnClick);
    connect(this, &FloatingPanel::Shown, this, &TSimDlg::FormShow);
    connect(&target_window, &FloatingPanel::Hidden, this, &QWidget::hide);
    connect(&target_window, &TArpaDlg::TargetShown, this, [this] {
        hide();
        if (EditedTarget()) show();
    });
}

Arpa_typ* TSimDlg::EditedTarget() const {
    Arpa_typ* target = target_window_.ShownTarget();
    return target && target->kind == TargetKind::kSimulated ? target : nullptr;
}

std::int64_t TSimDlg::FixTime(const Arpa_typ& target) const {
    // Only a simulated target has a start of its own; any other is as old as its last report.
    if (target.kind == TargetKind::kSimulated) return target.sim_start_time;
    return clock_.UtcSeconds() - target.age;
}

void TSimDlg::FormShow() {
    const QRect area = Host().ChartArea();
    move(target_window_.isHidden() ? area.right() + 1 - width() : target_window_.geometry().right() + 1, area.top());

    // Beside a radar or AIS target its motion and age are offered as the start of a new simulated target; OK makes
    // that one, and only a simulated target is changed or deleted.
    const Arpa_typ* target = target_window_.ShownTarget();
    const auto age = static_cast<int>(target ? (clock_.UtcSeconds() - FixTime(*target)) / 60 : 0);
    // A course or speed that is not known starts from 0, not from the top of its field.
    const auto known = [target](float value) { return target && value < kNotAvailable ? double{value} : 0.0; };
    CourseDeg = static_cast<int>(std::lround(known(target ? target->course : 0)));
    Speed = known(target ? target->speed : 0);
    SpeedText = QString::asprintf("%.1f", Speed);
    course_->setValue(CourseDeg);
    speed_->setValue(SpeedText.toDouble());
    hours_->setValue(std::floor(age / 60.0));
    minutes_->setValue(age % 60);
    origin_->setText(target ? "From start" : "From chart centre");
    cancel_->setText(target ? "Delete" : "Cancel");
}

void TSimDlg::OKBtnClick() {
    for (NumberField* field : {course_, speed_, hours_, minutes_}) field->interpretText();
    const SimulatedMotion motion{static_cast<float>(course_->value()), static_cast<float>(speed_->value()),
                                 clock_.UtcSeconds() - std::int64_t{60} * (60 * hours_->Scaled() + minutes_->Scaled())};
    if (Arpa_typ* target = EditedTarget()) {
        SetSimulatedMotion(*target, motion);
        Q_EMIT TargetSet();
    } else if (AddSimulatedTarget(table_, slots_, chart_centre_(), motion)) {
        Q_EMIT TargetSet();
    }
    hide();
}

void TSimDlg::CancelBtnClick() {
    if (EditedTarget()) slots_.Free(*table_.SelectedTargetSlot);
    hide();
}

void TSimDlg::udSpeedChangingEx(bool up) {
    speed_->setValue(StepSimulatedSpeed(speed_->value(), up));
}

bool TSimDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel &&
        (watched == course_ || watched == speed_ || watched == hours_ || watched == minutes_)) {
        FormMouseWheel(*static_cast<QWheelEvent*>(event));
        return true;
    }
    return FloatingWindow::eventFilter(watched, event);
}

void TSimDlg::wheelEvent(QWheelEvent* event) {
    FormMouseWheel(*event);
    event->accept();
}

void TSimDlg::FormMouseWheel(const QWheelEvent& event) {
    const int turn = event.angleDelta().y();
    if (turn == 0) return;
    for (NumberField* field : {course_, hours_, minutes_}) {
        if (field->hasFocus()) field->stepBy(turn > 0 ? 1 : -1);
    }
}

}  // namespace kestrova
