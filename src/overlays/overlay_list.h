/// What is painted over the chart, from the bottom up.
#pragma once

#include <functional>
#include <map>

#include "overlays/paint_context.h"

namespace kestrova {

/// Paints from state that it does not change.
using Overlay = std::function<void(const PaintContext&)>;

/// Painted into the chart bitmap once for each picture, and again on `Requests::RedrawPending`.
enum class StaticLayer {
    kLights,
    kSimulationMark,
    kUserObjects,  ///< Shapes, index lines and lines.
    /// Each route's legs coloured by the weather along it, under the route itself.
    kPrimaryRouteWeather,
    kPrimaryRoute,
    kSecondaryRouteWeather,
    kSecondaryRoute,
    kRoutesToPick,
    kTracks,  ///< Stored tracks, the one being recorded, and own ship's past track.
    kSelectedObject,
    kTargetTracks,
    /// The passage chosen, the restrictions and the preview of a generated route: over every track.
    kRouteGeneration,
    kSearchGrids,
    kAnchorWatch,
    kBearings,
    kLinesOfPosition,
    kSymbols,
    kExtraDataSets,
    kSeabedDepths,
    kNavtex,
    kEntryCross,
    kNorthArrow,
    kWeatherAreas,
    kGraticule,
    kStatusTexts,
};

/// Painted over the chart bitmap in every frame: each own-ship pass, each step of a drag, and on
/// `Requests::OverlayRedrawRequest`. Keep them cheap.
enum class MovingLayer {
    kInstruments,   ///< Bearing lines, range markers and other marks that follow own ship.
    kToolPreviews,  ///< Each chart tool's Preview.
    kLiveTrack,
    kSensorPatterns,
    kLightFlares,
    kTargets,
    kHoveredLight,
    kHoveredWaypoint,
    kHoveredLabel,
    kLookAheadSector,
    kOwnShip,
    kRadarCursor,
    kSelectedObjects,
    kPointerTip,  ///< Stays last: the own-ship layer ends here.
};

/// Sets the painter up as PaintContext promises, paints, and puts it back.
void PaintOverlay(const Overlay& overlay, const PaintContext& context);

template <typename Layer>
class OverlayList {
public:
    /// Overlays of one layer are painted in the order in which they were added.
    void Add(Layer layer, Overlay overlay) { overlays_.emplace(layer, std::move(overlay)); }

    void Paint(const PaintContext& context) const {
        for (const auto& row : overlays_) PaintOverlay(row.second, context);
    }
    /// The layers from `first` to `last`, both included.
    void Paint(const PaintContext& context, Layer first, Layer last) const {
        const auto end = overlays_.upper_bound(last);
        for (auto row = overlays_.lower_bound(first); row != end; ++row) PaintOverlay(row->second, context);
    }

private:
    std::multimap<Layer, Overlay> overlays_;
};

/// Each area of the program adds its rows:
///
///     overlays.moving.Add(MovingLayer::kTargets, [this](const PaintContext& context) { painter_.Paint(context); });
struct ChartOverlays {
    OverlayList<StaticLayer> fixed;
    OverlayList<MovingLayer> moving;
};

}  // namespace kestrova
