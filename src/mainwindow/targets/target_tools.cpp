/*
 * Turns chart clicks and pointer moves into actions on targets: opening a target's window, finding
 * whose past track was queried, and aiming the camera. Hit tests go to ShownTargets, which gets a
 * pixel and a projector made from the event, and answers with a slot or nothing. A tool that has
 * no use for a click returns kPassed. CameraAimTool keeps no aiming state itself: whether the
 * pointer or a target is followed is held by CameraControl and asked for anew on each event.
 */
#include "mainwindow/targets/target_tools.h"

#include "core/hardware/camera_control.h"
#include "core/settings/settings.h"
#include "platform/text.h"
#include "targets/display/shown_targets.h"

namespace kestrova {
namespace {

// The projector refers to the point and does not copy it, so it must not be kept longer than the
// event it was made from.
ShownTargets::Projector ProjectorOf(const ChartPoint& point) {
    return [&point](GeoPoint position) { return point.projection.ToWholePixel(position); };
}

ClickResult OpenIfAny(const OpenTarget& open, std::optional<int> slot) {
    if (!slot) return ClickResult::kPassed;
    open(*slot);
    return ClickResult::kTaken;
}

}  // namespace

ClickResult TargetTool::Click(const ChartClick& click) {
    if (click.button != Qt::LeftButton) return ClickResult::kPassed;
    // Own ship goes before any target symbol close to it: with AIS shown, no hit test is made and
    // the record slot is opened.
    const bool own_ship = click.near_own_ship && settings_.ais_btn_down;
    return OpenIfAny(open_, own_ship ? kDialogRecordSlot : shown_.TargetAt(click.pixel, ProjectorOf(click)));
}

bool TargetTool::PointerMoved(const ChartPoint& pointer) {
    const std::optional<int> slot = shown_.TargetAt(pointer.pixel, ProjectorOf(pointer));
    // True when the pointer enters, leaves or changes target; false while it stays on the same one
    // or on none.
    return std::exchange(hovered_, slot) != slot;
}

ClickResult TargetTrackQueryTool::Click(const ChartClick& click) {
    if (click.button != Qt::LeftButton || !interaction_.query_mode) return ClickResult::kPassed;
    return OpenIfAny(open_, shown_.PastTrackAt(click.pixel, ProjectorOf(click)));
}

std::array<QString, 2> CameraTargetTexts(const Arpa_typ& target, const Settings& settings) {
    const QString second = target.kind == TargetKind::kAisVessel ? target.static_block.call_sign : QString();
    if (!target.name.isEmpty()) return {target.name, second};
    const int kind = static_cast<int>(target.kind);
    // These tests rest on the order of TargetKind: from kAisVessel up the id is an MMSI, between
    // kRadar and kAisVessel a plain target id, and what remains gets the radar numbering below.
    if (kind >= static_cast<int>(TargetKind::kAisVessel)) return {Format("MMSI %09d", target.id), second};
    if (kind > static_cast<int>(TargetKind::kRadar)) return {Format("TARGET ID %d", target.id), second};
    // Radar 1 numbers its targets from 1000 and 2000, radar 2 from 3000 and 4000.
    const auto radar_name = [&settings](SensorSlot slot) {
        return settings.sensor_txt[static_cast<std::size_t>(slot)].left(8);
    };
    constexpr std::int32_t kBlock = 1000;
    const std::int32_t id = target.id;
    const QString prefix = id < kBlock       ? QString()
                           : id < 3 * kBlock ? radar_name(SensorSlot::kRadarTargets1)
                                             : radar_name(SensorSlot::kRadarTargets2);
    // Id 2005 gives 2005 - 2 * 1000 = 5, and 4012 gives 12. The block stops at 4, so 5001 gives
    // 1001.
    const std::int32_t number = id < kBlock ? id : id - std::min<std::int32_t>(id / kBlock, 4) * kBlock;
    return {Format("%s ARPA %02d", prefix, number), second};
}

ClickResult CameraAimTool::Click(const ChartClick& click) {
    if (!camera_.IsOn() || click.button != Qt::LeftButton) return ClickResult::kPassed;
    // Beside own ship, with AIS shown, the aim point goes before own ship's data.
    if (click.near_own_ship && settings_.ais_btn_down) {
        if (!IsOnAimPoint(click)) return ClickResult::kPassed;
        camera_.ToggleFollowPointer(true);
        return ClickResult::kTaken;
    }
    if (const std::optional<int> slot = shown_.TargetAt(click.pixel, ProjectorOf(click))) {
        const std::int32_t id = shown_.Table()[*slot].id;
        // Slot and id must both match, since a slot can pass to another target.
        if (camera_.TargetFollowed() == CameraControl::FollowedTarget{*slot, id}) {
            camera_.DropTarget();
            return ClickResult::kTaken;
        }
        if (!camera_.FollowsPointer()) return ClickResult::kPassed;
        camera_.FollowTarget(*slot, id);
        // Aims at the target at once; otherwise the camera would wait for the next pass.
        FollowTarget();
        open_(*slot);
        return ClickResult::kTaken;
    }
    if (!IsOnAimPoint(click)) return ClickResult::kPassed;
    camera_.ToggleFollowPointer(false);
    return ClickResult::kTaken;
}

std::optional<DragChoice> CameraAimTool::ChooseDragKind(const ChartPoint& press) {
    if (!camera_.IsOn() || !IsOnAimPoint(press)) return std::nullopt;
    // An aim point already on the pointer needs only to be dropped; one at rest has to be picked
    // up first.
    return DragChoice{camera_.FollowsPointer() ? DragMode::kDrop : DragMode::kPickAndDrop};
}

bool CameraAimTool::PointerMoved(const ChartPoint& pointer) {
    if (!camera_.IsOn() || !camera_.FollowsPointer()) return false;
    camera_.PointerMovedTo(pointer.position);
    return true;
}

void CameraAimTool::FollowTarget() {
    const std::optional<CameraControl::FollowedTarget>& followed = camera_.TargetFollowed();
    if (!camera_.IsOn() || !followed || camera_.FollowsPointer()) return;
    const Arpa_typ& target = shown_.Table()[followed->slot];
    // A slot that another target has taken over is not followed; the camera keeps looking where the first was last.
    if (target.id != followed->id) return;
    const std::array<QString, 2> texts = CameraTargetTexts(target, settings_);
    camera_.SetTarget(target.pos, texts[0], texts[1]);
}

bool CameraAimTool::IsOnAimPoint(const ChartPoint& point) const {
    return camera_.Target() && point.IsWithin(*camera_.Target(), kAimReach);
}

}  // namespace kestrova
