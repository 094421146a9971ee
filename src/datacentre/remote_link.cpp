/*
 * Carries one request at a time to the data centre, by HTTP or through request and reply files,
 * and hands back its state and files. On the web path SendRequest posts the document, calls of
 * PeekResponse fetch the state when it is due, and a state of 100 percent starts the download of
 * the files, one after another, into the Incoming folder. GetResponse then moves them to the
 * caller's folder and forgets the request. A failure stops the work until Continue is called. The
 * pending request is kept on disk, so that Initialize can take it up again after a restart.
 */
#include "datacentre/remote_link.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <algorithm>
#include <array>
#include <functional>

#include "datacentre/download_files.h"
#include "datacentre/download_results.h"
#include "datacentre/reply_file.h"
#include "datacentre/weather_requests.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace kestrova {
namespace {

using namespace download_result;

/// Every text the link hands out starts with this character.
constexpr char kLead = '#';
// 1 MiB, the limit for the answer to a post, a state and a list of files.
constexpr qint64 kLargestState = 1 << 20;
// 256 MiB for one delivered file, which is held in memory whole before it is stored.
constexpr qint64 kLargestFile = 256LL << 20;
constexpr char kGenerationProperty[] = "kestrovaGeneration";

// These lie in the data folder while a request is pending. The mark is an empty file: only its
// existence counts, and it says that the files in Incoming are complete.
constexpr QLatin1String kPendingRequestFile("PendingRequest.xml");
constexpr QLatin1String kPendingStateFile("PendingState.xml");
constexpr QLatin1String kDeliveredMark("PendingDelivered");

/// The proxies of the computer's own settings, asked for each request.
class SystemProxies final : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override { return systemProxyForQuery(query); }
};

std::string WithoutLead(const std::string& text) {
    return !text.empty() && text.front() == kLead ? text.substr(1) : text;
}

/// The state the e-mail path starts from: sent, and waiting for the reply files.
std::string WaitingState(const std::string& request) {
    // ReadXml works on a copy, so the untouched request is there to fall back on if it cannot be
    // read or written again.
    std::string copy = request;
    WeatherRequest state;
    if (!state.ReadXml(copy)) return request;
    state.Percentage = 0;
    state.State = 1;
    std::string text;
    return state.MakeXml(text) ? text : request;
}

// Gives -1 for a state that cannot be read or has another ID, which the callers' comparisons with
// 100 take as not complete.
int PercentageOf(const std::string& state, const QString& id) {
    std::string copy = state;
    WeatherRequest request;
    if (!request.ReadXml(copy) || request.Id != id) return -1;
    return request.Percentage;
}

/// Moves the file into the folder, replacing a file of that name; copies where a rename cannot cross devices.
bool MoveInto(const QString& source, const QString& target) {
    // QFile::rename and QFile::copy both refuse a target that exists, so it has to go first.
    QFile::remove(target);
    if (QFile::rename(source, target)) return true;
    if (!QFile::copy(source, target)) return false;
    QFile::remove(source);
    return true;
}

}  // namespace

std::unique_ptr<DataCentreLink> MakeDataCentreLink(const Clock& clock) {
    return std::make_unique<RemoteDataCentreLink>(clock);
}

RemoteDataCentreLink::RemoteDataCentreLink(const Clock& clock) : clock_(clock) {
    configuration_ = DefaultConfiguration();
    // The link has usable settings from here on, even before Initialize looks for a saved
    // configuration.
    settings_ = ReadLinkSettings(configuration_).value_or(LinkSettings{});
}

RemoteDataCentreLink::~RemoteDataCentreLink() {
    // No reply may call back into a link that is going.
    for (QNetworkReply* reply : network_.findChildren<QNetworkReply*>()) {
        // abort emits finished at once, and the handler connected in Follow uses this link, so the
        // disconnect must come first. The search also finds a drop sent by GetResponse, which
        // in_flight_ does not hold. The replies themselves are children of network_ and are
        // deleted with it.
        reply->disconnect();
        reply->abort();
    }
}

int RemoteDataCentreLink::Fail(int code, const QString& description) {
    error_ = description;
    return code;
}

// Any protocol other than 5 takes the web path.
bool RemoteDataCentreLink::IsEmail() const {
    return settings_.protocol == 5;
}

QString RemoteDataCentreLink::IncomingFolder() const {
    return data_folder_ + QStringLiteral("/Incoming");
}

void RemoteDataCentreLink::SetEventHandler(DataCentreEventHandler handler) {
    events_ = std::move(handler);
}

int RemoteDataCentreLink::Initialize(const QString& system_id, const QString& data_folder, const QString& software_name,
                                     const QString& software_version) {
    error_.clear();
    system_id_ = system_id;
    data_folder_ = data_folder;
    software_ = software_name + '/' + software_version;
    if (!QDir().mkpath(data_folder_)) {
        return Fail(kFail, QStringLiteral("The folder '%1' could not be made.").arg(data_folder_));
    }
    // A missing or unreadable configuration file is no failure: the configuration held so far
    // stays in force.
    if (const std::optional<std::string> text =
            LoadUnicodeTextFile(data_folder_ + QStringLiteral("/configuration.xml"))) {
        if (const std::optional<LinkSettings> settings = ReadLinkSettings(*text)) {
            configuration_ = *text;
            settings_ = *settings;
        }
    }
    // Comes before RestorePending, which may post or fetch at once and needs the settings and the
    // proxy in place.
    ApplyProxy();
    RestorePending();
    return kOk;
}

int RemoteDataCentreLink::SetConfiguration(const std::string& text) {
    error_.clear();
    // Read into a local first, so that a refused document leaves the old text and settings as they
    // were.
    const std::optional<LinkSettings> settings = ReadLinkSettings(text);
    if (!settings) return Fail(kInvalidArg, QStringLiteral("The configuration document could not be read."));
    configuration_ = text;
    settings_ = *settings;
    ApplyProxy();
    return kOk;
}

int RemoteDataCentreLink::GetConfiguration(std::string& text) {
    error_.clear();
    text = kLead + configuration_;
    return kOk;
}

void RemoteDataCentreLink::ApplyProxy() {
    switch (settings_.proxy_type) {
        case 1: network_.setProxy(QNetworkProxy(QNetworkProxy::NoProxy)); break;
        case 3: {
            // The port is clamped before the cast because a quint16 would wrap: 70000 becomes
            // 65535 here, not 4464.
            QNetworkProxy proxy(QNetworkProxy::HttpProxy, settings_.proxy_server,
                                static_cast<quint16>(std::clamp(settings_.proxy_port, 0, 65535)));
            if (settings_.proxy_login == 1) {
                proxy.setUser(settings_.proxy_user);
                proxy.setPassword(settings_.proxy_password);
            }
            network_.setProxy(proxy);
            break;
        }
        // Takes in 0 and every value without a case of its own. The network manager owns the
        // factory and deletes it when another proxy setting replaces it.
        default: network_.setProxyFactory(new SystemProxies); break;
    }
}

QNetworkRequest RemoteDataCentreLink::MakeRequest(const QString& path) const {
    QUrl url(settings_.http_host);
    // The path is added to the one the configured address already has: a host path of /api and
    // /requests give /api/requests. Decoded mode takes a percent sign in a file name literally and
    // encodes it.
    url.setPath(url.path(QUrl::FullyDecoded) + path, QUrl::DecodedMode);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, software_);
    request.setRawHeader("X-System-Id", system_id_.toUtf8());
    // Qt counts in milliseconds and takes 0 as no time-out at all, so a setting of 0 becomes one
    // second; 30 gives 30000.
    request.setTransferTimeout(std::max(settings_.timeout_seconds, 1) * 1000);
    // Redirects are followed, but not from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return request;
}

// True for a reply that was started before the last Forget: its request is gone, and its result
// must not touch the present one.
bool RemoteDataCentreLink::Stale(QNetworkReply* reply) const {
    return reply->property(kGenerationProperty).toInt() != generation_;
}

int RemoteDataCentreLink::SendRequest(const std::string& text) {
    error_.clear();
    const QString id = RequestIdOf(text);
    if (id.isEmpty()) return Fail(kInvalidArg, QStringLiteral("The request document could not be read."));
    // Comes after the check of the document, so an unreadable one does not cost the request that
    // is pending. A valid one replaces it without telling the data centre.
    Forget();
    request_ = text;
    request_id_ = id;
    if (!IsEmail()) {
        stage_ = Stage::kPosting;
        // Saved before posting: if the program ends before the answer, RestorePending finds a
        // request without a state and posts it again.
        SavePending();
        Post();
        return kOk;
    }
    QString path = QStringLiteral("Request.xml");
    // The handler gets a pointer to the path and can put its own in place of the proposed name. A
    // negative result abandons the request; without a handler the proposed name is used as it is.
    std::array<DataCentreEventArgument, 1> proposal{&path};
    if (events_) {
        if (const int code = events_(static_cast<int>(DataCentreEvent::kRequestFileName), proposal); code < 0) {
            Forget();
            return Fail(code, QStringLiteral("No place was given for the request file."));
        }
    }
    if (!SaveUnicodeTextFile(path, request_)) {
        Forget();
        return Fail(kFail, QStringLiteral("The request file could not be saved to '%1'.").arg(path));
    }
    std::array<DataCentreEventArgument, 2> saved{path, QString()};
    if (events_) events_(static_cast<int>(DataCentreEvent::kRequestFileSaved), saved);
    // Nothing is sent from here. The made-up state goes out with the next PeekResponse, and the
    // request then waits for ContinueWithFile.
    stage_ = Stage::kFollowing;
    state_ = WaitingState(request_);
    state_unseen_ = true;
    SavePending();
    return kOk;
}

// The common handling of the replies that carry a request forward: it enforces the size limit,
// ignores stale replies, turns errors into a stop, and passes the body of a good reply to taken.
// resume is the stage that Continue returns to after an error.
void RemoteDataCentreLink::Follow(QNetworkReply* reply, Stage resume, qint64 limit,
                                  std::function<void(const QByteArray&)> taken) {
    reply->setProperty(kGenerationProperty, generation_);
    in_flight_ = reply;
    // Checked while the data arrives, so an oversized body is cut off early. The abort ends in the
    // finished handler as an error and stops the request like any other.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, limit](qint64 received, qint64) {
        if (received > limit) reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, resume, taken = std::move(taken)] {
        reply->deleteLater();
        // Must come before the error check: the abort in Forget also ends here as an error, and
        // would otherwise stop the request that has taken its place.
        if (Stale(reply)) return;
        if (reply->error() != QNetworkReply::NoError) {
            // A data centre that lost the request is sent it again.
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // The 404 counts at any stage, but the request is posted again only when Continue is
            // called.
            resume_ = status == 404 ? Stage::kPosting : resume;
            Stop(reply->errorString());
            return;
        }
        taken(reply->readAll());
    });
}

QString RemoteDataCentreLink::RequestPath(const QString& below) const {
    return QStringLiteral("/requests/") + request_id_ + below;
}

void RemoteDataCentreLink::Post() {
    QNetworkRequest request = MakeRequest(QStringLiteral("/requests"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/xml; charset=utf-8"));
    Follow(network_.post(request, QByteArray::fromStdString(request_)), Stage::kPosting, kLargestState,
           [this](const QByteArray& body) {
               // The answer to the post is itself the first state. Noting the time here makes
               // PeekResponse wait a full interval before it fetches the next one.
               stage_ = Stage::kFollowing;
               last_fetch_ = clock_.Monotonic();
               TakeState(body.toStdString());
           });
}

void RemoteDataCentreLink::FetchState() {
    last_fetch_ = clock_.Monotonic();
    Follow(network_.get(MakeRequest(RequestPath())), Stage::kFollowing, kLargestState,
           [this](const QByteArray& body) { TakeState(body.toStdString()); });
}

void RemoteDataCentreLink::TakeState(const std::string& state) {
    state_ = state;
    // A state of 40 goes to the caller with the next PeekResponse; one of 100 is held back and
    // starts the downloads.
    if (PercentageOf(state, request_id_) >= 100) {
        // The answer is shown only once its files are here, so that GetResponse never waits on the network.
        state_unseen_ = false;
        stage_ = Stage::kFetchingFiles;
        // Saved before the downloads begin: after a restart, a state of 100 without the delivered
        // mark leads back to the list of files.
        SavePending();
        FetchFileList();
        return;
    }
    state_unseen_ = true;
    SavePending();
}

void RemoteDataCentreLink::FetchFileList() {
    Follow(network_.get(MakeRequest(RequestPath(QStringLiteral("/files")))), Stage::kFetchingFiles, kLargestState,
           [this](const QByteArray& body) {
               std::optional<QStringList> names = ReadFileList(body);
               if (!names) {
                   // Follow sets resume_ only for network errors, so a failure found in the body
                   // has to name its own stage.
                   resume_ = Stage::kFetchingFiles;
                   Stop(QStringLiteral("The data centre offered a file that cannot be taken."));
                   return;
               }
               files_to_fetch_ = std::move(*names);
               // GetResponse hands over whatever lies in this folder, so files left from an
               // interrupted round must be gone before the new ones arrive.
               QDir(IncomingFolder()).removeRecursively();
               QDir().mkpath(IncomingFolder());
               FetchNextFile();
           });
}

void RemoteDataCentreLink::FetchNextFile() {
    // Reached after the last file, and at once for an empty list. Only now is the state of 100
    // released to PeekResponse.
    if (files_to_fetch_.isEmpty()) {
        stage_ = Stage::kDelivered;
        state_unseen_ = true;
        SavePending();
        return;
    }
    const QString name = files_to_fetch_.front();
    Follow(network_.get(MakeRequest(RequestPath(QStringLiteral("/files/") + name))), Stage::kFetchingFiles,
           kLargestFile, [this, name](const QByteArray& body) {
               if (!SaveFile(QDir(IncomingFolder()).filePath(name), body)) {
                   resume_ = Stage::kFetchingFiles;
                   Stop(QStringLiteral("The file '%1' could not be stored.").arg(name));
                   return;
               }
               // The name leaves the list once its file is stored, and the next download starts
               // only then, so one file is in flight at a time.
               files_to_fetch_.pop_front();
               FetchNextFile();
           });
}

// Callers set resume_ first. The stop is not saved to disk: after a restart RestorePending chooses
// the stage from the files it finds.
void RemoteDataCentreLink::Stop(const QString& why) {
    stage_ = Stage::kStopped;
    error_ = why;
}

int RemoteDataCentreLink::PeekResponse(std::string& text) {
    if (request_.empty()) return kNothingNew;
    // Repeated on each call until Continue or Forget ends the stop. A state not yet seen waits
    // behind it.
    if (stage_ == Stage::kStopped) return Fail(kTransport, error_);
    error_.clear();
    // Each state is handed out once; later calls report nothing new until another arrives.
    if (state_unseen_) {
        state_unseen_ = false;
        text = kLead + state_;
        return kOk;
    }
    const auto interval = std::chrono::seconds(std::max(settings_.check_interval_seconds, 0));
    // A negative time means that no fetch was made yet. With an interval of 20, a fetch at second
    // 100 is followed by the next at 120 or later.
    const bool due = last_fetch_.count() < 0 || clock_.Monotonic() - last_fetch_ >= interval;
    // The fetch is only started here, so this call still reports nothing new and the state comes
    // with a later one.
    if (!IsEmail() && stage_ == Stage::kFollowing && !in_flight_ && due) FetchState();
    return kNothingNew;
}

int RemoteDataCentreLink::GetResponse(std::string& text, const std::optional<QString>& folder) {
    error_.clear();
    if (!folder) {
        // Dropped: the data centre is told, but nothing waits for its answer. Also while the request is being
        // posted, since the data centre may have it already. What is in flight is stopped first, so that its abort
        // cannot take the connection that the drop goes out on.
        const bool tell = !IsEmail() && !request_id_.isEmpty();
        // Built before Forget, which clears the ID that the path needs. The text on the next line
        // reads state_ early for the same reason.
        const QNetworkRequest drop = MakeRequest(RequestPath());
        text = kLead + (state_.empty() ? WithoutLead(text) : state_);
        Forget();
        if (tell) {
            QNetworkReply* reply = network_.deleteResource(drop);
            QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
        }
        return kOk;
    }
    if (request_.empty()) return Fail(kFail, QStringLiteral("No request is pending."));
    // The caller passes in the text it got from PeekResponse; its ID shows that it answers the
    // request now pending.
    if (RequestIdOf(WithoutLead(text)) != request_id_) {
        return Fail(kInvalidArg, QStringLiteral("The response belongs to another request."));
    }
    if (stage_ != Stage::kDelivered && PercentageOf(state_, request_id_) < 100) {
        return Fail(kFail, QStringLiteral("The delivery is not complete."));
    }
    if (!QDir().mkpath(*folder)) return Fail(kFail, QStringLiteral("The folder '%1' could not be made.").arg(*folder));
    const QDir incoming(IncomingFolder());
    for (const QString& name : incoming.entryList(QDir::Files)) {
        if (!MoveInto(incoming.filePath(name), QDir(*folder).filePath(name))) {
            // The request stays pending, so the call can be repeated: files already moved stay in
            // the target folder, and the next call moves the rest.
            return Fail(kFail, QStringLiteral("Could not store '%1' in '%2'.").arg(name, *folder));
        }
    }
    text = kLead + state_;
    // Last, because it clears state_ and deletes the Incoming folder.
    Forget();
    return kOk;
}

int RemoteDataCentreLink::ContinueWithFile(const QString& path) {
    error_.clear();
    if (request_.empty()) return Fail(kFail, QStringLiteral("No request is pending."));
    const std::optional<ReplyFile> reply = ReadReplyFile(path);
    if (!reply) return Fail(kInvalidArg, QStringLiteral("'%1' is not a reply file.").arg(QFileInfo(path).fileName()));
    if (reply->request_id != request_id_) {
        return Fail(kInvalidArg, QStringLiteral("The reply file belongs to another request."));
    }
    // The folder is not emptied first, so files from earlier reply files of the same request stay
    // beside the new ones.
    QDir().mkpath(IncomingFolder());
    for (const ReplyFile::Delivered& file : reply->files) {
        if (!SaveFile(QDir(IncomingFolder()).filePath(file.name), file.content)) {
            return Fail(kFail, QStringLiteral("The file '%1' could not be stored.").arg(file.name));
        }
    }
    // Replaced only after all files are stored, so a failed store keeps the old state and the same
    // reply file can be given again.
    state_ = reply->state;
    state_unseen_ = true;
    // A reply below 100 percent leaves the stage alone, and the request goes on waiting for
    // another reply file.
    if (PercentageOf(state_, request_id_) >= 100) stage_ = Stage::kDelivered;
    SavePending();
    return kOk;
}

int RemoteDataCentreLink::Continue() {
    error_.clear();
    // With nothing stopped there is nothing to do, and that counts as success.
    if (request_.empty() || stage_ != Stage::kStopped) return kOk;
    stage_ = resume_;
    switch (resume_) {
        case Stage::kPosting: Post(); break;
        // Starts again from the list, which also empties Incoming, so files fetched before the
        // stop are fetched anew.
        case Stage::kFetchingFiles: FetchFileList(); break;
        default:
            stage_ = Stage::kFollowing;
            FetchState();
            break;
    }
    return kOk;
}

void RemoteDataCentreLink::Forget() {
    // Raised before the abort, which runs the finished handler at once: the handler must already
    // find its reply stale.
    ++generation_;
    if (in_flight_) in_flight_->abort();
    in_flight_ = nullptr;
    request_.clear();
    request_id_.clear();
    state_.clear();
    state_unseen_ = false;
    stage_ = Stage::kIdle;
    files_to_fetch_.clear();
    last_fetch_ = std::chrono::milliseconds(-1);
    // Before Initialize there is no data folder, and the paths below would point to the root of
    // the file system, as in /Incoming.
    if (data_folder_.isEmpty()) return;
    QDir(IncomingFolder()).removeRecursively();
    const QDir folder(data_folder_);
    QFile::remove(folder.filePath(kPendingRequestFile));
    QFile::remove(folder.filePath(kPendingStateFile));
    QFile::remove(folder.filePath(kDeliveredMark));
}

// Failed writes are passed over: the request goes on from memory and only its recovery after a
// restart suffers.
void RemoteDataCentreLink::SavePending() const {
    if (data_folder_.isEmpty()) return;
    const QDir folder(data_folder_);
    (void)SaveUnicodeTextFile(folder.filePath(kPendingRequestFile), request_);
    // No old state file can be left beside a new request, since SendRequest calls Forget first.
    if (!state_.empty()) (void)SaveUnicodeTextFile(folder.filePath(kPendingStateFile), state_);
    if (stage_ == Stage::kDelivered) {
        (void)SaveFile(folder.filePath(kDeliveredMark), QByteArray());
    } else {
        QFile::remove(folder.filePath(kDeliveredMark));
    }
}

void RemoteDataCentreLink::RestorePending() {
    const QDir folder(data_folder_);
    const std::optional<std::string> request = LoadUnicodeTextFile(folder.filePath(kPendingRequestFile));
    if (!request) return;
    const QString id = RequestIdOf(*request);
    if (id.isEmpty()) return;
    request_ = *request;
    request_id_ = id;
    state_ = LoadUnicodeTextFile(folder.filePath(kPendingStateFile)).value_or(std::string());
    // A restored state counts as unseen even if it was handed out before the restart, so the
    // caller learns of it again.
    state_unseen_ = !state_.empty();
    // Tested first: with the mark the files are already in Incoming, while a state of 100 alone
    // would fetch them all again.
    if (QFileInfo::exists(folder.filePath(kDeliveredMark))) {
        stage_ = Stage::kDelivered;
    } else if (!IsEmail() && state_.empty()) {
        // No state means that the answer to the post never came, so the request is sent once more.
        stage_ = Stage::kPosting;
        Post();
    } else if (!IsEmail() && PercentageOf(state_, request_id_) >= 100) {
        state_unseen_ = false;
        stage_ = Stage::kFetchingFiles;
        FetchFileList();
    } else {
        // A mailed request is followed whatever its state, as is a posted one not yet done.
        stage_ = Stage::kFollowing;
    }
}

}  // namespace kestrova
