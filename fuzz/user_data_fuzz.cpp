/// Damages the record files of a sound set of user data, then opens it as the program does at start and reads it all.
/// The input is a list of changes: a file, an offset in it and a byte. Opening must end in a readable set, or in a
/// failure that is reported; never in a crash.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <map>

#include "core/settings/settings.h"
#include "input_files.h"
#include "platform/clock.h"
#include "userdata/user_data.h"

namespace kestrova {
namespace {

GeoPoint At(double latitude, double longitude) {
    return ToGeoPoint(ToMinutePoint(LatLon{latitude, longitude}));
}

/// Every record file of the set, by name.
using Files = std::map<QString, QByteArray>;

Files ReadFiles(const QString& folder) {
    Files files;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files)) {
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly)) files[info.fileName()] = file.readAll();
    }
    return files;
}

void WriteFiles(const QString& folder, const Files& files) {
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (const auto& [name, bytes] : files) WriteFile(folder + '/' + name, bytes);
}

/// A route with notes and index lines, symbols, a line and a track: every file has records.
const Files& SoundFiles(const ProgramFolder& folder, const QString& data_folder) {
    static const Files kFiles = [&] {
        Settings settings;
        ManualClock clock;
        {
            UserData data(folder, settings, clock);
            if (!data.Open()) std::abort();
            const auto route = data.routes.Create({At(54, 10), At(54.1, 10.2), At(54.3, 10.1), At(54.2, 9.9)}, "R1");
            if (!route) std::abort();
            data.database.SetNote(*route, 2, "waypoint note");
            for (int i = 0; i < 5; ++i) {
                UserObjectRecord symbol = UserObjectRecord::Symbol(At(54 + i * 0.01, 10), 3 + i, 2, 1000 + i);
                data.database.AddObject(symbol, IdRange::kSymbol);
            }
            UserObjectRecord line = UserObjectRecord::Shape(ObjectKind::kLine, At(54, 10), At(54.2, 10.3), 1, 5);
            data.database.AddObject(line, IdRange::kLine);
            const auto track_point = [](int i) { return At(54 + i * 0.01, 10 + i * 0.02); };
            if (!data.own_track.StartTrack(track_point(0))) std::abort();
            data.database.Transact([&] {
                for (int i = 1; i < 30; ++i) data.own_track.AddPoint({.position = track_point(i), .speed = 50}, 0.1);
            });
            data.own_track.CloseTrack(track_point(29));
        }
        return ReadFiles(data_folder);
    }();
    return kFiles;
}

void ReadAll(UserData& data) {
    data.picture.Reload();
    for (const ObjectKind kind :
         {ObjectKind::kTrack, ObjectKind::kRoute, ObjectKind::kLine, ObjectKind::kSymbol, ObjectKind::kZone,
          ObjectKind::kField, ObjectKind::kPositionLine, ObjectKind::kCurrentArrow, ObjectKind::kIndexLine}) {
        for (const UserObjectRecord& object : data.database.Objects(kind).value_or(std::vector<UserObjectRecord>())) {
            data.database.Points(object.id);
            data.database.Notes(object.id);
            if (kind != ObjectKind::kRoute) continue;
            data.database.IndexLines(object.id);
            data.routes.ReadRouteInfoTags(object.id);
            for (const RouteDirection direction : {RouteDirection::kForward, RouteDirection::kReversed}) {
                R_typ route;
                if (data.routes.Load(route, object.id, direction)) data.routes.AsSailed(route);
            }
        }
    }
    data.database.InfoBytesFrom(0);
}

}  // namespace
}  // namespace kestrova

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    static const QTemporaryDir& kRoot = ScratchFolder("user_data");
    static const ProgramFolder kFolder(kRoot.path());
    static const QString kDataFolder = [] {
        // The set lives in a folder of its own below the program folder.
        Settings settings;
        ManualClock clock;
        UserData(kFolder, settings, clock).Open();
        for (const QFileInfo& info : QDir(kRoot.path()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (!QDir(info.filePath()).entryList({"*.dat"}).isEmpty()) return info.filePath();
        }
        return kRoot.path();
    }();
    Files files = SoundFiles(kFolder, kDataFolder);

    // Four bytes a change: which file, where in it (two bytes, scaled to its length) and the new byte.
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        auto file = files.begin();
        std::advance(file, data[i] % files.size());
        QByteArray& bytes = file->second;
        if (bytes.isEmpty()) continue;
        const std::size_t where = (data[i + 1] << 8 | data[i + 2]) * static_cast<std::size_t>(bytes.size()) >> 16;
        bytes[static_cast<qsizetype>(where)] = static_cast<char>(data[i + 3]);
    }
    // A short input cuts a file instead.
    if (size % 4 != 0 && size < 4) {
        auto file = files.begin();
        std::advance(file, data[0] % files.size());
        file->second.truncate(file->second.size() * data[size - 1] / 256);
    }
    WriteFiles(kDataFolder, files);

    Settings settings;
    ManualClock clock;
    UserData user_data(kFolder, settings, clock);
    if (user_data.Open()) ReadAll(user_data);
    return 0;
}
