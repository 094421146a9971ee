/// The subscription model: the products that the ship may order from the weather data centre, read from the saved
/// subscription document "Subscription\Subscription.xml".
#pragma once

#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "core/chart_sdk.h"
#include "platform/date_time.h"

namespace kestrova {

/// One weather parameter that a product offers.
struct WeatherSub_Object {
    QString Name;
    QString Description;
    double Weight = 0;        ///< Bytes per square degree and time step.
    double HeaderWeight = 0;  ///< Bytes per download.
    int Id = 0;

    bool operator==(const WeatherSub_Object&) const = default;
};

/// One subscribed product (forecast model).
struct WeatherSub_Product {
    QString Name;
    QString Description;
    DayCount Valid = 0;  ///< End of the subscription's validity.
    int Id = 0;
    QString CoverageName;
    double CoverageArea = 0;  ///< Square degrees: the largest area of one download.
    QString CoverageGuid;
    double North = 0;  ///< Degrees.
    double South = 0;
    double West = 0;
    double East = 0;
    double Width = 0;
    double Height = 0;
    int HistoryDays = 0;
    std::map<int, WeatherSub_Object> Objects;  ///< By object id.
    std::vector<int> TimeSteps;                ///< Hours, in document order.
    std::vector<int> Periods;                  ///< Days, in document order.
};

struct WeatherSub {
    std::map<int, WeatherSub_Product> Products;  ///< By product id.
    std::vector<int> ProductOrder;               ///< The order in which products are shown and offered.
    bool Loaded = false;

    /// The chart kit level whose document is read: from 405 on a product has its history and coverage size.
    int SdkVersion = ChartSdkVersion;

    /// True when the whole document was taken into the model. Never throws. A missing file changes nothing, an
    /// unreadable one keeps the products of an earlier load, one that does not parse empties them.
    bool LoadFromFile(const QString& path);
};

/// The products are shown in this order first, the rest after them by id.
inline constexpr int kPreferredProductOrder[] = {9, 1, 5, 12, 7, 8, 11, 13, 14, 6, 10};

/// An automation date to the second, or nothing outside 1 January 100 to 31 December 9999.
std::optional<DayCount> AutomationDateToSecond(double value);

}  // namespace kestrova
