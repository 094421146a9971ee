/*
 * Tests the recording of own ship's track into a ring of points and the editing of finished tracks
 * by clicks on the chart. The fixture moves the ship and calls the recorder by hand, and a manual
 * clock supplies the minutes, so a point falls due only through what the test does. The recorder
 * and the edit tool share one context, which is how the tool finds the tracks the recorder has
 * stored.
 */
#include "../../userdata/user_data_fixture.h"
#include "core/state/own_ship_state.h"
#include "core/state/view_state.h"
#include "geo/geodesy.h"
#include "mainwindow/tracks/track_recorder.h"
#include "mainwindow/tracks/track_tools.h"

namespace kestrova {
namespace {

class OwnTrackOnChartTest : public UserDataTest {
protected:
    OwnTrackOnChartTest() {
        ship.OwnShipPlaced = true;
        ship.OwnShipGeo = start;
        settings.track_btn_down = true;
    }

    // Moves first and records after, so the recorder sees the new position; with 0 miles only the
    // course or the clock can make a point due.
    void Sail(double miles, float course) {
        ship.Cog = course;
        ship.OwnShipGeo = DirPosComputation(ship.OwnShipGeo, miles, course);
        recorder.RecordOwnTrack();
    }
    int RingSize() const { return static_cast<int>(TrackBufferPoints(settings).size()); }
    void ClickAt(double miles_north, Qt::MouseButton button = Qt::LeftButton) {
        const Projection projection{Viewport{.centre = start, .scale = 100'000, .size = {800, 600}}};
        const GeoPoint position = DirPosComputation(start, miles_north, 0);
        tool.Click({{projection.ToWholePixel(position), position, projection}, button});
    }

    const GeoPoint start = At(56, -20);
    RouteBuffers routes;
    InteractionState interaction;
    Requests requests;
    RecordedPrompts prompts;
    MessageTexts texts;
    OwnShipState ship;
    ViewState view{.PixelsPerNm = 100};
    EditingContext context{data, routes, interaction, settings, requests, clock, prompts, texts};
    TrackRecorder recorder{context, ship, view};
    TrackEditTool tool{context};
};

TEST_F(OwnTrackOnChartTest, APointIsDueByDistanceByTurnAndByTheMinute) {
    Sail(0, 0);
    Sail(0.79, 359);
    EXPECT_EQ(RingSize(), 1);
    Sail(0.02, 0);
    EXPECT_EQ(RingSize(), 2);
    Sail(0.06, 90);
    EXPECT_EQ(RingSize(), 3);

    for (const auto& [knots, points] : {std::pair{0.5F, 3}, {0.6F, 4}}) {
        ship.Sog = knots;
        clock.Advance(std::chrono::minutes(1));
        Sail(0, 90);
        EXPECT_EQ(RingSize(), points);
    }
    EXPECT_NEAR(recorder.DistanceRun(), 0.87, 0.001);
}

TEST_F(OwnTrackOnChartTest, TheMinuteAddsNoPointWhileThePositionReadsNoughtNought) {
    ship.Sog = 6;
    ship.OwnShipGeo = {};
    Sail(0, 90);
    ASSERT_EQ(RingSize(), 1);
    clock.Advance(std::chrono::minutes(1));
    Sail(0, 90);
    EXPECT_EQ(RingSize(), 1);
}

// Values are cut, not rounded: 12.37 is kept in tenths as 123, 8.456 in hundredths as 845.
TEST_F(OwnTrackOnChartTest, TheRingKeepsTheSounderValuesBesideTheDepthNotTheWind) {
    ship.Depth = 12.37F;
    ship.WaterTemperature = 8.456F;
    ship.SounderValueA = 3.27F;
    ship.SounderValueB = -0.5F;
    ship.TrueWindSpeed = 7.5F;
    ship.TrueWindDirection = 270;
    Sail(0, 0);
    const OwnTrackPoint point = TrackBufferPoints(settings).at(0);
    EXPECT_EQ(point.depth, 123);
    EXPECT_EQ(point.temperature, 845);
    EXPECT_EQ(point.sounder_a, 32);
    EXPECT_EQ(point.sounder_b, -50);
}

TEST_F(OwnTrackOnChartTest, ARecordingEndsAtOwnShipAndIsRecolouredCutAndDeleted) {
    recorder.btnTrackClick();
    // The last 0.3 NM is too short to earn a point of its own, so 4.3 NM proves that stopping adds
    // the ship's position.
    for (const double miles : {0.0, 1.0, 1.0, 1.0, 1.0, 0.3}) Sail(miles, 0);
    recorder.btnTrackClick();
    ASSERT_EQ(All(ObjectKind::kTrack).size(), 1u);
    EXPECT_NEAR(All(ObjectKind::kTrack)[0].LengthMiles(), 4.3, 0.01);

    settings.OwnTrackColour = user_colour::kBlue;
    tool.Arm(TrackAction::kColour);
    ClickAt(1);
    EXPECT_EQ(All(ObjectKind::kTrack)[0].Colour(), user_colour::kBlue);
    tool.Arm(TrackAction::kCut);
    ClickAt(2);
    EXPECT_EQ(All(ObjectKind::kTrack).size(), 2u);
    tool.Arm(TrackAction::kDelete);
    ClickAt(1);
    // The right click ends the deleting, so the left click after it leaves the northern piece.
    ClickAt(4, Qt::RightButton);
    ClickAt(4);
    EXPECT_EQ(All(ObjectKind::kTrack).size(), 1u);
}

}  // namespace
}  // namespace kestrova
