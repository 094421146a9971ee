/// Tries one network line, as a TCP client or a UDP listener, and hands what arrives to the test parser.
#pragma once

#include <QTcpSocket>
#include <QUdpSocket>

#include "apps/setup/linktest/port_tester.h"

namespace kestrova {

class NetworkTester : public QObject {
    Q_OBJECT

public:
    NetworkTester(const Settings& settings, TestParser& parser);
    ~NetworkTester() override;

    enum class Toggled { kNothing, kStarted, kStopped };
    /// Starts the test of the parser's selected line, or ends a TCP test that is connected.
    Toggled Toggle();
    void Close();
    LinkLamp Lamp() const { return lamp_; }

    /// Every 100 ms: what has come since, in pieces of at most 1023 characters.
    void FeedNetworkInput();

Q_SIGNALS:
    /// "wsConnecting", "wsConnected", "wsListening" or "wsClosed".
    void StateChanged(const QString& name);
    /// "Error 10061 - Connection refused"
    void Failed(const QString& text);

private:
    void Open(const QString& address, quint16 port);
    /// Lines from the TCP connection, or datagrams from the UDP listener.
    void WSocket1DataAvailable();
    void Accept(const QByteArray& block);
    /// A connection or a listener that failed: the lamp turns red and the error is told.
    void WSocket1SessionConnected(QAbstractSocket::SocketError error);
    void WSocket1ChangeState(QAbstractSocket::SocketState state);

    const Settings& settings_;
    TestParser& parser_;
    QByteArray received_;
    LinkLamp lamp_ = LinkLamp::kClosed;
    QTcpSocket connection_;
    QUdpSocket listener_;
};

}  // namespace kestrova
