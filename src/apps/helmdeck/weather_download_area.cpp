#include "apps/helmdeck/weather_download_area.h"

namespace kestrova {

WeatherDownloadArea::WeatherDownloadArea(Console& console)
    : manager(console.clock, console.folder.Path({}), console.platform.weather_system_id,
              [&clock = console.clock] { return MakeDataCentreLink(clock); }) {
    // A failure leaves its text for the weather window, which shows it when it opens.
    manager.Init();
}

int WeatherDownloadArea::DeleteWeatherFile(int index) {
    if (index < 0) return download_result::kInvalidArg;
    return manager.DeleteWeatherFile(static_cast<unsigned>(index));
}

}  // namespace kestrova
