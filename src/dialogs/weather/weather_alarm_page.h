/// The weather window's alarm page: the mariner's alarm sets, the terms of one set, and the row that edits a term.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "weather/alarm_condition.h"

class QBoxLayout;
class QButtonGroup;
class QHBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kestrova {

class WeatherManager2;

/// A value typed for a term: an optional sign, digits and at most one decimal point, "." or ",".
std::optional<double> ReadTermValue(const QString& text);
/// A committed value brought within what the quantity can be.
double LimitTermValue(std::int32_t quantity, double value);

/// Works on the manager's alarm model in place: every change takes effect at once. The sets reach "Weather.ini"
/// when the page is closed with its button (and at shutdown).
class WeatherAlarmPage : public QWidget {
    Q_OBJECT

public:
    /// `apply` rebuilds the alarm condition, redraws the chart and re-analyses the routes.
    WeatherAlarmPage(WeatherManager2& manager, std::function<void()> apply);

    void ShowAlarmPage();
    void HideAlarmPage();
    void FillAlarmSetList();
    void FillAlarmTermList();
    /// Prepares the editor row for the term, or for a new one.
    void SetUpTermEditor(const TWAlarmTerm* term);
    void UpdateTermSetButton();

    // The operator's actions, by the controls that take them.
    void WAclbSetsClick();
    void WAclbSetsDblClick();
    void WAclbSetsClickCheck();
    void WAsbtAddSetClick();
    void WAsbtEditSetClick();
    void WAsbtAddTermClick();
    void WAsbtEditTermClick();
    void WAbtnDeleteSetClick();
    void WAbtnDeleteTermClick();
    void WAlstTermsClick();
    void WAlstTermsDblClick();
    void WAchbCondAllParamsClick();
    void WAcmbCondParamChange();
    void WAbtnCondOkClick();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TWAlarmCondition& Model();
    int SelectedSet() const;
    int SelectedTerm() const;
    void SelectSet(int row);
    void SelectTerm(int row);
    /// Every item's text from its set, with "OR: " before all but the first ticked one when any is ticked.
    void RelabelSets();
    void SetItemEnabled(int row, bool enabled);
    void SetItemTicked(int row, bool ticked);
    bool IsItemTicked(int row) const;
    /// The term panel as wide as its longest item, and never narrower than 244.
    void SizeTermPanel();
    void FillParameterList(bool all);
    void ShowUnits();
    void EndTermEditing();
    void ApplyConditions();
    /// The title, or how to tick the set while one is made or changed.
    void ShowSetModeHint();

    WeatherManager2& manager_;
    std::function<void()> apply_;
    bool guard_ = false;
    std::vector<TWAttribute> param_entries_;  ///< What the parameter list shows, in its order.
    std::vector<std::uint32_t> unit_codes_;   ///< What the unit list offers, in its order.

    QListWidget* sets_;
    QPushButton* add_set_;
    QLabel* title_;  ///< "Alarm Conditions", or while a set is made or changed how to tick it.
    QPushButton* edit_set_;
    QPushButton* delete_set_;
    QWidget* right_;
    QListWidget* terms_;
    QPushButton* add_term_;
    QPushButton* edit_term_;
    QPushButton* delete_term_;
    QWidget* bottom_;
    QBoxLayout* bottom_layout_;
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
