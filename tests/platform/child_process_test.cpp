#include "platform/child_process.h"

#include <thread>

#include <gmock/gmock.h>

namespace kestrova {
namespace {

using namespace std::chrono_literals;
using End = ChildResult::End;

TEST(ChildProcess, FeedsItsInputAndCollectsItsOutputAndExitCode) {
    // More than a pipe holds, both ways: writing and reading must take turns.
    QByteArray input;
    for (int line = 0; line < 100'000; ++line) input += "line " + QByteArray::number(line) + '\n';
    const ChildResult echoed = RunChildProcess("/bin/cat", input, 20s, {});
    EXPECT_EQ(echoed.end, End::kExited);
    EXPECT_EQ(echoed.exit_code, 0);
    EXPECT_EQ(echoed.output, input);

    // One that ends without reading gets no SIGPIPE sent back to us.
    const ChildResult refused = RunChildProcess("/bin/false", input, 20s, {});
    EXPECT_THAT(std::tuple(refused.end, refused.exit_code), testing::FieldsAre(End::kExited, 1));
}

TEST(ChildProcess, EndsAProgramThatRunsOnOrIsStopped) {
    EXPECT_EQ(RunChildProcess("/nonexistent/program", "x", 20s, {}).end, End::kNotStarted);

    const ChildResult endless = RunChildProcess("/usr/bin/yes", {}, 300ms, {});
    EXPECT_EQ(endless.end, End::kTimedOut);
    EXPECT_FALSE(endless.output.isEmpty());

    std::stop_source stop;
    std::jthread stopper([&] {
        std::this_thread::sleep_for(100ms);
        stop.request_stop();
    });
    EXPECT_EQ(RunChildProcess("/usr/bin/yes", {}, 20s, stop.get_token()).end, End::kStopped);
}

}  // namespace
}  // namespace kestrova
