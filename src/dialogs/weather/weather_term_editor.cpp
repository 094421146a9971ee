/*
 * Edits one alarm term through a row of controls. SetUpTermEditor loads a term or an empty row,
 * the handlers keep the unit list and the commit button in step with what is entered, and
 * WriteTerm copies the result into a term once Committed has told the owner. The rows of the two
 * drop-down lists are looked up by index in `param_entries_` and `unit_codes_`, so a list and its
 * vector have to be refilled together. The row also rearranges itself into two lines when it gets
 * too narrow.
 */
#include "dialogs/weather/weather_term_editor.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "weather/weather_manager.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

// The least height in pixels, also kept when the layout changes direction.
constexpr int kEditorHeight = 36;
constexpr int kValueMargins = 16;  // Frame and text margins of a line edit, in pixels.
constexpr int kComboMargins = 36;  // Of a drop-down list, with its arrow.
// The most whole turns that a direction is moved by: 9 × 360 = 3240 degrees either way.
constexpr int kDirectionTurns = 9;
constexpr double kHighestDirection = 359.9;

}  // namespace

// Accepts a comma or a point whatever the system's locale: "-1,25" becomes -1.25. Text without a
// digit, with an exponent such as "1e3", or with two separators gives no value. `ok` still counts
// after the match, because a very long number can overflow a double.
std::optional<double> ReadTermValue(const QString& text) {
    static const QRegularExpression kNumber(R"(^[+-]?(\d+([.,]\d*)?|[.,]\d+)$)");
    const QString trimmed = text.trimmed();
    if (!kNumber.match(trimmed).hasMatch()) return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(QString(trimmed).replace(',', '.'), &ok);
    return ok ? std::optional(value) : std::nullopt;
}

// Directions are turned into the circle instead of being cut off: -90 becomes 270 and 725 becomes
// 5. Quantities without a case of their own pass unchanged, so they may be negative.
double LimitTermValue(std::int32_t quantity, double value) {
    using namespace quantity;
    switch (quantity) {
        case kPressure:
        case kSpeed:
        case kPrecipitation:
        case kWaveHeight:
        case kWavePeriod: return std::max(value, 0.0);
        case kDirection:
        case kWaveDirection:
            for (int turn = 0; turn < kDirectionTurns && value < 0; ++turn) value += 360;
            // This loop follows the upward one because a tiny negative value plus 360 can round to
            // exactly 360, which is brought back to 0 here.
            for (int turn = 0; turn < kDirectionTurns && value >= 360; ++turn) value -= 360;
            // Reached by values more than nine turns out: -4000 ends the loop at -760 and gives 0,
            // while 4000 ends at 760 and gives 359.9.
            if (value < 0) return 0;
            if (value >= 360) return kHighestDirection;
            return value;
        case kConcentration:
        case kCover: return std::clamp(value, 0.0, 100.0);
        default: return value;
    }
}

// Builds the row as two sub-layouts, the parameter and its limit, so that `event` can set them
// side by side or one above the other. The manager is kept by reference and must outlive the
// editor.
WeatherTermEditor::WeatherTermEditor(WeatherManager2& manager) : manager_(manager) {
    setObjectName("WApnlBottom");
    all_params_ = MakeCheckBox("WAchbCondAllParams", "Allow Missing");
    param_ = MakeComboBox("WAcmbCondParam", {});
    // Until a quantity is chosen the empty box says what it is for.
    param_->setPlaceholderText("Parameter");
    above_ = MakeRadioButton("WArbtCondAbove", "Above");
    below_ = MakeRadioButton("WArbtCondBelow", "Below");
    relation_ = new QButtonGroup(this);
    relation_->addButton(above_);
    relation_->addButton(below_);
    value_ = Named<QLineEdit>("WAedtCondValue");
    // On a narrow chart the row is squeezed: the value box keeps room for a signed value with three decimals.
    value_->setMinimumWidth(QFontMetrics(value_->font()).horizontalAdvance("-00000.000") + kValueMargins);
    unit_ = MakeComboBox("WAcmbCondUnit", {});
    unit_label_ = MakeLabel("WAlblCondUnit");
    ok_ = MakeButton("WAbtnCondOk", "Add");
    // The lists shrink for the row on a narrow chart, and show their entries whole when they open.
    param_->setMinimumWidth(QFontMetrics(param_->font()).horizontalAdvance("Total Waves") + kComboMargins);
    unit_->setMinimumWidth(QFontMetrics(unit_->font()).horizontalAdvance("Knots") + kComboMargins);
    term_choice_ = Row({all_params_, param_});
    term_limit_ = Row({Column({above_, below_}), value_, unit_, unit_label_, ok_, kStretch});
    for (QLayout* line : {static_cast<QLayout*>(term_choice_), static_cast<QLayout*>(term_limit_)})
        line->setContentsMargins(0, 0, 0, 0);
    layout_ = Row({term_choice_, term_limit_});
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setAlignment(term_choice_, Qt::AlignLeft);
    setLayout(layout_);
    // Where the chart is too narrow for the row, it breaks in two: the window stays within the chart.
    setMinimumWidth(std::max(term_choice_->minimumSize().width(), term_limit_->minimumSize().width()));
    setMinimumHeight(kEditorHeight);

    connect(all_params_, &QCheckBox::clicked, this, &WeatherTermEditor::WAchbCondAllParamsClick);
    connect(param_, &QComboBox::activated, this, &WeatherTermEditor::WAcmbCondParamChange);
    connect(above_, &QRadioButton::clicked, this, &WeatherTermEditor::UpdateTermSetButton);
    connect(below_, &QRadioButton::clicked, this, &WeatherTermEditor::UpdateTermSetButton);
    // `textChanged` also fires for text set by code, unlike `clicked` and `activated`;
    // SetUpTermEditor therefore blocks it while it loads a term that is only partly shown.
    connect(value_, &QLineEdit::textChanged, this, &WeatherTermEditor::UpdateTermSetButton);
    connect(unit_, &QComboBox::activated, this, &WeatherTermEditor::UpdateTermSetButton);
    connect(ok_, &QPushButton::clicked, this, &WeatherTermEditor::Committed);
}

TWAlarmCondition& WeatherTermEditor::Model() {
    return manager_.GetAlarmCondition();
}

bool WeatherTermEditor::event(QEvent* event) {
    // Its controls show as a parameter is chosen, and it is laid out anew then.
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) {
        // The width that both halves need side by side. With halves of 200 and 300 and a spacing
        // of 6, a width of 506 keeps one line and 505 breaks it.
        const int one_line =
            term_choice_->minimumSize().width() + layout_->spacing() + term_limit_->minimumSize().width();
        const auto direction = width() >= one_line ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // A new direction asks for another layout pass. The event from that pass finds the
        // direction already right, so the change does not repeat itself.
        if (layout_->direction() != direction) {
            layout_->setDirection(direction);
            setMinimumHeight(std::max(kEditorHeight, layout_->minimumSize().height()));
        }
    }
    return QWidget::event(event);
}

// Keeps a copy of the attributes shown, so a row index stays valid for `param_entries_`. If no
// attributes are available, the full list is used even when `all` is false. The list ends with
// nothing chosen, since adding to an empty drop-down list would select its first row; callers
// restore a choice themselves.
void WeatherTermEditor::FillParameterList(bool all) {
    const auto& available = Model().available_attributes;
    param_entries_ = all || available.empty() ? Model().Attributes() : available;
    const QSignalBlocker blocker(param_);
    param_->clear();
    for (const TWAttribute& attribute : param_entries_) param_->addItem(attribute.name);
    param_->setCurrentIndex(-1);
}

// Two or more units show the list, a single one is shown as plain text, and none hides both.
void WeatherTermEditor::ShowUnits() {
    unit_->setVisible(unit_codes_.size() >= 2);
    unit_label_->setVisible(unit_codes_.size() == 1);
    if (unit_codes_.size() == 1) unit_label_->setText(TWAlarmCondition::GetUnitName(unit_codes_.front(), false));
}

// A null term prepares a new one: no parameter, no relation, no value, and the limit controls
// hidden until a parameter is chosen. Otherwise the term's own entries are looked up in the lists.
void WeatherTermEditor::SetUpTermEditor(const TWAlarmTerm* term) {
    const bool none_available = Model().available_attributes.empty();
    const QSignalBlocker blocker(all_params_);
    if (term == nullptr) {
        all_params_->setChecked(none_available);
        all_params_->setEnabled(!none_available);
        FillParameterList(none_available);
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted while both are cleared.
        relation_->setExclusive(false);
        above_->setChecked(false);
        below_->setChecked(false);
        relation_->setExclusive(true);
        value_->clear();
        ok_->setText("Add");
        for (QWidget* control : std::initializer_list<QWidget*>{above_, below_, value_, unit_, unit_label_}) {
            control->hide();
        }
        ok_->setEnabled(false);
        return;
    }
    // A term marked as not available is looked up in the full list, with the box ticked to match.
    const bool from_available = term->available && !none_available;
    all_params_->setChecked(!from_available);
    FillParameterList(!from_available);
    // Parameter and quantity must both match. If no entry does, the list stays without a choice
    // and the button stays disabled.
    for (std::size_t i = 0; i < param_entries_.size(); ++i) {
        if (param_entries_[i].parameter == term->parameter && param_entries_[i].quantity == term->quantity) {
            const QSignalBlocker param_blocker(param_);
            param_->setCurrentIndex(static_cast<int>(i));
            break;
        }
    }
    all_params_->setEnabled(!none_available);
    (term->relation == kAbove ? above_ : below_)->setChecked(true);
    {
        const QSignalBlocker value_blocker(value_);
        value_->setText(TWAlarmCondition::ValueText(term->value));
    }
    unit_->clear();
    unit_codes_.clear();
    QStringList names;
    TWAlarmCondition::GetUnitChoices({.parameter = term->parameter, .quantity = term->quantity}, names, unit_codes_);
    unit_->addItems(names);
    unit_->setCurrentIndex(-1);
    // A unit that is not offered leaves row -1, so with two or more units the user must pick one
    // before "Set" is enabled.
    for (std::size_t i = 0; i < unit_codes_.size(); ++i) {
        if (unit_codes_[i] == term->unit) {
            unit_->setCurrentIndex(static_cast<int>(i));
            break;
        }
    }
    ok_->setText("Set");
    for (QWidget* control : std::initializer_list<QWidget*>{above_, below_, value_}) control->show();
    ShowUnits();
    if (unit_codes_.empty()) {
        ok_->setEnabled(false);
        return;
    }
    UpdateTermSetButton();
}

// Requires a parameter, a relation, a readable value and a unit. A single unit counts as chosen,
// as there is no list to pick it from; with no units the button stays disabled.
void WeatherTermEditor::UpdateTermSetButton() {
    const bool ready = param_->currentIndex() >= 0 && (above_->isChecked() || below_->isChecked()) &&
                       ReadTermValue(value_->text()).has_value() && !unit_codes_.empty() &&
                       (unit_codes_.size() < 2 || unit_->currentIndex() >= 0);
    ok_->setEnabled(ready);
}

// Rebuilds the units for the new parameter and leaves the relation and value as entered, so a
// number typed before is now read in the new unit.
void WeatherTermEditor::WAcmbCondParamChange() {
    const int index = param_->currentIndex();
    if (index < 0 || index >= std::ssize(param_entries_)) {
        unit_->hide();
        unit_label_->hide();
        ok_->setEnabled(false);
        return;
    }
    const TWAttribute& chosen = param_entries_[static_cast<std::size_t>(index)];
    unit_->clear();
    unit_codes_.clear();
    QStringList names;
    TWAlarmCondition::GetUnitChoices(chosen, names, unit_codes_);
    unit_->addItems(names);
    unit_->setCurrentIndex(-1);
    if (unit_codes_.size() >= 2) {
        // Offers the unit that the manager has set for this parameter. If it is not among the
        // choices, none is selected.
        const std::uint32_t shown = manager_.Parameters().GetParamUnits(chosen.parameter);
        for (std::size_t i = 0; i < unit_codes_.size(); ++i) {
            if (unit_codes_[i] == shown) unit_->setCurrentIndex(static_cast<int>(i));
        }
    }
    for (QWidget* control : std::initializer_list<QWidget*>{above_, below_, value_}) control->show();
    ShowUnits();
    UpdateTermSetButton();
}

// Switches between the full and the available list and keeps the chosen parameter where the new
// list has it too. Its units then stay valid and are not rebuilt.
void WeatherTermEditor::WAchbCondAllParamsClick() {
    // A copy, because FillParameterList replaces the vector that the entry comes from.
    std::optional<TWAttribute> remembered;
    if (const int index = param_->currentIndex(); index >= 0 && index < std::ssize(param_entries_)) {
        remembered = param_entries_[static_cast<std::size_t>(index)];
    }
    if (Model().available_attributes.empty()) {
        all_params_->setChecked(true);
        all_params_->setEnabled(false);
    }
    FillParameterList(all_params_->isChecked());
    if (remembered) {
        for (std::size_t i = 0; i < param_entries_.size(); ++i) {
            if (param_entries_[i].parameter == remembered->parameter &&
                param_entries_[i].quantity == remembered->quantity) {
                const QSignalBlocker blocker(param_);
                param_->setCurrentIndex(static_cast<int>(i));
            }
        }
    }
    // The chosen parameter is not in the new list, or there was none, so its units no longer
    // apply.
    if (param_->currentIndex() < 0) {
        unit_->hide();
        unit_label_->hide();
        ok_->setEnabled(false);
    }
}

// A parameter, value or unit that the row cannot supply keeps what `edited` already held. The
// relation is written in any case, as below if "Above" is not checked.
void WeatherTermEditor::WriteTerm(TWAlarmTerm& edited) const {
    if (const int index = param_->currentIndex(); index >= 0 && index < std::ssize(param_entries_)) {
        const TWAttribute& parameter = param_entries_[static_cast<std::size_t>(index)];
        edited.name = parameter.name;
        edited.parameter = parameter.parameter;
        edited.quantity = parameter.quantity;
    }
    edited.relation = above_->isChecked() ? kAbove : kBelow;
    // The quantity has to be written before this, since it decides the limits: 400 becomes 40 for
    // a direction but 100 for a cover.
    if (const auto value = ReadTermValue(value_->text())) edited.value = LimitTermValue(edited.quantity, *value);
    if (unit_codes_.size() >= 2) {
        if (const int index = unit_->currentIndex(); index >= 0 && index < std::ssize(unit_codes_)) {
            edited.unit = unit_codes_[static_cast<std::size_t>(index)];
        }
    } else if (unit_codes_.size() == 1) {
        edited.unit = unit_codes_.front();
    }
    // Comes last because it needs the final value and unit: 5.7 becomes 5.
    if (edited.parameter == 4 && edited.quantity == quantity::kSpeed && edited.unit == kUnitBeaufort) {
        edited.value = std::floor(edited.value);
    }
}

}  // namespace kestrova
