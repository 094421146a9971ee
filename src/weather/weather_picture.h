/// The weather overlay as it is drawn over the chart: the forecast at the time shown, with its isolines, pressure
/// centres and symbols worked out once, and drawn into any view of it.
#pragma once

#include <QImage>
#include <QLineF>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "chartengine/view/viewport.h"
#include "core/colours/palette.h"
#include "weather/forecast_store.h"
#include "weather/weather_objects.h"

class QPainter;

namespace kestrova {

class CycloneSet;
struct WeatherDrawingItem;

/// What one picture of the overlay is made from; all of it is copied, so the picture shares nothing that changes.
struct WeatherPictureInput {
    std::shared_ptr<const ForecastStore> grids;
    std::shared_ptr<const CycloneSet> cyclones;
    std::vector<WeatherDrawingItem> items;
    cWeatherObjects table;  ///< Display units and symbol styles.
    bool wind_in_knots = false;
    double time = 0;  ///< UTC seconds.
};

class WeatherPicture {
public:
    /// The overlay is drawn at this scale and smaller ones only.
    static constexpr double kLargestScale = 500000;

    explicit WeatherPicture(const WeatherPictureInput& input);

    /// Any thread. Nothing at scales larger than kLargestScale.
    void Paint(QPainter& painter, const Viewport& viewport, const Palette& palette) const;

    /// A high or a low of the pressure field.
    struct Centre {
        double latitude = 0;
        double longitude = 0;
        double pressure = 0;  ///< Pa.
        bool high = false;
    };
    const std::vector<Centre>& PressureCentres() const { return centres_; }

    /// The size of a legend picture.
    static constexpr QSize kLegendSize{459, 158};
    /// The legend of a layer, by the name of its picture ("pressure.png", "wind_ms.png", ...): the layer's colour
    /// ramp over open water with its values in the display unit of `table`, and its lines and symbols, all drawn
    /// as the overlay draws them in the scheme's colours. Null for a name that is none of the overlay's legends.
    static QImage Legend(const QString& name, const cWeatherObjects& table, const Palette& palette);

private:
    /// One isoline level: its segments in degrees (x longitude, y latitude) and its label.
    struct Isoline {
        std::vector<QLineF> segments;
        QString label;
    };
    struct Layer {
        int parameter = 0;
        const ForecastField* field = nullptr;  ///< In frame_; the first field of the parameter's main quantity.
        const ForecastField* direction = nullptr;
        const ForecastField* period = nullptr;
        bool area = false;
        bool lines = false;
        bool values = false;
        std::vector<Isoline> isolines;
    };

    void PaintArea(QPainter& painter, const Viewport& viewport, const Layer& layer, double dim) const;
    void PaintLines(QPainter& painter, const Viewport& viewport, const Layer& layer, const Palette& palette) const;
    void PaintValues(QPainter& painter, const Viewport& viewport, const Layer& layer, const Palette& palette) const;
    void PaintCentres(QPainter& painter, const Viewport& viewport, const Palette& palette) const;
    void PaintCyclones(QPainter& painter, const Viewport& viewport, const Palette& palette) const;
    void PaintAlarmZones(QPainter& painter, const Viewport& viewport, const Palette& palette) const;
    /// The alarm state at each node of the forecast's grid, judged once for the picture's time.
    void JudgeAlarmZones(const QString& condition);
    QString ValueText(int parameter, double value) const;

    ForecastStore frame_{{}};
    std::shared_ptr<const CycloneSet> cyclones_;
    cWeatherObjects table_;
    bool wind_in_knots_ = false;
    double time_ = 0;
    std::vector<Layer> layers_;
    std::vector<Centre> centres_;
    bool show_centres_ = false;
    bool show_tracks_ = false;
    bool show_cyclones_ = false;
    ForecastGrid zone_grid_;
    std::vector<std::uint8_t> zone_states_;  ///< By row and column of zone_grid_.
};

}  // namespace kestrova
