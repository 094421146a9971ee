/// Which piracy incidents the chart shows, by type and period, and the details of those that were clicked.
#pragma once

#include <QDate>
#include <array>
#include <functional>

#include "chartview/piracy_filter.h"
#include "widgets/windows/floating_window.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabBar;

namespace kestrova {

class TPiracyInfo : public FloatingWindow {
    Q_OBJECT

public:
    /// `drawn` counts the incidents that the main chart shows now.
    TPiracyInfo(PanelHost& host, const MapManager& manager, PiracyFilter& filter, std::function<QDate()> today,
                std::function<int()> drawn);

    /// The incidents among the clicked objects, newest first; with none, the filter alone.
    void ShowIncidents(const std::vector<ChartObjectId>& objects = {});
    void HideDetails(bool redraw);
    void ShowIncident(int index);
    void FillIncidentTabs();
    void UpdateSelectAllCaption();

    const std::vector<TMapPiracy>& Incidents() const { return incidents_; }
    bool DetailsShown() const { return details_shown_; }

Q_SIGNALS:
    /// The filter changed: the chart is to be drawn afresh.
    void RedrawWanted();
    /// The main chart highlights this object, or none.
    void HighlightWanted(const kestrova::ChartObjectId& object);

private:
    QWidget* MakeFilterPanel();
    QWidget* MakeDetailsPanel();
    void TypeClicked(int type, bool on);
    void SelectAll();
    void SetAllPeriod();
    void SetWeeksPeriod();
    void SetMonthPeriod();
    void ShowWeeks(int weeks);
    void ShowMonth(int position);
    void OpenDetails(int page);
    void Closed();

    const MapManager& manager_;
    PiracyFilter& filter_;
    std::function<QDate()> today_;
    std::function<int()> drawn_;
    std::vector<TMapPiracy> incidents_;
    bool details_shown_ = false;
    bool busy_ = false;
    bool set_up_ = false;
    int weeks_ = 12;
    QDate shown_month_{1910, 1, 1};
    QDate base_month_{1910, 1, 1};

    QRadioButton* all_;
    QRadioButton* last_weeks_;
    QRadioButton* month_;
    QSpinBox* weeks_box_;
    QSpinBox* month_box_;
    QPushButton* note_button_;
    QPushButton* hide_details_;
    QPushButton* select_all_;
    std::array<QCheckBox*, kPiracyTypes> type_boxes_;
    QWidget* right_;
    QStackedWidget* pages_;
    QTabBar* tabs_;
    QLabel* info_top_;
    QPlainTextEdit* info_;
    QPlainTextEdit* note_;
};

}  // namespace kestrova
