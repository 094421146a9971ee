#include "routeservices/generated_route_check.h"

#include <QDate>
#include <QPointF>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "chartview/dangers/danger_jobs.h"
#include "core/settings/settings.h"
#include "core/text/formatting.h"
#include "geo/geodesy.h"
#include "geo/units.h"
#include "navigation/dangers/route_corridor.h"
#include "presentation/object_class_names.h"
#include "routeservices/generated_route.h"
#include "userdata/routes/route_geometry.h"

namespace kestrova {
namespace {

constexpr double kMetresPerHundredthNm = 18.52;
constexpr std::int16_t kLeastLane = 1;  ///< 0.01 NM: no lane is narrower.
/// Of the route check: what is not in force yet may be by the time that the route is sailed.
constexpr int kYearsAhead = 100;

/// A bridge or cable with its name, its clearance and the ship's height, as a refusal of the planner tells it.
QString FindingText(const TDangerObject& found, double ship_height) {
    const std::optional<Feature> feature = found.object ? std::optional(found.object->GetFeature()) : std::nullopt;
    if (!feature || !IsOverhead(*feature))
        return (ObjectClassLongName(found.ClassCode) + " " + found.DepthText).trimmed();
    return ClosureText({.kind = Closure::Kind::kOverhead,
                        .object_class = static_cast<ObjectClass>(found.ClassCode),
                        .object = found.object,
                        .clearance = VerticalClearance(*feature),
                        .ship_height = ship_height});
}

/// The route as the console enters it: an inner stop, which ends one leg and begins the next, is one waypoint, and
/// takes the lane of the first of its two.
struct EnteredRoute {
    std::vector<GeoPoint> points;
    std::vector<std::vector<std::size_t>> sources;  ///< For each point, its places in the generated list.
};

EnteredRoute Enter(const std::vector<TCRoutesWaypoint>& waypoints) {
    EnteredRoute entered;
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        if (!entered.points.empty() && entered.points.back() == waypoints[i].position) {
            entered.sources.back().push_back(i);
            continue;
        }
        entered.points.push_back(waypoints[i].position);
        entered.sources.push_back({i});
    }
    return entered;
}

/// Of what a leg is long, what its two turns may take: a little is left for rounding.
constexpr double kTurnRoom = 0.98;
constexpr std::int16_t kLeastRadius = 1;  ///< 0.01 NM
/// Degrees: the console lays a sharper turn as one of this.
constexpr double kWidestTurn = 179.8;

struct Corner {
    std::size_t first;  ///< Its first place in the generated list.
    std::size_t last;
    bool is_stop = false;
};

/// The length of each turn's tangent, per NM of radius: the turn takes that much of each leg beside it. A corner
/// whose turn cannot be laid takes nothing: the console lays it on the waypoint.
std::vector<double> TangentsPerMile(const std::vector<GeoPoint>& points, const std::vector<bool>& unlaid) {
    std::vector<double> tangents(points.size(), 0);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        if (unlaid[i]) continue;
        const double in = RL_InvPosComputation(points[i - 1], points[i]).bearing;
        const double out = RL_InvPosComputation(points[i], points[i + 1]).bearing;
        tangents[i] = std::tan(deg2rad(std::min(std::abs(CourseDifference(in, out)), kWidestTurn)) / 2);
    }
    return tangents;
}

/// The radius of each corner that lets both turns of every leg fit it, in 0.01 NM; 0 where even the least does not.
std::vector<std::int16_t> FittingRadii(const std::vector<GeoPoint>& points, double radius_nm,
                                       const std::vector<bool>& unlaid) {
    const std::vector<double> tangents = TangentsPerMile(points, unlaid);
    std::vector<double> room(points.size(), radius_nm);  // NM of radius
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const double length = kTurnRoom * RL_InvPosComputation(points[i], points[i + 1]).distance;
        const double wanted = radius_nm * (tangents[i] + tangents[i + 1]);
        if (wanted <= length) continue;
        // Each end takes its share of the leg, as much as its turn wants of it.
        for (const std::size_t end : {i, i + 1}) {
            if (tangents[end] > 0) room[end] = std::min(room[end], length / (tangents[i] + tangents[i + 1]));
        }
    }
    std::vector<std::int16_t> radii(points.size(), 0);
    for (std::size_t i = 0; i < points.size(); ++i)
        radii[i] = static_cast<std::int16_t>(std::floor(std::min(room[i], radius_nm) * 100 + 1e-9));
    return radii;
}

/// NM from `point` to the leg from `from` to `to`.
double DistanceFromLeg(GeoPoint point, GeoPoint from, GeoPoint to) {
    // Near enough flat over the few cables of a leg too short for its turn.
    const auto offset = [&](GeoPoint at) {
        const RangeBearing way = RL_InvPosComputation(from, at);
        return QPointF(way.distance * std::sin(deg2rad(way.bearing)), way.distance * std::cos(deg2rad(way.bearing)));
    };
    const QPointF away = offset(point);
    const QPointF leg = offset(to);
    const double length = QPointF::dotProduct(leg, leg);
    const double along = length > 0 ? std::clamp(QPointF::dotProduct(away, leg) / length, 0.0, 1.0) : 0;
    const QPointF shift = away - leg * along;
    return std::hypot(shift.x(), shift.y());
}

}  // namespace

void FitTurns(std::vector<TCRoutesWaypoint>& waypoints, std::int16_t radius, std::int16_t least,
              const std::function<bool(GeoPoint, GeoPoint)>& clear,
              const std::function<bool(GeoPoint, GeoPoint, GeoPoint, std::int16_t)>& turn_clear) {
    const std::int16_t least_radius = std::clamp(least, kLeastRadius, std::max(radius, kLeastRadius));
    const EnteredRoute entered = Enter(waypoints);
    std::vector<GeoPoint> points = entered.points;
    std::vector<Corner> corners;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto& sources = entered.sources[i];
        corners.push_back({sources.front(), sources.back(), i == 0 || i + 1 == points.size() || sources.size() > 1});
    }
    // Metres of clear water along the leg from each corner, as the planner measured it.
    const auto lane = [&](std::size_t corner) { return waypoints[corners[corner].last].deviation; };
    // A corner whose turn does not fit even at the least radius lies on a leg too short for it: the legs beside it are
    // joined, or where that corner is a stop, those beside its neighbour on the shorter leg. Only where the joined leg
    // keeps to the clear water of the two, or the route check finds it clear: a hairpin, or a corner round a point of
    // land, is kept with the least radius, for the route check to judge where the planner put it.
    const double radius_nm = radius / 100.0;
    std::vector<bool> unlaid(points.size(), false);
    // The corners already dropped from the leg that starts at each corner: a joined leg keeps near all of them.
    std::vector<std::vector<GeoPoint>> passed(points.size());
    const auto shift = [&](std::size_t corner) {
        double most = DistanceFromLeg(points[corner], points[corner - 1], points[corner + 1]);
        for (const std::size_t leg : {corner - 1, corner}) {
            for (const GeoPoint point : passed[leg])
                most = std::max(most, DistanceFromLeg(point, points[corner - 1], points[corner + 1]));
        }
        return most;
    };
    std::vector<std::int16_t> radii = FittingRadii(points, radius_nm, unlaid);
    const auto laid_radius = [&](std::size_t corner) {
        const std::int16_t fits = unlaid[corner] ? least_radius : radii[corner];
        return fits < radius ? std::max(fits, least_radius) : std::int16_t{0};
    };
    // A corner beside a joined leg turns by more than the planner laid it, and its arc runs along that leg, which was
    // found clear only as a straight line: the radius at which its turn was found clear or closed, to judge it once.
    std::vector<std::optional<std::int16_t>> judged(points.size());
    const auto closed_turn = [&]() -> std::optional<std::size_t> {
        if (!turn_clear) return std::nullopt;
        for (std::size_t i = 1; i + 1 < points.size(); ++i) {
            if (corners[i].is_stop || unlaid[i] || (passed[i - 1].empty() && passed[i].empty())) continue;
            if (judged[i] == laid_radius(i)) continue;
            judged[i] = laid_radius(i);
            if (!turn_clear(points[i - 1], points[i], points[i + 1], *judged[i])) return i;
        }
        return std::nullopt;
    };
    for (;;) {
        std::optional<std::size_t> unfit;
        for (std::size_t i = 1; i + 1 < points.size() && !unfit; ++i) {
            if (!unlaid[i] && radii[i] < least_radius) unfit = i;
        }
        // A turn that fits but that the route check finds closed even at the narrowest lane is joined away too, where
        // the joined leg may be taken; the route check would refuse the route for it.
        const std::optional<std::size_t> closed = unfit ? std::nullopt : closed_turn();
        if (!unfit && !closed) break;
        const std::size_t i = unfit ? *unfit : *closed;
        const bool shorter_before = RL_InvPosComputation(points[i - 1], points[i]).distance <
                                    RL_InvPosComputation(points[i], points[i + 1]).distance;
        std::vector<std::size_t> candidates = {i};
        if (unfit) candidates.push_back(shorter_before ? i - 1 : i + 1);
        std::optional<std::size_t> dropped;
        for (const std::size_t candidate : candidates) {
            if (corners[candidate].is_stop) continue;
            const double water = std::min(lane(candidate - 1), lane(candidate)) / kMetresPerNm;
            if (shift(candidate) > water && !(clear && clear(points[candidate - 1], points[candidate + 1]))) continue;
            dropped = candidate;
            break;
        }
        if (!dropped) {
            // A closed turn stays as it is, for the route check to name.
            if (unfit) unlaid[i] = true;
        } else {
            // The leg that now runs past it keeps to the narrower of the two lanes.
            const std::int32_t lane = waypoints[corners[*dropped].last].deviation;
            for (std::size_t source = corners[*dropped - 1].first; source <= corners[*dropped - 1].last; ++source)
                waypoints[source].deviation = std::min(waypoints[source].deviation, lane);
            const auto at = static_cast<std::ptrdiff_t>(*dropped);
            passed[*dropped - 1].push_back(points[*dropped]);
            std::ranges::copy(passed[*dropped], std::back_inserter(passed[*dropped - 1]));
            passed.erase(passed.begin() + at);
            points.erase(points.begin() + at);
            corners.erase(corners.begin() + at);
            unlaid.erase(unlaid.begin() + at);
            judged.erase(judged.begin() + at);
            // The corners on either side now turn otherwise.
            judged[*dropped - 1].reset();
            judged[*dropped].reset();
        }
        radii = FittingRadii(points, radius_nm, unlaid);
    }
    std::vector<TCRoutesWaypoint> fitted;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        for (std::size_t source = corners[i].first; source <= corners[i].last; ++source) {
            TCRoutesWaypoint waypoint = waypoints[source];
            const bool has_turn = i > 0 && i + 1 < corners.size();
            waypoint.radius = has_turn ? laid_radius(i) : std::int16_t{0};
            fitted.push_back(waypoint);
        }
    }
    waypoints = std::move(fitted);
}

namespace {

class LaneNarrowing {
public:
    LaneNarrowing(const RouteCheckRule& rule, std::vector<TCRoutesWaypoint>& waypoints)
        : rule_(rule), waypoints_(waypoints), entered_(Enter(waypoints)), settings_(std::make_unique<Settings>()) {
        const RouteDefaults defaults = RouteDefaults{0, rule.lane, rule.turn_radius}.Completed();
        settings_->wp_index_std = defaults.lane;
        settings_->wp_turn_std = defaults.turn_radius;
        for (std::size_t i = 0; i < entered_.points.size(); ++i) {
            const TCRoutesWaypoint& first = waypoints[entered_.sources[i].front()];
            lanes_.push_back(rule.use_deviation || first.narrowed
                                 ? static_cast<std::int16_t>(LaneOfDeviation(first.deviation))
                                 : defaults.lane);
        }
        const QDate today = QDate::currentDate();
        search_ = {.databases = rule.databases,
                   .safety_contour = rule.safety_contour,
                   .ship_height = rule.ship_height,
                   .first_day = today,
                   .last_day = today.addYears(kYearsAhead)};
    }

    RouteCheckReport Run(std::stop_token stop) {
        RouteCheckReport report;
        if (entered_.points.size() < 2) return report;
        const std::vector<std::int16_t> proposed = lanes_;
        std::set<int> legs;  // counted from 0; all at first
        for (int leg = 0; leg + 1 < std::ssize(entered_.points); ++leg) legs.insert(leg);
        // First as the console will judge the route: clear of the safety contour.
        std::map<int, TDangerObject> shallow;
        if (!Narrow(legs, rule_.safety_contour, rule_.draught < rule_.safety_contour, shallow, report, stop))
            return report;
        // A leg that the safety contour closes even at its narrowest lane may still be sailed where she floats, as
        // into a berth shallower than the contour: it is judged anew at the draught, from the lane it was proposed.
        std::set<int> floated;
        for (const auto& [leg, found] : shallow) {
            lanes_[leg] = proposed[leg];
            floated.insert(leg);
        }
        std::map<int, TDangerObject> grounding;
        if (!floated.empty() && !Narrow(floated, rule_.draught, false, grounding, report, stop)) return report;

        for (int leg = 0; leg < std::ssize(lanes_); ++leg) {
            if (lanes_[leg] >= proposed[leg]) continue;
            const std::int32_t metres = static_cast<std::int32_t>(std::lround(lanes_[leg] * kMetresPerHundredthNm));
            for (const std::size_t source : entered_.sources[leg]) {
                waypoints_[source].deviation = metres;
                waypoints_[source].narrowed = true;
            }
            report.narrowed << QString("Leg %1, from %2 to %3: lane narrowed to %4 m to pass the route check.")
                                   .arg(leg + 1)
                                   .arg(PositionText(entered_.points[leg]), PositionText(entered_.points[leg + 1]))
                                   .arg(metres);
        }
        for (const auto& [leg, found] : shallow) {
            report.warnings << Described(
                "Leg %1, from %2 to %3: the route check will warn of %4, shallower than the safety contour.", leg,
                found);
        }
        return report;
    }

private:
    /// Halves the lanes of the legs that are not clear at `depth` until they are. A leg that is not clear even at the
    /// least lane fails the route, or with `keep_stuck` goes to `stuck` with what was found. False on failure.
    bool Narrow(std::set<int> pending, double depth, bool keep_stuck, std::map<int, TDangerObject>& stuck,
                RouteCheckReport& report, std::stop_token stop) {
        while (!pending.empty() && !stop.stop_requested()) {
            const std::map<int, TDangerObject> failing = FailingLegs(pending, depth, stop);
            pending.clear();
            for (const auto& [leg, found] : failing) {
                if (found.IsFailure()) {
                    report.failure = Described(
                        "The charts could not be searched along leg %1 of the route, from %2 to %3.", leg, found);
                    return false;
                }
                if (lanes_[leg] > kLeastLane) {
                    lanes_[leg] = std::max(kLeastLane, static_cast<std::int16_t>(lanes_[leg] / 2));
                    pending.insert(leg);
                } else if (keep_stuck) {
                    stuck.emplace(leg, found);
                } else {
                    report.failure = Described(
                        "The route check finds %4 inside the corridor of leg %1 of the route, from "
                        "%2 to %3, even at its narrowest lane of 0.01 NM.",
                        leg, found);
                    return false;
                }
            }
        }
        return true;
    }

    QString Described(const char* text, int leg, const TDangerObject& found) const {
        return QString(text)
            .replace("%1", QString::number(leg + 1))
            .replace("%2", PositionText(entered_.points[leg]))
            .replace("%3", PositionText(entered_.points[leg + 1]))
            .replace("%4", FindingText(found, rule_.ship_height));
    }

    /// The first finding of each leg among `legs` whose corridor is not clear; a turn's counts for both its legs.
    std::map<int, TDangerObject> FailingLegs(const std::set<int>& legs, double depth, std::stop_token stop) const {
        R_typ route = TemporaryRoute(entered_.points, *settings_);
        for (std::size_t i = 0; i < lanes_.size(); ++i) {
            route.waypoints[i].Lane = static_cast<std::uint16_t>(lanes_[i]);
            route.waypoints[i].TurnRadius = static_cast<std::uint16_t>(waypoints_[entered_.sources[i].front()].radius);
        }
        LayRoute(route, *settings_);
        std::vector<TRouteCheckLeg> pieces;
        for (const TRouteCheckLeg& piece : RouteCorridor(route)) {
            const bool wanted = legs.contains(piece.LegIndex) || (piece.LegFlag && legs.contains(piece.LegIndex - 1));
            if (wanted) pieces.push_back(piece);
        }
        DangerSearch search = search_;
        search.safety_contour = depth;
        const DangerLists found = CheckRoute(search, pieces, RepeatedAreas::kOncePerLeg, stop);
        std::map<int, TDangerObject> failing;
        const auto fail = [&](int leg, const TDangerObject& finding) {
            if (leg >= 0 && legs.contains(leg)) failing.emplace(leg, finding);
        };
        for (const TDangerObject& danger : found.dangers) {
            fail(danger.LegIndex, danger);
            if (danger.LegFlag) fail(danger.LegIndex - 1, danger);
        }
        for (const TDangerObject& area : found.areas) {
            if (area.IsFailure()) failing.insert_or_assign(area.LegIndex, area);
        }
        return failing;
    }

    const RouteCheckRule& rule_;
    std::vector<TCRoutesWaypoint>& waypoints_;
    EnteredRoute entered_;
    std::unique_ptr<Settings> settings_;
    std::vector<std::int16_t> lanes_;  ///< 0.01 NM, of the leg from each point.
    DangerSearch search_;
};

}  // namespace

RouteCheckReport CheckGeneratedRoute(const RouteCheckRule& rule, std::vector<TCRoutesWaypoint>& waypoints,
                                     std::stop_token stop) {
    return LaneNarrowing(rule, waypoints).Run(stop);
}

namespace {

/// Whether the route check finds these pieces of a route's corridor clear at the draught.
bool IsCorridorClear(const RouteCheckRule& rule, const std::vector<TRouteCheckLeg>& pieces, std::stop_token stop) {
    const QDate today = QDate::currentDate();
    const DangerSearch search{.databases = rule.databases,
                              .safety_contour = rule.draught,
                              .ship_height = rule.ship_height,
                              .first_day = today,
                              .last_day = today.addYears(kYearsAhead)};
    const DangerLists found = CheckRoute(search, pieces, RepeatedAreas::kOncePerLeg, stop);
    return !stop.stop_requested() && found.dangers.empty() &&
           std::ranges::none_of(found.areas, &TDangerObject::IsFailure);
}

}  // namespace

bool IsLegClear(const RouteCheckRule& rule, GeoPoint from, GeoPoint to, std::stop_token stop) {
    if (from == to) return true;
    const auto settings = std::make_unique<Settings>();
    R_typ route = TemporaryRoute({from, to}, *settings);
    route.waypoints.front().Lane = static_cast<std::uint16_t>(kLeastLane);
    LayRoute(route, *settings);
    return IsCorridorClear(rule, RouteCorridor(route), stop);
}

bool IsTurnClear(const RouteCheckRule& rule, GeoPoint before, GeoPoint at, GeoPoint after, std::int16_t radius,
                 std::stop_token stop) {
    if (before == at || at == after) return true;
    const auto settings = std::make_unique<Settings>();
    settings->wp_turn_std = RouteDefaults{0, rule.lane, rule.turn_radius}.Completed().turn_radius;
    R_typ route = TemporaryRoute({before, at, after}, *settings);
    route.waypoints[0].Lane = static_cast<std::uint16_t>(kLeastLane);
    route.waypoints[1].Lane = static_cast<std::uint16_t>(kLeastLane);
    route.waypoints[1].TurnRadius = static_cast<std::uint16_t>(radius);
    LayRoute(route, *settings);
    const std::optional<TRouteCheckLeg> turn = SubmitRouteCheckLeg(route, 1);
    return !turn || IsCorridorClear(rule, {*turn}, stop);
}

QString PositionText(GeoPoint position) {
    return FormatLatitude(position).trimmed() + " " + FormatLongitude(position).trimmed();
}

QString StopText(const TCRoutesStop& stop) {
    return stop.display_text.isEmpty() ? PositionText(stop.position) : stop.display_text;
}

namespace {

/// The class and the name that the chart gives it; the name alone where it says what it is.
QString ObjectText(const Closure& why) {
    const QString kind = ObjectClassLongName(static_cast<int>(why.object_class));
    if (!why.object) return kind;
    const QString name = why.object->GetFeature().Text(Attribute::OBJNAM).trimmed();
    if (name.isEmpty()) return kind;
    return name.contains(kind.section(' ', 0, 0), Qt::CaseInsensitive) ? name : kind + " " + name;
}

/// "2 to 5" of a depth area, "3.2" of a sounding or a rock; empty where none is charted.
QString DepthText(const Closure& why) {
    if (!why.object) return {};
    const auto text = [](double metres) { return QString::number(metres, 'g', 3); };
    if (const auto depth = why.object->Number(Attribute::VALSOU)) return text(*depth);
    const auto least = why.object->Number(Attribute::DRVAL1);
    const auto most = why.object->Number(Attribute::DRVAL2);
    if (least && most) return text(*least) + " to " + text(*most);
    return least ? text(*least) : QString();
}

QString Metres(double metres) {
    return QString::number(metres, 'g', 4) + " m";
}

QString RestrictionText(int restriction) {
    switch (restriction) {
        case 7: return "where entry is prohibited";
        case 8: return "where entry is restricted";
        default: return "an area to be avoided";
    }
}

QString ShallowText(const Closure& why) {
    return "shallower than the draught of " + Metres(why.draught) + " (" +
           (ObjectText(why) + " " + DepthText(why)).trimmed() + ")";
}

/// Where the way is closed at an end, the end's position.
QString Placed(const QString& text, const Closure& why) {
    if (!why.at) return text;
    return text + (why.near ? " near " : " at ") + PositionText(*why.at);
}

/// "\nTry again with option 'Ignore Vessel Draught' active, ..." only where that opens the way.
QString Remedy(const Closure& why) {
    return why.ByDraught() ? "\nTry again with option 'Ignore Vessel Draught' active, or choose other stops."
                           : "\nChoose other stops.";
}

QString FailureCause(const Closure& why) {
    const QString cause = ClosureText(why);
    if (why.kind == Closure::Kind::kTooLong) return "\n" + cause + ".";
    if (why.kind == Closure::Kind::kChartsUnreadable) return "\nThe charts could not be read along the way.";
    return cause.isEmpty() ? QString("\nNo way clear of land and dangers was found.")
                           : "\nThe way is closed by " + Placed(cause, why) + ".";
}

}  // namespace

QString ClosureText(const Closure& why) {
    using enum Closure::Kind;
    switch (why.kind) {
        case kUnknown: return {};
        case kTooLong: return QString("The leg is longer than %1 NM").arg(kLongestLegNm);
        case kChartsUnreadable: return "charts that could not be read";
        case kLand: return "land";
        case kClosedArea: return ObjectText(why) + ", " + RestrictionText(why.restriction);
        case kOverhead:
            if (!why.clearance)
                return ObjectText(why) + ", whose clearance is not charted, for the ship's height of " +
                       Metres(why.ship_height);
            return ObjectText(why) + ", whose clearance of " + Metres(*why.clearance) +
                   " is not above the ship's height of " + Metres(why.ship_height);
        case kNoChart: return why.object ? ObjectText(why) : QString("water that no chart covers");
        case kDanger: return (ObjectText(why) + " " + DepthText(why)).trimmed();
        case kShallowWater: return "water " + ShallowText(why);
    }
    return {};
}

QString UnreachedStopText(UnreachedEnd end, double miles, const QString& stop, const Closure& why) {
    const char* text = end == UnreachedEnd::kStart       ? "The route starts %1 NM from %2"
                       : end == UnreachedEnd::kInnerStop ? "The route passes %1 NM from %2"
                                                         : "The route ends %1 NM short of %2";
    const QString start = QString(text).arg(QString::number(miles, 'f', miles < 1 ? 2 : 1), stop);
    const QString cause = ClosureText(why);
    if (cause.isEmpty()) return start + ": the water there is too shallow for the ship, or too near land or a danger.";
    if (why.kind == Closure::Kind::kChartsUnreadable) return start + ": the charts there could not be read.";
    if (why.near) return start + ": it lies too near " + cause + ".";
    if (why.kind == Closure::Kind::kLand) return start + ": it lies on land.";
    if (why.ByDraught()) return start + ": the water there is " + ShallowText(why) + ".";
    return start + ": the water there is closed by " + cause + ".";
}

QString FailedLegText(const TCRoutesStop& from, const TCRoutesStop& to, std::size_t leg, const Closure& why) {
    return QString("C-Routes could not create leg %1 of the route, from %2 to %3.")
               .arg(leg)
               .arg(StopText(from), StopText(to)) +
           FailureCause(why) + Remedy(why);
}

QString FailedLegText(GeoPoint present, const TCRoutesStop& to, const Closure& why) {
    return QString("C-Routes could not create a route from own ship's position (%1) to %2.")
               .arg(PositionText(present), StopText(to)) +
           FailureCause(why) + Remedy(why);
}

}  // namespace kestrova
