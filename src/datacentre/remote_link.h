/// The data-centre link of the program. Over the Internet it speaks to the data centre's web service with Qt Network,
/// on the main thread's event loop; by e-mail it saves the request file for the operator to send and takes the reply
/// files the operator loads. The request it follows, its last state and the files fetched so far are kept in its
/// data folder, so that a request survives a restart of the program.
#pragma once

#include <QNetworkAccessManager>
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "datacentre/datacentre_link.h"
#include "datacentre/link_settings.h"

class QNetworkReply;

namespace kestrova {

class RemoteDataCentreLink final : public DataCentreLink {
public:
    explicit RemoteDataCentreLink(const Clock& clock);
    ~RemoteDataCentreLink() override;

    void SetEventHandler(DataCentreEventHandler handler) override;
    int Initialize(const QString& system_id, const QString& data_folder, const QString& software_name,
                   const QString& software_version) override;
    int SetConfiguration(const std::string& text) override;
    int GetConfiguration(std::string& text) override;
    int SendRequest(const std::string& text) override;
    int PeekResponse(std::string& text) override;
    int GetResponse(std::string& text, const std::optional<QString>& folder) override;
    int ContinueWithFile(const QString& path) override;
    int Continue() override;
    QString ErrorDescription() const override { return error_; }

private:
    enum class Stage { kIdle, kPosting, kFollowing, kFetchingFiles, kDelivered, kStopped };

    int Fail(int code, const QString& description);
    bool IsEmail() const;
    QString IncomingFolder() const;
    void ApplyProxy();
    QNetworkRequest MakeRequest(const QString& path) const;
    /// Follows a reply of the pending request: `taken` gets its body, or the request stops, to be taken up again at
    /// `resume`. A body larger than `limit` is refused.
    void Follow(QNetworkReply* reply, Stage resume, qint64 limit, std::function<void(const QByteArray&)> taken);
    QString RequestPath(const QString& below = {}) const;
    void Post();
    void FetchState();
    void FetchFileList();
    void FetchNextFile();
    void TakeState(const std::string& state);
    void Stop(const QString& why);
    void Forget();
    void SavePending() const;
    void RestorePending();
    bool Stale(QNetworkReply* reply) const;

    const Clock& clock_;
    DataCentreEventHandler events_;
    QString system_id_;
    QString data_folder_;
    QString software_;
    std::string configuration_;
    LinkSettings settings_;
    QString error_;

    QNetworkAccessManager network_;
    QPointer<QNetworkReply> in_flight_;
    int generation_ = 0;  ///< Replies of an earlier request are dropped.

    std::string request_;  ///< The pending request document; empty when none.
    QString request_id_;
    Stage stage_ = Stage::kIdle;
    Stage resume_ = Stage::kIdle;  ///< Where Continue takes up a stopped request.
    std::string state_;            ///< The last state document of the pending request.
    bool state_unseen_ = false;
    std::chrono::milliseconds last_fetch_{-1};
    QStringList files_to_fetch_;
};

}  // namespace kestrova
