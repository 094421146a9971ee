/// The task, time, lock, event-flag and TCP/UDP services on which the radar link libraries run, over the host's
/// threads and POSIX sockets.
///
/// Tasks are threads that stop cooperatively: `ter_tsk` asks a task to stop, wakes every wait it is in (sleeps, flag
/// waits, socket calls, which then return `kErrReleased`) and joins it. A long loop in a task asks `tsk_stopping()`.
/// Times are milliseconds; a time-out of `kForever` waits without limit, 0 polls. Results are 0 or a count on
/// success and one of the negative codes below on failure.
#pragma once

#include <cstdint>

// Result codes.
inline constexpr int kOk = 0;
inline constexpr int kErrSystem = -5;
inline constexpr int kErrParameter = -17;
inline constexpr int kErrId = -18;
inline constexpr int kErrContext = -25;   ///< the call needs a task, or may not come from this one
inline constexpr int kErrNoMemory = -33;  ///< no free id left
inline constexpr int kErrObject = -41;    ///< wrong state for the call (a task started twice, a socket in use)
inline constexpr int kErrNoExist = -42;   ///< no such task, flag, lock or end point
inline constexpr int kErrReleased = -49;  ///< the wait was cancelled (`tcp_can_cep`) or the task is stopping
inline constexpr int kErrTimeout = -50;
inline constexpr int kErrDeleted = -51;  ///< the object was deleted while waited on
inline constexpr int kErrClosed = -52;   ///< the connection is closed or was never made
inline constexpr int kErrRefused = -53;  ///< the peer refused or reset the connection

inline constexpr int kForever = -1;  ///< time-out: wait without limit

/// Ids of end points and reception points lie in 1 ..kMaxEndpointId.
inline constexpr int kMaxEndpointId = 255;

// ---- Tasks ------------------------------------------------------------------------------------------------

using TaskEntry = void (*)(intptr_t start_code);

/// What `acre_tsk` needs. Priority and stack size are kept for `ref_tsk`; the host schedules the threads.
struct TaskSpec {
    int attribute = 1;
    intptr_t extended_info = 0;
    TaskEntry entry = nullptr;
    int priority = 3;
    int stack_size = 4096;
    const char* name = "";
};

/// What `ref_tsk` reports.
struct TaskState {
    intptr_t extended_info = 0;
    int priority = 0;
    bool started = false;
    bool running = false;  ///< started and not yet ended
    int wakeups = 0;       ///< wake-ups latched and not yet taken by a sleep
    char name[32] = {};
};

/// Prepares the layer. Called once before anything else; calling it again does no harm.
int InitialITRON();

/// Creates a task; returns its id (>= 1) or a negative code. It runs only once started.
int acre_tsk(const TaskSpec& description);
/// Starts a created task: its entry runs on a thread of its own with `start_code`.
int sta_tsk(int task_id, intptr_t start_code);
/// Stops a task cooperatively and joins it; the id is then free. Not for the calling task itself (use `exd_tsk`).
int ter_tsk(int task_id);
/// Ends the calling task at once; its id is freed. Does not return when called from a task.
void exd_tsk();
/// Whether the calling task has been asked to stop (false outside a task).
bool tsk_stopping();

/// Sleeps `ms`; returns early with `kErrReleased` when the task is being stopped.
int dly_tsk(int ms);
/// Sleeps until woken (`wup_tsk`); a wake-up sent before the sleep is kept and ends the next sleep at once.
int slp_tsk();
/// As `slp_tsk`, at most `ms` (`kErrTimeout` then).
int tslp_tsk(int ms);
/// Wakes a task, or latches the wake-up for its next sleep.
int wup_tsk(int task_id);
/// The calling task's id, 0 outside a task.
int get_tid(int* task_id);
int vget_tid();
int ref_tsk(int task_id, TaskState* state);

// ---- Time ---------------------------------------------------------------------------------------------------

/// A monotonic clock in milliseconds from the start of the layer.
struct SysTime {
    uint32_t high = 0;  ///< the count above 32 bits
    uint32_t ms = 0;    ///< milliseconds, wrapping at 2^32
};
int get_tim(SysTime* time);
/// The same clock in two values; the second is the milliseconds.
int EmuGetSysTime(uint32_t* high, uint32_t* ms);

// ---- Event flags --------------------------------------------------------------------------------------------

inline constexpr int kFlagWaitAll = 0;  ///< wait mode: every bit of the pattern
inline constexpr int kFlagClear = 1;    ///< wait mode bit: clear the whole flag on release
inline constexpr int kFlagWaitAny = 2;  ///< wait mode bit: any bit of the pattern
inline constexpr int kFlagTrigger = kFlagWaitAny | kFlagClear;

/// Creates an event flag with an initial pattern; returns its id.
int acre_flg(int attribute, uint32_t initial_pattern);
int del_flg(int flag_id);
int set_flg(int flag_id, uint32_t pattern);
/// Waits until the flag matches `wait_pattern` in `mode`; the pattern at release goes to `released`.
int wai_flg(int flag_id, uint32_t wait_pattern, int mode, uint32_t* released);

// ---- Locks --------------------------------------------------------------------------------------------------

/// A new lock, by a 16-bit number (1..65535), or a negative code when none is left.
int EmuGetResourceNo();
/// As `EmuGetResourceNo`.
int EmuEntryResource();
/// Makes the number usable as a lock; a lock that already exists stays as it is, held or not.
int EmuPermitResourceNo(int number);
/// Takes the lock (the same thread may take it again); returns the value to hand to `EmuUnlockResource`.
int EmuLockResource(int number);
int EmuUnlockResource(int number, int value);

// ---- IPv4 end points ------------------------------------------------------------------------------------------

/// An IPv4 address (first octet first) and a port in host order. Address 0 means any.
struct IpEndpoint {
    uint8_t address[4] = {};
    uint16_t port = 0;
};

// ---- TCP ------------------------------------------------------------------------------------------------------

inline constexpr int kCancelAll = 0;
inline constexpr int kCancelSend = -521;
inline constexpr int kCancelReceive = -522;

/// A reception point listening on `own` (address 0: every address); returns its id.
int tcp_vcre_rep(const IpEndpoint& own);
/// Deletes a reception point; an accept waiting on it returns `kErrDeleted`.
int tcp_del_rep(int rep_id);
/// A connection end point, unconnected; returns its id.
int tcp_vcre_cep();
/// Deletes an end point, closing its connection; a call waiting on it returns `kErrDeleted`.
int tcp_del_cep(int cep_id);
/// Waits for a connection on the reception point and gives it to the end point; the peer goes to `peer`.
int tcp_acp_cep(int cep_id, int rep_id, IpEndpoint* peer, int timeout_ms);
/// Connects the end point from `own` (address and port 0: the host's choice) to `peer`.
int tcp_con_cep(int cep_id, const IpEndpoint& own, const IpEndpoint& peer, int timeout_ms);
/// Sends up to `length` bytes; returns the count sent (at least 1), or a negative code.
int tcp_snd_dat(int cep_id, const void* data, int length, int timeout_ms);
/// Receives up to `length` bytes; returns the count, 0 when the peer has closed, or a negative code.
int tcp_rcv_dat(int cep_id, void* buffer, int length, int timeout_ms);
/// Closes the connection; the end point can connect or accept again.
int tcp_cls_cep(int cep_id, int timeout_ms);
/// Cancels what waits on the end point (all, the send or the receive); those calls return `kErrReleased`.
int tcp_can_cep(int cep_id, int which);

// ---- UDP ------------------------------------------------------------------------------------------------------

inline constexpr int kUdpEventReceived = 0x221;
inline constexpr int kUdpOptionBroadcast = 10;  ///< value 1: may send to a broadcast address
inline constexpr int kUdpOptionJoinGroup = 12;  ///< value: a multicast group address, joined on the source address
inline constexpr int kUdpOptionSource = 0x100;  ///< value: the address that sends from an end point bound to any

/// Called on a layer task of the end point, once for each datagram that waits; it takes it with `udp_rcv_dat`.
using UdpCallback = int (*)(int cep_id, int event, void* parameter);

/// A datagram end point on `own` (address 0: every address), sharing its port with others on the machine. With a
/// callback a layer task watches it.
int udp_vcre_cep(const IpEndpoint& own, UdpCallback callback);
/// Deletes the end point and stops its task (also from inside its own callback).
int udp_del_cep(int cep_id);
/// Sends one datagram; returns the byte count or a negative code.
int udp_snd_dat(int cep_id, const IpEndpoint& peer, const void* data, int length, int timeout_ms);
/// Receives one datagram and its source; returns its length (cut to `length`), or `kErrTimeout`.
int udp_rcv_dat(int cep_id, IpEndpoint* peer, void* buffer, int length, int timeout_ms);
/// Sets an option (see above); `size` is 4.
int udp_set_opt(int cep_id, int option, const void* value, int size);
