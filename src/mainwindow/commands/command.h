/// The commands of the tool bars, in the order in which they stand there.
#pragma once

#include <span>

namespace kestrova {

// clang-format off
enum class Command {
    kExit,
    kDaylight, kDispMode,
    kShow2D, kShow3D, kWeather, kSWRouting, kRadar,
    kZoomIn, kZoomPanel, kZoomOut,
    kGlobal, kWorld, kOverview, kCrossing, kCoastal, kApproach, kHarbour, kPlan,  // The scale bands 0 to 7.
    kAuto, kQuery, kBearing,
    kArpa1, kArpa2, kAis,
    kEventMark, kRoute, kTrack, kSymbol,
    kConning, kAutopilot, kCalc, kNavtex, kTide, kTools,
};
// clang-format on
inline constexpr int kCommandCount = static_cast<int>(Command::kTools) + 1;

enum class CommandKind {
    kPush,
    kToggle,
    kChoice,  ///< Drops down a list, and shows the entry that is chosen.
    kFigure,  ///< A push button that is all caption.
};

struct CommandChoice {
    const char* caption;
    const char* glyph;
};

struct CommandSpec {
    Command command;
    const char* name;  ///< Of the action and its button on the top bar; the button on the left bar adds "2".
    CommandKind kind;
    const char* glyph;  ///< A single letter is drawn as that key.
    const char* caption;
    const char* hint;
    bool starts_group = false;
    bool optional = false;  ///< Left off a bar that is too short.
    std::span<const CommandChoice> choices{};
};

/// In the order of `Command`.
std::span<const CommandSpec> CommandSpecs();

}  // namespace kestrova
