#include "apps/helmdeck/weather_download_area.h"

namespace kestrova {

WeatherDownloadArea::WeatherDownloadArea(Console& console)
    : manager(console.clock, console.folder.Root(), console.platform.weather_system_id,
              [&console] { return MakeDataCentreLink(console.clock); }) {
    // Right after the weather overlay, whose area registers first. A failure is kept in LastError for the window.
    console.startup.Add(Stage::kChartSystem, [this, &console] {
        if (console.program.FatalErrorStop) return;
        manager.SoftwareName = QStringLiteral("Kestrova ECS");
        manager.SoftwareVersion = QStringLiteral("4.7.0.0");
        manager.Init();
    });
    console.switch_off.Add(ExitStep::kWeatherRequests, [this] { manager.SavePendingRequests(); });
}

}  // namespace kestrova
