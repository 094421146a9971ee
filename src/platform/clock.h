/// The source of time. It is injected everywhere, so that a test can run an hour's voyage in a moment.
#pragma once

#include <QDateTime>
#include <atomic>
#include <chrono>
#include <cstdint>

namespace kestrova {

using Milliseconds = std::chrono::milliseconds;

/// May be read from any thread.
class Clock {
public:
    virtual ~Clock() = default;

    /// Time since some fixed moment; never jumps. Use it for every age, interval and time-out.
    virtual Milliseconds Monotonic() const = 0;
    /// Time since 1970, UTC; jumps when the computer's clock is set.
    virtual Milliseconds SinceEpoch() const = 0;

    QDateTime Utc() const { return QDateTime::fromMSecsSinceEpoch(SinceEpoch().count(), Qt::UTC); }
    std::int64_t UtcSeconds() const { return std::chrono::floor<std::chrono::seconds>(SinceEpoch()).count(); }
};

/// The computer's clocks.
class SystemClock final : public Clock {
public:
    Milliseconds Monotonic() const override;
    Milliseconds SinceEpoch() const override;
};

/// A clock that moves only when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(const QDateTime& utc = QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC)) { SetUtc(utc); }

    Milliseconds Monotonic() const override { return Milliseconds(monotonic_ms_); }
    Milliseconds SinceEpoch() const override { return Milliseconds(utc_ms_); }

    void Advance(Milliseconds time) {
        monotonic_ms_ += time.count();
        utc_ms_ += time.count();
    }
    /// Makes UTC jump; the monotonic time stays.
    void SetUtc(const QDateTime& utc) { utc_ms_ = utc.toMSecsSinceEpoch(); }

private:
    std::atomic<std::int64_t> monotonic_ms_ = 1'000'000;
    std::atomic<std::int64_t> utc_ms_ = 0;
};

}  // namespace kestrova
