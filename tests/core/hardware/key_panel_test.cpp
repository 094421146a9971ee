#include <QFile>
#include <QScopeGuard>

#include "core/hardware/camera_control.h"
#include "core/hardware/hardware_libraries.h"
#include "core/state/device_state.h"
#include "core/state/own_ship_state.h"
#include "geo/geodesy.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

/// The keyboard library of the console, played by the double with both keyboards and the camera.
struct KeyPanelTest : testing::Test {
    TempFolder home;
    // Members are initialised in the order they are declared, so the library is in its folder
    // before the panel looks for it. The tests assert the flag first where they depend on the
    // copy.
    bool copied = QFile::copy(ExecutableFolder() + "/keypanelsim.so", home.Path("keypanel.so"));
    KeyPanel panel{home.Folder()};
    // The same loaded library, for what the double has been told.
    OptionalLibrary double_{home.Folder(), "keypanel"};

    template <typename Signature>
    Signature* Sim(const char* name) {
        return double_.Function<Signature>(name);
    }
    int Lamps(int keyboard) { return Sim<int(int)>("SimLamps")(keyboard); }
    int LampCommands(int keyboard) { return Sim<int(int)>("SimLampCommands")(keyboard); }
};

TEST_F(KeyPanelTest, LampsGoOnlyToKeyboardsThatTakeThemAndOnlyWhenTheyChange) {
    ASSERT_TRUE(copied && panel.CameraOn());
    // Keyboard 2 now reports that it holds its lamps itself. This comes before RefreshPresence, so
    // that the panel can pick it up there.
    Sim<void(int, int)>("SimHoldLamps")(2, 1);
    panel.RefreshPresence();
    ASSERT_TRUE(panel.kkb.present && panel.kkb2.present);
    EXPECT_TRUE(panel.kkb2.lamps_held);

    panel.ShowLamps(0);  // a first state goes, even one with no lamp lit
    panel.ShowLamps(0);
    EXPECT_EQ(Lamps(1), 0);
    EXPECT_EQ(LampCommands(1), 1);
    EXPECT_EQ(LampCommands(2), 0) << "the keyboard drives its lamps itself";

    Sim<void(int, int)>("SimHoldLamps")(2, 0);
    // The release is noticed when the status is read. After that the second keyboard gets its
    // first command, while the first gets its second because the state has changed.
    panel.kkb2.ReadStatus();
    panel.ShowLamps(0x42);
    EXPECT_EQ(Lamps(1), 0x42);
    EXPECT_EQ(Lamps(2), 0x42);
    panel.ShowLamps(0x42);
    EXPECT_EQ(LampCommands(1), 2);
    EXPECT_EQ(LampCommands(2), 1);
}

struct CameraTest : KeyPanelTest {
    // The objects handed to the camera control are declared before it, so they exist when it is
    // built and outlive it.
    OwnShipState ship = [] {
        OwnShipState state;
        state.OwnShipGeo = ToGeoPoint(LatLon{42.35, -71.05});
        state.Heading = 12.5;
        return state;
    }();
    DeviceState devices;
    RecordedPrompts prompts;
    CameraControl camera{panel, devices, ship, prompts};
    // Counts the signal SwitchedOff, which the tests expect when the control goes off by itself
    // and not when the user clicks it off.
    int switched_off = 0;
    QMetaObject::Connection counter =
        QObject::connect(&camera, &CameraControl::SwitchedOff, [this] { ++switched_off; });

    int Command() { return Sim<int()>("SimCameraCommand")(); }
    QByteArray Target() { return Sim<const char*()>("SimCameraTarget")(); }
};

TEST_F(CameraTest, LooksWhereItPointsAndIsToldTheTargetEachSecond) {
    ASSERT_TRUE(copied && camera.Available());
    EXPECT_EQ(CameraControl::TargetCommand(0.5, 45, 12.5), "0032119404E2T");

    Sim<void(double)>("SimCameraPan")(45);
    camera.ckCameraClick(true, {});
    EXPECT_EQ(Command(), 1);
    EXPECT_EQ(camera.Status(), 2);
    // The second text has 50 letters, of which the library is given 40, joined to the name by a
    // bar.
    camera.SetTarget(ToGeoPoint(LatLon{42.36, -71.04}), "Boston Light", QString(50, u'x'));
    camera.ControlCamera({});
    // The click alone leaves the status at 2; it becomes ready in the first step of ControlCamera,
    // which also sends the target.
    EXPECT_EQ(camera.Status(), CameraControl::kReady);
    const RangeBearing way = RL_InvPosComputation(ship.OwnShipGeo, *camera.Target());
    EXPECT_EQ(Target(), CameraControl::TargetCommand(way.distance, way.bearing, 12.5));
    EXPECT_EQ(QByteArray(Sim<const char*()>("SimCameraObject")()), "Boston Light|" + QByteArray(40, 'x'));
    EXPECT_EQ(devices.camera_target, camera.Target());

    camera.ckCameraClick(false, {});
    EXPECT_EQ(Command(), 2);
    // Switching off also withdraws the target from the shared device state.
    EXPECT_FALSE(devices.camera_target);
    EXPECT_EQ(switched_off, 0);
}

TEST_F(CameraTest, APanResetWaitsUntilTheCameraIsReadyAndGoesOnce) {
    const auto pan_reset = Sim<int()>("SimCameraPanReset");
    // A reset asked for while the camera is off is kept, and goes out in the first step that finds
    // the camera ready.
    camera.ResetPan(1);
    EXPECT_EQ(pan_reset(), 0) << "the camera is off";
    camera.ckCameraClick(true, {});
    camera.SetTarget(ToGeoPoint(LatLon{42.36, -71.04}));
    camera.ControlCamera({});
    EXPECT_EQ(pan_reset(), 1);
    Sim<void(int)>("SimCameraPanResetTo")(0);
    camera.ControlCamera({});
    EXPECT_EQ(pan_reset(), 0) << "it was handed over once";
}

TEST_F(CameraTest, WithoutATargetItLooksAQuarterScreenAlongItsOwnPan) {
    Sim<void(double)>("SimCameraPan")(90);
    camera.ckCameraClick(true, {});
    // A quarter of the screen's height is 1024 / 4 = 256 pixels, and at 100 pixels a mile that is
    // 2.56 miles. The pan of 90 is taken as the bearing itself, without the ship's heading of 12.5
    // being added.
    camera.ControlCamera({.pixels_per_nm = 100, .screen = {1280, 1024}});
    ASSERT_TRUE(camera.Target());
    const RangeBearing way = InvPosComputation(ship.OwnShipGeo, *camera.Target());
    EXPECT_NEAR(way.distance, 2.56, 1e-3);
    EXPECT_NEAR(way.bearing, 90, 1e-3);
    EXPECT_EQ(camera.Bearing(), 90);
    EXPECT_EQ(camera.ViewAngle(), 30);
}

TEST_F(CameraTest, AnErrorIsShownOnceAndSwitchesTheControlOff) {
    Sim<void(int)>("SimCameraFault")(5);
    camera.ckCameraClick(true, {});
    camera.ControlCamera({});
    // The second step must neither show the message again nor raise the signal again, as the first
    // one has switched the control off.
    camera.ControlCamera({});
    ASSERT_EQ(prompts.shown.size(), 1U);
    EXPECT_EQ(prompts.shown[0].title, "Camera control error!");
    EXPECT_EQ(prompts.shown[0].text, "Errorcode: 5");
    EXPECT_EQ(prompts.shown[0].icon, PromptIcon::Warning);
    EXPECT_FALSE(camera.IsOn());
    EXPECT_EQ(switched_off, 1);
    EXPECT_EQ(Command(), 2);
}

TEST_F(CameraTest, ACameraThatStopsBySwitchesTheControlOffInSilence) {
    camera.ckCameraClick(true, {});
    camera.ControlCamera({});
    // A status of 0 means that the camera has stopped without an error. The control follows and
    // raises its signal, but no message appears.
    Sim<void(int)>("SimCameraStatus")(0);
    camera.ControlCamera({});
    EXPECT_FALSE(camera.IsOn());
    EXPECT_EQ(switched_off, 1);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(Command(), 2);
    camera.ckCameraClick(true, {});
    camera.SwitchOff();
    EXPECT_EQ(Command(), 2) << "at switch-off the camera is turned off";
}

TEST_F(CameraTest, AFieldOfViewThatIsNotThreeNumbersLeavesTheTargetUnset) {
    qputenv("KEYPANELSIM_FAULTS", "garbled-fov");
    // The guard clears the variable however the test ends, so the fault does not reach the tests
    // that follow in the same process.
    const auto unset = qScopeGuard([] { qunsetenv("KEYPANELSIM_FAULTS"); });
    camera.ckCameraClick(true, {});
    camera.ControlCamera({});
    EXPECT_FALSE(camera.Target());
    EXPECT_TRUE(Target().isEmpty()) << "no target is sent";
    // An unreadable answer only skips the target; the control stays on.
    EXPECT_TRUE(camera.IsOn());
}

TEST(CameraWithoutLibrary, IsToldWhereToLookByTheSentencesAlone) {
    TempFolder home;
    KeyPanel panel{home.Folder()};
    OwnShipState ship;
    DeviceState devices;
    RecordedPrompts prompts;
    CameraControl camera{panel, devices, ship, prompts};
    EXPECT_FALSE(camera.Available());
    camera.ckCameraClick(true, {});
    // Without a library the target still goes into the device state, half a mile from own ship
    // when no screen is given.
    camera.ControlCamera({});
    ASSERT_TRUE(devices.camera_target);
    EXPECT_NEAR(InvPosComputation(ship.OwnShipGeo, *devices.camera_target).distance, 0.5, 1e-5);
    camera.ckCameraClick(false, {});
    EXPECT_FALSE(devices.camera_target);
}

}  // namespace
}  // namespace kestrova
