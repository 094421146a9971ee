/// The link to the chart synchroniser, which writes chart updates into the databases that this program reads: the
/// program registers with it, releases its databases while they are written, asks before it opens a window that
/// maintains charts, and offers received updates to the operator.
#pragma once

#include <QObject>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "platform/program_channel.h"

namespace kestrova {

class AlarmManager;
class MapManager;
class MessageTexts;

/// A notice at the foot of the chart; a button without caption is not shown.
struct SyncNotice {
    QString line1;
    QString line2;
    int kind = 0;  ///< 1: the update offer, whose first button applies it.
    std::optional<int> countdown;
    bool centred = false;
    int level = 0;
    QString button1;
    QString button2;
};

/// Where the notices show.
class SyncNotices {
public:
    virtual ~SyncNotices() = default;
    /// `pressed` gets 1 or 2.
    virtual void ShowPanelMessage(const SyncNotice& notice, std::function<void(int)> pressed) = 0;
    virtual void HidePanelMessage() = 0;
    virtual bool IsPanelMessageVisible() const = 0;
};

/// The chart-maintenance window of the chart update orders, as the synchroniser numbers it.
inline constexpr int kUpdateOrdersForm = 1;

class LodexSyncManager : public QObject {
    Q_OBJECT

public:
    static constexpr std::uint32_t kRecordId = 277;
    static constexpr int kRecordSize = 15;
    static constexpr char kSynchroniserName[] = "Lodex Synchronizer";

    struct Context {
        MapManager& manager;
        AlarmManager& alerts;
        const MessageTexts& texts;
        SyncNotices& notices;
        /// Opens a chart-maintenance window: 1 vendor update, 2 manual corrections, 3 catalogue, 4 loader, 5 loading
        /// from the media found.
        std::function<void(int)> open_form;
    };

    explicit LodexSyncManager(Context context);
    ~LodexSyncManager() override;

    bool Register();
    bool Unregister();
    bool RequestForm(int type);
    bool ClearRequest();
    void AnswerUpdateOffer(bool apply);
    /// A record from the synchroniser; true when it was one of this link.
    bool OnCopyData(const ChannelFrame& frame);
    /// Once a second.
    void Tick();

    bool ChartsReleased() const { return chartsReleased != 0; }
    bool Registered() const { return registered != 0; }
    const QString& LastError() const { return lastError; }

private:
    bool SendState();
    bool StateEquals(QByteArrayView bytes) const;
    void OpenRequestedForm();
    bool ReleaseCharts(bool release);
    bool OfferUpdate();
    void UpdateLinkAlert(bool lost);
    bool IsChartLoadingMarked() const;

    Context context_;
    ChannelPeer channel_;

    // The state that both sides keep, bytes 8 to 14 of the record.
    std::uint8_t chartsReleased = 0;
    std::uint8_t registered = 0;
    std::uint8_t registrationWanted = 0;
    std::uint8_t requestGranted = 0;
    std::uint8_t formRequested = 0;
    std::uint8_t updateApproved = 0;
    std::uint8_t heartbeat = 0;

    QString lastError;
    std::array<std::uint8_t, 8> echo{};
    int replyCountdown = -1;
    int offerCountdown = -1;
    int heartbeatCountdown = -1;
    int sendSpacing = -1;
    int requestCountdown = -1;
    int approvalCountdown = -1;
    bool sendDeferred = false;
    bool releaseRequested = false;
    int requestedForm = 0;
    bool synchroniserSeen = false;
    /// The databases loaded when the charts were released.
    std::vector<QString> released_databases_;
};

}  // namespace kestrova
