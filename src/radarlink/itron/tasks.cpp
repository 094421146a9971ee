// Tasks, the clock, event flags and locks of the emulation layer.
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include <pthread.h>

#include "radarlink/itron/itron.h"
#include "radarlink/itron/layer_state.h"

namespace {

using Clock = std::chrono::steady_clock;

/// Thrown by `exd_tsk` and caught at the bottom of the task's thread.
struct TaskEnd {};

// The id table, the task's own thread and calls in progress share ownership, so a task can outlive
// its id. `mutex` guards `thread`, `wakeups` and `started`.
struct Task {
    int id = 0;
    TaskSpec description;
    std::string name;
    std::jthread thread;
    std::mutex mutex;
    std::condition_variable_any woken;
    int wakeups = 0;
    bool started = false;
    // Atomic because `RunTask` clears it without holding `mutex`.
    std::atomic<bool> running{false};
};

// Waiters hold a shared pointer, so a flag already out of the table lives until the last of them
// has seen `deleted`.
struct Flag {
    std::mutex mutex;
    std::condition_variable_any changed;
    uint32_t pattern = 0;
    bool deleted = false;
};

// One mutex covers the three tables and their counters. `RunTask` takes a task's mutex while
// holding this one, so taking them in the opposite order could deadlock.
struct Tasks {
    std::mutex mutex;
    std::map<int, std::shared_ptr<Task>> tasks;
    int next_task = 1;
    std::map<int, std::shared_ptr<Flag>> flags;
    int next_flag = 1;
    std::map<int, std::shared_ptr<std::recursive_mutex>> locks;
    int next_lock = 1;
    Clock::time_point start = Clock::now();
};

/// Lives for the whole process, so that no task outlives it at exit.
Tasks& State() {
    static Tasks* state = new Tasks;
    return *state;
}

// Both stay empty on threads that `sta_tsk` did not start. An empty stop token never reports a
// stop, so waits there end only by their own condition or timeout.
thread_local Task* current_task = nullptr;
thread_local std::stop_token current_stop;

// The shared pointer keeps the task valid after the table's lock is released, even if its id is
// removed meanwhile.
std::shared_ptr<Task> FindTask(int id) {
    std::lock_guard lock(State().mutex);
    auto found = State().tasks.find(id);
    return found == State().tasks.end() ? nullptr : found->second;
}

std::shared_ptr<Flag> FindFlag(int id) {
    std::lock_guard lock(State().mutex);
    auto found = State().flags.find(id);
    return found == State().flags.end() ? nullptr : found->second;
}

std::shared_ptr<std::recursive_mutex> FindLock(int number) {
    std::lock_guard lock(State().mutex);
    auto found = State().locks.find(number);
    return found == State().locks.end() ? nullptr : found->second;
}

/// The lowest unused key from `next` on, wrapping within 1..limit.
template <typename Map>
int FreeKey(const Map& map, int& next, int limit) {
    // Needs the table's lock held. With `next` at 5 and key 5 in use, 6 is returned and `next`
    // becomes 7. Callers tell the error from a key by its sign.
    for (int tries = 0; tries < limit; ++tries) {
        int key = next;
        next = next >= limit ? 1 : next + 1;
        if (!map.contains(key)) return key;
    }
    return kErrNoMemory;
}

/// The thread holds its own copy of `task`, so the task outlives its run.
void RunTask(std::stop_token stop, const std::shared_ptr<Task>& task, intptr_t start_code) {
    current_task = task.get();
    current_stop = stop;
    try {
        task->description.entry(start_code);
    } catch (const TaskEnd&) {
    }
    task->running = false;
    current_task = nullptr;
    current_stop = {};
    // A task that ends by itself frees its id; one being stopped is joined by `ter_tsk`, which took it out already.
    std::lock_guard lock(State().mutex);
    auto found = State().tasks.find(task->id);
    if (found != State().tasks.end() && found->second == task) {
        std::lock_guard started(task->mutex);  // `sta_tsk` may still be storing the thread
        // Without this, the last reference could be dropped on this very thread, and the `jthread`
        // destructor would try to join itself.
        task->thread.detach();
        State().tasks.erase(found);
    }
}

// Wake-ups are counted, so one sent before the sleep is not lost: after two `wup_tsk` calls the
// next two sleeps return at once and a third blocks.
int WaitWoken(std::chrono::milliseconds limit, bool forever) {
    Task* task = current_task;
    if (!task) return kErrContext;
    std::unique_lock lock(task->mutex);
    auto woken = [task] { return task->wakeups > 0; };
    bool ready =
        forever ? task->woken.wait(lock, current_stop, woken) : task->woken.wait_for(lock, current_stop, limit, woken);
    // A stop wins over a pending wake-up, which stays counted.
    if (current_stop.stop_requested()) return kErrReleased;
    if (!ready) return kErrTimeout;
    --task->wakeups;
    return kOk;
}

}  // namespace

namespace itron_layer {

std::stop_token CurrentStop() {
    return current_stop;
}

}  // namespace itron_layer

int InitialITRON() {
    State();
    return kOk;
}

int acre_tsk(const TaskSpec& description) {
    if (!description.entry) return kErrParameter;
    auto task = std::make_shared<Task>();
    task->description = description;
    // The caller's string need not outlive this call, so a copy is kept and the pointer cleared.
    // The thread name has room for its first nine characters after "radar ".
    task->name = description.name ? description.name : "";
    task->description.name = nullptr;
    std::lock_guard lock(State().mutex);
    int id = FreeKey(State().tasks, State().next_task, 0x7fff);
    if (id < 0) return id;
    task->id = id;
    State().tasks[id] = task;
    return id;
}

int sta_tsk(int task_id, intptr_t start_code) {
    auto task = FindTask(task_id);
    if (!task) return kErrNoExist;
    std::lock_guard lock(task->mutex);
    if (task->started) return kErrObject;
    task->started = true;
    // Set before the thread exists; a short task could otherwise end and clear it first, leaving
    // it true for good.
    task->running = true;
    try {
        // `jthread` passes its own stop token as the first argument of `RunTask`.
        task->thread = std::jthread(RunTask, task, start_code);
        // Named for ps and the soak's thread counts; the kernel keeps 15 characters.
        pthread_setname_np(task->thread.native_handle(), ("radar " + task->name).substr(0, 15).c_str());
    } catch (const std::system_error&) {
        task->running = false;
        return kErrSystem;
    }
    return kOk;
}

int ter_tsk(int task_id) {
    // A task cannot join itself; it ends by returning or through `exd_tsk`.
    if (current_task && current_task->id == task_id) return kErrContext;
    std::shared_ptr<Task> task;
    {
        std::lock_guard lock(State().mutex);
        auto found = State().tasks.find(task_id);
        if (found == State().tasks.end()) return kErrNoExist;
        task = found->second;
        // With the id gone, a second call gets `kErrNoExist`, and the ending task leaves its
        // thread handle alone.
        State().tasks.erase(found);
    }
    std::jthread thread;
    {
        std::lock_guard lock(task->mutex);
        thread = std::move(task->thread);
    }
    if (thread.joinable()) {
        thread.request_stop();
        // Joined with no lock held, because `RunTask` needs the table's lock to finish. A task
        // that neither waits nor checks `tsk_stopping` holds the caller up until its entry
        // returns.
        thread.join();
    }
    return kOk;
}

void exd_tsk() {
    // Unwinds the entry function, so destructors on its stack run. Outside a task the call simply
    // returns.
    if (current_task) throw TaskEnd{};
}

bool tsk_stopping() {
    return current_stop.stop_requested();
}

int dly_tsk(int ms) {
    if (ms < 0) return kErrParameter;
    std::mutex mutex;
    std::condition_variable_any never;
    std::unique_lock lock(mutex);
    // Nothing notifies this condition and the predicate is never true, so a spurious wake-up
    // cannot shorten the delay. It ends on the timeout or a stop request.
    never.wait_for(lock, current_stop, std::chrono::milliseconds(ms), [] { return false; });
    return current_stop.stop_requested() ? kErrReleased : kOk;
}

int slp_tsk() {
    return WaitWoken({}, true);
}

int tslp_tsk(int ms) {
    // Tested before the sign check, so `kForever` is accepted whatever its value. A limit of 0
    // polls: it takes a pending wake-up or times out at once.
    if (ms == kForever) return WaitWoken({}, true);
    if (ms < 0) return kErrParameter;
    return WaitWoken(std::chrono::milliseconds(ms), false);
}

int wup_tsk(int task_id) {
    auto task = FindTask(task_id);
    if (!task) return kErrNoExist;
    {
        std::lock_guard lock(task->mutex);
        ++task->wakeups;
    }
    task->woken.notify_all();
    return kOk;
}

int get_tid(int* task_id) {
    if (!task_id) return kErrParameter;
    *task_id = vget_tid();
    return kOk;
}

int vget_tid() {
    return current_task ? current_task->id : 0;
}

int ref_tsk(int task_id, TaskState* state) {
    if (!state) return kErrParameter;
    auto task = FindTask(task_id);
    if (!task) return kErrNoExist;
    std::lock_guard lock(task->mutex);
    *state = {};
    state->extended_info = task->description.extended_info;
    state->priority = task->description.priority;
    state->started = task->started;
    state->running = task->running;
    state->wakeups = task->wakeups;
    // The struct was cleared above, so the last byte stays zero and a shortened name is still
    // terminated.
    std::strncpy(state->name, task->name.c_str(), sizeof state->name - 1);
    return kOk;
}

int get_tim(SysTime* time) {
    if (!time) return kErrParameter;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - State().start).count();
    // The 64-bit count is split in two: 4294967301 ms gives `high` 1 and `ms` 5.
    time->high = static_cast<uint32_t>(static_cast<uint64_t>(ms) >> 32);
    time->ms = static_cast<uint32_t>(ms);
    return kOk;
}

int EmuGetSysTime(uint32_t* high, uint32_t* ms) {
    SysTime time;
    get_tim(&time);
    if (high) *high = time.high;
    if (ms) *ms = time.ms;
    return kOk;
}

int acre_flg(int /*attribute*/, uint32_t initial_pattern) {
    auto flag = std::make_shared<Flag>();
    flag->pattern = initial_pattern;
    std::lock_guard lock(State().mutex);
    int id = FreeKey(State().flags, State().next_flag, 0x7fff);
    if (id > 0) State().flags[id] = flag;
    return id;
}

int del_flg(int flag_id) {
    std::shared_ptr<Flag> flag;
    {
        std::lock_guard lock(State().mutex);
        auto found = State().flags.find(flag_id);
        if (found == State().flags.end()) return kErrNoExist;
        flag = found->second;
        State().flags.erase(found);
    }
    {
        std::lock_guard lock(flag->mutex);
        // Changed under the flag's mutex, or a waiter between its test and its sleep could miss it
        // and sleep on.
        flag->deleted = true;
    }
    flag->changed.notify_all();
    return kOk;
}

int set_flg(int flag_id, uint32_t pattern) {
    auto flag = FindFlag(flag_id);
    if (!flag) return kErrNoExist;
    {
        std::lock_guard lock(flag->mutex);
        flag->pattern |= pattern;
    }
    // Wakes all waiters, since each tests its own pattern.
    flag->changed.notify_all();
    return kOk;
}

int wai_flg(int flag_id, uint32_t wait_pattern, int mode, uint32_t* released) {
    if (wait_pattern == 0) return kErrParameter;
    auto flag = FindFlag(flag_id);
    if (!flag) return kErrNoExist;
    std::unique_lock lock(flag->mutex);
    auto matches = [&] {
        // With pattern 0b0110 and a wait for 0b0011, `common` is 0b0010: enough for
        // `kFlagWaitAny`, not for a wait on all bits.
        uint32_t common = flag->pattern & wait_pattern;
        return flag->deleted || ((mode & kFlagWaitAny) ? common != 0 : common == wait_pattern);
    };
    flag->changed.wait(lock, current_stop, matches);
    if (flag->deleted) return kErrDeleted;
    // Unlike in `WaitWoken`, a match wins over a stop request.
    if (current_stop.stop_requested() && !matches()) return kErrReleased;
    if (released) *released = flag->pattern;
    // Clears bits nobody asked for too, so another waiter woken by the same `set_flg` may find no
    // match and sleep again.
    if (mode & kFlagClear) flag->pattern = 0;
    return kOk;
}

int EmuGetResourceNo() {
    std::lock_guard lock(State().mutex);
    int number = FreeKey(State().locks, State().next_lock, 0xffff);
    if (number > 0) State().locks[number] = std::make_shared<std::recursive_mutex>();
    return number;
}

int EmuEntryResource() {
    return EmuGetResourceNo();
}

int EmuPermitResourceNo(int number) {
    if (number < 1 || number > 0xffff) return kErrParameter;
    // `next_lock` is not moved; `FreeKey` later skips numbers made here.
    std::lock_guard lock(State().mutex);
    // A permitted number is a usable lock: one that exists stays as it is, one not yet made is made.
    auto& held = State().locks[number];
    if (!held) held = std::make_shared<std::recursive_mutex>();
    return kOk;
}

int EmuLockResource(int number) {
    auto lock = FindLock(number);
    if (!lock) return kErrNoExist;
    // `FindLock` has released the table's lock by now, so a thread blocked here does not hold up
    // other calls. The holder may lock again and must unlock as often.
    lock->lock();
    return kOk;
}

int EmuUnlockResource(int number, int /*value*/) {
    auto lock = FindLock(number);
    if (!lock) return kErrNoExist;
    // Must run on the thread that holds the lock, as `std::recursive_mutex` requires.
    lock->unlock();
    return kOk;
}
