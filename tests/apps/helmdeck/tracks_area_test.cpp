/*
 * Checks on a started console that the track button's caption colour follows the recording of own
 * ship's track, and that simulating a target beside a shown AIS vessel offers that vessel's course
 * and speed for a new target without changing the vessel's own slot.
 */
#include <QTest>

#include "geo/geodesy.h"
#include "geo/position.h"
#include "helmdeck_fixture.h"
#include "userdata/store/user_records.h"
#include "widgets/controls/number_field.h"

namespace kestrova {
namespace {

using TracksAreaTest = HelmdeckTest;

TEST_F(TracksAreaTest, TheTrackButtonIsWrittenInTheColourOfTheTrackBeingRecorded) {
    ASSERT_TRUE(Start());
    Console& console = Shared();
    const QAction* button = console.commands.Action(Command::kTrack);
    // The caption is brought up to date by the Second beat, so each look runs one first. While
    // nothing is recorded the property is an invalid QVariant, not some default colour.
    const auto caption = [&] {
        console.loop.Run<Second>();
        return button->property(kCaptionColourProperty);
    };
    EXPECT_FALSE(caption().isValid());

    console.ship.OwnShipPlaced = true;
    console.ship.OwnShipGeo = ToGeoPoint(LatLon{55.9, -19.9});
    console.settings.OwnTrackColour = user_colour::kGreen;
    QTest::keyClick(&console.form, Qt::Key_F4);
    ASSERT_TRUE(caption().isValid()) << "F4 starts recording";
    EXPECT_EQ(caption().value<QColor>(), console.colours.ByNumber(user_colour::kGreen));

    QTest::keyClick(&console.form, Qt::Key_F4);
    EXPECT_FALSE(caption().isValid()) << "and stops it";
}

TEST_F(TracksAreaTest, SimulatedBesideAnAisTargetOffersItsMotionForANewTargetAndLeavesItAlone) {
    ASSERT_TRUE(Start());
    Console& console = Shared();
    SensorsArea& sensors = Built().sensors;
    console.ship.OwnShipPlaced = true;
    const GeoPoint near = DirPosComputation(console.ship.OwnShipGeo, 2.0, 45.0);
    // Course and speed are given in tenths: 2250 is 225 degrees and 120 is a speed of 12, the
    // figures the dialog has to offer below.
    const AisPositionReport report{.mmsi = 211000001, .position = ToMinutePoint(near), .cog10 = 2250, .sog10 = 120};
    ASSERT_TRUE(sensors.updater.UpdateAisTarget(report, sensors.updater.Locate(near)));
    const std::vector<Arpa_typ>& slots = console.targets.targets;
    // The window is given the slot's index, found by the MMSI. The same index serves at the end to
    // show that this slot still holds the AIS vessel.
    const auto vessel = static_cast<int>(std::ranges::find(slots, report.mmsi, &Arpa_typ::id) - slots.begin());
    Built().targets.target_window.ShowTarget(vessel);

    TTrackDlg& tracks = Built().tracks.Window();
    tracks.show();
    tracks.findChild<QPushButton*>("btnSimTarget")->click();
    TSimDlg& simulated = Built().targets.simulated_target;
    ASSERT_FALSE(simulated.isHidden());
    EXPECT_EQ(simulated.findChild<NumberField*>("edCourse")->value(), 225);
    EXPECT_DOUBLE_EQ(simulated.findChild<NumberField*>("edSpeed")->value(), 12);
    EXPECT_EQ(simulated.findChild<QLabel*>("txTop")->text(), "From start");

    simulated.findChild<QPushButton*>("OKBtn")->click();
    EXPECT_EQ(std::ranges::count(slots, TargetKind::kSimulated, &Arpa_typ::kind), 1);
    EXPECT_EQ(console.targets[vessel].kind, TargetKind::kAisVessel);
    EXPECT_TRUE(console.settings.arpa1_btn_down) << "so that the new target is seen";
}

}  // namespace
}  // namespace kestrova
