/// Takes the input as what the weather decoder writes on its standard output, which the console reads back from the
/// child: a store that parses must answer values anywhere, print the same bytes again, and draw as the overlay, with
/// every parameter shown as values, lines and area.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "input_files.h"
#include "weather/forecast_store.h"
#include "weather/weather_manager.h"
#include "weather/weather_parameters.h"
#include "weather/weather_picture.h"

namespace kestrova {
namespace {

void AskValues(const ForecastStore& store) {
    for (const ForecastField& field : store.Fields()) {
        const ForecastGrid& grid = field.grid;
        const double last_latitude = grid.first_latitude + grid.latitude_step * (grid.rows - 1);
        const double last_longitude = grid.first_longitude + grid.longitude_step * (grid.columns - 1);
        const double times[] = {field.times.front(), (field.times.front() + field.times.back()) / 2,
                                field.times.back()};
        const double latitudes[] = {grid.first_latitude, (grid.first_latitude + last_latitude) / 2, last_latitude};
        const double longitudes[] = {grid.first_longitude, (grid.first_longitude + last_longitude) / 2, last_longitude,
                                     last_longitude + 360};
        for (const double time : times) {
            for (const double node_latitude : latitudes) {
                for (const double node_longitude : longitudes) {
                    // The console asks only of places on the earth.
                    if (!std::isfinite(node_latitude) || !std::isfinite(node_longitude) || !std::isfinite(time))
                        continue;
                    const double latitude = std::clamp(node_latitude, -90.0, 90.0);
                    const double longitude = std::remainder(node_longitude, 360.0);
                    for (int quantity = 0; quantity < 4; ++quantity) {
                        const std::optional<double> value =
                            store.Value(field.parameter, quantity, time, latitude, longitude);
                        Require(!value || !std::isnan(*value));
                    }
                    for (const int quantity : ValueQuantities(field.parameter))
                        (void)store.Value(field.parameter, quantity, time, latitude, longitude);
                }
            }
        }
    }
}

void Draw(const std::shared_ptr<const ForecastStore>& store) {
    static const QString kSettings = ScratchFolder("forecast_output").filePath("Weather.ini");
    static const WeatherParameters kParameters(kSettings);
    using enum WeatherDrawingItem::Kind;
    const double time = (store->StartTime() + store->EndTime()) / 2;
    std::vector<WeatherDrawingItem> items{{.kind = kCurrentTime, .time = time}};
    for (const ForecastStore::Item& item : store->Items()) {
        for (const auto kind : {kValues, kLines, kArea}) items.push_back({.kind = kind, .parameter = item.parameter});
    }
    items.push_back({.kind = kAlarmText, .alarm_text = "Wind"});
    const WeatherPicture picture(
        {.grids = store, .items = items, .table = kParameters.Table(), .wind_in_knots = true, .time = time});
    const ForecastGrid& grid = store->Fields().front().grid;
    const LatLon centre{std::clamp(grid.first_latitude, -85.0, 85.0), std::remainder(grid.first_longitude, 360.0)};
    const Viewport viewport{.centre = ToGeoPoint(centre), .scale = 5e6, .size = {160, 120}};
    QImage image(viewport.size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    picture.Paint(painter, viewport, StandardPalette(ColourScheme::kNight));
}

}  // namespace
}  // namespace kestrova

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    // The overlay draws text, which needs the fonts of an application.
    StartApplication<QGuiApplication>();
    const QByteArray bytes = Input(data, size);
    std::optional<ForecastStore> store = ForecastStore::Parse(bytes);
    if (!store) return 0;
    // The store keeps its fields in parameter order: what it prints reads back to the same print.
    const QByteArray printed = store->Serialise();
    const std::optional<ForecastStore> again = ForecastStore::Parse(printed);
    Require(again && again->Serialise() == printed);
    Require(store->StartTime() <= store->EndTime());
    AskValues(*store);
    (void)store->At(store->StartTime());
    if (store->Items().empty()) return 0;
    Draw(std::make_shared<const ForecastStore>(std::move(*store)));
    return 0;
}
