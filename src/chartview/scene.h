/// A finished chart picture with the settings that it was drawn with: what the operator sees, and so what is searched.
#pragma once

#include <memory>

#include "chartengine/portrayal/draw_settings.h"
#include "chartengine/render/chart_picture.h"

namespace kestrova {

struct Scene {
    ChartPicture picture;
    DrawSettings settings;
    ChartDatabases databases;

    /// The cell that shows at a position; null outside the picture and where there is no chart.
    const DrawnCell* GetDataSetAt(GeoPoint position) const {
        return picture.CellAt(Projection(picture.viewport).ToWholePixel(position));
    }
};

using ScenePtr = std::shared_ptr<const Scene>;

}  // namespace kestrova
