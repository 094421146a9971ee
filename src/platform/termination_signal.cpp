#include "platform/termination_signal.h"

#include <QSocketNotifier>
#include <csignal>

#include <sys/eventfd.h>

namespace kestrova {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

/// A handler has no argument to find it by, and may run on any thread at any time: so it is never closed.
int WakeDescriptor() {
    static const int kDescriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    return kDescriptor;
}

void Wake(int) {
    const int error = errno;
    eventfd_write(WakeDescriptor(), 1);
    errno = error;
}

}  // namespace

TerminationSignal::TerminationSignal() {
    auto* notifier = new QSocketNotifier(WakeDescriptor(), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        eventfd_t count = 0;
        if (eventfd_read(WakeDescriptor(), &count) == 0) Q_EMIT Received();
    });
    for (const int number : kSignals) std::signal(number, Wake);
}

TerminationSignal::~TerminationSignal() {
    for (const int number : kSignals) std::signal(number, SIG_DFL);
}

}  // namespace kestrova
