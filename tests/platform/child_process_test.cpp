/*
 * Runs real programs and checks how their end is reported, both through the blocking
 * RunChildProcess and through ChildProcess, which starts a program and tells its end by a
 * callback. Small scripts and standard commands play the child. The callback runs on the test's
 * own thread, so the tests wait for it with WaitUntil.
 */
#include "platform/child_process.h"

#include <QFile>
#include <QThread>
#include <csignal>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include "support/test_support.h"

namespace kestrova {
namespace {

using namespace std::chrono_literals;
using End = ChildResult::End;

TEST(ChildProcess, FeedsItsInputAndCollectsItsOutputAndExitCode) {
    // More than a pipe holds, both ways: writing and reading must take turns.
    QByteArray input;
    // This comes to 1,088,890 bytes. If all of it were written before any reading, cat would block
    // on its full output pipe and stop taking input, and neither side could go on.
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

    // yes never ends by itself, so the 300 ms limit has to end it, and what it printed until then
    // is still handed back.
    const ChildResult endless = RunChildProcess("/usr/bin/yes", {}, 300ms, {});
    EXPECT_EQ(endless.end, End::kTimedOut);
    EXPECT_FALSE(endless.output.isEmpty());

    std::stop_source stop;
    // The stop comes after 100 ms, long before the 20 s limit, so the two endings can't be
    // confused. The thread is declared after the stop source it refers to and is therefore joined
    // before that is destroyed.
    std::jthread stopper([&] {
        std::this_thread::sleep_for(100ms);
        stop.request_stop();
    });
    EXPECT_EQ(RunChildProcess("/usr/bin/yes", {}, 20s, stop.get_token()).end, End::kStopped);
}

// The file must be made executable, or it could not be started as a program.
QString WriteScript(const TempFolder& folder, const QString& name, const QByteArray& body) {
    const QString path = folder.Write(name, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

TEST(ChildProcess, HandsOverItsArgumentsAsTheyStandAndTellsItsEndOnOurThread) {
    const TempFolder folder;
    // The script writes to relative names, so its notes turn up in the test's folder only if it
    // was started there. It then waits for the file "go", which keeps it running while the second
    // Start is tried.
    const QString program = WriteScript(folder, "tool",
                                        "for word in \"$@\"; do echo \"$word\"; done > said\n"
                                        "pwd > where\n"
                                        "if [ -e /dev/fd/9 ]; then echo open; else echo closed; fi > descriptor\n"
                                        "while [ ! -e go ]; do sleep 0.02; done\n"
                                        "exit 3\n");
    // Ours, and left open across an exec: the program must not get it.
    const int ours = ::open("/dev/null", O_RDONLY);
    // dup2 leaves close-on-exec off on the new descriptor, and the fixed number 9 is the one the
    // script looks for.
    ASSERT_EQ(::dup2(ours, 9), 9);
    // A shell would run, split, expand or drop each of these words. The file "made" would betray
    // that one of them was run.
    const QStringList arguments = {"$(touch made)", "; touch made", "two words", "*", ""};
    ChildProcess child;
    std::optional<ChildResult> result;
    const QThread* told_on = nullptr;
    ASSERT_TRUE(
        child.Start({.program = program, .arguments = arguments, .folder = folder.Path()}, [&](const ChildResult& end) {
            result = end;
            told_on = QThread::currentThread();
        }));
    EXPECT_FALSE(child.Start({.program = program})) << "one at a time";
    folder.Write("go", "");
    ASSERT_TRUE(WaitUntil([&] { return result.has_value(); }));
    ::close(9);
    ::close(ours);

    EXPECT_THAT(std::tuple(result->end, result->exit_code), testing::FieldsAre(End::kExited, 3));
    EXPECT_EQ(told_on, QThread::currentThread());
    // The empty last argument gives an empty line of its own, so the text ends in two line feeds.
    EXPECT_EQ(QString::fromUtf8(folder.Read("said")), arguments.join('\n') + '\n');
    EXPECT_FALSE(QFile::exists(folder.Path("made")));
    EXPECT_EQ(folder.Read("where").trimmed(), QFile::encodeName(folder.Path()));
    EXPECT_EQ(folder.Read("descriptor"), "closed\n");
    EXPECT_FALSE(child.IsRunning());
}

TEST(ChildProcess, IsWaitedForKilledOrLeftRunning) {
    ChildProcess child;
    EXPECT_FALSE(child.Start({.program = "/nonexistent/program"}));
    EXPECT_FALSE(child.Start({.program = "no-such-program-on-the-path"}));

    std::optional<ChildResult> result;
    ASSERT_TRUE(child.Start({.program = "sleep", .arguments = {"60"}}, [&](const ChildResult& end) { result = end; }));
    EXPECT_TRUE(child.IsRunning());
    // Running out of time here gives false and leaves the program running, so it still has to be
    // killed.
    EXPECT_FALSE(child.WaitForEnd(100ms));
    child.Kill();
    EXPECT_TRUE(child.WaitForEnd(20s));
    EXPECT_FALSE(child.ProcessId());
    // WaitForEnd has returned, but the test does not count on the callback having run by then.
    ASSERT_TRUE(WaitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->end, End::kCrashed);

    // One that is no longer watched runs on.
    auto watched = std::make_unique<ChildProcess>();
    ASSERT_TRUE(watched->Start({.program = "sleep", .arguments = {"60"}}));
    // The process number has to be taken before reset, as the object that knows it is gone
    // afterwards.
    const auto pid = static_cast<pid_t>(*watched->ProcessId());
    watched.reset();
    // Signal 0 delivers nothing and just tells whether the process exists.
    EXPECT_EQ(::kill(pid, 0), 0);
    ::kill(pid, SIGKILL);
    // waitpid gives the number back only while the child is still ours to collect, so this also
    // clears it away.
    EXPECT_EQ(::waitpid(pid, nullptr, 0), pid);
}

}  // namespace
}  // namespace kestrova
