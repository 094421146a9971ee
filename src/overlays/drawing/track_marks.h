/// The times and depths that are written along a track. Make a marker for each drawing pass.
#pragma once

#include <cstdint>
#include <optional>

#include "overlays/paint_context.h"

namespace kestrova {

enum class TimeMarkKind {
    kOwnTrack,     ///< At the interval that the settings give.
    kSecondTrack,  ///< Likewise.
    kEveryPoint,
    kTextOnly,  ///< At every point, and without the tick.
};

/// Draws at most one mark for a minute.
class TimeMarker {
public:
    /// The tick is in the painter's pen. `course` is in 0.1 degree, `time` in seconds since 1970. True when drawn.
    bool DrawTrackTimeMark(const PaintContext& context, int course, TimeMarkKind kind, std::int64_t time,
                           QPointF point);

private:
    int last_minute_of_day_ = -1;
};

/// Keeps the figures apart.
class DepthMarker {
public:
    /// A square of 4 pixels on the point and, more than 50 pixels from the last that was written, the depth beside it.
    /// In the painter's pen and font.
    void DrawDepthMark(const PaintContext& context, double metres, QPointF point);

private:
    std::optional<QPointF> last_labelled_;
};

}  // namespace kestrova
