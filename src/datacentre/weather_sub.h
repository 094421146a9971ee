/// The subscription model: the products that the ship may order from the weather data centre, read from the saved
/// subscription document "Subscription\Subscription.xml".
#pragma once

#include <QString>
#include <map>
#include <vector>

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

    /// True when the whole document was taken into the model. Never throws.
    bool LoadFromFile(const QString& path);
};

}  // namespace kestrova
