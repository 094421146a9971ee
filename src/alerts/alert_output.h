/// What the alert manager says to other bridge equipment, queued for the ports' writers.
#pragma once

#include <QByteArray>
#include <QObject>
#include <deque>
#include <mutex>
#include <span>
#include <vector>

#include "alerts/alarm.h"

namespace kestrova {

/// Whole sentences waiting for one port, oldest first. Any thread may use it.
class SentenceQueue {
public:
    /// With nobody draining the queue, the oldest sentences give way.
    static constexpr std::size_t kCapacity = 2000;

    void Push(QByteArray sentence);
    /// Removes as many sentences as fit into `budget` bytes and returns them joined for one write. The rest stay at
    /// the front, so that an old revision never follows a new one. A sentence longer than the budget is dropped.
    QByteArray Take(qsizetype budget);
    void Clear();
    bool IsEmpty() const;

private:
    mutable std::mutex mutex_;
    std::deque<QByteArray> sentences_;
};

/// Appends the alert's first ALF sentence and, when the text needs it, its second one.
void QueueAlfSentences(TAlarm& alert, SentenceQueue& queue, int sequence_id);

class AlertOutput : public QObject {
    Q_OBJECT

public:
    /// The most that a writer takes in one pass.
    static constexpr qsizetype kWriteBudget = 4800;

    // For the writers, on any thread. They take until the result is empty, and discard it when their port is shut.
    QByteArray TakeAlarmPortMessages(qsizetype budget = kWriteBudget) { return alert_port_.Take(budget); }
    QByteArray TakeVdrMessages(qsizetype budget = kWriteBudget) { return vdr_.Take(budget); }
    QByteArray TakeNp5000Messages(qsizetype budget = kWriteBudget) { return np5000_.Take(budget); }
    /// For a track-control line that nobody writes.
    void DiscardNp5000Messages() { np5000_.Clear(); }

    // Each queues one complete sentence; `wake` hands the queue to its writer at once. Any thread.
    void QueueAlertSentence(QByteArray sentence, bool wake);
    /// For the track-control autopilot: commands about its alerts, and its steering sentences.
    void QueueNp5000Message(QByteArray sentence, bool wake);
    void QueueVdrMessage(QByteArray sentence, bool wake);
    /// Wakes the writer of the alert port and the voyage data recorder, after a burst queued without waking.
    void WakeAlarmPort() { Q_EMIT AlarmPortReady(); }

    /// Empties the alert port's and the autopilot's queues (the recorder's keeps what it has) and restarts the
    /// sequence identifiers.
    void Reset();

    /// For the alert port and the voyage data recorder, then wakes their writer.
    void SendAlf(const TAlarm& alert);
    /// For the alert port and the voyage data recorder, without waking.
    void SendAlc(std::span<const TAlarm> alerts);
    /// For the alert port, without waking.
    void SendHeartbeat(bool operating_normally);

    /// Once a second: wakes the writers of what is still waiting. Without a peer to hear them, the autopilot's
    /// sentences are thrown away.
    void Flush(bool alert_peer_present);

Q_SIGNALS:
    void AlarmPortReady();  ///< Sentences wait for the alert port or the voyage data recorder.
    void Np5000Ready();

private:
    SentenceQueue alert_port_;
    SentenceQueue vdr_;
    SentenceQueue np5000_;
    int alf_sequence_ = 0;
    int alc_sequence_ = 0;
    int hbt_sequence_ = 0;
};

}  // namespace kestrova
