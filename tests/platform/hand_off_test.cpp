/*
 * Posts tasks from a worker thread and checks that they run in order on the thread that made the
 * HandOff.
 */
#include "platform/hand_off.h"

#include <thread>

#include <gmock/gmock.h>

#include "support/test_support.h"

namespace kestrova {
namespace {

TEST(HandOff, RunsWorkersTasksOnItsOwnThreadInOrder) {
    HandOff hand_off;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::jthread worker([&] {
        for (int task = 0; task < 50; ++task) {
            hand_off.Post([&, task] {
                order.push_back(task);
                threads.push_back(std::this_thread::get_id());
            });
        }
    });
    // All 50 are posted before this thread starts waiting. The tasks run on this thread, so the
    // vectors need no lock.
    worker.join();
    ASSERT_TRUE(WaitUntil([&] { return order.size() == 50; }));
    EXPECT_TRUE(std::ranges::is_sorted(order));
    EXPECT_THAT(threads, testing::Each(std::this_thread::get_id()));
}

}  // namespace
}  // namespace kestrova
