/*
 * Draws the stored tracks, then the ring of own ship's points, then the marked track point; the
 * segment that reaches own ship comes from a separate call, PaintLiveSegment. RecordingTrackId,
 * zero while nothing is recorded, decides which track takes the own-track style and colour and
 * whether the ring is dotted. The stored line and the live segment both find their meeting point
 * through DrawnPointCount, so changing one end alone leaves a gap or an overlap.
 */
#include "overlays/tracks/track_painter.h"

#include "core/settings/settings.h"
#include "core/state/interaction_state.h"
#include "overlays/drawing/lines.h"
#include "overlays/drawing/track_marks.h"
#include "overlays/drawing/user_symbols.h"
#include "overlays/objects/object_painter.h"
#include "overlays/routes/route_legs.h"
#include "userdata/picture/object_labels.h"
#include "userdata/user_data.h"

namespace kestrova {
namespace {

constexpr int kStartFlagSymbol = 15;
constexpr int kEndFlagSymbol = 16;
constexpr QPointF kFlagOffset(0, -6);
constexpr double kPointMarkSide = 4;
constexpr int kQueriedTrackColour = user_colour::kMagenta;
/// Smoothing the edges of more tracks than this takes too long, and is not seen in the tangle.
constexpr std::size_t kMostSmoothTracks = 150;
/// Nor of more points than this. A ship that sails one circuit for days lays its track over itself lap after lap, and
/// a smooth line that crosses itself so often takes Qt many times longer to fill than a plain one.
constexpr std::size_t kMostSmoothPoints = 1000;

// Both limits are inclusive, and the points are summed over all the tracks: 10 tracks of 100
// points each are still smoothed, 10 of 101 are not.
bool IsWorthSmoothing(const PaintContext& context, const std::vector<const PictureObject*>& tracks) {
    if (tracks.size() > kMostSmoothTracks) return false;
    std::size_t points = 0;
    for (const PictureObject* track : tracks) points += PathPointCount(context, *track);
    return points <= kMostSmoothPoints;
}

// Off counts as narrow too: a track being recorded is still drawn, 2 pixels wide, when the
// own-track style is off.
double WidthOf(TrackStyle style) {
    return style == TrackStyle::kWide ? 3 : 2;
}

// Green alone bypasses LineColourOf and takes the target colour. The ring does not pass through
// here; it looks its colour up by number.
QColor StoredTrackColour(const PaintContext& context, int colour) {
    return colour == user_colour::kGreen ? context.colours[ColourRole::kTarget] : LineColourOf(context, colour);
}

// The depths run parallel to the line's points, so one index serves both. One marker is carried
// through all the stretches.
void DrawDepths(const PaintContext& context, const PictureObject& track, int drawn_points) {
    DepthMarker marker;
    track.line.ForEachStretch(BoxWithMargin(context), 0, [&](std::span<const int> indexes) {
        for (const int index : indexes) {
            // Leaves this stretch only; the walk goes on with the next. The cut keeps a depth off
            // the last point while the live segment stands in for it.
            if (index >= drawn_points) return;
            marker.DrawDepthMark(context, track.depths[index], context.ToPixel(track.line.Points()[index]));
        }
    });
}

}  // namespace

void TrackPainter::Paint(const PaintContext& context) const {
    if (!scene_.settings.track_btn_down) return;
    PaintStoredTracks(context);
    if (scene_.settings.OwnTrackStyle != TrackStyle::kOff) DrawRing(context);
    DrawVectorLine(context);
}

void TrackPainter::PaintStoredTracks(const PaintContext& context) const {
    if (!scene_.settings.track_btn_down) return;
    const ShownObjects shown(scene_);
    const bool picking = scene_.interaction.RouteSelectionMode == ToolObject::kTrack;
    std::vector<const PictureObject*> tracks =
        scene_.data.picture.ObjectsIn(ObjectKind::kTrack, BoxWithMargin(context));
    // A track stays for one of three reasons: a track is being picked, it is the one being
    // recorded, even if hidden, or the shown objects let it through.
    std::erase_if(tracks, [&](const PictureObject* track) {
        return !picking && track->record.id != scene_.settings.RecordingTrackId && !shown(track->record);
    });
    context.painter.setRenderHint(QPainter::Antialiasing, IsWorthSmoothing(context, tracks));
    for (const PictureObject* track : tracks) DrawStoredTrack(context, *track);
    // Switched on, not put back to its earlier state, so what Paint draws next starts with
    // smoothing even when the tracks had none.
    context.painter.setRenderHint(QPainter::Antialiasing);
}

void TrackPainter::DrawVectorLine(const PaintContext& context) const {
    const std::optional<TrackPointMark>& mark = scene_.interaction.MarkedTrackPoint;
    if (!mark || !scene_.settings.track_show_flags) return;
    context.painter.setPen(StyledPen(context.colours[ColourRole::kPastTrack], 2));
    TimeMarker().DrawTrackTimeMark(context, mark->course, TimeMarkKind::kEveryPoint, mark->time,
                                   context.ToPixel(mark->position));
}

void TrackPainter::DrawStoredTrack(const PaintContext& context, const PictureObject& track) const {
    const std::vector<GeoPoint>& points = track.line.Points();
    if (points.empty()) return;
    const Settings& settings = scene_.settings;
    const bool recording = track.record.id == settings.RecordingTrackId;
    const bool marked = scene_.data.marked_tracks.IsTrackMarked(track.record.id);
    const TrackStyle other_style = marked ? settings.selected_track_style : TrackStyle::kThin;
    // The recorded track follows the own-track style even if it is also marked; of the others,
    // marked ones take the selected style and the rest are thin.
    const TrackStyle style = recording ? settings.OwnTrackStyle : other_style;
    const int colour = recording ? settings.OwnTrackColour : track.record.Colour();

    const QPen pen = StyledPen(StoredTrackColour(context, colour), WidthOf(style));
    const int drawn = DrawnPointCount(track);
    // The track that the object window tells of stands out from the others.
    const bool queried = track.record.id == scene_.interaction.QueriedTrackId;
    const QPen path_pen = queried ? StyledPen(context.colours.ByNumber(kQueriedTrackColour), pen.widthF()) : pen;
    DrawPath(context, path_pen, track, drawn);
    context.painter.setPen(pen.color());
    if (style == TrackStyle::kDepthMarks) DrawDepths(context, track, drawn);
    if (scene_.interaction.query_mode) DrawPointMarks(context, pen.color(), kPointMarkSide, track, drawn);

    const QPointF start = context.ToPixel(points.front());
    start_circles_.Draw(context.painter, pen, start);
    DrawObjectLabel(context, start + QPointF(8, -20), ObjectLabel(track, settings));
    if (!settings.track_show_flags) return;
    DrawUserSymbol(context, kStartFlagSymbol, colour, start + kFlagOffset);
    // An empty track has returned above, so drawn is at least 1. A recorded track of 5 points
    // draws 4, and its end flag stands on points[3], where the live segment begins.
    DrawUserSymbol(context, kEndFlagSymbol, colour, context.ToPixel(points[drawn - 1]) + kFlagOffset);
}

void TrackPainter::DrawRing(const PaintContext& context) const {
    const Settings& settings = scene_.settings;
    const std::vector<OwnTrackPoint> ring = TrackBufferPoints(settings);
    const QColor& colour = context.colours.ByNumber(settings.OwnTrackColour);
    const QPen pen = settings.RecordingTrackId != 0 ? StyledPen(colour, 1, LineStyle::kDot)
                                                    : StyledPen(colour, WidthOf(settings.OwnTrackStyle));
    QPolygonF stretch;
    for (std::size_t n = 0; n < ring.size(); ++n) {
        // The line is broken between two neighbours for which GoesRoundBehind holds, and the
        // exchange leaves the stretch empty for the next part: with a break between points 2 and 3
        // of 5, points 0 to 2 and 3 to 4 are drawn apart.
        if (n > 0 && GoesRoundBehind(context, ring[n - 1].position, ring[n].position))
            DrawPolyline(context.painter, pen, std::exchange(stretch, {}));
        stretch << context.ToPixel(ring[n].position);
    }
    DrawPolyline(context.painter, pen, stretch);
    // While querying, each point can be picked, even the only one, which has no line.
    if (scene_.interaction.query_mode) {
        for (const OwnTrackPoint& point : ring) {
            const QPoint pixel = context.projection.ToWholePixel(point.position);
            if (context.IsNearWindow(pixel, kPointMarkSide))
                context.painter.fillRect(QRectF(pixel - QPointF(2, 2), QSizeF(kPointMarkSide, kPointMarkSide)), colour);
        }
    }

    // Depths show in the depth style, and in any style while querying.
    if (settings.OwnTrackStyle != TrackStyle::kDepthMarks && !scene_.interaction.query_mode) return;
    context.painter.setPen(colour);
    DepthMarker marker;
    // Ring depths are divided by ten for the mark: 123 is marked as 12.3.
    for (const OwnTrackPoint& point : ring)
        marker.DrawDepthMark(context, point.depth / 10.0, context.ToPixel(point.position));
}

bool TrackPainter::JoinsOwnShip() const {
    return scene_.settings.track_btn_down && scene_.settings.RecordingTrackId != 0;
}

// A single point is kept even while joined, so a track that is not empty gives at least 1 and
// callers may index with the count minus 1.
int TrackPainter::DrawnPointCount(const PictureObject& track) const {
    const int count = static_cast<int>(track.line.Points().size());
    const bool joined = track.record.id == scene_.settings.RecordingTrackId && JoinsOwnShip();
    return joined && count > 1 ? count - 1 : count;
}

void TrackPainter::PaintLiveSegment(const PaintContext& context, GeoPoint last_point, GeoPoint own_ship) const {
    const Settings& settings = scene_.settings;
    const bool recording = settings.RecordingTrackId != 0;
    if (!settings.track_btn_down || (!recording && settings.OwnTrackStyle == TrackStyle::kOff)) return;
    // The caller's point stands when nothing is recorded, or when the recorded track is not found
    // or has no points yet.
    if (const PictureObject* track = recording ? scene_.data.picture.Find(settings.RecordingTrackId) : nullptr;
        track && !track->line.Points().empty()) {
        last_point = track->line.Points()[DrawnPointCount(*track) - 1];
    }
    const QColor colour = recording ? StoredTrackColour(context, settings.OwnTrackColour)
                                    : context.colours.ByNumber(settings.OwnTrackColour);
    DrawRhumbLine(context, StyledPen(colour, WidthOf(settings.OwnTrackStyle)), last_point, own_ship);
}

}  // namespace kestrova
