/*
 * Plans a voyage on the console's charts and then either sets the console up for it or sails it in
 * real time until a signal comes. `Run` picks the mode from the options; `Sail` loops once a
 * second, sending the sentences of the helm's present motion, passing what the autopilot line
 * brings to the helm, and then stepping it. No Qt event loop runs: the loop keeps its own time and
 * looks at the flag that the signal handler sets.
 */
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSaveFile>
#include <QUdpSocket>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "chartengine/store/chart_library.h"
#include "core/settings/settings.h"
#include "core/settings/settings_loader.h"
#include "core/settings/settings_records.h"
#include "demochart/demo_port.h"
#include "platform/ini_file.h"
#include "voyagesim/autopilot_line.h"
#include "voyagesim/bridge_sentences.h"
#include "voyagesim/command_line.h"
#include "voyagesim/demo_console.h"
#include "voyagesim/helm.h"

namespace kestrova {
namespace {

// Tested before a sentence is added, so a datagram may pass it by one sentence: at 890 bytes one
// of 80 still goes in, and the next opens a new datagram.
constexpr qsizetype kLongestDatagram = 900;

// A signal handler may set this type without a race; the loop reads it between seconds, so the
// second under way is still sent to its end.
volatile std::sig_atomic_t ending = 0;

void EndVoyage(int /*signal*/) {
    ending = 1;
}

/// The sentences of a second are spread over it, so that a crowd does not overrun the receiver's buffer. Between them
/// she hears what the console's autopilot line brings.
/// Where a simulated radar on board takes her position from: one line, replaced whole.
void TellRadar(const QString& path, const OwnShipMotion& motion) {
    if (path.isEmpty()) return;
    const LatLon at = ToLatLon(motion.place.position);
    // QSaveFile writes a temporary file and renames it on commit, so a reader finds the old line
    // or the new one, never half of one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(QByteArray::number(at.lat, 'f', 7) + ' ' + QByteArray::number(at.lon, 'f', 7) + ' ' +
               QByteArray::number(motion.place.course, 'f', 1) + '\n');
    file.setDirectWriteFallback(false);
    file.commit();
}

void Sail(const Voyage& voyage, const ChartDatabasePtr& charts, quint16 port, int first_second,
          std::optional<AutopilotLine>& autopilot, const QString& radar_file) {
    QUdpSocket socket;
    // The helm keeps a reference to the ship, so the voyage must outlive it.
    Helm helm(voyage.own_ship, voyage.turn_radius, first_second);
    auto due = std::chrono::steady_clock::now();
    for (int second = first_second; ending == 0; ++second) {
        const bool had_orders = helm.HasOrders();
        TellRadar(radar_file, helm.Now());
        // Starts with one empty datagram, so that last() is valid and the division of the second
        // below never meets a zero.
        QByteArrayList datagrams = {{}};
        for (const QByteArray& sentence :
             BridgeSentences(voyage, helm.Now(), charts, second, QDateTime::currentDateTimeUtc())) {
            if (datagrams.last().size() > kLongestDatagram) datagrams.emplace_back();
            datagrams.last() += sentence;
        }
        for (const QByteArray& datagram : datagrams) {
            socket.writeDatagram(datagram, QHostAddress::LocalHost, port);
            // Each deadline follows from the one before and not from the present time, so delays
            // do not add up. Four datagrams go out 250 ms apart.
            std::this_thread::sleep_until(due += std::chrono::nanoseconds(std::chrono::seconds(1)) / datagrams.size());
            if (!autopilot) continue;
            for (const QByteArray& sentence : autopilot->Read()) helm.Hear(sentence);
        }
        // Stepping once per pass keeps the helm's own count of seconds equal to `second`.
        helm.Step();
        // The state was taken before the sentences were heard, so this catches orders that began
        // in `Hear` as well as those that lapsed in `Step`, and reports each change once.
        if (helm.HasOrders() != had_orders) {
            std::fputs(helm.HasOrders()   ? "voyagesim: under track control\n"
                       : helm.IsHolding() ? "voyagesim: the track-control sentences have stopped; she holds her "
                                            "heading and speed\n"
                                          : "voyagesim: the track-control sentences have stopped at the route's end; "
                                            "she stops\n",
                       stderr);
        }
    }
}

/// What the console takes for a danger ahead, from its own settings.
DangerLimits ReadDangerLimits(const ProgramFolder& folder) {
    const auto settings = std::make_unique<Settings>();
    SettingsRecords().LoadSettingsRecords(folder, *settings);
    ApplySettingsFile(IniFile(folder.Path("Kestrova.ini")), *settings);
    return DangerLimitsOf(*settings);
}

int Run(const QCoreApplication& application) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Sails a ship on the charts of the console KESTROVA_HOME, and sends it her sensors' sentences over loopback. "
        "Once the console monitors a route she steers by it, when the console was prepared with --autopilot.");
    parser.addOptions(
        {{"prepare", "Only set the console up for the voyage."},
         {"autopilot",
          "With --prepare: COM1 of the console is her autopilot's line, which she makes as she sets out; "
          "start the console after her. It sends her its route sentences, and she steers by them."},
         {"port", "The UDP port of the console's sensor line; by default the console folder's own.", "number"},
         {"from", "Begin so far into the voyage.", "seconds", "0"},
         {"radar", "Write her position and course to this file each second, for a simulated radar on board.", "file"},
         {"crowd", "Add so many AIS targets.", "count", "0"}});
    // Comes before any file is read or written, so wrong arguments leave the console untouched.
    if (const std::optional<int> ended = ParseToolArguments(parser, application.arguments())) return *ended;

    const ProgramFolder folder = ProgramFolder::Locate();
    const ChartDatabasePtr charts = ChartLibrary(folder.Path("Charts")).Open("ENC");
    const bool prepare = parser.isSet("prepare");
    // Only preparation looks for a free port. A running console holds its port, and a new search
    // would pass on to the next one, so a voyage takes the stored port first.
    const quint16 port = parser.isSet("port") ? parser.value("port").toUShort()
                         : prepare            ? ChooseDemoPort(folder)
                                              : PreparedDemoPort(folder);
    Voyage voyage = PlanVoyage(charts, ReadDangerLimits(folder));
    if (!voyage.afloat) {
        std::fprintf(stderr, "voyagesim: %s\n", qPrintable(voyage.note));
        return 1;
    }
    if (prepare) {
        if (!voyage.note.isEmpty()) std::fprintf(stderr, "voyagesim: %s\n", qPrintable(voyage.note));
        const Autopilot autopilot = parser.isSet("autopilot") ? Autopilot::kOnCom1 : Autopilot::kNone;
        // The demo's harbour is offered on the demo chart only.
        if (PrepareConsole(folder, voyage, port, autopilot) && (!voyage.demo_port || AddDemoPort(folder.Root())))
            return 0;
        std::fprintf(stderr, "voyagesim: cannot write to %s\n", qPrintable(folder.Root()));
        return 1;
    }
    AddCrowd(voyage, parser.value("crowd").toInt());
    std::optional<AutopilotLine> autopilot;
    if (HasAutopilotLine(folder)) {
        autopilot.emplace(AutopilotLinkPath(folder));
        // Not fatal: without orders she sails her circuit.
        if (!autopilot->IsOpen()) {
            std::fprintf(stderr, "voyagesim: cannot make the autopilot line %s; she keeps to her own loop\n",
                         qPrintable(AutopilotLinkPath(folder)));
        }
    }
    // Set only now, so that a signal during planning still ends the program at once.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, EndVoyage);
    // A negative start, or one that is not a number, becomes 0.
    Sail(voyage, charts, port, std::max(0, parser.value("from").toInt()), autopilot, parser.value("radar"));
    return 0;
}

}  // namespace
}  // namespace kestrova

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    return kestrova::Run(application);
}
