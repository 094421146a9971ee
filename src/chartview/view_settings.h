/// The records with which an owner sets up a chart view.
#pragma once

#include <QSize>

#include "chartengine/portrayal/draw_parameters.h"
#include "geo/position.h"

namespace kestrova {

enum class ViewId { kMain = 27, kSecond = 28, kServer = 29 };

/// Whether a view was brought to a chart: kNotFound when it has no such chart, or is not ready.
enum class ZoomAnswer { kMoved = 0, kNotFound = 1 };

/// Contours, depths and display options by parameter number. A new record holds the defaults.
using TMapMarinerSettings = DrawParameters;

/// Metres. A new console's, and what the chart tool draws with: the record's own default is 20.
inline constexpr double kNewConsoleDeepContour = 30;

struct MonitorGeometry {
    double diagonal = 19;  ///< Inches.
    double aspect_width = 4;
    double aspect_height = 3;
    QSize pixels{1600, 1200};
};

struct DisplaySwitches {
    bool north_arrow = false;
    bool no_data_pattern = true;
    bool coverage_boundary = true;
    bool scale_boundaries = false;
};

/// Where a view looks.
struct ViewPosition {
    double scale = 35000;  ///< The denominator.
    GeoPoint centre{.La = 126982895, .Fi = 705032403};
    double rotation = 0;  ///< The true bearing that points up.
    /// Charts are chosen as for this denominator, which holds the view to one band. 0: as for `scale`.
    std::uint32_t zoom_scale = 0;

    bool operator==(const ViewPosition&) const = default;
};

/// Own ship, as the views know her.
struct ReferencePosition {
    GeoPoint position;
    double direction = 0;   ///< Of travel, degrees.
    double speed = 0;       ///< Knots.
    bool followed = false;  ///< The chart keeps her in view by itself.
    double turn = 0;        ///< The turn expected next, degrees.
};

/// What a view starts with when its owner gives no mariner settings of its own.
TMapMarinerSettings InitialMarinerSettings();

struct TMapViewInitialValues {
    ViewPosition position;
    MonitorGeometry monitor;
    int symbol_resolution = 3500;  ///< For all views of the manager.
    TMapMarinerSettings mariner_settings = InitialMarinerSettings();
    DisplaySwitches switches;
    DisplayCategory category = DisplayCategory::kAll;
    Presentation presentation = Presentation::kS52;
};

}  // namespace kestrova
