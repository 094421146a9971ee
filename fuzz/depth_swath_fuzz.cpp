/// The multibeam sonar's swath records ("83P" datagrams on the sounder's port) and the depths of the echo sounder's
/// sentences, recorded into the depth tiles of a user data set. The input is the record after its "83P", filled out
/// to the shortest record that the line takes; its first bytes also give a sounding.

#include <QDir>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/settings/settings.h"
#include "core/state/own_ship_state.h"
#include "input_files.h"
#include "platform/clock.h"
#include "userdata/depths/depth_recorder.h"
#include "userdata/user_data.h"

namespace kestrova {
namespace {

constexpr qsizetype kShortestSwath = 376;

struct Sounder {
    explicit Sounder(const QString& root) : folder(root), user_data(folder, settings, clock) {
        settings.DepthRecordingOn = true;
        if (!user_data.Open()) std::abort();
        ship.OwnShipGeo = ship.Antenna1Geo = ToGeoPoint(LatLon{54, 10});
        ship.position = LatLon{54, 10};
        ship.OwnShipPlaced = true;
    }
    ManualClock clock;
    Settings settings;
    ProgramFolder folder;
    UserData user_data;
    OwnShipState ship;
    DepthRecorder recorder{user_data.seabed, settings, ship};
};

}  // namespace
}  // namespace kestrova

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    static const QTemporaryDir& kRoot = ScratchFolder("depth_swath");
    static Sounder* const sounder = new Sounder(kRoot.path());
    QByteArray swath = "83P" + Input(data, size);
    if (swath.size() < kShortestSwath) swath.append(kShortestSwath - swath.size(), '\0');
    sounder->recorder.ProcessSounderDepth(swath);
    if (size >= sizeof(float)) {
        float depth = 0;
        std::memcpy(&depth, data, sizeof depth);
        (void)sounder->recorder.SentenceSounding(depth);
    }
    if (sounder->recorder.TileSwitchPending()) sounder->recorder.SwitchTile();
    sounder->recorder.CountDown();
    return 0;
}
