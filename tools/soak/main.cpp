/// Runs the console for a long time and watches it: memory, open files and how long its beats take.
#include <QApplication>
#include <QCommandLineParser>

#include "soak/voyage_soak.h"
#include "voyagesim/command_line.h"

// Turns the command line into SoakOptions and the findings of SoakVoyage into the exit code.
int main(int argc, char** argv) {
    using namespace kestrova;
    // Must come before the QApplication, whose constructor picks the platform plugin from this
    // variable. SCREEN_FILE has to be a string literal, as it is joined to the text at compile
    // time.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" SCREEN_FILE);
    const QApplication application(argc, argv);
    // Otherwise closing the last window could ask the application to quit, which would also end
    // the local event loops that the soak waits in.
    QApplication::setQuitOnLastWindowClosed(false);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Sails the whole main program through a voyage on a simulated clock, at 1920x1080 and offscreen, and reports "
        "its beats' durations and whether memory and open files stayed flat. Exit 1 when they did not, and 2 when it "
        "could not be judged.");
    parser.addOptions({{"cells", "The S-57 cells to sail on, below this folder.", "folder"},
                       {"hours", "Of voyage.", "hours", "24"},
                       {"warm-up", "Growth is measured from its end.", "minutes", "60"},
                       {"crowd", "AIS targets in each wave of traffic.", "count", "60"},
                       {"samples", "Writes a sample each simulated minute to this CSV file.", "file"},
                       {"home", "Makes this folder the program folder, anew, and keeps it.", "folder"},
                       {"radar-port",
                        "Runs the simulated radar on loopback at this base port of the radar link, into the radar "
                        "overlay; 0 for no radar.",
                        "port", "0"},
                       {"leave", "Ends at once after the report, so that a heap profiler sees all that was held."}});
    if (const std::optional<int> ended = ParseToolArguments(parser, application.arguments())) return *ended;
    // showHelp() does not return: it ends the process with 2, the code for a voyage that could not
    // be judged.
    if (!parser.isSet("cells")) parser.showHelp(2);
    // Hours of 24 make 86,400 simulated seconds and 1,440 samples; a warm-up of 60 needs at least
    // 180 samples, so three hours.
    const SoakOptions options = {.cells = parser.value("cells"),
                                 .hours = parser.value("hours").toInt(),
                                 .warm_up_minutes = parser.value("warm-up").toInt(),
                                 .crowd = parser.value("crowd").toInt(),
                                 .samples = parser.value("samples"),
                                 .home = parser.value("home"),
                                 .radar_port = parser.value("radar-port").toInt(),
                                 .leave_at_once = parser.isSet("leave")};
    // With --leave, a voyage that was prepared does not come back from here: SoakVoyage ends the
    // process itself, without running destructors.
    const SoakFindings findings = SoakVoyage(options);
    if (!findings.sailed) return 2;
    return findings.Passed() ? 0 : 1;
}
