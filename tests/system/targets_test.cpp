#include <QUdpSocket>

#include "nmea/ais_builder.h"
#include "system/running_console.h"

namespace kestrova {
namespace {

/// Own ship steers north at ten knots. The sensors are on COM1, and the bridge alert system on COM2.
struct Targets : testing::Test {
    Targets() {
        console.AddSensor(SensorSlot::kPosition1, 1, 1);
        console.AddSensor(SensorSlot::kCogSog1, 1, 10);
        console.Set("NmeaPort", "port_alarm", 1);
        console.Set("ShipData", "alarm_com_type", static_cast<int>(AlarmComType::kAlf));
    }
    void Sail(const QByteArrayList& traffic) {
        console.Start();
        sensors.Say(QByteArrayList{"$GPGGA,101500,5430.000,N,01030.000,E,1,08,0.9,5.0,M,40.0,M,,",
                                   "$GPVTG,0.0,T,,M,10.0,N,18.5,K,A"} +
                    traffic);
    }

    RunningConsole console;
    Talker sensors{console.AddSerialPort(1)};
    Pty& alert_line = console.AddSerialPort(2);
};

TEST_F(Targets, AShipAMileAheadOnTheReciprocalCourseRaisesTheAlarm) {
    console.AddSensor(SensorSlot::kAis, 1, 29);
    const AisBuilder report = AisBuilder::Position(211000001, {54.5 + 1 / 60.0, 10.5}, 0, 1800, 180);
    Sail({"!AIVDM,1,1,,A," + report.Payload() + ",0"});
    EXPECT_TRUE(alert_line.WaitFor("Danger CPA: 211000001")) << alert_line.Received().data();
}

TEST_F(Targets, SoDoesARadarTarget) {
    console.AddSensor(SensorSlot::kRadarTargets1, 1, 9);
    Sail({"$RATTM,05,1.0,000.0,T,10.0,180.0,T,0.0,3.0,N,FERRY,T,,,A"});
    EXPECT_TRUE(alert_line.WaitFor("Danger CPA: FERRY")) << alert_line.Received().data();
}

/// The radar sends its targets on a network line of their own; the line's port is not the radar's own feed.
TEST_F(Targets, SoDoesARadarTargetOnANetworkLine) {
    constexpr int kFirstNetworkPort = 13;
    const quint16 port = FreeUdpPort();
    console.AddNetworkLine(1, "0.0.0.0", port);
    console.AddSensor(SensorSlot::kRadarTargets1, kFirstNetworkPort, 9);
    QUdpSocket socket;
    Talker radar([&](const QByteArray& bytes) { socket.writeDatagram(bytes, console.Address(), port); });
    Sail({});
    radar.Say({"$RATTM,05,1.0,000.0,T,10.0,180.0,T,0.0,3.0,N,FERRY,T,,,A"});
    EXPECT_TRUE(alert_line.WaitFor("Danger CPA: FERRY")) << alert_line.Received().data();
}

}  // namespace
}  // namespace kestrova
