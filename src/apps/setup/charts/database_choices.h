/// What the chart database page offers for a database, and how it words the outcome.
#pragma once

#include "apps/setup/charts/setup_manager.h"

namespace kestrova {

enum class DatabaseOperation { kInstall, kUpdate, kRemove, kSetDefault };

struct DatabaseChoices {
    QString finding;
    std::vector<DatabaseOperation> offered = {};
    std::optional<DatabaseOperation> proposed = {};  ///< None when the database is protected, or none was found.
};

/// `from_list`: it was picked from the installed ones, so the medium to install it again may not be at hand.
DatabaseChoices ChoicesFor(DatabaseState state, const TSetupDatabase& database, bool from_list);

QString ResultText(DatabaseOperation operation, DatabaseResult result);

}  // namespace kestrova
