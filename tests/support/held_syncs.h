/// Disks that can be made to keep every sync waiting, as a busy one does.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/files.h"
#include "platform/record_appender.h"

namespace kestrova {

/// Hold() keeps each Wait() that follows waiting until Release(), or until a long time has passed, which counts as the
/// caller having waited for the disk.
class HeldSyncs {
public:
    void Hold() {
        const std::lock_guard guard(lock_);
        held_ = true;
    }
    void Release() {
        {
            const std::lock_guard guard(lock_);
            held_ = false;
        }
        changed_.notify_all();
    }
    /// Whether a sync is waiting now.
    bool SyncWaiting() {
        std::unique_lock guard(lock_);
        return changed_.wait_for(guard, kLongTime, [this] { return waiting_ > 0; });
    }
    /// Whether a sync was held for so long that its caller must have been the one waiting.
    bool WaitedTooLong() {
        const std::lock_guard guard(lock_);
        return waited_too_long_;
    }

    /// Where a sync would be made.
    void Wait() {
        std::unique_lock guard(lock_);
        ++waiting_;
        changed_.notify_all();
        if (!changed_.wait_for(guard, kLongTime, [this] { return !held_; })) waited_too_long_ = true;
        --waiting_;
    }

private:
    static constexpr std::chrono::seconds kLongTime{5};

    std::mutex lock_;
    std::condition_variable changed_;
    bool held_ = false;
    int waiting_ = 0;
    bool waited_too_long_ = false;
};

/// While it lives, the program's background appends wait before they write and sync.
class HeldAppends : public HeldSyncs {
public:
    HeldAppends() {
        BackgroundAppends().SetAppend([this](const QString& path, const QByteArray& records, qsizetype record_size) {
            Wait();
            return AppendRecords(path, records, record_size);
        });
    }
    HeldAppends(const HeldAppends&) = delete;
    HeldAppends& operator=(const HeldAppends&) = delete;
    ~HeldAppends() {
        Release();
        BackgroundAppends().Settle();
        BackgroundAppends().SetAppend(AppendRecords);
    }
};

}  // namespace kestrova
