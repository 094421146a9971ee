/// The row of the alarm page that edits one term of a set: its parameter, above or below, a value and a unit.
#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "weather/alarm_condition.h"

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kestrova {

class WeatherManager2;

/// A value typed for a term: an optional sign, digits and at most one decimal point, "." or ",".
std::optional<double> ReadTermValue(const QString& text);
/// A committed value brought within what the quantity can be.
double LimitTermValue(std::int32_t quantity, double value);

class WeatherTermEditor : public QWidget {
    Q_OBJECT

public:
    explicit WeatherTermEditor(WeatherManager2& manager);

    /// Prepares the row for the term, or for a new one.
    void SetUpTermEditor(const TWAlarmTerm* term);
    void UpdateTermSetButton();
    /// What the row holds, written into the term: the value held within its quantity, Beaufort a whole number.
    void WriteTerm(TWAlarmTerm& edited) const;

Q_SIGNALS:
    /// "Add" or "Set" was pressed.
    void Committed();

protected:
    /// Where the chart is too narrow for the row, it breaks in two.
    bool event(QEvent* event) override;

private:
    TWAlarmCondition& Model();
    void FillParameterList(bool all);
    void ShowUnits();
    void WAchbCondAllParamsClick();
    void WAcmbCondParamChange();

    WeatherManager2& manager_;
    std::vector<TWAttribute> param_entries_;  ///< What the parameter list shows, in its order.
    std::vector<std::uint32_t> unit_codes_;   ///< What the unit list offers, in its order.

    QBoxLayout* layout_;
    QHBoxLayout* term_choice_;  ///< Which parameter.
    QHBoxLayout* term_limit_;   ///< Above or below what.
    QCheckBox* all_params_;
    QComboBox* param_;
    QButtonGroup* relation_;
    QRadioButton* above_;
    QRadioButton* below_;
    QLineEdit* value_;
    QComboBox* unit_;
    QLabel* unit_label_;
    QPushButton* ok_;
};

}  // namespace kestrova
