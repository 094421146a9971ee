/// One open set of user data, with the services that work on it.
#pragma once

#include "userdata/depths/seabed_tiles.h"
#include "userdata/exchange/exchange_importer.h"
#include "userdata/exchange/received_objects.h"
#include "userdata/exchange/route_snapshot.h"
#include "userdata/picture/user_picture.h"
#include "userdata/routes/route_editor.h"
#include "userdata/tracks/own_track.h"
#include "userdata/tracks/track_store.h"

namespace kestrova {

/// The program owns one, and hands each class the members that it needs. Connect `database.ErrorOccurred` before
/// opening it, and `picture.Changed` to a redraw.
class UserData {
public:
    UserData(const ProgramFolder& folder, Settings& settings, const Clock& clock);

    /// Opens the set of `ActiveDataSetMask`, rebuilds it if it cannot all be read, and finishes what a sudden stop has
    /// left unfinished. False after a fatal error.
    bool Open();
    /// `TForm1::OpenUserDataSet`: opens another set in place of the open one. The depth tile in memory is stored where
    /// it came from, and the seabed file of the new set gives it afresh. False when the set cannot be opened.
    bool OpenUserDataSet(DataSet set);
    /// Deletes the set's files of objects, points and notes; the set in use is opened again, and a deleted one is made
    /// anew, empty. Its recorded depths stay. False when a file could not be deleted or the set in use not opened.
    bool EmptyDataSet(DataSet set);

    UserDatabase database;
    UserPicture picture;
    RouteStore routes;
    RouteEditor route_editor;
    RouteSnapshot snapshot;
    ExchangeImporter importer;
    ReceivedObjects received_objects;
    OwnTrack own_track;
    TrackStore tracks;
    MarkedTracks marked_tracks;
    SeabedTiles seabed;

private:
    void TidyPaths();

    ProgramFolder folder_;
    const Settings& settings_;
};

}  // namespace kestrova
