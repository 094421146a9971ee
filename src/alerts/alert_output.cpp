/*
 * Builds outgoing alert sentences and holds them, whole, in mutex-guarded queues until the ports'
 * writers take them. Producers push, a signal wakes the writer, and the writer drains with Take;
 * sentences queued without waking wait for the next wake or Flush. ALF and ALC go to both the
 * alert port and the recorder. Only the queues are locked: the sequence counters are plain
 * integers, so the Send methods and Reset must not overlap.
 */
#include "alerts/alert_output.h"

#include <utility>

#include "alerts/alert_sentences.h"

namespace kestrova {
namespace {

/// Hands out the sequential identifiers 0 to `count` - 1, round and round.
int NextSequenceId(int& counter, int count) {
    // Exchange returns the old value: a counter at 9 with `count` 10 hands out 9 and stores 0.
    return std::exchange(counter, (counter + 1) % count);
}

constexpr int kOneDigitIds = 10;
constexpr int kTwoDigitIds = 100;

}  // namespace

void SentenceQueue::Push(QByteArray sentence) {
    const std::scoped_lock lock(mutex_);
    if (sentences_.size() >= kCapacity) sentences_.pop_front();
    sentences_.push_back(std::move(sentence));
}

QByteArray SentenceQueue::Take(qsizetype budget) {
    const std::scoped_lock lock(mutex_);
    QByteArray taken;
    for (; !sentences_.empty(); sentences_.pop_front()) {
        const QByteArray& next = sentences_.front();
        // Tested first, because a sentence longer than the whole budget would otherwise block the
        // front for good; `continue` still runs the loop's pop.
        if (next.size() > budget) continue;
        // Leaving here skips the pop: with a budget of 100 and 60 bytes taken, a sentence of 50
        // stays for the next call.
        if (taken.size() + next.size() > budget) break;
        taken += next;
    }
    return taken;
}

void SentenceQueue::Clear() {
    const std::scoped_lock lock(mutex_);
    sentences_.clear();
}

bool SentenceQueue::IsEmpty() const {
    const std::scoped_lock lock(mutex_);
    return sentences_.empty();
}

void QueueAlfSentences(TAlarm& alert, SentenceQueue& queue, int sequence_id) {
    queue.Push(BuildAlfFirstSentence(alert, sequence_id));
    if (QByteArray second = BuildAlfSecondSentence(alert, sequence_id); !second.isEmpty())
        queue.Push(std::move(second));
}

void AlertOutput::QueueAlertSentence(QByteArray sentence, bool wake) {
    alert_port_.Push(std::move(sentence));
    if (wake) Q_EMIT AlarmPortReady();
}

void AlertOutput::QueueNp5000Message(QByteArray sentence, bool wake) {
    np5000_.Push(std::move(sentence));
    if (wake) Q_EMIT Np5000Ready();
}

void AlertOutput::QueueVdrMessage(QByteArray sentence, bool wake) {
    vdr_.Push(std::move(sentence));
    if (wake) Q_EMIT AlarmPortReady();
}

void AlertOutput::SendAlf(const TAlarm& alert) {
    // The builders note on the alert whether a second sentence follows; the listed alert stays as it is.
    TAlarm sent = alert;
    const int sequence_id = NextSequenceId(alf_sequence_, kOneDigitIds);
    QueueAlfSentences(sent, alert_port_, sequence_id);
    QueueAlfSentences(sent, vdr_, sequence_id);
    Q_EMIT AlarmPortReady();
}

void AlertOutput::SendAlc(std::span<const TAlarm> alerts) {
    // The identifier is drawn once, before the loop, so all sentences of one list share it.
    for (const QByteArray& sentence : BuildAlcSentences(alerts, NextSequenceId(alc_sequence_, kTwoDigitIds))) {
        QueueAlertSentence(sentence, false);
        QueueVdrMessage(sentence, false);
    }
}

void AlertOutput::SendHeartbeat(bool operating_normally) {
    QueueAlertSentence(BuildHbtSentence(operating_normally, NextSequenceId(hbt_sequence_, kOneDigitIds)), false);
}

void AlertOutput::Flush(bool alert_peer_present) {
    if (!alert_port_.IsEmpty()) Q_EMIT AlarmPortReady();
    // Cleared before the test below, so that no writer is woken for discarded sentences.
    if (!alert_peer_present) np5000_.Clear();
    if (!np5000_.IsEmpty()) Q_EMIT Np5000Ready();
}

void AlertOutput::Reset() {
    alert_port_.Clear();
    np5000_.Clear();
    alf_sequence_ = alc_sequence_ = hbt_sequence_ = 0;
}

}  // namespace kestrova
