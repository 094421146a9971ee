/*
 * Switches the camera, polls its status and sends it the position to watch. A click sets the
 * starting state; after that ControlCamera does the work on each call, reading status, then
 * direction, then sending the target. The other methods only change the target, its texts or what
 * the aim follows, and the next poll that finds the camera ready passes the target and texts on.
 * While the camera is on, the target is mirrored in the shared device state; switching off clears
 * it there.
 */
#include "core/hardware/camera_control.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/hardware/hardware_libraries.h"
#include "core/state/device_state.h"
#include "core/state/own_ship_state.h"
#include "geo/geodesy.h"
#include "geo/units.h"
#include "platform/prompts.h"
#include "platform/text.h"

namespace kestrova {
namespace {

enum CameraOrder { kCameraOn = 1, kCameraOff = 2 };

constexpr int kStarting = 2;          ///< The status taken when the camera has been switched on.
constexpr int kFailed = 16;           ///< A status above it is an error.
// A single bit of the status, whereas kReady is compared as a whole. 7 contains this bit, so a
// ready camera has its direction read first.
constexpr int kDirectionKnown = 0x1;  ///< Its field of view and direction can be read.
constexpr int kTextLength = 40;
constexpr double kDefaultReach = 0.5;  ///< NM, where the scale is not known.

}  // namespace

CameraControl::CameraControl(const KeyPanel& library, DeviceState& devices, const OwnShipState& ship, Prompts& prompts)
    : library_(library), devices_(devices), ship_(ship), prompts_(prompts) {}

bool CameraControl::Available() const {
    return library_.CameraOn();
}

QByteArray CameraControl::TargetCommand(double distance, double bearing, double heading) {
    // The mask holds each number to four digits, so the text always fits the buffer. Distance 1.5,
    // bearing 90 and heading 45.5 give 150, 9000 and 4550, hence "0096232811C6T".
    const auto hex = [](double value) { return static_cast<unsigned>(Truncate(value * 100)) & 0xFFFFU; };
    char text[16];
    std::snprintf(text, sizeof text, "%04X%04X%04XT", hex(distance), hex(bearing), hex(heading));
    return text;
}

void CameraControl::ckCameraClick(bool on, const CameraChartFacts& chart) {
    on_ = on;
    follow_pointer_ = false;
    target_followed_.reset();
    if (Available()) {
        // With no target left, ControlCamera takes one from the first direction that the camera
        // reports.
        target_.reset();
        library_.CameraPutCmd(on ? kCameraOn : kCameraOff);
        // Set ahead of the first poll, so that a lower status there already counts as a stop.
        status_ = on ? kStarting : 0;
    } else if (on) {
        // A camera on a sensor port is told where to look by the sentence output alone.
        target_ = AheadAlong(ship_.Heading, chart);
    }
    devices_.camera_target = on_ ? target_ : std::nullopt;
}

void CameraControl::ControlCamera(const CameraChartFacts& chart) {
    if (!on_ || !Available()) return;
    const int previous = status_;
    status_ = library_.CameraGetStat();
    // Returning here keeps the shared target cleared, which the last line would otherwise set
    // again.
    if (previous >= kStarting && status_ < kStarting) return Stop();
    if (status_ > kFailed) {
        // Fetched before Stop, which sends the camera another command.
        const int error = library_.CameraGetError();
        Stop();
        prompts_.Tell(PromptIcon::Warning, "Camera control error!", Format("Errorcode: %d", error));
        return;
    }
    if (status_ & kDirectionKnown) {
        char text[128] = {};
        float view = 0, pan = 0, tilt = 0;
        if (library_.CameraGetFOVPT(text) && std::sscanf(text, "%f%f%f", &view, &pan, &tilt) == 3) {
            view_angle_ = view;
            bearing_ = pan;
            // Only fills a gap: later changes of pan do not move a target that is already set.
            if (!target_) target_ = AheadAlong(pan, chart);
        }
    }
    if (status_ == kReady && target_) {
        const RangeBearing way = RL_InvPosComputation(ship_.OwnShipGeo, *target_);
        library_.CameraPutTP(TargetCommand(way.distance, way.bearing, ship_.Heading).constData());
        if (library_.CameraPutCurOBJ) library_.CameraPutCurOBJ(texts_[0].constData(), texts_[1].constData());
        // The exchange empties the request, so a value is sent once; until the camera is ready it
        // stays pending.
        if (pan_reset_ && library_.CameraSetResetPan) library_.CameraSetResetPan(*std::exchange(pan_reset_, {}));
    }
    devices_.camera_target = target_;
}

void CameraControl::SetTarget(GeoPoint position, const QString& name, const QString& description) {
    target_ = position;
    SetTargetTexts(name, description);
    if (on_) devices_.camera_target = target_;
}

void CameraControl::SetTargetTexts(const QString& name, const QString& description) {
    texts_ = {ToCp1252(name.left(kTextLength)), ToCp1252(description.left(kTextLength))};
}

// Unlike Stop, this emits no signal and sends the off command even if the camera is not on.
void CameraControl::SwitchOff() {
    if (Available()) library_.CameraPutCmd(kCameraOff);
    on_ = false;
    follow_pointer_ = false;
    target_followed_.reset();
    devices_.camera_target.reset();
}

void CameraControl::ToggleFollowPointer(bool clear_texts) {
    if (follow_pointer_) target_followed_.reset();
    follow_pointer_ = !follow_pointer_;
    // Tested after the flip, so true means that the aim point has just been picked up.
    if (clear_texts || follow_pointer_) texts_ = {};
}

void CameraControl::FollowTarget(int slot, std::int32_t id) {
    target_followed_ = FollowedTarget{slot, id};
    follow_pointer_ = false;
}

void CameraControl::DropTarget() {
    target_followed_.reset();
    texts_ = {};
    follow_pointer_ = true;
}

void CameraControl::PointerMovedTo(GeoPoint position) {
    if (!follow_pointer_) return;
    target_ = position;
    if (on_) devices_.camera_target = target_;
}

// As if the operator had switched it off: the camera is told so too.
void CameraControl::Stop() {
    // Empty chart facts are enough, since switching off never works out a point ahead.
    ckCameraClick(false, {});
    Q_EMIT SwitchedOff();
}

GeoPoint CameraControl::AheadAlong(double bearing, const CameraChartFacts& chart) const {
    // A quarter of the shorter screen side, in NM: 1600 by 1200 pixels at 100 per NM give 3 NM.
    const double reach = chart.pixels_per_nm != 0
                             ? std::min(chart.screen.width(), chart.screen.height()) / 4.0 / chart.pixels_per_nm
                             : kDefaultReach;
    return DirPosComputation(ship_.OwnShipGeo, reach, bearing);
}

}  // namespace kestrova
