/*
 * Names a thread and lowers the calling thread's priority through Linux calls whose results go
 * unread, so a refusal leaves the thread as it was.
 */
#include "platform/thread_name.h"

#include <cstring>
#include <string>

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace kestrova {

void NameThread(std::jthread& thread, const char* name) {
    constexpr std::size_t kLongestName = 15;
    if (!thread.joinable()) return;
    // A longer name would be refused whole, not shortened.
    const std::string kept(name, std::min(std::strlen(name), kLongestName));
    pthread_setname_np(thread.native_handle(), kept.c_str());
}

void RunAtLowestPriority() {
    constexpr int kNicest = 19;
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNicest);
}

}  // namespace kestrova
