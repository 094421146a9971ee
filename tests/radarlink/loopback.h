/// Loopback addresses and ports of the radar link tests: the console side at 127.0.0.2, the radar at 127.0.0.3.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "radarlink/itron/itron.h"

namespace radarlink_test {

inline IpEndpoint At(uint8_t last_octet, uint16_t port) {
    return IpEndpoint{{127, 0, 0, last_octet}, port};
}

/// A block of 250 ports of this test run's own, from 10000..29750 up, so that runs side by side do not hear each
/// other. A block is claimed with a lock file that the process holds until it ends: two runs whose process numbers
/// point them at one block take different ones. Each step of one run has a block of its own.
inline uint16_t RunBasePort(int step = 0) {
    static std::mutex mutex;
    static std::map<int, uint16_t> claimed;
    std::lock_guard lock(mutex);
    if (auto found = claimed.find(step); found != claimed.end()) return found->second;
    constexpr int kBlocks = 79;
    int first = (getpid() * 7 + step) % kBlocks;
    int chosen = first;
    for (int i = 0; i < kBlocks; ++i) {
        int block = (first + i) % kBlocks;
        auto path = std::filesystem::temp_directory_path() / ("kestrova-radarlink-ports-" + std::to_string(block));
        int fd = ::open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0666);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            chosen = block;  // the descriptor stays open: the claim lasts as long as the process
            break;
        }
        ::close(fd);
    }
    return claimed[step] = static_cast<uint16_t>(10000 + chosen * 250);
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
