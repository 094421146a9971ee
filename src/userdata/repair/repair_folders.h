/// The user-data folders that the repair tools work on, and the record files in them.
#pragma once

#include <QString>
#include <span>

#include "platform/records/record_definition.h"

namespace kestrova {

/// -1 is "Replay", 0 to 5 are "Data_A" to "Data_F".
inline constexpr int kReplayFolder = -1;
inline constexpr int kFirstDataFolder = 0;
inline constexpr int kLastDataFolder = 5;

/// Empty outside -1 to 5.
QString FolderName(int index);
/// root/name/, or empty outside -1 to 5.
QString FolderPath(int index, const QString& root);

/// One record file of a user-data folder.
struct RepairFile {
    const char* name;  ///< "point", without extension.
    const FileDefinition& (*definition)();
    int weight;    ///< Of its share of the progress bar.
    bool compact;  ///< Variable-length files are compacted after their rebuild.
};
/// In the order in which a folder is repaired.
std::span<const RepairFile> RepairFilesOf(int index);

bool FolderHasUserData(int index, const QString& root);
bool HasAisInfo(const QString& root);
bool HasUserData(const QString& root);
/// The steps of the progress bar that the folder's present files take.
int AddProgressWeight(int index, const QString& root);

/// A data file's path without extension, found whatever its letter case.
QString RecordBase(int index, const QString& root, const char* name);

}  // namespace kestrova
