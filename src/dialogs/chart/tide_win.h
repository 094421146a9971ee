/// The tide curve of a tide station, or the tidal-stream curve of a stream station, with the values beside it.
#pragma once

#include <QDateTime>
#include <functional>
#include <optional>

#include "chartview/tide_stations.h"
#include "widgets/windows/floating_window.h"

class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTimer;

namespace kestrova {

class MapManager;
class TideDiagram;

class TTideWin : public FloatingWindow {
    Q_OBJECT

public:
    /// `now` is the ship's UTC time; `local_caption` the words that follow the title in local-time mode.
    TTideWin(PanelHost& host, MapManager& manager, std::function<QDateTime()> now,
             std::function<QString()> local_caption);

    /// Shows the station and, from hidden, today.
    void ShowStation(const TideStationObject& object);
    /// The values and curves for now; the window follows midnight while it shows the current day.
    void UpdateDiagrams();
    /// After the pointer has left a curve: the current values again.
    void RestoreCurrentValues();

    /// What the panels show, for the tests and the checks.
    QString PanelText(const QString& name) const;
    const std::optional<TideStationObject>& Station() const { return station_; }

private:
    /// While the window is open its station layer is on, whatever the layers window says.
    void TakeUpTideData();
    void LeaveTideData();
    struct Page;
    QWidget* MakePage(Page& page, bool tide);
    QLabel* AddPanel(Page& page, const QString& label_name, const QString& caption, const QString& panel_name,
                     const QString& widest);
    bool IsGmt() const;
    bool IsTidePage() const;
    /// Hours that the shown clock is behind UTC.
    double Shift() const;
    QDateTime DisplayedNow() const;
    QDateTime ToUtc(const QDate& date, double hours) const;
    void SetDates(const QDate& date);
    void SetTimeMode(bool gmt);
    void UpdateCaption();
    void ShowCurrentValues(bool with_next_waters);
    void ShowValueAt(const QDateTime& time);
    void ShowStream(const StreamState& state);
    void SetPanelsColour(bool cursor);

    MapManager& manager_;
    std::function<QDateTime()> now_;
    std::function<QString()> local_caption_;
    std::optional<TideStationObject> station_;
    QDate shown_date_;
    double hours_ = 0;
    double zone_ = 0;
    QString title_;
    std::optional<QDateTime> previous_now_;
    bool gmt_mode_ = true;
    bool values_current_ = true;
    bool busy_ = false;
    bool tide_data_was_on_ = true;

    QStackedWidget* pages_;
    /// What shows the value under the pointer, in the cursor colour.
    std::vector<QLabel*> pointer_panels_;
    QTimer* refresh_;

    struct Page {
        QRadioButton* local = nullptr;
        QRadioButton* gmt = nullptr;
        QLabel* date_label = nullptr;
        QPushButton* previous = nullptr;
        QDateEdit* date = nullptr;
        QPushButton* next = nullptr;
        TideDiagram* diagram = nullptr;
        QPushButton* close = nullptr;
        std::vector<QWidget*> row;
    };
    Page tide_;
    Page stream_;
    QLabel* max_tide_;
    QLabel* min_tide_;
    QLabel* cur_time_;
    QLabel* cur_tide_;
    QLabel* flood_ebb_label_;
    QPushButton* flood_ebb_;
    QLabel* cur_time2_;
    QLabel* direction_;
    QLabel* speed_;
};

}  // namespace kestrova
