/*
 * Keeps a small state record in step with the chart synchroniser and acts on what it sends back.
 * Register, RequestForm and their counterparts change a state byte and leave the sending to
 * SendState. OnCopyData reads the incoming record, releases charts, opens the requested window or
 * shows the update offer, and answers only if the other side's copy of the state differs. Tick has
 * to be called once a second, because it alone runs the countdowns behind resends, time-outs and
 * heartbeats, and it takes released charts back.
 */
#include "links/lodex_sync_manager.h"

#include "alerts/alarm_manager.h"
#include "chartview/map_manager.h"
#include "core/language/message_texts.h"

namespace kestrova {
namespace {

using namespace std::chrono_literals;

constexpr int kReplySeconds = 60;
constexpr int kOfferPauseSeconds = 3600;
constexpr int kHeartbeatSeconds = 30;
// After a send, further ones wait until the second tick. Tick then sends a single record with the
// state of that moment, however many were held back.
constexpr int kSendSpacingSeconds = 2;
constexpr int kRequestSeconds = 10;
constexpr int kApprovalSeconds = 120;
constexpr int kOfferSeconds = 300;
constexpr int kStartingSeconds = 60;
constexpr int kStopped = -1;
/// How long a single send may wait for the synchroniser to take it; a hung one only makes it fail.
constexpr auto kChannelTimeOut = 5s;

/// A running countdown steps once; true when it has just reached 0. One beat later it stops at -1.
bool Step(int& countdown) {
    if (countdown < 0) return false;
    return --countdown == 0;
}

}  // namespace

LodexSyncManager::LodexSyncManager(Context context)
    : context_(std::move(context)),
      channel_(
          kSynchroniserName, [this](const ChannelFrame& frame) { return OnCopyData(frame) ? 1 : 0; }, kChannelTimeOut) {
}

LodexSyncManager::~LodexSyncManager() {
    if (channel_.IsOffered() && !Unregister())
        lastError = "Failed to send unregistration message to Lodex Synchronizer";
}

bool LodexSyncManager::Register() {
    // Both must hold: after Unregister, `registered` stays 1 until the synchroniser answers, and a
    // Register in that time still has to send.
    if (registered && registrationWanted) return true;
    registrationWanted = 1;
    return SendState();
}

bool LodexSyncManager::Unregister() {
    if (!registered && !registrationWanted) return true;
    registrationWanted = 0;
    // Dropping the spacing lets the message out at once. From the destructor a deferred one would
    // be lost, as no Tick follows.
    sendSpacing = kStopped;
    return SendState();
}

// Bytes 0 to 7 repeat the synchroniser's last record, bytes 8 to 14 hold this side's state.
// StateEquals compares the same list in the same order, so the two lists must change together.
bool LodexSyncManager::SendState() {
    if (sendSpacing > 0) {
        sendDeferred = true;
        return false;
    }
    // Started before the channel is checked, so a failed attempt also leads to a new one: 60
    // seconds later Tick registers again.
    replyCountdown = kReplySeconds;
    if (!channel_.IsOffered()) return false;
    QByteArray record(kRecordSize, '\0');
    for (std::size_t index = 0; index < echo.size(); ++index)
        record[static_cast<qsizetype>(index)] = static_cast<char>(echo[index]);
    const std::uint8_t state[] = {chartsReleased, registered,     registrationWanted, requestGranted,
                                  formRequested,  updateApproved, heartbeat};
    for (std::size_t index = 0; index < std::size(state); ++index)
        record[8 + static_cast<qsizetype>(index)] = static_cast<char>(state[index]);
    channel_.Send({kRecordId, record});
    sendSpacing = kSendSpacingSeconds;
    return true;
}

bool LodexSyncManager::StateEquals(QByteArrayView bytes) const {
    const std::uint8_t state[] = {chartsReleased, registered,     registrationWanted, requestGranted,
                                  formRequested,  updateApproved, heartbeat};
    for (std::size_t index = 0; index < std::size(state); ++index) {
        if (static_cast<std::uint8_t>(bytes[8 + static_cast<qsizetype>(index)]) != state[index]) return false;
    }
    return true;
}

bool LodexSyncManager::OnCopyData(const ChannelFrame& frame) {
    if (frame.id != kRecordId || frame.bytes.size() < kRecordSize) return false;
    const auto byte = [&](int index) { return frame.bytes[index] != 0; };
    // A record ends the wait for an answer and puts the next heartbeat 30 seconds off. With no
    // other traffic, silence is noticed 90 seconds after the last record: 30 until the heartbeat
    // goes out and 60 for its answer.
    replyCountdown = kStopped;
    heartbeatCountdown = kHeartbeatSeconds;
    UpdateLinkAlert(false);

    if (byte(0)) {
        registered = 1;
        synchroniserSeen = true;
    } else {
        registered = 0;
        heartbeatCountdown = kStopped;
    }
    // Byte 3 outranks the rest and withdraws a grant. Below it, byte 2 with byte 5 asks for the
    // charts, byte 2 with byte 4 lets the window open, and byte 2 alone leaves an earlier grant
    // standing. With bytes 2 and 3 both zero, release and grant end.
    if (byte(3)) {
        releaseRequested = true;
        requestGranted = 0;
    } else if (byte(2)) {
        if (byte(5)) {
            releaseRequested = true;
        } else if (byte(4)) {
            releaseRequested = false;
            if (formRequested) OpenRequestedForm();
            requestGranted = 1;
        } else {
            releaseRequested = false;
        }
    } else {
        releaseRequested = false;
        requestGranted = 0;
    }
    // Done before the comparison below, so that the answer already tells whether the charts are
    // released.
    if (!chartsReleased && releaseRequested) ReleaseCharts(true);
    if (byte(6)) OfferUpdate();
    if (byte(7)) heartbeat = 0;
    for (std::size_t index = 0; index < echo.size(); ++index)
        echo[index] = static_cast<std::uint8_t>(frame.bytes[static_cast<qsizetype>(index)]);
    // A record that already shows this side's state gets no answer, which lets the exchange come
    // to rest.
    if (!StateEquals(frame.bytes)) SendState();
    return true;
}

// The window opens at once when no synchroniser is registered or an earlier grant still stands,
// otherwise later from OnCopyData. The result does not tell whether it opened: the unregistered
// case opens it and returns false.
bool LodexSyncManager::RequestForm(int type) {
    if (context_.manager.Suspension() != SuspendMode::kNone) return false;
    requestedForm = type;
    requestCountdown = kRequestSeconds;
    if (!registered) {
        OpenRequestedForm();
        return false;
    }
    if (requestGranted && formRequested) {
        OpenRequestedForm();
        return true;
    }
    formRequested = 1;
    return SendState();
}

bool LodexSyncManager::ClearRequest() {
    requestedForm = 0;
    if (!requestGranted && !formRequested) return true;
    formRequested = 0;
    return SendState();
}

void LodexSyncManager::OpenRequestedForm() {
    if (requestedForm == 0) return;
    requestCountdown = kStopped;
    if (context_.open_form) context_.open_form(requestedForm);
    // A grant is good for one window: a second record with byte 4 finds 0 here and opens nothing.
    requestedForm = 0;
}

bool LodexSyncManager::IsChartLoadingMarked() const {
    return std::ranges::any_of(released_databases_,
                               [this](const QString& name) { return context_.manager.IsDatabaseBeingUpdated(name); });
}

bool LodexSyncManager::ReleaseCharts(bool release) {
    MapManager& manager = context_.manager;
    const MessageTexts& texts = context_.texts;
    const auto failed = [&] {
        // The flag follows what the manager really holds. If it is still suspended after a failed
        // return of the charts, Tick tries again a second later.
        chartsReleased = manager.Suspension() != SuspendMode::kNone;
        return false;
    };
    if (release) {
        // The names are taken before the removal, because IsChartLoadingMarked asks about them
        // while the charts are released.
        released_databases_.clear();
        for (const auto& database : manager.Databases()) released_databases_.push_back(database->Name());
        if (!manager.RemoveDatabaseAndRedraw(SuspendMode::kHoldWhileShipVisible)) return failed();
        context_.alerts.RaiseAlert(AlertCode::kUpdatingCharts);
        context_.notices.ShowPanelMessage({.line1 = texts[MessageText::kSyncUpdating],
                                           .line2 = texts[MessageText::kSyncNoAntigrounding],
                                           .centred = true,
                                           .level = 1},
                                          {});
    } else {
        if (!manager.AddDatabaseAndRedraw()) return failed();
        context_.alerts.ClearAlert(AlertCode::kUpdatingCharts);
        context_.notices.HidePanelMessage();
    }
    chartsReleased = release ? 1 : 0;
    return true;
}

void LodexSyncManager::AnswerUpdateOffer(bool apply) {
    updateApproved = apply ? 1 : 0;
    if (apply) {
        offerCountdown = kStopped;
        approvalCountdown = kApprovalSeconds;
        context_.notices.ShowPanelMessage({.line1 = context_.texts[MessageText::kSyncStarting],
                                           .line2 = " ",
                                           .countdown = kStartingSeconds,
                                           .centred = true},
                                          {});
    } else {
        // For an hour OfferUpdate refuses, whatever byte 6 says; then Tick makes the offer again
        // by itself.
        offerCountdown = kOfferPauseSeconds;
    }
    SendState();
}

bool LodexSyncManager::OfferUpdate() {
    if (offerCountdown > 0 || updateApproved) return false;
    const MessageTexts& texts = context_.texts;
    context_.notices.ShowPanelMessage({.line1 = texts[MessageText::kSyncUpdateQuestion],
                                       .line2 = texts[MessageText::kSyncUpdateNote],
                                       .kind = 1,
                                       .countdown = kOfferSeconds,
                                       .button1 = texts[MessageText::kSyncUpdateNow],
                                       .button2 = texts[MessageText::kSyncWait]},
                                      [this](int button) { AnswerUpdateOffer(button == 1); });
    return true;
}

void LodexSyncManager::UpdateLinkAlert(bool lost) {
    // Until a registration has been confirmed once, a missing synchroniser raises no alert.
    if (!synchroniserSeen) return;
    if (lost) {
        context_.alerts.RaiseAlert(AlertCode::kLostChartSynchronisation);
    } else {
        context_.alerts.ClearAlert(AlertCode::kLostChartSynchronisation);
    }
}

void LodexSyncManager::Tick() {
    if (chartsReleased && !releaseRequested) ReleaseCharts(false);
    if (Step(approvalCountdown)) updateApproved = 0;
    // Step stands first because it must run on each tick; behind `sendDeferred` the countdown
    // would stand still whenever nothing waits.
    if (Step(sendSpacing) && sendDeferred) {
        sendDeferred = false;
        SendState();
    }
    if (Step(requestCountdown)) {
        ClearRequest();
        if (!context_.notices.IsPanelMessageVisible()) {
            context_.notices.ShowPanelMessage({.line1 = context_.texts[MessageText::kSyncBusyFirstLine],
                                               .line2 = context_.texts[MessageText::kSyncBusySecondLine],
                                               .button2 = "OK"},
                                              {});
        }
    }
    if (Step(replyCountdown)) {
        // A synchroniser that went silent in the middle of an update must not leave the charts released for ever,
        // unless a chart load is still marked as running in a database.
        if (chartsReleased && !IsChartLoadingMarked()) releaseRequested = false;
        // Without this, Register would take its early return and send nothing.
        registered = 0;
        if (!Register()) {
            lastError = "Timeout, failed to send registration message to Lodex Synchronizer";
            UpdateLinkAlert(true);
            requestGranted = 0;
        }
    }
    if (Step(offerCountdown)) OfferUpdate();
    if (Step(heartbeatCountdown)) {
        heartbeat = 1;
        SendState();
    }
}

}  // namespace kestrova
