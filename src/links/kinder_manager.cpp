/*
 * Keeps a folder of route files in step with the stored routes, in both directions, and tells the
 * planner which routes are active. Export and import both pair routes with files by file name,
 * compare dates in whole seconds and carry over the side that is newer. What has no partner is
 * judged by the list of earlier exchanges, which tells a deletion on the other side from something
 * new. A frame from the planner starts an import, while SwitchToPlanner and Tick send the active
 * routes. Failure texts pass through the shared LastError, where a later one replaces an earlier
 * one.
 */
#include "links/kinder_manager.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>

#include "core/settings/settings.h"
#include "core/state/route_buffers.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "platform/text.h"
#include "userdata/store/user_database.h"

namespace kestrova {
namespace {

using namespace std::chrono_literals;

/// How long the planner may take to answer a frame; a hung one only makes the answer late.
constexpr auto kReplyTimeOut = 5s;
/// Who changed a route last by at least this, wins.
constexpr std::int64_t kNewerSeconds = 5;
// Tab-separated text: the first line is the route folder, then one line for each route with its
// id, file name and date.
constexpr char kExchangedFile[] = "PlannerRoutes.lst";

// Id 0 stands for no stored route. The temporary route is left out too, so its label is not sent
// and an import does not delete it.
bool IsRoute(std::int32_t id) {
    return id != 0 && id != kTemporaryRouteId;
}

// Sets the access and modification times alike, in whole seconds, the unit in which ListRouteFiles
// reads them back.
bool SetFileTime(const QString& path, std::int64_t time) {
    const timespec times[2] = {{.tv_sec = time, .tv_nsec = 0}, {.tv_sec = time, .tv_nsec = 0}};
    return utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

}  // namespace

// The frame handler captures this, so the object must stay where it is while the channel lives.
// LocatePlanner reads the context and therefore runs after the members are set up.
KinderManager::KinderManager(Context context)
    : context_(std::move(context)),
      channel_(
          kPlannerName, [this](const ChannelFrame& frame) { return OnCopyData(frame); }, kReplyTimeOut) {
    LocatePlanner();
}

void KinderManager::LocatePlanner() {
    Installed = false;
    ProgramPath.clear();
    const QString program = context_.planner.program;
    if (program.isEmpty()) return;
    ProgramPath = QFileInfo(program).absoluteFilePath();
    const QFileInfo file(ProgramPath);
    Installed = file.isFile() && file.isExecutable();
    if (!Installed) return;
    const QString folder = context_.planner.route_folder;
    // A configured folder that does not exist is stored as empty, which RouteFolder passes on as
    // no folder.
    located_folder_ = !folder.isEmpty() && QFileInfo(folder).isDir() ? QFileInfo(folder).absoluteFilePath() : QString();
}

// Looked up anew on each call, so a changed setting counts from the next call. A folder from the
// settings is returned unchecked; HasRouteFolder tests that it exists.
QString KinderManager::RouteFolder() const {
    const QString& chosen = context_.settings.plotwell_route_folder;
    return chosen.isEmpty() ? located_folder_ : chosen;
}

bool KinderManager::CheckLibrary() {
    if (!Installed) {
        LastError = "Plotwell is not present on the system";
        return false;
    }
    if (!HasRouteFolder()) {
        LastError = "Cannot find the Plotwell route library";
        return false;
    }
    return true;
}

bool KinderManager::HasRouteFolder() const {
    return !RouteFolder().isEmpty() && QFileInfo(RouteFolder()).isDir();
}

StandardValues KinderManager::Standards() const {
    const Settings& settings = context_.settings;
    return {settings.wp_spd_std, settings.wp_index_std, settings.wp_turn_std};
}

// Refreshes WindowFound, which SendActiveRoutes relies on, so call this first when the planner may
// have come or gone.
bool KinderManager::FindPlannerWindow() {
    WindowFound = channel_.IsOffered();
    return WindowFound;
}

// Success means that a running planner was asked to come forward or that a new one was started,
// not that its window is in front. A refusal or a missing answer comes later, through
// report_error.
bool KinderManager::SwitchToPlanner() {
    if (!Installed) {
        LastError = "Plotwell is not present on the system";
        return false;
    }
    if (FindPlannerWindow()) {
        SendActiveRoutes();
        // The planner answers 1 once it is shown in front; a planner that does not answer could not be shown.
        channel_.Send({kShowId, {}}, [this](std::optional<std::int32_t> answer) {
            if (answer == 1 || !context_.report_error) return;
            context_.report_error(answer ? "Failed to bring running Plotwell instance to foreground"
                                         : "Failed to show running Plotwell instance");
        });
        return true;
    }
    if (!planner_.Start({.program = ProgramPath})) {
        LastError = "Failed to start Plotwell";
        return false;
    }
    // A planner just started has no endpoint yet, so the active routes wait for Tick. With 1, the
    // first tick that finds the endpoint sends them.
    PendingSend = 1;
    return true;
}

// A route that is unset, temporary or no longer stored goes out as an empty label, so the message
// still carries both places.
void KinderManager::SendActiveRoutes() {
    if (!WindowFound) return;
    const auto label_of = [this](const R_typ& route) {
        QString label;
        if (IsRoute(route.id)) GetRouteLabel(route.id, label);
        return label;
    };
    const RouteBuffers& routes = context_.routes;
    channel_.Send({kMessageId, ActiveRoutesMessage(label_of(routes.PrimaryRoute), label_of(routes.SecondaryRoute))});
}

// The answer speaks of the message, not of the import: a sound message gets 1 even when the import
// then fails, and the user is told of that failure here. Frames of another id, empty frames and
// unreadable ones get 0 without a prompt.
std::int32_t KinderManager::OnCopyData(const ChannelFrame& frame) {
    if (frame.id != kMessageId || frame.bytes.isEmpty()) return 0;
    std::optional<ActiveRoutes> active = ReadActiveRoutes(frame.bytes);
    if (!active) return 0;
    QString error = active->error;
    // A message that failed a check says nothing certain about the routes: nothing is imported on it.
    const bool sound = error.isEmpty();
    if (sound && !UpdateRoutesFromPlanner(active->primary, active->secondary)) error = TakeLastError();
    if (!error.isEmpty()) context_.prompts.Tell(PromptIcon::Error, "Plotwell data error", error);
    return sound ? 1 : 0;
}

bool KinderManager::GetRouteLabel(std::int32_t id, QString& label) {
    const std::optional<UserObjectRecord> route = context_.database.Object(ObjectKind::kRoute, id);
    if (!route) {
        LastError = "Could not find the specified route";
        return false;
    }
    // Reached only for a route that was found; on failure the caller's label keeps its old
    // content.
    label = MakeRouteLabel(id, route->name);
    return true;
}

// Builds the name from the id and name given, without asking the store. Without the folder it
// cannot fail, which is why the export and import loops ignore its result.
bool KinderManager::GetRouteFilePath(std::int32_t id, const QString& name, bool with_folder, QString& path) {
    if (with_folder && !HasRouteFolder()) {
        LastError = "Cannot find the Plotwell route library";
        return false;
    }
    const QString file = MakeRouteFileName(MakeRouteLabel(id, name));
    path = with_folder ? FilePath(file) : file;
    return true;
}

// Takes the file name from the route name inside the document, unlike GetRouteFilePath. The head
// is checked before the first route is indexed.
bool KinderManager::GetDocumentFilePath(const Json::Value& document, QString& path, bool with_folder) {
    if (with_folder && !HasRouteFolder()) {
        LastError = "Cannot find the Plotwell route library";
        return false;
    }
    if (const QString fault = CheckDocumentHead(document); !fault.isEmpty()) {
        LastError = fault;
        return false;
    }
    const QString file = MakeRouteFileName(TextOf(document["routes"][0]["route_name"]));
    path = with_folder ? FilePath(file) : file;
    return true;
}

bool KinderManager::ReadRouteFile(const QString& path, Json::Value& document) {
    // Cleared first, so that after a failure the caller holds a null document and not an earlier
    // one.
    document = Json::Value();
    if (!QFileInfo::exists(path)) {
        LastError = "Plotwell route file not found";
        return false;
    }
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    if (!bytes) {
        LastError = "Failed to open Plotwell route file";
        return false;
    }
    std::optional<Json::Value> parsed = ParseJson(*bytes);
    if (!parsed) {
        LastError = "Plotwell route file invalid format";
        return false;
    }
    document = std::move(*parsed);
    return true;
}

bool KinderManager::WriteRouteDocument(const Json::Value& document, const QString& path, std::int64_t time) {
    if (!CheckLibrary()) return false;
    // Written beside and renamed: the planner reads either the old file or the new one, never half of one.
    if (!SaveFile(path, StyledText(document))) return false;
    // Without this the file would carry the moment of writing: a route dated 1000 and written at
    // 5000 would look 4000 s newer in the folder, and the next import would take it back in.
    SetFileTime(path, time);
    return true;
}

// Builds the file from the stored route, not from anything in the info, which supplies just the
// date. Without an info the file is dated now.
bool KinderManager::WriteRouteFile(std::int32_t id, const std::optional<Kinder_RouteInfo>& info) {
    if (!CheckLibrary()) return false;
    const std::optional<StoredRoute> stored = ReadRoute(context_.database, id);
    if (!stored) {
        LastError = "Could not find the specified route";
        return false;
    }
    const std::optional<Json::Value> document = BuildRouteDocument(*stored, Standards(), false);
    if (!document) {
        LastError = "No waypoints found for route";
        return false;
    }
    QString path;
    if (!GetDocumentFilePath(*document, path, true)) return false;
    const std::int64_t time = info ? info->Time : QDateTime::currentSecsSinceEpoch();
    return WriteRouteDocument(*document, path, time);
}

// An empty path makes QDir list the current directory, so callers pass CheckLibrary first. The
// dates are cut to whole seconds, to compare with the route dates.
std::map<QString, std::int64_t> KinderManager::ListRouteFiles() const {
    std::map<QString, std::int64_t> files;
    const QDir folder(RouteFolder());
    const QString pattern = QString("*") + kRouteFileExtension;
    for (const QFileInfo& file :
         folder.entryInfoList({pattern}, QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive, QDir::Name)) {
        files[file.fileName()] = file.lastModified().toSecsSinceEpoch();
    }
    return files;
}

std::map<std::int32_t, KinderManager::Exchanged> KinderManager::ReadExchanged() const {
    std::map<std::int32_t, Exchanged> exchanged;
    const std::optional<QStringList> lines = ReadTextLines(context_.folder.Path(kExchangedFile));
    // The list belongs to one route folder: after a change of folder nothing is known to have been exchanged.
    if (!lines || lines->isEmpty() || lines->front() != RouteFolder()) return exchanged;
    for (const QString& line : lines->mid(1)) {
        const QStringList fields = line.split('\t');
        // A line that does not have exactly three fields, or whose numbers or file name do not
        // hold up, is skipped alone. Its route then counts as not yet exchanged, so a missing file
        // does not get it deleted. If an id appears twice, the later line wins.
        if (fields.size() != 3) continue;
        const auto id = ParseInt(fields[0]);
        bool ok = false;
        const std::int64_t time = fields[2].toLongLong(&ok);
        if (id && ok && IsPlainFileName(fields[1])) exchanged[*id] = {fields[1], time};
    }
    return exchanged;
}

// The folder goes first because ReadExchanged discards the whole list when that line differs from
// the current folder.
void KinderManager::WriteExchanged(const std::map<std::int32_t, Exchanged>& exchanged) const {
    QStringList lines{RouteFolder()};
    for (const auto& [id, entry] : exchanged) lines << Format("%d\t%s\t%lld", id, entry.file_name, entry.time);
    if (!SaveTextLines(context_.folder.Path(kExchangedFile), lines)) return;
}

// Each stored route claims its file from the listing. Files left unclaimed are deleted if an
// earlier exchange knew them, and then the missing or outdated files are written. One failure does
// not stop the rest, but makes the result false.
bool KinderManager::SyncRouteLibrary() {
    if (!CheckLibrary()) return false;
    std::map<QString, std::int64_t> files = ListRouteFiles();
    const std::optional<std::vector<UserObjectRecord>> routes = context_.database.Objects(ObjectKind::kRoute);
    if (!routes) {
        LastError = "Exception occurred while writing route file";
        return false;
    }
    const std::map<std::int32_t, Exchanged> known = ReadExchanged();
    // Built afresh and not copied from the known list, so entries of routes that are gone drop out
    // by themselves.
    std::map<std::int32_t, Exchanged> exchanged;
    std::vector<Kinder_RouteInfo> to_write;
    for (const UserObjectRecord& route : *routes) {
        QString name;
        GetRouteFilePath(route.id, route.name, false, name);
        const std::int64_t time = route.time;
        const auto file = files.find(name);
        if (file == files.end()) {
            to_write.push_back({time, route.id, name});
            continue;
        }
        // With a file dated 1000, a route dated 1005 is written again and one dated 1004 is not. A
        // file newer than its route also lands in the other branch and is left for the import.
        if (time - file->second >= kNewerSeconds) {
            to_write.push_back({time, route.id, name});
        } else {
            exchanged[route.id] = {name, time};
        }
        // What stays in the map after the loop is the set of files without a route, so a claimed
        // file must leave it.
        files.erase(file);
    }

    bool result = true;
    std::map<QString, std::int32_t> known_files;
    // Turned round to look up by file name, since a file left over has no route to give an id.
    for (const auto& [id, entry] : known) known_files[entry.file_name] = id;
    for (const auto& [name, time] : files) {
        // A file that was never exported is the planner's new route, which the next import takes in.
        const auto known_file = known_files.find(name);
        if (known_file == known_files.end()) continue;
        // A route whose file name has changed since the last exchange passes here too: the file
        // under the old name goes, and the new one is written below.
        if (!QFile::remove(FilePath(name))) {
            LastError = "Failed to delete one or more routes from Plotwell";
            result = false;
            // Still ours to delete, next time.
            exchanged.try_emplace(known_file->second, known.at(known_file->second));
        }
    }
    for (const Kinder_RouteInfo& info : to_write) {
        if (WriteRouteFile(info.RouteId, info)) {
            // Entered only after the file is written. Otherwise the next import would find a
            // listed route without a file and take it for deleted by the planner.
            exchanged[info.RouteId] = {info.FileName, info.Time};
        } else {
            LastError = "Failed to save one or more routes from Plotwell.\nReason: " + LastError;
            result = false;
        }
    }
    // Saved after partial failures as well, because the entries stand for what did succeed.
    WriteExchanged(exchanged);
    return result;
}

// Works in a fixed order: pair files with routes, delete what the planner deleted, import new and
// newer files, save the list, then activate. The labels are changed in place when an import
// renames their route, so activation must come last.
bool KinderManager::UpdateRoutesFromPlanner(QString& label1, QString& label2) {
    if (!CheckLibrary()) return false;
    UserDatabase& database = context_.database;
    const std::optional<std::vector<UserObjectRecord>> routes = database.Objects(ObjectKind::kRoute);
    if (!routes) {
        LastError = "Exception occurred while updating routes from Ketrell";
        return false;
    }
    std::map<QString, Kinder_RouteInfo> stored;
    std::optional<RouteExtent> extent;
    bool primary_found = false;
    for (const UserObjectRecord& route : *routes) {
        QString name;
        GetRouteFilePath(route.id, route.name, false, name);
        stored[name] = {route.time, route.id, name};
        if (!primary_found && !label1.isEmpty() && MakeRouteLabel(route.id, route.name) == label1) {
            primary_found = true;
            // The extent comes from the store first, for the case that the primary route's file is
            // not imported below.
            if (const std::optional<StoredRoute> primary = ReadRoute(database, route.id))
                extent = GetRouteExtent(*primary);
        }
    }

    std::vector<Kinder_RouteInfo> to_import;
    for (const auto& [name, time] : ListRouteFiles()) {
        const auto route = stored.find(name);
        if (route == stored.end()) {
            // Id 0 tells ImportRouteFile to store the file as a new route.
            to_import.push_back({time, 0, name});
            continue;
        }
        // The mirror of the export's test: a file at 1005 replaces a route at 1000, one at 1004
        // does not. Dates less than five seconds apart move nothing either way.
        if (time - route->second.Time >= kNewerSeconds) to_import.push_back({time, route->second.RouteId, name});
        // After the loop the map holds just the routes that have no file.
        stored.erase(route);
    }

    std::map<std::int32_t, Exchanged> exchanged = ReadExchanged();
    for (const auto& [name, route] : stored) {
        // Only a route that went to the planner, unchanged here since, and whose file the planner has deleted.
        const auto known = exchanged.find(route.RouteId);
        // A route exchanged at 1000 and edited here at 1010 fails the last test and is kept, and
        // the next export gives it a file again.
        const bool deleted_there = known != exchanged.end() && known->second.file_name == name &&
                                   route.Time - known->second.time < kNewerSeconds;
        if (!IsRoute(route.RouteId) || !deleted_there) continue;
        // If the store refuses, the entry stays, so the next import tries the deletion again.
        if (database.DeleteUserObject(route.RouteId) == RecordResult::kOk) exchanged.erase(known);
    }

    bool result = true;
    for (const Kinder_RouteInfo& info : to_import) {
        std::int32_t id = info.RouteId;
        QString old_label;
        QString new_label;
        std::optional<RouteExtent> imported_extent;
        if (!ImportRouteFile(FilePath(info.FileName), id, info, old_label, new_label, imported_extent)) {
            LastError = "Failed to save one or more routes from Plotwell.\nReason: " + LastError;
            result = false;
            continue;
        }
        if (!old_label.isEmpty() && !new_label.isEmpty()) {
            // The planner's message names a new route by the planner's own label, which the import
            // has just replaced. Without this swap the activation would be given a label that no
            // longer fits the stored route.
            if (old_label == label1) {
                label1 = new_label;
            } else if (old_label == label2) {
                label2 = new_label;
            }
        }
        QString label = new_label;
        // For a route that was already stored the import leaves both labels empty, so the label is
        // read from the store.
        if (label.isEmpty()) GetRouteLabel(id, label);
        // The import may have moved the primary route, so the extent read before it is out of
        // date.
        if (!label1.isEmpty() && label == label1) extent = imported_extent;
        if (const auto header = database.Object(ObjectKind::kRoute, id))
            exchanged[id] = {MakeRouteFileName(MakeRouteLabel(id, header->name)), header->time};
    }
    WriteExchanged(exchanged);
    // Runs even if some files failed, with the labels as they now stand; the extent is empty when
    // the primary route was not found.
    if (context_.apply_exchanged_route) context_.apply_exchanged_route(label1, label2, extent);
    return result;
}

// On entry the id is that of the route to replace, or 0; once the route is stored it holds the
// stored id. The labels are filled in only for a new route, which also gets its file renamed.
bool KinderManager::ImportRouteFile(const QString& path, std::int32_t& id, const Kinder_RouteInfo& info,
                                    QString& old_label, QString& new_label, std::optional<RouteExtent>& extent) {
    old_label.clear();
    new_label.clear();
    UserDatabase& database = context_.database;
    if (!database.IsOpen()) {
        LastError = "Database interface is uninitialized";
        return false;
    }
    Json::Value document;
    if (!ReadRouteFile(path, document)) return false;
    // Everything is checked before the store is touched: a file that is refused leaves the stored route as it was.
    if (const QString fault = ValidateRouteDocument(document); !fault.isEmpty()) {
        LastError = "Error in route to save: " + fault;
        return false;
    }
    if (document["routes"][0]["waypoints"].size() < 2) {
        LastError = "Cannot save a route with less than 2 waypoints.";
        return false;
    }

    std::optional<StoredRoute> previous = id != 0 ? ReadRoute(database, id) : std::nullopt;
    // A route that has gone from the store in the meantime is imported as a new one.
    if (!previous) id = 0;
    // Keeps the planner's text as it was read, before details and standard values are worked in;
    // the renamed file is made from this.
    const Json::Value copy = document;
    if (previous) {
        const std::optional<Json::Value> full = BuildRouteDocument(*previous, Standards(), true);
        if (full) {
            if (const QString fault = MergeRouteDetails(document, *full); !fault.isEmpty()) {
                LastError = fault;
                return false;
            }
        }
    }
    SetStandardValues(document);

    // Clamped because a plain cast would wrap: 4294967296 would become 0, whereas here it becomes
    // 4294967295, and a date before 1970 becomes 0.
    const auto time = static_cast<std::uint32_t>(std::clamp<std::int64_t>(info.Time, 0, UINT32_MAX));
    StoredRoute route = ToStoredRoute(document, id, time);
    if (previous) {
        // The route keeps its id, and with it its label and file; what the planner does not know of stays with it.
        route.header.type = previous->header.type;
        route.object_note = previous->object_note;
        for (const StoredCriticalPoint& point : previous->critical_points) {
            // The planner may have shortened the route. With a count of 5, points at waypoints 1
            // to 4 stay, while those at 0 or from 5 up are dropped.
            if (point.waypoint >= 1 && point.waypoint < route.Count()) route.critical_points.push_back(point);
        }
    }
    if (WriteRoute(database, route) != RecordResult::kOk) {
        LastError = "Failed to save route in the route store";
        return false;
    }
    id = route.header.id;
    extent = GetRouteExtent(route);
    // The file of a known route already has its proper name, so nothing is written back, and the
    // empty labels tell the caller that nothing was renamed.
    if (previous) return true;

    // A route that the planner made takes this program's name for its file: the label with the new id.
    old_label = TextOf(copy["routes"][0]["route_name"]);
    new_label = MakeRouteLabel(id, route.header.name);
    QString new_path;
    if (!GetRouteFilePath(id, route.header.name, true, new_path)) return false;
    Json::Value renamed = copy;
    renamed["routes"][0]["route_name"] = DocumentText(new_label);
    // Keeps the date of the planner's file, so that the new file and the stored route agree and
    // the next comparison moves neither.
    if (!WriteRouteDocument(renamed, new_path, info.Time)) {
        LastError = "Failed to save renamed route from Plotwell";
        return false;
    }
    // If the planner's file already had the new name, it has just been overwritten and must not be
    // removed. Otherwise the old file goes only after the new one is in place.
    if (QFileInfo(new_path) != QFileInfo(path) && !QFile::remove(path)) {
        LastError = "Failed to delete route from Plotwell";
        return false;
    }
    return true;
}

void KinderManager::Tick() {
    if (!Installed) return;
    // A planner that is up can send its active routes at any time, so the link stays connected to it.
    if (!channel_.IsConnected()) channel_.Reach();
    if (PendingSend <= 0) return;
    // The count falls only on ticks that find the endpoint, so a slow start does not use it up.
    // The look-up also sets WindowFound, without which SendActiveRoutes would return at once.
    if (FindPlannerWindow() && --PendingSend == 0) SendActiveRoutes();
}

}  // namespace kestrova
