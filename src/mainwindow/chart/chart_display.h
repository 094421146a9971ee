/// Turns the operator's display choices into the settings of the two chart views.
#pragma once

#include <QDateTime>
#include <QObject>
#include <functional>
#include <optional>

#include "chartview/view_settings.h"
#include "userdata/routes/route_schedule.h"

namespace kestrova {

class ChartSystem;
class Clock;
struct Requests;
struct Settings;
struct ViewState;

class ChartDisplay : public QObject {
    Q_OBJECT

public:
    ChartDisplay(ChartSystem& charts, const Settings& settings, ViewState& view, const Clock& clock);

    /// Objects that exist at any time of the planned voyage are shown. Without a source, those that exist now.
    void SetScheduleSource(std::function<std::optional<TimeSpan>()> source) { schedule_ = std::move(source); }

    /// Call it after any change: it sends everything, the presentation and the class switches too.
    void ApplyChartDisplaySettings();
    void ApplySecondViewSettings();
    /// While the 3D program's depth picture lies under the chart, the chart's own depth areas and its no-data
    /// pattern give way to it. Takes effect with the next `ApplyChartDisplaySettings`.
    void SetDepthPictureShown(bool shown) { depth_picture_shown_ = shown; }
    /// The paper-chart presentation drops detail at small scales.
    void FollowZoomLevel();
    /// Once a second: serves `DisplaySettingsCountdown`, and moves the date window on at midnight by the ship's clock.
    void CountSecond(Requests& requests);

Q_SIGNALS:
    /// With `all_dates`, objects that are not in force are shown, and the operator is to be warned of it.
    void Applied(bool all_dates);

private:
    QDateTime ShipTime() const;
    TMapMarinerSettings ContoursAndDates() const;
    void ApplyClassSwitches();

    ChartSystem& charts_;
    const Settings& settings_;
    ViewState& view_;
    const Clock& clock_;
    std::function<std::optional<TimeSpan>()> schedule_;
    bool detailed_ = false;
    bool depth_picture_shown_ = false;
    QDate applied_on_;
};

}  // namespace kestrova
