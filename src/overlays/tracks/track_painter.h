/// Paints where own ship has been: the stored tracks, the one being recorded, and the ring of her last positions.
#pragma once

#include "overlays/drawing/lines.h"
#include "overlays/objects/shown_objects.h"
#include "overlays/paint_context.h"

namespace kestrova {

struct PictureObject;

class TrackPainter {
public:
    explicit TrackPainter(const ObjectScene& scene) : scene_(scene) {}

    void Paint(const PaintContext& context) const;
    /// Only the stored tracks, as a set that is drawn beside the one in use shows them.
    void PaintStoredTracks(const PaintContext& context) const;
    /// To own ship from the last point of her track. The track being recorded leaves out its last point while it is
    /// joined to her, and the join begins where it ends.
    void PaintLiveSegment(const PaintContext& context, GeoPoint last_point, GeoPoint own_ship) const;

private:
    static constexpr double kStartCircleRadius = 3;  ///< Pixels, round the first point of a stored track.

    void DrawStoredTrack(const PaintContext& context, const PictureObject& track) const;
    /// The line to own ship is shown.
    bool JoinsOwnShip() const;
    int DrawnPointCount(const PictureObject& track) const;
    void DrawRing(const PaintContext& context) const;
    /// The point that the object window tells of, with its course and time.
    void DrawVectorLine(const PaintContext& context) const;

    ObjectScene scene_;
    mutable CircleOutlines start_circles_{kStartCircleRadius};  ///< What is drawn stays the same.
};

}  // namespace kestrova
