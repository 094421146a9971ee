/// routingservice: a stand-in for the weather-routing service, for the routing window, its tests and the demo.
///
///     routingservice --folder DIR [--fault error|half|unrequested] [--half-pause SECONDS] [--poll MS]
///                    [--lifetime SECONDS] [--once]
///
/// Watches DIR, the folder that the console's SWRouting.ini names as PellmastDir (or its "Routing Pellmast
/// Directory"). Each "<id>.req" is answered with "<id>.rsp", the response, and "<id>.prc", the request as processed,
/// each written under another name and renamed; the request file is then removed. An evaluation keeps the track; an
/// optimisation sets the speeds within the request's limits and moves the middle of each leg that may be moved away
/// from the weather. The weather is a storm over the middle of the route whose wind passes 40 kn there.
///
/// Faults: "error" answers "CompletedWithError"; "half" shows the ".prc" while the ".rsp" is still half written;
/// "unrequested" also answers a request that nobody sent.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <chrono>
#include <cstdio>

#include "routingservice/routing_responder.h"

int main(int argc, char** argv) {
    using namespace kestrova;
    const QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOptions({{"folder", "The exchange folder.", "folder"},
                       {"fault", "error, half or unrequested.", "fault"},
                       {"half-pause", "With --fault half: seconds between the two halves.", "seconds", "4"},
                       {"poll", "Milliseconds between looks into the folder.", "ms", "500"},
                       {"lifetime", "Seconds until it stops.", "seconds", "600"},
                       {"once", "Stops after the first answer."}});
    parser.process(application);
    if (!parser.isSet("folder")) {
        std::fprintf(stderr, "routingservice: --folder is needed\n");
        return 2;
    }
    ResponderOptions options;
    const QString fault = parser.value("fault");
    if (fault == "error") options.fault = ResponderOptions::Fault::kError;
    if (fault == "half") options.fault = ResponderOptions::Fault::kHalfWritten;
    if (fault == "unrequested") options.fault = ResponderOptions::Fault::kUnrequested;
    options.half_pause_seconds = parser.value("half-pause").toDouble();
    const QString folder = parser.value("folder");
    QDir().mkpath(folder);

    RoutingResponder responder(folder, options);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(parser.value("lifetime").toInt());
    const auto pause = static_cast<unsigned long>(std::max(parser.value("poll").toInt(), 50));
    while (std::chrono::steady_clock::now() < end) {
        const int answered = responder.AnswerNew();
        if (answered > 0) {
            std::printf("answered %d\n", answered);
            std::fflush(stdout);
            if (parser.isSet("once")) return 0;
        }
        QThread::msleep(pause);
    }
    return 0;
}
