/// A failure of the user-data files that the operator must be told of.
#pragma once

#include <QString>
#include <optional>

#include "platform/records/record_store.h"

namespace kestrova {

/// For ShowErrorMessage.
struct DatabaseError {
    QString caption;
    int number = 0;
    bool fatal = false;  ///< The program cannot go on.
};

/// The captions for one file.
struct FileCaptions {
    const char* open;
    const char* create;
    const char* rebuild;
};

/// Nothing when the file opened with all of its records.
std::optional<DatabaseError> ErrorOf(const Recovery& recovery, const FileCaptions& captions);

}  // namespace kestrova
