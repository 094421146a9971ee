#include "navigation/dangers/ahead_check.h"

#include "alerts/antigrounding_alerts.h"
#include "chartview/map_view.h"
#include "core/settings/settings.h"
#include "core/state/own_ship_state.h"
#include "geo/geodesy.h"
#include "geo/units.h"
#include "platform/clock.h"
#include "userdata/objects/mariner_dangers.h"

namespace kestrova {
namespace {

constexpr double kLeastSpeed = 1;
/// Where her length is not set, the water within this many metres of her position counts as hers.
constexpr double kLeastShipRadiusMetres = 25;
constexpr double kRimStep = 30;  ///< Degrees between the corners of her circle.

/// The circle that she lies in, whatever her heading: half her length about her position.
double ShipRadiusMiles(const Settings& settings) {
    return std::max(kLeastShipRadiusMetres, settings.boat_length / 2.0) / kMetresPerNm;
}

/// Her own circle, and the sector ahead where she moves: the sector's edges leave the rim of the circle, which closes
/// round behind her. At rest, or where the sector is shorter than the circle is wide, the circle alone.
std::vector<GeoPoint> AreaToSearch(GeoPoint at, double radius, const std::optional<DangerSector>& sector) {
    const auto rim = [&](double bearing) { return DirPosComputation(at, radius, bearing); };
    const auto bearing_to = [&](GeoPoint point) { return InvPosComputation(at, point).bearing; };
    const auto distance_to = [&](GeoPoint point) { return InvPosComputation(at, point).distance; };
    std::vector<GeoPoint> area;
    if (!sector || distance_to((*sector)[2]) <= radius) {
        for (double bearing = 0; bearing < 360; bearing += kRimStep) area.push_back(rim(bearing));
        area.push_back(area.front());
        return area;
    }
    const double port = bearing_to((*sector)[1]);
    double starboard = bearing_to((*sector)[3]);
    while (starboard <= port) starboard += 360;
    area = {rim(port), (*sector)[1], (*sector)[2], (*sector)[3], rim(starboard)};
    for (double bearing = starboard + kRimStep; bearing < port + 360; bearing += kRimStep) area.push_back(rim(bearing));
    area.push_back(area.front());
    return area;
}

/// What a pass depends on besides her position: a change of the settings or charts calls for a new pass at rest too.
auto SearchKey(const DangerSearch& search) {
    return std::tuple(search.databases, search.safety_contour, search.ship_height, search.SkipNonEncDatabases,
                      search.first_day);
}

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
    // The water round a position that the console never had is not searched.
    if (!ship || !ship_.OwnShipPlaced) return;
    CheckDrawnDangers();
    const DangerSearch search = DangerSearchOf(view_, settings_, clock_);
    const bool moved = std::exchange(last_position_, ship->position) != ship->position;
    const auto key = SearchKey(search);
    const bool changed = std::exchange(last_search_, key) != key;
    const bool under_way = ship->speed >= kLeastSpeed;
    const bool got_under_way_or_stopped = std::exchange(under_way_, under_way) != under_way;
    if (!moved && !changed && !got_under_way_or_stopped) return;

    // Too slow for a sector, she is still checked where she lies: a ship at rest on a shoal is aground.
    const std::optional<DangerSector> sector =
        under_way ? std::optional(LayDangerSector(*ship, settings_.LookAheadSeconds(), settings_.LookAheadHalfAngle()))
                  : std::nullopt;
    const std::vector<GeoPoint> area = AreaToSearch(ship->position, ShipRadiusMiles(settings_), sector);
    worker_.Post([this, area, search, drawn = sector.value_or(DangerSector{})](std::stop_token stop) {
        AheadCheckThread(search, area, drawn, stop);
    });
}

void AheadCheck::AheadCheckThread(const DangerSearch& search, std::vector<GeoPoint> area, const DangerSector& sector,
                                  std::stop_token stop) {
    DangerLists found = CheckAhead(search, area, stop);
    hand_off_.Post(
        [this, sector, area = std::move(area), found = std::move(found)] { UpdateDangerCheck(sector, area, found); });
}

void AheadCheck::NoteChartAtOwnShip(const MapView& main_view) {
    if (!ship_.OwnShipPlaced) return;
    const bool present = main_view.CheckChartAtPosition(ship_.OwnShipGeo);
    if (std::exchange(chart_at_own_ship_, present) == present) return;
    view_.DangerCheck().SetDangerCheckParameters(present);
}

void AheadCheck::UpdateDangerCheck(const DangerSector& sector, std::vector<GeoPoint> area, DangerLists findings) {
    if (!view_.DangerCheck().IsDangerCheckRunning()) findings = {};
    sector_ = sector;
    searched_area_ = std::move(area);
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
