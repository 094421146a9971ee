#include "platform/records/record_maintenance.h"

#include <QFileInfo>
#include <cstdio>

#include <fmt/format.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/records/sql.h"

namespace kestrova {
namespace {

constexpr std::array kJournalSuffixes{"-journal", "-wal"};
constexpr std::int64_t kRecordsPerProgressCall = 4096;

QString WorkFilePath(const QString& base) {
    return base + ".$$$";
}

/// The first free name of "<base>.damaged", "<base>.damaged2", ...
QString AsideName(const QString& base) {
    QString target = base + ".damaged";
    for (int number = 2; QFile::exists(target); ++number) target = base + ".damaged" + QString::number(number);
    return target;
}

/// Gives the file at `path` the second name `target` (or, where the disk has no second names, a copy there); the file
/// keeps its own name.
bool KeepAs(const QString& path, const QString& target) {
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) == 0) return true;
    return QFile::copy(path, target);
}

/// Keeps the damaged file under a name of its own while it stays in its place, so that a stop at any moment before
/// the rebuilt file takes that place leaves the old file where the next start looks, to be rebuilt again.
QString KeepDamagedFile(const QString& base) {
    const QString path = DataFilePath(base);
    QString target = AsideName(base);
    if (!KeepAs(path, target)) return {};
    for (const char* suffix : kJournalSuffixes) {
        if (QFile::exists(path + suffix)) KeepAs(path + suffix, target + suffix);
    }
    return target;
}

QString PathAsOnDisk(const QString& path) {
    const QFileInfo file(path);
    return FindPathIgnoringCase(file.path(), file.fileName());
}

void RemoveJournals(const QString& path) {
    for (const char* suffix : kJournalSuffixes) QFile::remove(path + suffix);
}

/// Begins a new file under its working name, and leaves a transaction open for its records.
RecordResult StartWorkFile(sql::Connection& file, const QString& base, const FileDefinition& definition) {
    QFile::remove(WorkFilePath(base));
    RecordResult result = file.Open(WorkFilePath(base), sql::Connection::Mode::kCreate);
    if (result != RecordResult::kOk) return result;

    std::string columns;
    std::string indexes;
    for (std::size_t key = 0; key < definition.keys.size(); ++key) {
        columns += fmt::format(", k{} BLOB", key);
        indexes += fmt::format("CREATE {0} INDEX key{1} ON records (k{1});",
                               definition.keys[key].duplicates ? "" : "UNIQUE", key);
    }
    result =
        file.Execute(fmt::format("PRAGMA journal_mode = MEMORY; BEGIN; CREATE TABLE definition (description BLOB);"
                                 "CREATE TABLE records (seq INTEGER PRIMARY KEY, data BLOB{}); {}",
                                 columns, indexes));
    if (result != RecordResult::kOk) return result;
    return file.Prepare("INSERT INTO definition VALUES (?)").Bind(definition.Description()).Run();
}

/// Puts the finished work file in the place of the data file, and stamps it as sound.
RecordResult InstallWorkFile(const QString& base) {
    const QString path = DataFilePath(base);
    RemoveJournals(path);
    if (std::rename(QFile::encodeName(WorkFilePath(base)).data(), QFile::encodeName(path).data()) != 0) {
        return RecordResult::kIoError;
    }
    const bool stamped = SaveFile(IndexFilePath(base), "Delete this file to have the data file rebuilt.\r\n");
    return stamped ? RecordResult::kOk : RecordResult::kIoError;
}

RecordResult OpenAlone(sql::Connection& file, const QString& base, const FileDefinition& definition) {
    const RecordResult result = file.Open(DataFilePath(base), sql::Connection::Mode::kExisting);
    if (result != RecordResult::kOk) return result;
    // This also makes SQLite put up with a file that is shorter than its header says.
    file.Execute("PRAGMA writable_schema = ON");
    return sql::LockAndCheck(file, "main", definition);
}

/// Copies records between two files, stepping over the stretches that cannot be read.
class Salvager {
public:
    Salvager(sql::Connection& from, sql::Connection& to, const FileDefinition& definition,
             const std::function<void(std::int64_t)>& progress)
        : from_(from), to_(to), definition_(definition), progress_(progress) {}

    RebuildReport CopyAll() {
        // Each probe past an unreadable stretch goes a little further than the last, up to any row number in use.
        constexpr std::int64_t kLongestJump = std::int64_t{1} << 32;
        constexpr int kShortJumps = 256;
        std::int64_t jump = 0;
        while (report_.result == RecordResult::kOk && jump < kLongestJump) {
            const std::int64_t row_before = last_row_;
            if (CopyAfter(last_row_ + jump)) break;
            damaged_ = true;
            jump = last_row_ == row_before ? jump + 1 + jump / kShortJumps : 0;
        }
        return report_;
    }
    bool MetDamage() const { return damaged_; }

private:
    /// True when it came to the end of the file.
    bool CopyAfter(std::int64_t row) {
        sql::Query query = from_.Prepare("SELECT seq, data FROM records WHERE seq > ? ORDER BY seq");
        query.Bind(row);
        while (report_.result == RecordResult::kOk && query.Next()) {
            if (query.Integer(0) <= last_row_ || query.Integer(0) > INT64_MAX / 2) return false;
            last_row_ = query.Integer(0);
            Copy(query.Blob(1));
        }
        return query.Result() == RecordResult::kOk;
    }

    void Copy(QByteArrayView record) {
        if (!definition_.Accepts(record)) {
            damaged_ = true;
            return;
        }
        sql::Query insert = to_.Prepare(insert_);
        sql::BindRecord(insert, definition_, record);
        const RecordResult result = insert.Run();
        if (result == RecordResult::kDuplicate) {
            ++report_.duplicates_purged;
        } else if (result != RecordResult::kOk) {
            report_.result = result;
        } else if (++report_.kept % kRecordsPerProgressCall == 0 && progress_) {
            progress_(report_.kept);
        }
    }

    sql::Connection& from_;
    sql::Connection& to_;
    const FileDefinition& definition_;
    const std::function<void(std::int64_t)>& progress_;
    const std::string insert_ = sql::InsertText("main", definition_);
    RebuildReport report_;
    std::int64_t last_row_ = 0;
    bool damaged_ = false;
};

}  // namespace

QString DataFilePath(const QString& base) {
    return PathAsOnDisk(base + ".dat");
}

QString IndexFilePath(const QString& base) {
    return PathAsOnDisk(base + ".idx");
}

bool DeleteRecordFile(const QString& base) {
    // The journals first: one left beside a new data file would be played back into it.
    const QString data = DataFilePath(base);
    RemoveJournals(data);
    QFile::remove(data + "-shm");
    bool gone = true;
    for (const QString& path : {data, IndexFilePath(base)}) {
        if (QFile::exists(path) && !QFile::remove(path)) gone = false;
    }
    return gone;
}

RecordResult CreateRecordFile(const QString& base, const FileDefinition& definition) {
    if (QFile::exists(DataFilePath(base))) return RecordResult::kCannotOpen;
    sql::Connection file;
    RecordResult result = StartWorkFile(file, base, definition);
    if (result == RecordResult::kOk) result = file.Execute("COMMIT");
    file.Close();
    if (result == RecordResult::kOk) result = InstallWorkFile(base);
    QFile::remove(WorkFilePath(base));
    return result;
}

RecordFileInfo InspectRecordFile(const QString& base, const FileDefinition& definition) {
    sql::Connection file;
    if (const RecordResult result = OpenAlone(file, base, definition); result != RecordResult::kOk) return {result};
    sql::Query count = file.Prepare("SELECT count(*) FROM records NOT INDEXED");
    if (!count.Next()) return {count.Result()};
    return {.record_count = count.Integer(0)};
}

RebuildReport RebuildRecordFile(const QString& base, const FileDefinition& definition,
                                const std::function<void(std::int64_t)>& progress) {
    sql::Connection old_file;
    RebuildReport report{.result = OpenAlone(old_file, base, definition)};
    // A file that has lost its own definition may still hold good records, and the definition given judges them.
    const bool definition_lost = report.result == RecordResult::kDamaged;
    if (definition_lost) report.result = RecordResult::kOk;
    if (report.result != RecordResult::kOk) return report;

    sql::Connection new_file;
    Salvager salvager(old_file, new_file, definition, progress);
    report.result = StartWorkFile(new_file, base, definition);
    if (report.result == RecordResult::kOk) report = salvager.CopyAll();
    if (report.result == RecordResult::kOk) report.result = new_file.Execute("COMMIT");
    new_file.Close();
    old_file.Close();

    if (report.result == RecordResult::kOk && (definition_lost || salvager.MetDamage())) {
        report.set_aside = KeepDamagedFile(base);
        if (report.set_aside.isEmpty()) report.result = RecordResult::kIoError;
    }
    if (report.result == RecordResult::kOk) report.result = InstallWorkFile(base);
    QFile::remove(WorkFilePath(base));
    return report;
}

RecordResult CompactRecordFile(const QString& base, const FileDefinition& definition) {
    sql::Connection file;
    const RecordResult result = OpenAlone(file, base, definition);
    return result == RecordResult::kOk ? file.Execute("VACUUM") : result;
}

QString SetRecordFileAside(const QString& base) {
    QString target = AsideName(base);
    const QString path = DataFilePath(base);
    if (!QFile::rename(path, target)) return {};
    for (const char* suffix : kJournalSuffixes) QFile::rename(path + suffix, target + suffix);
    return target;
}

}  // namespace kestrova
