/*
 * Maps folder indexes to paths and tells which record files are present there. An index becomes a
 * name, then a path, and RecordBase adds the file; the presence checks and the progress weight
 * walk the table that RepairFilesOf gives for that index. An index outside the range ends in empty
 * strings and an empty table, so loops over that table do nothing.
 */
#include "userdata/repair/repair_folders.h"

#include <QDir>
#include <QFile>
#include <array>

#include "platform/files.h"
#include "userdata/ais_static_store.h"
#include "userdata/store/user_records.h"

namespace kestrova {
namespace {

constexpr std::array<RepairFile, 4> kDataFiles{{
    {"point", PointFileDefinition, 3, false},
    {"id", ObjectFileDefinition, 5, false},
    {"info", InfoFileDefinition, 6, true},
    {"seadpt", SeabedFileDefinition, 6, true},
}};
constexpr std::array<RepairFile, 1> kReplayFiles{{{"aisinfo", AisFileDefinition, 3, false}}};

bool Exists(int index, const QString& root, const char* name) {
    return QFile::exists(RecordBase(index, root, name) + ".dat");
}

}  // namespace

QString FolderName(int index) {
    if (index == kReplayFolder) return "Replay";
    if (index < kFirstDataFolder || index > kLastDataFolder) return {};
    // Index 2 gives 'A' + 2, so "Data_C".
    return QString("Data_") + QChar('A' + index);
}

QString FolderPath(int index, const QString& root) {
    const QString name = FolderName(index);
    if (name.isEmpty()) return {};
    const QString base = root.endsWith('/') ? root : root + '/';
    return FindPathIgnoringCase(base, name) + '/';
}

std::span<const RepairFile> RepairFilesOf(int index) {
    if (index == kReplayFolder) return kReplayFiles;
    if (index < kFirstDataFolder || index > kLastDataFolder) return {};
    return kDataFiles;
}

QString RecordBase(int index, const QString& root, const char* name) {
    const QString folder = FolderPath(index, root);
    if (folder.isEmpty()) return {};
    const QString data = FindPathIgnoringCase(folder, QString(name) + ".dat");
    // Drops the four characters of ".dat", so that callers can add an extension of their own;
    // Exists puts ".dat" back.
    return data.left(data.size() - 4);
}

bool FolderHasUserData(int index, const QString& root) {
    for (const RepairFile& file : RepairFilesOf(index)) {
        if (Exists(index, root, file.name)) return true;
    }
    return false;
}

bool HasAisInfo(const QString& root) {
    return FolderHasUserData(kReplayFolder, root);
}

bool HasUserData(const QString& root) {
    for (int index = kFirstDataFolder; index <= kLastDataFolder; ++index) {
        if (FolderHasUserData(index, root)) return true;
    }
    return HasAisInfo(root);
}

int AddProgressWeight(int index, const QString& root) {
    int weight = 0;
    // Absent files add nothing: a data folder with only "point" and "info" weighs 3 + 6 = 9, one
    // with all four files 20.
    for (const RepairFile& file : RepairFilesOf(index)) {
        if (Exists(index, root, file.name)) weight += file.weight;
    }
    return weight;
}

}  // namespace kestrova
