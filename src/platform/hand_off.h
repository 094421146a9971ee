/// Carries work from other threads to the thread of its owner.
#pragma once

#include <QObject>
#include <deque>
#include <functional>
#include <mutex>

namespace kestrova {

/// The task itself travels under a mutex of our own, and Qt's queue carries only a call without arguments: so the
/// hand-over is visible to the thread sanitizer, which cannot see inside the uninstrumented Qt. Declare it before the
/// workers that post to it, so that they have stopped when it goes.
class HandOff : public QObject {
    Q_OBJECT

public:
    /// Runs the tasks on the thread that makes it.
    HandOff();

    /// Any thread. Tasks run one at a time, in the order posted; those still waiting when it goes are dropped.
    void Post(std::function<void()> task);

Q_SIGNALS:
    void Posted(QPrivateSignal);

private:
    void RunOne();

    std::mutex lock_;
    std::deque<std::function<void()>> tasks_;
};

}  // namespace kestrova
