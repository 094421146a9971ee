/*
 * Drives the camera's aim tool with made-up clicks and pointer moves on a small chart scene, then
 * reads back the aim point, the followed target and the target windows asked for. One click takes
 * the aim in hand, pointer moves carry it, and the next click puts it down or gives the camera a
 * target. The tests alter the same camera and target table that the tool works on, so each step
 * starts from the state the last one left.
 */
#include <gtest/gtest.h>

#include "core/hardware/camera_control.h"
#include "core/hardware/hardware_libraries.h"
#include "core/state/device_state.h"
#include "mainwindow/targets/target_tools.h"
#include "targets/target_scene.h"

namespace kestrova {
namespace {

/// A camera on a sensor port, which looks half a mile ahead from the moment it is switched on.
struct CameraAimToolTest : testing::Test, TargetScene {
    // The members are already built when this body runs, so the slot found here replaces the
    // starting -1. The vessel has to be reported first, since the lookup uses its pixel.
    CameraAimToolTest() {
        camera.ckCameraClick(true, {});
        EXPECT_TRUE(Report(Vessel(kShip, 0.2)));
        slot = *shown.TargetAt(Pixel(table[0].pos), [this](GeoPoint at) { return Pixel(at); });
    }

    QPoint Pixel(GeoPoint position) const { return Projection(viewport).ToWholePixel(position); }
    ChartClick ClickAt(QPoint pixel, bool near_own_ship = false) const {
        const Projection projection(viewport);
        return {{pixel, projection.ToGeo(pixel), projection}, Qt::LeftButton, true, near_own_ship};
    }
    GeoPoint Aim() const { return *camera.Target(); }

    TempFolder home;
    KeyPanel panel{home.Folder()};
    DeviceState devices;
    RecordedPrompts prompts;
    CameraControl camera{panel, devices, ship, prompts};
    std::vector<int> opened;
    CameraAimTool tool{camera, shown, settings, [this](int at) { opened.push_back(at); }};
    int slot = -1;
};

TEST_F(CameraAimToolTest, TheAimPointIsPickedUpFollowsThePointerAndIsPutDown) {
    const QPoint aim = Pixel(Aim());
    EXPECT_EQ(tool.Click(ClickAt(aim + QPoint(11, 0))), ClickResult::kPassed) << "beyond ten pixels";
    // Each axis is measured by itself: 10 across and 10 up is about 14 pixels away in a straight
    // line and still a hit, while 11 along one axis is not.
    EXPECT_EQ(tool.Click(ClickAt(aim + QPoint(10, -10))), ClickResult::kTaken);
    EXPECT_TRUE(camera.FollowsPointer());

    const QPoint place = aim + QPoint(60, 40);
    EXPECT_TRUE(tool.PointerMoved(ClickAt(place)));
    EXPECT_EQ(Pixel(Aim()), place);
    EXPECT_EQ(devices.camera_target, camera.Target()) << "the camera is told";
    EXPECT_EQ(tool.Click(ClickAt(place)), ClickResult::kTaken);
    EXPECT_FALSE(camera.FollowsPointer());
    EXPECT_FALSE(tool.PointerMoved(ClickAt(aim)));
    EXPECT_EQ(Pixel(Aim()), place);
    EXPECT_TRUE(opened.empty());

    // Dragged, the point is picked up at the press and put down where the button is let go.
    ASSERT_EQ(tool.ChooseDragKind(ClickAt(place))->kind, DragMode::kPickAndDrop);
    tool.Click(ClickAt(place));
    ASSERT_EQ(tool.ChooseDragKind(ClickAt(place))->kind, DragMode::kDrop);
    // The aim is in hand but no pointer move has carried it, so it still lies at the first place,
    // and a drag that starts 30 pixels off on both axes finds nothing to hold.
    EXPECT_FALSE(tool.ChooseDragKind(ClickAt(place + QPoint(30, 30))));
}

TEST_F(CameraAimToolTest, AClickOnATargetWhileTheAimFollowsThePointerGivesTheCameraThatTarget) {
    const QPoint target = Pixel(table[slot].pos);
    EXPECT_EQ(tool.Click(ClickAt(target)), ClickResult::kPassed) << "without the aim in hand, the target window's";

    tool.Click(ClickAt(Pixel(Aim())));
    ASSERT_TRUE(camera.FollowsPointer());
    EXPECT_EQ(tool.Click(ClickAt(target)), ClickResult::kTaken);
    EXPECT_EQ(opened, std::vector{slot});
    EXPECT_FALSE(camera.FollowsPointer());
    EXPECT_EQ(camera.TargetFollowed(), (CameraControl::FollowedTarget{slot, kShip}));
    EXPECT_EQ(Aim(), table[slot].pos);

    table[slot].pos = DirPosComputation(table[slot].pos, 0.1, 90);
    tool.FollowTarget();
    EXPECT_EQ(Aim(), table[slot].pos) << "the camera goes with the target";

    // Another target in the slot is not followed.
    const GeoPoint last = Aim();
    // The follow is tied to slot and id together. With the id one higher, the entry's jump to own
    // ship must leave the aim where it was.
    table[slot].id = kShip + 1;
    table[slot].pos = ship.OwnShipGeo;
    tool.FollowTarget();
    EXPECT_EQ(Aim(), last);
    // Put back so that target and aim share one pixel again: the click below falls on both, and
    // must take the aim in hand without opening the target window a second time.
    table[slot].id = kShip;
    table[slot].pos = last;

    EXPECT_EQ(tool.Click(ClickAt(Pixel(last))), ClickResult::kTaken);
    EXPECT_FALSE(camera.TargetFollowed()) << "a click on the target followed gives it up";
    EXPECT_TRUE(camera.FollowsPointer());
    EXPECT_EQ(opened.size(), 1U);
}

TEST_F(CameraAimToolTest, BesideOwnShipTheAimGoesFirstAndWithoutTheControlNothingIsTaken) {
    const QPoint aim = Pixel(Aim());
    EXPECT_EQ(tool.Click(ClickAt(aim + QPoint(0, 30), true)), ClickResult::kPassed) << "own ship's data";
    EXPECT_EQ(tool.Click(ClickAt(aim, true)), ClickResult::kTaken);
    EXPECT_TRUE(camera.FollowsPointer());
    settings.ais_btn_down = false;
    EXPECT_EQ(tool.Click(ClickAt(aim, true)), ClickResult::kTaken);
    EXPECT_FALSE(camera.FollowsPointer());

    camera.ckCameraClick(false, {});
    EXPECT_EQ(tool.Click(ClickAt(aim)), ClickResult::kPassed);
    EXPECT_FALSE(tool.ChooseDragKind(ClickAt(aim)));
    ChartClick right = ClickAt(aim);
    right.button = Qt::RightButton;
    // Switched on again so that the pass below is due to the right button and not to the control
    // being off.
    camera.ckCameraClick(true, {});
    EXPECT_EQ(tool.Click(right), ClickResult::kPassed);
}

TEST(CameraTargetTexts, NameOrKindAndNumberAndTheCallSign) {
    Settings settings;
    settings.sensor_txt[static_cast<std::size_t>(SensorSlot::kRadarTargets1)] = "X-band radar";
    settings.sensor_txt[static_cast<std::size_t>(SensorSlot::kRadarTargets2)] = "S-band";
    const auto texts = [&settings](TargetKind kind, std::int32_t id, const QString& name = {}) {
        Arpa_typ target;
        target.kind = kind;
        target.id = id;
        target.name = name;
        // Each target gets the call sign, so an empty second line shows that its kind leaves the
        // call sign out.
        target.static_block.call_sign = "LAYZ5";
        const std::array<QString, 2> lines = CameraTargetTexts(target, settings);
        return lines[0] + '|' + lines[1];
    };
    EXPECT_EQ(texts(TargetKind::kAisVessel, 257000001, "NORNE"), "NORNE|LAYZ5");
    EXPECT_EQ(texts(TargetKind::kAisVessel, 257000001), "MMSI 257000001|LAYZ5");
    EXPECT_EQ(texts(TargetKind::kAisStation, 992576001), "MMSI 992576001|");
    EXPECT_EQ(texts(TargetKind::kSimulated, 7), "TARGET ID 7|");
    // The radar's name is cut to eight characters, giving "X-band r". The thousands of the id
    // choose the name, 1 and 2 the first radar, 3 and 4 the second, and the remainder is the
    // number with at least two digits: 1005 gives 05 and 4100 gives 100.
    EXPECT_EQ(texts(TargetKind::kRadar, 1005), "X-band r ARPA 05|");
    EXPECT_EQ(texts(TargetKind::kRadar, 2012), "X-band r ARPA 12|");
    EXPECT_EQ(texts(TargetKind::kRadar, 3007), "S-band ARPA 07|");
    EXPECT_EQ(texts(TargetKind::kRadar, 4100), "S-band ARPA 100|");
    EXPECT_EQ(texts(TargetKind::kRadar, 12), " ARPA 12|");
}

}  // namespace
}  // namespace kestrova
