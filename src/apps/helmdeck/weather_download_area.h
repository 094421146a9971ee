/// The weather download: the manager that orders forecasts from the weather data centre, and its register of the
/// files that arrived as the weather window's file list shows it.
#pragma once

#include "apps/helmdeck/console.h"
#include "datacentre/weather_dl_manager.h"
#include "dialogs/weather/weather_downloads.h"

namespace kestrova {

class WeatherDownloadArea : public WeatherDownloads {
public:
    explicit WeatherDownloadArea(Console& console);

    /// Stores a pending request for the next start when it is destroyed.
    WeatherDLManager manager;

    bool IsInitialized() const override { return manager.Initialized; }
    const std::vector<WeatherFileInfo>& Files() const override { return manager.WeatherFiles; }
    bool RequestPending() const override { return manager.RequestPending; }
    QString LastError() const override { return manager.LastError; }
    void ClearLastError() override { manager.LastError.clear(); }
    int DeleteWeatherFile(int index) override;
    int DeleteOldWeatherFiles(double days, int& deleted) override {
        return manager.DeleteOldWeatherFiles(days, deleted);
    }
};

}  // namespace kestrova
