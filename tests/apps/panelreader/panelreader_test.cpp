/*
 * Runs the panelreader program against a simulated display and judges it by the files it leaves in
 * a temporary home folder. Run() starts the display, enters its device as COM3 in Platform.ini and
 * then starts the reader, so whatever a test wants in the home folder beforehand is written before
 * that call. A successful run is awaited by the reader's exit, a failed one by its error file. The
 * last test instead opens the window in the test's own process and plays the display by hand.
 */
#include <QFile>
#include <QLabel>

#include "apps/panelreader/panel_reader_window.h"
#include "displaysim/display_double.h"
#include "platform/files.h"
#include "support/pty.h"
#include "support/spawned_program.h"
#include "support/test_support.h"
#include "support/window_check.h"

namespace kestrova {
namespace {

/// panelreader on a simulated display at COM3, from a folder of its own with a stand-in calibration program.
class PanelReader : public testing::Test {
protected:
    // The reader runs from a copy so that the calibration program beside it is this script, which
    // leaves its arguments in calibration.txt. The script is saved as plain text and needs the
    // execute permission set below. EXPECT is used because gtest's ASSERT cannot return from a
    // constructor.
    PanelReader() {
        const QString tool = programs_.path() + "/panelreader";
        EXPECT_TRUE(QFile::copy(ProgramPath("panelreader"), tool));
        const QString calibration = programs_.path() + "/Huewright";
        EXPECT_TRUE(SaveFile(calibration, "#!/bin/sh\necho \"run $*\" > \"$KESTROVA_HOME/calibration.txt\"\n"));
        for (const QString& program : {tool, calibration}) {
            QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    // A reader waiting for OK on its message does not end by itself. It is stopped here, before
    // the members go and with them the display and folders it uses.
    ~PanelReader() override {
        reader_.Terminate();
        reader_.WaitForEnd();
    }
    // The device name is known only from the display's output, and Platform.ini must hold it
    // before the reader starts. A failed ASSERT leaves only this method; the calling test goes on.
    void Run(const QStringList& display_options) {
        ASSERT_TRUE(
            display_.Start(ProgramPath("displaysim"),
                           display_options + QStringList{"--log", home_.Path() + "/frames.txt", "--lifetime", "30"}));
        // The newline shows that the whole device name has arrived, so no cut name gets into
        // Platform.ini.
        ASSERT_TRUE(WaitUntil([&] { return display_.Output().contains('\n'); }));
        home_.Write("Platform.ini", "[Serial]\nCOM3=" + display_.Output().trimmed() + "\n");
        ASSERT_TRUE(reader_.Start(programs_.path() + "/panelreader", {"3", "9600"},
                                  {"KESTROVA_HOME=" + home_.Path(), "QT_QPA_PLATFORM=offscreen"}));
    }
    QStringList Frames() const { return QString::fromLatin1(home_.Read("frames.txt")).split('\n', Qt::SkipEmptyParts); }
    QByteArray Error() const { return home_.Read("Color/BrimoESCerror.txt"); }
    // Waits for an error file that ends in CR LF, since it may still be absent or half written
    // when the test first looks.
    bool Failed() {
        return WaitUntil([&] { return Error().endsWith("\r\n"); });
    }

    TempFolder home_;
    QTemporaryDir programs_;
    SpawnedProgram display_;
    SpawnedProgram reader_;
};

// Joins the blocks without a separator: Profile(3) is blocks 0, 1 and 2, and zero gives an empty
// array.
QByteArray Profile(int blocks) {
    QByteArray profile;
    for (int block = 0; block < blocks; ++block) profile += DisplayDouble::BlockText(block);
    return profile;
}

TEST_F(PanelReader, ReadsModelAndProfileAndHasTheDisplayCalibrated) {
    Run({"--echo"});
    ASSERT_TRUE(reader_.WaitForEnd());
    EXPECT_EQ(reader_.ExitCode(), 0);
    EXPECT_EQ(home_.Read("Color/HattelandDisplayType.txt"), "JH19T14MMD-GE\r\n");
    EXPECT_EQ(home_.Read("Color/HattelandDisplayProfile.ini"), Profile(3));
    EXPECT_EQ(Frames(), QStringList({"TYP  ok", "DL?  ok", "DLN 00 ok", "DLN 01 ok", "DLN 02 ok", "DLN 03 ok"}));
    EXPECT_FALSE(QFile::exists(home_.Path("Color/BrimoESCerror.txt")));
    // Read without a further wait, so the reader may end only after the calibration program has
    // written its file.
    EXPECT_EQ(home_.Read("calibration.txt"), "run \n");
}

TEST_F(PanelReader, ABlockWithABadCheckIsAskedForAgain) {
    home_.Write("paneltest.ini", "[CONFIG]\r\nSAVEPATH=Color\r\nPORT=3\r\nDELAY=200\r\nDEBUG=1\r\n");
    Run({"--bad-checks", "4"});
    ASSERT_TRUE(reader_.WaitForEnd());
    EXPECT_EQ(home_.Read("Color/HattelandDisplayProfile.ini"), Profile(3));
    // Four bad answers and one good one make five requests for block 00, the most the reader
    // allows.
    EXPECT_EQ(Frames().count("DLN 00 ok"), 5);
    EXPECT_EQ(home_.Read("calibration.txt"), "run TEST\n");
}

TEST_F(PanelReader, AFifthBadCheckEndsTheDownloadAndKeepsTheOldProfile) {
    home_.Write("Color/HattelandDisplayProfile.ini", "old");
    Run({"--bad-checks", "5"});
    ASSERT_TRUE(Failed());
    EXPECT_TRUE(Error().endsWith(" - Retry>4 in reading profile. Aborting profile read!\r\n")) << Error().toStdString();
    EXPECT_EQ(home_.Read("Color/HattelandDisplayProfile.ini"), "old");
    EXPECT_TRUE(reader_.IsRunning()) << "the window waits for OK";
}

// Options for the simulated display, and a part of the text that the error file must then contain.
struct Failure {
    QStringList options;
    const char* text;
};

class PanelReaderFailure : public PanelReader, public testing::WithParamInterface<Failure> {};

TEST_P(PanelReaderFailure, IsWrittenDown) {
    Run(GetParam().options);
    ASSERT_TRUE(Failed());
    EXPECT_TRUE(Error().contains(GetParam().text)) << Error().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Display, PanelReaderFailure,
                         testing::Values(Failure{{"--blocks", "0"},
                                                 " - Monitor on COM:3 identified! Manual calibration needed! \r\n"},
                                         Failure{{"--short"}, " cix  =1\r\n bix  =3\r\n len  =10\r\n"},
                                         Failure{{"--silent"}, " - No monitor on COM:3\r\n"}));

TEST(PanelReaderWindow, MakesRoomForItsWholeMessage) {
    TempFolder home;
    Pty display;
    home.Write("Platform.ini", "[Serial]\nCOM3=" + display.Device().toUtf8() + "\n");
    PanelReaderWindow window(home.Folder(), {"3", "9600"}, home.Path("Huewright"));
    window.show();
    ASSERT_TRUE(display.WaitFor(display_frame::kModelQuery));
    display.Send(QByteArray::fromHex("0700545950 02 F9 4142 7C"));
    ASSERT_TRUE(display.WaitFor(display_frame::kProfileQuery));
    display.Send(QByteArray::fromHex("0700444C3F 01 28 00 FF"));  // No profile.
    auto* message = window.findChild<QLabel*>("lblMsg");
    ASSERT_TRUE(WaitUntil([&] { return message->isVisible(); }));
    EXPECT_EQ(message->text(), "Monitor on COM:3 identified! Manual calibration needed!");
    // The wrapped text needs this height at the label's present width; a lower label would hide
    // lines.
    EXPECT_GE(message->height(), message->heightForWidth(message->width())) << "the message is cut off";
    EXPECT_EQ(FaultsOf(window, {.room = window.screen()->availableGeometry()}), QStringList());
}

}  // namespace
}  // namespace kestrova
