/// Keeps the routes of two consoles in step: packs the changed routes, uploads them to the first peer console, takes
/// the peers' uploads in, acknowledges each route it stored, and marks the routes that the peer acknowledged.
#pragma once

#include <QTcpSocket>
#include <array>
#include <map>
#include <set>

#include "links/ftp_client.h"
#include "links/ftp_server.h"
#include "links/view_commands.h"
#include "platform/platform_config.h"
#include "platform/program_folder.h"
#include "platform/prompts.h"
#include "userdata/exchange/transfer_archive.h"
#include "userdata/exchange/transfer_seal.h"

namespace kestrova {

class AlarmManager;
class MessageTexts;
struct ProgramState;
struct Requests;
struct RouteBuffers;
struct Settings;

class StationLink : public QObject {
    Q_OBJECT

public:
    static constexpr int kTransferSeconds = 60;
    static constexpr int kPeerLinkIdleSeconds = 60;
    static constexpr quint16 kCommandPort = 2006;
    /// Beats of ten seconds after a route was changed, and after a route from the second peer was stored.
    static constexpr int kChangedRouteBeats = 30;
    static constexpr int kRelayBeats = 6;

    struct Context {
        const ProgramFolder& folder;
        const Settings& settings;
        const NetworkConfig& network;
        ProgramState& program;
        Requests& requests;
        UserDatabase& database;
        const RouteBuffers& routes;
        AlarmManager& alerts;
        Prompts& prompts;
        const MessageTexts& texts;
        const Clock& clock;
    };

    explicit StationLink(Context context);

    /// At start-up, once the servers may run.
    void Listen();
    /// At switch-off: the server stops and its clients go.
    void Close();

    /// The first and the second peer console, in plain dotted decimal whatever the padding of the setting; an
    /// address of fewer than 10 characters is none.
    QString FirstPeer() const;
    QString SecondPeer() const;
    bool IsPeer(const QHostAddress& address) const;
    /// `sorvik_net_own_ip`, read as decimal.
    QHostAddress OwnAddress() const;

    /// Uploads `TransferFilePath` to the first peer, or the second. False without that peer or while an upload runs.
    bool StartFtpTransfer(bool to_second_peer = false);
    /// Packs the routes marked for transfer (or only the current route) and uploads them.
    bool SendTransferDataZip(bool current_route_only);
    /// The marker of route replication, read again.
    void CheckRouteReplication();

    /// Once a second.
    void CountDown();
    /// On the ten-second beat: sends the changed routes once they have rested.
    void ServeRouteReplication();
    /// "$PZWQZ,8,<id>" from the command server; with a replication key only with the tag that the key gives.
    void ApplyRouteAcknowledgement(const QHostAddress& from, const RouteAcknowledgement& acknowledgement);
    /// Tells the peer that sent a route (by default the first peer), when the link to it stands, that its route arrived
    /// whole: "$PZWQZ,8,<id>", and with a replication key the tag for the archive's seal.
    void AcknowledgeRoute(std::int32_t route_id, const std::optional<TransferSeal>& seal = std::nullopt,
                          const QHostAddress& to = {});

    int TransferCountdown() const { return transfer_countdown_; }
    QString TransferFilePath;  ///< The whole path of what goes up: "Temp/TransferData.zip" when routes are replicated.
    QString TransferFileName;  ///< The exchange file read last: the archive that a peer has just stored.

Q_SIGNALS:
    /// The box that the archive reader asks for, once.
    void ImportReported(ImportResultCode code);
    /// The other console has taken the whole file.
    void UploadCompleted();

private:
    /// `DataTargetState` 2: the operator sent from the data page, and hears of a peer that does not answer.
    bool IsSendingFromDataPage() const;
    /// The link to port 2006 of one peer console, over which its routes are acknowledged.
    struct PeerLink {
        QTcpSocket socket;
        int idle_countdown = 0;
    };
    enum PeerIndex : std::size_t { kFirst = 0, kSecond = 1 };

    void FtpClient1RequestDone(int error, const QString& message);
    /// Which peer, if any, is at `address`.
    std::optional<PeerIndex> PeerAt(const QHostAddress& address) const;
    QString PeerAddress(PeerIndex index) const { return index == kFirst ? FirstPeer() : SecondPeer(); }
    void ConnectPeerLink(PeerIndex index);
    void FtpServer1ClientDisconnect(const QHostAddress& from, const QString& path);
    void MarkAcknowledged(const QString& peer, std::int32_t route_id);
    bool HasKey() const { return !context_.network.replication_key.isEmpty(); }
    /// A key so short that it could be guessed: this console replicates nothing until it has a longer one.
    bool KeyRefused() const;
    /// Says in the log, and in service mode on screen, that the peer and this console do not share a key; once a
    /// run for each peer.
    void TellKeyMismatch(const QString& peer, bool peer_has_key);
    /// Seals the archive about to go up to `receiver` with the next sequence number.
    std::optional<TransferSeal> SealUpload(const QString& receiver);
    /// The seal of an archive that a peer stored, when this console takes it; it logs why not.
    std::optional<TransferSeal> TakeSealed(const QHostAddress& from, const QString& path);
    /// After the archive's routes are stored: its number, so that no older one is taken after it.
    void KeepTaken(const QHostAddress& from, const TransferSeal& seal);
    /// With a replication key, only an acknowledgement with the tag for the seal of the upload counts.
    bool Vouches(const std::optional<TransferSeal>& seal, const RouteAcknowledgement& acknowledgement) const;

    /// The upload under way: to whom, with which routes under which seal, and the acknowledgements that overtook its
    /// end.
    struct Upload {
        QString peer;
        std::set<std::int32_t> routes;
        std::optional<TransferSeal> seal;
        std::set<std::int32_t> early;
    };

    Context context_;
    FtpServer server_;
    FtpClient client_;
    std::array<PeerLink, 2> peer_links_;
    int transfer_countdown_ = 0;
    bool ForeignTransfer = false;
    std::optional<Upload> upload_;
    /// The routes of completed uploads that each peer, by its plain address, has not acknowledged yet, with the seal
    /// of the archive that took them.
    std::map<QString, std::map<std::int32_t, std::optional<TransferSeal>>> unacknowledged_;
    /// The peers, by plain address, that have been told of this run not to share this console's key.
    std::set<QString> told_key_mismatch_;
    /// The peers whose archive without a seal, or acknowledgement without a tag, has been logged this run.
    std::set<QString> unsealed_from_;
    std::set<QString> untagged_from_;
};

}  // namespace kestrova
