/*
 * Sets the results of one or two routing slots side by side as rows of text. BuildRouteSummary
 * first checks that the slots hold waypoints, then Work reduces each slot to a Figures, and the
 * rows are added in display order through Rows, which keeps the lists of the RouteSummary in step.
 * The optimiser priority of the route in the active slot, or of the one route that has a priority,
 * decides whether arrival or duration is marked and which settings rows appear. Figures only
 * points into the slots, so the manager's results must stay in place until the summary is built.
 */
#include "weatherrouting/route_summary.h"

#include <QLocale>
#include <array>
#include <cmath>

#include "geo/geodesy.h"
#include "platform/text.h"
#include "weatherrouting/service_time.h"
#include "weatherrouting/sw_routing_manager.h"

namespace kestrova {
namespace {

using namespace routing;

// What the rows need from one slot. The pointers are borrowed, and `request`, `settings` and
// `loading` may be null even for a route that is shown. A default-made Figures stands for the
// absent second route: its `route` and `response` are null, so Evaluated() and most row texts must
// not be called on it.
struct Figures {
    const Response* response = nullptr;
    const Request* request = nullptr;
    const EvaluatedRoute* route = nullptr;
    const OptimizerSettings* settings = nullptr;
    const BasicLoadingCondition* loading = nullptr;
    DayCount departure = 0;
    DayCount arrival = 0;
    double distance = 0;
    std::array<double, 4> fuel{};  ///< MDO, HFO, gas and boil-off, tonnes.
    double energy = 0;
    int priority = 0;

    // In days with a fraction: 36 hours come out as 1.5.
    DayCount Days() const { return arrival - departure; }
    bool Evaluated() const { return response->requestType == RequestTypeCode::kEvaluateRoute; }
};

// Needs a slot that passed HasWaypoints, as response, route and first waypoint are used unchecked.
// Distance, fuel and energy are first summed over the legs; totals that the response states then
// replace the sums. A route of one waypoint has no legs, so its departure equals its arrival and
// its sums stay 0.
Figures Work(const ResultSlot& slot) {
    Figures f{.response = slot.response.get(), .request = slot.request.get()};
    f.route = f.response->evaluatedRoute.get();
    if (f.request) f.loading = f.request->basicLoadingCondition.get();
    const bool optimised = f.response->requestType == RequestTypeCode::kOptimizeRoute ||
                           f.response->requestType == RequestTypeCode::kOptimizeRouteWithDynamics;
    // An evaluated route gets no settings even if its request carries some, so its priority stays
    // 0 and it takes no part in the choice of marks.
    if (f.request && optimised) f.settings = f.request->optSettings.get();
    const int count = f.route->GetWaypointCount();
    f.departure = ServiceTimeOf(f.route->GetWaypoint(0)->Time);
    f.arrival = ServiceTimeOf(f.route->GetWaypoint(count - 1)->Time);
    // The data of a leg is held by the waypoint it starts from, so the last waypoint only serves
    // as an end point.
    for (int i = 0; i + 1 < count; ++i) {
        const PerformanceWaypoint& a = *f.route->GetWaypoint(i);
        const PerformanceWaypoint& b = *f.route->GetWaypoint(i + 1);
        const LatLon from{a.Lat, a.Lon}, to{b.Lat, b.Lon};
        f.distance +=
            (a.LegType == LegTypeCode::kGC ? InvPosComputation(from, to) : RL_InvPosComputation(from, to)).distance;
        // A leg without performance still counts in the distance, but adds no fuel or energy.
        if (!a.LegPerformance) continue;
        const Performance& p = *a.LegPerformance;
        // The fuel rates are per day, so the leg's time is needed in days: 24 t a day over 6 hours
        // is 24 * 0.25 = 6 t. The energy is already an amount for the leg and is added as it is.
        const double days = ServiceTimeOf(b.Time) - ServiceTimeOf(a.Time);
        f.fuel[0] += p.DORate * days;
        f.fuel[1] += p.FORate * days;
        f.fuel[2] += p.GasRate * days;
        f.fuel[3] += p.NBogRate * days;
        f.energy += p.EnergyConsumption;
    }
    // The flag decides, not the value: a stated total of 0 also replaces the sum. Boil-off has no
    // such total here and stays the sum of the legs.
    if (f.route->HasTotalDistance) f.distance = f.route->TotalDistance;
    if (f.route->HasTotalFuelConsumptionDO) f.fuel[0] = f.route->TotalFuelConsumptionDO;
    if (f.route->HasTotalFuelConsumptionFO) f.fuel[1] = f.route->TotalFuelConsumptionFO;
    if (f.route->HasTotalFuelConsumptionGas) f.fuel[2] = f.route->TotalFuelConsumptionGas;
    if (f.route->HasTotalEquivalentEnergyConsumption) f.energy = f.route->TotalEquivalentEnergyConsumption;
    // A priority outside 1 to 4 is treated as none, which is 0.
    if (f.settings && f.settings->Priority >= 1 && f.settings->Priority <= 4) f.priority = f.settings->Priority;
    return f;
}

// Must hold for a slot before Work is called on it.
bool HasWaypoints(const ResultSlot& slot) {
    return slot.response && slot.response->evaluatedRoute && slot.response->evaluatedRoute->GetWaypointCount() > 0;
}

// Adds to all lists at once so that one index means the same row in each. `route2` is left empty
// when there is one route, which is how a reader of the summary tells the two cases apart.
class Rows {
public:
    Rows(RouteSummary& summary, bool two) : s_(summary), two_(two) {}

    void Add(const QString& label, const QString& first, const QString& second, int mark) {
        s_.labels << label;
        s_.route1 << first;
        if (two_) s_.route2 << second;
        s_.marks.push_back(mark);
    }

private:
    RouteSummary& s_;
    bool two_;
};

// A value of 0 or less counts as missing, so it never wins: 0 against 850 is plain, 800 against
// 850 marks route 1.
int LowerIsBetter(double first, double second) {
    if (first <= 0 || second <= 0 || first == second) return RouteSummary::kPlain;
    return first < second ? RouteSummary::kRoute1Better : RouteSummary::kRoute2Better;
}

/// Fuel goes in tonnes, energy in MWh (as the leg table has it).
void AddTotals(Rows& rows, const QString& total, const QString& rate, const QString& saved, double t1, double t2,
               DayCount days1, DayCount days2, const char* unit = "t") {
    // A fuel that neither route uses gets no rows at all. With a single route the caller passes 0
    // for `t2`, which gives plain rows and no saving.
    if (t1 == 0 && t2 == 0) return;
    const auto cell = [unit](double t) { return t == 0 ? QString() : Format("%.1f %s", t, unit); };
    rows.Add(total, cell(t1), cell(t2), t2 != 0 ? (t1 >= t2 ? 2 : 1) : 0);
    // Only a null label drops the rate row. The blank label of the boil-off is not null, so its
    // rate is still shown.
    if (!rate.isNull()) {
        // Total and rate can favour different routes: 50 t in 5 days against 48 t in 4 days marks
        // route 2 for the total, but route 1 for the rate, 10 against 12 t a day.
        const double r1 = t1 / days1, r2 = t2 / days2;
        const auto rate_cell = [](double t, double r) { return t == 0 ? QString() : Format("%.1f t/24h (avg)", r); };
        rows.Add(rate, rate_cell(t1, r1), rate_cell(t2, r2), t2 != 0 ? (r2 > r1 ? 1 : 2) : 0);
    }
    if (t2 == 0) return;
    // The saving stands in the column of the route that uses less, as a share of the larger total:
    // 50 t against 40 t puts "10.0 t  (20.0 %)" under route 2.
    if (t1 > t2) {
        rows.Add(saved, {}, Format("%.1f %s  (%.1f %%)", t1 - t2, unit, (t1 - t2) / t1 * 100), 2);
    } else {
        rows.Add(saved, Format("%.1f %s  (%.1f %%)", t2 - t1, unit, t2 == 0 ? 0.0 : (t2 - t1) / t2 * 100), {}, 1);
    }
}

QString PriorityText(int priority) {
    static const char* const kTexts[] = {"", "Target arrival time", "Shortest sailing time", "Lowest fuel consumption",
                                         "Lowest total cost"};
    return priority >= 1 && priority <= 4 ? kTexts[priority] : "";
}

// The heading row already says whether a route is evaluated or optimised, so that suffix is cut
// from the name, in any letter case: an optimised "North (Optimized)" becomes "North".
QString RouteName(const Figures& f) {
    QString name = f.route->RouteId ? QString::fromUtf8(*f.route->RouteId) : QString("Unnamed");
    return name.remove(f.Evaluated() ? " (evaluated)" : " (optimized)", Qt::CaseInsensitive);
}

}  // namespace

QString SummaryTimeText(double day_count) {
    const QDateTime time = FromDayCount(day_count);
    const QLocale locale;
    return locale.toString(time.date(), QLocale::LongFormat) + ' ' + locale.toString(time.time(), QLocale::ShortFormat);
}

// `summary` is untouched only when the first check fails. A later false leaves it empty or with a
// lone error row, so look at the result before using it.
bool BuildRouteSummary(const SWRoutingManager& manager, RouteSummary& summary) {
    if (!manager.HasRouteData(1) && !manager.HasRouteData(2)) return false;
    summary = RouteSummary{};
    // The first column is slot 1 if that has a response, otherwise slot 2 on its own. Two columns
    // therefore always mean slot 1 then slot 2.
    const bool first_is_one = manager.Slot(1).response != nullptr;
    const ResultSlot& slot1 = manager.Slot(first_is_one ? 1 : 2);
    const bool two = first_is_one && manager.Slot(2).response != nullptr;
    if (!HasWaypoints(slot1) || (two && !HasWaypoints(manager.Slot(2)))) return false;
    Rows rows(summary, two);
    if (slot1.response->requestType == 0) {
        rows.Add("Error", "Unexpected request type",
                 two && manager.Slot(2).response->requestType == 0 ? "Unexpected request type" : "", 0);
        return false;
    }
    const Figures a = Work(slot1);
    const Figures b = two ? Work(manager.Slot(2)) : Figures{};
    // `text` is run on `b` only when there are two routes, because the pointers of an absent one
    // are null. Row texts may thus use `f.route` unchecked.
    const auto both = [&](auto&& text) { return std::pair{text(a), two ? text(b) : QString()}; };
    const auto add = [&](const QString& label, auto&& text, int mark = 0) {
        const auto [x, y] = both(text);
        rows.Add(label, x, y, mark);
    };

    // `shown` is the priority that the marks follow. If both routes have one, the active slot
    // decides; `a` is then sure to be slot 1, so the slot number can be compared directly. If
    // neither has one, it stays 0.
    int shown = 0;
    const Figures* shown_route = &a;
    if (a.priority && two && b.priority) {
        shown = manager.GetActiveSlot() == 1 ? a.priority : b.priority;
        shown_route = manager.GetActiveSlot() == 1 ? &a : &b;
    } else if (a.priority) {
        shown = a.priority;
    } else if (two) {
        shown = b.priority;
        shown_route = &b;
    }
    const DayCount target =
        shown == 1 && shown_route->settings ? ServiceTimeOf(shown_route->settings->TargetArrivalTime) : 0;
    // The settings rows cover both priorities when they differ: 1 and 4 together bring up the
    // target time and the costs.
    std::vector<int> considered{shown};
    if (two && a.priority && b.priority && a.priority != b.priority) {
        considered.push_back(shown_route == &a ? b.priority : a.priority);
    }

    // The heading names the slot, not the column, so slot 2 shown alone is still "Route 2".
    const QString head1 = first_is_one ? "Route 1" : "Route 2";
    rows.Add("", head1 + (a.Evaluated() ? " (Evaluated)" : " (Optimized)"),
             two ? QString("Route 2") + (b.Evaluated() ? " (Evaluated)" : " (Optimized)") : QString(), 0);
    if (a.route->RouteId || (two && b.route->RouteId)) add("Route name", RouteName);
    add("Departure", [](const Figures& f) { return SummaryTimeText(f.departure); });
    int arrival_mark = 0;
    // The route nearer to the target wins, whether early or late: 0.25 days early beats 0.5 days
    // late. Equal distances mark route 2.
    if (two && shown == 1) arrival_mark = std::abs(b.arrival - target) <= std::abs(a.arrival - target) ? 2 : 1;
    add(
        "Arrival", [](const Figures& f) { return SummaryTimeText(f.arrival); }, arrival_mark);

    static const char* const kFuel[][3] = {{"MDO cons.", "MDO rate", "MDO saved"},
                                           {"HFO cons.", "HFO rate", "HFO saved"},
                                           {"Gas cons.", "Gas rate", "Gas saved"},
                                           {"Boil-off", " ", " saved"}};
    // An absent second route is given 1 day, so its rate works out as 0 / 1 instead of 0 / 0.
    for (std::size_t i = 0; i < 4; ++i) {
        AddTotals(rows, kFuel[i][0], kFuel[i][1], kFuel[i][2], a.fuel[i], two ? b.fuel[i] : 0, a.Days(),
                  two ? b.Days() : 1);
    }
    AddTotals(rows, "Energy", QString(), " saved", a.energy, two ? b.energy : 0, a.Days(), 1, "MWh");

    add("Distance", [](const Figures& f) { return Format("%.2f NM", f.distance); });
    int duration_mark = 0;
    if (two && shown == 2) duration_mark = a.Days() < b.Days() ? 1 : 2;
    add(
        "Duration", [](const Figures& f) { return FormatDurationText(f.departure, f.arrival); }, duration_mark);
    add("Avg. speed", [](const Figures& f) {
        // Without a stated average it is miles over hours: 240 NM in one day is 10 kn. A route
        // that takes no time would give infinity or NaN, which is shown as 0.0.
        const double speed = f.route->HasAverageSpeed ? f.route->AverageSpeed : f.distance / (f.Days() * 24);
        return Format("%.1f kn", std::isfinite(speed) ? speed : 0.0);
    });
    // The row appears if either route has the value. The one without it gets a blank cell and
    // enters the comparison as 0, which LowerIsBetter leaves unmarked.
    const auto optional_row = [&](const QString& label, auto has, auto value) {
        if (!has(a) && !(two && has(b))) return;
        const double v1 = has(a) ? value(a) : 0, v2 = two && has(b) ? value(b) : 0;
        add(
            label, [&](const Figures& f) { return has(f) ? Format("%.2f", value(f)) : QString(); },
            two ? LowerIsBetter(v1, v2) : 0);
    };
    optional_row(
        "Avg. shaft", [](const Figures& f) { return f.route && f.route->HasAverageShaftPower; },
        [](const Figures& f) { return f.route->AverageShaftPower; });
    optional_row(
        "Avg.resist", [](const Figures& f) { return f.route && f.route->HasAverageResistance; },
        [](const Figures& f) { return f.route->AverageResistance; });

    // Each route shown must have loading data. Otherwise the summary ends here, before the
    // optimiser rows too.
    const bool loading = a.loading && (!two || b.loading);
    if (!loading) return true;
    add(
        "", [](const Figures& f) { return f.request ? QString("Loading conditions") : QString(); }, -1);
    const auto loading_row = [&](const QString& label, const char* format, double BasicLoadingCondition::*member) {
        add(label, [&](const Figures& f) { return f.loading ? Format(format, f.loading->*member) : QString(); });
    };
    loading_row("Draught", "%.2f m", &BasicLoadingCondition::MeanDraught);
    loading_row("Trim", "%.2f m", &BasicLoadingCondition::Trim);
    loading_row("Displacem.", "%.2f m3", &BasicLoadingCondition::Displacement);
    loading_row("LCG", "%.2f m", &BasicLoadingCondition::Lcg);
    loading_row("TPI", "%.2f m", &BasicLoadingCondition::TPI);
    if (a.loading->NoOfContainersInStack != 0)
        loading_row("Containers", "%.0f", &BasicLoadingCondition::NoOfContainersInStack);

    if (shown == 0) return true;
    add(
        "", [](const Figures& f) { return f.priority ? QString("Optimizer settings") : QString(); }, -1);
    add("Priority", [](const Figures& f) { return PriorityText(f.priority); });
    // True if a route shown has this priority, not just the one that the marks follow.
    const auto considers = [&](int p) {
        return std::find(considered.begin(), considered.end(), p) != considered.end();
    };
    if (considers(1) || considers(4)) {
        add("Target ETA", [](const Figures& f) {
            return (f.priority == 1 || f.priority == 4) && f.settings
                       ? SummaryTimeText(ServiceTimeOf(f.settings->TargetArrivalTime))
                       : QString();
        });
    }
    if (considers(4)) {
        const auto cost_row = [&](const QString& label, const char* format, double OptimizerExplicitCosts::*member,
                                  bool only_when_set) {
            const auto costs = [](const Figures& f) { return f.settings ? f.settings->Costs.get() : nullptr; };
            // The fuel prices are dropped unless a route has one above 0, while the day, early and
            // late costs are listed even at 0.
            if (only_when_set && !((costs(a) && costs(a)->*member > 0) || (two && costs(b) && costs(b)->*member > 0))) {
                return;
            }
            add(label, [&](const Figures& f) {
                return f.priority == 4 && costs(f) ? Format(format, costs(f)->*member) : QString();
            });
        };
        cost_row("Day cost", "%.1f cost/24hr", &OptimizerExplicitCosts::DayCost, false);
        cost_row("Early cost", "%.1f cost/24hr", &OptimizerExplicitCosts::EarlyArrivalCost, false);
        cost_row("Late cost", "%.1f cost/24hr", &OptimizerExplicitCosts::LateArrivalCost, false);
        cost_row("Gas cost", "%.1f cost/tonne", &OptimizerExplicitCosts::GasCost, true);
        cost_row("MDO cost", "%.1f cost/tonne", &OptimizerExplicitCosts::HSDOCost, true);
        cost_row("HFO cost", "%.1f cost/tonne", &OptimizerExplicitCosts::HSFOCost, true);
    }
    const auto setting_row = [&](const QString& label, const char* format, double OptimizerSettings::*member) {
        // Tested with > 0 so that NaN, which MakeSettings puts in for a limit that is not set,
        // counts as unset just like 0.
        const auto value = [&](const Figures& f) { return f.settings ? f.settings->*member : 0.0; };
        if (!(value(a) > 0 || (two && value(b) > 0))) return;
        add(label, [&](const Figures& f) { return value(f) > 0 ? Format(format, value(f)) : QString(); });
    };
    setting_row("Max speed", "%.1f kn", &OptimizerSettings::MaxSpeed);
    setting_row("Min speed", "%.1f kn", &OptimizerSettings::MinSpeed);
    setting_row("Max waves", "%.1f m", &OptimizerSettings::MaxWaveHeightConstraint);
    const auto code_row = [&](const QString& label, std::int32_t OptimizerSettings::*member, const char* two_text,
                              const char* one_text, const char* other) {
        // Code 0 means not set and gives a blank cell. The texts are passed for code 2 first, then
        // 1, then the rest: accuracy 2 is "Normal", 1 is "High" and 3 is "Low".
        const auto code = [&](const Figures& f) { return f.settings ? f.settings->*member : 0; };
        if (code(a) == 0 && !(two && code(b) != 0)) return;
        add(label, [&](const Figures& f) {
            const int c = code(f);
            return QString(c == 0 ? "" : c == 2 ? two_text : c == 1 ? one_text : other);
        });
    };
    code_row("Accuracy", &OptimizerSettings::Accuracy, "Normal", "High", "Low");
    code_row("Geo. spread", &OptimizerSettings::GeographicSpread, "Normal", "Wide", "Narrow");
    return true;
}

}  // namespace kestrova
