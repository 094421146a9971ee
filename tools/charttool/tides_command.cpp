/*
 * Predicts the high and low waters at the tide station nearest a position. TidesCommand reads the
 * harmonics file, TideStations adds the stations of the installed charts to those of the file, and
 * NearestTideStation picks one. The predicted events are printed as JSON lines in UTC. The charted
 * stations are built with the file's table, so without a readable file there is no prediction even
 * where charts carry stations.
 */
#include <QCommandLineParser>
#include <QJsonObject>
#include <QTimeZone>
#include <cmath>
#include <cstdio>

#include "chartengine/store/chart_library.h"
#include "chartengine/tides/harmonics_file.h"
#include "charttool/commands.h"
#include "chartview/tide_stations.h"
#include "geo/geodesy.h"

namespace kestrova {
namespace {

/// The published stations, then those that the installed charts carry themselves.
std::vector<HarmonicStationPtr> TideStations(const HarmonicsFile& file, const ChartLibrary& library) {
    std::vector<HarmonicStationPtr> stations = file.stations;
    for (const DatabaseInfo& info : library.List()) {
        const ChartDatabasePtr database = library.Open(info.name);
        // A database that does not open is passed over, and its stations are missing from the
        // choice.
        if (!database) continue;
        for (const TMapTidePort& port : ChartedStations(*database, file.table)) stations.push_back(port.station);
    }
    return stations;
}

// Returns null when the list has no station of the tide kind.
HarmonicStationPtr NearestTideStation(const std::vector<HarmonicStationPtr>& stations, GeoPoint position) {
    HarmonicStationPtr nearest;
    double least = 0;
    for (const HarmonicStationPtr& station : stations) {
        if (station->kind != StationKind::kTide) continue;
        const double distance = InvPosComputation(position, ToGeoPoint(station->position)).distance;
        // At equal distance the later station wins. The charted stations stand last in the list,
        // so one at the same place as a published station is preferred.
        if (!nearest || distance <= least) {
            least = distance;
            nearest = station;
        }
    }
    return nearest;
}

}  // namespace

int TidesCommand(const ChartLibrary& library, const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOptions({{"near", "Where the station is looked for.", "LAT,LON"},
                       {"from", "First day, UTC.", "YYYY-MM-DD"},
                       {"days", "Number of days.", "N"}});
    if (!parser.parse(QStringList{"tides"} + arguments)) return kBadUsage;
    const auto near = ParsePosition(parser.value("near"));
    const QDate from = QDate::fromString(parser.value("from"), Qt::ISODate);
    bool is_number = false;
    const int days = parser.value("days").toInt(&is_number);
    // toInt gives 0 for text that is no number; the flag and the lower limit both refuse it.
    if (!near || !from.isValid() || !is_number || days < 1 || days > 3660) return kBadUsage;

    const QString path = HarmonicsFile::InstalledPath();
    const std::optional<HarmonicsFile> file = path.isEmpty() ? std::nullopt : HarmonicsFile::Read(path);
    const HarmonicStationPtr station = file ? NearestTideStation(TideStations(*file, library), *near) : nullptr;
    if (!station) {
        std::fputs("No tide data is installed.\n", stderr);
        return EXIT_FAILURE;
    }
    // The span runs from midnight UTC: one day from 2024-03-01 ends at 00:00 on 2024-03-02.
    const QDateTime start(from, QTime(0, 0), QTimeZone::utc());
    for (const TideEvent& event : PredictEvents(*station, start, start.addDays(days))) {
        PrintJsonLine({{"station", station->name},
                       {"time", event.time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"))},
                       {"height", std::round(event.value * 1000) / 1000},
                       {"kind", event.high ? "high" : "low"}});
    }
    return EXIT_SUCCESS;
}

}  // namespace kestrova
