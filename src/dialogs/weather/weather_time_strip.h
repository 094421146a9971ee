/// The weather window's time strip: the forecast time shown on the chart, stepped, picked or slid within the
/// forecast.
#pragma once

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/date_time.h"

class QDateEdit;
class QLabel;
class QPushButton;
class QSlider;
class QTimeEdit;

namespace kestrova {

class WeatherManager2;

/// What the time strip needs of the window and the main window.
struct WeatherTimeLinks {
    /// The date and time by the bulkhead clock, as a local date-time.
    std::function<QDateTime()> now;
    /// Whether the Route button is down: only then are the planned positions along the routes shown.
    std::function<bool()> route_button_down;
    /// Puts both routes' planned positions at this time (UTC seconds).
    std::function<void(std::optional<double> utc_seconds)> planned_positions;
    /// The manager has taken a new time: the graph's cursor follows it.
    std::function<void()> time_shown;
};

class WeatherTimeStrip : public QWidget {
    Q_OBJECT

public:
    WeatherTimeStrip(WeatherManager2& manager, WeatherTimeLinks links);

    /// The strip for the loaded forecast, or greyed without one.
    void SetupTimeControls();
    /// Shows the forecast at that time, held to the forecast's ends.
    void SetForecastTime(bool from_track_bar, DayCount time);
    /// The slider, which has the keys whenever the window has nothing else for them.
    QSlider& TrackBar() const { return *track_; }

private:
    void StepTime(double days);
    void PickerChanged();
    void TrackBarChanged();
    void ShowTimeInPickers(DayCount time);

    WeatherManager2& manager_;
    WeatherTimeLinks links_;
    bool time_guard_ = false;

    QPushButton* prev_day_;
    QPushButton* prev_;
    QDateEdit* date_;
    QTimeEdit* time_;
    QPushButton* now_;
    QPushButton* next_;
    QPushButton* next_day_;
    QSlider* track_;
    QLabel* start_label_;
    QLabel* end_label_;
};

}  // namespace kestrova
