#include "dialogs/targets/sim_dlg.h"

#include "dialogs/targets/arpa_dlg.h"
#include "platform/clock.h"
#include "targets/simulated_target.h"
#include "targets/target_slots.h"
#include "widgets/controls/number_field.h"

namespace kestrova {
namespace {

class SpeedField : public NumberField {
public:
    SpeedField() : NumberField("edSpeed", {.maximum = 500, .decimals = 1, .unit = " kn"}) {}

    void stepBy(int steps) override {
        interpretText();
        for (int i = 0; i < std::abs(steps); ++i) setValue(StepSimulatedSpeed(value(), steps > 0));
    }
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
      speed_(new SpeedField),
      hours_(new NumberField("edHour", {.maximum = 95, .unit = " h"}, "Last known position")),
      minutes_(new NumberField("edMin", {.maximum = 59, .unit = " m", .wraps = true}, "Last known position")),
      cancel_(MakeButton("CancelBtn", "Cancel")) {
    SetClosable(false);
    QPushButton* ok = MakeButton("OKBtn", "OK");
    SetDefaultButton(ok);
    Body()->addLayout(Column({
        origin_,
        Form({{MakeCaption("txCourse", "Course"), course_},
              {MakeCaption("txSpeed", "Speed"), speed_},
              {MakeCaption("txAge", "Age"), Row({hours_, minutes_})}}),
        ButtonRow({ok, cancel_}),
    }));

    connect(ok, &QPushButton::clicked, this, &TSimDlg::Accept);
    connect(cancel_, &QPushButton::clicked, this, &TSimDlg::CancelOrDelete);
    connect(this, &FloatingPanel::Shown, this, &TSimDlg::Fill);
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

void TSimDlg::Fill() {
    const QRect area = Host().ChartArea();
    move(target_window_.isHidden() ? area.right() + 1 - width() : target_window_.geometry().right() + 1, area.top());

    const Arpa_typ* target = EditedTarget();
    const auto age = static_cast<int>(target ? (clock_.UtcSeconds() - target->sim_start_time) / 60 : 0);
    // A course or speed that is not known starts from 0, not from the top of its field.
    const auto known = [target](float value) { return target && value < kNotAvailable ? value : 0; };
    course_->setValue(known(target ? target->course : 0));
    speed_->setValue(known(target ? target->speed : 0));
    hours_->setValue(std::floor(age / 60.0));
    minutes_->setValue(age % 60);
    origin_->setText(target ? "From start" : "From chart centre");
    cancel_->setText(target ? "Delete" : "Cancel");
}

void TSimDlg::Accept() {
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

void TSimDlg::CancelOrDelete() {
    if (EditedTarget()) slots_.Free(*table_.SelectedTargetSlot);
    hide();
}

}  // namespace kestrova
