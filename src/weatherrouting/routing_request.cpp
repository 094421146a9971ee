/*
 * Turns the request form and a stored route into the XML text of a routing request. NewRequestId
 * supplies the id, BuildRoutingRequest assembles the request with its loading condition, optimiser
 * settings and waypoints, and PrintRoutingRequest writes it out. The form and route hold scaled
 * whole numbers and typed text, which are converted here to the values the request carries.
 */
#include "weatherrouting/routing_request.h"

#include <QLocale>
#include <QUuid>
#include <cmath>

#include "platform/text.h"

namespace kestrova {
namespace {

using namespace routing;

// The quoted T is literal. No zone is written, so the clock reading of the QDateTime goes out as
// it stands.
constexpr char kServiceTimeFormat[] = "yyyy-MM-dd'T'HH:mm:ss";
// Stands for "no value" in a number where 0 would be a real setting. NaN is unequal even to
// itself, so test for it with std::isnan.
constexpr double kNotWritten = std::numeric_limits<double>::quiet_NaN();

std::string ServiceTime(const QDateTime& time) {
    return time.toString(kServiceTimeFormat).toStdString();
}

double OrOmitted(double value) {
    return value == 0 ? kNotWritten : value;
}

std::int32_t Flag(bool value) {
    return value ? BooleanEnumCode::kTrue : BooleanEnumCode::kFalse;
}

// `index` counts in the stored route and must be within it. The last waypoint starts no leg, so
// neither its speed nor its track is offered for optimising.
std::unique_ptr<Waypoint> MakeWaypoint(const R_typ& route, int index) {
    const WP_typ& point = route.waypoints[static_cast<std::size_t>(index)];
    const bool last = index == route.Count() - 1;
    auto waypoint = SWRoutingFactory::CreateWaypoint();
    const LatLon position = ToLatLon(point.Pos);
    waypoint->Lat = position.lat;
    waypoint->Lon = position.lon;
    waypoint->LegCourse = point.Course;
    waypoint->LegDistance = point.LegDistance;
    // A speed set on the leg is kept, and 0 leaves it to the optimiser. Speeds are in tenths of a
    // knot: 125 goes out as 12.5, while 0 is sent as no value.
    const bool speed_fixed = point.Speed > 0 || last;
    waypoint->LegIsSpeedOptimizable = Flag(!speed_fixed);
    // A lane above 0 ties the leg to its track.
    waypoint->LegIsTrackOptimizable = Flag(!(point.Lane > 0 || last));
    waypoint->LegSpeedSetting = speed_fixed && point.Speed != 0 ? point.Speed * 0.1 : kNotWritten;
    waypoint->LegType = point.leg_type == LegType::kGreatCircle ? LegTypeCode::kGC : LegTypeCode::kRL;
    // Minutes become hours: a delay of 90 gives 1.5 and a stop. Anything below 1 is no stop.
    const bool stop = point.Delay >= 1;
    waypoint->StoppageDuration = stop ? point.Delay / 60.0 : 0;
    // The time is present but marked nil, as this code has no time to give for a waypoint.
    auto time = SWRoutingFactory::CreateNillable_Value();
    time->Nil = 1;
    waypoint->SetTime(std::move(time));
    waypoint->WaypointType = stop ? WaypointTypeCode::kStop : WaypointTypeCode::kUser;
    return waypoint;
}

std::unique_ptr<BasicLoadingCondition> MakeLoading(const RoutingRequestForm& form) {
    auto loading = SWRoutingFactory::CreateBasicLoadingCondition();
    loading->Displacement = FormNumber(form.displacement);
    loading->Lcg = FormNumber(form.lcg);
    loading->MeanDraught = FormNumber(form.draught);
    loading->NoOfContainersInStack = FormNumber(form.containers);
    // An empty, unreadable or zero entry all clear the flag.
    loading->HasNoOfContainersInStack = !form.containers.isEmpty() && loading->NoOfContainersInStack != 0;
    loading->TPI = FormNumber(form.tpi);
    loading->Trim = FormNumber(form.trim);
    return loading;
}

// The tables turn the form's positions, 0 to 2 from lowest to highest, into the service's codes,
// which need not run in that order. A position out of range is clamped to the nearest end.
std::unique_ptr<OptimizerSettings> MakeSettings(const RoutingRequestForm& form) {
    static constexpr std::int32_t kAccuracy[] = {OptimizerAccuracyCode::kLow, OptimizerAccuracyCode::kNormal,
                                                 OptimizerAccuracyCode::kHigh};
    static constexpr std::int32_t kSpread[] = {OptimizerGeographicSpreadCode::kNarrow,
                                               OptimizerGeographicSpreadCode::kNormal,
                                               OptimizerGeographicSpreadCode::kWide};
    auto settings = SWRoutingFactory::CreateOptimizerSettings();
    settings->Accuracy = kAccuracy[std::clamp(form.accuracy, 0, 2)];
    settings->GeographicSpread = kSpread[std::clamp(form.geo_spread, 0, 2)];
    settings->DynamicsWaveHeightTriggerLevel = kNotWritten;
    settings->MaxSeaTempConstraint = kNotWritten;
    settings->MinSeaTempConstraint = kNotWritten;
    // Tenths of a knot again, and half metres for the waves: 185 is 18.5 kn, 7 is 3.5 m. A 0 means
    // no limit and is sent as no value.
    settings->MaxSpeed = OrOmitted(form.speed_max * 0.1);
    settings->MaxWaveHeightConstraint = form.max_waves_on ? OrOmitted(form.max_waves * 0.5) : kNotWritten;
    settings->MinSpeed = OrOmitted(form.speed_min * 0.1);
    settings->Priority = static_cast<std::int32_t>(form.priority);
    const bool total_cost = form.priority == RoutingPriority::kLowestTotalCost;
    // These two priorities alone carry a target time; the route summary shows it for the same two.
    if (total_cost || form.priority == RoutingPriority::kTargetArrival) {
        settings->SetTargetArrivalTime(ServiceTime(form.arrival));
    }
    if (total_cost) {
        auto costs = SWRoutingFactory::CreateOptimizerExplicitCosts();
        costs->DayCost = FormNumber(form.day_costs);
        costs->EarlyArrivalCost = FormNumber(form.early_costs);
        const double fuel = FormNumber(form.fuel_costs);
        // The form has one fuel price, which stands for every fuel.
        costs->GasCost = costs->HSDOCost = costs->HSFOCost = costs->LSDOCost = costs->LSFOCost = fuel;
        costs->LateArrivalCost = FormNumber(form.late_costs);
        settings->SetCosts(std::move(costs));
    }
    return settings;
}

}  // namespace

// The result has to satisfy IsRequestId: RoutingExchange does not note any other id, and would put
// its answer aside as not asked for.
QString NewRequestId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

// Text that ParseReal refuses is tried in the user's locale, where "12,5" may be 12.5. What
// neither can read gives 0, the same as an entered 0.
double FormNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (const std::optional<double> value = ParseReal(trimmed)) return *value;
    bool ok = false;
    const double value = QLocale().toDouble(trimmed, &ok);
    return ok ? value : 0;
}

std::unique_ptr<Request> BuildRoutingRequest(const RoutingRequestForm& form, const R_typ& route, const QString& id,
                                             const QDate& today) {
    // Null means that there is nothing to send: the route is not stored or has fewer than two
    // waypoints.
    if (!route.IsStored() || route.Count() < 2) return nullptr;
    auto request = SWRoutingFactory::CreateRequest();
    request->SetProlog("<?xml version=\"1.0\" encoding=\"utf-16\"?>\n");
    request->SetXmlnsXsi("http://www.w3.org/2001/XMLSchema-instance");
    request->SetRequestID(id.toStdString());
    const bool evaluate = form.priority == RoutingPriority::kEvaluate;
    request->requestType = evaluate ? RequestTypeCode::kEvaluateRoute : RequestTypeCode::kOptimizeRoute;
    request->SetBasicLoadingCondition(MakeLoading(form));
    // An evaluation has nothing to optimise, so it goes without settings.
    if (!evaluate) request->SetOptSettings(MakeSettings(form));

    Route* sent = request->SetRoute(SWRoutingFactory::CreateRoute());
    sent->SetETD(ServiceTime(form.departure));
    QString name = form.route_name;
    // A route without a name gets one from the purpose and the day, such as "Route for evaluation
    // 5. Mar" in an English locale.
    if (name.isEmpty()) {
        const QString date =
            QString::number(today.day()) + ". " + QLocale().monthName(today.month(), QLocale::ShortFormat);
        name = (evaluate ? "Route for evaluation " : "Route for optimization ") + date;
    }
    sent->SetRouteId(name.toStdString());
    sent->RouteSpeedSetting = route.defaults.Completed().speed * 0.1;
    for (int i = 0; i < route.Count(); ++i) {
        // Pieces of a great circle are left out, so fewer waypoints may be sent than the route
        // has. `i` remains the route's own index, which MakeWaypoint needs to recognise the last
        // one.
        if (route.waypoints[static_cast<std::size_t>(i)].leg_type == LegType::kGreatCirclePiece) continue;
        sent->AddWaypoint(MakeWaypoint(route, i));
    }
    return request;
}

std::string PrintRoutingRequest(const Request& request) {
    xmlBStringBuffer buffer;
    request.Print(buffer);
    // Copied, because the buffer ends with this function.
    return std::string(buffer.View());
}

}  // namespace kestrova
