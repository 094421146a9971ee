/*
 * Builds the services around one database and keeps them in step when a data set is opened,
 * exchanged or emptied. Each of these clears the marked tracks, whose ids mean nothing in another
 * set, and reloads the picture after the database has been opened. Only the first opening also
 * resumes the recording and tidies unfinished paths.
 */
#include "userdata/user_data.h"

#include "platform/records/record_maintenance.h"
#include "userdata/objects/path_upkeep.h"

namespace kestrova {

// Members are built in the order of their declaration, whatever this list says: the database has
// to stay ahead of its users, and `routes` ahead of `snapshot` and `tracks`. Services keep
// references to their neighbours, so the object must not be moved.
UserData::UserData(const ProgramFolder& folder, Settings& settings, const Clock& clock)
    : database(folder, settings),
      picture(database),
      routes(database, settings, clock),
      route_editor(database, settings, clock),
      snapshot(folder, database, routes, settings),
      importer(database, settings),
      received_objects(database, clock),
      own_track(database, settings, clock),
      tracks(database, routes, settings, clock),
      seabed(folder, database, settings),
      folder_(folder),
      settings_(settings) {}

bool UserData::Open() {
    marked_tracks.Clear();
    const bool opened = database.OpenUserDatabase(DataSetOfMask(settings_.ActiveDataSetMask));
    const bool whole = picture.Reload();
    if (!opened) return false;
    // The picture follows the rebuild by itself.
    if (!whole && !database.RebuildUserDatabase()) return false;
    // Resuming may change which track is being recorded, and TidyPaths leaves out exactly that
    // one, so it has to run second.
    own_track.ResumeRecording();
    TidyPaths();
    return true;
}

bool UserData::OpenUserDataSet(DataSet set) {
    // Must precede the opening: afterwards the seabed file in use may be another set's.
    seabed.FlushDepthTile();
    marked_tracks.Clear();
    const bool opened = database.OpenUserDatabase(set);
    // Sets A to E share one seabed file and F has its own: what is in memory may belong to the other.
    if (const auto tile = seabed.LoadedTile()) seabed.SelectDepthTile(true, false, tile->row, tile->column);
    picture.Reload();
    return opened;
}

bool UserData::EmptyDataSet(DataSet set) {
    const DataSet in_use = database.Set();
    database.Close();
    bool deleted = true;
    for (const char* name : {"id", "point", "info"}) {
        // A failure does not end the loop: the other files are still deleted, and the set in use
        // is opened again in any case.
        if (!DeleteRecordFile(folder_.Path(DataSetFolder(set)) + '/' + name)) deleted = false;
    }
    marked_tracks.Clear();
    const bool opened = database.OpenUserDatabase(in_use);
    picture.Reload();
    return deleted && opened;
}

void UserData::TidyPaths() {
    // The ids are collected first because tidying changes the database, which the picture follows;
    // the collection being walked could change underneath the loop.
    std::vector<std::int32_t> unfinished;
    for (const ObjectKind kind : {ObjectKind::kTrack, ObjectKind::kLine}) {
        for (const auto& [id, object] : picture.Objects(kind)) {
            if (id == settings_.RecordingTrackId) continue;
            if (NeedsMeasuring(object.record, object.line.Points().size())) unfinished.push_back(id);
        }
    }
    for (const std::int32_t id : unfinished) TidyPath(database, id);
}

}  // namespace kestrova
