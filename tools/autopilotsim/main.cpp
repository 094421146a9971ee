/// autopilotsim: an autopilot on a pty, for the autopilot panel, its tests and the demo.
///
///     autopilotsim [--course DEGREES] [--period SECONDS] [--silent] [--garbage] [--gone-after N] [--slow MS]
///                  [--log FILE] [--lifetime SECONDS]
///
/// Prints the pty's device, which the program folder's Platform.ini then names as the track-control COM port. Each
/// "$IIHSC" heading order sets its course, which it answers with "$IICTS"; "$IIHTR" sets its rate of turn. With
/// --period it also reports its course that often. With --log, every sentence received is written there, one a line.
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

namespace {

int OpenPty() {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return -1;
    return master;
}

void WriteLog(const QString& path, const QStringList& lines) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write((lines.join('\n') + '\n').toLatin1());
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
                       {"lifetime", "Seconds until it stops.", "seconds", "60"}});
    parser.process(application);
    AutopilotDouble autopilot({.course = parser.value("course").toDouble(),
                               .silent = parser.isSet("silent"),
                               .garbage = parser.isSet("garbage"),
                               .gone_after = parser.value("gone-after").toInt()});

    const int master = OpenPty();
    if (master < 0) {
        std::perror("autopilotsim: pty");
        return 1;
    }
    // Holding the far end open ourselves keeps the line up until the console opens it.
    const int keeper = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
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
        if (!log.isEmpty()) WriteLog(log, autopilot.Log());
    }
    if (keeper >= 0) ::close(keeper);
    ::close(master);
    return 0;
}
