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

class AlertOutput : public QObject {
    Q_OBJECT

public:
    /// The most that a writer takes in one pass.
    static constexpr qsizetype kWriteBudget = 4800;

    // For the writers, on any thread. They take until the result is empty, and discard it when their port is shut.
    QByteArray TakeAlertPortQueue(qsizetype budget = kWriteBudget) { return alert_port_.Take(budget); }
    QByteArray TakeRecorderQueue(qsizetype budget = kWriteBudget) { return vdr_.Take(budget); }
    QByteArray TakeNp5000Queue(qsizetype budget = kWriteBudget) { return np5000_.Take(budget); }

    /// Queues a complete sentence and wakes the port's writer. Any thread.
    void QueueAlertSentence(QByteArray sentence);
    /// For the NP5500 on the track-control port; `wake` hands the queue to its writer at once.
    void QueueAlarmPortMessage(QByteArray sentence, bool wake);

    /// Empties the alert port's and the autopilot's queues (the recorder's keeps what it has) and restarts the
    /// sequence identifiers.
    void Reset();

    void SendAlf(const TAlarm& alert);
    void SendAlc(std::span<const TAlarm> alerts);
    void SendHeartbeat(bool operating_normally);

    /// Once a second: wakes the writers of what is still waiting. Without a peer to hear them, the autopilot's
    /// sentences are thrown away.
    void Flush(bool alert_peer_present);

Q_SIGNALS:
    void AlarmPortReady();  ///< Sentences wait for the alert port or the voyage data recorder.
    void Np5000Ready();

private:
    void QueueForPortAndVdr(const std::vector<QByteArray>& sentences);

    SentenceQueue alert_port_;
    SentenceQueue vdr_;
    SentenceQueue np5000_;
    int alf_sequence_ = 0;
    int alc_sequence_ = 0;
    int hbt_sequence_ = 0;
};

}  // namespace kestrova
