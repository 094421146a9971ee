/// Files the reports of AIS stations, radars and streamer systems in the target table.
#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "geo/geodesy.h"
#include "targets/target_report.h"
#include "targets/unplaced_static_data.h"

namespace kestrova {

class AlarmManager;
class TargetSlots;
struct OwnShipState;
struct Settings;

/// A position, and how it lies from own ship.
struct Sighting {
    GeoPoint position;
    RangeBearing from_own_ship;
};

/// Ends all the alerts of the vessel watch, which runs only while AIS targets are shown.
void EndVesselWatch(AlarmManager& alerts);

/// Nothing is filed until own ship has been placed. Each update is true when the chart has something new to show.
class TargetUpdater : public QObject {
    Q_OBJECT

public:
    using StaticDataLookup = std::function<std::optional<AisStaticData>(std::int32_t mmsi)>;
    using DangerCrossingTest = std::function<bool(GeoPoint from, GeoPoint to)>;

    TargetUpdater(TargetTable& table, TargetSlots& slots, const OwnShipState& ship, const Settings& settings,
                  AlarmManager& alerts);

    /// Where a station that is met again gets its name and size from, before it next sends them.
    void SetStaticDataLookup(StaticDataLookup lookup) { stored_static_data_ = std::move(lookup); }
    /// For the vessel watch: does this line cross one of the mariner's danger objects?
    void SetDangerCrossingTest(DangerCrossingTest test) { crosses_danger_ = std::move(test); }

    Sighting Locate(GeoPoint position) const;

    bool UpdateAisTarget(const AisPositionReport& report, const Sighting& sighting);
    bool UpdateAisTarget(const AisStationReport& report, const Sighting& sighting);
    /// Static data never creates a target: that of a station not yet in the table waits for its first position.
    void UpdateAisTarget(const AisStaticReport& report);
    const UnplacedStaticData& Unplaced() const { return unplaced_; }
    bool UpdateRadarTarget(const TargetReport& report);
    bool UpdateStreamerTarget(const StreamerReport& report);

Q_SIGNALS:
    /// A window that shows this slot is out of date.
    void TargetUpdated(int slot);
    /// What radar and AIS targets are associated by has changed for this slot.
    void AssociationDue(int slot);
    /// The slot holds static data that has not been stored yet.
    void StaticDataChanged(int slot);

private:
    bool TakesReportsOf(std::int32_t mmsi) const;
    std::optional<int> AisSlot(TargetKind kind, const AisPositionReport& report);
    void WatchVessel(int slot);
    void PlaceRadarTarget(Arpa_typ& target, const TargetReport& report) const;
    void MoveRadarTarget(Arpa_typ& target, const TargetReport& report) const;

    TargetTable& table_;
    TargetSlots& slots_;
    const OwnShipState& ship_;
    const Settings& settings_;
    AlarmManager& alerts_;
    StaticDataLookup stored_static_data_;
    DangerCrossingTest crosses_danger_;
    UnplacedStaticData unplaced_;
};

}  // namespace kestrova
