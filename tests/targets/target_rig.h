/// A target table with its owners, around a ship at 54 N 10 E.
#pragma once

#include "alerts/alarm_manager.h"
#include "core/settings/settings.h"
#include "core/state/own_ship_state.h"
#include "core/state/view_state.h"
#include "platform/clock.h"
#include "support/test_support.h"
#include "targets/target_ager.h"
#include "targets/target_slots.h"
#include "targets/target_updater.h"

namespace kestrova {

// Holds the real slots, updater and ager over one table, with a clock that moves only when told.
// The members are declared in the order in which they need each other, so a new one belongs after
// those it is given.
struct TargetRig {
    static constexpr std::int32_t kShip = 211000001;

    TargetRig() {
        // This must differ from kShip, since reports with own ship's MMSI are ignored.
        settings.mmsi = 219000000;
        settings.ais_lost = 5;  // 10 NM
        ship.OwnShipPlaced = true;
        ship.OwnShipGeo = ship.Antenna1Geo = ToGeoPoint(LatLon{54, 10});
        // With the whole world in view, an expired target stays in sight until a test changes the
        // view.
        view.ViewGeoRect = GeoRect::World();
    }

    /// A vessel `miles` north of own ship.
    AisPositionReport Vessel(std::int32_t mmsi, double miles = 1, double knots = 10) const {
        return {.mmsi = mmsi,
                .position = ToMinutePoint(DirPosComputation(ship.OwnShipGeo, miles, 0)),
                .cog10 = 1800,
                .sog10 = static_cast<std::uint16_t>(knots * 10)};
    }
    bool Report(const AisPositionReport& report) {
        // The result is false when the report was not taken, as for own ship or with a full table.
        return updater.UpdateAisTarget(report, updater.Locate(ToGeoPoint(report.position)));
    }
    static TargetReport Echo(std::int32_t id) {
        return {.id = id, .distance = 2, .bearing = 90, .speed = 5, .course = 45};
    }
    void Age(int seconds) {
        // The clock and the ager go on one second at a time, so no age limit is jumped over.
        for (int i = 0; i < seconds; ++i) {
            clock.Advance(std::chrono::seconds(1));
            ager.AgeTargets();
        }
    }
    bool IsActive(int id, AlertCode code) const {
        const TAlarm* const alert = alerts.FindAlert(id, code);
        // An alert can still be found after it has ended, so being found is not enough.
        return alert && alert->active;
    }

    ManualClock clock;
    Settings settings;
    OwnShipState ship;
    ViewState view;
    TargetTable table;
    AlarmManager alerts{clock, settings};
    TargetSlots slots{table, alerts};
    TargetUpdater updater{table, slots, ship, settings, alerts};
    TargetAger ager{table, slots, settings, view, clock};
};

}  // namespace kestrova
