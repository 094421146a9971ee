/*
 * Turns the state that SetupManager found for a database into a finding, the operations on offer
 * and the one proposed, and turns an operation and its result into a sentence for the user. Both
 * are plain lookups that keep no state. A proposal, when there is one, is also among the
 * operations offered.
 */
#include "apps/setup/charts/database_choices.h"

namespace kestrova {
namespace {

using enum DatabaseOperation;
using enum DatabaseResult;

// Names are compared exactly, case included. They only matter for a database picked from the list.
const QStringList kProtectedNames{"ENC", "World", "ChartletsBase", "Professional+"};

struct Wording {
    DatabaseOperation operation;
    DatabaseResult result;
    const char* text;
};

// Pairs without a row fall back to the operation's kUnknownError text, so each operation needs a
// kUnknownError row: without it ResultText would call itself without end.
constexpr Wording kWordings[] = {
    {kInstall, kSuccess, "The chart database has been successfully installed."},
    {kUpdate, kSuccess, "The chart database has been successfully updated."},
    {kSetDefault, kSuccess, "The chart database has been set as default."},
    {kRemove, kSuccess, "The chart database has been successfully removed."},
    {kInstall, kUnknownError, "An unknown error occurred during the installation of the chart database."},
    {kUpdate, kUnknownError, "An unknown error occurred while updating the chart database."},
    {kSetDefault, kUnknownError, "An unknown error occurred while attempting to set the default database."},
    {kRemove, kUnknownError, "An unknown error occurred while attempting to remove the chart database."},
    {kInstall, kDiskFull, "There is not enough free disk space on the harddisk to install this chart Database."},
    {kUpdate, kDiskFull, "There is not enough free disk space on the harddisk to update this chart database."},
    {kInstall, kPathError, "The directory name the chart database was to be installed from is invalid (Path error)."},
    {kUpdate, kPathError, "The directory name the chart database was to be updated from is invalid (Path error)."},
    {kInstall, kCorrupted,
     "An error in the chart database on cd-rom prevented the database from being installed (DB file missing or "
     "corrupted)."},
    {kUpdate, kCorrupted,
     "An error in the chart database on cd-rom prevented the database from being updated (DB file missing or "
     "corrupted)."},
    {kInstall, kFileSystemError,
     "A windows file system error occurred during the chart database installation process (Filesystem error)."},
    {kUpdate, kFileSystemError,
     "A windows file system error occurred during the chart database update process (Filesystem error)."},
    {kRemove, kFileSystemError,
     "A windows file system error occurred during the chart database removal process (Filesystem error)."},
    {kInstall, kCancelled, "The installation was cancelled. The charts that were already copied have been kept."},
    {kUpdate, kCancelled, "The update was cancelled. The charts that were already copied have been kept."},
};

}  // namespace

// The first three states return at once and so never offer kSetDefault: there is no installed
// database to set.
DatabaseChoices ChoicesFor(DatabaseState state, const TSetupDatabase& database, bool from_list) {
    DatabaseChoices choices;
    switch (state) {
        case DatabaseState::kNotAnalysed: return {};
        case DatabaseState::kNoneFound: return {"The specified drive does not contain any Databases."};
        case DatabaseState::kNotInstalled: return {"This Database has not been installed yet.", {kInstall}, kInstall};
        case DatabaseState::kInstalled:
            choices = {"This Database has already been installed."};
            // A database found in a folder can be installed from there again, so even "World" may
            // then be removed. Picked from the list, it keeps the finding alone.
            if (!from_list || !kProtectedNames.contains(database.name)) choices = {choices.finding, {kRemove}, kRemove};
            break;
        case DatabaseState::kNewerEdition:
            choices = {"This Database is a newer edition of an installed DB.", {kUpdate, kRemove}, kUpdate};
            break;
        case DatabaseState::kOlderEdition:
            choices = {"This Database is an older edition of an installed DB.", {kRemove}, kRemove};
            break;
    }
    // Setting the default comes last and takes over the proposal. "World" from the list offers
    // only kSetDefault when it is not the default and nothing when it is; a newer edition that is
    // not the default offers three operations and proposes kSetDefault.
    if (!database.is_default) {
        choices.offered.push_back(kSetDefault);
        choices.proposed = kSetDefault;
    }
    return choices;
}

QString ResultText(DatabaseOperation operation, DatabaseResult result) {
    for (const Wording& wording : kWordings) {
        if (wording.operation == operation && wording.result == result) return wording.text;
    }
    // Removal with kDiskFull has no row, for example, and gets the text of kRemove with
    // kUnknownError.
    return ResultText(operation, kUnknownError);
}

}  // namespace kestrova
