/// Creating, inspecting and repairing record files. Each function takes the path without extension of a closed file.
#pragma once

#include <QString>
#include <functional>

#include "platform/records/record_definition.h"

namespace kestrova {

QString DataFilePath(const QString& base);
QString IndexFilePath(const QString& base);

/// Makes an empty file. An existing data file is never replaced: that gives kCannotOpen.
RecordResult CreateRecordFile(const QString& base, const FileDefinition& definition);

struct RecordFileInfo {
    RecordResult result = RecordResult::kOk;
    std::int64_t record_count = 0;
};
/// Checks the stored definition and counts the records. The index file is not needed.
RecordFileInfo InspectRecordFile(const QString& base, const FileDefinition& definition);

struct RebuildReport {
    RecordResult result = RecordResult::kOk;
    std::int64_t kept = 0;
    std::int64_t duplicates_purged = 0;
    QString set_aside;  ///< Where the old file is kept, if some of it could not be read.
};
/// Copies every record that can still be read into a new, compact file with fresh keys, which takes the place of the
/// old one. After a failure, or a stop at any moment, the old file is where it was. `progress` is told the number of
/// records copied now and then.
RebuildReport RebuildRecordFile(const QString& base, const FileDefinition& definition,
                                const std::function<void(std::int64_t)>& progress = {});

/// Gives the space of deleted records back to the disk.
RecordResult CompactRecordFile(const QString& base, const FileDefinition& definition);

/// Deletes the data file, its index stamp and any journal, so that nothing of it comes back into a new file of the
/// name. True when none of them is left.
bool DeleteRecordFile(const QString& base);

/// Renames the data file to "<base>.damaged" or the like and returns that path, or nothing on failure.
QString SetRecordFileAside(const QString& base);

}  // namespace kestrova
