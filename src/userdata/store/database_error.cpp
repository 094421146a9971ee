/*
 * Turns the outcome of opening or recovering a record file into the message the operator gets, if
 * any.
 */
#include "userdata/store/database_error.h"

#include <QFileInfo>

#include "platform/text.h"

namespace kestrova {

std::optional<DatabaseError> ErrorOf(const Recovery& recovery, const FileCaptions& captions) {
    if (recovery.result != RecordResult::kOk) {
        const char* caption = recovery.last_step == Recovery::Step::kCreate ? captions.create : captions.open;
        return DatabaseError{caption, static_cast<int>(recovery.result), true};
    }
    // Here the result is kOk, so a file that was set aside gives a notice that is not fatal.
    if (recovery.set_aside.isEmpty()) return std::nullopt;
    return DatabaseError{Format("Damaged user data file kept as %s", QFileInfo(recovery.set_aside).fileName()),
                         static_cast<int>(RecordResult::kDamaged)};
}

}  // namespace kestrova
