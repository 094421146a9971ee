#include "routeservices/route_component.h"

#include <algorithm>
#include <cmath>

#include "geo/geodesy.h"
#include "routeservices/route_results.h"
#include "routeservices/router/obstacle_map.h"

namespace kestrova {
namespace {

std::optional<std::int32_t> AsInteger(const ParameterValue& value) {
    if (const auto* integer = std::get_if<std::int32_t>(&value)) return *integer;
    return std::nullopt;
}

/// Metres that the approach to a berth keeps from the banks of a waterway too narrow for the least clearance of a
/// passage; the route check then narrows its lane to what the water leaves.
constexpr double kBerthClearance = 30;

/// A way into shallow water by way of the deep water is taken unless it is this much longer than the way at the
/// draught: not out to sea and back for the sake of a few cables of deep water.
constexpr double kLongestDetour = 1.25;

double MilesBetween(GeoPoint a, GeoPoint b) {
    return a == b ? 0 : InvPosComputation(a, b).distance;
}

double Miles(const PlannedLeg& leg) {
    double miles = 0;
    for (std::size_t i = 0; i + 1 < leg.points.size(); ++i)
        miles += MilesBetween(leg.points[i].position, leg.points[i + 1].position);
    return miles;
}

/// Miles by which the leg's ends stay short of those asked for.
double Shortfall(const PlannedLeg& leg, GeoPoint from, GeoPoint to) {
    return MilesBetween(leg.points.front().position, from) + MilesBetween(leg.points.back().position, to);
}

/// Two plans that move an end to the same edge of closed water place it a few metres apart, by the steps that take it
/// off the edge: within this they reach the end alike.
constexpr double kSameReachNm = 0.005;  // some 10 m

bool IsBlocked(const PlannedLeg& leg) {
    return leg.failure == PlanFailure::kNoPassage || leg.failure == PlanFailure::kStartAground ||
           leg.failure == PlanFailure::kEndAground;
}

bool EndMoved(const PlannedLeg& leg) {
    return !leg.points.empty() && ((leg.points.front().flags | leg.points.back().flags) & PlannedPoint::kMoved) != 0;
}

Closure WhyFailed(const SeaRouter& router, PlanFailure failure, GeoPoint from, GeoPoint to, std::stop_token stop,
                  std::shared_ptr<CellShapeCache> cache) {
    switch (failure) {
        case PlanFailure::kStartAground: return WhatClosesWater(router, from, stop);
        case PlanFailure::kEndAground: return WhatClosesWater(router, to, stop);
        case PlanFailure::kChartsUnreadable: return {.kind = Closure::Kind::kChartsUnreadable};
        case PlanFailure::kNoPassage:
            if (MilesBetween(from, to) > kLongestLegNm) return {.kind = Closure::Kind::kTooLong};
            return WhatClosesWay(router, from, to, stop, std::move(cache));
        case PlanFailure::kNone:
        case PlanFailure::kStopped: break;
    }
    return {};
}

/// Two points in a row at one place, as where both ends were moved to the same deep water, make no leg.
void DropRepeatedPoints(PlannedLeg& leg) {
    const auto same = std::ranges::unique(leg.points, {}, &PlannedPoint::position);
    leg.points.erase(same.begin(), same.end());
}

}  // namespace

std::int32_t RoutePlanner::Origin(GeoPoint from, GeoPoint to) {
    return AddLongitude(from.La, LongitudeDifference(from.La, to.La) / 2);
}

void RoutePlanner::ReachEnds(const SeaRouter& closer, PlannedLeg& leg, GeoPoint from, GeoPoint to,
                             std::stop_token stop) {
    // An end was moved out of water shallower or narrower than the plan keeps to; where the ship floats, the rest of
    // the way is planned closer, so that the route reaches the end asked for.
    if (leg.points.empty()) return;
    // A plan that failed may have no points at all: its end is read only once it has some.
    const auto nearer = [&](const PlannedLeg& part, bool at_back, GeoPoint end, GeoPoint moved) {
        if (part.failure != PlanFailure::kNone || part.points.size() < 2) return false;
        const GeoPoint part_end = at_back ? part.points.back().position : part.points.front().position;
        return MilesBetween(part_end, end) < MilesBetween(moved, end);
    };
    if (leg.points.back().flags & PlannedPoint::kMoved) {
        const GeoPoint moved = leg.points.back().position;
        PlannedLeg rest = closer.Plan(moved, to, stop, Origin(from, to));
        if (rest.failure == PlanFailure::kStopped) return void(leg.failure = rest.failure);
        if (nearer(rest, true, to, moved)) {
            leg.points.back().flags &= ~PlannedPoint::kMoved;
            leg.points.back().lane = std::min(leg.points.back().lane, rest.points.front().lane);
            const std::size_t join = leg.points.size() - 1;
            leg.points.insert(leg.points.end(), rest.points.begin() + 1, rest.points.end());
            closer.Straighten(leg.points, join, stop, Origin(from, to));
        }
    }
    if (leg.points.front().flags & PlannedPoint::kMoved) {
        const GeoPoint moved = leg.points.front().position;
        PlannedLeg first = closer.Plan(from, moved, stop, Origin(from, to));
        if (first.failure == PlanFailure::kStopped) return void(leg.failure = first.failure);
        if (nearer(first, false, from, moved)) {
            leg.points.front().flags &= ~PlannedPoint::kMoved;
            leg.points.insert(leg.points.begin(), first.points.begin(), first.points.end() - 1);
            closer.Straighten(leg.points, first.points.size() - 1, stop, Origin(from, to));
        }
    }
}

const SeaRouter& RoutePlanner::Closest() const {
    return berth_ ? *berth_ : narrow_ ? *narrow_ : router_;
}

Closure RoutePlanner::WhatClosesWater(GeoPoint at, std::stop_token stop) const {
    return kestrova::WhatClosesWater(Closest(), at, stop);
}

std::int32_t RoutePlanner::ComputeRoute(double start_lat, double start_lon, double end_lat, double end_lon,
                                        std::vector<RouteRecord>& route, std::stop_token stop, Closure* why) const {
    route.clear();
    if (!std::isfinite(start_lat) || !std::isfinite(start_lon) || !std::isfinite(end_lat) || !std::isfinite(end_lon))
        return kResultInvalidArgument;
    const GeoPoint from = ToGeoPoint(LatLon{start_lat, start_lon});
    const GeoPoint to = ToGeoPoint(LatLon{end_lat, end_lon});
    // A stop in water that no chart covers is out of reach whatever the way: told at once, not after a search. The
    // start may be the ship herself, who may lie just off the charts and still be led onto them: only one too far
    // off for that.
    for (std::optional<Closure> uncovered : {UncoveredStop(router_, to), StrandedStart(router_, from)}) {
        if (!uncovered) continue;
        if (why) *why = std::move(*uncovered);
        return kResultFail;
    }
    PlannedLeg leg = router_.Plan(from, to, stop);
    // A channel too narrow for the lane and turns is still followed in its deep water, where it leads the way.
    if (IsBlocked(leg) && deep_) leg = deep_->Plan(from, to, stop);
    if (IsBlocked(leg) && narrow_) {
        leg = narrow_->Plan(from, to, stop);
    } else if (leg.failure == PlanFailure::kNone && narrow_ && EndMoved(leg)) {
        ReachEnds(*narrow_, leg, from, to, stop);
        // Where the deep water lies off the way, as when both ends were moved out to it, the way at the draught.
        PlannedLeg direct = narrow_->Plan(from, to, stop);
        if (direct.failure == PlanFailure::kStopped) return kResultAborted;
        if (leg.failure == PlanFailure::kNone && direct.failure == PlanFailure::kNone && !direct.points.empty() &&
            Shortfall(direct, from, to) <= Shortfall(leg, from, to) + kSameReachNm &&
            Miles(leg) > kLongestDetour * Miles(direct))
            leg = std::move(direct);
    }
    // A way up a waterway too narrow for the least clearance, as to a berth, is planned closer to its banks.
    if (IsBlocked(leg) && berth_) leg = berth_->Plan(from, to, stop);
    if (leg.failure == PlanFailure::kNone && berth_ && EndMoved(leg)) ReachEnds(*berth_, leg, from, to, stop);
    DropRepeatedPoints(leg);
    if (leg.failure == PlanFailure::kStopped) return kResultAborted;
    if (leg.failure != PlanFailure::kNone) {
        if (why) *why = WhyFailed(Closest(), leg.failure, from, to, stop, cache);
        return stop.stop_requested() ? kResultAborted : kResultFail;
    }
    for (const PlannedPoint& point : leg.points)
        route.push_back({point.position.La, point.position.Fi, point.lane, point.flags});
    return kResultOk;
}

RouteComponent::RouteComponent(std::vector<PortRecord> shipped_ports, std::vector<PassageRecord> passages)
    : shipped_ports_(std::move(shipped_ports)), ports_(shipped_ports_), passages_(std::move(passages)) {
    std::ranges::stable_sort(ports_, {}, &PortRecord::name);
    std::ranges::stable_sort(passages_, {}, &PassageRecord::name);
}

std::int32_t RouteComponent::SetDatabase(ChartDatabasePtr database) {
    if (!database) return kResultNoObject;
    database_ = std::move(database);
    ports_ = shipped_ports_;
    std::ranges::move(PortsOfCells(*database_, shipped_ports_), std::back_inserter(ports_));
    std::ranges::stable_sort(ports_, {}, &PortRecord::name);
    return kResultOk;
}

std::int32_t RouteComponent::GetParameter(RouteParameter id, ParameterValue& value) const {
    switch (id) {
        case RouteParameter::kDraught: value = draught_; return kResultOk;
        case RouteParameter::kInshore: value = inshore_; return kResultOk;
        case RouteParameter::kReserved: value = reserved_; return kResultOk;
        case RouteParameter::kRivers: value = rivers_; return kResultOk;
        case RouteParameter::kDeepWater: value = deep_water_; return kResultOk;
    }
    return kResultInvalidArgument;
}

std::int32_t RouteComponent::SetParameter(RouteParameter id, ParameterValue value) {
    if (id == RouteParameter::kDraught) {
        const auto* metres = std::get_if<double>(&value);
        if (!metres || !std::isfinite(*metres) || *metres < 0) return kResultInvalidArgument;
        draught_ = *metres;
        return kResultOk;
    }
    const auto integer = AsInteger(value);
    if (!integer) return kResultInvalidArgument;
    switch (id) {
        case RouteParameter::kInshore: inshore_ = *integer; return kResultOk;
        case RouteParameter::kReserved: reserved_ = *integer; return kResultOk;
        case RouteParameter::kRivers: rivers_ = *integer; return kResultOk;
        case RouteParameter::kDeepWater: deep_water_ = *integer; return kResultOk;
        default: return kResultInvalidArgument;
    }
}

std::shared_ptr<const RoutePlanner> RouteComponent::Planner() const {
    RouteBarriers barriers;
    for (const PassageRecord& passage : passages_) {
        if (passage.closed != 0) barriers.areas.push_back(passage.polygon);
    }
    for (const RestrictionRecord& restriction : restrictions_) barriers.areas.push_back(restriction.ring);
    ChartDatabases databases;
    if (database_) databases.push_back(database_);
    RouteOptions options{.draught = draught_,
                         .ship_height = ship_height_,
                         .inshore = inshore_ != 0,
                         .rivers = rivers_ != 0,
                         .deep_water_first = deep_water_ != 0};
    std::optional<RouteCheckRule> check = check_;
    if (check) check->databases = databases;
    // Its routers read the same cells, at two draughts: the cells' shapes are made once for all of them.
    const auto cache = std::make_shared<CellShapeCache>();
    std::shared_ptr<RoutePlanner> planner;
    if (preferred_clearance_ <= options.clearance && preferred_depth_ <= options.draught) {
        planner = std::make_shared<RoutePlanner>(SeaRouter(std::move(databases), options, std::move(barriers), cache));
    } else {
        SeaRouter narrow(databases, options, barriers, cache);
        RouteOptions berth = options;
        berth.clearance = kBerthClearance;
        SeaRouter approach(databases, berth, barriers, cache);
        std::optional<SeaRouter> deep;
        RouteOptions deep_options = options;
        deep_options.draught = std::max(options.draught, preferred_depth_);
        if (deep_options.draught > options.draught && preferred_clearance_ > options.clearance)
            deep.emplace(databases, deep_options, barriers, cache);
        options.clearance = std::max(options.clearance, preferred_clearance_);
        options.draught = deep_options.draught;
        planner = std::make_shared<RoutePlanner>(SeaRouter(std::move(databases), options, std::move(barriers), cache),
                                                 std::move(narrow), std::move(approach), std::move(deep));
    }
    planner->cache = cache;
    planner->check = std::move(check);
    planner->turn_radius = turn_radius_;
    planner->least_turn_radius = least_turn_radius_;
    return planner;
}

}  // namespace kestrova
