/// displaysim: a bridge display on a pty, for the display tools and their tests.
///
///     displaysim [--model NAME] [--blocks N] [--bad-checks K] [--short] [--echo] [--silent]
///                [--log FILE] [--lifetime SECONDS]
///
/// Prints the pty's device, which the program folder's Platform.ini then names as a COM port, and answers the
/// display protocol on it until the lifetime is over. With --log, every frame received is written there, one a line.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "displaysim/display_double.h"
#include "ptyline/pty_line.h"

int main(int argc, char** argv) {
    using namespace kestrova;
    const QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOptions({{"model", "The model name.", "name", "JH19T14MMD-GE"},
                       {"blocks", "Blocks of the profile; 0 is none.", "count", "3"},
                       {"bad-checks", "So many block replies with a wrong check.", "count", "0"},
                       {"short", "Block replies are cut short."},
                       {"echo", "Every query is given back before the reply."},
                       {"silent", "Nothing is answered."},
                       {"log", "Where the frames received are listed.", "file"},
                       {"lifetime", "Seconds until it stops.", "seconds", "60"}});
    parser.process(application);
    DisplayDouble display({.model = parser.value("model").toLatin1(),
                           .blocks = parser.value("blocks").toInt(),
                           .bad_checks = parser.value("bad-checks").toInt(),
                           .short_blocks = parser.isSet("short"),
                           .echo = parser.isSet("echo"),
                           .silent = parser.isSet("silent")});

    const int master = OpenPtyMaster();
    if (master < 0) {
        std::perror("displaysim: pty");
        return 1;
    }
    // Holding the far end open ourselves keeps the line up between the tools' uses of it.
    const int keeper = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    std::printf("%s\n", ::ptsname(master));
    std::fflush(stdout);

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(parser.value("lifetime").toInt());
    const QString log = parser.value("log");
    while (std::chrono::steady_clock::now() < end) {
        pollfd waiting{.fd = master, .events = POLLIN, .revents = 0};
        if (::poll(&waiting, 1, 20) <= 0 || !(waiting.revents & POLLIN)) continue;
        char bytes[256];
        const ssize_t count = ::read(master, bytes, sizeof bytes);
        if (count <= 0) continue;
        const QByteArray reply = display.Take(QByteArray(bytes, count));
        if (!reply.isEmpty() && ::write(master, reply.data(), reply.size()) < 0) std::perror("displaysim: write");
        if (!log.isEmpty()) WriteLogLines(log, display.Log());
    }
    if (keeper >= 0) ::close(keeper);
    ::close(master);
    return 0;
}
