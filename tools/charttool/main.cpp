/// Installs, lists, draws and searches the charts of a program folder (KESTROVA_HOME) from the command line.
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <span>

#include "charttool/commands.h"
#include "platform/program_folder.h"

namespace kestrova {
namespace {

struct Command {
    const char* name;
    const char* arguments;
    int (*run)(const ChartLibrary&, const QStringList&);
    bool paints = false;  ///< It needs fonts, but no display.
};

constexpr Command kCommands[] = {
    {"install", "NAME FOLDER...", InstallCommand},
    {"cells", "", CellsCommand},
    {"draw",
     "--centre LAT,LON --scale N [--size WxH] [--angle DEG] [--palette day|dusk|night] "
     "[--category base|standard|all] [--presentation s52|int1] [--safety M] [--toggle N,N] [--notices] [--repeat K] "
     "OUT.png",
     DrawCommand, true},
    {"dangers", "--safety M --height M [--xtd METRES] -- LAT,LON LAT,LON...", DangersCommand},
    {"route", "--draught M [--database NAME] -- LAT,LON LAT,LON...", RouteCommand},
    {"tides", "--near LAT,LON --from YYYY-MM-DD --days N", TidesCommand},
};

int PrintUsage(std::span<const Command> commands, std::FILE* to = stderr) {
    for (const Command& command : commands)
        std::fprintf(to, "usage: charttool %s %s\n", command.name, command.arguments);
    return to == stdout ? 0 : kBadUsage;
}

/// Before a "--" that ends the options.
bool AsksForHelp(std::span<char*> arguments) {
    const auto options = std::ranges::find(arguments, std::string_view("--"));
    return std::any_of(arguments.begin(), options,
                       [](std::string_view argument) { return argument == "--help" || argument == "-h"; });
}

int Run(int argc, char** argv) {
    const std::span<char*> given(argv + 1, argc - 1);
    const auto* command = std::ranges::find(kCommands, std::string_view(argc > 1 ? argv[1] : ""), &Command::name);
    if (command == std::end(kCommands)) return PrintUsage(kCommands, AsksForHelp(given) ? stdout : stderr);
    if (AsksForHelp(given.subspan(1))) return PrintUsage({command, 1}, stdout);
    QStringList arguments;
    for (int index = 2; index < argc; ++index) arguments << QString::fromLocal8Bit(argv[index]);

    qputenv("QT_QPA_PLATFORM", "offscreen");
    int only_its_name = 1;
    const auto application = command->paints ? std::make_unique<QGuiApplication>(only_its_name, argv)
                                             : std::make_unique<QCoreApplication>(only_its_name, argv);
    const int result = command->run(ChartLibrary(ProgramFolder::Locate().Path("Charts")), arguments);
    return result == kBadUsage ? PrintUsage({command, 1}) : result;
}

}  // namespace
}  // namespace kestrova

int main(int argc, char** argv) {
    return kestrova::Run(argc, argv);
}
