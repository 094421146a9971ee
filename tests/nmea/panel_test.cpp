/*
 * Drives the display panel over pseudo-terminals and the function keyboard through a fake library,
 * and checks the exact bytes and texts that come out. Where an expected frame is built with
 * PanelFrame or BuildDisplayFrames, only its choice and order are tested; the hex strings pin the
 * wire format itself. A display test calls a command or feeds ProcessPanelInput, stops the panel
 * and then reads a port with Arrived(). The second argument of ProcessPanelInput tells the side:
 * false for the display, true for the console that shares it.
 */
#include <QFile>

#include "core/hardware/hardware_libraries.h"
#include "nmea/panel/display_panel.h"
#include "nmea/panel/function_keyboard.h"
#include "port_rig.h"

namespace kestrova {
namespace {

using enum DisplayCommand;

// An answer as the display gives it. Addresses 16 and 5 are used below for frames that are sound
// but must be ignored.
QByteArray Reply(const QByteArray& command, const QByteArray& data = {}, std::uint8_t address = 0xFF) {
    return PanelFrame{command, data, FrameKind::kAcknowledge, address}.Bytes();
}

/// The display is on COM1, and the console that shares it on COM2.
struct Display : testing::Test, PortRig {
    Display() {
        // The panel member is built before this body runs, so it has to find its port later than
        // in its constructor. Index 0 here is number 1 in Arrived().
        Connect(SensorSlot::kMonitorControl, {}, 0);
        settings.monitor_forward_port = 2;
        OpenPorts();
    }

    DisplayPanel panel{settings, devices, ports};
};

TEST_F(Display, BuildsEachCommand) {
    settings.BackMin = 200;
    settings.ResFact = 2;
    // The literals are split because a hex escape takes in all hex digits that follow: unsplit,
    // \x8152 would be one escape, too large for a char. \x81? needs no split.
    const std::pair<DisplayCommand, std::vector<PanelFrame>> cases[] = {
        {kNight, {{"BRT", "\x55"}, {"BRI", "\x7f"}}},
        {kContrast,
         {{"MCC",
           "\x81"
           "52"}}},
        {kColourTemperature,
         {{"MCC",
           "\x82"
           "A01"}}},
        {kResolutionFactor,
         {{"MCC",
           "\xb3"
           "2"}}},
        {kBlueLevel,
         {{"MCC",
           "\xb6"
           "80"}}},
        {kStatusQuery, {{"MCC", "\x81?"}}},
        {kOwnVideoByName,
         {{"MCC",
           "\x98"
           "F1"}}},
        {kOtherVideo,
         {{"MCC",
           "\x98"
           "a"}}},
        {kOtherVideoByNumber, {{"SLI", "\x0a"}}},
        {kOtherVideoByName, {}},
    };
    for (const auto& [command, frames] : cases) {
        // Source 10 shows two encodings: SLI carries the raw byte 0x0a, the MCC command the hex
        // digit a. Without a model, choosing the other source by name builds no frame.
        EXPECT_EQ(BuildDisplayFrames(command, settings, {}, 10), frames) << static_cast<int>(command);
    }
}

TEST_F(Display, WritesCommandsAndTheBuzzerPatternInTurn) {
    settings.Screentype = 2;
    panel.SendDisplayCommand(kModelQuery);
    panel.SendDisplayCommand(kDusk);
    panel.Sound(AlertSound::kWarning);
    settings.alarm_sound_monitor = false;
    panel.Sound(AlertSound::kAlarm);
    // Arrived() writes its mark straight to the port, so the whole buzzer pattern must be out when
    // Stop() returns; later bytes would fall behind the mark.
    panel.Stop();
    // Head and data each sum to ff modulo 256 with their check byte: 07+ff+42+5a+5a+01 ends in fd,
    // so 02 follows; data ff takes 00, data 00 takes ff.
    const QByteArray beep = " 07 ff 42 5a 5a 01 02 ff 00 07 ff 42 5a 5a 01 02 00 ff";
    EXPECT_EQ(Arrived(1).toHex(' '), "07 ff 54 59 50 00 fc 07 ff 45 43 44 01 2c 01 fe" + beep + beep);
}

TEST_F(Display, AnotherVideoSourceIsShownOnlyOnTheOtherConsolesNetwork) {
    settings.other_video_source = {3, -1, -1, -1};
    settings.ecdis_video_source = 4;
    devices.PartnerNetworkPresent = false;
    panel.ShowOtherVideoSource(0);
    EXPECT_FALSE(panel.DisplayVideoShown());
    EXPECT_TRUE(panel.HasOtherVideoSource());

    devices.PartnerNetworkPresent = true;
    panel.ShowOtherVideoSource(1);
    EXPECT_FALSE(panel.DisplayVideoShown()) << "the second source is not configured";
    EXPECT_FALSE(panel.HasOtherVideoSource()) << "the index is kept all the same";
    // Index 4 is past the four sources and changes nothing, whereas index 1, inside the array but
    // unset, was stored.
    panel.ShowOtherVideoSource(4);
    EXPECT_EQ(panel.VideoSourceIndex(), 1);
    panel.ShowOtherVideoSource(0);
    EXPECT_TRUE(panel.DisplayVideoShown());
    panel.ShowEcdisVideoSource();
    EXPECT_FALSE(panel.DisplayVideoShown());
    panel.Stop();
    // Two frames in all: the refused choices must not have written anything.
    EXPECT_EQ(Arrived(1), BuildDisplayFrames(kOtherVideo, settings, {}, 3).front().Bytes() +
                              BuildDisplayFrames(kOwnVideo, settings).front().Bytes());
}

TEST_F(Display, LearnsTheModelOnceFromASoundFrame) {
    QByteArray damaged = Reply("TYP", "OTHER");
    damaged.back() ^= 1;
    const QByteArray good = Reply("TYP", "HD24T21MEC-A");
    // Nine bytes are the seven of the head and the letters HD, so the cut falls inside the data
    // and the first half must be kept for the next call.
    panel.ProcessPanelInput("noise" + damaged + Reply("TYP", "OTHER", 16) + good.left(9), false);
    panel.ProcessPanelInput(good.mid(9) + Reply("TYP", "LATER"), false);
    EXPECT_EQ(panel.Model(), "HD24T21MEC-A");
    panel.SendDisplayCommand(kStatusQuery);
    panel.Stop();
    // The same command without a known model is the MCC query; the learned name is what turns it
    // into SWI.
    EXPECT_EQ(Arrived(1), PanelFrame{"SWI"}.Bytes());
    EXPECT_EQ(BuildDisplayFrames(kStatusQuery, settings, "HD24T21ME"), BuildDisplayFrames(kStatusQuery, settings))
        << "nine letters are not yet that model";
}

TEST_F(Display, TheOtherConsoleHearsOnlyItsOwnAnswersAndTheBrightness) {
    const QByteArray query = PanelFrame{"MCC", "\x81?"}.Bytes();
    const QByteArray brightness = QByteArray::fromHex("06ff4252540012");
    // The frame with 13 data bytes must not reach the display, while the query before it does.
    panel.ProcessPanelInput(query + PanelFrame{"MCC", QByteArray(13, 'x')}.Bytes(), true);
    // One query lets one answer through, so the second is held back.
    panel.ProcessPanelInput(Reply("MCC", "1") + Reply("MCC", "2"), false);
    panel.ProcessPanelInput(query, true);
    // 06+ff+42+52+54+00 ends in ed, so 12 is the right check byte and 13 a damaged frame. The
    // sound one passes although it answers no MCC command.
    panel.ProcessPanelInput(Reply("MCC", "3", 5) + QByteArray::fromHex("06ff4252540013") + brightness, false);
    panel.Stop();
    EXPECT_EQ(Arrived(1), query + query);
    EXPECT_EQ(Arrived(2), Reply("MCC", "1") + brightness);
}

// What the display and the other console sent before the ports were opened says nothing of what comes after.
TEST_F(Display, ClearedMonitorDataForgetsHalfFramesTheModelAndTheAwaitedAnswer) {
    // If the five bytes of the second frame were kept, they would run into the start of the next
    // one and spoil it.
    panel.ProcessPanelInput(Reply("TYP", "OLD") + Reply("TYP", "X").left(5), false);
    panel.ClearMonitorData();
    EXPECT_TRUE(panel.Model().isEmpty());
    panel.ProcessPanelInput(Reply("TYP", "NEW"), false);
    EXPECT_EQ(panel.Model(), "NEW");

    const QByteArray query = PanelFrame{"MCC", "\x81?"}.Bytes();
    panel.ProcessPanelInput(query, true);
    panel.ClearMonitorData();
    panel.ProcessPanelInput(Reply("MCC", "1"), false);
    panel.Stop();
    EXPECT_EQ(Arrived(1), query);
    EXPECT_TRUE(Arrived(2).isEmpty()) << "the answer to a command from before is not passed on";
}

TEST(FunctionKeyboard, TurnsKnobsIntoChangesAndKeepsItsLighting) {
    const TempFolder home;
    ASSERT_TRUE(QFile::copy(ProgramPath("../tests/keypanelsim.so"), home.Path("keypanel.so")));
    // The fake and the KeyPanel below open the same file, which the loader maps once, so commands
    // put in here are seen there.
    const OptionalLibrary fake(home.Folder(), "keypanel");
    const auto press = [&fake](int group, int step) {
        // The group sits above bit 16 and the step is a signed byte: -3 in group 0x28 becomes
        // 0x2800FD.
        fake.Function<void(int)>("FakeCommand")(group << 16 | (step & 0xFF));
    };
    const auto last_text = fake.Function<const char*()>("FakeLastString");
    const KeyPanel library(home.Folder());
    SensorRig rig;
    FunctionKeyboard keyboard(library, rig.settings, rig.devices);
    double turned = 0;
    int key = 0;
    QObject::connect(&keyboard, &FunctionKeyboard::EblKnobTurned, [&](double degrees) { turned += degrees; });
    QObject::connect(&keyboard, &FunctionKeyboard::KeyPressed, [&](int group) { key = group; });

    // The command stays in the library while there is no port. Poll() fetches it once the keyboard
    // is connected, and -3 steps of 0.3 degrees make -0.9.
    press(0x28, -3);
    EXPECT_FALSE(keyboard.HandleKeyboardCommand()) << "it has no port";
    rig.Connect(SensorSlot::kControlUnit);
    keyboard.Poll();
    EXPECT_NEAR(turned, -0.9, 1e-9);
    EXPECT_EQ(rig.devices.OperatorActivityCounter, 0);
    press(14, 0);
    keyboard.Poll();
    EXPECT_EQ(key, 14);

    keyboard.LightFor(ColourScheme::kNight);
    // The level carries over from one turn to the next: 30 steps up from 80 stop at 255, and 128
    // down from there stop at 0.
    for (const auto& [step, text] : {std::pair{-2, "A01,080"}, {30, "A01,255"}, {-128, "A01,000"}}) {
        press(0x2A, step);
        keyboard.Poll();
        EXPECT_STREQ(last_text(), text);
    }
    rig.settings.alarm_volume = 30000;
    keyboard.Sound(AlertSound::kAlarm);
    EXPECT_STREQ(last_text(), "TA,5");
    // The level is the volume slider's position plus 3, whatever range the mixer's volumes have.
    rig.settings.MinValue = 0;
    rig.settings.MaxValue = 40000;
    // Over a range of 40000 a slider position is 10000 wide and rounded down: 19999 is position 1
    // and gives 4, 40000 is position 4 and gives 7.
    for (const auto& [volume, text] :
         {std::pair{0, "A02,6,3"}, {10000, "A02,6,4"}, {19999, "A02,6,4"}, {40000, "A02,6,7"}}) {
        rig.settings.alarm_volume = volume;
        keyboard.SendVolume(false);
        EXPECT_STREQ(last_text(), text);
    }
    keyboard.SendVolume(true);
    EXPECT_STREQ(last_text(), "A02,5,7");
}

}  // namespace
}  // namespace kestrova
