/// The records of a request to the weather data centre, a subscription request or a data request, and the
/// request documents (root DCAM_Requests) built from them and read back into them: the text sent, the states the
/// data centre reports, and the stored requests "Stored_SubReq.xml", "Stored_Req.xml" and "PrevRequest.xml".
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "platform/date_time.h"

namespace kestrova {

class Clock;

/// Unset date-times are -1; unset integers -1.
inline constexpr DayCount kUnsetTime = -1.0;

/// The pending subscription request and the data centre's state of it.
struct WeatherSubRequest {
    int State = -1;
    int Percentage = -1;  ///< 0 to 100; answered at 100 or more.
    QString Error;        ///< The data centre's error text.
    DayCount SendTime = kUnsetTime;
    DayCount StartDate = kUnsetTime;
    DayCount ScheduledTime = kUnsetTime;
    QString Id;  ///< A GUID in braces, upper case.
    bool Loaded = false;

    bool LoadFromFile(const QString& path);
    bool SaveToFile(const QString& path, const Clock* clock = nullptr);
    /// Fills an empty Id and an unset SendTime, which then stay with the record. The send time comes from
    /// `clock`, or from the computer's clock when none is given.
    bool MakeXml(std::string& text, const Clock* clock = nullptr);
    /// The caller's text has the root renamed in place, as the reader takes it.
    bool ReadXml(std::string& text);
};

/// One ordered product of a data request.
struct WeatherRequestProduct {
    int Period = 0;    ///< Days.
    int TimeStep = 0;  ///< Hours.
    int ProductId = 0;
    double North = 0;  ///< Degrees.
    double South = 0;
    double West = 0;
    double East = 0;
    std::vector<int> ObjectIds;

    bool operator==(const WeatherRequestProduct&) const = default;
};

/// A data request as sent, or the data centre's state of it.
struct WeatherRequest {
    int Percentage = -1;
    int RequestID = -1;
    QString Error;
    int State = -1;
    DayCount SendTime = kUnsetTime;
    DayCount StartDate = kUnsetTime;
    DayCount ScheduledTime = kUnsetTime;
    DayCount HistoricalDate = kUnsetTime;
    QString Format = "grib";
    QString Id;
    std::vector<WeatherRequestProduct> Products;
    bool Loaded = false;

    /// Every field unset, Format "grib", no products.
    void Clear();
    bool LoadFromFile(const QString& path);
    bool SaveToFile(const QString& path, const Clock* clock = nullptr);
    /// As WeatherSubRequest::MakeXml.
    bool MakeXml(std::string& text, const Clock* clock = nullptr);
    bool ReadXml(std::string& text);
};

/// "yyyy-mm-ddThh:nn:ss" by character positions; -1 when the text is short or names no real date and time.
DayCount XmlTimeToDateTime(const QString& text);
/// The time text of the documents, e.g. 2009-03-15T14:05:09Z.
QString DateTimeToXmlTime(DayCount time);

}  // namespace kestrova
