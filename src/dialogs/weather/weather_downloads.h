/// What the weather window's Data page needs of the weather download manager: its register of downloaded files.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/date_time.h"

namespace kestrova {

/// One downloaded forecast or cyclone file. Times are local day counts; -1 when unset.
struct WeatherFileInfo {
    QString FileName;  ///< The whole path.
    DayCount SendTime = -1;
    DayCount StartDate = -1;
    QString Name;  ///< Of the forecast model.
    QString Description;
    int Period = 0;    ///< Days.
    int TimeStep = 0;  ///< Hours.
    double North = 0;  ///< Degrees, as the coverage of the file.
    double South = 0;
    double West = 0;
    double East = 0;
    QStringList Objects;  ///< The names of the file's weather parameters.
};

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
