/// Gives a worker thread a name that `ps`, a debugger and the soak's thread counts show, and its priority.
#pragma once

#include <thread>

namespace kestrova {

/// At most 15 characters are kept: the kernel's limit for a thread's name.
void NameThread(std::jthread& thread, const char* name);

/// For the calling thread only: on Linux each thread has a niceness of its own. It then yields to every other.
void RunAtLowestPriority();

}  // namespace kestrova
