/// What the weather window's Data page needs of the weather download manager: its register of downloaded files.
#pragma once

#include <QString>
#include <vector>

#include "datacentre/weather_file_info.h"

namespace kestrova {

class WeatherDownloads {
public:
    virtual ~WeatherDownloads() = default;

    virtual bool IsInitialized() const = 0;
    /// In the register's order.
    virtual const std::vector<WeatherFileInfo>& Files() const = 0;
    /// A data or a subscription request is under way.
    virtual bool RequestPending() const = 0;
    virtual QString LastError() const = 0;
    virtual void ClearLastError() = 0;
    /// Negative on failure, with the reason in LastError.
    virtual int DeleteWeatherFile(int index) = 0;
    /// Deletes every entry sent more than `days` ago; negative on failure.
    virtual int DeleteOldWeatherFiles(double days, int& deleted) = 0;
};

}  // namespace kestrova
