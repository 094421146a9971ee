/*
 * Keeps two text files in the program folder: a list of file entries, and the database objects
 * that each imported file brought. NoteImport adds to the second, and DeleteObjectsOf uses it to
 * remove those objects again. An id alone is not proof, since it can pass to another object, so
 * kind and start position are kept with it and compared before a deletion. The ids are read whole
 * and written back whole at each change, with no copy held in between.
 */
#include "userdata/exchange/imported_files.h"

#include <QDir>
#include <QFile>
#include <algorithm>

#include "platform/files.h"
#include "userdata/store/user_database.h"

namespace kestrova {
namespace {

constexpr char kListFile[] = "Temp/paths.txt";
constexpr char kIdsFile[] = "Data_F/imported.txt";
constexpr char kDataFolder[] = "Data";
constexpr char kInDataFolder[] = "->";

}  // namespace

ImportedFiles::ImportedFiles(ProgramFolder folder) : folder_(std::move(folder)) {}

QString ImportedFiles::EntryOf(const QString& path) const {
    // The slash at the end keeps a folder such as "Data2" from passing for "Data". A file "a.lst"
    // in the folder becomes "->a.lst", which PathOf turns back into a path.
    const QString data = QDir::cleanPath(folder_.Path(kDataFolder)) + '/';
    const QString clean = QDir::cleanPath(path);
    // Only a file right in the Data folder is shortened: any other keeps the path that finds it.
    if (!clean.startsWith(data) || clean.mid(data.size()).contains('/')) return path;
    return kInDataFolder + clean.mid(data.size());
}

QString ImportedFiles::PathOf(const QString& entry) const {
    if (!entry.startsWith(kInDataFolder)) return entry;
    // The 2 is the length of "->" and has to change with it.
    return folder_.Path(kDataFolder) + '/' + entry.mid(2);
}

QStringList ImportedFiles::LoadList() const {
    // When no lines can be read the list is empty; blank lines are not entries.
    QStringList lines = ReadTextLines(folder_.Path(kListFile)).value_or(QStringList{});
    lines.removeAll(QString());
    return lines;
}

bool ImportedFiles::SaveList(const QStringList& entries) const {
    folder_.MakeFolder("Temp");
    return SaveTextLines(folder_.Path(kListFile), entries);
}

// A line is the entry, a tab, and "id:kind:lat:lon" for each object, parted by blanks.
std::map<QString, std::vector<ImportedObject>> ImportedFiles::LoadIds() const {
    std::map<QString, std::vector<ImportedObject>> ids;
    for (const QString& line : ReadTextLines(folder_.Path(kIdsFile)).value_or(QStringList{})) {
        // The last tab is the one that counts, so an entry may hold tabs itself.
        const qsizetype tab = line.lastIndexOf('\t');
        if (tab < 0) continue;
        std::vector<ImportedObject>& brought = ids[line.left(tab)];
        for (const QString& word : line.mid(tab + 1).split(' ', Qt::SkipEmptyParts)) {
            const QStringList fields = word.split(':');
            if (fields.size() != 4) continue;
            bool ok[4] = {};
            const ImportedObject object{fields[0].toInt(&ok[0]), fields[1].toInt(&ok[1]), fields[2].toInt(&ok[2]),
                                        fields[3].toInt(&ok[3])};
            // A word with a bad number is dropped by itself: of "7:1:300:400 8:x:300:400" the
            // object with id 7 stays.
            if (std::ranges::all_of(ok, [](bool each) { return each; })) brought.push_back(object);
        }
    }
    return ids;
}

bool ImportedFiles::SaveIds(const std::map<QString, std::vector<ImportedObject>>& ids) const {
    QStringList lines;
    for (const auto& [entry, brought] : ids) {
        // An entry that NoteImport has left without objects vanishes from the file here.
        if (brought.empty()) continue;
        QStringList words;
        for (const ImportedObject& object : brought)
            words << QStringLiteral("%1:%2:%3:%4").arg(object.id).arg(object.kind).arg(object.lat).arg(object.lon);
        lines << entry + '\t' + words.join(' ');
    }
    folder_.MakeFolder("Data_F");
    return SaveTextLines(folder_.Path(kIdsFile), lines);
}

std::vector<ImportedObject> ImportedFiles::StoredObjects(const UserDatabase& database,
                                                         const std::vector<std::int32_t>& ids) {
    std::vector<ImportedObject> objects;
    for (const std::int32_t id : ids) {
        // An id without a record adds nothing, so the result can be shorter than ids, or empty.
        if (const std::optional<UserObjectRecord> record = database.Object(id))
            objects.push_back({id, static_cast<int>(record->kind), record->start.lat, record->start.lon});
    }
    return objects;
}

bool ImportedFiles::NoteImport(const QString& entry, const std::vector<ImportedObject>& objects) {
    std::map<QString, std::vector<ImportedObject>> all = LoadIds();
    // An id that an earlier file's object had is now this one's: that object has been deleted.
    for (auto& [other, brought] : all) {
        // The entry being noted is searched too, so importing a file again does not list an id
        // twice.
        std::erase_if(brought, [&](const ImportedObject& old) {
            return std::ranges::any_of(objects, [&](const ImportedObject& now) { return now.id == old.id; });
        });
    }
    std::vector<ImportedObject>& brought = all[entry];
    brought.insert(brought.end(), objects.begin(), objects.end());
    return SaveIds(all);
}

std::optional<int> ImportedFiles::DeleteObjectsOf(UserDatabase& database, const QStringList& entries) {
    std::map<QString, std::vector<ImportedObject>> all = LoadIds();
    int deleted = 0;
    const RecordResult result = database.Transact([&] {
        for (const QString& entry : entries) {
            const auto found = all.find(entry);
            if (found == all.end()) continue;
            for (const ImportedObject& object : found->second) {
                // What the operator has deleted since is gone already, and its id may have gone to another.
                const std::optional<UserObjectRecord> now = database.Object(object.id);
                // The test of now must come first: without a record StoredObjects gives an empty
                // list, on which front() is undefined.
                if (!now || StoredObjects(database, {object.id}).front() != object) continue;
                const RecordResult each = database.DeleteUserObject(object.id);
                if (each != RecordResult::kOk) return database.Abandon(each);
                ++deleted;
            }
        }
    });
    // After a failure the ids file stays as it was, so the delete can be tried again. This result
    // differs from 0, which means that no object matched.
    if (result != RecordResult::kOk) return std::nullopt;
    for (const QString& entry : entries) all.erase(entry);
    // Should this fail, the ids name objects that are gone, which a later delete passes over.
    (void)SaveIds(all);
    return deleted;
}

bool ImportedFiles::ForgetAll() {
    const QString path = folder_.Path(kIdsFile);
    // QFile::remove gives false for a file that is not there, though nothing is then left to
    // forget.
    return !QFile::exists(path) || QFile::remove(path);
}

}  // namespace kestrova
