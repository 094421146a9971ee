/// Every choice that decides how a view's chart looks.
#pragma once

#include <QImage>
#include <functional>
#include <map>
#include <set>

#include "chartengine/portrayal/draw_settings.h"
#include "chartengine/render/chart_picture.h"
#include "chartview/view_settings.h"
#include "core/colours/palette.h"
#include "presentation/object_class_flags.h"

class QPainter;

namespace kestrova {

/// The places between the chart's own layers where other pictures go. The value is the z-priority that they lie under;
/// the chart catalogue lies over the chart's last layer, under the chart boundaries.
enum class ChartLayer { kNotices = 4100, kRadar = 5100, kWeather = 6100, kNoticeLabels = 8100, kCatalogue = 10100 };

/// Runs on the drawing thread, so it reads only what it captured by value and what the frame tells it. What it returns
/// travels with the picture (`ChartPicture::layer_records`); null when it has nothing to hand back.
using LayerPainter = std::function<LayerRecordPtr(QPainter& painter, const LayerFrame& frame)>;

using LayerPainters = std::map<ChartLayer, LayerPainter>;

/// What a render job calls between its layers to run these painters. Empty when there are none.
std::function<LayerRecordPtr(QPainter&, int, const LayerFrame&)> PaintersBetweenLayers(LayerPainters painters);

struct ViewDisplay {
    Presentation presentation = Presentation::kS52;
    TMapMarinerSettings mariner_settings;
    /// The mariner settings name a category too; the narrower of the two holds.
    DisplayCategory category = DisplayCategory::kAll;
    TObjectClassFlags class_flags;
    DisplaySwitches switches;
    LayerPainters layers;
    /// The picture is cut at these, so that their painters can paint anew without the chart being drawn again.
    std::set<ChartLayer> kept_apart;

    /// All but the colours and sizes, which come from the manager and the screen.
    DrawSettings ToDrawSettings() const;
};

}  // namespace kestrova
