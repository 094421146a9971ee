/*
 * Puts time ticks and depth figures beside the points of a track as the caller passes them one at
 * a time. Both markers carry state from call to call: the time marker keeps the last minute it
 * drew, the depth marker the point of its last figure. One marker therefore has to see the points
 * of a pass in turn, since a fresh one knows nothing of what is already written.
 */
#include "overlays/drawing/track_marks.h"

#include "core/settings/settings.h"
#include "core/state/view_state.h"
#include "core/time/ship_time.h"
#include "geo/units.h"
#include "overlays/drawing/labels.h"
#include "platform/text.h"

namespace kestrova {
namespace {

constexpr int kFirstLevelWithoutTimes = 16;
// The settings hold an index into this table, not minutes: 0 stands for 6 minutes and 5 for 120.
// The closing 1 belongs to kEveryPointInterval, and every minute divides by it.
constexpr std::array kMarkIntervalMinutes = {6, 10, 15, 30, 60, 120, 240, 1};
constexpr int kEveryPointInterval = 7;
constexpr double kTickArm = 7;
constexpr double kDepthLabelSpacing = 50;

bool IsDue(int minute_of_day, TimeMarkKind kind, const Settings& settings) {
    const int interval = kind == TimeMarkKind::kOwnTrack      ? settings.own_track_mark_interval
                         : kind == TimeMarkKind::kSecondTrack ? settings.second_track_mark_interval
                                                              : kEveryPointInterval;
    // An index outside the table makes no mark due. Minutes count from midnight: at an interval of
    // 30, minute 90 (01:30) is due and minute 100 is not.
    return interval >= 0 && interval < std::ssize(kMarkIntervalMinutes) &&
           minute_of_day % kMarkIntervalMinutes[interval] == 0;
}

ColourRole TextRole(TimeMarkKind kind) {
    if (kind == TimeMarkKind::kSecondTrack) return ColourRole::kSecondaryTrack;
    return kind == TimeMarkKind::kTextOnly ? ColourRole::kMarinerInfo : ColourRole::kPastTrack;
}

}  // namespace

bool TimeMarker::DrawTrackTimeMark(const PaintContext& context, int course, TimeMarkKind kind, std::int64_t time,
                                   QPointF point) {
    if (context.view.ZoomLevel >= kFirstLevelWithoutTimes || !context.Window().contains(point)) return false;
    const int minute = ToZoneTime(time, context.settings.time_zone).time().msecsSinceStartOfDay() / 60'000;
    // The first due point in a minute takes the mark. Points outside the window have returned
    // already, so they do not use up the minute for a later one inside.
    if (minute == last_minute_of_day_ || !IsDue(minute, kind, context.settings)) return false;
    last_minute_of_day_ = minute;

    const double direction = NormaliseCourse(context.ScreenDirection(course / 10.0));
    if (kind != TimeMarkKind::kTextOnly) {
        context.painter.drawLine(PointToward(point, direction - 90, kTickArm),
                                 PointToward(point, direction + 90, kTickArm));
    }
    // A track toward 135 runs down to the right, where the text would stand, so the text goes
    // above; one toward 45 leaves that place free.
    const bool above = (direction > 90 && direction < 180) || direction > 270;
    DrawChartText(context, point + QPointF(4, above ? -22 : 2), context.colours[TextRole(kind)],
                  Format("%02d%02d", minute / 60, minute % 60));
    return true;
}

void DepthMarker::DrawDepthMark(const PaintContext& context, double metres, QPointF point) {
    context.painter.drawRect(QRectF(point - QPointF(2, 2), QSizeF(4, 4)));
    if (last_labelled_) {
        const QPointF away = point - *last_labelled_;
        // The figure is dropped only when both distances are within the spacing: 60 across and 0
        // down is far enough.
        if (std::abs(away.x()) <= kDepthLabelSpacing && std::abs(away.y()) <= kDepthLabelSpacing) return;
    }
    // A point without a depth gets no text, and so does not keep the next one away.
    const double depth = metres * context.settings.DepthUnitFactor;
    if (depth <= 0.1) return;
    last_labelled_ = point;
    DrawChartText(context, point + QPointF(2, 1), context.painter.pen().color(),
                  Format(depth >= 10 ? " %.0f" : " %.1f", depth));
}

}  // namespace kestrova
