/*
 * Adjusts the heading and range correction and the selector of two radars, writing each change
 * straight into the settings and on to the manager. Trims gives access to the stored values of one
 * radar, and selected_ says which radar the controls stand for. ApplyStoredValues passes the
 * stored values of both to the manager and then puts radar 0 on the controls. The change handlers
 * serve the operator's moves and ShowRadar alike, and report SettingsChanged only when a stored
 * value really differs. Without a manager the settings are still kept.
 */
#include "dialogs/targets/radar_dlg.h"

#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include "core/settings/settings.h"
#include "overlays/radar/radar_manager.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

// The slider works in whole steps, so 100 steps reach 10.0 degrees to either side.
constexpr int kHeadingSteps = 100;  // tenths of a degree
constexpr int kRangeMetres = 200;
constexpr double kDegreesPerStep = 0.1;

QSlider* TrackBar(const QString& name, int reach, int ticks) {
    QSlider* bar = MakeSlider(name, -reach, reach);
    bar->setOrientation(Qt::Horizontal);
    bar->setPageStep(1);
    bar->setTickInterval(ticks);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setValue(0);
    return bar;
}

QString HeadingText(int steps) {
    // Step -15 reads as -1.5 degrees.
    return QString::asprintf(" %.1f °", steps * kDegreesPerStep);
}

QString RangeText(int metres) {
    return QString::asprintf(" %.0f m", double(metres));
}

}  // namespace

TRadarDlg::TRadarDlg(PanelHost& host, Settings& settings, RadarManager3* manager, std::function<bool()> service_mode)
    : FloatingWindow(host, "RadarDlg", "Radar overlay correction"),
      settings_(settings),
      manager_(manager),
      service_mode_(std::move(service_mode)),
      head_text_(MakeLabel("txHead", HeadingText(0))),
      range_text_(MakeLabel("txRange", RangeText(0))),
      time_text_(MakeLabel("txTime", "--- ms", TextStyle::kStrong)),
      head_(TrackBar("tbHead", kHeadingSteps, 10)),
      range_(TrackBar("tbRange", kRangeMetres, 20)),
      select_(Named<QSpinBox>("csSelect")),
      radar1_(MakeToggle("btnRadar1", "1")),
      radar2_(MakeToggle("btnRadar2", "2")) {
    select_->setRange(1, 8);
    QFont bold = select_->font();
    bold.setBold(true);
    select_->setFont(bold);
    time_text_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    time_text_->setToolTip("How long the last radar picture took to draw");
    time_text_->hide();
    radar1_->setChecked(true);
    radar1_->setAutoExclusive(true);
    radar2_->setAutoExclusive(true);
    // Only radar 1 is drawn; the second set is kept for a console that has two.
    radar1_->hide();
    radar2_->hide();
    // Room for a longer text than usual, so that the sliders do not change length as the numbers
    // do.
    for (QLabel* text : {head_text_, range_text_})
        text->setMinimumWidth(text->fontMetrics().horizontalAdvance(" -20.0 ° "));

    Body()->addLayout(Form({
        {MakeCaption("Label1", "Heading"), head_, head_text_},
        {MakeCaption("Label2", "Range"), range_, range_text_},
        {MakeCaption("Label3", "Radar"), Row({select_, radar1_, radar2_}), time_text_},
    }));

    // Connected only after the controls have their first values, so building the window neither
    // overwrites the settings nor reports a change.
    connect(head_, &QSlider::valueChanged, this, &TRadarDlg::tbHeadChange);
    connect(range_, &QSlider::valueChanged, this, &TRadarDlg::tbRangeChange);
    connect(select_, &QSpinBox::valueChanged, this, &TRadarDlg::csSelectChange);
    connect(radar1_, &QPushButton::clicked, this, &TRadarDlg::btnRadar1Click);
    connect(radar2_, &QPushButton::clicked, this, &TRadarDlg::btnRadar2Click);
    connect(this, &FloatingPanel::Shown, this, &TRadarDlg::FormShow);
}

// The members of the result refer to the settings themselves: a handler that assigns to one
// changes the stored value, even through a const RadarTrims.
RadarTrims TRadarDlg::Trims(int radar) {
    if (radar == 0) return {settings_.radar_head, settings_.radar_range, settings_.radar_select};
    return {settings_.radar_head2, settings_.radar_range2, settings_.radar_select2};
}

void TRadarDlg::Apply(int radar) {
    // There may be no manager; the stored values then simply wait in the settings.
    if (!manager_) return;
    const RadarTrims trims = Trims(radar);
    // Range first, then heading: the manager's own order.
    manager_->SetCorrection(radar, trims.range, trims.heading * kDegreesPerStep);
    manager_->SelectRadar(radar, trims.selector);
}

void TRadarDlg::ApplyStoredValues() {
    Apply(0);
    Apply(1);
    ShowRadar(0);
}

void TRadarDlg::ShowRadar(int radar) {
    // Must be set before the controls move. Their handlers write to the selected radar, and would
    // otherwise put these values into the trims of the one shown before.
    selected_ = radar;
    (radar == 0 ? radar1_ : radar2_)->setChecked(true);
    const RadarTrims trims = Trims(radar);
    const int heading = trims.heading, range = trims.range, selector = trims.selector;
    // A stored value beyond the slider is brought to its end: a heading of 150 becomes 100, and
    // tbHeadChange stores that and reports the change.
    head_->setValue(std::clamp(heading, -kHeadingSteps, kHeadingSteps));
    range_->setValue(std::clamp(range, -kRangeMetres, kRangeMetres));
    select_->setValue(std::clamp(selector, 1, 8));
    // Setting a control to the value it has runs no handler; the texts still show it.
    tbHeadChange();
    tbRangeChange();
}

void TRadarDlg::tbHeadChange() {
    const RadarTrims trims = Trims(selected_);
    // Stores the new value and compares it with the old one in one go. When ShowRadar calls this
    // with the value already stored, the text is refreshed but no change is reported.
    const bool changed = std::exchange(trims.heading, head_->value()) != head_->value();
    if (manager_) manager_->SetCorrection(selected_, trims.range, trims.heading * kDegreesPerStep);
    head_text_->setText(HeadingText(trims.heading));
    if (changed) Q_EMIT SettingsChanged();
}

void TRadarDlg::tbRangeChange() {
    const RadarTrims trims = Trims(selected_);
    const bool changed = std::exchange(trims.range, range_->value()) != range_->value();
    // The manager takes both corrections together, so the unchanged heading goes along.
    if (manager_) manager_->SetCorrection(selected_, trims.range, trims.heading * kDegreesPerStep);
    range_text_->setText(RangeText(trims.range));
    if (changed) Q_EMIT SettingsChanged();
}

void TRadarDlg::csSelectChange() {
    const RadarTrims trims = Trims(selected_);
    const bool changed = std::exchange(trims.selector, select_->value()) != select_->value();
    // The selector goes to the manager by a call of its own and leaves the corrections alone.
    if (manager_) manager_->SelectRadar(selected_, trims.selector);
    if (changed) Q_EMIT SettingsChanged();
}

void TRadarDlg::FormShow() {
    const QRect area = Host().ChartArea();
    // Sets the window on the lower edge of the chart and keeps its horizontal place. QRect::bottom
    // is the last row inside, hence the 1: with a chart from 0 to 599 and a height of 200, the top
    // comes to 400.
    move(x(), area.bottom() + 1 - height());
    // Asked at each opening, so a change of service mode takes effect the next time the window is
    // shown.
    select_->setEnabled(service_mode_());
    time_text_->show();
    range_->setFocus();
    head_->setFocus();
}

void TRadarDlg::ShowDrawingTime(int milliseconds) {
    time_text_->setText(QString::asprintf("%d ms", milliseconds));
}

}  // namespace kestrova
