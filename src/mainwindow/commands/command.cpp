/*
 * Describes each tool-bar command in one constant table and hands it out as a span. `CommandTable`
 * makes its actions from the rows and the tool bars make their buttons from the same rows, so the
 * order here is also the order on screen. A compile-time check ties that order to the `Command`
 * enumeration.
 */
#include "mainwindow/commands/command.h"

#include <iterator>

namespace kestrova {
namespace {

using enum Command;
using enum CommandKind;

// An entry's position is the index that `BindChoice` handlers receive: 0 for "Day", 2 for "Night".
// Entry 0 is the one checked at the start, so reordering a list changes both.
constexpr CommandChoice kDaylightChoices[] = {{"Day", "day"}, {"Dusk", "dusk"}, {"Night", "night"}};
// The two radar entries share a glyph and differ only by caption and index, 3 and 4.
constexpr CommandChoice kDispModeChoices[] = {{"North up", "north-up"},
                                              {"Course up", "course-up"},
                                              {"Head up", "head-up"},
                                              {"Radar 1", "radar"},
                                              {"Radar 2", "radar"}};
constexpr bool kNewGroup = true;
constexpr bool kSameGroup = false;
// When a bar is too short, its optional buttons move to the More menu before the others do.
constexpr bool kOptional = true;
constexpr bool kAlways = false;

// Fields left out at the end of a row take their defaults: same group, not optional, no choices. A
// choice row has an empty glyph because its button shows that of the checked entry.
constexpr CommandSpec kSpecs[] = {
    {kExit, "ExitBtn", kPush, "power", "Exit", "Exit, minimize or shut down"},
    {kDaylight, "Daylight", kChoice, "", "", "Day, dusk or night colours", kNewGroup, kAlways, kDaylightChoices},
    {kDispMode, "DispMode", kChoice, "", "", "Orientation of the chart", kSameGroup, kAlways, kDispModeChoices},
    {kShow2D, "Show2DBtn", kToggle, "seabed-2d", "Std", "Chart presentation", kNewGroup},
    {kShow3D, "Show3DBtn", kToggle, "seabed-3d", "User", "3D view of the seabed"},
    {kWeather, "WeatherBtn", kToggle, "weather", "Weather", "Weather overlay", kSameGroup, kOptional},
    {kSWRouting, "btnSWRouting", kToggle, "weather-routing", "Routing", "Weather routing of the route", kSameGroup,
     kOptional},
    {kRadar, "RadarBtn", kToggle, "radar", "Overlay", "Radar overlay", kSameGroup, kOptional},
    {kZoomIn, "ZoomInBtn", kPush, "zoom-in", "Zoom in", "Zoom in", kNewGroup},
    {kZoomPanel, "ZoomPanel", kFigure, "", "1:------", "Set scale"},
    {kZoomOut, "ZoomOutBtn", kPush, "zoom-out", "Zoom out", "Zoom out"},
    {kGlobal, "Wbtn", kPush, "W", "Global", "Global", kNewGroup},
    {kWorld, "Abtn", kPush, "A", "World", "Zone"},
    {kOverview, "Bbtn", kPush, "B", "Overview", "Overview"},
    {kCrossing, "Cbtn", kPush, "C", "Crossing", "General"},
    {kCoastal, "Dbtn", kPush, "D", "Coastal", "Coastal"},
    {kApproach, "Ebtn", kPush, "E", "Approach", "Approach"},
    {kHarbour, "Fbtn", kPush, "F", "Harbour", "Harbour"},
    {kPlan, "Gbtn", kPush, "G", "Plan", "Berthing"},
    {kAuto, "AutoBtn", kToggle, "follow", "Auto", "Follow own ship", kNewGroup},
    {kQuery, "QueryBtn", kToggle, "info", "Query", "Information about what is clicked on the chart"},
    {kBearing, "BearingBtn", kToggle, "bearing", "Bearing", "Bearing and distance. Right click: list of bearings"},
    {kArpa1, "Arpa1Btn", kToggle, "arpa-chosen", "ARPA 1", "Targets of radar 1", kNewGroup},
    {kArpa2, "Arpa2Btn", kToggle, "arpa", "ARPA 2", "Targets of radar 2", kSameGroup, kOptional},
    {kAis, "AisBtn", kToggle, "ais", "AIS", "AIS targets. Right click: list of targets"},
    {kEventMark, "EventMarkBtn", kToggle, "event-mark", "Event", "Mark an event here", kNewGroup, kOptional},
    {kRoute, "RouteBtn", kToggle, "route", "Route", "Routes"},
    {kTrack, "TrackBtn", kToggle, "track", "Track", "Past tracks"},
    {kSymbol, "SymbolBtn", kToggle, "symbol", "Symbol", "Own symbols and lines"},
    {kConning, "ConningBtn", kToggle, "conning", "Conning", "Conning panel", kNewGroup, kOptional},
    {kAutopilot, "APBtn", kToggle, "autopilot", "Autopilot", "Autopilot panel: steer by heading", kSameGroup,
     kOptional},
    {kCalc, "CalcBtn", kToggle, "calculator", "Calc", "Marine calculator"},
    {kNavtex, "NavtexBtn", kToggle, "navtex", "NAVTEX", "NAVTEX messages", kSameGroup, kOptional},
    {kTide, "btnTide", kToggle, "tide", "Tide", "Tide at the station nearest to the chart centre", kSameGroup,
     kOptional},
    {kTools, "ToolBtn", kToggle, "tools", "Tools", "Settings pages"},
};

// Swapping the rows of `kRoute` and `kTrack`, for instance, would put command 27 at index 26 and
// stop the build.
constexpr bool IsInOrder() {
    for (int i = 0; i < kCommandCount; ++i) {
        if (kSpecs[i].command != static_cast<Command>(i)) return false;
    }
    // The loop looks at the first `kCommandCount` rows only, so a surplus row at the end is caught
    // here.
    return std::size(kSpecs) == kCommandCount;
}
static_assert(IsInOrder());

}  // namespace

// The span points at static storage, so callers may keep references to single rows, as the lambdas
// in `CommandTable` do.
std::span<const CommandSpec> CommandSpecs() {
    return kSpecs;
}

}  // namespace kestrova
