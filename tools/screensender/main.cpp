// A stand-in for the voyage data recorder's screen sender: prints each charts-in-use record that the console sends,
// as "377 <size> <head in hex>" and then the report's lines, and answers nothing that matters. It can be slow, or go
// away after a while.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <cstdio>

#include "platform/program_channel.h"

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Stands in for the screen sender of a voyage data recorder.");
    parser.addHelpOption();
    const QCommandLineOption slow("slow", "Take this long over each record.", "milliseconds");
    const QCommandLineOption gone("gone-after", "End after this many records.", "count");
    const QCommandLineOption run("run", "End after this long in any case (300).", "seconds");
    parser.addOptions({slow, gone, run});
    parser.process(application);
    const int delay = parser.value(slow).toInt();
    const int most = parser.isSet(gone) ? parser.value(gone).toInt() : -1;
    int taken = 0;

    kestrova::ChannelEndpoint endpoint("Lodex Screen Sender", [&](const kestrova::ChannelFrame& frame) {
        if (delay > 0) QThread::msleep(static_cast<unsigned long>(delay));
        const QByteArray head = frame.bytes.left(frame.bytes.isEmpty() ? 0 : frame.bytes[0]);
        std::printf("%u %lld %s\n", frame.id, static_cast<long long>(frame.bytes.size()), head.toHex().constData());
        const QByteArray text = frame.bytes.mid(head.size());
        for (const QByteArray& line : text.left(text.indexOf('\0')).split('\n')) {
            if (!line.trimmed().isEmpty()) std::printf("  %s\n", line.trimmed().constData());
        }
        std::fflush(stdout);
        if (++taken == most) QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        return 0;
    });
    if (!endpoint.Listen()) {
        std::fprintf(stderr, "Another screen sender is running.\n");
        return 1;
    }
    QTimer::singleShot((parser.isSet(run) ? parser.value(run).toInt() : 300) * 1000, [] { QCoreApplication::exit(0); });
    return application.exec();
}
