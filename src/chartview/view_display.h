/// Every choice that decides how a view's chart looks.
#pragma once

#include <QImage>
#include <functional>
#include <map>

#include "chartengine/portrayal/draw_settings.h"
#include "chartview/view_settings.h"
#include "core/colours/palette.h"
#include "presentation/object_class_flags.h"

class QPainter;

namespace kestrova {

struct Viewport;

/// The places between the chart's own layers where other pictures go. The value is the z-priority that they lie under.
enum class ChartLayer { kNotices = 4100, kRadar = 5100, kWeather = 6100, kNoticeLabels = 8100 };

/// Runs on the drawing thread, so it reads only what it captured by value. The palette is the picture's own.
using LayerPainter = std::function<void(QPainter& painter, const Viewport& viewport, const Palette& palette)>;

struct ViewDisplay {
    Presentation presentation = Presentation::kS52;
    TMapMarinerSettings mariner_settings;
    /// The mariner settings name a category too; the narrower of the two holds.
    DisplayCategory category = DisplayCategory::kAll;
    TObjectClassFlags class_flags;
    DisplaySwitches switches;
    std::map<ChartLayer, LayerPainter> layers;

    /// All but the colours and sizes, which come from the manager and the screen.
    DrawSettings ToDrawSettings() const;
};

}  // namespace kestrova
