/// The two weather frames on the main chart: the coverage of a forecast file (or the area to download) and the
/// coverage of the chosen forecast model. The weather window writes them; the chart draws those switched on.
#pragma once

#include <optional>

#include "geo/position.h"

namespace kestrova {

struct WeatherFrame {
    GeoRect area;
    bool shown = false;
};

struct WeatherFrames {
    WeatherFrame download_area;
    WeatherFrame model_coverage;
    /// The place whose weather the graph shows, marked with a cross-hair while the graph shows the chart centre.
    std::optional<GeoPoint> graph_mark;

    void SwitchOff() {
        download_area.shown = false;
        model_coverage.shown = false;
    }
};

/// A box given in degrees, as a forecast file's coverage is.
inline GeoRect CoverageRect(double west, double south, double east, double north) {
    return {deg2nrm(west), deg2nrm(south), deg2nrm(east), deg2nrm(north)};
}

}  // namespace kestrova
