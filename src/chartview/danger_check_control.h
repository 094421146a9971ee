/// How and when a view's ahead-of-ship danger check is to run.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <vector>

#include "geo/position.h"

namespace kestrova {

struct DangerCheckParameters {
    int ship_height = 10;          ///< Metres.
    int look_ahead_seconds = 300;  ///< 0 keeps the time that is set.
    int sector = 90;               ///< Degrees, 0 to 359.
    int look_ahead_minutes = 10;   ///< 0 to 60.
    double min_speed = 2;          ///< Knots; below it nothing is checked.
    bool check_world = false;      ///< Whether the overview databases are searched too.

    bool operator==(const DangerCheckParameters&) const = default;
};

/// The check itself listens to the signals, takes its snapshot of the view and searches on a CThreadData.
class DangerCheckControl : public QObject {
    Q_OBJECT

public:
    DangerCheckControl();

    /// The first check is due at once. Also resumes a paused check.
    void StartDangerCheck(std::chrono::milliseconds interval);
    void PauseDangerCheck();
    bool IsRunning() const { return timer_.isActive(); }

    /// False when the sector is out of range; it then stays as it was, and the rest is taken.
    bool SetDangerCheckParameters(const DangerCheckParameters& parameters);
    const DangerCheckParameters& Parameters() const { return parameters_; }

    /// `always`: this view shows what another one finds, so it highlights without running a check.
    void SetDangerHighlighting(bool on, bool always);
    bool HighlightsDangers() const { return highlight_ && (highlight_always_ || IsRunning()); }

    /// The water that was last checked. An empty polygon changes nothing.
    void SetDangerArea(const std::vector<GeoPoint>& polygon);
    const std::vector<GeoPoint>& GetDangerArea() const { return area_; }

Q_SIGNALS:
    void CheckDue();
    /// What was found under the earlier settings is to be forgotten.
    void ResultsOutdated();

private:
    QTimer timer_;
    DangerCheckParameters parameters_;
    bool highlight_ = false;
    bool highlight_always_ = false;
    std::vector<GeoPoint> area_;
};

}  // namespace kestrova
