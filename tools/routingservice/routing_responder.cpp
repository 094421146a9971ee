/*
 * Answers the request files of a folder with made-up but consistent results. AnswerNew lists the
 * requests and hands each new id to Answer, which parses the file, has AnswerRequest compute the
 * response, writes the two answer files and removes the request. AnswerRequest places a storm on
 * the route, turns the waypoints into a list of legs, adding points when it optimises, and then
 * walks that list once, adding up time, distance and fuel. The ids already handled are kept for
 * the life of the responder.
 */
#include "routingservice/routing_responder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUuid>
#include <cmath>

#include "geo/geodesy.h"
#include "platform/files.h"
#include "weatherrouting/route_list_file.h"
#include "weatherrouting/routing_request.h"
#include "weatherrouting/service_time.h"
#include "weatherrouting/sw_routing_manager.h"
#include "xmlbind/document_files.h"

namespace kestrova {
namespace {

using namespace routing;

// In knots, for a route that sets no speed of its own.
constexpr double kDefaultSpeed = 12;
// Used doubled: a leg shorter than 20 miles keeps its track.
constexpr double kMinimumTrackShiftMiles = 10;

// A point of the track together with the leg that leaves it; the last one has no leg. The source
// points into the request's route, which must outlive the list.
struct Leg {
    LatLon from;
    double speed = 0;  ///< kn
    double stop_hours = 0;
    const Waypoint* source = nullptr;  ///< Null for a point that the optimiser put in.
};

double Distance(LatLon a, LatLon b) {
    return RL_InvPosComputation(a, b).distance;
}

std::string Uuid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower().toStdString();
}

// Whole seconds, with a literal T and no time zone mark.
std::string ServiceTime(DayCount time) {
    return FromDayCount(time).toString("yyyy-MM-dd'T'HH:mm:ss").toStdString();
}

// Derives all values from the wind at the point, so that they rise and fall together. Strength
// runs from 0 at the calm wind to 1 at the peak: pressure is then 1016 far out and 978 in the
// centre. Directions are fixed angles from the ship's course, wrapped below 360. The storm's peak
// and calm winds must differ, as their difference is a divisor.
std::unique_ptr<Weather> WeatherAt(const StormField& storm, LatLon at, double course) {
    auto weather = SWRoutingFactory::CreateWeather();
    const double wind = storm.WindAt(at.lat, at.lon);
    const double strength = (wind - storm.calm_kn) / (storm.peak_kn - storm.calm_kn);
    // Takes pointers to members so that a value, rounded to two decimals, and its presence flag
    // are set together.
    const auto set = [&weather](double Weather::*value, bool Weather::*present, double v) {
        (*weather).*value = std::round(v * 100) / 100;
        (*weather).*present = true;
    };
    set(&Weather::AirPressure, &Weather::HasAirPressure, 1016 - 38 * strength);
    set(&Weather::OceanCurrentDir, &Weather::HasOceanCurrentDir, std::fmod(course + 200, 360));
    set(&Weather::OceanCurrentSpeed, &Weather::HasOceanCurrentSpeed, 0.4 + 0.8 * strength);
    set(&Weather::Precipitation, &Weather::HasPrecipitation, 6 * strength);
    set(&Weather::SeaSurfaceTemperature, &Weather::HasSeaSurfaceTemperature, 9.5 - 1.5 * strength);
    set(&Weather::SwellDir, &Weather::HasSwellDir, std::fmod(course + 150, 360));
    set(&Weather::SwellHeight, &Weather::HasSwellHeight, 1.2 + 3 * strength);
    set(&Weather::SwellMeanPeriod, &Weather::HasSwellMeanPeriod, 8 + 4 * strength);
    set(&Weather::TotalSignWaveHeight, &Weather::HasTotalSignWaveHeight, 0.6 + 0.17 * wind);
    set(&Weather::WindDir, &Weather::HasWindDir, std::fmod(course + 320, 360));
    set(&Weather::WindSpeed, &Weather::HasWindSpeed, wind);
    set(&Weather::WindWaveDir, &Weather::HasWindWaveDir, std::fmod(course + 320, 360));
    set(&Weather::WindWaveHeight, &Weather::HasWindWaveHeight, 0.4 + 0.12 * wind);
    set(&Weather::WindWaveMeanPeriod, &Weather::HasWindWaveMeanPeriod, 4 + 3 * strength);
    return weather;
}

std::unique_ptr<Performance> PerformanceAt(double speed) {
    auto performance = SWRoutingFactory::CreatePerformance();
    // Consumption grows with the cube of the speed: 14 kn burns 30 t a day, 7 kn only 3.75 t.
    // AnswerRequest repeats this formula for the total, so both must change together.
    const double fo = 30 * std::pow(speed / 14, 3);  // t per 24 hours
    performance->FORate = std::round(fo * 100) / 100;
    performance->DORate = 1.5;
    performance->PropellerRPM = std::round(speed * 6.2 * 10) / 10;
    performance->EnergyConsumption = std::round(fo * 11.6 * 10) / 10;
    performance->Speed = std::round(speed * 10) / 10;
    return performance;
}

/// Speeds within the request's limits; the arrival time asked for sets the pace when there is one.
double BaseSpeed(const Request& request, double route_speed, double distance, DayCount departure) {
    const OptimizerSettings* settings = request.optSettings.get();
    // Without optimiser settings there are no limits either, and the route's speed stands.
    if (!settings) return route_speed;
    double speed = route_speed;
    const bool to_arrive = settings->Priority == OptimizerPriorityCode::kFixedTargetArrivalTime ||
                           settings->Priority == OptimizerPriorityCode::kLowestTotalCost;
    const DayCount arrival = ServiceTimeOf(settings->TargetArrivalTime);
    // Times count in days, hence the 24: 288 miles with one day to go gives 12 kn. An arrival that
    // is not after the departure is ignored, which also keeps the divisor above zero.
    if (to_arrive && arrival > departure) speed = distance / ((arrival - departure) * 24);
    if (settings->Priority == OptimizerPriorityCode::kShortestSailingTime && settings->MaxSpeed > 0) {
        speed = settings->MaxSpeed;
    }
    if (settings->Priority == OptimizerPriorityCode::kLowestFuelConsumption && settings->MinSpeed > 0) {
        // Saves fuel by going 15 percent slower than the route, but not below the minimum: 14 kn
        // becomes 11.9 kn.
        speed = std::max(settings->MinSpeed, route_speed * 0.85);
    }
    // A limit of zero or less means no limit. The maximum is applied last, so it wins should the
    // two contradict each other.
    if (settings->MinSpeed > 0) speed = std::max(speed, settings->MinSpeed);
    if (settings->MaxSpeed > 0) speed = std::min(speed, settings->MaxSpeed);
    return speed;
}

}  // namespace

StormField StormField::Over(const Route& route) {
    StormField storm;
    const int count = route.GetWaypointCount();
    // Without waypoints the defaults stand; the code below needs a first point.
    if (count == 0) return storm;
    std::vector<LatLon> points;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) points.push_back({route.Waypoints.At(i)->Lat, route.Waypoints.At(i)->Lon});
    double total = 0;
    for (std::size_t i = 1; i < points.size(); ++i) total += Distance(points[i - 1], points[i]);
    // The middle of the route by distance sailed.
    double to_go = total / 2;
    LatLon centre = points.front();
    // Walks the legs until the remaining distance falls within one. With legs of 30 and 50 miles,
    // 40 are to go; the first leg uses up 30, so the centre lies 10 miles into the second.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const RangeBearing leg = RL_InvPosComputation(points[i - 1], points[i]);
        if (to_go <= leg.distance) {
            centre = RL_DirPosComputation(points[i - 1], to_go, leg.bearing);
            break;
        }
        to_go -= leg.distance;
        // Keeps the end of the leg as the centre, in case rounding leaves a trace of distance
        // after the last leg.
        centre = points[i];
    }
    storm.centre_lat = centre.lat;
    storm.centre_lon = centre.lon;
    // The floor of one mile keeps WindAt from dividing by zero when all waypoints coincide.
    storm.radius_nm = std::max(total / 4, 1.0);
    return storm;
}

double StormField::WindAt(double lat, double lon) const {
    // Distance in storm radii on a bell curve: 48 kn in the centre, about 26.5 kn one radius out.
    // The ends of a straight route lie two radii out, where about 14.6 kn remain.
    const double d = Distance({centre_lat, centre_lon}, {lat, lon}) / radius_nm;
    return calm_kn + (peak_kn - calm_kn) * std::exp(-d * d);
}

std::unique_ptr<Response> AnswerRequest(const Request& request, const QString& id, const ResponderOptions& options) {
    auto response = SWRoutingFactory::CreateResponse();
    response->SetResponseID(Uuid());
    response->SetRequestID(id.toStdString());
    response->requestType = request.requestType;
    response->SetTicketID(Uuid());
    const Route* route = request.route.get();
    // A failed answer still carries its ids and request type, but no evaluated route.
    if (options.fault == ResponderOptions::Fault::kError || !route || route->GetWaypointCount() < 2) {
        response->status = CalculationStatusCode::kCompletedWithError;
        // With two or more waypoints only the error fault can lead here, so the forecast message
        // belongs to it; a route that is too short gets its own message even under that fault.
        response->SetErrorMessage(route && route->GetWaypointCount() >= 2
                                      ? "No forecast covers the route's area for its departure time."
                                      : "The route has fewer than two waypoints.");
        return response;
    }
    response->status = CalculationStatusCode::kCompletedWithSuccess;
    const bool optimise = request.requestType == RequestTypeCode::kOptimizeRoute ||
                          request.requestType == RequestTypeCode::kOptimizeRouteWithDynamics;
    const StormField storm = StormField::Over(*route);
    const double route_speed = route->RouteSpeedSetting > 0 ? route->RouteSpeedSetting : kDefaultSpeed;
    const DayCount departure = ServiceTimeOf(route->ETD);

    // The track: where a leg may be moved, its middle is taken away from the storm.
    std::vector<Leg> legs;
    double distance = 0;
    // Every waypoint stays in the track in its order; the optimiser only puts points between them.
    for (int i = 0; i < route->GetWaypointCount(); ++i) {
        const Waypoint& waypoint = *route->Waypoints.At(i);
        const LatLon at{waypoint.Lat, waypoint.Lon};
        const double own = waypoint.LegSpeedSetting > 0 && !std::isnan(waypoint.LegSpeedSetting)
                               ? waypoint.LegSpeedSetting
                               : route_speed;
        legs.push_back({.from = at, .speed = own, .stop_hours = waypoint.StoppageDuration, .source = &waypoint});
        // The last waypoint starts no leg, so there is nothing to measure or move.
        if (i + 1 == route->GetWaypointCount()) break;
        const Waypoint& next = *route->Waypoints.At(i + 1);
        const RangeBearing leg = RL_InvPosComputation(at, LatLon{next.Lat, next.Lon});
        distance += leg.distance;
        if (!optimise || waypoint.LegIsTrackOptimizable != BooleanEnumCode::kTrue ||
            leg.distance < 2 * kMinimumTrackShiftMiles) {
            continue;
        }
        const LatLon middle = RL_DirPosComputation(at, leg.distance / 2, leg.bearing);
        // The bearing from the storm's centre to the middle of the leg, so that moving along it
        // leads straight away from the storm.
        const double away = RL_InvPosComputation(LatLon{storm.centre_lat, storm.centre_lon}, middle).bearing;
        // Bounded by the leg and by the storm, so short legs get no sharp bend: a 60 mile leg with
        // a storm radius of 60 moves by 10, a 180 mile leg by 20.
        const double shift = std::min(leg.distance / 6, storm.radius_nm / 3);
        // No source and no stop; the second half of the leg keeps the speed set for the whole.
        legs.push_back({.from = RL_DirPosComputation(middle, shift, away), .speed = own});
    }
    const double base = optimise ? BaseSpeed(request, route_speed, distance, departure) : route_speed;

    auto evaluated = SWRoutingFactory::CreateEvaluatedRoute();
    const std::string name = route->RouteId.value_or("Route");
    evaluated->SetRouteId(name + (optimise ? " (optimized)" : " (evaluated)"));
    DayCount time = departure;
    double total = 0, fo = 0, sailed_hours = 0;
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const Leg& leg = legs[i];
        const bool last = i + 1 == legs.size();
        // Measured anew between the points of the list, since inserted points have changed the
        // legs. The last point gets an empty value.
        const RangeBearing to_next = last ? RangeBearing{} : RL_InvPosComputation(leg.from, legs[i + 1].from);
        const Waypoint* source = leg.source;
        // A point that the optimiser put in has no flag of its own and counts as free.
        const bool speed_free = source ? source->LegIsSpeedOptimizable == BooleanEnumCode::kTrue : true;
        double speed = optimise && speed_free ? base : leg.speed;
        // Heavy weather slows the ship where the optimiser may set the speed.
        const double wind = storm.WindAt(leg.from.lat, leg.from.lon);
        // Each knot of wind above 30 costs 0.15 kn, down to 60 percent of the base speed. In the
        // storm's centre, at 48 kn, a base of 12 kn becomes 9.3 kn.
        if (optimise && speed_free && wind > 30) speed = std::max(speed - 0.15 * (wind - 30), base * 0.6);

        auto point = SWRoutingFactory::CreatePerformanceWaypoint();
        point->Lat = leg.from.lat;
        point->Lon = leg.from.lon;
        point->LegCourse = std::round(to_next.bearing * 10) / 10;
        point->LegDistance = std::round(to_next.distance * 100) / 100;
        // The sums below use these unrounded hours and distances; only the reported figures are
        // rounded, so rounding errors don't pile up along the route.
        const double hours = last ? 0 : to_next.distance / speed;
        point->LegDurationHours = std::round(hours * 100) / 100;
        point->LegIsSpeedOptimizable = !last && speed_free ? 1 : 0;
        point->LegIsTrackOptimizable = source && source->LegIsTrackOptimizable == BooleanEnumCode::kTrue ? 1 : 0;
        point->SetLegPerformance(PerformanceAt(speed));
        point->LegSpeedSetting = std::round(speed * 10) / 10;
        point->LegType = source && source->LegType ? source->LegType : LegTypeCode::kRL;
        point->SetLegWeather(WeatherAt(storm, leg.from, to_next.bearing));
        if (leg.stop_hours > 0) {
            point->StoppageDuration = leg.stop_hours;
            point->HasStoppageDuration = true;
        }
        // The time of arrival at this point, before its stop; for the first point that is the
        // departure. It must be written before the time moves on below.
        point->SetTime(ServiceTime(time));
        // Inserted points are marked as the optimiser's; the others keep their type, or become
        // user points when it is 0.
        point->WaypointType = !source                     ? WaypointTypeCode::kOpt
                              : source->WaypointType != 0 ? source->WaypointType
                                                          : WaypointTypeCode::kUser;
        evaluated->AddWaypoint(std::move(point));
        // Sailing and stopping both delay the next point: 6 hours of each add half a day.
        time += (hours + leg.stop_hours) / 24;
        total += to_next.distance;
        // Tonnes for this leg, from the daily rate: 24 hours at 12 kn add about 18.9.
        fo += 30 * std::pow(speed / 14, 3) * hours / 24;
        sailed_hours += hours;
    }
    evaluated->TotalDistance = std::round(total * 100) / 100;
    evaluated->HasTotalDistance = true;
    evaluated->TotalFuelConsumptionFO = std::round(fo * 10) / 10;
    evaluated->HasTotalFuelConsumptionFO = true;
    // The same 1.5 t a day that PerformanceAt reports, counted for the hours sailed and not for
    // stops.
    evaluated->TotalFuelConsumptionDO = std::round(1.5 * sailed_hours / 24 * 10) / 10;
    evaluated->HasTotalFuelConsumptionDO = true;
    // Stops don't lower the average. Zero stands in when nothing was sailed, where the division
    // would fail.
    evaluated->AverageSpeed = sailed_hours > 0 ? std::round(total / sailed_hours * 10) / 10 : 0;
    evaluated->HasAverageSpeed = true;
    response->SetEvaluatedRoute(std::move(evaluated));
    return response;
}

int RoutingResponder::AnswerNew() {
    int answered = 0;
    for (const QString& name : QDir(folder_).entryList({"*.req"}, QDir::Files, QDir::Name)) {
        const QString id = QFileInfo(name).completeBaseName();
        if (answered_.contains(id)) continue;
        // Entered before the attempt, so an id is tried once by this responder whatever the
        // outcome.
        answered_.insert(id);
        if (Answer(id)) ++answered;
    }
    return answered;
}

bool RoutingResponder::Answer(const QString& id) {
    const QDir folder(folder_);
    const QString request_path = folder.filePath(id + ".req");
    // Read twice on purpose: the raw bytes go unchanged into the ".prc", while the decoded text is
    // for the parser.
    const std::optional<QByteArray> bytes = ReadWholeFile(request_path);
    const std::optional<std::string> text = ReadRoutingTextFile(request_path);
    if (!bytes || !text) return false;
    QString error;
    const std::unique_ptr<Request> request = ParseRequestText(*text, error);
    std::unique_ptr<Response> response;
    if (request) {
        response = AnswerRequest(*request, id, options_);
    } else {
        // A request that can't be parsed is answered as well, with the parser's message. Its type
        // is unknown, so evaluation is filled in.
        response = SWRoutingFactory::CreateResponse();
        response->SetResponseID(Uuid());
        response->SetRequestID(id.toStdString());
        response->requestType = RequestTypeCode::kEvaluateRoute;
        response->status = CalculationStatusCode::kCompletedWithError;
        response->SetTicketID(Uuid());
        response->SetErrorMessage(("The request could not be read: " + error).toStdString());
    }
    xmlBStringBuffer buffer;
    response->Print(buffer);
    const QByteArray answer = ToUtf16File(std::string(buffer.View()));
    const QString rsp = folder.filePath(id + ".rsp");
    const QString prc = folder.filePath(id + ".prc");
    bool ok = true;
    if (options_.fault == ResponderOptions::Fault::kHalfWritten) {
        // The processed request shows first, and the response is still being written when it is seen.
        ok = SaveFile(prc, *bytes);
        QFile file(rsp);
        ok = ok && file.open(QIODevice::WriteOnly);
        // Flushing makes the first half visible to a reader before the pause. For an odd size the
        // second part is one byte longer. After a failure the remaining writes are skipped, though
        // the pause still runs.
        const qsizetype half = answer.size() / 2;
        ok = ok && file.write(answer.left(half)) == half && file.flush();
        QThread::msleep(static_cast<unsigned long>(options_.half_pause_seconds * 1000));
        ok = ok && file.write(answer.mid(half)) == answer.size() - half;
        file.close();
    } else {
        // The response before the processed request: the console takes the pair once it sees the ".prc".
        ok = SaveFile(rsp, answer) && SaveFile(prc, *bytes);
    }
    if (options_.fault == ResponderOptions::Fault::kUnrequested) {
        // The files get a fresh id as their name, but the response inside still names the request
        // that was really sent.
        const QString stranger = QString::fromStdString(Uuid());
        ok = ok && SaveFile(folder.filePath(stranger + ".rsp"), answer) &&
             SaveFile(folder.filePath(stranger + ".prc"), *bytes);
    }
    // Comes after all writing, so the request stays in the folder while its answer is being made.
    // A request that could not be read has returned earlier and keeps its file.
    QFile::remove(request_path);
    return ok;
}

}  // namespace kestrova
