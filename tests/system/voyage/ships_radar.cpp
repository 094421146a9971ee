/*
 * Pairs a console with a simulated radar on loopback and counts radar echoes in pictures. The
 * constructor writes the radar settings into the console's configuration, and Start() hands the
 * same addresses and base port to the spawned radarsim, so the two sides agree. EchoPixels() then
 * measures how much echo a picture shows.
 */
#include "system/voyage/ships_radar.h"

#include "radarlink/loopback.h"
#include "system/running_console.h"

namespace kestrova {
namespace {

constexpr quint32 kRadarHost = 200;  // beside the console, on its /24 of loopback
constexpr int kPortBlock = 5;
constexpr int kRadarSeconds = 600;
/// Of 255, over the red and the blue: the echoes are green, the chart's own greens far paler or far smaller.
constexpr int kEchoGreen = 120;
constexpr int kEchoExcess = 60;

}  // namespace

// Home, address and port are kept as members because Start() needs them later. The radar takes the
// console's address with the last byte replaced by 200.
ShipsRadar::ShipsRadar(RunningConsole& console)
    : home_(console.Home().Path()),
      console_(console.Address()),
      radar_((console.Address().toIPv4Address() & 0xFFFFFF00) | kRadarHost),
      base_port_(radarlink_test::RunBasePort(kPortBlock)) {
    IniFile& platform = console.Platform();
    platform.WriteString("Radar", "Address", console_.toString());
    platform.WriteString("Radar", "Mask", "255.0.0.0");
    platform.WriteString("Radar", "EchoGroup", console_.toString());
    platform.WriteString("Radar", "BasePort", QString::number(base_port_));
    console.Set("Setup", "radar_overlay", 1);
    console.Set("Setup", "radar_hicol", 1);
}

bool ShipsRadar::Start(LatLon antenna, double heading) {
    program_ = std::make_unique<SpawnedProgram>();
    // Six fixed decimals keep the position fine: the default format has six significant digits and
    // would turn 54.123456 into 54.1235.
    return program_->Start(ProgramPath("radarsim"),
                           {"--address", radar_.toString(), "--mask", "255.0.0.0", "--echo-to", console_.toString(),
                            "--base-port", QString::number(base_port_), "--lat", QString::number(antenna.lat, 'f', 6),
                            "--lon", QString::number(antenna.lon, 'f', 6), "--heading", QString::number(heading),
                            "--seconds", QString::number(kRadarSeconds), "--log", "/dev/null"},
                           {"KESTROVA_HOME=" + home_});
}

// Does nothing if no program was started. Waiting after Terminate() means the process is dropped
// only once that wait returns.
void ShipsRadar::Stop() {
    if (!program_) return;
    program_->Terminate();
    program_->WaitForEnd();
    program_.reset();
}

int CountPixels(const QImage& picture, const QRect& part, const std::function<bool(QRgb)>& counted) {
    // The conversion makes every pixel one 32-bit QRgb, which the cast below relies on. An empty
    // QRect() makes copy() take the whole picture.
    const QImage area = picture.copy(part).convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < area.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(area.constScanLine(y));
        for (int x = 0; x < area.width(); ++x) count += counted(line[x]);
    }
    return count;
}

int EchoPixels(const QImage& picture, const QRect& part) {
    return CountPixels(picture, part, [](QRgb colour) {
        const int green = qGreen(colour);
        // Red 90, green 150, blue 80 counts, with leads of 60 and 70; red 100 would leave a lead
        // of 50 and fail.
        return green >= kEchoGreen && green - qRed(colour) >= kEchoExcess && green - qBlue(colour) >= kEchoExcess;
    });
}

}  // namespace kestrova
