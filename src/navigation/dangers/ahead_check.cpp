#include "navigation/dangers/ahead_check.h"

#include "alerts/antigrounding_alerts.h"
#include "chartview/map_view.h"
#include "core/settings/settings.h"
#include "core/state/own_ship_state.h"
#include "platform/clock.h"
#include "userdata/objects/mariner_dangers.h"

namespace kestrova {
namespace {

constexpr double kLeastSpeed = 1;

std::vector<DangerFinding> ForAlerts(const std::vector<TDangerObject>& objects) {
    std::vector<DangerFinding> findings;
    findings.reserve(objects.size());
    for (const TDangerObject& found : objects) {
        findings.push_back({{found.ObjectId.bytes, found.DatabaseName}, found.ClassCode});
    }
    return findings;
}

}  // namespace

DangerSearch DangerSearchOf(const MapView& view, const Settings& settings, const Clock& clock) {
    const QDate today = view.ShipTime().value_or(clock.Utc()).date();
    return {.databases = view.Databases(),
            .safety_contour = static_cast<double>(settings.safety),
            .ship_height = static_cast<double>(settings.boat_height),
            .SkipNonEncDatabases = view.DangerCheck().SkipNonEncDatabases().value_or(!settings.ag_world),
            .first_day = today,
            .last_day = today};
}

AheadCheck::AheadCheck(MapView& view, const OwnShipState& ship, const Settings& settings, const Clock& clock,
                       const UserPicture& user_objects, AlarmManager& alerts, AntigroundingAlerts& antigrounding)
    : view_(view),
      ship_(ship),
      settings_(settings),
      clock_(clock),
      user_objects_(user_objects),
      alerts_(alerts),
      antigrounding_(antigrounding) {
    worker_.Start("ahead check");
    connect(&view.DangerCheck(), &DangerCheckControl::CheckDue, this, &AheadCheck::Check);
}

void AheadCheck::Check() {
    const std::optional<ReferencePosition>& ship = view_.Reference();
    if (!ship) return;
    CheckDrawnDangers();
    const bool moved = std::exchange(last_position_, ship->position) != ship->position;
    if (ship->speed < kLeastSpeed) {
        if (sector_ != DangerSector{}) UpdateDangerCheck({}, {});
        return;
    }
    if (!moved) return;

    const DangerSector sector = LayDangerSector(*ship, settings_.LookAheadSeconds(), settings_.LookAheadHalfAngle());
    worker_.Post([this, sector, search = DangerSearchOf(view_, settings_, clock_)](std::stop_token stop) {
        DangerLists found = CheckAhead(search, sector, stop);
        hand_off_.Post([this, sector, found = std::move(found)] { UpdateDangerCheck(sector, found); });
    });
}

void AheadCheck::NoteChartAtOwnShip(const MapView& main_view) {
    if (!ship_.OwnShipPlaced) return;
    const bool present = main_view.CheckChartAtPosition(ship_.OwnShipGeo);
    if (std::exchange(chart_at_own_ship_, present) == present) return;
    view_.DangerCheck().SetDangerCheckParams(present);
}

void AheadCheck::UpdateDangerCheck(const DangerSector& sector, DangerLists findings) {
    sector_ = sector;
    findings_ = std::move(findings);
    antigrounding_.RaiseDangerObjectAlert(ForAlerts(findings_.dangers), ForAlerts(findings_.areas));
    Q_EMIT Checked();
}

/// Along the course over ground and at any speed, so also for a ship that is set sideways or drifts.
void AheadCheck::CheckDrawnDangers() {
    const DangerSector sector =
        LayDangerSector({.position = ship_.OwnShipGeo, .direction = ship_.Cog, .speed = ship_.Sog},
                        settings_.LookAheadSeconds(), settings_.LookAheadHalfAngle());
    const bool drawn_danger =
        settings_.alarm_ag && CheckMarinerDangerObjects(user_objects_, {sector[0], sector[1], sector[2], sector[3]});
    alerts_.SetAlert(AlertCode::kMarinersDanger, drawn_danger, "Mariners danger object");
}

}  // namespace kestrova
