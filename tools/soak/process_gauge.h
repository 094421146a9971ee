/// What a process holds now: memory, open files and threads, as /proc shows them.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace kestrova {

struct ProcessGauge {
    std::int64_t resident_kb = 0;
    std::int64_t resident_own_kb = 0;   ///< Of that, the process's own memory: anonymous and shared.
    std::int64_t resident_file_kb = 0;  ///< The pages of mapped files: the program, its libraries, the cells.
    std::int64_t heap_kb = 0;           ///< In use by malloc, mapped blocks included.
    std::int64_t sqlite_kb = 0;         ///< Of that, what SQLite holds: mostly its page caches, which have a limit.
    int open_files = 0;                 ///< Every descriptor; those below are among them.
    int files = 0;                      ///< Those that name a path.
    int sockets = 0;
    int wake_ups = 0;  ///< Event descriptors: each thread with an event loop has one, the radar link two a socket.
    int threads = 0;
    /// Of those, the workers of Qt's thread pool, which it starts to scale and convert large pictures, up to its
    /// `maxThreadCount()`, and ends when they have been idle for half a minute. Each holds an event descriptor.
    int pool_threads = 0;

    /// Of this process.
    static ProcessGauge Read();
};

/// The threads of this process by their names: each counted under what /proc/self/task/*/comm gives.
std::map<std::string, int> ThreadNames();

/// The name that Qt gives its thread pool's workers.
inline constexpr char kPoolThreadName[] = "Thread (pooled)";

}  // namespace kestrova
