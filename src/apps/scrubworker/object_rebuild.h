/// The worker's job: copies the objects of a Data folder that pass the shape rules into new files, and puts those in
/// the place of the old ones.
#pragma once

#include <QString>
#include <functional>

#include "userdata/repair/repair_log.h"

namespace kestrova {

/// Writes the new object files into root/Data_Temp/. The old files are only read.
bool RebuildObjectDatabase(int index, const QString& root, RepairLog& log, QString& error,
                           const std::function<void()>& progress = {});
bool RemoveFolder(const QString& path, QString& error);
/// Paths without extension. The new file takes the old one's place in one step, so that it is always one or the other.
bool MoveDataFile(const QString& source, const QString& destination, QString& error);
/// Moves whatever of point, id, info, seadpt and aisinfo the source folder holds. Checks all first, so that a failure
/// found beforehand moves nothing.
bool MoveDataFiles(const QString& source_folder, const QString& destination_folder, QString& error);

/// The whole job on Data folder `index`; false when anything failed.
bool RunJob(int index, const QString& root, RepairLog& log, const std::function<void()>& progress = {});

}  // namespace kestrova
