/*
 * Opens the operator's database and then the AIS store, and ties both to the console. Database
 * errors go to its error messages, a changed picture asks for a redraw, and both stores close when
 * the services announce it.
 */
#include "apps/helmdeck/data_area.h"

namespace kestrova {

DataArea::DataArea(Console& console)
    : user_data(console.folder, console.settings, console.clock),
      extra_sets(console.folder, console.settings, console.clock),
      imported_files(console.folder) {
    const auto show_error = [&console](const DatabaseError& error) {
        console.errors.ShowErrorMessage(error.caption, error.number,
                                        error.fatal ? ErrorSeverity::kFatal : ErrorSeverity::kWarning);
    };
    connect(&user_data.database, &UserDatabase::ErrorOccurred, this, show_error);
    connect(&user_data.picture, &UserPicture::Changed, this, [&console] { console.requests.RedrawPending.Set(); });
    connect(&console.services, &ConsoleServices::UserDatabaseClosing, this, [this] {
        // The depth tile is flushed while the database is still open.
        user_data.seabed.FlushDepthTile();
        user_data.database.Close();
        ais_store.Close();
    });

    // The error signal is connected by now, so a failure while opening is reported. The AIS store
    // then stays unopened.
    if (!user_data.Open()) return;
    if (const std::optional<DatabaseError> error = ais_store.Open(console.folder)) show_error(*error);
}

}  // namespace kestrova
