/// A group of record files that are open together and change together.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/records/record_file.h"

namespace kestrova {

/// How RecordStore::OpenOrRecover went.
struct Recovery {
    enum class Step { kOpen, kRebuild, kCreate };

    RecordResult result = RecordResult::kOk;
    Step last_step = Step::kOpen;
    QString set_aside;  ///< Where a damaged data file was put, if there was one.
};

/// Files are named by their path without extension: the records are in "<base>.dat", and "<base>.idx" vouches for
/// their keys. An open file is locked against every other store and program.
class RecordStore {
public:
    enum class Durability {
        kFull,     ///< A commit survives a power cut, and is atomic over all the files.
        kRelaxed,  ///< A commit does not wait for the disk: a power cut may lose the last ones. For a single file.
    };

    explicit RecordStore(Durability durability = Durability::kFull);
    ~RecordStore();

    /// Adds a file to the store.
    RecordResult Open(const QString& base, const FileDefinition& definition);
    /// Opens the file, rebuilding it if need be. One that is missing is created; so is one that is beyond repair,
    /// after it has been set aside.
    Recovery OpenOrRecover(const QString& base, const FileDefinition& definition);
    void Close();

    int FileCount() const { return static_cast<int>(files_.size()); }
    /// By the order of opening.
    RecordFile& File(int index) const { return *files_.at(index); }

    /// Keeps all that `changes` did if it returns kOk, else none of it. Transactions nest.
    RecordResult Transact(const std::function<RecordResult()>& changes);

private:
    RecordResult Attach(const QString& path, const std::string& schema);

    Durability durability_;
    std::unique_ptr<sql::Connection> connection_;
    std::vector<std::unique_ptr<RecordFile>> files_;
};

}  // namespace kestrova
