/// The files exchanged with the weather-routing service through a shared folder: requests go out as "<id>.req", and
/// each answer comes back as "<id>.prc" (the request as processed) and "<id>.rsp" (the response). Answers are taken
/// into the folder "Routing", turned into route lists and imported as user routes.
#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include "platform/hand_off.h"
#include "userdata/exchange/exchange_importer.h"
#include "weatherrouting/route_list_file.h"

namespace kestrova {

struct RoutingFolders {
    QString exchange;  ///< Shared with the service.
    QString routing;   ///< "Routing" in the program folder: the answers of the routes that were imported.
    QString Failed() const { return routing + "/failed"; }
    QString Outstanding() const { return routing + "/requests.txt"; }
};

/// What one look into the exchange folder came to.
struct ExchangeOutcome {
    enum class Kind { kImported, kFailed };
    Kind kind = Kind::kFailed;
    QString message;  ///< For the operator; the service's own text is shown as it came.
    std::int32_t route_id = 0;
    QString route_name;
};

/// What a look finds on the worker, before the main thread imports it.
struct TakenAnswer {
    QString id;
    std::optional<QString> list_path;  ///< The route list, when the answer converted.
    QString message;
    bool unrequested = false;
    /// The pair is still in the exchange folder and is tried again at the next look.
    bool waiting = false;
};

/// The answers are looked for off the main thread; the import and the news run on it.
class RoutingExchange {
public:
    RoutingExchange(RoutingFolders folders, ExchangeImporter& importer);
    ~RoutingExchange();

    const RoutingFolders& Folders() const { return folders_; }

    /// Only answers to requests that this console has sent are taken; the ids last across restarts.
    void NoteRequestSent(const QString& id);
    bool IsOutstanding(const QString& id) const { return outstanding_.contains(id); }

    /// The 10-second beat: starts a look unless one is under way. The outcome of the first answer taken comes through
    /// `outcome` later.
    void CheckForResponses(const RouteListDefaults& defaults, const QDate& today);
    bool IsLooking() const { return looking_; }
    /// Waits for a look under way; for tests and switch-off.
    void Finish();

    std::function<void(const ExchangeOutcome&)> outcome;

    /// The look itself, on any thread: takes the first answered request whose response is whole, and leaves the
    /// others. `sizes` carries the sizes of responses that did not read from one look to the next.
    static std::optional<TakenAnswer> TakeAnswer(const RoutingFolders& folders, const std::set<QString>& outstanding,
                                                 std::map<QString, qint64>& sizes, const RouteListDefaults& defaults,
                                                 const QDate& today);

private:
    void Import(const TakenAnswer& answer);
    void Forget(const QString& id);
    void SaveOutstanding() const;

    RoutingFolders folders_;
    ExchangeImporter& importer_;
    std::set<QString> outstanding_;
    std::map<QString, qint64> sizes_;  ///< Only the worker touches it while a look runs.
    bool looking_ = false;
    HandOff hand_off_;
    std::jthread worker_;
};

}  // namespace kestrova
