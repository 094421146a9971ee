/// Paints the radar, AIS and simulated targets with their vectors, tracks and labels.
#pragma once

#include <utility>

#include "core/state/target_table.h"
#include "overlays/targets/stamp_cache.h"

namespace kestrova {

class ShownTargets;
struct SpeedVector;
struct InteractionState;
struct OperatorChoices;
struct OwnShipState;

class TargetPainter {
public:
    TargetPainter(const ShownTargets& shown, const OwnShipState& ship, const InteractionState& interaction,
                  const OperatorChoices& choices);

    /// A moving overlay.
    void DrawTargets(const PaintContext& context) const;
    /// A static one.
    void DrawPastTracks(const PaintContext& context) const;

private:
    /// How one target is to be drawn in this frame.
    struct Look {
        const Arpa_typ& target;
        int slot = 0;
        QPointF at;
        QColor colour{};
        bool dangerous = false;
        bool hovered = false;
        bool selected = false;   ///< The target window shows it, or another member of its association.
        bool in_detail = false;  ///< Not asleep.
        bool wants_cpa = false;
        int blink = 0;  ///< Added to the widths of its strokes.
    };

    /// The palettes alone leave a thin symbol next to invisible: at dusk and night, and by day in shallow water.
    QColor Ink(const PaintContext& context, const QColor& colour) const;
    void FollowStyle(const PaintContext& context) const;
    Look LookOf(const PaintContext& context, int slot) const;
    /// Whether anything of the target may be seen in `area`.
    bool Reaches(const PaintContext& context, const Look& look, const QRectF& area) const;
    bool WantsCpaPoints(const Settings& settings, int slot, bool dangerous) const;
    void DrawTarget(const PaintContext& context, const Look& look) const;
    void DrawTrail(const PaintContext& context, const Look& look) const;
    void DrawVector(const PaintContext& context, const Look& look) const;
    GeoPoint VectorEndOf(const Settings& settings, int slot, const SpeedVector& vector) const;
    void DrawSymbol(const PaintContext& context, const Look& look) const;
    void DrawVessel(const PaintContext& context, const Look& look) const;
    /// The hull to scale, where it is wide enough on the screen to be told from the symbol.
    bool ShowsOutline(const PaintContext& context, const Look& look) const;
    void DrawMarks(const PaintContext& context, const Look& look) const;
    void DrawCpaPoints(const PaintContext& context, const Look& look) const;
    void DrawName(const PaintContext& context, const Look& look) const;
    void DrawHoverLabel(const PaintContext& context, const Look& look) const;

    const ShownTargets& shown_;
    const TargetTable& table_;
    const OwnShipState& ship_;
    const InteractionState& interaction_;
    const OperatorChoices& choices_;

    /// Of the last vector drawn for each slot.
    struct KnownEnd {
        GeoPoint start;
        double course = 0;
        double speed = 0;
        int minutes = 0;
        GeoPoint end;
    };

    mutable std::vector<KnownEnd> vector_ends_ = std::vector<KnownEnd>(kTargetSlots);
    mutable StampCache<std::pair<int, QRgb>> symbols_;
    mutable StampCache<std::pair<QString, QRgb>> names_;
    mutable QHash<QRgb, QColor> inks_;
    mutable std::pair<ChartColours, QFont> style_;  ///< What the names and inks were made for.
};

}  // namespace kestrova
