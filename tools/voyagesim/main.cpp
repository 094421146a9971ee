#include <QCommandLineParser>
#include <QCoreApplication>
#include <QUdpSocket>
#include <chrono>
#include <cstdio>
#include <thread>

#include "chartengine/store/chart_library.h"
#include "voyagesim/bridge_sentences.h"
#include "voyagesim/command_line.h"
#include "voyagesim/demo_console.h"

namespace kestrova {
namespace {

constexpr qsizetype kLongestDatagram = 900;

/// The sentences of a second are spread over it, so that a crowd does not overrun the receiver's buffer.
[[noreturn]] void Sail(const Voyage& voyage, const ChartDatabasePtr& charts, quint16 port, int first_second) {
    QUdpSocket socket;
    auto due = std::chrono::steady_clock::now();
    for (int second = first_second;; ++second) {
        QByteArrayList datagrams = {{}};
        for (const QByteArray& sentence : BridgeSentences(voyage, charts, second, QDateTime::currentDateTimeUtc())) {
            if (datagrams.last().size() > kLongestDatagram) datagrams.emplace_back();
            datagrams.last() += sentence;
        }
        for (const QByteArray& datagram : datagrams) {
            socket.writeDatagram(datagram, QHostAddress::LocalHost, port);
            std::this_thread::sleep_until(due += std::chrono::nanoseconds(std::chrono::seconds(1)) / datagrams.size());
        }
    }
}

int Run(const QCoreApplication& application) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Sails a ship on the charts of the console KESTROVA_HOME, and sends it her sensors' sentences over loopback.");
    parser.addOptions(
        {{"prepare", "Only set the console up for the voyage."},
         {"port", "The UDP port of the console's sensor line; by default the console folder's own.", "number"},
         {"from", "Begin so far into the voyage.", "seconds", "0"},
         {"crowd", "Add so many AIS targets.", "count", "0"}});
    if (const std::optional<int> ended = ParseToolArguments(parser, application.arguments())) return *ended;

    const ProgramFolder folder = ProgramFolder::Locate();
    const ChartDatabasePtr charts = ChartLibrary(folder.Path("Charts")).Open("ENC");
    const bool prepare = parser.isSet("prepare");
    const quint16 port = parser.isSet("port") ? parser.value("port").toUShort()
                         : prepare            ? ChooseDemoPort(folder)
                                              : PreparedDemoPort(folder);
    Voyage voyage = PlanVoyage(charts);
    if (prepare) {
        if (PrepareConsole(folder, voyage, port)) return 0;
        std::fprintf(stderr, "voyagesim: cannot write to %s\n", qPrintable(folder.Root()));
        return 1;
    }
    AddCrowd(voyage, parser.value("crowd").toInt());
    Sail(voyage, charts, port, std::max(0, parser.value("from").toInt()));
}

}  // namespace
}  // namespace kestrova

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    return kestrova::Run(application);
}
