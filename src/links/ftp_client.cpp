#include "links/ftp_client.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <mutex>

#include <curl/curl.h>

#include "platform/thread_name.h"

namespace kestrova {
namespace {

struct Source {
    QByteArray bytes;
    qsizetype sent = 0;
    const std::atomic<bool>* quit = nullptr;
};

std::size_t ReadSource(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto& source = *static_cast<Source*>(user);
    const std::size_t left = static_cast<std::size_t>(source.bytes.size() - source.sent);
    const std::size_t take = std::min(size * count, left);
    std::memcpy(buffer, source.bytes.constData() + source.sent, take);
    source.sent += static_cast<qsizetype>(take);
    return take;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Source*>(user)->quit->load() ? 1 : 0;
}

/// 0, or curl's error with its text.
std::pair<int, QString> Perform(const FtpClient::Upload& upload, const std::atomic<bool>& quit) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    QFile file(upload.path);
    if (!file.open(QIODevice::ReadOnly)) return {CURLE_READ_ERROR, "The file to send could not be read"};
    Source source{file.readAll(), 0, &quit};

    const std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return {CURLE_FAILED_INIT, "No FTP client"};
    QUrl url;
    url.setScheme("ftp");
    url.setHost(upload.host);
    url.setPort(upload.port);
    url.setPath("/" + QFileInfo(upload.path).fileName());
    const QByteArray address = url.toEncoded();
    const QByteArray user = upload.login.user.toUtf8();
    const QByteArray password = upload.login.password.toUtf8();
    const QByteArray local = upload.local_address.toLatin1();
    char message[CURL_ERROR_SIZE]{};

    CURL* const handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, address.constData());
    curl_easy_setopt(handle, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(handle, CURLOPT_PASSWORD, password.constData());
    if (!local.isEmpty() && local != "0.0.0.0") curl_easy_setopt(handle, CURLOPT_INTERFACE, local.constData());
    curl_easy_setopt(handle, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(handle, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(handle, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    curl_easy_setopt(handle, CURLOPT_READFUNCTION, ReadSource);
    curl_easy_setopt(handle, CURLOPT_READDATA, &source);
    curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(source.bytes.size()));
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, static_cast<long>(FtpClient::kTimeOutSeconds));
    curl_easy_setopt(handle, CURLOPT_FTP_RESPONSE_TIMEOUT, static_cast<long>(FtpClient::kTimeOutSeconds));
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &source);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, message);

    const CURLcode result = curl_easy_perform(handle);
    if (result == CURLE_OK) return {0, {}};
    return {result, message[0] != '\0' ? QString::fromUtf8(message) : QString::fromUtf8(curl_easy_strerror(result))};
}

}  // namespace

FtpClient::FtpClient() = default;

FtpClient::~FtpClient() {
    quit_ = true;
}

bool FtpClient::Start(Upload upload) {
    if (running_) return false;
    running_ = true;
    quit_ = false;
    if (worker_.joinable()) worker_.join();
    worker_ = std::jthread([this, upload = std::move(upload)] {
        const auto [error, message] = Perform(upload, quit_);
        hand_off_.Post([this, error = error, message = message] {
            running_ = false;
            Q_EMIT FtpClient1RequestDone(error, message);
        });
    });
    NameThread(worker_, "ftp transfer");
    return true;
}

void FtpClient::Quit() {
    quit_ = true;
}

}  // namespace kestrova
