/// The sensor rig with ptys behind COM1 and COM2.
#pragma once

#include "nmea/ports/sensor_ports.h"
#include "sensor_rig.h"
#include "support/pty.h"
#include "support/test_support.h"

namespace kestrova {

struct PortRig : SensorRig {
    void OpenPorts() {
        for (int index = 0; index < std::ssize(far_ends); ++index) {
            ASSERT_TRUE(ports.At(index).Open(far_ends[index].Device(), 4800));
        }
    }

    /// All that was written to the port since the last call. A mark is sent after it, since a pty takes its time.
    QByteArray Arrived(int number) {
        constexpr char kMark[] = "<end>";
        Pty& far_end = far_ends[number - 1];
        ports.Numbered(number).Write(kMark);
        EXPECT_TRUE(far_end.WaitFor(kMark));
        const QByteArray bytes = far_end.Received().chopped(static_cast<qsizetype>(qstrlen(kMark)));
        far_end.Clear();
        return bytes;
    }

    std::array<Pty, 2> far_ends;
    SensorPorts ports;
};

}  // namespace kestrova
