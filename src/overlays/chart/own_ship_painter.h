/// Own ship on the chart, and what her sensors put around her.
#pragma once

#include "overlays/paint_context.h"

namespace kestrova {

struct OperatorChoices;
struct OwnShipState;
struct StreamerGeometry;

/// It paints nothing before own ship has been placed.
class OwnShipPainter {
public:
    OwnShipPainter(const OwnShipState& ship, const OperatorChoices& choices) : ship_(ship), choices_(choices) {}

    /// The second sensor's position, the outline or the rings, the vector, and the heading and beam lines.
    void DrawOwnShip(const PaintContext& context) const;
    void DrawLookAheadSector(const PaintContext& context) const;
    void DrawRadarCursor(const PaintContext& context) const;
    /// A small cross where the antenna of the radar shown stands, while the outline shows: the echoes lie around it.
    void DrawRadarAntenna(const PaintContext& context, GeoPoint antenna) const;
    /// The towed gear of a seismic ship.
    void DrawStreamers(const PaintContext& context, const StreamerGeometry& streamers) const;
    /// What the overview shows of her.
    void DrawInOverview(const PaintContext& context) const;

private:
    bool ShowsRings(const PaintContext& context) const;
    bool ShowsOutline(const PaintContext& context) const;
    bool HasLookAheadSector(const PaintContext& context) const;
    void DrawSecondPosition(const PaintContext& context) const;
    void DrawOutline(const PaintContext& context) const;
    void DrawVector(const PaintContext& context) const;
    void DrawHeadingAndBeam(const PaintContext& context) const;

    const OwnShipState& ship_;
    const OperatorChoices& choices_;
};

}  // namespace kestrova
