/// The route generator that the manager drives: its numbered parameters, its tables, and immutable planners.
#pragma once

#include <memory>
#include <variant>

#include "routeservices/route_tables.h"
#include "routeservices/router/sea_router.h"
#include "routeservices/router/way_closure.h"

namespace kestrova {

using ParameterValue = std::variant<std::int32_t, double>;

/// Parameter ids.
enum class RouteParameter : std::int32_t { kDraught = 0, kInshore = 1, kReserved = 3, kRivers = 4, kDeepWater = 5 };

/// One point of a planned route, as the generator hands it out.
struct RouteRecord {
    std::int32_t x = 0;          ///< Longitude, chart units.
    std::int32_t y = 0;          ///< Latitude, chart units.
    std::int32_t deviation = 0;  ///< Metres.
    std::uint16_t flags = 0;     ///< Bit 0: a straight leg, not planned; bit 2: moved off land or shoal water.
};

/// How the console will check a generated route: the charts, the safety contour, and the lane and turn radius that its
/// waypoints have where they have none of their own.
struct RouteCheckRule {
    ChartDatabases databases;
    double safety_contour = 0;  ///< Metres.
    /// Metres: a leg on which the check finds water shallower than the safety contour but no danger at this depth is
    /// handed out with a warning, since the ship can float there; a danger at the draught fails the route.
    double draught = 0;
    double ship_height = 0;        ///< Metres: a bridge or cable of more clearance is no finding.
    std::int16_t lane = 0;         ///< 0.01 NM to either side.
    std::int16_t turn_radius = 0;  ///< 0.01 NM.
    bool use_deviation = false;    ///< The waypoints take the lanes that the generator proposes.
};

/// Plans with the charts, options and barriers of the moment it was made. Any thread may use it.
class RoutePlanner {
public:
    /// Where `wide` finds no passage, `deep` is tried: the least clearance in water as deep as `wide` keeps to, as
    /// along a dredged channel; then `narrow`, the least clearance at the draught. An end that none reaches, as a
    /// berth at the head of a narrow waterway, is approached by `berth`, which keeps less.
    explicit RoutePlanner(SeaRouter wide, std::optional<SeaRouter> narrow = {}, std::optional<SeaRouter> berth = {},
                          std::optional<SeaRouter> deep = {})
        : router_(std::move(wide)), deep_(std::move(deep)), narrow_(std::move(narrow)), berth_(std::move(berth)) {}

    /// 0 with the route, both ends included; a negative result when no route was found or the planning stopped,
    /// with `why`, where given, saying what closes the way.
    std::int32_t ComputeRoute(double start_lat, double start_lon, double end_lat, double end_lon,
                              std::vector<RouteRecord>& route, std::stop_token stop = {}, Closure* why = nullptr) const;
    /// What keeps a route from a position, at the draught and the least clearance that the planner keeps.
    Closure WhatClosesWater(GeoPoint at, std::stop_token stop = {}) const;

    /// The cells' shapes that its routers share, and with them the search for what closes a way: made once for all
    /// the plans of a route, and dropped with the planner.
    std::shared_ptr<CellShapeCache> cache;
    /// The check that a planned route must pass before it is handed out; none when the draught is ignored.
    std::optional<RouteCheckRule> check;
    /// 0.01 NM: the turn radius of the route's waypoints that have none of their own, and the least that a turn may
    /// have (0 for none).
    std::int16_t turn_radius = 0;
    std::int16_t least_turn_radius = 0;

private:
    /// Plans on with `closer` from an end that was moved off water too shallow or too narrow for the plan to the end
    /// asked for, where that comes nearer to it.
    static void ReachEnds(const SeaRouter& closer, PlannedLeg& leg, GeoPoint from, GeoPoint to, std::stop_token stop);
    /// The planner that keeps least: what it cannot pass, none can.
    const SeaRouter& Closest() const;
    /// The middle of the plane of every plan between the two, so that they read the cells in one plane.
    static std::int32_t Origin(GeoPoint from, GeoPoint to);

    SeaRouter router_;
    std::optional<SeaRouter> deep_;
    std::optional<SeaRouter> narrow_;
    std::optional<SeaRouter> berth_;
};

class RouteComponent {
public:
    RouteComponent(std::vector<PortRecord> shipped_ports, std::vector<PassageRecord> passages);

    /// Takes the database's own ports besides the shipped ones. E_POINTER for none.
    std::int32_t SetDatabase(ChartDatabasePtr database);
    std::int32_t GetParameter(RouteParameter id, ParameterValue& value) const;
    std::int32_t SetParameter(RouteParameter id, ParameterValue value);

    /// Sorted by name.
    std::vector<PortRecord>& PortTable() { return ports_; }
    /// Sorted by name; a passage's number is its place here.
    std::vector<PassageRecord>& PassageTable() { return passages_; }
    /// In the order of their addition. Routes keep out of every ring.
    std::vector<RestrictionRecord>& RestrictionTable() { return restrictions_; }

    std::shared_ptr<const RoutePlanner> Planner() const;
    /// What a route keeps where the water allows: metres from dangers (the half width of the lane that it will be
    /// checked with, and what its turns cut off), and the depth that the check judges by. Where it cannot, it keeps
    /// the least clearance at the draught.
    void SetPreferred(double clearance, double depth) {
        preferred_clearance_ = clearance;
        preferred_depth_ = depth;
    }
    /// Metres: routes pass under bridges, cables, pipes and conveyors of more clearance, and through no other.
    void SetShipHeight(double metres) { ship_height_ = metres; }
    /// The check that the planners' routes must pass; its charts are the component's own.
    void SetRouteCheck(std::optional<RouteCheckRule> rule) { check_ = std::move(rule); }
    /// 0.01 NM: the radius with which the planners' routes will be sailed, and the least that a turn may have.
    void SetTurnRadius(std::int16_t radius, std::int16_t least) {
        turn_radius_ = radius;
        least_turn_radius_ = least;
    }

private:
    std::vector<PortRecord> shipped_ports_;
    std::vector<PortRecord> ports_;
    std::vector<PassageRecord> passages_;
    std::vector<RestrictionRecord> restrictions_;
    ChartDatabasePtr database_;
    double draught_ = 0;
    std::int32_t inshore_ = 1;
    std::int32_t reserved_ = 0;
    std::int32_t rivers_ = 0;
    std::int32_t deep_water_ = 0;
    double preferred_clearance_ = 0;
    double preferred_depth_ = 0;
    double ship_height_ = 0;
    std::optional<RouteCheckRule> check_;
    std::int16_t turn_radius_ = 0;
    std::int16_t least_turn_radius_ = 0;
};

}  // namespace kestrova
