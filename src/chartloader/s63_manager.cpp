/*
 * Keeps the user permit and the cell permits in memory and in text files under one folder. The
 * constructor reads both files; an import runs another file through the same parser, may put a
 * question to the caller, and merges the result through AddPermits, which saves the whole store
 * before memory changes. Cell permits are checked for form and date alone, while the user permit's
 * checksum is tested when it is exported.
 */
#include "chartloader/s63_manager.h"

#include <QRegularExpression>
#include <algorithm>

#include "core/crc32.h"
#include "platform/files.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr const char* kFolder = "S63";
constexpr const char* kUserPermitFile = "S63/UserPermit.txt";
constexpr const char* kPermitStoreFile = "S63/PERMIT.TXT";

struct PermitFile {
    std::vector<S63_CellPermit> permits;
    int unreadable = 0;
};

/// A line is the permit and, in a PERMIT.TXT, its service level, the cell's edition, the data server and a comment.
PermitFile ParsePermits(const QStringList& lines) {
    // Only the 64-character permit is required. The server is taken when it is exactly two
    // characters in the fourth field, as in "...,0,5,GB,note"; with fewer fields or a longer code,
    // the last group swallows the rest and the server stays empty.
    const QRegularExpression form("^((\\w{8})(\\d{8})[0-9A-F]{48})(?:,[^,]*,[^,]*,(\\w{2})?)?(?:,.*)?$");
    PermitFile file;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed().toUpper();
        if (line.isEmpty() || line.startsWith(':')) continue;
        const QRegularExpressionMatch match = form.match(line);
        // Without a match the capture is empty, so the one test of the date turns away both a
        // malformed line and a date such as 20250231.
        const QDate expiry = QDate::fromString(match.captured(3), "yyyyMMdd");
        if (expiry.isValid()) {
            file.permits.push_back({match.captured(4), match.captured(2), expiry, match.captured(1)});
        } else {
            ++file.unreadable;
        }
    }
    return file;
}

/// The hardware id as encrypted for this console, the CRC-32 of those 16 characters, and the maker's id.
bool IsValidUserPermit(const QString& permit) {
    constexpr int kIdLength = 16;
    constexpr int kCheckLength = 8;
    if (!permit.contains(QRegularExpression("^[0-9A-Fa-f]{28}$"))) return false;
    // The sum runs over the 16 characters as upper-case text, not over the bytes they spell. The
    // last four characters of the permit are tested only for being hex digits.
    const std::uint32_t crc = ~Crc32Update(permit.left(kIdLength).toUpper().toLatin1(), ~0U);
    return permit.mid(kIdLength, kCheckLength).compare(Format("%08X", crc), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString ReasonText(S63ResultCode code) {
    switch (code) {
        case S63ResultCode::kOk: return "Done.";
        case S63ResultCode::kCancelled: return "Permit loading was cancelled.";
        case S63ResultCode::kNoFileName: return "No file was named.";
        case S63ResultCode::kCannotRead: return "The file cannot be read.";
        case S63ResultCode::kCannotWrite: return "The file cannot be written.";
        case S63ResultCode::kNoCellPermits: return "The file holds no cell permits.";
        case S63ResultCode::kNoUserPermit: return "This console has no valid user permit.";
    }
    return {};
}

S63Manager::S63Manager(ProgramFolder folder) : folder_(std::move(folder)) {
    // A file that cannot be read counts as an empty one, so a new console starts with no permits
    // and an empty user permit.
    const auto lines_of = [&](const char* file) { return ReadTextLines(folder_.Path(file)).value_or(QStringList()); };
    user_permit_ = lines_of(kUserPermitFile).value(0).trimmed();
    for (const S63_CellPermit& permit : ParsePermits(lines_of(kPermitStoreFile)).permits) {
        permits_[permit.data_server + permit.cell] = permit;
    }
}

S63ResultCode S63Manager::ExportUserPermit(const QString& path) const {
    if (path.isEmpty()) return S63ResultCode::kNoFileName;
    if (!IsValidUserPermit(user_permit_)) return S63ResultCode::kNoUserPermit;
    return SaveTextLines(path, {user_permit_}) ? S63ResultCode::kOk : S63ResultCode::kCannotWrite;
}

void S63Manager::ImportPermitFile(const QString& path, const ServerQuestion& ask,
                                  const std::function<void(ImportResult)>& done) {
    const std::optional<QStringList> lines = ReadTextLines(path);
    if (!lines) return done({S63ResultCode::kCannotRead});
    const PermitFile file = ParsePermits(*lines);
    if (file.permits.empty()) return done({S63ResultCode::kNoCellPermits, 0, file.unreadable});

    // The answer may come after this method has returned, so the file and `done` are held by copy;
    // the manager itself must still exist by then.
    const auto add = [this, file, done](const std::optional<QString>& server) {
        const S63ResultCode code = server ? AddPermits(file.permits, server->toUpper()) : S63ResultCode::kCancelled;
        done({code, code == S63ResultCode::kOk ? static_cast<int>(file.permits.size()) : 0, file.unreadable});
    };
    const auto lacks_server = [](const S63_CellPermit& permit) { return permit.data_server.isEmpty(); };
    // An empty string is an answer, where no value would mean cancelled. It is never used as a
    // server here, since each permit names its own.
    std::ranges::any_of(file.permits, lacks_server) ? ask(add) : add(QString());
}

S63ResultCode S63Manager::AddPermits(const std::vector<S63_CellPermit>& permits, const QString& default_server) {
    // The merge is made in a copy, so that a failed save leaves the permits in memory as they
    // were.
    CellPermitStore store = permits_;
    for (S63_CellPermit permit : permits) {
        if (permit.data_server.isEmpty()) permit.data_server = default_server;
        store[permit.data_server + permit.cell] = permit;
    }
    QStringList lines = {":VERSION 2", ":ENC"};
    // Service level, edition and comment of the imported line are not kept. "0" and empty fields
    // stand in their places, so that ParsePermits finds the server in the fourth field again.
    for (const auto& [key, permit] : store) lines << permit.text + ",0,," + permit.data_server + ',';
    if (!folder_.MakeFolder(kFolder) || !SaveTextLines(folder_.Path(kPermitStoreFile), lines)) {
        return S63ResultCode::kCannotWrite;
    }
    permits_ = std::move(store);
    return S63ResultCode::kOk;
}

}  // namespace kestrova
