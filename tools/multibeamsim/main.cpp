/// multibeamsim: a multibeam sonar that sends "83P" swaths of a flat seabed over loopback UDP.
///
///     multibeamsim [--port N] [--at LAT,LON] [--heading DEG] [--speed KN] [--depth M] [--beams N]
///                  [--rate HZ] [--lifetime SECONDS] [--lie-count] [--short] [--garbage] [--silent]
///
/// The ship sails from --at on --heading; each swath is sent to 127.0.0.1 at the port. The fault modes claim more
/// beams than the record holds, cut records short of their ranges, send noise, or send nothing.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QUdpSocket>
#include <chrono>
#include <cstdio>
#include <thread>

#include "geo/geodesy.h"
#include "multibeamsim/swath_record.h"

int main(int argc, char** argv) {
    using namespace kestrova;
    const QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Sends the swaths of a multibeam sonar over a flat seabed to 127.0.0.1.");
    parser.addHelpOption();
    parser.addOptions({
        {"port", "The console's sounder line.", "number", "4040"},
        {"at", "Where the ship begins, degrees.", "lat,lon", "54.2,10.9"},
        {"heading", "Degrees.", "degrees", "90"},
        {"speed", "Knots.", "knots", "8"},
        {"depth", "Of the seabed, metres.", "metres", "25"},
        {"beams", "A swath, at most 960.", "count", "121"},
        {"rate", "Swaths a second.", "hz", "2"},
        {"lifetime", "Stop after so long.", "seconds", "600"},
        {"lie-count", "Claim more beams than the record holds."},
        {"short", "Cut each record short of its ranges."},
        {"garbage", "Send noise that begins with 83P."},
        {"silent", "Send nothing, and stop at the end of the lifetime."},
    });
    parser.process(application);

    const QStringList at = parser.value("at").split(',');
    if (at.size() != 2) {
        std::fputs("multibeamsim: --at wants LAT,LON\n", stderr);
        return 2;
    }
    SwathShape shape;
    shape.ship = ToGeoPoint(LatLon{at[0].toDouble(), at[1].toDouble()});
    shape.heading = parser.value("heading").toDouble();
    const int beams = std::clamp(parser.value("beams").toInt(), 1, 960);
    shape.first_angle = -std::min(60.0, 1.0 * (beams - 1) / 2);
    shape.angle_step = beams > 1 ? -2 * shape.first_angle / (beams - 1) : 0;
    shape.sound_velocity = 14950;
    if (parser.isSet("lie-count")) shape.claimed_beams = 65535;
    const double depth = parser.value("depth").toDouble();
    const double rate = std::max(0.1, parser.value("rate").toDouble());
    const double knots = parser.value("speed").toDouble();
    const auto period = std::chrono::duration<double>(1 / rate);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(parser.value("lifetime").toInt());
    const quint16 port = static_cast<quint16>(parser.value("port").toUInt());

    QUdpSocket socket;
    auto due = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < end) {
        if (!parser.isSet("silent")) {
            std::vector<int> ranges(static_cast<std::size_t>(beams));
            for (int i = 0; i < beams; ++i) ranges[static_cast<std::size_t>(i)] = RangeToSeabed(shape, i, depth);
            QByteArray record = SwathRecord(shape, ranges);
            if (parser.isSet("short")) record.truncate(256);
            if (parser.isSet("garbage")) {
                for (qsizetype i = 3; i < record.size(); ++i)
                    record[i] = static_cast<char>(QRandomGenerator::global()->bounded(256));
            }
            socket.writeDatagram(record, QHostAddress::LocalHost, port);
        }
        shape.ship = DirPosComputation(shape.ship, knots / 3600 / rate, shape.heading);
        std::this_thread::sleep_until(due += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period));
    }
    return 0;
}
