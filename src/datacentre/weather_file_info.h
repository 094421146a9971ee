/// The description of one downloaded forecast set, kept beside it as a .winfo file.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "datacentre/weather_sub.h"
#include "platform/date_time.h"

namespace kestrova {

struct WeatherFileInfo {
    QString FileName;  ///< The whole path of the forecast file.
    DayCount SendTime = -1.0;
    DayCount StartDate = -1.0;
    QString Description;
    QString Name;      ///< Of the forecast model.
    int Period = 0;    ///< Days.
    int TimeStep = 0;  ///< Hours.
    double North = 0;  ///< Degrees, the area ordered.
    double South = 0;
    double West = 0;
    double East = 0;
    std::vector<WeatherSub_Object> Objects;  ///< The forecast's weather parameters, in request order.

    void Clear() { *this = WeatherFileInfo{}; }
    bool MakeXml(std::string& text) const;
    /// Objects are appended to what the record holds: read into a cleared record.
    bool ReadXml(const std::string& text);
    bool LoadFromFile(const QString& path);
    bool SaveToFile(const QString& path) const;
};

}  // namespace kestrova
