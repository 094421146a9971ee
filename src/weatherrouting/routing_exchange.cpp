#include "weatherrouting/routing_exchange.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>

#include "platform/files.h"
#include "platform/text.h"
#include "platform/thread_name.h"
#include "weatherrouting/sw_routing_manager.h"

namespace kestrova {
namespace {

QString Join(const QString& folder, const QString& name) {
    return QDir(folder).filePath(name);
}

/// Into `folder`, replacing what is there. Across file systems (the exchange folder is often a share) it is copied
/// whole and synced before the file it came from goes: a disk that is full or read-only leaves that file where it was.
bool MoveInto(const QString& path, const QString& folder) {
    QDir().mkpath(folder);
    const QString target = Join(folder, QFileInfo(path).fileName());
    if (QFileInfo::exists(target) && !QFile::remove(target)) return false;
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) == 0) return true;
    if (errno != EXDEV) return false;
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) return false;
    const QByteArray content = source.readAll();
    if (source.error() != QFileDevice::NoError || content.size() != source.size()) return false;
    source.close();
    if (!SaveFile(target, content)) return false;
    return QFile::remove(path);
}

/// A failed answer is kept for whoever looks into it: never deleted.
void PutAside(const RoutingFolders& folders, const QString& id, const QString& from) {
    for (const char* extension : {".prc", ".rsp"}) {
        const QString path = Join(from, id + extension);
        if (QFileInfo::exists(path)) MoveInto(path, folders.Failed());
    }
    QFile::remove(Join(from, id + ".lst"));
}

bool ResponseIsWhole(const QString& path, std::map<QString, qint64>& sizes, const QString& id) {
    if (const std::optional<std::string> text = ReadRoutingTextFile(path)) {
        QString error;
        if (ParseResponseText(*text, error)) {
            sizes.erase(id);
            return true;
        }
    }
    // One that does not read is taken once it has stopped growing: it will not read later either.
    const qint64 size = QFileInfo(path).size();
    const auto known = sizes.find(id);
    if (known != sizes.end() && known->second == size) {
        sizes.erase(known);
        return true;
    }
    sizes[id] = size;
    return false;
}

/// The pair is in Routing: its route list is written beside it, or the pair is put aside with the reason.
void ConvertKept(const RoutingFolders& folders, TakenAnswer& answer, const RouteListDefaults& defaults,
                 const QDate& today) {
    if (QString error; !ConvertResponseToRouteList(Join(folders.routing, answer.id + ".rsp"), defaults, today, error)) {
        answer.message = error;
        PutAside(folders, answer.id, folders.routing);
    } else if (!QFileInfo::exists(Join(folders.routing, answer.id + ".lst"))) {
        answer.message = "Could not find the generated LST file";
        PutAside(folders, answer.id, folders.routing);
    } else {
        answer.list_path = Join(folders.routing, answer.id + ".lst");
    }
}

}  // namespace

RoutingExchange::RoutingExchange(RoutingFolders folders, ExchangeImporter& importer)
    : folders_(std::move(folders)), importer_(importer) {
    QDir().mkpath(folders_.routing);
    for (const QString& line : ReadTextLines(folders_.Outstanding()).value_or(QStringList())) {
        if (IsRequestId(line.trimmed())) outstanding_.insert(line.trimmed());
    }
}

RoutingExchange::~RoutingExchange() {
    Finish();
}

void RoutingExchange::Finish() {
    if (worker_.joinable()) worker_.join();
}

void RoutingExchange::NoteRequestSent(const QString& id) {
    if (!IsRequestId(id)) return;
    outstanding_.insert(id);
    SaveOutstanding();
}

void RoutingExchange::Forget(const QString& id) {
    if (outstanding_.erase(id) != 0) SaveOutstanding();
}

void RoutingExchange::SaveOutstanding() const {
    const QStringList lines(outstanding_.begin(), outstanding_.end());
    (void)SaveTextLines(folders_.Outstanding(), lines);
}

void RoutingExchange::CheckForResponses(const RouteListDefaults& defaults, const QDate& today) {
    if (looking_ || !QFileInfo(folders_.exchange).isDir()) return;
    Finish();
    looking_ = true;
    worker_ =
        std::jthread([this, folders = folders_, outstanding = outstanding_, sizes = sizes_, defaults, today]() mutable {
            std::optional<TakenAnswer> answer = TakeAnswer(folders, outstanding, sizes, defaults, today);
            hand_off_.Post([this, answer = std::move(answer), sizes = std::move(sizes)] {
                looking_ = false;
                sizes_ = sizes;
                if (answer) Import(*answer);
            });
        });
    NameThread(worker_, "routing files");
}

std::optional<TakenAnswer> RoutingExchange::TakeAnswer(const RoutingFolders& folders,
                                                       const std::set<QString>& outstanding,
                                                       std::map<QString, qint64>& sizes,
                                                       const RouteListDefaults& defaults, const QDate& today) {
    // An answer stays asked for until its route is stored, so a stop in the middle of taking it leaves it findable:
    // between the two moves, the processed request is in Routing and the response still here, and they are put
    // together again; after both, the pair is in Routing, and it is converted and imported from there.
    for (const QString& id : outstanding) {
        const QString split = Join(folders.routing, id + ".prc");
        if (QFileInfo::exists(Join(folders.exchange, id + ".rsp")) &&
            !QFileInfo::exists(Join(folders.exchange, id + ".prc")) && QFileInfo::exists(split)) {
            MoveInto(split, folders.exchange);
        }
    }
    for (const QString& id : outstanding) {
        if (QFileInfo::exists(Join(folders.exchange, id + ".rsp")) ||
            !QFileInfo::exists(Join(folders.routing, id + ".rsp"))) {
            continue;
        }
        TakenAnswer answer{.id = id};
        ConvertKept(folders, answer, defaults, today);
        return answer;
    }

    const QStringList processed = QDir(folders.exchange).entryList({"*.prc"}, QDir::Files, QDir::Name);
    for (const QString& name : processed) {
        const QString id = QFileInfo(name).completeBaseName();
        const QString response = Join(folders.exchange, id + ".rsp");
        if (!QFileInfo::exists(response)) continue;
        if (!outstanding.contains(id)) {
            PutAside(folders, id, folders.exchange);
            return TakenAnswer{.id = id,
                               .message = Format("A routing answer that was not asked for was put aside (%s).",
                                                 ListFieldText(id).left(40)),
                               .unrequested = true};
        }
        if (!ResponseIsWhole(response, sizes, id)) continue;

        TakenAnswer answer{.id = id};
        const QString kept = Join(folders.routing, id + ".prc");
        const QString kept_response = Join(folders.routing, id + ".rsp");
        if (QFileInfo::exists(kept) && !QFile::remove(kept)) {
            answer.message = "Error when removing old request file.";
            answer.waiting = true;
        } else if (QFileInfo::exists(kept_response) && !QFile::remove(kept_response)) {
            answer.message = "Error when removing old response file.";
            answer.waiting = true;
        } else if (!MoveInto(Join(folders.exchange, name), folders.routing)) {
            answer.message = "Error when moving request file from pellmast.";
            answer.waiting = true;
        } else if (!MoveInto(response, folders.routing)) {
            // Still asked for: the next look puts the processed request back beside its response and tries again.
            answer.message = "Error when moving response file from pellmast.";
            answer.waiting = true;
        } else {
            ConvertKept(folders, answer, defaults, today);
        }
        return answer;
    }
    return std::nullopt;
}

void RoutingExchange::Import(const TakenAnswer& answer) {
    ExchangeOutcome result;
    if (answer.unrequested) {
        result.message = answer.message;
    } else if (!answer.list_path) {
        // A pair left where it was is still asked for: forgetting it would put it aside as unrequested next time.
        if (!answer.waiting) Forget(answer.id);
        result.message = answer.message;
    } else {
        const ImportReport report =
            importer_.ReadRouteExchangeFile(*answer.list_path, ImportOptions{{ExchangeGroup::kRoutes}, false});
        QFile::remove(*answer.list_path);
        if (report.routes < 1 || report.route_id == 0) {
            PutAside(folders_, answer.id, folders_.routing);
            result.message = "Failed to import the generated LST file";
        } else {
            result = {
                .kind = ExchangeOutcome::Kind::kImported, .route_id = report.route_id, .route_name = report.route_name};
        }
        // Only now: a stop before the route was stored leaves the answer asked for, and the next look imports it.
        Forget(answer.id);
    }
    if (outcome) outcome(result);
}

}  // namespace kestrova
