/// Loopback addresses and ports of the radar link tests: the console side at 127.0.0.2, the radar at 127.0.0.3.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

#include <unistd.h>

#include "radarlink/itron/itron.h"

namespace radarlink_test {

inline IpEndpoint At(uint8_t last_octet, uint16_t port) {
    return IpEndpoint{{127, 0, 0, last_octet}, port};
}

/// A base port of this test run's own, in 10000..29800, so that runs side by side do not hear each other.
inline uint16_t RunBasePort(int step = 0) {
    return static_cast<uint16_t>(10000 + ((getpid() * 7 + step) % 79) * 250);
}

/// Polls until the condition holds; false when it never does within the patience.
inline bool WaitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds patience = std::chrono::milliseconds(10000)) {
    auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace radarlink_test
