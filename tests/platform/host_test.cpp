/*
 * Tries the parts that touch the computer itself: files, the instance lock, host commands and the
 * serial port. Scripts in temporary folders, a command recorder and a pseudo terminal take the
 * place of the real equipment. Several tests change state of the whole process, such as PATH or
 * the file size limit, and put it back before they check their results.
 */
#include <QFile>
#include <csignal>
#include <map>

#include <sys/resource.h>

#include "platform/files.h"
#include "platform/host_control.h"
#include "platform/instance_lock.h"
#include "platform/serial_port.h"
#include "support/pty.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

TEST(ProgramFolder, FindsNamesInAnyCase) {
    const TempFolder folder;
    const QString path = folder.Write("Color/Monitor.cfg", "x");
    EXPECT_EQ(folder.Path("COLOR\\monitor.CFG"), path);
    // The folder exists and takes its spelling on disk, Color; the file does not exist and keeps
    // the spelling asked for.
    EXPECT_EQ(folder.Path("color/New.pal"), folder.Path() + "/Color/New.pal");
}

TEST(Files, AFullDiskKeepsTheLastGoodFile) {
    const TempFolder folder;
    const QString path = folder.Write("a.res", "good");
    rlimit normal{};
    ::getrlimit(RLIMIT_FSIZE, &normal);
    // Only the soft limit is lowered, to 10 bytes, so that it can be raised again afterwards.
    // Saving 100 bytes then fails partway, as on a full disk.
    const rlimit full{.rlim_cur = 10, .rlim_max = normal.rlim_max};
    // Going over the limit raises SIGXFSZ, which would end the test program. When it is ignored,
    // the write returns an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &full);
    const bool saved = SaveFile(path, QByteArray(100, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &normal);

    EXPECT_FALSE(saved);
    EXPECT_EQ(folder.Read("a.res"), "good");
    // The failed attempt must leave no partly written file beside the old one.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files), QStringList{"a.res"});
}

TEST(InstanceLock, IsPerFolderAndProgram) {
    const TempFolder one;
    const TempFolder other;
    auto lock = InstanceLock::Acquire(one.Folder(), kMainProgramInstance);
    ASSERT_TRUE(lock);
    // The lock also holds against a second attempt from the same process.
    EXPECT_FALSE(InstanceLock::Acquire(one.Folder(), kMainProgramInstance));
    EXPECT_TRUE(InstanceLock::Acquire(other.Folder(), kMainProgramInstance));
    EXPECT_FALSE(InstanceLock::IsHeld(one.Folder(), kSetupProgramInstance));
    EXPECT_TRUE(InstanceLock::IsHeld(one.Folder(), kMainProgramInstance));
    lock.reset();
    EXPECT_FALSE(InstanceLock::IsHeld(one.Folder(), kMainProgramInstance));
}

// The mixer is asked by its command, whose end tells; two questions may overlap.
TEST(HostControl, TheMixerSaysWhichControlsItHas) {
    const TempFolder folder;
    // The script's exit status is that of its comparison: 0 for "sget Master" and 1 for "sget
    // PCM".
    const QString amixer = folder.Write("bin/amixer", "#!/bin/sh\n[ \"$1 $2\" = \"sget Master\" ]\n");
    QFile::setPermissions(amixer, QFile::permissions(amixer) | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", folder.Path("bin").toLocal8Bit() + ':' + path);

    HostControl host({.system_mixer = true});
    std::map<QString, bool> found;
    for (const QString control : {"Master", "PCM"}) {
        // The name is captured by value, because the loop variable is gone by the time the answer
        // comes.
        ASSERT_TRUE(host.FindMixerControl(control, [&found, control](bool has) { found[control] = has; }));
    }
    EXPECT_TRUE(WaitUntil([&] { return found.size() == 2; }));
    qputenv("PATH", path);
    EXPECT_EQ(found, (std::map<QString, bool>{{"Master", true}, {"PCM", false}}));
    EXPECT_FALSE(HostControl().FindMixerControl("Master", [](bool) {}));
}

TEST(HostControl, ActsOnlyWherePlatformIniAllows) {
    const TempFolder folder;
    // com1 is not named here and falls back to /dev/ttyS0. The time zone is the one host action
    // that is switched on.
    folder.Write("platform.ini", "[Host]\nSetTimeZone=1\n[Serial]\ncom2=/dev/ttyUSB0\n");
    const PlatformConfig config = PlatformConfig::Load(folder.Folder());
    EXPECT_EQ(config.SerialDevice(1), "/dev/ttyS0");
    EXPECT_EQ(config.SerialDevice(2), "/dev/ttyUSB0");

    QStringList commands;
    // This function takes the commands instead of the system, so nothing on the computer is
    // changed.
    HostControl host(config.host, [&](const QStringList& command) {
        commands << command.join(' ');
        return true;
    });
    EXPECT_FALSE(host.PowerOff());
    EXPECT_FALSE(host.SetClock(QDateTime::currentDateTimeUtc()));
    EXPECT_FALSE(host.SetMasterVolume(50));
    EXPECT_FALSE(host.LockDesktop(true));
    // The offset is in minutes east of UTC. The Etc names count the other way, so 120 minutes, two
    // hours east, is Etc/GMT-2.
    EXPECT_TRUE(host.SetTimeZone(120));
    // A quarter past is kept by one country; ten past by none.
    EXPECT_TRUE(host.SetTimeZone(345));
    EXPECT_FALSE(host.SetTimeZone(70));
    // Fifteen hours west lies beyond the last zone on that side, twelve hours.
    EXPECT_FALSE(host.SetTimeZone(-15 * 60));
    EXPECT_EQ(commands, (QStringList{"timedatectl set-timezone Etc/GMT-2", "timedatectl set-timezone Asia/Kathmandu"}));
}

TEST(HostControl, RunsItsCommandsFromThePathWithoutWaiting) {
    const TempFolder bin;
    const QString mixer = bin.Write("amixer", "#!/bin/sh\necho \"$@\" > \"$0.said\"\necho to nowhere\n");
    QFile::setPermissions(mixer, QFile::ReadOwner | QFile::ExeOwner);
    // Only our stand-in can be found; the computer's own mixer is never touched.
    const QByteArray path = qgetenv("PATH");
    // With PATH reduced to this folder the script can use just what the shell has built in, which
    // echo is.
    qputenv("PATH", QFile::encodeName(bin.Path()));
    HostControl host({.system_mixer = true});
    // 150 is above the range and reaches the mixer as 100%.
    const bool started = host.SetMasterVolume(150);
    // PATH is put back before the first assertion, which could otherwise leave the test with the
    // changed value in place.
    qputenv("PATH", path);
    ASSERT_TRUE(started);
    ASSERT_TRUE(WaitUntil([&] { return !bin.Read("amixer.said").isEmpty(); }));
    EXPECT_EQ(bin.Read("amixer.said"), "sset Master 100%\n");
    EXPECT_FALSE(host.PowerOff());
}

TEST(SerialPort, NeverWaitsAndNeverTearsASentence) {
    Pty line;
    SerialPort port;
    EXPECT_FALSE(port.Open("/dev/no-such-port", 4800));
    ASSERT_TRUE(port.Open(line.Device(), 4800));
    EXPECT_EQ(port.Read(1024), "");

    const std::string sentence = "$EIHDT,123.4,T*00\r\n";
    // Counts the sentences that Write accepted. Each is taken whole or refused, so the far end
    // must receive exactly this many complete copies.
    qsizetype taken = 0;
    while (port.Write(sentence)) ++taken;  // nobody reads, so the line backs up
    const QByteArray expected = QByteArray::fromStdString(sentence).repeated(taken);
    EXPECT_TRUE(WaitUntil([&] { return port.Read(1).isEmpty() && line.Received().size() >= expected.size(); }));
    EXPECT_TRUE(line.Received() == expected);

    line.HangUp();
    // A lost line reads as empty, just like a quiet one; IsLost tells them apart.
    EXPECT_EQ(port.Read(1024), "");
    EXPECT_TRUE(port.IsLost());
}

}  // namespace
}  // namespace kestrova
