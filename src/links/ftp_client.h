/// Uploads one file to another console's FTP server. The transfer runs on a thread of its own, so that the watch never
/// waits for the network; its end comes back as a signal on the main thread.
#pragma once

#include <QObject>
#include <atomic>
#include <thread>

#include "links/ftp_server.h"
#include "platform/hand_off.h"

namespace kestrova {

class FtpClient : public QObject {
    Q_OBJECT

public:
    static constexpr int kTimeOutSeconds = 15;

    struct Upload {
        QString host;
        quint16 port = 21;
        /// The client's own address: the receiving console tells its peers apart by it.
        QString local_address;
        FtpLogin login;
        QString path;
    };

    FtpClient();
    ~FtpClient() override;

    /// False while another upload runs.
    bool Start(Upload upload);
    bool IsRunning() const { return running_; }
    /// Ends a running upload; its end is reported as an error.
    void Quit();

Q_SIGNALS:
    /// `error` is 0 when the server kept the file; else `message` says why not. Never logs the login.
    void FtpClient1RequestDone(int error, const QString& message);

private:
    HandOff hand_off_;
    std::atomic<bool> quit_ = false;
    bool running_ = false;
    std::jthread worker_;
};

}  // namespace kestrova
