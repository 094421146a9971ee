/*
 * Loads routing results into two slots and derives from them the weather parameters, the limit
 * points, the graph series and positions in time. LoadResponse fills a slot in a fixed order:
 * response, request, parameters, then limit points, because the last step needs the parameters.
 * The queries mostly read the active slot, and the wind and wave limits are shared by both slots,
 * so changing one rebuilds the limit points of both. FindLimitCrossing supplies the moment of
 * change both to those points and to the alarm line of the graph.
 */
#include "weatherrouting/sw_routing_manager.h"

#include <QFileInfo>
#include <algorithm>
#include <limits>
#include <map>

#include "core/state/route_buffers.h"
#include "geo/geodesy.h"
#include "platform/files.h"
#include "platform/text.h"
#include "weatherrouting/service_time.h"
#include "xmlbind/document_files.h"

namespace kestrova {
namespace {

using namespace routing;

// One listed parameter: its class, its name and a test for whether the weather carries the values
// it needs.
struct ParameterRow {
    std::int32_t parameter_class;
    const char* name;
    bool (*present)(const Weather&);
};

// In the order in which they are listed; only the first waypoint's weather decides.
constexpr ParameterRow kParameterRows[] = {
    {1, "Pressure", [](const Weather& w) { return w.HasAirPressure; }},
    {5, "Current", [](const Weather& w) { return w.HasOceanCurrentDir && w.HasOceanCurrentSpeed; }},
    {6, "Rain/Snow", [](const Weather& w) { return w.HasPrecipitation; }},
    {13, "Sea Temp.", [](const Weather& w) { return w.HasSeaSurfaceTemperature; }},
    {8, "Swell Waves", [](const Weather& w) { return w.HasSwellDir && w.HasSwellHeight && w.HasSwellMeanPeriod; }},
    {10, "Total Waves", [](const Weather& w) { return w.HasTotalSignWaveHeight; }},
    {4, "Wind", [](const Weather& w) { return w.HasWindDir && w.HasWindSpeed; }},
    {9, "Wind Waves",
     [](const Weather& w) { return w.HasWindWaveDir && w.HasWindWaveHeight && w.HasWindWaveMeanPeriod; }},
    {15, "Alarm zone", [](const Weather& w) { return w.HasTotalSignWaveHeight || w.HasWindSpeed; }},
};

GeoPoint PositionOf(const PerformanceWaypoint& waypoint) {
    return ToGeoPoint(LatLon{.lat = waypoint.Lat, .lon = waypoint.Lon});
}

// A waypoint without a time is parsed as an empty text and so gives 0, not nothing; only an
// impossible date or time gives nothing. Callers that must tell a missing time apart have to test
// for it themselves.
std::optional<DayCount> TimeOf(const PerformanceWaypoint& waypoint) {
    return ParseServiceTime(waypoint.Time.value_or(std::string()));
}

// Runs one reader of the shared acceptor over the text. A root that was built although the context
// reports an error is dropped too, so callers get either a document read without errors or null
// with the error text.
template <class Root>
std::unique_ptr<Root> Parse(std::unique_ptr<Root> (SWRoutingElementReaders::*reader)(xmlBContext<std::string>&) const,
                            const std::string& text, QString& error) {
    xmlBStringContext<std::string> context;
    context.AppendText(text);
    std::unique_ptr<Root> root = (TheSWRoutingAcceptor.*reader)(context);
    if (!root || context.HasError()) {
        error = QString::fromUtf8(context.ErrorText());
        return nullptr;
    }
    return root;
}

}  // namespace

QString RoutingFileRefusal(const QString& path) {
    // QFileInfo gives size 0 for a file that does not exist, so a missing file is not refused
    // here; callers find that out separately.
    if (QFileInfo(path).size() <= kLargestRoutingFile) return {};
    return Format("The file %s is larger than %d MB", path, static_cast<int>(kLargestRoutingFile >> 20));
}

QString WaypointLimitRefusal(const routing::Response& response) {
    const EvaluatedRoute* route = response.evaluatedRoute.get();
    // A response without a route passes, and so does one with exactly kMaxWaypoints.
    return route && route->GetWaypointCount() > kMaxWaypoints ? "Too many waypoints in route" : QString();
}

std::optional<std::string> ReadRoutingTextFile(const QString& path) {
    if (!RoutingFileRefusal(path).isEmpty()) return std::nullopt;
    std::optional<QByteArray> bytes = ReadWholeFile(path);
    if (!bytes || bytes->isEmpty()) return std::nullopt;
    // Big-endian UTF-16 is turned into little-endian in place, mark included, so that the
    // conversion below has one byte order to deal with. The bytes 00 41 become 41 00. The bound i
    // + 1 leaves an odd last byte untouched.
    if (bytes->size() > 2 && bytes->startsWith("\xFE\xFF")) {
        for (qsizetype i = 2; i + 1 < bytes->size(); i += 2) std::swap((*bytes)[i], (*bytes)[i + 1]);
        (*bytes)[0] = '\xFF';
        (*bytes)[1] = '\xFE';
    }
    return FromDocumentFile(*bytes);
}

std::unique_ptr<Response> ParseResponseText(const std::string& text, QString& error) {
    return Parse(&SWRoutingElementReaders::ReadResponseDocument, text, error);
}

std::unique_ptr<Request> ParseRequestText(const std::string& text, QString& error) {
    return Parse(&SWRoutingElementReaders::ReadRequestDocument, text, error);
}

// Maps a slot number to an array index: 0 becomes the active slot first, then 1 gives index 0 and
// anything else index 1. No argument can therefore index outside the array.
const ResultSlot& SWRoutingManager::Slot(int slot) const {
    if (slot == 0) slot = active_slot_;
    return slots_[slot == 1 ? 0 : 1];
}

ResultSlot& SWRoutingManager::MutableSlot(int slot) {
    // The cast is allowed because this method is not const, so the slots are not either; it keeps
    // the mapping of numbers in one place.
    return const_cast<ResultSlot&>(Slot(slot));
}

// Stores the text and returns false, so that a caller can fail in one statement. The text stays
// until another one replaces it; a later success does not clear it, so it has meaning only after a
// failed call.
bool SWRoutingManager::Fail(const QString& text) {
    last_error_ = text;
    return false;
}

// Returns true only when response, request, parameters and limit points are all in place, or when
// the path is empty. After a false the slot may still hold what was read up to that point.
bool SWRoutingManager::LoadResponse(const QString& path, int slot) {
    slot = slot == 1 ? 1 : 2;
    ResultSlot& target = MutableSlot(slot);
    // Emptied before any check, so a failed load never leaves the former route in the slot.
    target = ResultSlot{};
    if (path.isEmpty()) return true;
    if (!QFileInfo::exists(path)) return Fail(Format("Could not find file %s", path));
    if (const QString refusal = RoutingFileRefusal(path); !refusal.isEmpty()) return Fail(refusal);

    std::optional<std::string> text = ReadRoutingTextFile(path);
    if (!text) last_error_ = Format("Error while loading file %s", path);
    QString parse_error;
    target.response = ParseResponseText(text.value_or(std::string()), parse_error);
    if (!target.response) return Fail(Format("XML parser failed to accept response file. %s", parse_error));
    // This refusal empties the slot again, so that no later query walks a route over the limit.
    if (const QString refusal = WaypointLimitRefusal(*target.response); !refusal.isEmpty()) {
        target = ResultSlot{};
        return Fail(refusal);
    }

    // The request lies beside the response under the same base name: "a/b.c.xml" leads to
    // "a/b.c.prc", as completeBaseName cuts only the last suffix.
    const QString request_path = QFileInfo(path).path() + '/' + QFileInfo(path).completeBaseName() + ".prc";
    // Without a request file the response stays in the slot, but no parameters are built, so
    // HasRouteData remains false. No error text is set for this case.
    if (!QFileInfo::exists(request_path)) return false;
    const std::optional<std::string> request_text = ReadRoutingTextFile(request_path);
    if (!request_text) return Fail(Format("Error while loading request file %s", request_path));
    target.request = ParseRequestText(*request_text, parse_error);
    if (!target.request) return Fail(Format("XML parser failed to accept request file. %s", parse_error));

    // Checked after the request is read, so the slot holds the request even when the calculation
    // failed. The service's own message becomes the error text.
    if (target.response->status != CalculationStatusCode::kCompletedWithSuccess) {
        return Fail(QString::fromUtf8(target.response->errorMessage.value_or(std::string())));
    }
    // Must come before BuildLimitSegments, which refuses a slot whose parameter list is empty.
    if (!BuildWeatherParameters(slot)) return Fail(Format("No weather data found in response file %s", path));
    if (!BuildLimitSegments(slot)) return Fail("Could not set route coloring from response file.");
    return true;
}

bool SWRoutingManager::HasRouteData(int slot) const {
    // Folds other values to 0 first, since Slot itself would take them for route 2.
    const ResultSlot& data = Slot(slot == 1 || slot == 2 ? slot : 0);
    return data.response && !data.parameters.empty();
}

bool SWRoutingManager::SetActiveSlot(int slot) {
    if (slot != 1 && slot != 2) return false;
    active_slot_ = slot;
    return true;
}

bool SWRoutingManager::SwapSlots() {
    // Exchanges the contents, not the active number: with slot 1 active, the queries answer for
    // the former route 2 afterwards.
    std::swap(slots_[0], slots_[1]);
    return true;
}

const std::vector<TWParam>* SWRoutingManager::GetWeatherParameters() const {
    const ResultSlot& data = Slot(0);
    // Points into the slot, so a later load or swap changes what the caller sees through it.
    return data.parameters.empty() ? nullptr : &data.parameters;
}

const std::vector<RouteLimitPoint>* SWRoutingManager::GetLimitPoints(int slot) const {
    if (slot < 0 || slot > 2) return nullptr;
    return &Slot(slot).limit_points;
}

QString SWRoutingManager::GetRouteName() const {
    const ResultSlot& data = Slot(0);
    if (!data.response || !data.response->evaluatedRoute) return {};
    const std::optional<std::string>& id = data.response->evaluatedRoute->RouteId;
    // An id that is present but empty is returned as it is; only a missing one becomes "Unnamed".
    return id ? QString::fromUtf8(*id) : QString("Unnamed");
}

void SWRoutingManager::SetWindLimit(double knots) {
    // A limit of 40 is kept as 39.99, so that a wind of exactly 40 already compares as exceeded.
    wind_limit_ = Stored(knots);
    // The results are ignored because a slot without route data simply has nothing to rebuild.
    BuildLimitSegments(1);
    BuildLimitSegments(2);
}

void SWRoutingManager::SetWaveLimit(double metres) {
    wave_limit_ = Stored(metres);
    BuildLimitSegments(1);
    BuildLimitSegments(2);
}

void SWRoutingManager::SetRelativeDirectionMode(int mode) {
    relative_direction_mode_ = std::clamp(mode, 0, 2);
}

DayCount SWRoutingManager::GetWaypointTime(int index) const {
    const ResultSlot& data = Slot(0);
    if (!data.response || !data.response->evaluatedRoute) return -1;
    const EvaluatedRoute& route = *data.response->evaluatedRoute;
    if (index < 0 || index >= route.GetWaypointCount()) return -1;
    const PerformanceWaypoint& waypoint = *route.GetWaypoint(index);
    // Tested before parsing, as TimeOf would turn a missing time into 0, a valid day count,
    // instead of the -1 promised.
    if (!waypoint.Time) return -1;
    return TimeOf(waypoint).value_or(-1);
}

// Walks the legs to the first waypoint that is not earlier than the time and interpolates on the
// leg leading to it. Times before the route give its first position, times after it the last. It
// relies on waypoint times that do not decrease, and gives nothing when a time it has to read is
// impossible.
std::optional<GeoPoint> SWRoutingManager::GetPositionAtTime(int slot, DayCount time) const {
    if (slot != 1 && slot != 2) return std::nullopt;
    const ResultSlot& data = Slot(slot);
    if (!data.response || !data.response->evaluatedRoute) return std::nullopt;
    const EvaluatedRoute& route = *data.response->evaluatedRoute;
    const int count = route.GetWaypointCount();
    if (count == 0) return std::nullopt;
    const PerformanceWaypoint& first = *route.GetWaypoint(0);
    const std::optional<DayCount> t0 = TimeOf(first);
    if (!t0) return std::nullopt;
    if (*t0 >= time) return PositionOf(first);
    const PerformanceWaypoint& last = *route.GetWaypoint(count - 1);
    const std::optional<DayCount> tn = TimeOf(last);
    if (!tn) return std::nullopt;
    if (time > *tn) return PositionOf(last);
    for (int k = 1; k < count; ++k) {
        const PerformanceWaypoint& to = *route.GetWaypoint(k);
        const std::optional<DayCount> tk = TimeOf(to);
        if (!tk) return std::nullopt;
        if (time > *tk) continue;
        const PerformanceWaypoint& from = *route.GetWaypoint(k - 1);
        std::optional<DayCount> tj = TimeOf(from);
        if (!tj) return std::nullopt;
        // The stoppage is in hours and day counts are in days. A 6-hour stop at day 10 holds the
        // ship there until 10.25.
        const double stop = from.StoppageDuration / 24;
        if (stop > 0 && time <= *tj + stop) return PositionOf(from);
        *tj += stop;
        const RangeBearing leg = RL_InvPosComputation(PositionOf(from), PositionOf(to));
        // Sailing starts when the stop ends. With that stop and arrival at day 11, time 10.625
        // gives 0.375 / 0.75, half the leg's distance. The test on the times guards the division.
        const double fraction = *tk > *tj ? std::clamp((time - *tj) / (*tk - *tj), 0.0, 1.0) : 1.0;
        return RL_DirPosComputation(PositionOf(from), leg.distance * fraction, leg.bearing);
    }
    return PositionOf(last);
}

std::optional<DayCount> SWRoutingManager::GetDepartureTime() const {
    if (!HasRouteData(0)) return std::nullopt;
    const EvaluatedRoute* route = Slot(0).response->evaluatedRoute.get();
    if (!route || route->GetWaypointCount() == 0) return std::nullopt;
    const std::optional<DayCount> time = TimeOf(*route->GetWaypoint(0));
    // 0 is what a missing time parses to, so it counts as no departure.
    if (!time || *time == 0) return std::nullopt;
    return time;
}

// Chooses the attributes from the slot's parameters, then fills one series for each, at the same
// index. Without route data the caller's vectors are left untouched; after that check they are
// cleared, so a later failure does not preserve their former contents.
bool SWRoutingManager::GetWeatherSeries(std::vector<TWAttribute>& attributes,
                                        std::vector<std::vector<s_TimeSeriesPoint>>& series, bool relative) const {
    if (!HasRouteData(0)) return false;
    attributes.clear();
    series.clear();
    // From parameter class to the quantities drawn for it. A class without an entry, such as 9,
    // can be listed as a parameter but gets no series.
    static const std::map<std::int32_t, std::vector<std::int32_t>> kAttributes = {
        {1, {5}},          {4, {14, 15}},      {5, {14, 15}}, {6, {18}},
        {8, {24, 25, 28}}, {10, {24, 25, 28}}, {13, {11}},    {15, {38}},
    };
    for (const TWParam& parameter : Slot(0).parameters) {
        const auto found = kAttributes.find(parameter.Type);
        if (found == kAttributes.end()) continue;
        for (const std::int32_t quantity : found->second) attributes.push_back({parameter.Type, quantity, {}});
    }
    if (attributes.empty()) return false;
    const EvaluatedRoute* route = Slot(0).response->evaluatedRoute.get();
    const int count = route ? route->GetWaypointCount() : 0;
    if (count == 0) return false;
    for (const TWAttribute& attribute : attributes) {
        // An ordinary series has one point per leg, written by index below; a leg without weather
        // keeps the default point. The alarm series starts empty because its number of points
        // depends on the crossings.
        series.emplace_back(attribute.parameter == 15 ? 0 : static_cast<std::size_t>(count - 1), s_TimeSeriesPoint{});
    }

    // Turned by 180 for wind and waves, but not for the current. A wind direction of 270 gives
    // 450, then 90; relative to a course of 120 that is -30, brought back to 330.
    const auto direction = [relative](double from, double course, bool turned) {
        double d = turned ? from + 180 : from;
        if (d >= 360) d -= 360;
        if (relative) {
            d -= course;
            if (d < 0) d += 360;
        }
        return d;
    };
    constexpr double kWithin = 1.1;
    constexpr double kExceeded = 2.1;
    // Carried from leg to leg: the level at which the alarm line stands before the next crossing.
    bool exceeded = false;
    for (int i = 0; i + 1 < count; ++i) {
        const PerformanceWaypoint& a = *route->GetWaypoint(i);
        const PerformanceWaypoint& b = *route->GetWaypoint(i + 1);
        if (!a.LegWeather) continue;
        const Weather& w = *a.LegWeather;
        const double course = RL_InvPosComputation(PositionOf(a), PositionOf(b)).bearing;
        const DayCount t = TimeOf(a).value_or(0);
        for (std::size_t k = 0; k < attributes.size(); ++k) {
            const TWAttribute& attribute = attributes[k];
            if (attribute.parameter == 15) {
                // The first and last legs put a point at their start, which anchors the line even
                // when no limit is crossed. On a route of two waypoints they are the same leg, and
                // one point is written.
                if (i == 0 || i == count - 2) {
                    exceeded = w.WindSpeed > wind_limit_ || w.TotalSignWaveHeight > wave_limit_;
                    series[k].push_back({t, exceeded ? kExceeded : kWithin});
                }
                const std::optional<LimitCrossing> crossing = FindLimitCrossing(i, 0);
                // A crossing into the state the line already has would draw a step that is none,
                // so it is passed over.
                if (crossing && crossing->upward != exceeded) {
                    // Two points 0.001 day, about 86 seconds, on either side of the crossing make
                    // a nearly vertical step. An upward crossing at 10.5 gives 1.1 at 10.499 and
                    // 2.1 at 10.501.
                    series[k].push_back({crossing->time - 0.001, exceeded ? kExceeded : kWithin});
                    series[k].push_back({crossing->time + 0.001, exceeded ? kWithin : kExceeded});
                    exceeded = crossing->upward;
                }
                continue;
            }
            std::optional<double> value;
            // Class and quantity form one key: class 4 with quantity 14 gives 414. The quantities
            // in the table are below 100, so keys cannot collide. A pair added to the table needs
            // a case here, or its series holds no values.
            switch (attribute.parameter * 100 + attribute.quantity) {
                case 105:
                    // The series carries a hundred times the service's figure: 1013 becomes
                    // 101300.
                    if (w.HasAirPressure) value = w.AirPressure * 100;
                    break;
                case 414:
                    if (w.HasWindDir) value = direction(w.WindDir, course, true);
                    break;
                case 415:
                    // 20 knots become 10.288 m/s.
                    if (w.HasWindSpeed) value = w.WindSpeed * kMetresPerSecondPerKnot;
                    break;
                case 514:
                    if (w.HasOceanCurrentDir) value = direction(w.OceanCurrentDir, course, false);
                    break;
                case 515:
                    if (w.HasOceanCurrentSpeed) value = w.OceanCurrentSpeed * kMetresPerSecondPerKnot;
                    break;
                case 618:
                    if (w.HasPrecipitation) value = w.Precipitation;
                    break;
                case 824:
                    if (w.HasSwellDir) value = direction(w.SwellDir, course, true);
                    break;
                case 825:
                    if (w.HasSwellHeight) value = w.SwellHeight;
                    break;
                case 828:
                    if (w.HasSwellMeanPeriod) value = w.SwellMeanPeriod;
                    break;
                // The service gives no direction of the total waves: the wind's stands for it.
                case 1024:
                    if (w.HasWindDir) value = direction(w.WindDir, course, true);
                    break;
                case 1025:
                    if (w.HasTotalSignWaveHeight) value = w.TotalSignWaveHeight;
                    break;
                case 1028:
                    if (w.HasWindWaveMeanPeriod) value = w.WindWaveMeanPeriod;
                    break;
                case 1311:
                    if (w.HasSeaSurfaceTemperature) value = w.SeaSurfaceTemperature;
                    break;
                default: break;
            }
            // A value the service did not send is stored as the largest double, which marks the
            // gap while the point keeps its leg's time. Writing by index keeps point i belonging
            // to leg i.
            series[k][static_cast<std::size_t>(i)] = {t, value.value_or(std::numeric_limits<double>::max())};
        }
    }
    return true;
}

// The results are codes that GetUnitText names: 32 is knots, 1024 metres. Classes without a unit,
// the alarm zone among them, give 0, for which that function returns an empty text.
std::uint32_t SWRoutingManager::GetParameterUnit(std::int32_t parameter_class) {
    switch (parameter_class) {
        case 1: return 1;
        case 4:
        case 5: return 32;
        case 6: return 4096;
        case 8:
        case 9:
        case 10: return 1024;
        case 13: return 4;
        default: return 0;
    }
}

// Here 0 does not mean the active slot: any value but 1 is route 2.
bool SWRoutingManager::BuildWeatherParameters(int slot) {
    ResultSlot& data = MutableSlot(slot == 1 ? 1 : 2);
    // Cleared before the checks, so that a failure leaves the list empty and HasRouteData answers
    // false.
    data.parameters.clear();
    if (!data.response || !data.response->evaluatedRoute) return false;
    const EvaluatedRoute& route = *data.response->evaluatedRoute;
    if (route.GetWaypointCount() == 0 || !route.GetWaypoint(0)->LegWeather) return false;
    const Weather& weather = *route.GetWaypoint(0)->LegWeather;
    for (const ParameterRow& row : kParameterRows) {
        if (!row.present(weather)) continue;
        TWParam parameter;
        parameter.Type = row.parameter_class;
        parameter.Name = row.name;
        parameter.Units = GetParameterUnit(row.parameter_class);
        parameter.Visible = true;
        parameter.Present = true;
        data.parameters.push_back(parameter);
    }
    return !data.parameters.empty();
}

// Treats wind and wave height as changing evenly between the two waypoints and looks for the
// moment at which the combined state, either limit exceeded, changes. Gives nothing when weather
// is missing at either end or when the leg takes no time, which also keeps the division below from
// a zero span.
std::optional<LimitCrossing> SWRoutingManager::FindLimitCrossing(int leg, int slot) const {
    const ResultSlot& data = Slot(slot == 1 || slot == 2 ? slot : 0);
    if (!data.response || !data.response->evaluatedRoute) return std::nullopt;
    const EvaluatedRoute& route = *data.response->evaluatedRoute;
    if (leg < 0 || leg >= route.GetWaypointCount() - 1) return std::nullopt;
    const PerformanceWaypoint& a = *route.GetWaypoint(leg);
    const PerformanceWaypoint& b = *route.GetWaypoint(leg + 1);
    if (!a.LegWeather || !b.LegWeather) return std::nullopt;
    const std::optional<DayCount> ta = TimeOf(a);
    const std::optional<DayCount> tb = TimeOf(b);
    if (!ta || !tb || *tb <= *ta) return std::nullopt;
    const Weather& wa = *a.LegWeather;
    const Weather& wb = *b.LegWeather;

    const auto crossing = [&](double from, double to, double limit) -> std::optional<LimitCrossing> {
        // Both ends must lie strictly on opposite sides; a value equal to the stored limit is no
        // crossing.
        if (!((from > limit && to < limit) || (from < limit && to > limit))) return std::nullopt;
        // Wind rising from 30 to 50 between day 10 and day 11 passes 39.99 at 10 + 9.99 / 20, so
        // at 10.4995.
        const double t = *ta + (limit - from) / ((to - from) / (*tb - *ta));
        if (t < *ta || t >= *tb) return std::nullopt;
        return LimitCrossing{.time = t, .upward = from < limit && to > limit};
    };
    std::optional<LimitCrossing> wind, wave;
    if (wa.HasWindSpeed && wb.HasWindSpeed) wind = crossing(wa.WindSpeed, wb.WindSpeed, wind_limit_);
    if (wa.HasTotalSignWaveHeight && wb.HasTotalSignWaveHeight) {
        wave = crossing(wa.TotalSignWaveHeight, wb.TotalSignWaveHeight, wave_limit_);
    }
    // One limit exceeded all along the leg keeps it exceeded, whatever the other does.
    if ((wa.TotalSignWaveHeight > wave_limit_ && wb.TotalSignWaveHeight > wave_limit_) ||
        (wa.WindSpeed > wind_limit_ && wb.WindSpeed > wind_limit_)) {
        return std::nullopt;
    }
    if (wind && wave) {
        // With opposite directions one limit is exceeded at the start and the other at the end, so
        // the leg begins and ends in the exceeded state.
        if (wind->upward != wave->upward) return std::nullopt;
        // One exceeded limit is enough, so the state begins with the earlier rise and ends with
        // the later fall: rises at 10.3 and 10.6 give 10.3, falls at those times give 10.6.
        return wind->upward ? LimitCrossing{std::min(wind->time, wave->time), true}
                            : LimitCrossing{std::max(wind->time, wave->time), false};
    }
    if (wind) return wind;
    return wave;
}

// Splits the route into stretches: a point at the start of each leg that has weather and
// performance, and another where the state changes within it. Here 0 does mean the active slot.
// The old points are cleared only after the checks, so a refused call leaves them as they were.
bool SWRoutingManager::BuildLimitSegments(int slot) {
    if (slot != 0 && slot != 1 && slot != 2) return false;
    if (!HasRouteData(slot == 0 ? active_slot_ : slot)) return false;
    ResultSlot& data = MutableSlot(slot);
    if (!data.response->evaluatedRoute) return false;
    const EvaluatedRoute& route = *data.response->evaluatedRoute;
    data.limit_points.clear();
    const int count = route.GetWaypointCount();
    for (int i = 0; i + 1 < count; ++i) {
        const PerformanceWaypoint& a = *route.GetWaypoint(i);
        const PerformanceWaypoint& b = *route.GetWaypoint(i + 1);
        if (!a.LegWeather || !a.LegPerformance) continue;
        const GeoPoint from = PositionOf(a);
        const RangeBearing leg = RL_InvPosComputation(from, PositionOf(b));
        const DayCount ta = TimeOf(a).value_or(0);
        const Weather& weather = *a.LegWeather;
        // Judged by the weather at the leg's start; a limit is exceeded only above its stored
        // value.
        const bool over = weather.WindSpeed > wind_limit_ || weather.TotalSignWaveHeight > wave_limit_;
        data.limit_points.push_back({.StartTime = ta,
                                     .position = from,
                                     .State = over ? RouteLimitPoint::kLimitExceeded : RouteLimitPoint::kWithinLimits});
        // The first and last legs get just their starting point and are not split at a crossing.
        if (i == 0 || i == count - 2) continue;
        const std::optional<LimitCrossing> crossing = FindLimitCrossing(i, slot);
        // An upward crossing on a leg that already starts exceeded would not change the state.
        if (!crossing || crossing->time == 0 || (over && crossing->upward)) continue;
        // Speed is per hour and the times are in days, hence the 24: at 12 knots a crossing 0.25
        // day after the start lies 12 * 0.25 * 24 = 72 nautical miles along the leg.
        const double distance = a.LegPerformance->Speed * (crossing->time - ta) * 24;
        data.limit_points.push_back({.StartTime = crossing->time,
                                     .position = RL_DirPosComputation(from, distance, leg.bearing),
                                     .State = over ? RouteLimitPoint::kWithinLimits : RouteLimitPoint::kLimitExceeded});
    }
    return true;
}

}  // namespace kestrova
