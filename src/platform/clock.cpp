#include "platform/clock.h"

namespace kestrova {

Milliseconds SystemClock::Monotonic() const {
    return std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

Milliseconds SystemClock::SinceEpoch() const {
    return std::chrono::duration_cast<Milliseconds>(std::chrono::system_clock::now().time_since_epoch());
}

}  // namespace kestrova
