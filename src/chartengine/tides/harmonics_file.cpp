/*
 * Turns a harmonics file, read through libtcd, into station objects that need neither the file nor
 * the library afterwards. Read holds the process-wide lock from opening to closing, since the
 * helpers also ask the library about the file that is open. It copies the constituent table first,
 * then collects the numbers of the reference stations, and last reads those records in full. The
 * stations share the one table, which lives as long as any of them.
 */
#include "chartengine/tides/harmonics_file.h"

#include <QDir>
#include <memory>
#include <mutex>

#include <tcd.h>

namespace kestrova {
namespace {

constexpr char kTideDataFolder[] = "/usr/share/xtide";
constexpr double kMetresPerFoot = 0.3048;
// From this value up a direction counts as not stated, so 360 is still accepted.
constexpr int kNoDirection = 361;

/// The library keeps one open file for the whole process.
std::mutex& LibraryLock() {
    // Built once, on the first call, even when several threads make that call together.
    static std::mutex lock;
    return lock;
}

// Keeps the library's numbering: the constituent at index i here is number i there, and
// ReadStation relies on that when it stores i in a term.
std::shared_ptr<ConstituentTable> ReadConstituents(const DB_HEADER_PUBLIC& header) {
    auto table = std::make_shared<ConstituentTable>();
    table->first_year = header.start_year;
    table->constituents.resize(header.constituents);
    for (NV_U_INT32 i = 0; i < header.constituents; ++i) {
        ConstituentTable::Constituent& constituent = table->constituents[i];
        const auto number = static_cast<NV_INT32>(i);
        constituent.name = QString::fromLatin1(get_constituent(number));
        constituent.speed = get_speed(number);
        constituent.equilibrium.reserve(header.number_of_years);
        constituent.node_factor.reserve(header.number_of_years);
        // The library counts the years from the first of its table.
        for (NV_INT32 year = 0; year < static_cast<NV_INT32>(header.number_of_years); ++year) {
            constituent.equilibrium.push_back(get_equilibrium(number, year));
            constituent.node_factor.push_back(get_node_factor(number, year));
        }
    }
    return table;
}

// Gives none for a stream that lacks either direction and for units other than knots, knots^2,
// feet or meters. The caller must hold the library lock with the file open, because units and time
// zone are looked up there.
std::optional<HarmonicStation> ReadStation(const TIDE_RECORD& record, const DB_HEADER_PUBLIC& header,
                                           const std::shared_ptr<const ConstituentTable>& table) {
    const QString units = QString::fromLatin1(get_level_units(record.level_units));
    HarmonicStation station;
    // The prefix covers both "knots" and "knots^2"; the next line tells them apart.
    station.kind = units.startsWith(u"knots") ? StationKind::kStream : StationKind::kTide;
    station.squared_rate = units == u"knots^2";
    if (station.kind == StationKind::kStream) {
        if (record.max_direction >= kNoDirection || record.min_direction >= kNoDirection) return std::nullopt;
        station.flood_direction = record.max_direction;
        station.ebb_direction = record.min_direction;
    } else if (units != u"feet" && units != u"meters") {
        return std::nullopt;
    }
    // Heights in feet become metres, so a datum of 10 feet is stored as 3.048. The amplitudes take
    // the same factor, as they are summed with the datum; phases are angles and take none.
    const double scale = units == u"feet" ? kMetresPerFoot : 1.0;
    station.record = record.header.record_number;
    station.name = QString::fromLatin1(record.header.name);
    station.position = {.lat = record.header.latitude, .lon = record.header.longitude};
    station.datum = record.datum_offset * scale;
    station.time_zone = QString::fromLatin1(get_tzfile(record.header.tzfile));
    // ":Europe/London" becomes "Europe/London", the plain IANA form.
    if (station.time_zone.startsWith(u':')) station.time_zone.remove(0, 1);
    for (NV_U_INT32 i = 0; i < header.constituents; ++i) {
        // Amplitudes of 0, 0.5, 0 and 0.2 leave two terms, for constituents 1 and 3, so a term's
        // place in the list is not its constituent.
        if (record.amplitude[i] == 0) continue;
        station.terms.push_back({.constituent = i, .amplitude = record.amplitude[i] * scale, .phase = record.epoch[i]});
    }
    station.table = table;
    return station;
}

}  // namespace

std::optional<HarmonicsFile> HarmonicsFile::Read(const QString& path) {
    std::scoped_lock hold(LibraryLock());
    QByteArray name = QFile::encodeName(path);
    if (!QFileInfo(path).isFile() || !open_tide_db(name.data())) return std::nullopt;
    const DB_HEADER_PUBLIC header = get_tide_db_header();
    const std::shared_ptr<const ConstituentTable> table = ReadConstituents(header);
    HarmonicsFile file{.path = path, .table = table};
    TIDE_STATION_HEADER partial;
    std::vector<NV_INT32> references;
    for (NV_INT32 number = get_next_partial_tide_record(&partial); number >= 0;
         number = get_next_partial_tide_record(&partial)) {
        if (partial.record_type == REFERENCE_STATION) references.push_back(number);
    }
    // The record is large; one is enough.
    auto record = std::make_unique<TIDE_RECORD>();
    for (const NV_INT32 number : references) {
        // A record that cannot be read costs only that station; the rest of the file still loads.
        if (read_tide_record(number, record.get()) < 0) continue;
        if (auto station = ReadStation(*record, header, table)) {
            file.stations.push_back(std::make_shared<const HarmonicStation>(std::move(*station)));
        }
    }
    close_tide_db();
    return file;
}

QString HarmonicsFile::InstalledPath() {
    const QDir folder(QString::fromLatin1(kTideDataFolder));
    const QStringList files = folder.entryList({QStringLiteral("harmonics*.tcd")}, QDir::Files, QDir::Name);
    // The last by name, not by file time: of harmonics-a.tcd and harmonics-b.tcd the second is
    // taken.
    return files.isEmpty() ? QString() : folder.filePath(files.last());
}

}  // namespace kestrova
