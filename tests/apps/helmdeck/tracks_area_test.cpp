#include <QTest>

#include "geo/position.h"
#include "helmdeck_fixture.h"
#include "userdata/store/user_records.h"

namespace kestrova {
namespace {

using TracksAreaTest = HelmdeckTest;

TEST_F(TracksAreaTest, TheTrackButtonIsWrittenInTheColourOfTheTrackBeingRecorded) {
    ASSERT_TRUE(Start());
    Console& console = Shared();
    const QAction* button = console.commands.Action(Command::kTrack);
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

}  // namespace
}  // namespace kestrova
