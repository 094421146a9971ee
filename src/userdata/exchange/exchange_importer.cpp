/*
 * Turns a parsed route list file into records of the user database and tallies what was kept. Read
 * parses and selects the objects, InsertUserObject settles each one against an object that already
 * starts at its position, and StoreExchangeObject writes the record with its points, notes and
 * index lines. An object older than its rival is handed back in the report, unless it may lie
 * beside it, and Resolve stores or drops it once the operator has answered. All storing goes
 * through Transact, so a report grows by a whole transaction or by one error.
 */
#include "userdata/exchange/exchange_importer.h"

#include <QFileInfo>

#include "core/settings/settings.h"
#include "platform/files.h"
#include "platform/text.h"
#include "userdata/objects/path_upkeep.h"
#include "userdata/routes/stored_route.h"

namespace kestrova {
namespace {

/// The file's time to the minute, and one second, as a date in a name gives it.
std::int64_t TimeOfFile(const QFileInfo& file) {
    // Seconds are cut so that this compares equal to a date from a name, which DatePrefix gives
    // with second 1: 125 becomes 121. InsertUserObject takes equal times as the sign of a repeated
    // import.
    return file.lastModified().toSecsSinceEpoch() / 60 * 60 + 1;
}

// A name the console made up from an id ("id: 7") stands for no route but that one. A name that only holds the
// letters further in, as "Madrid: north" does, is the operator's own.
QString InteractiveName(QString name, const QFileInfo& file) {
    if (!name.isEmpty() && !name.startsWith("id: ")) return name;
    name = file.fileName().remove(".lst", Qt::CaseInsensitive);
    return name.contains("RouteSnapshot") ? QString() : name.left(kMaxObjectNameLength);
}

void StoreAndCount(UserDatabase& database, const ExchangeObject& object, ImportReport& report) {
    const std::int32_t id = StoreExchangeObject(database, object);
    if (id == 0) return;
    switch (object.group) {
        case ExchangeGroup::kTracks: ++report.tracks; break;
        case ExchangeGroup::kSymbols: ++report.symbols; break;
        case ExchangeGroup::kLines: ++report.lines; break;
        case ExchangeGroup::kRoutes:
            // The increment sits in the test, so only the first route stored leaves its id and
            // name in the report.
            if (report.routes++ > 0) break;
            report.route_id = id;
            report.route_name = object.record.name;
    }
}

}  // namespace

QString ImportReport::Summary() const {
    return Format("routes:%d tracks:%d symbols:%d lines:%d error:%d", routes, tracks, symbols, lines, errors);
}

std::optional<QString> ImportReport::RouteMessage(const QString& path, const QString& imported_text,
                                                  const QString& empty_text) const {
    if (routes == 0) return Format("%s '%s'", empty_text, path);
    if (path.contains("RouteSnapshot")) return std::nullopt;
    return Format("%s '%s'", imported_text, route_name);
}

std::int32_t StoreExchangeObject(UserDatabase& database, const ExchangeObject& object) {
    // This copy receives the new id from AddObject. Points, notes and index lines are filed under
    // that id, so they are written afterwards.
    UserObjectRecord record = object.record;
    const bool is_route = record.kind == ObjectKind::kRoute;
    if (is_route) {
        // The header's count and length give way to those of the route that the points really
        // make.
        const StoredRoute route = AssembleRoute(record, object.points, {}, {});
        record.count = static_cast<std::uint16_t>(route.Count());
        record.SetLengthMiles(route.LengthMiles());
    }
    if (record.id != 0) {
        database.AddObjectWithId(record, OnClash::kMoveNorth);
    } else {
        database.AddObject(record, is_route ? IdRange::kRoute : IdRange::kImported, OnClash::kMoveNorth);
    }
    if (!object.points.empty()) database.ReplacePoints(record.id, object.points);
    if (!object.notes.empty()) database.ReplaceNotes(record.id, object.notes);
    for (const IndexLine& line : object.index_lines) {
        UserObjectRecord attached = line.ToRecord(record.id);
        database.AddObject(attached, IdRange::kSymbol);
    }
    // TidyPath may remove a path that is too short, which is why the id is looked up once more
    // before it is returned.
    if (record.HasPoints() && !is_route) TidyPath(database, record.id);
    return database.Object(record.id) ? record.id : 0;
}

ExchangeContent ExchangeImporter::Read(const QString& path, const ImportOptions& options) const {
    const QFileInfo file(path);
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    if (!bytes) return {.unreadable = true};
    ExchangeContent content = ParseRouteExchangeFile(*bytes, TimeOfFile(file), settings_.time_zone);

    std::set<ExchangeGroup> wanted = options.groups;
    std::vector<ExchangeObject> selected;
    for (ExchangeObject& object : content.objects) {
        if (!wanted.contains(object.group)) continue;
        if (options.interactive && object.record.kind <= ObjectKind::kRoute) {
            // Once the first route is taken, its group is no longer wanted, so the test above
            // passes over the file's later routes; tracks likewise.
            wanted.erase(object.group);
            object.record.name = InteractiveName(object.record.name, file);
            object.move_on_clash = true;
        }
        selected.push_back(std::move(object));
    }
    content.objects = std::move(selected);
    return content;
}

ImportReport ExchangeImporter::ReadRouteExchangeFile(const QString& path, const ImportOptions& options) {
    const ExchangeContent content = Read(path, options);
    ImportReport report{.skipped_lines = content.skipped_lines, .unreadable = content.unreadable};
    if (content.unreadable) return report;
    Transact(report, [&](ImportReport& counts) {
        for (const ExchangeObject& object : content.objects) InsertUserObject(object, counts);
    });
    return report;
}

void ExchangeImporter::InsertUserObject(const ExchangeObject& object, ImportReport& report) {
    const UserObjectRecord& record = object.record;
    const std::optional<UserObjectRecord> rival = database_.ObjectStartingAt(record.kind, record.start);
    const bool never_replaces = object.move_on_clash && record.kind <= ObjectKind::kRoute;
    // Against a rival of time 181, an object of 121 goes to the older list and one of 241 replaces
    // the rival. One of 181 is dropped as a repeat, unless it moves on a clash: then it is stored
    // beside the rival.
    if (rival && !never_replaces) {
        if (record.time < rival->time) return report.older.push_back(object);
        if (record.time == rival->time && !object.move_on_clash) return;
        if (record.time > rival->time) database_.DeleteUserObject(rival->id);
    }
    StoreAndCount(database_, object, report);
}

void ExchangeImporter::Resolve(const ExchangeObject& older, bool replace, ImportReport& report) {
    if (!replace && !older.move_on_clash) return;
    Transact(report, [&](ImportReport& counts) {
        // Looked up afresh, because an earlier Resolve may have put another object in the rival's
        // place.
        const auto rival = database_.ObjectStartingAt(older.record.kind, older.record.start);
        if (rival && replace) database_.DeleteUserObject(rival->id);
        StoreAndCount(database_, older, counts);
    });
}

void ExchangeImporter::Transact(ImportReport& report, const std::function<void(ImportReport&)>& changes) {
    ImportReport counts;
    if (database_.Transact([&] { changes(counts); }) != RecordResult::kOk) {
        ++report.errors;
        return;
    }
    // Must come before the counts are added: afterwards routes would no longer tell whether the
    // report already had its first route.
    if (report.routes == 0) {
        report.route_id = counts.route_id;
        report.route_name = counts.route_name;
    }
    report.routes += counts.routes;
    report.tracks += counts.tracks;
    report.symbols += counts.symbols;
    report.lines += counts.lines;
    std::ranges::move(counts.older, std::back_inserter(report.older));
}

}  // namespace kestrova
