/// The weather download: the manager that orders forecasts from the weather data centre, started with the chart
/// system, and the register of downloaded files as the weather window's Data page reads it.
#pragma once

#include "apps/helmdeck/console.h"
#include "datacentre/weather_dl_manager.h"
#include "dialogs/weather/weather_downloads.h"

namespace kestrova {

/// The manager's register for the Data page.
class ManagerDownloads final : public WeatherDownloads {
public:
    explicit ManagerDownloads(WeatherDLManager& manager) : manager_(manager) {}

    bool IsInitialized() const override { return manager_.Initialized; }
    const std::vector<WeatherFileInfo>& Files() const override { return manager_.WeatherFiles; }
    bool RequestPending() const override { return manager_.RequestPending; }
    QString LastError() const override { return manager_.LastError; }
    void ClearLastError() override { manager_.LastError.clear(); }
    int DeleteWeatherFile(int index) override {
        return index < 0 ? download_result::kInvalidArg : manager_.DeleteWeatherFile(static_cast<unsigned>(index));
    }
    int DeleteOldWeatherFiles(double days, int& deleted) override {
        return manager_.DeleteOldWeatherFiles(days, deleted);
    }

private:
    WeatherDLManager& manager_;
};

class WeatherDownloadArea {
public:
    explicit WeatherDownloadArea(Console& console);

    WeatherDLManager manager;
    ManagerDownloads downloads{manager};
};

}  // namespace kestrova
