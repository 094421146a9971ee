/// Installs, lists, draws and searches the charts of a program folder (KESTROVA_HOME) from the command line.
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <span>
#include <string>

#include "charttool/commands.h"
#include "platform/program_folder.h"

namespace kestrova {
namespace {

// One row of the command table. The rows are filled by position, so a new field belongs at the end
// with a default, or every row must change.
struct Command {
    const char* name;
    const char* arguments;
    int (*run)(const ChartLibrary&, const QStringList&);
    bool paints = false;    ///< It needs fonts, but no display.
    const char* help = "";  ///< Units, defaults and what is printed.
    /// What follows from the program's own tables, after the help.
    std::string (*more_help)() = nullptr;
};

// Run looks a command up by its name here, and the usage and the help are printed from the same
// rows in this order. A command becomes available by its row alone.
constexpr Command kCommands[] = {
    {"install", "NAME FOLDER...", InstallCommand, false,
     "Installs or updates the S-57 cells found below the folders, updates applied, into the chart database NAME of\n"
     "the program folder (KESTROVA_HOME). Prints the result of each cell; exit 1 if any was refused."},
    {"cells", "", CellsCommand, false,
     "Prints a JSON line per installed cell: name, edition, update, scale (the N of 1:N), features (a count),\n"
     "database."},
    {"draw",
     "--centre LAT,LON --scale N [--size WxH] [--angle DEG] [--palette day|dusk|night] "
     "[--category base|standard|all] [--presentation s52|int1] [--safety M] [--toggle N,N] [--notices] [--repeat K] "
     "OUT.png",
     DrawCommand, true,
     "Draws the charts as the main program does, at 96 dpi, into OUT.png. LAT,LON in decimal degrees (south and west\n"
     "negative); --scale the N of 1:N; --size pixels, default 1920x1080; --angle the bearing up, degrees, default 0;\n"
     "--palette default day; --category default standard; --presentation default s52; --safety the safety contour\n"
     "and depth, metres, default 10. --toggle turns each display option of the numbers given (the check boxes of\n"
     "the chart page, below) the other way from where a new console has it in the category. --notices draws the\n"
     "notices to mariners of the database AIO over the charts, as the main view does. Prints nothing on\n"
     "standard output but with --repeat K: then draws K times more, moving the centre a little each time, and\n"
     "prints median_ms= (the median drawing time, milliseconds). Names each cell that cannot be read on standard\n"
     "error; exit 1 then or when OUT.png cannot be written.",
     DrawOptionsHelp},
    {"dangers", "--safety M --height M [--xtd METRES] -- LAT,LON LAT,LON...", DangersCommand, false,
     "Runs the console's route check on the route through the points (decimal degrees): --safety the safety contour\n"
     "and depth, metres; --height the ship's height, metres; --xtd half the corridor of every leg, metres, default\n"
     "the console's own lane (wp_index_std of KESTROVA_HOME, 0.10 NM = 185 m where it is not set). Prints a JSON\n"
     "line per object in the corridor: class (acronym), cell, id, danger (false for a special area); exit 1 when\n"
     "the charts could not be searched."},
    {"route", "--draught M [--height M] [--database NAME] -- LAT,LON LAT,LON...", RouteCommand, false,
     "Plans a route through the points (decimal degrees) as the route generator does, for the route check of the\n"
     "console in KESTROVA_HOME (its safety contour, lane and turn radius): --draught metres; --height the ship's\n"
     "height, metres, for the bridges and cables that she passes under, default the console's (boat_height);\n"
     "--database default that of CRoutes.ini, else the default database. Prints a JSON line per waypoint: lat,\n"
     "lon (decimal degrees), lane (metres, of the leg that the waypoint begins, as the route takes it); then\n"
     "on standard error the legs narrowed, the legs that the route check will warn of and the points that the\n"
     "route does not reach, with what closes the water there. Exit 1 with the message, which says what closes\n"
     "the way, when no route could be made."},
    {"tides", "--near LAT,LON --from YYYY-MM-DD --days N", TidesCommand, false,
     "Prints a JSON line per high and low water of the tide station nearest LAT,LON (decimal degrees) from the\n"
     "first day (UTC) on for N days: station, time (UTC, ISO), height (metres), kind (high or low)."},
};

/// With `explained` each usage is followed by its help.
int PrintUsage(std::span<const Command> commands, std::FILE* to = stderr, bool explained = false) {
    for (const Command& command : commands) {
        std::fprintf(to, "usage: charttool %s %s\n", command.name, command.arguments);
        if (!explained) continue;
        std::fprintf(to, "%s\n", command.help);
        // The text is built when it is printed, since the table itself is constexpr and can hold
        // only the function.
        if (command.more_help) std::fputs(command.more_help().c_str(), to);
        std::fputs("\n", to);
    }
    if (explained) std::fputs("Exit 2 for a command line that cannot be read.\n", to);
    // Standard output is used only for help that was asked for, which counts as success. Usage on
    // standard error goes with a mistake and gives exit code 2.
    return to == stdout ? 0 : kBadUsage;
}

/// Before a "--" that ends the options.
bool AsksForHelp(std::span<char*> arguments) {
    // The string_view makes this a comparison of text and not of pointers. In "dangers --safety 10
    // -- --help" the last word comes after the "--" and is not taken as a request for help.
    const auto options = std::ranges::find(arguments, std::string_view("--"));
    return std::any_of(arguments.begin(), options,
                       [](std::string_view argument) { return argument == "--help" || argument == "-h"; });
}

// Finds the command, answers requests for help, and only then sets up Qt and runs the command.
// Help therefore works without an application object or a program folder.
int Run(int argc, char** argv) {
    const std::span<char*> given(argv + 1, argc - 1);
    // With no argument the empty name is searched for, which no row has, so a bare call ends in
    // the list of all usages.
    const auto* command = std::ranges::find(kCommands, std::string_view(argc > 1 ? argv[1] : ""), &Command::name);
    if (command == std::end(kCommands)) {
        const bool help = AsksForHelp(given);
        return PrintUsage(kCommands, help ? stdout : stderr, help);
    }
    // A command was found, so the span holds at least its name and subspan(1) stays in range.
    if (AsksForHelp(given.subspan(1))) return PrintUsage({command, 1}, stdout, true);
    QStringList arguments;
    for (int index = 2; index < argc; ++index) arguments << QString::fromLocal8Bit(argv[index]);

    // Must come before the application is constructed, which is when Qt reads it. It replaces a
    // value from the user's environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt is shown the program name alone, so it does not take options meant for the command as its
    // own. It keeps a reference to this count, which is why the variable is declared before the
    // application and outlives it.
    int only_its_name = 1;
    // Only a command that paints gets the GUI application. The object has to live until the
    // command has returned, so it is held here although it is not used by name.
    const auto application = command->paints ? std::make_unique<QGuiApplication>(only_its_name, argv)
                                             : std::make_unique<QCoreApplication>(only_its_name, argv);
    // The library is a temporary that lasts until the command returns, so a command must not keep
    // a reference to it.
    const int result = command->run(ChartLibrary(ProgramFolder::Locate().Path("Charts")), arguments);
    // A command that returns kBadUsage gets its own usage printed, not the whole list. The value
    // is therefore reserved: a command that fails in its work must return something else.
    return result == kBadUsage ? PrintUsage({command, 1}) : result;
}

}  // namespace
}  // namespace kestrova

int main(int argc, char** argv) {
    return kestrova::Run(argc, argv);
}
