// archivework FOLDER --work SEED [ROUNDS] | --list
//
// Does what the Data page does, over and over, on the user data of a program folder, for the fault trials that kill
// it: records depths, stores marks, exports them to backup archives, deletes some with an archive, imports an archive
// into data set F and takes a file's objects away again. Each step is told on standard output once it has been done,
// so that what was reported saved can be checked after a kill. --list tells what is stored.

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <random>
#include <set>

#include "core/settings/settings.h"
#include "geo/geodesy.h"
#include "platform/clock.h"
#include "userdata/depths/depth_grid.h"
#include "userdata/exchange/imported_files.h"
#include "userdata/exchange/transfer_archive.h"
#include "userdata/user_data.h"

namespace kestrova {
namespace {

// Round n writes export-(n % 3).zip, so a name comes round again after three rounds and its
// archive is replaced.
constexpr int kExports = 3;
constexpr std::size_t kExported = 6;
constexpr int kDeleteEvery = 4;
constexpr int kRemoveEvery = 2;

// The flush matters: output to a pipe or file is buffered, and a kill would take with it lines
// whose work was already done.
void Tell(const QString& line) {
    std::fputs(qPrintable(line + '\n'), stdout);
    std::fflush(stdout);
}

QString Ids(const std::vector<std::int32_t>& ids) {
    QStringList words;
    for (const std::int32_t id : ids) words << QString::number(id);
    return words.join(' ');
}

// A failed read gives the same empty list as a database without symbols; Round then selects from
// id 0 up and DeleteOldest does nothing.
std::vector<std::int32_t> SymbolIds(const UserDatabase& database) {
    std::vector<std::int32_t> ids;
    for (const UserObjectRecord& symbol :
         database.Objects(ObjectKind::kSymbol).value_or(std::vector<UserObjectRecord>{}))
        ids.push_back(symbol.id);
    return ids;
}

class Worker {
public:
    Worker(const QString& folder, unsigned seed) : folder_(folder), random_(seed), data_(folder_, settings_, clock_) {}

    bool Open() { return data_.Open(); }

    void List() {
        // The numbers stand in the order of Sound's line, tile row and column but cell column and
        // row, so the two can be matched.
        data_.seabed.VisitDepthCells(GeoRect::World(), true, [](const DepthPoint& point) {
            Tell(QStringLiteral("cell %1 %2 %3 %4")
                     .arg(point.tile.row)
                     .arg(point.tile.column)
                     .arg(point.cell.column)
                     .arg(point.cell.row));
        });
        Tell("A " + Ids(SymbolIds(data_.database)));
        data_.OpenUserDataSet(DataSet::kF);
        Tell("F " + Ids(SymbolIds(data_.database)));
    }

    void Round(int round) {
        Sound();
        Mark();
        const QString archive = folder_.Path(QStringLiteral("Data/export-%1.zip").arg(round % kExports));
        // The newest marks, as an operator exports the day's work.
        const std::vector<std::int32_t> ids = SymbolIds(data_.database);
        // With ids 1 to 9 this is ids[3] = 4, and 4 to 9 are exported; with six marks or fewer it
        // is 0, which shuts out no id from 0 up. It counts on the list ascending by id.
        const std::int32_t first = ids.size() > kExported ? ids[ids.size() - kExported] : 0;
        BackupSelection newest{.symbols = true,
                               .wanted = [first](const UserObjectRecord& object) { return object.id >= first; }};
        if (WriteBackupArchive(data_.database, newest, archive)) Tell("exported " + archive);
        if (round % kDeleteEvery == 0) DeleteOldest();
        Import(archive, round);
    }

private:
    // Braces fix the order of the draws, latitude before longitude, so a seed gives the same
    // points again as long as the same steps succeed.
    GeoPoint Anywhere() {
        std::uniform_real_distribution<double> lat(54.0, 54.2), lon(10.0, 10.3);
        return ToGeoPoint(ToMinutePoint(LatLon{lat(random_), lon(random_)}));
    }

    void Sound() {
        const DepthGridGeometry& geometry = GeometryOf(settings_.DepthGridInUse());
        const GeoPoint at = Anywhere();
        const TileIndex tile = TileOf(at, geometry.tile_size);
        const GridPosition cell = GridPositionOf(at, tile, 0, geometry.cell_size, geometry);
        SeabedTiles& seabed = data_.seabed;
        if (!seabed.SelectDepthTile(true, seabed.Dirty(), tile.row, tile.column)) return;
        // The depth lies from 100 to 499: a draw of 1234 leaves 34 and gives 134. Column and row
        // must stay below 256 to survive the casts.
        seabed.Cell(cell) = {static_cast<std::uint8_t>(cell.column), static_cast<std::uint8_t>(cell.row),
                             static_cast<std::uint16_t>(100 + random_() % 400), 1};
        seabed.SetDirty(true);
        // Selecting the same tile again, now with the save flag set, writes the cell out. A tile
        // still dirty afterwards was not saved, so nothing is told.
        if (!seabed.SelectDepthTile(false, true, tile.row, tile.column) || seabed.Dirty()) return;
        Tell(QStringLiteral("sounded %1 %2 %3 %4").arg(tile.row).arg(tile.column).arg(cell.column).arg(cell.row));
    }

    void Mark() {
        UserObjectRecord symbol = UserObjectRecord::Symbol(Anywhere(), 7, 1, 1'700'000'000);
        if (data_.database.AddObject(symbol, IdRange::kSymbol) == RecordResult::kOk)
            Tell("saved " + QString::number(symbol.id));
    }

    void DeleteOldest() {
        std::vector<std::int32_t> ids = SymbolIds(data_.database);
        // This may only shorten the list: a plain resize to 2 would pad a single mark with id 0.
        ids.resize(std::min<std::size_t>(ids.size(), 2));
        if (ids.empty()) return;
        // Told before the work, unlike the other steps' closing lines: if a kill comes before
        // "deleted", these marks may be there or gone.
        Tell("deleting " + Ids(ids));
        const std::set<std::int32_t> doomed(ids.begin(), ids.end());
        BackupSelection selection{.symbols = true, .wanted = [&doomed](const UserObjectRecord& object) {
                                      return doomed.contains(object.id);
                                  }};
        if (WriteBackupArchive(data_.database, selection, folder_.Path("Data/deleted.zip"), true))
            Tell("deleted " + Ids(ids));
    }

    void Import(const QString& archive, int round) {
        if (!data_.OpenUserDataSet(DataSet::kF)) return;
        ImportedFiles files(folder_);
        const QString entry = files.EntryOf(archive);
        std::vector<std::int32_t> changed;
        // Gathers the ids that the import touches. It is connected after the switch to F and cut
        // before the removal below, so neither adds to the list; the lambda refers to a local, so
        // the connection must not outlive this call.
        const auto noting =
            QObject::connect(&data_.database, &UserDatabase::Changed, [&](const ObjectChanges& changes) {
                for (const auto& change : changes) changed.push_back(change.first);
            });
        Tell("importing " + entry);
        const BackupReport report = ReadBackupArchive(data_.database, archive, {.symbols = true});
        QObject::disconnect(noting);
        if (report.code == ImportResultCode::kNone &&
            files.NoteImport(entry, ImportedFiles::StoredObjects(data_.database, changed)))
            Tell("imported " + entry + ' ' + Ids(changed));
        if (round % kRemoveEvery == 0) {
            const QString oldest =
                files.EntryOf(folder_.Path(QStringLiteral("Data/export-%1.zip").arg((round + 1) % kExports)));
            Tell("removing " + oldest);
            if (files.DeleteObjectsOf(data_.database, {oldest})) Tell("removed " + oldest);
        }
        // Mark, the export and DeleteOldest work on whichever data set is open, so A has to be
        // back before the next round.
        data_.OpenUserDataSet(DataSet::kA);
    }

    // Members are built in this order, and data_ is constructed from the folder, settings and
    // clock, so it has to stay below them.
    ProgramFolder folder_;
    std::mt19937 random_;
    Settings settings_;
    SystemClock clock_;
    UserData data_;
};

}  // namespace
}  // namespace kestrova

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3 || (arguments[2] != "--list" && (arguments[2] != "--work" || arguments.size() < 4))) {
        std::fputs("usage: archivework FOLDER --work SEED [ROUNDS] | --list\n", stderr);
        return 2;
    }
    kestrova::ProgramFolder(arguments[1]).MakeFolder("Data");
    kestrova::Worker worker(arguments[1], arguments.size() > 3 ? arguments[3].toUInt() : 0);
    if (!worker.Open()) {
        std::fputs("archivework: the user data cannot be opened\n", stderr);
        return 1;
    }
    if (arguments[2] == "--list") {
        worker.List();
        return 0;
    }
    // It stops by itself, after a day's work at most.
    constexpr int kMostRounds = 100'000;
    // Text that is not a number reads as 0, and then no round is run.
    const int rounds = arguments.size() > 4 ? arguments[4].toInt() : kMostRounds;
    for (int round = 1; round <= rounds; ++round) worker.Round(round);
    return 0;
}
