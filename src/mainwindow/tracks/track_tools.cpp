/*
 * Applies the armed action to stored tracks that are clicked, and answers queries on own ship's
 * track. The armed action is not a field of the tool: Arm writes it to the shared interaction
 * state and Action reads it back, so both must agree on how it is spread over ChartClickMode and
 * the two flags.
 */
#include "mainwindow/tracks/track_tools.h"

namespace kestrova {

void TrackEditTool::Arm(TrackAction action) {
    // Disarming leaves ChartClickMode alone when it belongs to another kind of object. Arming a
    // cut or a recolouring does clear it, as Action looks at it first.
    if (action != TrackAction::kNone || interaction_.ChartClickMode == ToolObject::kTrack)
        interaction_.ChartClickMode = action == TrackAction::kDelete ? ToolObject::kTrack : ToolObject::kNone;
    interaction_.TrackCutMode = action == TrackAction::kCut;
    interaction_.TrackColourMode = action == TrackAction::kColour;
}

TrackAction TrackEditTool::Action() const {
    if (interaction_.ChartClickMode == ToolObject::kTrack) return TrackAction::kDelete;
    if (interaction_.TrackCutMode) return TrackAction::kCut;
    return interaction_.TrackColourMode ? TrackAction::kColour : TrackAction::kNone;
}

ClickResult TrackEditTool::Click(const ChartClick& click) {
    if (Action() == TrackAction::kNone || click.button == Qt::MiddleButton) return ClickResult::kPassed;
    if (click.button == Qt::RightButton) {
        Cancel();
    } else if (const std::optional<ObjectHit> hit = Pick(click, ObjectKind::kTrack)) {
        const std::int32_t id = hit->object.id;
        switch (Action()) {
            case TrackAction::kDelete: data_.database.DeleteUserObject(id); break;
            case TrackAction::kCut: data_.tracks.CutTrack(id, hit->point_index); break;
            case TrackAction::kColour: data_.tracks.RecolourTrack(id, context_.settings.OwnTrackColour); break;
            case TrackAction::kNone: break;
        }
    }
    // While an action is armed, a left click that hits no track is taken too, and the action stays
    // armed for the next click.
    return ClickResult::kTaken;
}

std::optional<PointerShape> TrackEditTool::Shape() const {
    switch (Action()) {
        case TrackAction::kDelete: return PointerShape::kDelete;
        case TrackAction::kCut: return PointerShape::kCut;
        case TrackAction::kColour: return PointerShape::kDrag;
        case TrackAction::kNone: break;
    }
    return std::nullopt;
}

ClickResult OwnTrackQueryTool::Click(const ChartClick& click) {
    const Settings& settings = context_.settings;
    const bool shown = settings.track_btn_down && settings.OwnTrackStyle != TrackStyle::kOff;
    if (!shown || !interaction_.query_mode || click.button != Qt::LeftButton) return ClickResult::kPassed;
    const int shown_before = std::exchange(shown_slot_, -1);
    for (int slot = 0; slot < kOwnTrackSlots; ++slot) {
        const OwnTrackPoint& point = settings.OwnTrackRing[slot];
        // The slot shown last is passed over once. With slots 3 and 4 both in reach, clicks show
        // 3, then 4, then 3 again.
        if (!point.used || slot == shown_before || !click.IsWithin(point.position, kHitReach)) continue;
        shown_slot_ = slot;
        show_(point, slot);
        return ClickResult::kTaken;
    }
    return ClickResult::kPassed;
}

}  // namespace kestrova
