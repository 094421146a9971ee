#include <QLineEdit>
#include <QTest>

#include "core/text/sentence.h"
#include "geo/geodesy.h"
#include "helmdeck_fixture.h"
#include "nmea/input/sensor_context.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/number_field.h"

namespace kestrova {
namespace {

const QByteArray kSensor1 = "$GPRMC,120000,A,5430.000,N,01015.000,E,0.0,045.0,010626,,,D";
const QByteArray kSensor2 = "$GPRMC,120000,A,5530.000,N,01015.000,E,0.0,050.0,010626,,,A";
const QByteArray kCompass = "$HEHDT,047.0,T";

/// The whole program, with its beats run by hand. Position sensor 1 and the compass are on the first network line.
class WatchAreaTest : public HelmdeckTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        ConnectSensors();
    }
    void ConnectSensors() {
        Shared().settings.tc_ap_type = AutopilotType::kAp80;  // Nobody minds that the two sensors disagree.
        Connect(SensorSlot::kPosition1, SentenceId::kPositionRmc, 0);
        Connect(SensorSlot::kCogSog1, SentenceId::kCourseRmc, 0);
        Connect(SensorSlot::kHeading1, SentenceId::kHeadingHdt, 0);
        Connect(SensorSlot::kPosition2, SentenceId::kPositionRmc, 1);
        Connect(SensorSlot::kCogSog2, SentenceId::kCourseRmc, 1);
    }

    void Connect(SensorSlot slot, SentenceId id, int line) {
        Shared().settings.sensor_port[static_cast<std::size_t>(slot)] = kFirstNetworkInput + line + 1;
        Shared().settings.sensor_id[static_cast<std::size_t>(slot)] = static_cast<int>(id);
    }
    void Sail(int seconds, const QByteArrayList& sentences) {
        for (int second = 0; second < seconds; ++second) {
            for (const QByteArray& sentence : sentences) {
                program->BuiltAreas()->sensors.buffers.TcpInputBuffers[sentence == kSensor2 ? 1 : 0] +=
                    AppendNmeaChecksum(sentence);
            }
            for (int tick = 0; tick < 10; ++tick) {
                clock.Advance(Milliseconds(100));
                Shared().loop.Run<Tick>();
            }
            Shared().loop.Run<Second>();
        }
    }
    template <typename Control>
    Control& Find(const char* name) {
        return *Shared().form.findChild<Control*>(name);
    }
    QString Text(const char* name) { return Find<QLabel>(name).text(); }
    void Type(const char* name, const char* text) {
        NumberField& field = Find<NumberField>(name);
        field.selectAll();
        QTest::keyClicks(&field, text);
        QTest::keyClick(&field, Qt::Key_Return);
    }
};

// At the pole own ship has no position that a pass could use: the views lose their reference until a fix comes.
TEST_F(WatchAreaTest, WhileThePassesWaitAtThePoleTheViewsHaveNoReference) {
    const MapView& main_view = Built().chart.system.main_view;
    const MapView& second_view = Built().chart.system.second_view;
    Sail(4, {kSensor1});
    ASSERT_TRUE(main_view.Reference());
    EXPECT_NEAR(nrm2deg(main_view.Reference()->position.Fi), 54.5, 0.01);

    // No sentence gives the pole, but an offset or a reckoning can carry her there, and then the sensor falls silent.
    Shared().ship.position.lat = 90;
    Shared().ship.SensorDataAge[SensorInput::kPosition1] = SensorDataAges::kNotMonitored;
    Sail(2, {});
    EXPECT_FALSE(main_view.Reference());
    EXPECT_FALSE(second_view.Reference());

    Sail(3, {kSensor1});
    ASSERT_TRUE(main_view.Reference());
    EXPECT_TRUE(second_view.Reference());
}

TEST_F(WatchAreaTest, SensorTwoTakesOverThenDeadReckoningUntilAFixComesBack) {
    int reckonings = 0;
    FloatingPanel& panel = Find<FloatingPanel>("pnDR");
    QObject::connect(&panel, &FloatingPanel::Shown, [&reckonings] { ++reckonings; });

    Sail(4, {kSensor1, kSensor2, kCompass});
    EXPECT_EQ(Text("txLat"), "54° 30.000' N");
    EXPECT_EQ(Text("txCOG"), "045.0°");
    EXPECT_EQ(Text("txHDT"), "047.0°");

    Sail(13, {kSensor2, kCompass});
    EXPECT_EQ(Text("txLat"), "55° 30.000' N");
    EXPECT_EQ(Text("txCOG"), "050.0°");
    EXPECT_EQ(Text("txSats"), "sens 2");
    EXPECT_EQ(reckonings, 0);
    EXPECT_TRUE(Text("Notice").startsWith("Lost Sensor")) << Text("Notice").toStdString();

    Sail(13, {kCompass});
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(Text("txGPS"), "D.R.");
    EXPECT_EQ(Text("txDRcrs"), "HDT");
    EXPECT_EQ(Find<NumberField>("edDRcrs").text(), "+0°");
    Type("edDRcrs", "+12");
    Type("edDRspd", "7,5");
    Sail(2, {kCompass});
    EXPECT_EQ(Text("txCOG"), "059.0°");
    EXPECT_EQ(Text("txSOG"), "7.5");

    Sail(3, {kSensor1, kCompass});
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(Text("txLat"), "54° 30.000' N");
    EXPECT_EQ(reckonings, 1);
}

// Started again in the middle of a voyage, the console shows own ship where she was last, not where the track that
// was being recorded began, until the first fix comes.
TEST_F(WatchAreaTest, AfterARestartMidVoyageOwnShipWaitsWhereSheWasLast) {
    const QByteArray under_way = "$GPRMC,120000,A,5440.000,N,01015.000,E,10.0,000.0,010626,,,D";
    Settings& settings = Shared().settings;
    settings.track_btn_down = true;
    settings.OwnTrackStyle = TrackStyle::kThin;
    Sail(12, {kSensor1});
    ASSERT_TRUE(Built().data.user_data.own_track.StartTrack(Shared().ship.OwnShipGeo));
    Sail(2, {kSensor1});
    Sail(150, {under_way});
    ASSERT_GT(settings.recorded_points, 1);
    const GeoPoint last = Shared().ship.OwnShipGeo;
    ASSERT_NEAR(nrm2deg(last.Fi), 54 + 40 / 60.0, 0.001);

    // Stopped at once: the settings are as they were last saved.
    Shared().settings_writer.SaveSettings();
    program.reset();
    started = false;
    ASSERT_TRUE(Start());
    ConnectSensors();
    EXPECT_LT(InvPosComputation(Shared().ship.OwnShipGeo, last).distance, 0.01);
    Sail(3, {});
    const MapView& main_view = Built().chart.system.main_view;
    ASSERT_TRUE(main_view.Reference());
    EXPECT_LT(InvPosComputation(main_view.Reference()->position, last).distance, 0.01);
    Sail(3, {kSensor1});
    EXPECT_EQ(Text("txLat"), "54° 30.000' N");
}

TEST_F(WatchAreaTest, TheOffsetHoldsOnlyWhileItsPanelIsShown) {
    OffsetPanel& panel = program->BuiltAreas()->watch.offset_panel;
    panel.show();
    // A click in a field gives the keyboard's digits to it until its value is taken.
    const OperatorKeys& keys = program->BuiltAreas()->keys.keys;
    ASSERT_EQ(keys.OperatorKeyMode(), KeypadEntry::kFunctions);
    QTest::mouseClick(Find<NumberField>("mePosOffsN").findChild<QLineEdit*>(), Qt::LeftButton);
    EXPECT_EQ(keys.OperatorKeyMode(), KeypadEntry::kNumbers);
    Type("mePosOffsN", "0,5 s");
    EXPECT_EQ(keys.OperatorKeyMode(), KeypadEntry::kFunctions);
    Find<NumberField>("mePosOffsE").stepBy(-1);
    EXPECT_EQ(Find<NumberField>("mePosOffsN").text(), "0.500' S");
    EXPECT_EQ(Find<NumberField>("mePosOffsE").text(), "0.001' W");
    Sail(4, {kSensor1});
    EXPECT_EQ(Text("txLat"), "54° 29.500' N");
    EXPECT_EQ(Text("txLon"), "010° 14.999' E");

    panel.hide();
    Sail(2, {kSensor1});
    EXPECT_EQ(Text("txLat"), "54° 30.000' N");
}

TEST(SlowBeatsTest, TheHourlyWorkWaitsForTheDrawing) {
    HourBeat hour;
    for (int beat = 0; beat < 360; ++beat) ASSERT_FALSE(hour.IsDue(false));
    EXPECT_FALSE(hour.IsDue(true));
    EXPECT_TRUE(hour.IsDue(false));
    EXPECT_FALSE(hour.IsDue(false));
}

// The track runs on from its last recorded point to own ship; a replayed ship is elsewhere, and nothing joins them.
TEST_F(WatchAreaTest, TheLiveTrackJoinsOwnShipButNotAReplayedShip) {
    Settings& settings = Shared().settings;
    settings.track_btn_down = true;
    settings.OwnTrackStyle = TrackStyle::kThin;
    Sail(12, {kSensor1, kCompass});
    OwnShipState& ship = Shared().ship;
    ASSERT_TRUE(ship.OwnShipPlaced);
    const GeoPoint recorded = ship.OwnShipGeo;
    ship.OwnShipGeo = DirPosComputation(recorded, 1.0, 90);
    const Viewport viewport{.centre = DirPosComputation(recorded, 0.5, 90), .scale = 20000, .size = {800, 600}};
    const auto ink_halfway = [&] {
        QImage image(viewport.size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        Built().chart.overlays.moving.Paint({painter, viewport, Shared().colours, Shared().view, settings});
        painter.end();
        int ink = 0;
        for (int y = 296; y <= 304; ++y) ink += qAlpha(image.pixel(400, y)) > 0;
        return ink;
    };
    EXPECT_GT(ink_halfway(), 0);
    Shared().choices.ReplayActive = true;
    EXPECT_EQ(ink_halfway(), 0);
}

}  // namespace
}  // namespace kestrova
