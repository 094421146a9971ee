/// What the ship subscribes to at the weather data centre: the products, their coverage, parameters, periods and
/// time steps, as the saved subscription document gives them.
#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/chart_sdk.h"
#include "platform/date_time.h"

namespace kestrova {

/// One weather parameter of a product.
struct WeatherSub_Object {
    QString Name;
    QString Description;
    double Weight = 0;        ///< Bytes per square degree and time step.
    double HeaderWeight = 0;  ///< Bytes in each download.
    std::int32_t Id = 0;
};

/// One subscribed product (forecast model).
struct WeatherSub_Product {
    QString Name;
    QString Description;
    DayCount Valid = 0;  ///< End of the subscription.
    std::int32_t Id = 0;
    QString CoverageName;
    double CoverageArea = 0;  ///< Square degrees: the largest area of one download.
    QString CoverageGuid;
    double North = 0;  ///< Degrees.
    double South = 0;
    double West = 0;
    double East = 0;
    double Width = 0;  ///< As the document gives them; no unit is known.
    double Height = 0;
    std::int32_t HistoryDays = 0;
    std::map<std::int32_t, WeatherSub_Object> Objects;
    std::vector<std::int32_t> TimeSteps;  ///< Hours, in document order.
    std::vector<std::int32_t> Periods;    ///< Days, in document order.
};

/// The products are shown in this order first, the rest after them by id.
inline constexpr std::int32_t kPreferredProductOrder[] = {9, 1, 5, 12, 7, 8, 11, 13, 14, 6, 10};

class WeatherSub {
public:
    explicit WeatherSub(int sdk_version = ChartSdkVersion) : sdk_version_(sdk_version) {}

    /// Reads the saved subscription document. True when the whole document was taken in; a missing file changes
    /// nothing, an unreadable one keeps the products of an earlier load, one that does not parse empties them.
    bool LoadFromFile(const QString& path);

    std::map<std::int32_t, WeatherSub_Product> Products;
    std::vector<std::int32_t> ProductOrder;
    bool Loaded = false;

private:
    int sdk_version_;
};

/// An automation date to the second, or nothing outside 1 January 100 to 31 December 9999.
std::optional<DayCount> AutomationDateToSecond(double value);

}  // namespace kestrova
