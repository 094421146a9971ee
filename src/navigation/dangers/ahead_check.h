/// Watches the water ahead of own ship, and raises the antigrounding alerts for what it finds there.
#pragma once

#include <QObject>

#include "chartview/dangers/danger_jobs.h"
#include "chartview/thread_data.h"
#include "platform/hand_off.h"

namespace kestrova {

class AlarmManager;
class AntigroundingAlerts;
class Clock;
class MapView;
class UserPicture;
struct OwnShipState;
struct Settings;

/// The search of a view's charts under the safety settings, for the ship's day alone.
DangerSearch DangerSearchOf(const MapView& view, const Settings& settings, const Clock& clock);

class AheadCheck : public QObject {
    Q_OBJECT

public:
    /// The view gives the charts, the direction to look in, and the beat of the check.
    AheadCheck(MapView& view, const OwnShipState& ship, const Settings& settings, const Clock& clock,
               const UserPicture& user_objects, AlarmManager& alerts, AntigroundingAlerts& antigrounding);

    /// One pass, in the background, over her own circle and the sector ahead of her; none while she has neither moved,
    /// got under way nor stopped, and the charts and settings of the search are the same.
    void Check();

    /// Once a minute. Where a chart of its own answers for own ship's position, the background charts are left out of
    /// the check; elsewhere they are all there is to look at.
    void NoteChartAtOwnShip(const MapView& main_view);

    const DangerLists& Findings() const { return findings_; }
    /// Of the last pass; all zero while the ship is too slow to be checked for.
    const DangerSector& Sector() const { return sector_; }
    /// The water of the last pass: the sector closed round by her own circle, or that circle alone.
    const std::vector<GeoPoint>& SearchedArea() const { return searched_area_; }

Q_SIGNALS:
    void Checked();

private:
    /// The worker's pass: searches the charts, and hands what it found to the main thread.
    void AheadCheckThread(const DangerSearch& search, std::vector<GeoPoint> area, const DangerSector& sector,
                          std::stop_token stop);
    /// What a pass that ends while the check is paused or stopped found is dropped: it is no longer watched.
    void UpdateDangerCheck(const DangerSector& sector, std::vector<GeoPoint> area, DangerLists findings);
    void CheckDrawnDangers();

    MapView& view_;
    const OwnShipState& ship_;
    const Settings& settings_;
    const Clock& clock_;
    const UserPicture& user_objects_;
    AlarmManager& alerts_;
    AntigroundingAlerts& antigrounding_;

    DangerLists findings_;
    DangerSector sector_{};
    std::vector<GeoPoint> searched_area_;
    std::optional<GeoPoint> last_position_;
    std::optional<std::tuple<ChartDatabases, double, double, bool, QDate>> last_search_;
    bool under_way_ = false;
    bool chart_at_own_ship_ = false;
    HandOff hand_off_;
    CThreadData worker_;
};

}  // namespace kestrova
