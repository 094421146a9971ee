/*
 * Plans routes between stops, tidies and checks them, and manages the data the planner works on:
 * options, ports, passages and restrictions. The route_planning functions work on a planner handed
 * to them and hold no state of their own. CRoutesManager owns the component, which exists from
 * AttachDatabase to RemoveDatabase, and pushes its current limits into it each time a planner is
 * asked for. Results are codes: a negative one from the planner is a failure. Options and passage
 * choices are kept in the settings file, while restrictions last only as long as the attachment.
 */
#include "routeservices/croutes_manager.h"

#include <algorithm>
#include <iterator>

#include "core/chart_sdk.h"
#include "core/state/route_buffers.h"
#include "geo/geodesy.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "routeservices/generated_route_check.h"

namespace kestrova {
namespace {

constexpr char kConfig[] = "Config";
constexpr char kPassages[] = "Passages";
constexpr char kPortFile[] = "CRoutesPorts.txt";
constexpr char kPassageFile[] = "CRoutesPassages.txt";
/// Miles from a restriction's ends to the corners of its outline.
constexpr double kRestrictionHalfWidth = 0.001;
/// Bit 0 of a port's flags lists it for chart systems older than this.
constexpr int kListsEveryPortFrom = 406;

// Pairs a settings key with the member it fills. Reading and saving both walk the same table, so
// an option added there is handled in both directions.
struct OptionKey {
    const char* key;
    bool CRoutesManager::*member;
};
constexpr OptionKey kOptionKeys[] = {{"UseInshore", &CRoutesManager::UseInshore},
                                     {"UseRivers", &CRoutesManager::UseRivers},
                                     {"UseDeepwater", &CRoutesManager::UseDeepwater},
                                     {"UseDeviation", &CRoutesManager::UseDeviation},
                                     {"IgnoreDraft", &CRoutesManager::IgnoreDraft}};

/// A stored integer, or -1 for a missing key or text that is no integer.
int StoredInteger(const IniFile& ini, const QString& section, const QString& key) {
    bool ok = false;
    const int value = ini.ReadString(section, key, "-1").trimmed().toInt(&ok);
    return ok ? value : -1;
}

QStringList ReadLinesOf(const QString& path) {
    // A file that cannot be read counts as one without lines, so attaching can go on with no ports
    // or passages from it.
    return ReadTextLines(path).value_or(QStringList());
}

// Splits the planner's flag bits into separate bytes: flags of 6 (binary 110) give flag2 = 1 and
// flag0 = 0.
TCRoutesWaypoint WaypointOf(const RouteRecord& record) {
    return {.position = {record.x, record.y},
            .deviation = record.deviation,
            .flag2 = static_cast<std::uint8_t>((record.flags >> 2) & 1),
            .flag0 = static_cast<std::uint8_t>(record.flags & 1)};
}

GeoPoint PortPosition(const PortRecord& port) {
    // Longitude comes first here, as x, although ComputeRoute takes latitude first.
    return {deg2nrm(port.lon), deg2nrm(port.lat)};
}

}  // namespace

namespace route_planning {

// A lone stop must be a port, because the route then starts at the present position. With more
// stops at least one must differ from the first, or no leg would remain once repeated positions
// are skipped.
std::int32_t ValidateStops(const std::vector<TCRoutesStop>& stops) {
    if (stops.empty()) return kResultInvalidArgument;
    if (stops.size() == 1) return stops.front().kind == StopKind::kPort ? kResultOk : kResultInvalidArgument;
    const bool moves = std::ranges::any_of(stops.begin() + 1, stops.end(), [&](const TCRoutesStop& stop) {
        return stop.position != stops.front().position;
    });
    return moves ? kResultOk : kResultInvalidArgument;
}

// Plans one leg and adds its waypoints to the end of the list without clearing it, so a caller can
// build a route leg by leg. On failure the list is left as it was, since records are copied only
// after the checks.
std::int32_t AppendLegWaypoints(const RoutePlanner& planner, GeoPoint from, GeoPoint to,
                                std::vector<TCRoutesWaypoint>& list, std::stop_token stop, Closure* why) {
    if (from == to) return kResultInvalidArgument;
    std::vector<RouteRecord> route;
    const LatLon start = ToLatLon(from);
    const LatLon end = ToLatLon(to);
    const std::int32_t result = planner.ComputeRoute(start.lat, start.lon, end.lat, end.lon, route, stop, why);
    if (result < 0) return result;
    // A leg that was not planned fails the route: a straight line between the stops may cross land.
    if (route.size() < 2) return kResultFail;
    // Each leg keeps both its ends: an inner stop is the last waypoint of one leg and the first of the next.
    std::ranges::transform(route, std::back_inserter(list), WaypointOf);
    return list.empty() ? kResultFail : kResultOk;
}

namespace {

double MilesBetween(GeoPoint a, GeoPoint b) {
    // Equal points are answered directly, so the inverse computation runs only for two distinct
    // positions.
    return a == b ? 0 : InvPosComputation(a, b).distance;
}

/// The ends of the leg planned from `begin` on that stay short of the positions asked for, and why.
void NoteUnreachedEnds(const RoutePlanner& planner, const std::vector<TCRoutesWaypoint>& waypoints, std::size_t begin,
                       GeoPoint from, const QString& from_text, GeoPoint to, const QString& to_text, bool first,
                       bool last, QStringList& warnings, std::stop_token stop) {
    if (begin >= waypoints.size()) return;
    // The start is looked at for the first leg only. On later legs it is the end of the leg
    // before, which has already been noted, and a second look would repeat the warning.
    if (first && waypoints[begin].position != from)
        warnings << UnreachedStopText(UnreachedEnd::kStart, MilesBetween(waypoints[begin].position, from), from_text,
                                      planner.WhatClosesWater(from, stop));
    if (waypoints.back().position != to)
        warnings << UnreachedStopText(last ? UnreachedEnd::kEnd : UnreachedEnd::kInnerStop,
                                      MilesBetween(waypoints.back().position, to), to_text,
                                      planner.WhatClosesWater(to, stop));
}

// Plans the legs one after another into a single list and stops at the first that fails, leaving
// the earlier legs in it for GenerateRoute to clear. Warnings and the failure text go to the
// report. An aborted leg gets no failure text, because it says nothing about the water.
std::int32_t PlanLegs(const RoutePlanner& planner, const std::vector<TCRoutesStop>& stops,
                      std::vector<TCRoutesWaypoint>& waypoints, GeoPoint present, std::stop_token stop,
                      RouteCheckReport& report) {
    if (const std::int32_t valid = ValidateStops(stops); valid != kResultOk) return valid;
    waypoints.clear();
    if (stops.size() == 1) {
        if (!present.IsSet()) return kResultInvalidArgument;
        if (present == stops.front().position) return kResultFail;
        Closure why;
        const std::int32_t result = AppendLegWaypoints(planner, present, stops.front().position, waypoints, stop, &why);
        if (result < 0 && result != kResultAborted) report.failure = FailedLegText(present, stops.front(), why);
        if (result >= 0)
            NoteUnreachedEnds(planner, waypoints, 0, present, PositionText(present), stops.front().position,
                              StopText(stops.front()), true, true, report.warnings, stop);
        return result >= 0 ? kResultOk : result;
    }
    // The stop where the next leg starts. It moves on only after a planned leg, so a run of equal
    // positions collapses into one: for A, A, B the second A is skipped and the leg runs from stop
    // 0 to stop 2.
    std::size_t previous = 0;
    // Steps back over repeats at the end, so that the leg which really finishes the route is
    // reported as such. For A, B, C, C it goes from 3 to 2, and the leg to stop 2 counts as the
    // last.
    std::size_t last = stops.size() - 1;
    while (last > 0 && stops[last].position == stops[last - 1].position) --last;
    for (std::size_t next = 1; next < stops.size(); ++next) {
        if (stops[next].position == stops[previous].position) continue;
        // Marks where this leg's waypoints begin in the shared list, so that its start can be
        // compared with the stop asked for.
        const std::size_t begin = waypoints.size();
        Closure why;
        const std::int32_t result =
            AppendLegWaypoints(planner, stops[previous].position, stops[next].position, waypoints, stop, &why);
        if (result < 0) {
            if (result != kResultAborted) report.failure = FailedLegText(stops[previous], stops[next], next, why);
            return result;
        }
        NoteUnreachedEnds(planner, waypoints, begin, stops[previous].position, StopText(stops[previous]),
                          stops[next].position, StopText(stops[next]), previous == 0, next >= last, report.warnings,
                          stop);
        previous = next;
    }
    return kResultOk;
}

}  // namespace

// Runs in a fixed order: plan the legs, fit the turns, then check the result. The check comes last
// because fitting can change the waypoints, and it must judge the route that is handed out.
// Without a check on the planner the fitted route is returned as planned.
std::int32_t GenerateRoute(const RoutePlanner& planner, const std::vector<TCRoutesStop>& stops,
                           std::vector<TCRoutesWaypoint>& waypoints, GeoPoint present, std::stop_token stop,
                           RouteCheckReport* report) {
    RouteCheckReport checked;
    std::int32_t result = PlanLegs(planner, stops, waypoints, present, stop, checked);
    // A corner is joined away across water that the planner kept off only where the route check finds that clear.
    // So is a corner whose turn beside such a leg the route check finds closed.
    const auto clear = [&](GeoPoint from, GeoPoint to) { return IsLegClear(*planner.check, from, to, stop); };
    // Both lambdas dereference planner.check, so they may be called only when it is set; the
    // branch below passes them to FitTurns in that case alone.
    const auto turn_clear = [&](GeoPoint before, GeoPoint at, GeoPoint after, std::int16_t radius) {
        return IsTurnClear(*planner.check, before, at, after, radius, stop);
    };
    if (result == kResultOk) {
        // Uses the same Completed() step as SetRouteCheck, so a radius that was left open is
        // filled in by the same rule in both places.
        const std::int16_t radius = RouteDefaults{0, 0, planner.turn_radius}.Completed().turn_radius;
        if (planner.check)
            FitTurns(waypoints, radius, planner.least_turn_radius, clear, turn_clear);
        else
            FitTurns(waypoints, radius, planner.least_turn_radius);
    }
    if (result == kResultOk && planner.check) {
        RouteCheckReport judged = CheckGeneratedRoute(*planner.check, waypoints, stop);
        // The report of the check replaces the planning one, so the planning warnings are carried
        // over first. The planning failure text is empty at this point, as planning succeeded.
        judged.warnings = checked.warnings + judged.warnings;
        checked = std::move(judged);
        if (stop.stop_requested()) result = kResultAborted;
        if (!checked.failure.isEmpty()) result = kResultFail;
    }
    // No partial route leaves this function: legs planned before a failure, or a route the check
    // refused, are dropped, while the report still tells why.
    if (result != kResultOk) waypoints.clear();
    if (report) *report = std::move(checked);
    return result;
}

namespace {

/// A planned leg, or the straight line that stands in for it.
std::int32_t PreviewLeg(const RoutePlanner& planner, GeoPoint from, GeoPoint to, std::vector<TCRoutesLeg>& legs,
                        std::stop_token stop) {
    TCRoutesLeg leg{.computed = true};
    const std::int32_t result = AppendLegWaypoints(planner, from, to, leg.waypoints, stop);
    if (result == kResultAborted) return result;
    // A failed leg does not fail the preview. It becomes a two-point line from stop to stop,
    // marked as not computed, so that a drawing can tell it from planned water. Only an abort ends
    // the preview, and then the leg is not added.
    if (result < 0)
        leg = {.computed = false, .waypoints = {{.position = from, .flag0 = 1}, {.position = to, .flag0 = 1}}};
    legs.push_back(std::move(leg));
    return kResultOk;
}

}  // namespace

// Gives one entry for each leg instead of one joined list, and neither fits turns nor checks the
// route. The old legs are cleared only once the stops have proved valid, so invalid stops leave
// the last preview in place.
std::int32_t ComputePreview(const RoutePlanner& planner, const std::vector<TCRoutesStop>& stops, GeoPoint present,
                            std::vector<TCRoutesLeg>& legs, std::stop_token stop) {
    if (const std::int32_t valid = ValidateStops(stops); valid != kResultOk) return valid;
    legs.clear();
    if (stops.size() == 1) {
        if (!present.IsSet()) return kResultInvalidArgument;
        if (present == stops.front().position) return kResultFail;
        return PreviewLeg(planner, present, stops.front().position, legs, stop);
    }
    std::size_t previous = 0;
    for (std::size_t next = 1; next < stops.size(); ++next) {
        if (stops[next].position == stops[previous].position) continue;
        const std::int32_t result = PreviewLeg(planner, stops[previous].position, stops[next].position, legs, stop);
        if (result != kResultOk) return result;
        previous = next;
    }
    return kResultOk;
}

}  // namespace route_planning

TCRoutesRestriction MakeRestrictionShape(GeoPoint start, GeoPoint end) {
    TCRoutesRestriction shape;
    if (start == end) return shape;
    const double bearing = RL_InvPosComputation(start, end).bearing;
    // The order is start, its two corners, end, its two corners, and AddRestriction picks the
    // corners by index. For a line due north the corners are start-east, start-west, end-west and
    // end-east, which go round the outline without crossing.
    shape.points = {start,
                    RL_DirPosComputation(start, kRestrictionHalfWidth, bearing + 90),
                    RL_DirPosComputation(start, kRestrictionHalfWidth, bearing - 90),
                    end,
                    RL_DirPosComputation(end, kRestrictionHalfWidth, bearing - 90),
                    RL_DirPosComputation(end, kRestrictionHalfWidth, bearing + 90)};
    return shape;
}

CRoutesManager::CRoutesManager(ProgramFolder folder) : folder_(std::move(folder)) {}

CRoutesManager::~CRoutesManager() {
    if (Attached) RemoveDatabase();
}

QString CRoutesManager::SettingsPath() const {
    return folder_.Path(kSettingsFile);
}

QString CRoutesManager::LoadSettings() const {
    return IniFile(SettingsPath()).ReadString(kConfig, "use_database", "");
}

// Builds the component from the two text files, then gives it the database, the stored options and
// the parameters. While a database is attached, another one is ignored with kResultOk, so a caller
// who wants to change it must call RemoveDatabase first.
std::int32_t CRoutesManager::AttachDatabase(ChartDatabasePtr database) {
    if (Attached) return kResultOk;
    if (!database) return kResultNoObject;
    try {
        Component = std::make_unique<RouteComponent>(ParsePortFile(ReadLinesOf(folder_.Path(kPortFile))),
                                                     ParsePassageFile(ReadLinesOf(folder_.Path(kPassageFile))));
        // The name is taken before the pointer is moved away on the next line.
        const QString name = database->Name();
        if (const std::int32_t result = Component->SetDatabase(std::move(database)); result != kResultOk) {
            RemoveDatabase();
            return result;
        }
        // The options must be read before SetParameters, which passes their current values to the
        // component.
        ReadOptions();
        if (const std::int32_t result = SetParameters(); result != kResultOk) {
            RemoveDatabase();
            return result;
        }
        // Set only when every step has succeeded. The failing paths call RemoveDatabase instead,
        // so that no half-built component stays behind.
        Attached = true;
        attached_name_ = name;
        return kResultOk;
    } catch (const std::exception&) {
        RemoveDatabase();
        return kResultUnexpected;
    }
}

// Drops everything that belongs to the attached database, including the operator's restrictions
// and the last preview. The options and the draught stay in their members and are passed on at the
// next attachment.
void CRoutesManager::RemoveDatabase() {
    Component.reset();
    Restrictions.clear();
    PassageShape.clear();
    PassageShapeShown = false;
    Legs.clear();
    Attached = false;
    attached_name_.clear();
}

void CRoutesManager::ReadOptions() {
    const IniFile ini(SettingsPath());
    for (const OptionKey& option : kOptionKeys) {
        const int value = StoredInteger(ini, kConfig, option.key);
        // A missing or unreadable key keeps the value the member already has. Any other number
        // than 0 counts as on, so 2 does too.
        if (value != -1) this->*option.member = value != 0;
    }
}

void CRoutesManager::SaveOptions() const {
    IniFile ini(SettingsPath());
    for (const OptionKey& option : kOptionKeys) ini.WriteString(kConfig, option.key, this->*option.member ? "1" : "0");
    (void)ini.Save();  // the options still hold for this run
}

// Sends the whole set each time and stops at the first parameter refused; those before it have
// then taken effect. UseDeviation is not among them, because it reaches the planner through the
// route check rule in Planner().
std::int32_t CRoutesManager::SetParameters() {
    if (!Component) return kResultNoObject;
    const std::pair<RouteParameter, ParameterValue> parameters[] = {
        {RouteParameter::kInshore, std::int32_t{UseInshore}},
        {RouteParameter::kReserved, std::int32_t{0}},
        {RouteParameter::kRivers, std::int32_t{UseRivers}},
        {RouteParameter::kDeepWater, std::int32_t{UseDeepwater}},
        {RouteParameter::kDraught, IgnoreDraft ? 0.0 : Draught}};
    // The draught is sent as a double and the switches as 32-bit integers. SetReadBack relies on
    // the integer form when it reads a switch again.
    for (const auto& [id, value] : parameters) {
        if (const std::int32_t result = Component->SetParameter(id, value); result != kResultOk) return result;
    }
    return kResultOk;
}

// The draught is stored even without a component. The result is then kResultNoObject, and the next
// AttachDatabase passes the value on.
std::int32_t CRoutesManager::ApplyDraught(double metres) {
    Draught = metres;
    return SetParameters();
}

bool CRoutesManager::SetReadBack(bool& member, bool on, RouteParameter id) {
    if (member == on) return true;
    // The member must change first, since SetParameters takes its values from the members. What
    // counts afterwards is the value read back from the component; only when that agrees are the
    // options saved.
    member = on;
    (void)SetParameters();
    ParameterValue value;
    if (!Component || Component->GetParameter(id, value) != kResultOk) return false;
    const auto* integer = std::get_if<std::int32_t>(&value);
    if (!integer || (*integer != 0) != member) return false;
    SaveOptions();
    return true;
}

bool CRoutesManager::SetUseInshore(bool on) {
    return SetReadBack(UseInshore, on, RouteParameter::kInshore);
}

bool CRoutesManager::SetUseRivers(bool on) {
    return SetReadBack(UseRivers, on, RouteParameter::kRivers);
}

bool CRoutesManager::SetUseDeepwater(bool on) {
    return SetReadBack(UseDeepwater, on, RouteParameter::kDeepWater);
}

bool CRoutesManager::SetUseDeviation(bool on) {
    // No parameter is sent: the next call of Planner() picks the new value up for its route check.
    UseDeviation = on;
    SaveOptions();
    return true;
}

bool CRoutesManager::SetIgnoreDraft(bool on) {
    if (IgnoreDraft == on) return true;
    IgnoreDraft = on;
    (void)SetParameters();
    SaveOptions();
    return true;
}

// Adds each country name once to the end of the caller's list, which is not cleared.
std::int32_t CRoutesManager::GetCountries(std::vector<QString>* countries) {
    if (!countries) return kResultNoObject;
    if (!Attached || !Component) return kResultNotAttached;
    std::vector<PortRecord> ports = Component->PortTable();
    if (ports.empty()) return kResultFail;
    // Sorting brings equal names together, so comparing with the last one is enough: FR, DE, FR
    // becomes DE, FR, FR and yields DE, FR. The sort works on a copy, so the table keeps its
    // order. Ports with an empty country are passed over, since last starts empty.
    std::ranges::stable_sort(ports, {}, &PortRecord::country);
    QString last;
    for (const PortRecord& port : ports) {
        if (port.country == last) continue;
        countries->push_back(port.country);
        last = port.country;
    }
    return kResultOk;
}

// An empty name or country leaves that filter out. The name matches as a prefix and the country as
// a whole, both without regard to case.
std::int32_t CRoutesManager::GetPorts(std::vector<TCRoutesPort>* ports, const QString& country, const QString& name) {
    if (!ports) return kResultNoObject;
    if (!Attached || !Component) return kResultNotAttached;
    ports->clear();
    std::vector<const PortRecord*> found;
    for (const PortRecord& port : Component->PortTable()) {
        if (!name.isEmpty() && !port.name.startsWith(name, Qt::CaseInsensitive)) continue;
        if (!country.isEmpty() && port.country.compare(country, Qt::CaseInsensitive) != 0) continue;
        found.push_back(&port);
    }
    // Failure means that no port matched the filters. Matches hidden by the version rule below
    // still give kResultOk, possibly with an empty list.
    if (found.empty()) return kResultFail;
    for (const PortRecord* port : found) {
        // At version 405 a port with bit 0 clear is left out; from 406 on it is listed whatever
        // its flags.
        if ((port->flags & 1) == 0 && ChartSdkVersion < kListsEveryPortFrom) continue;
        ports->push_back({port->name, PortPosition(*port)});
    }
    return kResultOk;
}

std::int32_t CRoutesManager::GetPortDetails(const QString& name, TCRoutesPortDetails* details) {
    if (!details) return kResultNoObject;
    if (!Attached || !Component) return kResultNotAttached;
    if (name.isEmpty()) return kResultInvalidArgument;
    const auto& table = Component->PortTable();
    // Unlike in GetPorts the whole name must match, and the first match wins. The details repeat
    // the name as the caller spelled it.
    const auto port = std::ranges::find_if(
        table, [&](const PortRecord& record) { return record.name.compare(name, Qt::CaseInsensitive) == 0; });
    if (port == table.end()) return kResultFail;
    // Flags of 34 (binary 100010) have bits 1 and 5 set, which means fixed cranes and assist tugs.
    const auto flag = [&](int bit) { return (port->flags >> bit & 1) != 0; };
    *details = {.name = name,
                .country = port->country,
                .position = PortPosition(*port),
                .max_depth = port->max_depth,
                .size_class = port->size_class,
                .web = port->web,
                .email = port->email,
                .fixed_cranes = flag(1),
                .mobile_cranes = flag(2),
                .floating_cranes = flag(3),
                .pilotage_compulsory = flag(4),
                .assist_tugs = flag(5),
                .oil_terminal = flag(6)};
    return kResultOk;
}

// Listing also changes the table: a stored choice that differs from a record is written into it,
// so that later planning on this component sees it. The choice is stored under the row number, not
// the name, so it follows the row if the table's order changes.
std::int32_t CRoutesManager::GetPassages(std::vector<TCRoutesPassage>* passages) {
    if (!passages) return kResultNoObject;
    if (!Attached || !Component) return kResultNotAttached;
    passages->clear();
    auto& table = Component->PassageTable();
    if (table.empty()) return kResultFail;
    const IniFile ini(SettingsPath());
    for (std::size_t number = 0; number < table.size(); ++number) {
        PassageRecord& record = table[number];
        // The two senses are opposite: closed is 0 for an open passage, while the setting is 1 for
        // an allowed one. With closed 0 and a stored 0 the record becomes closed = 1. A missing
        // key reads as -1 and leaves the table's value.
        bool allowed = record.closed == 0;
        const int stored = StoredInteger(ini, kPassages, QString::number(number));
        // The operator's choice, kept in the settings, wins over the table's.
        if ((allowed && stored == 0) || (!allowed && stored == 1)) {
            record.closed = stored == 0 ? 1 : 0;
            allowed = stored == 1;
        }
        passages->push_back({record.name, allowed, static_cast<std::int32_t>(number)});
    }
    return kResultOk;
}

std::int32_t CRoutesManager::SetPassageAllowed(std::int32_t number, bool allowed) {
    if (!Attached || !Component) return kResultNotAttached;
    auto& table = Component->PassageTable();
    if (table.empty() || number < 0 || number >= static_cast<std::int32_t>(table.size())) return kResultFail;
    PassageRecord& record = table[static_cast<std::size_t>(number)];
    // Nothing is written when the table already agrees, so the settings file gains a key only for
    // a real change.
    if ((record.closed == 0) == allowed) return kResultOk;
    record.closed = allowed ? 0 : 1;
    if ((record.closed == 0) != allowed) return kResultFail;
    IniFile ini(SettingsPath());
    ini.WriteString(kPassages, QString::number(number), allowed ? "1" : "0");
    (void)ini.Save();
    return kResultOk;
}

std::int32_t CRoutesManager::SelectPassage(std::int32_t number) {
    // The old selection goes before any check, so a negative or unknown number also takes the
    // shown shape away.
    PassageShape.clear();
    PassageShapeShown = false;
    if (number < 0) return kResultInvalidArgument;
    if (!Attached || !Component) return kResultNotAttached;
    const auto& table = Component->PassageTable();
    if (number >= static_cast<std::int32_t>(table.size())) return kResultFail;
    PassageShape = table[static_cast<std::size_t>(number)].polygon;
    PassageShapeShown = true;
    return kResultOk;
}

// Enters the restriction twice: as a closed ring in the component's table for planning, and as a
// shape in Restrictions. Both lists grow together, and DeleteRestriction relies on equal positions
// in them.
std::int32_t CRoutesManager::AddRestriction(std::optional<GeoPoint> start, std::optional<GeoPoint> end) {
    if (!Attached || !Component) return kResultNotAttached;
    if (!start || !end || *start == *end) return kResultInvalidArgument;
    const TCRoutesRestriction shape = MakeRestrictionShape(*start, *end);
    // The ring takes the four corners and repeats the first to close itself; points 0 and 3, the
    // ends of the line, are left out.
    const auto& p = shape.points;
    Component->RestrictionTable().push_back(
        {.name = QString::number(Restrictions.size() + 1), .kind = 1, .ring = {p[1], p[2], p[4], p[5], p[1]}});
    Restrictions.push_back(shape);
    return kResultOk;
}

bool CRoutesManager::DeleteRestriction(std::int32_t position) {
    if (!Attached || !Component) return false;
    auto& table = Component->RestrictionTable();
    // With nothing to delete, any position counts as done. Otherwise one outside the table is
    // refused.
    if (table.empty()) return true;
    if (position < 0 || position >= static_cast<std::int32_t>(table.size())) return false;
    table.erase(table.begin() + position);
    if (position < static_cast<std::int32_t>(Restrictions.size())) Restrictions.erase(Restrictions.begin() + position);
    return true;
}

std::int32_t CRoutesManager::ClearRestrictions() {
    if (!Attached || !Component) return kResultNotAttached;
    Component->RestrictionTable().clear();
    Restrictions.clear();
    return kResultOk;
}

// Only stores the limits; they reach the component at the next call of Planner(), so this may be
// called with no database attached.
void CRoutesManager::SetRouteCheck(int lane, int turn_radius, double safety_depth, double ship_height) {
    const RouteDefaults defaults =
        RouteDefaults{0, static_cast<std::int16_t>(lane), static_cast<std::int16_t>(turn_radius)}.Completed();
    // A turn of up to a right angle, sailed on its arc, comes this much nearer to the corner than the waypoint.
    constexpr double kTurnInset = 1.41421356 - 1;
    constexpr double kMargin = 10;
    // Lane and radius are in hundredths of a nautical mile and the result is in metres. A
    // completed lane of 10 and radius of 50 give (10 + 0.414 * 50) / 100 * 1852 + 10, about 579 m.
    preferred_clearance_ = (defaults.lane + kTurnInset * defaults.turn_radius) / 100.0 * 1852 + kMargin;
    preferred_depth_ = safety_depth;
    ship_height_ = ship_height;
    check_lane_ = defaults.lane;
    check_turn_radius_ = defaults.turn_radius;
}

void CRoutesManager::SetTurnLimits(const Settings& settings) {
    // Track control turns by no less: a tighter turn is one that cannot be sailed.
    least_turn_radius_ = static_cast<std::int16_t>(settings.TrackControlEnabled() ? settings.tc_radius_min : 0);
}

// Brings the component up to date with the members before it hands out the planner, so changes to
// depth, height, lane or options need no call of their own. The setters must come before the final
// Planner() call. Gives nullptr when nothing is attached, which the callers turn into
// kResultNotAttached.
std::shared_ptr<const RoutePlanner> CRoutesManager::Planner() const {
    if (!Attached || !Component) return nullptr;
    // With the draught ignored, so is the safety depth, and the route is not held to the check at it.
    Component->SetPreferred(preferred_clearance_, IgnoreDraft ? 0 : preferred_depth_);
    Component->SetShipHeight(ship_height_);
    Component->SetTurnRadius(check_turn_radius_, least_turn_radius_);
    // The contour is never shallower than the draught: a safety depth of 10 with a draught of 12
    // gives 12. An ignored draught sends no rule at all.
    Component->SetRouteCheck(IgnoreDraft
                                 ? std::nullopt
                                 : std::optional(RouteCheckRule{.safety_contour = std::max(preferred_depth_, Draught),
                                                                .draught = Draught,
                                                                .ship_height = ship_height_,
                                                                .lane = check_lane_,
                                                                .turn_radius = check_turn_radius_,
                                                                .use_deviation = UseDeviation}));
    return Component->Planner();
}

std::int32_t CRoutesManager::ComputePreview(const std::vector<TCRoutesStop>& stops, std::optional<GeoPoint> present) {
    const auto planner = Planner();
    if (!planner) return kResultNotAttached;
    // The present position is required even when several stops are given and the planning would
    // not use it.
    if (!present) return kResultInvalidArgument;
    return route_planning::ComputePreview(*planner, stops, *present, Legs);
}

std::int32_t CRoutesManager::GenerateRoute(const std::vector<TCRoutesStop>& stops,
                                           std::vector<TCRoutesWaypoint>* waypoints, std::optional<GeoPoint> present,
                                           RouteCheckReport* report) {
    const auto planner = Planner();
    if (!planner) return kResultNotAttached;
    if (!present || !waypoints) return kResultInvalidArgument;
    // The empty stop token can never request a stop, so this call runs until the route is done or
    // has failed.
    return route_planning::GenerateRoute(*planner, stops, *waypoints, *present, {}, report);
}

std::int32_t CRoutesManager::AppendLegWaypoints(std::optional<GeoPoint> from, std::optional<GeoPoint> to,
                                                std::vector<TCRoutesWaypoint>* list) {
    const auto planner = Planner();
    if (!planner) return kResultNotAttached;
    if (!from || !to || !list) return kResultNoObject;
    // Adds to the caller's list, as the planning function does; equal positions come back from
    // there as kResultInvalidArgument.
    return route_planning::AppendLegWaypoints(*planner, *from, *to, *list);
}

}  // namespace kestrova
