#include "platform/hand_off.h"

namespace kestrova {

HandOff::HandOff() {
    connect(this, &HandOff::Posted, this, &HandOff::RunOne, Qt::QueuedConnection);
}

void HandOff::Post(std::function<void()> task) {
    {
        const std::lock_guard guard(lock_);
        tasks_.push_back(std::move(task));
    }
    Q_EMIT Posted({});
}

// One task for each signal: a task may end the owner, and this with it.
void HandOff::RunOne() {
    std::function<void()> task;
    {
        const std::lock_guard guard(lock_);
        if (tasks_.empty()) return;
        task = std::move(tasks_.front());
        tasks_.pop_front();
    }
    task();
}

}  // namespace kestrova
