/*
 * Keeps one route on disk as two files, a route list and a small description, and puts it back on
 * request. SaveRouteSnapshot replaces whatever snapshot there was; Info reads the description;
 * Restore imports the route list and swaps it for the stored route. The description ties the two
 * steps together: its id, operation and restored flag decide in OwnsId whether the old id still
 * belongs to the route. undo_available_ lives in memory only, while the files outlast the run.
 */
#include "userdata/exchange/route_snapshot.h"

#include <QFile>

#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/text.h"
#include "userdata/exchange/exchange_importer.h"
#include "userdata/exchange/route_writer.h"

namespace kestrova {
namespace {

constexpr const char* kInfoFile = "Data/RouteSnapshot.id";
constexpr const char* kRouteFile = "Data/RouteSnapshot.lst";
constexpr const char* kSection = "RouteSnapshot";

QString TextOf(RouteOperation operation) {
    // In the order of the enumerators. The texts are also saved in the description, and OwnsId
    // compares against "delete", so rewording that one changes how snapshots already on disk are
    // judged.
    constexpr std::array kTexts{"edit", "delete", "continue draw", "parallel index line edit"};
    return kTexts.at(static_cast<std::size_t>(operation));
}

}  // namespace

QString SnapshotInfo::UndoQuestion() const {
    if (route_name.isEmpty())
        return Format("Undo %s operation on the route with id '%d'?\nThe restored route will be selected.", operation,
                      route_id);
    return Format("Undo %s operation on the route '%s'?\nThe restored route will be selected.", operation, route_name);
}

RouteSnapshot::RouteSnapshot(ProgramFolder folder, UserDatabase& database, const RouteStore& routes,
                             const Settings& settings)
    : folder_(std::move(folder)), database_(database), routes_(routes), settings_(settings) {}

bool RouteSnapshot::SaveRouteSnapshot(const R_typ& route, RouteOperation operation) {
    if (route.id == 0 || route.Count() < 2) return false;
    if (!folder_.MakeFolder("Data")) return false;
    // The old description goes first: beside the new route file it would have another route replaced.
    QFile::remove(folder_.Path(kInfoFile));
    // The description is written only after the route file has been saved. If either fails, undo
    // is not available. A name that starts with "id: " is saved as empty, and UndoQuestion then
    // shows the id instead.
    undo_available_ = SaveFile(folder_.Path(kRouteFile), FormatRouteFile(route, routes_, RouteFileUse::kSnapshot)) &&
                      WriteInfo({route.id, route.name.startsWith("id: ") ? QString() : route.name, TextOf(operation)});
    return undo_available_;
}

bool RouteSnapshot::WriteInfo(const SnapshotInfo& info) const {
    IniFile ini(folder_.Path(kInfoFile));
    ini.WriteInteger(kSection, "route_num", info.route_id);
    ini.WriteString(kSection, "route_name", info.route_name);
    ini.WriteString(kSection, "route_operation", info.operation);
    ini.WriteBool(kSection, "route_restored", info.restored);
    return ini.Save();
}

std::optional<SnapshotInfo> RouteSnapshot::Info() const {
    const IniFile ini(folder_.Path(kInfoFile));
    // Both files are needed: a description without its route, or a route without its description,
    // counts as no snapshot.
    if (!ini.Exists() || !folder_.Exists(kRouteFile)) return std::nullopt;
    return SnapshotInfo{ini.ReadInteger(kSection, "route_num", 0), ini.ReadString(kSection, "route_name"),
                        ini.ReadString(kSection, "route_operation"), ini.ReadBool(kSection, "route_restored", false)};
}

// Tells whether Restore may delete what now holds the id. After an edit, the route found there is
// the edited one and may go. After a delete, a route found there is a newer one, unless the
// snapshot was already restored under this id.
bool RouteSnapshot::OwnsId(const SnapshotInfo& info) const {
    if (info.route_id == kTemporaryRouteId) return false;
    const std::optional<UserObjectRecord> holder = database_.Object(info.route_id);
    if (!holder) return true;
    // The id of a deleted route goes to the next one that is drawn.
    return holder->kind == ObjectKind::kRoute && (info.restored || info.operation != TextOf(RouteOperation::kDelete));
}

std::optional<std::int32_t> RouteSnapshot::Restore() {
    std::optional<SnapshotInfo> info = Info();
    if (!info || info->route_id == 0) return std::nullopt;
    ExchangeContent content =
        ExchangeImporter(database_, settings_).Read(folder_.Path(kRouteFile), ImportOptions::OneRoute());
    // One line that could not be read is enough to refuse, since a route with gaps must not
    // replace a whole one.
    if (content.objects.empty() || content.skipped_lines > 0 || content.objects.front().points.size() < 2) {
        return std::nullopt;
    }

    ExchangeObject& route = content.objects.front();
    const RecordResult result = database_.Transact([&] {
        if (OwnsId(*info)) {
            route.record.id = info->route_id;
            // Deleting and storing share the transaction, so the current route stays if the
            // snapshot cannot be stored.
            database_.DeleteUserObject(info->route_id);
        }
        info->route_id = StoreExchangeObject(database_, route);
    });
    if (result != RecordResult::kOk) return std::nullopt;
    // Saved with the id just given, so that another Restore replaces this route and does not add a
    // second copy.
    info->restored = true;
    WriteInfo(*info);
    undo_available_ = false;
    return info->route_id;
}

}  // namespace kestrova
