/// A developer's view of a forecast file: the values that the pointer tip shows at a place and time.
#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <stop_token>

#include "weather/forecast_loader.h"
#include "weather/forecast_values.h"

namespace {

using namespace kestrova;

constexpr char kUsage[] = "usage: weathertool values FILE LAT,LON TIME   (TIME in ISO form, UTC)\n";

int Values(const QStringList& arguments) {
    const QStringList place = arguments[1].split(',');
    bool latitude_ok = false;
    bool longitude_ok = false;
    const double latitude = place.value(0).toDouble(&latitude_ok);
    const double longitude = place.value(1).toDouble(&longitude_ok);
    QDateTime time = QDateTime::fromString(arguments[2], Qt::ISODate);
    if (place.size() != 2 || !latitude_ok || !longitude_ok || !time.isValid()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (time.timeSpec() == Qt::LocalTime) time = QDateTime(time.date(), time.time(), Qt::UTC);

    const ForecastLoad load = LoadForecastFile(FindWeatherDecoder(), arguments[0], std::stop_token());
    if (!load.store) {
        std::fprintf(stderr, "%s\n", qPrintable(ForecastLoadErrorText(load.error)));
        return 1;
    }
    // As in the console, the time shown lies within the forecast.
    const double seconds =
        std::clamp(static_cast<double>(time.toSecsSinceEpoch()), load.store->StartTime(), load.store->EndTime());
    // The display units of a new console.
    const WeatherParameters parameters{QString()};
    for (const TWValue& value : ForecastValuesAt(*load.store, parameters, seconds, latitude, longitude)) {
        std::printf("%s\n", value.Text.toUtf8().constData());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    if (arguments.size() == 4 && arguments[0] == "values") return Values(arguments.mid(1));
    std::fputs(kUsage, stderr);
    return 2;
}
