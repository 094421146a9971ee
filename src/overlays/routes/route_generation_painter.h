/// Paints what route generation holds: the selected passage, and while the planning window shows, the restrictions
/// and the preview legs.
#pragma once

#include <functional>

#include "overlays/paint_context.h"
#include "routeservices/croutes_manager.h"

namespace kestrova {

class RouteGenerationPainter {
public:
    /// `manager` may be null; `window_shown` tells whether the planning window shows.
    RouteGenerationPainter(const CRoutesManager* manager, std::function<bool()> window_shown)
        : manager_(manager), window_shown_(std::move(window_shown)) {}

    void Paint(const PaintContext& context) const;

private:
    void PaintPassage(const PaintContext& context) const;
    void PaintRestrictions(const PaintContext& context) const;
    void PaintLegs(const PaintContext& context) const;

    const CRoutesManager* manager_;
    std::function<bool()> window_shown_;
};

}  // namespace kestrova
