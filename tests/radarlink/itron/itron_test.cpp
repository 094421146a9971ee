/*
 * Exercises the ITRON-style calls for tasks, event flags, locks, the clock and TCP and UDP end
 * points, using real waits and loopback traffic. Task bodies and the UDP callback capture nothing,
 * so they hand their results to the test through statics and namespace-scope atomics, which the
 * test polls with WaitFor or reads once the task has ended. Short sleeps give a task or thread
 * time to reach its blocking call before the test releases it. The TCP tests share a fixture that
 * builds one listening point and two end points, and Connect joins these into a live connection.
 */
#include "radarlink/itron/itron.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "radarlink/loopback.h"

namespace {

using radarlink_test::At;
using radarlink_test::WaitFor;
using namespace std::chrono_literals;

// Offsets must stay below 50: a claimed block has 250 ports and these tests start 200 into it.
// With a base of 10000, Port(5) is 10205.
uint16_t Port(int offset) {
    return static_cast<uint16_t>(radarlink_test::RunBasePort() + 200 + offset);
}

/// Starts a task that runs `body` with its start code; the test joins it.
int StartTask(TaskEntry entry, intptr_t code = 0, intptr_t info = 0) {
    TaskSpec description{.extended_info = info, .entry = entry, .priority = 3, .name = "Test"};
    int id = acre_tsk(description);
    // EXPECT and not ASSERT, since ASSERT returns without a value and so compiles only in a void
    // function.
    EXPECT_GT(id, 0);
    EXPECT_EQ(sta_tsk(id, code), kOk);
    return id;
}

// Returns the low word only. Subtracting two readings as unsigned still gives the right difference
// when that word wraps between them.
uint32_t NowMs() {
    uint32_t high = 0, ms = 0;
    EmuGetSysTime(&high, &ms);
    return ms;
}

std::atomic<int> sleeps_done{0};
std::atomic<int> sleep_result{1};

TEST(ItronTasks, AWakeUpSentBeforeTheSleepIsKept) {
    InitialITRON();
    sleeps_done = 0;
    int id = StartTask([](intptr_t) {
        dly_tsk(100);  // the wake-up arrives meanwhile
        sleep_result = tslp_tsk(2000);
        ++sleeps_done;
        // Stored before the second increment, so a test that sees sleeps_done at 2 reads the final
        // value.
        sleep_result = sleep_result | tslp_tsk(50);  // nothing latched now: a time-out
        ++sleeps_done;
    });
    EXPECT_EQ(wup_tsk(id), kOk);
    // The patience is shorter than the 2000 ms sleep on purpose: a lost wake-up has to fail here,
    // because two time-outs would also combine to -50 in the check below.
    ASSERT_TRUE(WaitFor([] { return sleeps_done == 2; }, 1500ms));
    EXPECT_EQ(sleep_result, kErrTimeout);  // 0 | -50
}

TEST(ItronTasks, StoppingWakesEveryKindOfWaitAndJoins) {
    static std::atomic<int> released{0};
    released = 0;
    // The comparison binds tighter than +=, so each task adds 1 if its wait ended with
    // kErrReleased and 0 otherwise.
    int sleeper = StartTask([](intptr_t) { released += slp_tsk() == kErrReleased; });
    int delayer = StartTask([](intptr_t) { released += dly_tsk(60000) == kErrReleased; });
    static int flag = acre_flg(8, 0);
    int waiter = StartTask([](intptr_t) {
        uint32_t pattern = 0;
        released += wai_flg(flag, ~0u, kFlagTrigger, &pattern) == kErrReleased;
    });
    std::this_thread::sleep_for(50ms);
    auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(ter_tsk(sleeper), kOk);
    EXPECT_EQ(ter_tsk(delayer), kOk);
    EXPECT_EQ(ter_tsk(waiter), kOk);
    // Far below the 60 s delay, so the delayer can only have been released, not have run out its
    // time.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
    // Read after the three stops, which join: no task can still be about to add its 1.
    EXPECT_EQ(released, 3);
    EXPECT_EQ(ter_tsk(sleeper), kErrNoExist);
    del_flg(flag);
}

TEST(ItronTasks, ATaskKnowsItselfAndEndsWithExd) {
    static std::atomic<int> own{-1};
    static std::atomic<bool> after_end{false};
    int id = StartTask(
        [](intptr_t code) {
            // Packs both values into one atomic store, so the test never sees one without the
            // other. Id 3 with start code 7 gives 307.
            own = vget_tid() * 100 + static_cast<int>(code);
            exd_tsk();
            after_end = true;
        },
        7, 4242);
    ASSERT_TRUE(WaitFor([] { return own != -1; }));
    EXPECT_EQ(own, id * 100 + 7);
    TaskState state;
    // Once ended by itself the id is free again.
    ASSERT_TRUE(WaitFor([&] { return ref_tsk(id, &state) == kErrNoExist; }));
    // Checked only after the id is gone, when the task could no longer set it: exd_tsk did not
    // return.
    EXPECT_FALSE(after_end);
    // The test's own thread is not a task, so its id is 0 and it may not sleep as one.
    EXPECT_EQ(vget_tid(), 0);
    EXPECT_EQ(slp_tsk(), kErrContext);
}

TEST(ItronTasks, ExtendedInfoAndNameAreReported) {
    int id = StartTask([](intptr_t) { slp_tsk(); }, 0, 4242);
    TaskState state;
    ASSERT_EQ(ref_tsk(id, &state), kOk);
    EXPECT_EQ(state.extended_info, 4242);
    EXPECT_STREQ(state.name, "Test");
    EXPECT_TRUE(state.running);
    // The task is still in its endless sleep, and a running task cannot be started a second time.
    EXPECT_EQ(sta_tsk(id, 0), kErrObject);
    ter_tsk(id);
}

TEST(ItronFlags, TriggerWaitsForAnyBitAndClearsOnRelease) {
    int flag = acre_flg(8, 0);
    ASSERT_GT(flag, 0);
    set_flg(flag, 0x4);
    uint32_t pattern = 0;
    EXPECT_EQ(wai_flg(flag, ~0u, kFlagTrigger, &pattern), kOk);
    EXPECT_EQ(pattern, 0x4u);
    static int shared_flag;
    shared_flag = flag;
    static std::atomic<bool> done{false};
    done = false;
    int id = StartTask([](intptr_t) {
        uint32_t got = 0;
        wai_flg(shared_flag, ~0u, kFlagTrigger, &got);  // cleared before: waits for the next set
        // Had 0x4 stayed set, the task would have returned with it at once and left done false for
        // good. The wait after the set of 0x10 is therefore what proves the clearing.
        done = got == 0x10;
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(done);
    set_flg(flag, 0x10);
    EXPECT_TRUE(WaitFor([] { return done.load(); }, 1s));
    // The result is not checked, because the task may already have ended by itself and freed its
    // id.
    ter_tsk(id);
    EXPECT_EQ(del_flg(flag), kOk);
    EXPECT_EQ(set_flg(flag, 1), kErrNoExist);
}

TEST(ItronLocks, ANumberIsALockThatExcludes) {
    int number = EmuGetResourceNo();
    ASSERT_GT(number, 0);
    ASSERT_LE(number, 0xffff);
    int counter = 0;
    auto add = [&] {
        for (int i = 0; i < 20000; ++i) {
            int value = EmuLockResource(number);
            // A plain int on purpose: only the lock keeps the two threads from losing increments,
            // and one lost update brings the total below 40000.
            ++counter;
            EmuUnlockResource(number, value);
        }
    };
    std::thread a(add), b(add);
    a.join();
    b.join();
    EXPECT_EQ(counter, 40000);
    // 70000 lies above 0xffff, the highest number the test accepts from EmuGetResourceNo.
    EXPECT_EQ(EmuLockResource(70000), kErrNoExist);
}

TEST(ItronLocks, PermittingANumberKeepsItsLock) {
    const int number = EmuGetResourceNo();
    ASSERT_GT(number, 0);
    const int held = EmuLockResource(number);
    ASSERT_EQ(held, kOk);
    EXPECT_EQ(EmuPermitResourceNo(number), kOk);
    // Still the same lock, still held by this thread: another thread cannot take it until it is released.
    std::atomic<bool> taken{false};
    std::thread other([&] {
        EmuLockResource(number);
        taken = true;
        EmuUnlockResource(number, 0);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(taken);
    // The release must come before the join, as the other thread cannot finish until it gets the
    // lock.
    EXPECT_EQ(EmuUnlockResource(number, held), kOk);
    other.join();
    EXPECT_TRUE(taken);
    EXPECT_EQ(EmuPermitResourceNo(0), kErrParameter);
}

TEST(ItronTime, TheClockIsMonotonicMilliseconds) {
    uint32_t first = NowMs();
    std::this_thread::sleep_for(30ms);
    uint32_t second = NowMs();
    EXPECT_GE(second - first, 29u);
    // The upper bound catches a wrong unit: in microseconds the 30 ms sleep would read as about
    // 30000.
    EXPECT_LT(second - first, 1000u);
    SysTime time;
    get_tim(&time);
    EXPECT_GE(time.ms, second);
}

class ItronTcp : public testing::Test {
protected:
    void SetUp() override {
        InitialITRON();
        rep_ = tcp_vcre_rep(At(3, Port(1)));
        ASSERT_GT(rep_, 0);
        ASSERT_LE(rep_, kMaxEndpointId);
        server_ = tcp_vcre_cep();
        client_ = tcp_vcre_cep();
        ASSERT_GT(server_, 0);
        ASSERT_LE(client_, kMaxEndpointId);
    }
    void TearDown() override {
        tcp_del_cep(server_);
        tcp_del_cep(client_);
        tcp_del_rep(rep_);
    }
    void Connect() {
        // Accepting blocks, so it runs on a thread of its own while this one connects. Port 0 in
        // the client's address lets the system pick the port.
        std::thread accepting([&] { accepted_ = tcp_acp_cep(server_, rep_, &peer_, 2000); });
        int connected = tcp_con_cep(client_, At(2, 0), At(3, Port(1)), 2000);
        // Join before the assertions: a failed ASSERT returns, and destroying a thread that is
        // still joinable ends the program.
        accepting.join();
        ASSERT_EQ(connected, kOk);
        ASSERT_EQ(accepted_, kOk);
    }
    int rep_ = 0, server_ = 0, client_ = 0, accepted_ = 1;
    IpEndpoint peer_;
};

TEST_F(ItronTcp, BytesPassAndThePeerIsTheBoundAddress) {
    Connect();
    EXPECT_EQ(peer_.address[3], 2);  // the client was bound to 127.0.0.2
    EXPECT_EQ(tcp_snd_dat(client_, "hello", 5, 100), 5);
    char got[16] = {};
    // Returns with the 5 bytes that came and does not wait to fill all 16. No terminator is sent;
    // the zeroed buffer supplies it.
    EXPECT_EQ(tcp_rcv_dat(server_, got, sizeof got, 500), 5);
    EXPECT_STREQ(got, "hello");
    // Nothing more: a time-out, then the peer's close reads as the end.
    EXPECT_EQ(tcp_rcv_dat(server_, got, sizeof got, 50), kErrTimeout);
    // A time-out of 0 polls, and an empty connection still reports kErrTimeout, which keeps it
    // apart from the 0 that means the peer closed.
    EXPECT_EQ(tcp_rcv_dat(server_, got, sizeof got, 0), kErrTimeout);
    tcp_cls_cep(client_, 0);
    EXPECT_EQ(tcp_rcv_dat(server_, got, sizeof got, 500), 0);
    EXPECT_EQ(tcp_snd_dat(client_, "x", 1, 100), kErrClosed);
}

TEST_F(ItronTcp, CancellingWakesABlockedReceiveAndAccept) {
    Connect();
    std::atomic<int> received{1};
    std::thread receiving([&] {
        char byte;
        received = tcp_rcv_dat(server_, &byte, 1, kForever);
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(tcp_can_cep(server_, kCancelReceive), kOk);
    receiving.join();
    EXPECT_EQ(received, kErrReleased);
    // The connection stays usable after a cancel.
    tcp_snd_dat(client_, "y", 1, 100);
    char byte = 0;
    EXPECT_EQ(tcp_rcv_dat(server_, &byte, 1, 500), 1);

    // Needs a third end point, since server_ is still connected.
    int other = tcp_vcre_cep();
    std::atomic<int> accepting_result{1};
    std::thread accepting([&] { accepting_result = tcp_acp_cep(other, rep_, nullptr, kForever); });
    std::this_thread::sleep_for(50ms);
    tcp_can_cep(other, kCancelAll);
    accepting.join();
    EXPECT_EQ(accepting_result, kErrReleased);
    tcp_del_cep(other);
}

TEST_F(ItronTcp, ClosingFromAnotherThreadEndsAReceive) {
    Connect();
    std::atomic<int> received{1};
    std::thread receiving([&] {
        char byte;
        received = tcp_rcv_dat(server_, &byte, 1, kForever);
    });
    std::this_thread::sleep_for(50ms);
    tcp_cls_cep(server_, 0);
    receiving.join();
    // Either outcome is accepted, the end of the stream (0) or an error. What matters is that the
    // endless receive returned without data.
    EXPECT_LE(received, 0);
    // Closed end points connect and accept again.
    tcp_cls_cep(client_, 0);
    Connect();
}

TEST_F(ItronTcp, NobodyListeningIsRefusedAndATimeOutIsMinusFifty) {
    // The fixture listens on Port(1), so nothing answers on Port(2), and the refusal must be
    // reported as such and not as a time-out.
    EXPECT_EQ(tcp_con_cep(client_, At(2, 0), At(3, Port(2)), 500), kErrRefused);
    EXPECT_EQ(tcp_acp_cep(server_, rep_, nullptr, 50), kErrTimeout);
}

TEST(ItronUdp, TheCallbackRunsOncePerDatagramOnALayerTask) {
    InitialITRON();
    static std::atomic<int> datagrams{0};
    static std::atomic<int> on_task{0};
    static char last[32];
    static IpEndpoint sender;
    datagrams = 0;
    int receiver = udp_vcre_cep(At(2, Port(5)), [](int cep, int event, void*) {
        if (event != kUdpEventReceived) return 0;
        char buffer[32] = {};
        // One byte less than the buffer, so the last one stays zero and the text is always
        // terminated.
        int n = udp_rcv_dat(cep, &sender, buffer, sizeof buffer - 1, 0);
        if (n <= 0) return 0;
        std::memcpy(last, buffer, sizeof last);
        on_task += vget_tid() != 0;
        // Counted last: once the test sees 3, the text, the sender and on_task of the third
        // datagram are already written.
        ++datagrams;
        return 0;
    });
    ASSERT_GT(receiver, 0);
    int sending = udp_vcre_cep(IpEndpoint{}, nullptr);  // bound to any, sending from 127.0.0.3
    ASSERT_GT(sending, 0);
    uint8_t source[4] = {127, 0, 0, 3};
    ASSERT_EQ(udp_set_opt(sending, kUdpOptionSource, source, 4), kOk);
    // Four bytes, as the terminator of "abc" is sent too.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(udp_snd_dat(sending, At(2, Port(5)), "abc", 4, 100), 4);
    ASSERT_TRUE(WaitFor([] { return datagrams == 3; }, 2s));
    EXPECT_EQ(on_task, 3);
    EXPECT_STREQ(last, "abc");
    EXPECT_EQ(sender.address[3], 3);
    EXPECT_EQ(udp_del_cep(receiver), kOk);
    EXPECT_EQ(udp_del_cep(sending), kOk);
}

TEST(ItronUdp, BroadcastReachesEveryWildcardReceiver) {
    int first = udp_vcre_cep(IpEndpoint{{0, 0, 0, 0}, Port(6)}, nullptr);
    int second = udp_vcre_cep(IpEndpoint{{0, 0, 0, 0}, Port(6)}, nullptr);
    int sending = udp_vcre_cep(At(3, 0), nullptr);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    uint32_t on = 1;
    // Without the broadcast option the system refuses the send.
    EXPECT_LT(udp_snd_dat(sending, IpEndpoint{{127, 255, 255, 255}, Port(6)}, "b", 1, 100), 0);
    ASSERT_EQ(udp_set_opt(sending, kUdpOptionBroadcast, &on, 4), kOk);
    EXPECT_EQ(udp_snd_dat(sending, IpEndpoint{{127, 255, 255, 255}, Port(6)}, "b", 1, 100), 1);
    char byte;
    IpEndpoint from;
    EXPECT_EQ(udp_rcv_dat(first, &from, &byte, 1, 1000), 1);
    EXPECT_EQ(udp_rcv_dat(second, &from, &byte, 1, 1000), 1);
    EXPECT_EQ(from.address[3], 3);
    // Shows that the broadcast came just once and that the refused send before it delivered
    // nothing.
    EXPECT_EQ(udp_rcv_dat(second, &from, &byte, 1, 0), kErrTimeout);
    udp_del_cep(first);
    udp_del_cep(second);
    udp_del_cep(sending);
}

}  // namespace
