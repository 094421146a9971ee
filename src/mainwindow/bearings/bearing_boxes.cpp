/*
 * Lets the navigator read a bearing and a distance, or set them by knob, by steps or by typing.
 * Input is not kept in the controls: it goes to BearingTool, which limits it and stores it in the
 * shared state. Refresh and ShowBearingDistance then bring the controls into line with the current
 * values, so a change shows only after one of them has run. The tool, the state and the units are
 * held by reference and must outlive the boxes.
 */
#include "mainwindow/bearings/bearing_boxes.h"

#include <QDial>
#include <QLineEdit>
#include <QScopedValueRollback>

#include "core/language/message_texts.h"
#include "core/text/formatting.h"
#include "geo/units.h"
#include "mainwindow/bearings/bearing_tool.h"
#include "navigation/bearings/bearing_line.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/number_field.h"

namespace kestrova {
namespace {

// The knob counts in tenths of a degree, so a full turn is 3600 steps.
constexpr int kKnobStepsPerDegree = 10;
constexpr int kKnobSize = 62;
constexpr int kTightGap = 4;

}  // namespace

/// A number whose owner hears of every keystroke and decides what a step is.
class LiveField : public NumberField {
public:
    using Setter = std::function<void(double)>;

    // Typing reports each keystroke with typing_ raised, so a Show that comes back during the
    // setter's call does not rewrite the text under the cursor. An empty field counts as 0. Typing
    // 400 as a bearing sets 4, then 40, then 359.9 after the tool's limit; the text stays 400
    // until editingFinished writes the value that Show delivered.
    LiveField(const QString& name, const NumberRange& range, const Setter& set, std::function<void(int)> step)
        : NumberField(name, range), step_(std::move(step)) {
        connect(this, &NumberField::Edited, this, set);
        connect(lineEdit(), &QLineEdit::textEdited, this, [this, set] {
            const QScopedValueRollback guard(typing_, true);
            set(cleanText().toDouble());
        });
        connect(this, &NumberField::editingFinished, this, [this] { Write(); });
    }

    /// A value that came from the typing leaves the text alone until that is finished; any other replaces it.
    void Show(double value) {
        // shown_ takes the new value even during typing, as the Write at the end of editing needs
        // it.
        if (std::exchange(shown_, value) != value && !typing_) Write();
    }

    // Replaces the spin box's own arithmetic: the owner is asked once for each step, so a step
    // size that depends on the current value is worked out afresh in between. The new figure comes
    // back through Show.
    void stepBy(int steps) override {
        for (int i = 0; i < std::abs(steps); ++i) step_(steps > 0 ? 1 : -1);
    }

    /// A bearing keeps its three figures before the point, as every bearing on the screen does.
    void PadAsBearing() { bearing_ = true; }

protected:
    // Five characters with zeros in front: 5 becomes 005.0 and 45.3 becomes 045.3. A negative
    // value would lose a zero to its sign, so it takes the plain form.
    QString textFromValue(double value) const override {
        return bearing_ && value >= 0 ? Format("%05.1f", value) : NumberField::textFromValue(value);
    }

private:
    // Writes the owner's value, not the typed one, so a figure that was limited appears as it was
    // taken.
    void Write() {
        lineEdit()->setModified(false);
        SetValue(shown_);
    }

    std::function<void(int)> step_;
    double shown_ = 0;
    bool typing_ = false;
    bool bearing_ = false;
};

// The lambdas change the same units object that Refresh reads. A click alone leaves the captions
// as they are until Refresh is called; T and NM are just the starting texts.
UnitButtons::UnitButtons(const QString& reference_name, const QString& unit_name, BearingTool& tool,
                         ReadoutUnits& units, const MessageTexts& texts)
    : reference(MakeUnitButton(reference_name, "T")),
      unit(MakeUnitButton(unit_name, "NM")),
      units_(units),
      texts_(texts) {
    QObject::connect(reference, &QAbstractButton::clicked, &tool, [&tool, &units] { tool.ToggleRelative(units); });
    QObject::connect(unit, &QAbstractButton::clicked, &tool, [&tool, &units] { tool.ToggleMetric(units); });
    GiveKeysBackOnClick(reference);
    GiveKeysBackOnClick(unit);
}

void UnitButtons::Refresh(const QString& unit_caption) {
    using enum MessageText;
    reference->setText(units_.relative ? "R" : "T");
    reference->setToolTip(texts_[units_.relative ? kHintRelativeBearing : kHintTrueBearing]);
    unit->setText(unit_caption);
    unit->setToolTip(texts_[units_.metric ? kHintMetres : kHintMiles]);
}

BearingDistanceBox::BearingDistanceBox(const Names& names, BearingTool& tool, ReadoutUnits& units,
                                       const MessageTexts& texts)
    : units_(units),
      buttons_(names.reference, names.unit, tool, units, texts),
      bearing_caption_(MakeCaption(names.bearing + "Caption", names.bearing_caption)),
      bearing_(MakeLabel(names.bearing)),
      distance_caption_(MakeCaption(names.distance + "Caption", names.distance_caption)),
      distance_(MakeLabel(names.distance)),
      grid_(new QGridLayout(this)) {
    setObjectName(names.box);
    grid_->setContentsMargins({});
    grid_->setHorizontalSpacing(kTightGap);
    grid_->setVerticalSpacing(0);
    for (QLabel* figure : {bearing_, distance_}) {
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The buttons must not shift as the figures change.
        figure->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    // large_ is still empty here, so this call does lay out the grid instead of returning as
    // unchanged.
    SetLarge(false);
    ShowBearingDistance(std::nullopt);
}

void BearingDistanceBox::ShowBearingDistance(const std::optional<RangeBearing>& way) {
    // Without a measurement the unit still follows the toggle, so its button keeps a caption.
    const DistanceText distance =
        way ? FormatDistance(way->distance, units_.metric)
            : DistanceText{"---", units_.metric ? DistanceUnit::kMetres : DistanceUnit::kNauticalMiles};
    bearing_->setText(way ? BearingText(way->bearing) : "---");
    distance_->setText(distance.figure);
    buttons_.Refresh(distance.UnitName());
}

void BearingDistanceBox::SetLarge(bool large) {
    if (std::exchange(large_, large) == large) return;
    // In reading order, so that i / columns and i % columns give the cell. distance_ is number 4:
    // row 1, column 1 in the large form, but row 0, column 4 in the small one.
    const std::array<QWidget*, 6> cells{bearing_caption_,  bearing_,  buttons_.reference,
                                        distance_caption_, distance_, buttons_.unit};
    const int columns = large ? 3 : 6;
    for (int i = 0; QWidget * cell : cells) {
        grid_->removeWidget(cell);
        grid_->addWidget(cell, i / columns, i % columns);
        ++i;
    }
    grid_->setColumnStretch(1, 1);
    // The grid remembers its stretches: left at 1, the empty column 4 would take width from the
    // large figures.
    grid_->setColumnStretch(4, large ? 0 : 1);
    for (QLabel* figure : {bearing_, distance_})
        figure->setFont(FontOf(large ? TextStyle::kLargeValue : TextStyle::kValue));
}

void BearingDistanceBox::Highlight(std::optional<ColourRole> colour) {
    if (std::exchange(highlight_, colour) == colour) return;
    for (QLabel* figure : {bearing_, distance_}) colour ? SetTextColour(figure, *colour) : ResetColours(figure);
}

BearingEntryBox::BearingEntryBox(BearingTool& tool, BearingState& state, const MessageTexts& texts)
    : state_(state),
      buttons_("btnEblTrueY", "btnEblNmY", tool, state.ebl_units, texts),
      knob_(Named<QDial>("iKnobEBL")),
      // Wider than the circle, so that a figure outside it is brought to the limit and not refused.
      ebl_(new LiveField(
          "edEBL", {.minimum = -999, .maximum = 999, .decimals = 1, .unit = "°"},
          [&tool](double degrees) { tool.SetEbl(degrees); },
          [this, &tool](int direction) { tool.SetEbl(state_.ebl + 0.1 * direction); })),
      vrm_(new LiveField(
          "edVRM", {.maximum = 9'999'999, .decimals = 2},
          [this, &tool](double size) { tool.SetVrm(size / UnitsPerMile()); },
          [this, &tool](int direction) {
              tool.SetVrm(SteppedRange(state_.vrm, direction, state_.ebl_units.metric));
          })) {
    setObjectName("BrgPanelY");
    ebl_->PadAsBearing();
    knob_->setRange(0, 360 * kKnobStepsPerDegree);
    knob_->setSingleStep(kKnobStepsPerDegree / 2);
    knob_->setWrapping(true);
    knob_->setFixedSize(kKnobSize, kKnobSize);
    knob_->setFocusPolicy(Qt::NoFocus);
    // A dial starts at the bottom, a compass at the top.
    connect(knob_, &QDial::valueChanged, &tool, [&tool](int steps) {
        // Step 0 is at the bottom and means 180; step 900, a quarter turn on, gives 90 + 180 =
        // 270, which is west on the left.
        tool.SetEbl(NormaliseCourse(static_cast<double>(steps) / kKnobStepsPerDegree + 180));
    });
    for (QWidget* field : {ebl_, vrm_}) field->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    QGridLayout* fields = Form({{MakeCaption("txEblY", "EBL"), ebl_, buttons_.reference},
                                {MakeCaption("txVrmY", "VRM"), vrm_, buttons_.unit}});
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(2, 0);
    setLayout(Row({knob_, fields}));
}

// The range field divides by this on the way in and Refresh multiplies by it on the way out, while
// the state stays in miles: 926 m typed is stored as 0.5.
double BearingEntryBox::UnitsPerMile() const {
    return state_.ebl_units.metric ? kMetresPerNm : 1;
}

void BearingEntryBox::Refresh() {
    const bool metric = state_.ebl_units.metric;
    // Without the blocker setValue would send the rounded knob position back as input: a bearing
    // of 45.27 goes to step 2253, which would return as 45.3.
    const QSignalBlocker quiet_knob(knob_);
    knob_->setValue(Round(NormaliseCourse(state_.ebl + 180) * kKnobStepsPerDegree));
    ebl_->Show(state_.ebl);
    // The decimals come before the value, which is rounded to them. They are set only when the
    // unit has changed, since setDecimals rewrites the text even while someone types.
    if (const int decimals = metric ? 0 : 2; vrm_->decimals() != decimals) {
        const QSignalBlocker quiet_field(vrm_);
        vrm_->setDecimals(decimals);
    }
    vrm_->Show(state_.vrm * UnitsPerMile());
    buttons_.Refresh(metric ? "m" : "NM");
}

}  // namespace kestrova
