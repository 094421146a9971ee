/*
 * Plans the tracks, speeds and starting points of own ship and the traffic about her. PlanVoyage
 * chooses between a fixed scene laid out on the demo chart and a voyage fitted to the charts it is
 * given. For the fitted one, circles are tried against the chart's danger search, widest first,
 * and a loop with a matching speed is laid in the first clear one; failing that, smaller circles
 * are sought in which she can lie still. DangerLimitsOf supplies the limits for those searches.
 * AddCrowd needs a voyage already planned, since it scatters its ships around own ship's starting
 * position.
 */
#include "voyagesim/voyage.h"

#include <algorithm>
#include <random>

#include "chartengine/query/danger_search.h"
#include "core/settings/settings.h"
#include "demochart/demo_coast.h"
#include "geo/geodesy.h"
#include "platform/text.h"

namespace kestrova {
namespace {

using Seen = Vessel::Seen;

constexpr const char* kOwnShipName = "KESTREL";
constexpr int kRingCorners = 12;

std::vector<GeoPoint> OnChart(const Outline& spots) {
    std::vector<GeoPoint> points;
    for (const Spot spot : spots) points.push_back(ToGeoPoint(spot));
    return points;
}

// The corners start due north and go clockwise, and the first is not repeated at the end. With 12
// corners they stand 30 degrees apart.
std::vector<GeoPoint> Ring(GeoPoint centre, double radius, int corners) {
    std::vector<GeoPoint> points;
    points.reserve(corners);
    for (int i = 0; i < corners; ++i) points.push_back(RL_DirPosComputation(centre, radius, 360.0 * i / corners));
    return points;
}

Voyage IntoPortAlder() {
    constexpr double kTurnRadius = 0.1;
    const Outline inward = {{0.38, -3.0}, {0.3, -1.2}, {0.6, 0.6}, {0.0, 2.0}, {0.0, 2.98}};
    // The way back is appended to the way in, so the route shown is exactly the first five of the
    // circuit's ten spots. A change to the way in moves both.
    Outline round_trip = inward;
    round_trip.insert(round_trip.end(), {{-0.22, 2.98}, {-0.2, 2.0}, {0.4, 0.6}, {0.1, -1.2}, {0.16, -3.0}});

    const auto circuit = [](const Outline& spots, double radius = 0.1) { return Circuit(OnChart(spots), radius); };
    // Three ships share this circuit at the same 14 knots, so their spacing along it never
    // changes: starts of 9, 16 and 33 miles keep gaps of 7 and 17 miles.
    const Circuit lanes = circuit({{12, -5.05}, {-12, -5.05}, {-12, -6.35}, {12, -6.35}}, 0.6);
    return {
        .own_ship = {kOwnShipName, circuit(round_trip, kTurnRadius), 11, 1.5},
        .route_name = "Sea to Port Alder",
        .route = OnChart(inward),
        .turn_radius = kTurnRadius,
        .traffic = {{"NORTHERN TRADER", lanes, 14, 9, Seen::kClassA, 70, 190},
                    {"ATLANTIC DAWN", lanes, 14, 33, Seen::kClassA, 70, 260},
                    {"CORMORANT", lanes, 14, 16, Seen::kClassA, 80, 140},
                    {"SILVER PETREL", circuit({{-1.35, 0.1}}), 0, 0, Seen::kClassA, 80, 180},
                    {"ISLAND QUEEN", circuit({{2.0, 0.3}, {2.8, -0.3}, {3.0, -1.9}, {3.15, -0.2}, {2.3, 0.7}}, 0.05), 8,
                     0.3, Seen::kClassA, 60, 55},
                    {"GOOD HOPE", circuit({{-1.7, -1.9}, {-2.6, -2.5}, {-1.6, -2.9}}), 4, 0.2, Seen::kClassA, 30, 24},
                    {"SEA PINK", circuit({{-2.8, -0.2}, {-4.4, 0.1}, {-3.8, -1.0}}), 5, 0.2, Seen::kClassB, 36, 12},
                    {"", circuit({{1.9, -1.8}, {3.1, -2.1}, {2.0, -2.2}}, 0.04), 6, 0.2, Seen::kRadarOnly}},
        .demo_port = true};
}

// A search that could not be completed counts as not clear, even if it found nothing. Objects
// found that are not marked as dangers do not spoil the circle.
bool IsSafe(const ChartDatabasePtr& charts, GeoPoint centre, double radius, double depth) {
    const DangerSearchResult result =
        SearchDangers({&charts, 1}, Ring(centre, radius, kRingCorners), {.safety_contour = depth});
    return result.complete && std::ranges::none_of(result.found, &ChartDanger::is_danger);
}

/// A circle of clear water, and the loop that she may sail in it.
struct SeaRoom {
    GeoPoint centre;
    double loop = 0;   ///< Miles from the centre to the corners of her loop.
    double speed = 0;  ///< Knots.
};

/// The first clear circle of the places tried in a cell, from its middle outward.
std::optional<GeoPoint> FindClearCircle(const ChartDatabasePtr& charts, const CellInfo& cell, double radius,
                                        double depth) {
    constexpr int kTries = 400;
    constexpr double kGoldenAngle = 137.508;  // spreads the tries evenly
    const GeoPoint middle = cell.box.Centre();
    // The distance from the middle to the north-east corner, so the tries extend to the corners of
    // the box and not just to its sides.
    const double reach = RL_InvPosComputation(middle, {cell.box.east, cell.box.north}).distance;
    for (int i = 0; i < kTries; ++i) {
        // The square root gives each try about the same area: try 0 is the middle itself, try 100
        // lies at half the reach and try 399 almost at the full reach.
        const GeoPoint centre = RL_DirPosComputation(middle, reach * std::sqrt(1.0 * i / kTries), i * kGoldenAngle);
        // The spiral also runs outside the cell, so coverage is tested first and the danger search
        // is spent only on places within it.
        if (cell.Covers(centre) && IsSafe(charts, centre, radius, depth)) return centre;
    }
    return std::nullopt;
}

/// The widest circle of clear water that the console, looking ahead of her, never sees out of as she sails round inside
/// it. A faster ship looks further, so a narrower circle takes a slower loop.
std::optional<SeaRoom> FindSeaRoom(const ChartDatabasePtr& charts, const DangerLimits& limits) {
    constexpr std::size_t kMostCells = 12;
    constexpr double kFastest = 6;  // knots
    constexpr double kSlowest = 2;
    constexpr double kLeastLoop = 0.15;
    // The ring that is searched cuts inside its circle between its corners; the sector ahead may reach a little further
    // than her run.
    const double inscribed = std::cos(deg2rad(180.0 / kRingCorners));
    constexpr double kReachMargin = 1.1;
    // Taking the first 12 of fewer cells would run past the end of the span, hence the minimum.
    const auto cells = charts->Cells().first(std::min(kMostCells, charts->Cells().size()));
    for (const double radius : {1.2, 0.9, 0.7, 0.5, 0.4, 0.3}) {
        // What is left of the inscribed radius once the smallest loop is taken off. With 12
        // corners the ring keeps 0.966 of its radius, so 1.2 miles gives (1.159 - 0.15) / 1.1 =
        // 0.917.
        const double room = (inscribed * radius - kLeastLoop) / kReachMargin;  // miles of look-ahead
        // The speed at which the look-ahead just fills that room. At 900 seconds, 0.917 miles
        // allows 3.67 knots; at 180 seconds it would allow 18.3, so the cap of 6 applies. The
        // floor of one second avoids a division by zero.
        const double speed = std::min(kFastest, room * kSecondsPerHour / std::max(1.0, limits.look_ahead));
        if (speed < kSlowest) continue;
        // A speed below the cap leaves a loop of just the least 0.15 miles. At the cap the spare
        // room widens the loop: 1.159 - 1.1 * 6 * 180 / 3600 = 0.829 miles.
        const double loop = inscribed * radius - kReachMargin * speed * limits.look_ahead / kSecondsPerHour;
        // The cells are the inner loop, so a wide circle in a later cell is preferred to a narrow
        // one in the first.
        for (const CellInfo& cell : cells) {
            if (const auto centre = FindClearCircle(charts, cell, radius, limits.depth)) {
                return SeaRoom{*centre, loop, speed};
            }
        }
    }
    return std::nullopt;
}

/// Where no loop is clear she lies still where the water about her is clear at the safety depth, else where it is
/// deeper than her draught: she is never laid on a shoal. Where the charts show no such place she does not sail, and
/// the voyage says why.
Voyage LieStill(const ChartDatabasePtr& charts, const DangerLimits& limits) {
    constexpr double kSwingingRooms[] = {0.15, 0.05};  // miles
    // One place, no speed and no route: whatever the time, her position along the circuit stays at
    // its start.
    const auto still = [](GeoPoint place, QString note) {
        return Voyage{.own_ship = {kOwnShipName, Circuit({place}, 0.1), 0, 0},
                      .route_name = {},
                      .route = {},
                      .turn_radius = 0.1,
                      .note = std::move(note)};
    };
    const auto clear_place = [&](double depth) -> std::optional<GeoPoint> {
        for (const double room : kSwingingRooms) {
            for (const CellInfo& cell : charts->Cells()) {
                if (const auto place = FindClearCircle(charts, cell, room, depth)) return place;
            }
        }
        return std::nullopt;
    };
    if (const auto place = clear_place(limits.depth)) {
        return still(*place, "no loop on these charts lies clear of dangers; she lies still in clear water");
    }
    // Where both depths are equal a second search would only repeat the one that has just failed.
    if (limits.draught < limits.depth) {
        if (const auto place = clear_place(limits.draught)) {
            return still(*place, Format("these charts show no water clear of dangers at %.1f m; she lies still where "
                                        "the water about her is deeper than her draught of %.1f m, and the console "
                                        "will warn of the dangers about her",
                                        limits.depth, limits.draught));
        }
    }
    // She still needs a position, so the middle of the first cell is used whatever lies there; the
    // cleared flag says not to sail from it. This relies on the charts having at least one cell,
    // which PlanVoyage checks.
    Voyage aground = still(charts->Cells().front().box.Centre(),
                           Format("these charts show no water about her deeper than her draught of %.1f m: she has "
                                  "nowhere to lie afloat",
                                  limits.draught));
    aground.afloat = false;
    return aground;
}

Voyage RoundOpenWater(const ChartDatabasePtr& charts, const DangerLimits& limits) {
    constexpr double kTurnRadius = 0.1;
    const std::optional<SeaRoom> room = FindSeaRoom(charts, limits);
    if (!room) return LieStill(charts, limits);
    const std::vector<GeoPoint> corners = Ring(room->centre, room->loop, 6);
    const Circuit circuit(corners, kTurnRadius);
    // Own ship starts at 5% of the circuit and the other ship at 55%. At the same speed they stay
    // half a circuit apart.
    return {.own_ship = {kOwnShipName, circuit, room->speed, circuit.Length() / 20},
            .route_name = "Sea trial",
            .route = corners,
            .turn_radius = kTurnRadius,
            .traffic = {{"CORMORANT", circuit, room->speed, circuit.Length() * 0.55, Seen::kClassA, 52, 32}}};
}

}  // namespace

// The settings give the draught in tenths of a metre: 62 is 6.2 m, while 0 is raised to own ship's
// 5 m. The depth is never less than the draught, so a safety contour of 4 m with that 6.2 m
// draught becomes 6.2 m.
DangerLimits DangerLimitsOf(const Settings& console) {
    constexpr double kTenthsOfMetre = 10;
    const double draught = std::max(console.draught / kTenthsOfMetre, kOwnShipDraught);
    return {.depth = std::max(static_cast<double>(console.safety), draught),
            .draught = draught,
            .look_ahead = static_cast<double>(console.LookAheadSeconds())};
}

// Null charts, charts without cells and charts with a cell at the default spot all lead to the
// demo voyage. The other branch may therefore count on a database with at least one cell.
Voyage PlanVoyage(const ChartDatabasePtr& charts, const DangerLimits& limits) {
    const bool elsewhere =
        charts && !charts->Cells().empty() && charts->CellsIn(GeoRect::At(ToGeoPoint(Spot{}))).empty();
    return elsewhere ? RoundOpenWater(charts, limits) : IntoPortAlder();
}

void AddCrowd(Voyage& voyage, int count) {
    // The fixed seed makes the crowd repeat from run to run, so that loads can be compared.
    std::mt19937 random(1);
    std::uniform_real_distribution<double> share(0, 1);
    const GeoPoint own = voyage.own_ship.After(0).position;
    for (int i = 0; i < count; ++i) {
        // The square root spreads the ships evenly over a disc of 5 miles instead of bunching them
        // at its centre: a share of 0.25 gives 2.5 miles, and a quarter of the disc lies within
        // that.
        const GeoPoint centre = RL_DirPosComputation(own, 5 * std::sqrt(share(random)), 360 * share(random));
        voyage.traffic.push_back(
            {Format("TRIAL %d", i + 1), Circuit(Ring(centre, 0.8, 4), 0.2), 3 + 12 * share(random), 4 * share(random)});
    }
}

}  // namespace kestrova
