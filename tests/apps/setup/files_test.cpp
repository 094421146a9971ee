/*
 * Exercises the setup program's work on files: writing and restoring settings backups, installing
 * colour files, judging the monitor calibration and running helper tools. The fixture gives a
 * fresh temporary folder with a console subfolder, where Kestrova.ini starts as "first", and
 * hand-made archives go to given.tsz in the root. Calls are judged by what they leave on disk, so
 * a member that escaped the console folder would show up as an extra file. Tools run as separate
 * processes and report their end through a callback, which the tests wait for.
 */
#include "platform/files.h"

#include <QCoreApplication>

#include "apps/setup/files/monitor_calibration.h"
#include "apps/setup/files/settings_backup.h"
#include "platform/zip_archive.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

class SetupFiles : public testing::Test {
protected:
    SetupFiles() { disk_.Write("console/Kestrova.ini", "first"); }
    QString Archive(const std::vector<ZipMember>& members) {
        EXPECT_TRUE(SaveZip(disk_.Path("given.tsz"), members));
        return disk_.Path("given.tsz");
    }
    QStringList FilesIn(const QString& folder) { return QDir(disk_.Path(folder)).entryList(QDir::Files); }

    // Must stay ahead of console_ and backup_, which take paths from it in their initialisers:
    // members are built in the order of declaration.
    TempFolder disk_;
    ProgramFolder console_{disk_.Path("console")};
    SettingsBackup backup_{
        console_, {.drives = {{'D', disk_.Path("d")}, {'F', disk_.Path("f")}}, .weather_system_id = "CM-0042A7"}};
};

TEST_F(SetupFiles, ABackupGoesToTheFirstMarkedDriveAndBringsTheSettingsBack) {
    EXPECT_EQ(backup_.Write(), BackupResult::kNoDrive);
    disk_.Write("d/LODEX.XXX", "");
    // Both drives are marked, in different letter case. D is listed first and gets the archive, so
    // F must end up with its marker alone.
    disk_.Write("f/lodex.xxx", "");
    const char* const files[] = {"Kestrova.ini",       "dta4.res",          "Platform.ini",
                                 "Replication.ini",    "Color/S52-DAY.PAL", "Color/S52-NIGHT.PAL",
                                 "Color/S52-DUSK.PAL", "Color/Monitor.cfg"};
    for (const QString file : files) disk_.Write("console/" + file, "old");
    ASSERT_EQ(backup_.Write(), BackupResult::kWritten);
    EXPECT_EQ(FilesIn("f"), QStringList{"lodex.xxx"});
    const auto kept = ReadZip(disk_.Path("d/L-setup-0042A7.tsz"), {"*"});
    ASSERT_TRUE(kept);
    EXPECT_FALSE(std::ranges::any_of(*kept, [](const ZipMember& member) { return member.name == "Platform.ini"; }))
        << "the login and the replication key stay on the computer";

    // With changed contents in place, a file that reads "old" afterwards was restored, and one
    // that still reads "new" was left alone.
    for (const QString file : files) disk_.Write("console/" + file, "new");
    ASSERT_TRUE(backup_.Restore(disk_.Path("d/L-setup-0042A7.tsz")));
    for (const QString file : files) {
        const bool own = file == "dta4.res" || file == "Platform.ini" || file == "Replication.ini";
        EXPECT_EQ(disk_.Read("console/" + file), own ? "new" : "old") << file.toStdString();
    }
}

TEST_F(SetupFiles, AFailedBackupIsReportedAndKeepsTheLastOne) {
    const QString marker = disk_.Write("d/lodex.xxx", "");
    ASSERT_EQ(backup_.Write(), BackupResult::kWritten);
    // A folder stands where a file is expected, which makes the backup fail. It stays there for
    // the next call, so the write protection of the marker has to be noticed before this failure.
    QDir().mkpath(console_.Path("conf.res"));
    EXPECT_EQ(backup_.Write(), BackupResult::kFailed);
    QFile::setPermissions(marker, QFile::ReadOwner);
    EXPECT_EQ(backup_.Write(), BackupResult::kWriteProtected);
    EXPECT_TRUE(backup_.Restore(backup_.ArchivePath()));
}

TEST_F(SetupFiles, ArchivesGiveOnlyTheKindsOfFileExpected) {
    const QString archive = Archive({{"../up.ini", "x"},
                                     {"..\\up.pal", "x"},
                                     {"/abs.ini", "x"},
                                     {"keypanel.so", "x"},
                                     {"kestrova.INI", "second"},
                                     {"s52-day.pal", "x"}});
    ASSERT_TRUE(backup_.Restore(archive));
    // restorefiles.zip comes from the restore itself and not from the archive. The member
    // kestrova.INI replaced Kestrova.ini in spite of its letter case, and the file kept its
    // spelling.
    EXPECT_EQ(FilesIn("console"), (QStringList{"Kestrova.ini", "restorefiles.zip", "s52-day.pal"}));
    EXPECT_EQ(disk_.Read("console/Kestrova.ini"), "second");

    // The same archive now yields its colour file alone: InstallColorFile does not take the .ini
    // member.
    ASSERT_TRUE(console_.MakeFolder("Color") && InstallColorFile(console_, archive));
    EXPECT_EQ(FilesIn("console/Color"), (QStringList{"newcolor.zip", "s52-day.pal"}));
    EXPECT_EQ(FilesIn(""), QStringList{"given.tsz"});
    EXPECT_FALSE(InstallColorFile(console_, Archive({{"keypanel.so", "x"}})));
}

// Zip keeps a link as a member whose Unix mode says so; this makes the named member one.
void MakeLink(QByteArray& archive, const QByteArray& name) {
    constexpr int kMadeBy = 4, kNameLength = 28, kAttributes = 38, kName = 46;
    // Steps through the central directory headers, where zip keeps a member's attributes. Numbers
    // there are little-endian, so the mode in the upper half of the attributes is at bytes 2 and
    // 3: 0120777 is 0xA1FF, stored as FF and then A1.
    for (qsizetype at = archive.indexOf("PK\x01\x02"); at >= 0; at = archive.indexOf("PK\x01\x02", at + 1)) {
        const int length = static_cast<uchar>(archive[at + kNameLength]);
        if (archive.mid(at + kName, length) != name) continue;
        archive[at + kMadeBy + 1] = 3;                            // made on Unix
        archive[at + kAttributes + 3] = static_cast<char>(0xA1);  // 0120777 << 16: a link
        archive[at + kAttributes + 2] = static_cast<char>(0xFF);
    }
}

// A backup keeps its calibration below Color/; the restore dropped those members and still said it had succeeded.
TEST_F(SetupFiles, TheCalibrationComesBackFromItsFolderAndNothingLeadsOut) {
    const QString archive = Archive({{"Kestrova.ini", "second"},
                                     {"Color/s52-day.pal", "day"},
                                     {"Color\\s52-dusk.pal", "dusk"},
                                     {"Color/s52-night.pal", "night"},
                                     {"Color/Monitor.cfg", "monitor"},
                                     {"Color/../../up.ini", "x"},
                                     {"C:/drive.ini", "x"},
                                     {"//host/share.ini", "x"},
                                     {"Color/link.ini", "../../up"}});
    QByteArray bytes = disk_.Read("given.tsz");
    MakeLink(bytes, "Color/link.ini");
    disk_.Write("given.tsz", bytes);

    ASSERT_TRUE(backup_.Restore(archive));
    EXPECT_EQ(FilesIn("console/Color"), (QStringList{"Monitor.cfg", "s52-day.pal", "s52-dusk.pal", "s52-night.pal"}));
    EXPECT_EQ(disk_.Read("console/Color/s52-dusk.pal"), "dusk");
    EXPECT_EQ(FilesIn("console"), (QStringList{"Kestrova.ini", "restorefiles.zip"}));
    EXPECT_EQ(FilesIn(""), QStringList{"given.tsz"});
    // Five members end in .ini; those that climb out, start at a drive or host, or are links are
    // left out by the plain read too.
    EXPECT_EQ(ReadZip(archive, {"*.ini"}, ZipFolders::kRead).value().size(), 1u) << "only Kestrova.ini";
}

TEST_F(SetupFiles, ADamagedArchiveChangesNothing) {
    const QString archive = Archive({{"Kestrova.ini", "second"}, {"b.ini", "some other content"}});
    QByteArray bytes = disk_.Read("given.tsz");
    // The name is first met in the local header, ahead of the data; 9 is its five letters and four
    // more bytes. The damage is in the second member, so an unchanged Kestrova.ini shows that the
    // good first member is not written before the whole archive has been read.
    bytes[bytes.indexOf("b.ini") + 9] ^= 0x55;
    disk_.Write("given.tsz", bytes);
    EXPECT_FALSE(backup_.Restore(archive));
    EXPECT_EQ(disk_.Read("console/Kestrova.ini"), "first");
}

TEST_F(SetupFiles, TheCalibrationIsComparedWithTheMonitorsModel) {
    EXPECT_EQ(ReadCalibrationStatus(console_, false).text, "No serial line to monitor!");
    // The files of earlier steps stay, so a status follows from all that was written so far. In
    // the third step ABCDE12345-X matches "cal abcde12345 day": the part before the hyphen counts,
    // in either letter case. In the last step the automatic file decides, although the manual one
    // is still there.
    const std::tuple<const char*, const char*, const char*> steps[] = {
        {"HattelandDisplayType.txt", "jhxxt1xxxd-ABC", "Calibration not performed!"},
        {"Monitor.cfg", "[Monitor]\nType=cal abcde12345 day", "Manual calibration loaded but not verified"},
        {"HattelandDisplayType.txt", "ABCDE12345-X", "Manual calibration loaded and verified"},
        {"HattelandDisplayType.txt", "\n", "Wrong manual calibration file loaded!"},
        {"Auto_Monitor.cfg", "[Monitor]\nType=other", "Monitor contains wrong automatic calibration!"},
    };
    for (const auto& [file, content, status] : steps) {
        disk_.Write(QString("console/Color/") + file, content);
        EXPECT_EQ(ReadCalibrationStatus(console_, true).text, status);
    }
}

TEST_F(SetupFiles, AToolBesideTheProgramGetsItsArgumentsAndIsWaitedFor) {
    // Tools are looked for only beside the program, so the stand-in goes there for the test.
    const QString name = QString("paneltest-%1").arg(QCoreApplication::applicationPid());
    const QString tool = ExecutableFolder() + '/' + name;
    const QByteArray said = QFile::encodeName(disk_.Path("said"));
    // The pause leaves time to see that RunToolAndWait returns before the tool has ended. The loop
    // writes one argument per line, so a split argument would show.
    ASSERT_TRUE(SaveFile(tool, "#!/bin/sh\nsleep 0.2\nfor word in \"$@\"; do echo \"$word\"; done > '" + said + "'\n"));
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(HasDisplayTool(name));
    QObject owner;
    bool ended = false;
    // Passed through a shell, the part after the semicolon would run and create "made"; it has to
    // arrive as one plain argument.
    const QString smuggled = "19200; touch " + disk_.Path("made");
    RunToolAndWait(name, {"5", smuggled}, &owner, [&] { ended = true; });
    EXPECT_FALSE(disk_.Folder().Exists("said"));
    EXPECT_TRUE(WaitUntil([&] { return ended; }));
    QFile::remove(tool);
    EXPECT_EQ(disk_.Read("said"), "5\n" + QFile::encodeName(smuggled) + '\n') << "the wait ends when the tool has";
    EXPECT_FALSE(disk_.Folder().Exists("made"));
}

TEST_F(SetupFiles, AToolIsNotLookedForOnThePath) {
    QObject owner;
    bool ended = false;
    // touch is an ordinary command on the PATH. It is not run, yet the callback still comes, so a
    // caller is not left waiting.
    RunToolAndWait("touch", {disk_.Path("ran")}, &owner, [&] { ended = true; });
    EXPECT_TRUE(WaitUntil([&] { return ended; }));
    EXPECT_FALSE(QFile::exists(disk_.Path("ran")));
}

}  // namespace
}  // namespace kestrova
