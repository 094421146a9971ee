/// The weather window's alarm page: the mariner's alarm sets and the terms of one set; the row that edits a term is
/// `WeatherTermEditor`.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "dialogs/weather/weather_term_editor.h"
#include "weather/alarm_condition.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace kestrova {

class WeatherManager2;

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
    /// The editor row's "Add" or "Set".
    void WAbtnCondOkClick();

protected:
    void changeEvent(QEvent* event) override;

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
    void EndTermEditing();
    void ApplyConditions();
    /// The title, or how to tick the set while one is made or changed.
    void ShowSetModeHint();

    WeatherManager2& manager_;
    std::function<void()> apply_;
    bool guard_ = false;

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
    WeatherTermEditor* editor_;
};

}  // namespace kestrova
