/// The console's S-63 user permit and cell permits, kept in the folder S63. Nothing is decrypted with them.
#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <optional>

#include "platform/program_folder.h"

namespace kestrova {

struct S63_CellPermit {
    QString data_server;  ///< Two letters; empty when the file names none.
    QString cell;
    QDate expiry;
    QString text;  ///< The 64 characters, as issued.
};

/// By data server's code followed by the cell's name.
using CellPermitStore = std::map<QString, S63_CellPermit>;

enum class S63ResultCode {
    kOk = 0,
    kCancelled = -1,
    kNoFileName = -2,
    kCannotRead = -3,
    kCannotWrite = -4,
    kNoCellPermits = -10,
    kNoUserPermit = -20,
};
QString ReasonText(S63ResultCode code);

class S63Manager {
public:
    struct ImportResult {
        S63ResultCode code = S63ResultCode::kOk;
        int added = 0;
        int unreadable = 0;  ///< Lines that are no permit.
    };
    /// Asks the operator for a data server's code, and answers later; with nothing, to cancel.
    using ServerQuestion = std::function<void(std::function<void(std::optional<QString>)> answer)>;

    explicit S63Manager(ProgramFolder folder);

    /// Empty when the console has none. It is the first line of S63/UserPermit.txt.
    const QString& UserPermit() const { return user_permit_; }
    S63ResultCode ExportUserPermit(const QString& path) const;

    const CellPermitStore& Permits() const { return permits_; }
    /// Adds the permits of a PERMIT.TXT or ENC.PMT, each in place of an earlier one for its cell. `ask` is called when
    /// the file names no data server.
    void ImportPermitFile(const QString& path, const ServerQuestion& ask,
                          const std::function<void(ImportResult)>& done);

private:
    S63ResultCode AddPermits(const std::vector<S63_CellPermit>& permits, const QString& default_server);

    ProgramFolder folder_;
    QString user_permit_;
    CellPermitStore permits_;
};

}  // namespace kestrova
