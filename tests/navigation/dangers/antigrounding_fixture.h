/// Both antigrounding checks over a small made-up chart.
#pragma once

#include "alerts/antigrounding_alerts.h"
#include "chartengine/data/drafts.h"
#include "chartview/map_manager.h"
#include "chartview/map_view.h"
#include "core/state/own_ship_state.h"
#include "navigation/dangers/ahead_check.h"
#include "navigation/dangers/route_check.h"
#include "platform/clock.h"
#include "support/test_support.h"
#include "userdata/user_data.h"

namespace kestrova {

/// Deep water from the equator to 1 N and from Greenwich to 1 E, with an island in the middle.
class Antigrounding : public testing::Test {
protected:
    Antigrounding() {
        settings_.safety = 10;
        settings_.boat_height = 20;
        settings_.alarm_ag = true;
        antigrounding_.SetAreaAlertsAsWarnings(false);
        // The setting holds a place in the list of choices, not seconds. 360 s at Steam's default
        // 10 kn gives a reach of 1 nm, on which the distances in the tests build.
        settings_.safe_fwd =
            static_cast<int>(std::ranges::find(kLookAheadSecondsChoices, 360) - kLookAheadSecondsChoices.begin());
        data_.Open();
        manager_.Init();
        manager_.AddView(view_);
        // The passes come from the tests; the beat only has to be running.
        view_.DangerCheck().StartDangerCheck(std::chrono::hours(1));
    }

    void Chart(std::vector<FeatureDraft> more = {}) {
        using namespace drafts;
        more.push_back(Water(Box(0, 0, 1, 1), "50"));
        more.push_back(Area(ObjectClass::LNDARE, Box(0.49, 0.49, 0.51, 0.51)));
        manager_.AddDatabase(ChartDatabase::FromCells("ENC", {Compiled("SEA", 50000, std::move(more))}));
    }

    // Places the ship in the ship state and in the view alike, then waits for the pass to report,
    // so that alarms and findings read afterwards belong to this position.
    void Steam(GeoPoint position, double course, double speed = 10) {
        bool checked = false;
        // Context of the connection below. It is destroyed before checked, which the slot writes
        // to, and ends the connection; otherwise a later pass would write to a dead local.
        const QObject scope;
        QObject::connect(&ahead_, &AheadCheck::Checked, &scope, [&] { checked = true; });
        ship_.OwnShipPlaced = true;
        ship_.OwnShipGeo = position;
        view_.SetReferencePosition({.position = position, .direction = course, .speed = speed});
        ahead_.Check();
        EXPECT_TRUE(WaitUntil([&] { return checked; }));
    }
    bool Stands(AlertCode code) const {
        return std::ranges::any_of(alerts_.Alerts(), [&](const TAlarm& a) { return a.code == code && a.active; });
    }

    // The route is stored before it is loaded into the slot, so it has an id in the database. The
    // reference is to the slot's own buffer: flags that a check sets show up in it.
    R_typ& Plan(RouteSlot slot, const std::vector<GeoPoint>& waypoints) {
        R_typ& route = routes_.Route(slot);
        EXPECT_TRUE(data_.routes.Load(route, data_.routes.Create(waypoints).value()));
        route.check_pending = true;
        return route;
    }
    void CheckRoutes() {
        route_check_.ServeRoutes();
        EXPECT_TRUE(WaitUntil([&] { return !route_check_.Running(); }));
    }

    // The order matters: members are built from the top down and destroyed from the bottom up, and
    // later ones are constructed from earlier ones.
    TempFolder home_;
    Settings settings_;
    ManualClock clock_;
    OwnShipState ship_;
    RouteBuffers routes_;
    UserData data_{home_.Folder(), settings_, clock_};
    MapManager manager_{home_.Folder()};
    MapView view_{ViewId::kSecond};
    AlarmManager alerts_{clock_, settings_};
    AntigroundingAlerts antigrounding_{alerts_, settings_};
    AheadCheck ahead_{view_, ship_, settings_, clock_, data_.picture, alerts_, antigrounding_};
    RouteCheck route_check_{view_, settings_, clock_, routes_, data_.route_editor};
};

}  // namespace kestrova
