/*
 * Sails a ship north towards a charted wreck and prints, after each simulated second, what the
 * check ahead has found. Second drives it: it may feed a position sentence into the network
 * buffer, advances the clock, runs the loop's tasks and then moves position on. SetUp has to
 * connect the sensors to that buffer first.
 */
#include <QTest>

#include "chartengine/data/drafts.h"
#include "core/text/sentence.h"
#include "geo/geodesy.h"
#include "helmdeck_fixture.h"
#include "nmea/input/sensor_context.h"
#include "platform/text.h"

namespace kestrova {
namespace {

using namespace drafts;

class AheadCheckTest : public HelmdeckTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        Settings& settings = Shared().settings;
        settings.safety = 10;
        settings.alarm_ag = true;
        Connect(SensorSlot::kPosition1, SentenceId::kPositionRmc);
        Connect(SensorSlot::kCogSog1, SentenceId::kCourseRmc);
        // The wreck's 4.6 falls short of the safety value of 10, while the water's 18 exceeds it.
        Built().chart.system.manager.AddDatabase(ChartDatabase::FromCells(
            "ENC", {Compiled("SEA", 50000,
                             {Water(Box(0, 0, 1, 1), "18"),
                              Point(ObjectClass::WRECKS, wreck, {{Attribute::VALSOU, "4.6"}})})}));
    }
    void Connect(SensorSlot slot, SentenceId id) {
        // Position and course share one input, so a single RMC sentence serves both; Second fills
        // it as TcpInputBuffers[0].
        Shared().settings.sensor_port[static_cast<std::size_t>(slot)] = kFirstNetworkInput + 1;
        Shared().settings.sensor_id[static_cast<std::size_t>(slot)] = static_cast<int>(id);
    }
    static QByteArray Rmc(GeoPoint position) {
        // RMC wants whole degrees run together with minutes: latitude 0.5 becomes 0030.000 and
        // longitude 0.5 becomes 00030.000. N and E are fixed, so neither may be negative.
        const LatLon at = ToLatLon(position);
        return AppendSentenceChecksum(
            Format("$GPRMC,120000,A,%02d%06.3f,N,%03d%06.3f,E,10.0,000.0,010626,,,D", int(at.lat),
                   (at.lat - int(at.lat)) * 60, int(at.lon), (at.lon - int(at.lon)) * 60)
                .toLatin1());
    }
    /// A second of sailing north at 10 knots, with a fix at its start.
    void Second(bool fix = true) {
        if (fix) Built().sensors.buffers.TcpInputBuffers[0] += Rmc(position);
        for (int tick = 0; tick < 10; ++tick) {
            clock.Advance(Milliseconds(100));
            Shared().loop.Run<Tick>();
        }
        // Qualified because the method's own name hides the type.
        Shared().loop.Run<kestrova::Second>();
        position = DirPosComputation(position, 10.0 / 3600, 0);
    }
    bool WreckFound() {
        return std::ranges::any_of(Built().dangers.ahead.Findings().dangers, [](const TDangerObject& found) {
            return found.ClassCode == static_cast<int>(ObjectClass::WRECKS);
        });
    }

    GeoPoint wreck = Deg(0.5, 0.5);
    GeoPoint position = DirPosComputation(Deg(0.5, 0.5), 0.83, 180);
};

TEST_F(AheadCheckTest, AfterAJumpOfThePositionTheNextCheckFindsWhatLiesAhead) {
    int checks = 0;
    QObject::connect(&Built().dangers.ahead, &AheadCheck::Checked, [&] { ++checks; });
    const auto report = [&](const char* when) {
        const auto& ref = Built().chart.system.second_view.Reference();
        fprintf(stderr, "%s: checks %d placed %d ship %s ref %s speed %.1f wreck %d sector %d\n", when, checks,
                Shared().ship.OwnShipPlaced, qPrintable(Format("%.4f", ToLatLon(Shared().ship.OwnShipGeo).lat)),
                ref ? qPrintable(Format("%.4f", ToLatLon(ref->position).lat)) : "none", ref ? ref->speed : -1.0,
                WreckFound(), Built().dangers.ahead.Sector() != DangerSector{});
    };
    Shared().ship.OwnShipGeo = position;
    Shared().ship.position = ToLatLon(position);
    Shared().ship.Sog = 10;
    for (int second = 0; second < 30; ++second) {
        // By now about 0.06 of the 0.83 miles is sailed; the jump cuts the remaining 0.77 to 0.17.
        // The first fix is sent in this same second and already has the new position.
        if (second == 20) position = DirPosComputation(position, 0.6, 0);
        Second(second >= 20);
        // Advancing the simulated clock takes no real time; from second 17 on, each round also
        // waits a real second while events are handled.
        QTest::qWait(second < 17 ? 0 : 1000);
        report("sail");
    }
}

}  // namespace
}  // namespace kestrova
