/// The TCP server from which remote viewers get pictures of the screen, and of a chart view that they steer. It
/// answers the peer consoles, this computer and the remote viewers that the settings name, and nobody else.
#pragma once

#include <QElapsedTimer>
#include <QTcpServer>
#include <chrono>
#include <functional>
#include <vector>

#include "chartview/map_view.h"
#include "links/socket_errors.h"
#include "links/view_commands.h"
#include "platform/program_folder.h"

namespace kestrova {

struct OwnShipState;
struct Requests;

class CommandServer : public QObject {
    Q_OBJECT

public:
    static constexpr quint16 kPort = 2006;

    struct Sources {
        const OwnShipState& ship;
        const MapView& main_view;
        std::function<QImage()> screen;  ///< Our own windows, and no others.
    };

    /// Clients that send nothing and are sent nothing for this long are closed; a peer console's link lives longer.
    static constexpr std::chrono::seconds kIdleLimit{10};
    static constexpr std::chrono::seconds kPeerIdleLimit{70};
    static constexpr int kMostClients = 16;
    static constexpr int kMostPerAddress = 4;

    /// Who may connect besides this computer.
    struct Admission {
        std::function<bool(const QHostAddress&)> is_peer;
        std::vector<QHostAddress> viewers;
    };

    CommandServer(ProgramFolder folder, Sources sources, Requests& requests, SocketErrors errors);

    void Admit(Admission admission) { admission_ = std::move(admission); }

    /// False when the port is taken: no viewer can reach it, nor any acknowledgement of the routes it sends.
    bool Listen(const QHostAddress& own_address);
    void Close();
    /// On each tick: sends the server view's picture once it is drawn.
    void SendServerView();
    /// A client's connection failed: shown in service mode only.
    void ServerSocket3ClientError(QAbstractSocket::SocketError error) const;

    MapView ServerChartView{ViewId::kServer};
    /// The header of the last reply sent, with its line end: what a viewer was last told to expect.
    QByteArray LastCommandReply;

Q_SIGNALS:
    /// Another console stored a route that this one sent: "$PZWQZ,8,<id>". Whether it is a peer is for the hearer.
    void RouteAcknowledged(const QHostAddress& from, const RouteAcknowledgement& acknowledgement);

private:
    void Accept();
    bool IsAdmitted(const QHostAddress& address, bool is_peer) const;
    /// A peer console always gets in: the oldest other client makes room for it.
    bool MakeRoom(const QTcpSocket& newcomer, bool is_peer);
    std::vector<QTcpSocket*> Clients() const;
    void ServerSocket3ClientRead(QTcpSocket& client);
    void SendScreenDump(QTcpSocket& client);
    void Steer(const ViewCommand& command);

    const ProgramFolder folder_;
    const Sources sources_;
    Requests& requests_;
    const SocketErrors errors_;
    Admission admission_;
    QTcpServer server_;  ///< The clients are its children.
    QElapsedTimer since_dump_;
    bool steered_ = false;
    QByteArray dump_;
};

}  // namespace kestrova
