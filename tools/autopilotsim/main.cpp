/// autopilotsim: an autopilot on a pty, for the autopilot panel, its tests and the demo.
///
///     autopilotsim [--course DEGREES] [--period SECONDS] [--silent] [--garbage] [--gone-after N] [--slow MS]
///                  [--log FILE] [--lifetime SECONDS] [--console FOLDER [--com N]]
///
/// Prints the pty's device, which the program folder's Platform.ini then names as the track-control COM port. Each
/// "$IIHSC" heading order sets its course, which it answers with "$IICTS"; "$IIHTR" sets its rate of turn. With
/// --period it also reports its course that often. With --log, every sentence received is written there, one a line.
/// With --console the program folder is told of it: COM`N` (2 by default) is this line and the track-control port.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "autopilotsim/autopilot_double.h"
#include "core/settings/choices.h"
#include "platform/ini_file.h"
#include "platform/program_folder.h"
#include "ptyline/pty_line.h"

namespace {

/// The console opens the line as its track-control port on its next start.
bool ConnectConsole(const QString& folder_path, int com, const QString& device) {
    const kestrova::ProgramFolder folder(folder_path);
    kestrova::IniFile machine(folder.Path("Platform.ini"));
    machine.WriteString("Serial", QString("COM%1").arg(com), device);
    kestrova::IniFile settings(folder.Path("Kestrova.ini"));
    settings.WriteInteger("NmeaPort", QString("port_active_%1").arg(com), 1);
    const int slot = static_cast<int>(kestrova::SensorSlot::kTrackControl) + 1;
    settings.WriteInteger("NmeaPort", QString("sensor_port_%1").arg(slot), com);
    return machine.Save() && settings.Save();
}

void Send(int master, const QByteArray& bytes) {
    if (!bytes.isEmpty() && ::write(master, bytes.data(), static_cast<std::size_t>(bytes.size())) < 0)
        std::perror("autopilotsim: write");
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kestrova;
    using Clock = std::chrono::steady_clock;
    const QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOptions({{"course", "The course it is set at the start.", "degrees", "0"},
                       {"period", "Seconds between reports of its own accord; 0 is none.", "seconds", "0"},
                       {"silent", "Takes orders, answers nothing."},
                       {"garbage", "Answers with a wrong checksum."},
                       {"gone-after", "Falls silent after so many orders.", "count", "-1"},
                       {"slow", "Milliseconds before each answer.", "ms", "0"},
                       {"log", "Where the sentences received are listed.", "file"},
                       {"lifetime", "Seconds until it stops.", "seconds", "60"},
                       {"console", "The program folder whose track-control port it is.", "folder"},
                       {"com", "With --console: the number of its COM port.", "number", "2"}});
    parser.process(application);
    AutopilotDouble autopilot({.course = parser.value("course").toDouble(),
                               .silent = parser.isSet("silent"),
                               .garbage = parser.isSet("garbage"),
                               .gone_after = parser.value("gone-after").toInt()});

    const int master = OpenPtyMaster();
    if (master < 0) {
        std::perror("autopilotsim: pty");
        return 1;
    }
    // Holding the far end open ourselves keeps the line up until the console opens it.
    const int keeper = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    if (parser.isSet("console") &&
        !ConnectConsole(parser.value("console"), parser.value("com").toInt(), QString::fromLatin1(::ptsname(master)))) {
        std::fprintf(stderr, "autopilotsim: the program folder cannot be told of the line\n");
        return 1;
    }
    // Only once the folder knows of it: whoever waits for this line may start the console.
    std::printf("%s\n", ::ptsname(master));
    std::fflush(stdout);

    const auto end = Clock::now() + std::chrono::seconds(parser.value("lifetime").toInt());
    const auto period = std::chrono::milliseconds(static_cast<int>(parser.value("period").toDouble() * 1000));
    const auto slow = std::chrono::milliseconds(parser.value("slow").toInt());
    auto next_report = Clock::now() + period;
    const QString log = parser.value("log");
    while (Clock::now() < end) {
        if (period.count() > 0 && Clock::now() >= next_report && !parser.isSet("silent")) {
            Send(master, autopilot.Report());
            next_report += period;
        }
        pollfd waiting{.fd = master, .events = POLLIN, .revents = 0};
        if (::poll(&waiting, 1, 20) <= 0 || !(waiting.revents & POLLIN)) continue;
        char bytes[256];
        const ssize_t count = ::read(master, bytes, sizeof bytes);
        if (count <= 0) continue;
        const QByteArray reply = autopilot.Take(QByteArray(bytes, static_cast<int>(count)));
        if (!reply.isEmpty() && slow.count() > 0) std::this_thread::sleep_for(slow);
        Send(master, reply);
        if (!log.isEmpty()) WriteLogLines(log, autopilot.Log());
    }
    if (keeper >= 0) ::close(keeper);
    ::close(master);
    return 0;
}
