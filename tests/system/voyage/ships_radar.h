/// Own ship's radar on the radar link, simulated, and its echoes as the console's screen shows them.
#pragma once

#include <QHostAddress>
#include <QImage>
#include <functional>
#include <memory>

#include "geo/position.h"
#include "support/spawned_program.h"

namespace kestrova {

class RunningConsole;

/// The radar lies at a place of its own beside the console's loopback address, on a block of link ports that no other
/// test run uses. It can be switched off and on again, as a breaker would.
class ShipsRadar {
public:
    /// Gives the console the radar link's addresses and ports, and the Overlay button down from the start.
    explicit ShipsRadar(RunningConsole& console);

    /// Transmits from there, with the ship's heading.
    bool Start(LatLon antenna, double heading);
    void Stop();

private:
    QString home_;  ///< Its charts are the console's.
    QHostAddress console_;
    QHostAddress radar_;
    int base_port_ = 0;
    std::unique_ptr<SpawnedProgram> program_;
};

/// How many pixels of the part have a colour that passes the test.
int CountPixels(const QImage& picture, const QRect& part, const std::function<bool(QRgb)>& counted);
/// How many pixels of the part show echoes: the saturated green of the day scheme's radar colour.
int EchoPixels(const QImage& picture, const QRect& part);

}  // namespace kestrova
