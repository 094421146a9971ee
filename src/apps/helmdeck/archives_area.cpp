/*
 * Moves user objects and recorded depths out to zip archives, in from zip or list files, to the
 * other console, or away. A request that needs an area is parked while the operator picks two
 * corners; the pick stores the box and runs the request, and the other requests run at once.
 * Depths and objects take separate branches throughout, and a request that includes depths handles
 * the depths alone. Work that waits for a dialog goes on in a callback, so requests and paths are
 * captured by value. The picked box is shared state: it must be set or cleared before a request
 * runs.
 */
#include "apps/helmdeck/archives_area.h"

#include <QCursor>
#include <QFileInfo>

#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/data_area.h"
#include "apps/helmdeck/depths_area.h"
#include "apps/helmdeck/route_windows_area.h"
#include "apps/helmdeck/station_area.h"
#include "core/text/formatting.h"
#include "core/time/ship_time.h"
#include "geo/position.h"
#include "platform/date_time.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/zip_archive.h"
#include "userdata/exchange/backup_summary.h"
#include "userdata/exchange/exchange_reader.h"
#include "userdata/picture/object_filter.h"
#include "widgets/windows/file_chooser.h"

namespace kestrova {
namespace {

/// The ids of the objects that the database stores or changes while it lives.
class ChangedObjects {
public:
    // The slot captures this object's address, which is why the class can be neither copied nor
    // left connected after its end.
    explicit ChangedObjects(UserDatabase& database)
        : connection_(QObject::connect(&database, &UserDatabase::Changed, [this](const ObjectChanges& changes) {
              // Ids are appended as they are announced and never merged: an object stored and then
              // changed again stands here twice.
              for (const auto& change : changes) ids_.push_back(change.first);
          })) {}
    // A copy would get no ids of its own, since the slot fills the first object, and its
    // destructor would cut the shared connection.
    ChangedObjects(const ChangedObjects&) = delete;
    ChangedObjects& operator=(const ChangedObjects&) = delete;
    // Without this, the next change in the database would write into a list that no longer exists.
    ~ChangedObjects() { QObject::disconnect(connection_); }

    const std::vector<std::int32_t>& Ids() const { return ids_; }

private:
    // Stands before the connection so that the list exists before the first change can arrive.
    std::vector<std::int32_t> ids_;
    QMetaObject::Connection connection_;
};

// Both ways use this name: the export stores the depths under it and the import looks for it.
// Changing it cuts off the depth archives already written.
constexpr char kDepthMember[] = "grivlv.dat";
constexpr char kBackupTitle[] = "Kestrova backup";

// The corners may be clicked in any order. Latitudes 3300 and 3240 give a box from 3240 to 3300,
// whichever came first, and longitudes are sorted the same way.
MinuteBox BoxOf(GeoPoint first, GeoPoint second) {
    const MinutePoint a = ToMinutePoint(first);
    const MinutePoint b = ToMinutePoint(second);
    return {std::min(a.lat, b.lat), std::max(a.lat, b.lat), std::min(a.lon, b.lon), std::max(a.lon, b.lon)};
}

// No box means no limit, so the depth calls can pass the area on without a case of their own for
// the whole world.
GeoRect RectOf(const std::optional<MinuteBox>& box) {
    if (!box) return GeoRect::World();
    const GeoPoint south_west = ToGeoPoint(MinutePoint{box->west, box->south});
    const GeoPoint north_east = ToGeoPoint(MinutePoint{box->east, box->north});
    return {south_west.La, south_west.Fi, north_east.La, north_east.Fi};
}

}  // namespace

ArchivesArea::ArchivesArea(Console& console, DataArea& data, ChartArea& chart, DepthsArea& depths, StationArea& station,
                           RouteWindowsArea& route_windows)
    : console_(console),
      data_(data),
      chart_(chart),
      depths_(depths),
      station_(station),
      route_windows_(route_windows),
      pick_tool_(console.interaction, [this](GeoPoint first, GeoPoint second) {
          // Corners that arrive with no request parked only switch the tool off.
          if (!waiting_) return EndAreaPick();
          area_ = BoxOf(first, second);
          // A copy, because ending the pick resets the parked request while this one is still
          // needed.
          const DataRequest request = *waiting_;
          // Delete goes on taking areas, one after the other.
          if (request.operation != DataOperation::kDelete) EndAreaPick();
          // The box has to be stored by now: the selection and the depth export read it from the
          // member, not from the request.
          Run(request);
      }) {
    chart.tools.Add(ToolPlace::kAreaPick, pick_tool_);
}

// Drops the parked request but leaves the picked box alone, since the request that ended the pick
// is about to run with it.
void ArchivesArea::EndAreaPick() {
    pick_tool_.Cancel();
    waiting_.reset();
}

void ArchivesArea::Execute(const DataRequest& request) {
    InteractionState& interaction = console_.interaction;
    // The area is still being picked: the work goes on once it has been, and the operator knows the buttons now.
    if (interaction.AreaPickOn) {
        // A second press during a pick takes the hint off and does nothing else; the request it
        // brings is dropped in favour of the parked one.
        interaction.AreaPickHint = false;
        return;
    }
    // Otherwise the box of an earlier request would silently limit this one.
    area_.reset();
    if (!request.limited_area) return Run(request);
    const bool deleting = request.operation == DataOperation::kDelete;
    // Only a deletion shows the hint, and only when hints are switched on; refusing the prompt
    // takes it off again.
    if (deleting && console_.settings.hints) interaction.AreaPickHint = true;
    QString text = console_.language.Messages()[MessageText::kPickArea];
    // Stands in when the chosen language has no text for this message.
    if (text.isEmpty()) text = "Click two corners of the area on the chart; the right button gives up.";
    console_.prompts.Show({"Area", text, PromptIcon::Warning, PromptButtons::OkCancel},
                          [this, request, &interaction](PromptAnswer answer) {
                              if (answer != PromptAnswer::Ok) {
                                  interaction.AreaPickHint = false;
                                  return;
                              }
                              // The pick begins only on Ok. The prompt's answer may come after
                              // Execute has returned, so the request is held by value.
                              interaction.AreaPickOn = true;
                              waiting_ = request;
                          });
}

void ArchivesArea::Run(const DataRequest& request) {
    SeabedTiles& seabed = data_.user_data.seabed;
    // Depths still waiting in the current tile are flushed first, before the operation reads,
    // deletes or adds to them.
    if (request.Has(DataKind::kDepths) && seabed.Dirty()) seabed.FlushDepthTile();
    const QString data_folder = console_.folder.Path("Data");
    switch (request.operation) {
        case DataOperation::kExport:
            FileChooser::Choose(
                console_.form,
                {.mode = FileRequest::Mode::kSave, .title = "Export", .folder = data_folder, .patterns = {"*.zip"}},
                [this, request](QString path) {
                    // A name typed as "trip" becomes "trip.zip", while "TRIP.ZIP" is kept because
                    // case is ignored. The path is taken by value so that it can be extended here.
                    if (!path.contains(".zip", Qt::CaseInsensitive)) path += ".zip";
                    Export(request, path);
                });
            return;
        case DataOperation::kImport:
            FileChooser::Choose(console_.form,
                                {.mode = FileRequest::Mode::kOpen,
                                 .title = "Import",
                                 .folder = data_folder,
                                 .types = {{"Kestrova data", "*.zip"}, {"ZURId text data", "*.lst"}}},
                                [this, request](const QString& path) { Import(request, path); });
            return;
        case DataOperation::kSend: return Send(request);
        case DataOperation::kDelete: return Delete(request);
    }
}

// Turns the request into what the archive functions take: the kinds, the picked box if any, and
// for the outgoing operations a test for each object.
BackupSelection ArchivesArea::SelectionOf(const DataRequest& request) const {
    BackupSelection selection{.tracks = request.Has(DataKind::kTracks),
                              .routes = request.Has(DataKind::kRoutes),
                              .symbols = request.Has(DataKind::kSymbols),
                              .lines = request.Has(DataKind::kLines),
                              .area = area_};
    // An import is limited by kind and area alone. The shown-only and date tests are left unset,
    // for they pick among objects already stored here.
    if (request.operation == DataOperation::kImport) return selection;
    const Settings& settings = console_.settings;
    if (request.shown_only) {
        // The id is read now and kept in the test, which therefore doesn't follow a later change
        // of the edited route.
        const std::int32_t route = console_.routes.EditRoute().id;
        const ObjectFilter filter(settings, console_.clock, data_.user_data.marked_tracks);
        selection.wanted = [route, filter](const UserObjectRecord& object) {
            // The display filter isn't asked about routes: of these, only the one being edited
            // counts as shown.
            return object.kind == ObjectKind::kRoute ? object.id == route : filter.Shows(object);
        };
    } else {
        // The cutoff is the first moment of the chosen day in the ship's time zone. An object
        // stamped exactly at that midnight is taken, one a second earlier is not.
        const std::int64_t after =
            DateToTimeT(ToDayCount(QDateTime(request.copy_after, QTime(0, 0))), settings.time_zone);
        selection.wanted = [after](const UserObjectRecord& object) { return object.time >= after; };
    }
    return selection;
}

// Works in two steps: the seabed store writes its records to its own export file, and that file's
// bytes then become the single member of the archive.
std::optional<int> ArchivesArea::ExportDepths(const DataRequest&, const QString& zip_path) {
    SeabedTiles& seabed = data_.user_data.seabed;
    const int count = seabed.DrawDepthData(RectOf(area_), DepthDataMode::kRecordExport);
    // A negative count means failure. Zero is a valid result and still yields an archive and a
    // count of 0.
    if (count < 0) return std::nullopt;
    const std::optional<QByteArray> dump = ReadWholeFile(seabed.ExportPath());
    if (!dump || !SaveZip(zip_path, {{kDepthMember, *dump}})) return std::nullopt;
    return count;
}

void ArchivesArea::Export(const DataRequest& request, const QString& path) {
    if (request.Has(DataKind::kDepths)) {
        const std::optional<int> count = ExportDepths(request, path);
        // The empty text makes Report show its error, and no summary is written beside an archive
        // that failed.
        if (!count) return Report({});
        WriteSummary(request, path, {}, *count);
        return Report(Format("depths:%d error:%d", *count, 0));
    }
    const std::optional<BackupReport> report = WriteBackupArchive(data_.user_data.database, SelectionOf(request), path);
    if (!report) return Report({});
    WriteSummary(request, path, *report, 0);
    Report(report->Summary());
}

bool ArchivesArea::IntoSetF() const {
    // Compares the whole mask instead of testing one bit: the answer is true only when set F is
    // the sole active set, not when another is active along with it.
    return console_.settings.ActiveDataSetMask == 1 << static_cast<int>(DataSet::kF);
}

void ArchivesArea::Import(const DataRequest& request, const QString& path) {
    console_.requests.RedrawPending.Set();
    // Outside set F nothing is noted, so the changes needn't be watched.
    if (!IntoSetF()) {
        ImportFile(request, path);
        return;
    }
    // Set F keeps, for each file, what it brought, so that the file's objects can be taken away again.
    const ChangedObjects changed(data_.user_data.database);
    // The watcher must exist before the import starts, or the first objects stored would be
    // missed. It ends with this method, so replacements that the operator settles later are
    // watched separately in ImportFile.
    if (ImportFile(request, path)) NoteIntoSetF(path, changed.Ids());
}

// Can run twice for one file: once right after the import, and again when the operator has let
// older objects replace stored ones.
void ArchivesArea::NoteIntoSetF(const QString& path, const std::vector<std::int32_t>& changed) {
    ImportedFiles& files = data_.imported_files;
    const QString entry = files.EntryOf(path);
    // A failure to note costs a warning only. The objects are already stored, so the listener
    // below is still told of the entry.
    if (!files.NoteImport(entry, ImportedFiles::StoredObjects(data_.user_data.database, changed))) {
        console_.prompts.Tell(PromptIcon::Warning, kBackupTitle, "What the file brought cannot be noted.");
    }
    // The callback is optional, and calling an empty std::function would throw.
    if (imported_into_f) imported_into_f(entry);
}

// Chooses by extension and kind among four readers: depths or objects from a .lst file, depths or
// objects from a zip. True says that the file was read, even if it brought nothing.
bool ArchivesArea::ImportFile(const DataRequest& request, const QString& path) {
    const bool route_list = path.endsWith(".lst", Qt::CaseInsensitive);
    if (route_list && request.Has(DataKind::kDepths)) {
        const std::optional<QByteArray> content = ReadWholeFile(path);
        if (!content) {
            Report({});
            return false;
        }
        std::vector<DepthRecord> records;
        for (const ExchangeDepth& depth : ParseDepthLines(*content)) {
            records.push_back({ToGeoPoint(depth.position), depth.metres});
        }
        RecordDepths(records);
        return true;
    }
    if (route_list) {
        ImportOptions options;
        const std::pair<DataKind, ExchangeGroup> groups[] = {{DataKind::kTracks, ExchangeGroup::kTracks},
                                                             {DataKind::kRoutes, ExchangeGroup::kRoutes},
                                                             {DataKind::kSymbols, ExchangeGroup::kSymbols},
                                                             {DataKind::kLines, ExchangeGroup::kLines}};
        // Only the groups asked for are handed to the importer; a set left empty here names none.
        for (const auto& [kind, group] : groups) {
            if (request.Has(kind)) options.groups.insert(group);
        }
        const ImportReport report = data_.user_data.importer.ReadRouteExchangeFile(path, options);
        if (report.unreadable) {
            Report({});
            return false;
        }
        // With nothing to decide, the result is reported at once. Otherwise the report waits for
        // the callback below, though this method returns true before the operator has answered.
        if (report.older.empty()) {
            Report(report.Summary());
            return true;
        }
        // The operator decides, object by object or for all, whether an older one replaces what is stored. What
        // replaces came from the file as much as what was stored at once.
        const auto replaced = IntoSetF() ? std::make_shared<ChangedObjects>(data_.user_data.database) : nullptr;
        // The watcher is held by a shared pointer because it must outlive this call and cannot be
        // copied, while the callback may be. It stops watching when the last copy of the callback
        // goes.
        route_windows_.replace.Settle(report, [this, path, replaced](const ImportReport& settled) {
            // The pointer is null outside set F, and the list is empty when nothing was replaced;
            // in either case there is nothing to add to the notes.
            if (replaced && !replaced->Ids().empty()) NoteIntoSetF(path, replaced->Ids());
            console_.requests.RedrawPending.Set();
            Report(settled.Summary());
        });
        return true;
    }
    if (request.Has(DataKind::kDepths)) {
        const auto members = ReadZip(path, {kDepthMember});
        // Exactly one member must have come back before front() may be used.
        if (!members || members->size() != 1) {
            Report({});
            return false;
        }
        RecordDepths(ReadDepthRecords(members->front().content));
        return true;
    }
    const BackupReport report =
        ReadBackupArchive(data_.user_data.database, path, SelectionOf(request), request.old_format);
    // A route that came whole is acknowledged to its sender. The operator hears of a route in use only when the
    // archive's route took its id: one that came in beside it as a copy left it as it was.
    ImportResultCode code = ImportResultCode::kNone;
    for (const std::int32_t id : report.verified_routes) station_.link.AcknowledgeRoute(id);
    for (const std::int32_t id : report.own_id_routes) {
        // An id of zero is passed over, as it would otherwise match a route slot whose own id is
        // zero.
        if (id == 0) continue;
        // The primary route is tested first for each id. If several ids match, the last one
        // decides the message.
        if (id == console_.routes.PrimaryRoute.id)
            code = ImportResultCode::kPrimaryRouteReplaced;
        else if (id == console_.routes.SecondaryRoute.id)
            code = ImportResultCode::kSecondaryRouteReplaced;
    }
    // A code from the archive reader outranks the notice of a replaced route.
    if (report.code != ImportResultCode::kNone) code = report.code;
    ShowImportResult(console_.prompts, console_.language.Messages(), code);
    // Of the reader's codes, only this one makes the file count as unread. After any other, the
    // summary is still shown and the import counts as done.
    if (report.code == ImportResultCode::kUnzipError) {
        Report({});
        return false;
    }
    Report(report.Summary());
    return true;
}

// The archive goes to the other console only once it has been written whole.
void ArchivesArea::Send(const DataRequest& request) {
    // The name is fixed, so each transfer writes over the file of the one before.
    const QString path = console_.folder.Path("Temp/TransferData.zip");
    console_.folder.MakeFolder("Temp");
    const bool written = request.Has(DataKind::kDepths)
                             ? ExportDepths(request, path).has_value()
                             : WriteBackupArchive(data_.user_data.database, SelectionOf(request), path).has_value();
    if (!written) return Report({});
    // Must be set before the transfer starts, because the call below is given only the choice of
    // peer.
    station_.link.TransferFilePath = path;
    if (!station_.link.StartFtpTransfer(request.peer == 1)) {
        console_.prompts.Tell(PromptIcon::Warning, kBackupTitle, "The other console cannot be reached now.");
    }
}

void ArchivesArea::Delete(const DataRequest& request) {
    const QString path = console_.folder.Path("Data/deleted.zip");
    console_.folder.MakeFolder("Data");
    console_.requests.RedrawPending.Set();
    if (request.Has(DataKind::kDepths)) {
        // They are taken away only once the archive keeps them.
        const std::optional<int> count = ExportDepths(request, path);
        if (!count) return Report({});
        // Reached only after the count, the dump and the zip have all succeeded; a failure in any
        // of them leaves the depths where they are. The same box is used for both steps.
        data_.user_data.seabed.DrawDepthData(RectOf(area_), DepthDataMode::kDelete);
        return WriteSummary(request, path, {}, *count);
    }
    // No separate removal follows, unlike for depths: the final argument, true, is all that sets
    // this call apart from the one in Export.
    const std::optional<BackupReport> report =
        WriteBackupArchive(data_.user_data.database, SelectionOf(request), path, true);
    if (!report) return Report({});
    WriteSummary(request, path, *report, 0);
}

void ArchivesArea::RecordDepths(const std::vector<DepthRecord>& records) {
    const GeoRect shown = console_.view.ViewGeoRect;
    int accepted = 0;
    int refused = 0;
    for (const DepthRecord& record : records) {
        if (area_ && !shown.Contains(record.position)) continue;
        // Each record tried lands in one of the two tallies: of five tried, three taken and two
        // refused read "depths:3 error:2".
        depths_.recorder.RecordSounding(record.position, record.metres) ? ++accepted : ++refused;
    }
    // One flush after the loop writes out what the last soundings left in the tile.
    data_.user_data.seabed.FlushDepthTile();
    Report(Format("depths:%d error:%d", accepted, refused));
}

/// An empty text: nothing could be read or written.
void ArchivesArea::Report(const QString& text) const {
    // Failures are passed as an empty text, so the summary of a success must never be empty.
    if (text.isEmpty()) {
        console_.prompts.Tell(PromptIcon::Error, kBackupTitle, "No data available !");
        return;
    }
    console_.prompts.Tell(PromptIcon::Information, "Transferred", text);
}

// Puts a readable account beside the archive, at a path derived from the archive's own. Either the
// report or the depth count carries the result; the callers pass the other one empty or zero.
void ArchivesArea::WriteSummary(const DataRequest& request, const QString& zip_path, const BackupReport& report,
                                int depths) const {
    const QLocale locale;
    const Settings& settings = console_.settings;
    const auto filter = [](DayCount from, DayCount to, DayCount after, int colours) {
        return SummaryFilter{FromDayCount(from).date(), FromDayCount(to).date(), FromDayCount(after).date(), colours};
    };
    BackupSummary summary{.path = BackupSummaryPath(zip_path),
                          .today = locale.toString(QDate::currentDate(), QLocale::LongFormat),
                          .area = area_,
                          .routes = request.Has(DataKind::kRoutes),
                          .tracks = request.Has(DataKind::kTracks),
                          .symbols = request.Has(DataKind::kSymbols),
                          .lines = request.Has(DataKind::kLines),
                          .depths = request.Has(DataKind::kDepths),
                          .report = report,
                          .depth_count = depths};
    // Follows the two cases of SelectionOf: shown objects are described by the display filters,
    // which tracks and other objects have separately, and all others by the cutoff date.
    if (request.shown_only) {
        summary.tracks_filter =
            filter(settings.trk_sel_from, settings.trk_sel_to, settings.trk_sel_after, settings.trk_sel_color);
        summary.objects_filter =
            filter(settings.obj_sel_from, settings.obj_sel_to, settings.obj_sel_after, settings.obj_sel_color);
    } else {
        summary.copy_after = locale.toString(request.copy_after, QLocale::LongFormat);
    }
    // The archive is complete by now, so a summary that cannot be saved brings a warning and
    // doesn't undo the operation.
    if (!SaveFile(summary.path, BackupSummaryText(summary))) {
        console_.prompts.Tell(PromptIcon::Warning, kBackupTitle, Format("%s cannot be written.", summary.path));
    }
}

void ArchivesArea::ShowInfo() {
    FileChooser::Choose(console_.form,
                        {.mode = FileRequest::Mode::kOpen,
                         .title = "Info",
                         .folder = console_.folder.Path("Data"),
                         .types = {{"Data info files", "*.txt"}}},
                        [this](const QString& path) {
                            // The summary opens in the shared listing window and can be edited
                            // there.
                            route_windows_.listing.Open({.path = path, .size = {735, 250}, .editable = true});
                        });
}

}  // namespace kestrova
