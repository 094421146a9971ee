/// sentencehub: shares the ship's serial NMEA sensors over the network, on TCP ports 2001 to 2004 or by UDP.
#include <QApplication>

#include "apps/sentencehub/hub_window.h"
#include "core/settings/setting_keys.h"
#include "platform/host_address.h"
#include "platform/ini_file.h"
#include "platform/instance_lock.h"
#include "platform/program_folder.h"
#include "platform/termination_signal.h"
#include "widgets/theme/console_colours.h"
#include "widgets/theme/theme.h"
#include "widgets/windows/screen_placement.h"

namespace kestrova {
namespace {

constexpr char kHubInstance[] = "Kestrova sentencehub";

/// The address of our own on the ship's network; all of them when none is set.
QHostAddress ReadOwnAddress(const ProgramFolder& folder) {
    const IniFile settings(folder.Path(kSettingsFileName));
    const QHostAddress address = ReadHostAddress(settings.ReadString("Setup", "sorvik_net_own_ip", "0.0.0.0"));
    return address.isNull() ? QHostAddress(QHostAddress::AnyIPv4) : address;
}

void Run(const ProgramFolder& folder) {
    TerminationSignal termination;
    const QString config_path = folder.Path("nmea24.res");
    HubConfig config = LoadHubConfig(config_path);
    NmeaHub hub(config, PlatformConfig::Load(folder), ReadOwnAddress(folder));
    HubWindow window(config, hub, config_path);
    QObject::connect(&termination, &TerminationSignal::Received, &window, [&window] { window.close(); });
    CentreOnScreen(&window);
    window.showMinimized();
    QApplication::exec();
}

}  // namespace
}  // namespace kestrova

int main(int argc, char** argv) {
    using namespace kestrova;
    const ProgramFolder folder = ProgramFolder::Locate();
    const std::optional<InstanceLock> lock = InstanceLock::Acquire(folder, kHubInstance);
    if (!lock) return 0;
    ScaleToScreen(argc, argv);
    const QApplication application(argc, argv);
    QApplication::setApplicationName(kHubInstance);
    ApplyConsoleColours(folder);
    Run(folder);
    return 0;
}
