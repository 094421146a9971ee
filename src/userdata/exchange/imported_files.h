/// The files imported into data set F, listed on the Data page so that the operator can take a file's objects away
/// again. The list is "Temp/paths.txt", one entry a line, read again at start-up; an entry "->name" stands for the file
/// name in the Data folder. Which objects each file brought is kept beside the set, in "Data_F/imported.txt".
#pragma once

#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/program_folder.h"

namespace kestrova {

class UserDatabase;

/// What an import brought: an object as it was stored. One that has since been deleted and whose id has gone to
/// another object is told apart by its kind and start.
struct ImportedObject {
    std::int32_t id = 0;
    int kind = 0;
    std::int32_t lat = 0;  ///< Of its start, 1/10000 minute.
    std::int32_t lon = 0;

    bool operator==(const ImportedObject&) const = default;
};

class ImportedFiles {
public:
    explicit ImportedFiles(ProgramFolder folder);

    /// The list's entry for an imported file, and back.
    QString EntryOf(const QString& path) const;
    QString PathOf(const QString& entry) const;

    /// The saved list; empty when there is none.
    QStringList LoadList() const;
    bool SaveList(const QStringList& entries) const;

    /// The objects that an import stored, by the ids that it changed.
    static std::vector<ImportedObject> StoredObjects(const UserDatabase& database,
                                                     const std::vector<std::int32_t>& ids);
    /// Adds the objects that an import of the entry's file brought to those it brought before.
    bool NoteImport(const QString& entry, const std::vector<ImportedObject>& objects);
    /// "Del SEL": deletes from the database the objects that the entries' files brought, in one transaction, and
    /// forgets the entries. The number of objects deleted, or nothing when the database refused.
    std::optional<int> DeleteObjectsOf(UserDatabase& database, const QStringList& entries);
    /// "Del ALL": the set has been emptied, and no entry brought anything that is still there.
    bool ForgetAll();

private:
    std::map<QString, std::vector<ImportedObject>> LoadIds() const;
    bool SaveIds(const std::map<QString, std::vector<ImportedObject>>& ids) const;

    ProgramFolder folder_;
};

}  // namespace kestrova
