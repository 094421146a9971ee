/// Drives the pan-and-tilt camera through the keyboard library: switches it on and off, hands it the position that
/// it is to watch, and follows what it reports.
#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "geo/position.h"

namespace kestrova {

class KeyPanel;
class Prompts;
struct DeviceState;
struct OwnShipState;

/// What the chart tells the camera when it has to choose a position of its own.
struct CameraChartFacts {
    double pixels_per_nm = 0;  ///< Of the main view; 0 when not known.
    QSize screen;
};

class CameraControl : public QObject {
    Q_OBJECT

public:
    static constexpr int kReady = 7;  ///< Of the camera's status: it takes a target.

    CameraControl(const KeyPanel& library, DeviceState& devices, const OwnShipState& ship, Prompts& prompts);

    /// The library offers the camera's commands.
    bool Available() const;
    bool IsOn() const { return on_; }
    int Status() const { return status_; }
    /// As the camera last told them: where it points (degrees true) and how wide it sees (degrees).
    float Bearing() const { return bearing_; }
    float ViewAngle() const { return view_angle_; }
    /// Where the camera is to look; none until it has told its direction, or the operator has chosen one.
    const std::optional<GeoPoint>& Target() const { return target_; }

    /// The operator's camera switch.
    void ckCameraClick(bool on, const CameraChartFacts& chart);
    /// Once a second: what the camera reports, and where it is to look.
    void ControlCamera(const CameraChartFacts& chart);
    /// The position and the two lines of text of what the camera is to watch; the texts are cut to 40 characters.
    void SetTarget(GeoPoint position, const QString& name = {}, const QString& description = {});
    /// The operator gave it a target to follow, which keeps its own texts.
    bool FollowsChosenTarget() const { return target_followed_.has_value(); }
    /// Only the two lines, for what the camera looks at where it is aimed.
    void SetTargetTexts(const QString& name, const QString& description);
    /// At switch-off the camera is turned off.
    void SwitchOff();
    /// The pan is reset with this value when the camera is next ready for a target. Nothing of the console asks
    /// for it yet: it is here for the camera window that will.
    void ResetPan(int value) { pan_reset_ = value; }

    // Aiming from the chart. The operator picks up the aim point with a click and puts it down with the next; in
    // between it follows the pointer, and a click on a target then gives the camera that target to follow.

    /// The aim point follows the pointer.
    bool FollowsPointer() const { return follow_pointer_; }
    /// The target slot that the camera follows, with the id that the target had when it was chosen.
    struct FollowedTarget {
        int slot;
        std::int32_t id;
        bool operator==(const FollowedTarget&) const = default;
    };
    const std::optional<FollowedTarget>& TargetFollowed() const { return target_followed_; }
    /// A click on the aim point picks it up, or puts it down. Picking it up gives up a target followed. The texts
    /// go with a pick-up, and with every click when `clear_texts` is set.
    void ToggleFollowPointer(bool clear_texts);
    /// A click on a target while the aim point follows the pointer: the camera follows that target from now on.
    void FollowTarget(int slot, std::int32_t id);
    /// A click on the target that the camera follows: it is given up, and the aim point follows the pointer again.
    void DropTarget();
    /// The pointer has moved there.
    void PointerMovedTo(GeoPoint position);

    /// The text of a target: distance, bearing and own heading, each times 100, as four hexadecimal digits.
    static QByteArray TargetCommand(double distance, double bearing, double heading);

Q_SIGNALS:
    /// The camera has stopped by itself, or failed: its switch goes off.
    void SwitchedOff();

private:
    void Stop();
    GeoPoint AheadAlong(double bearing, const CameraChartFacts& chart) const;

    const KeyPanel& library_;
    DeviceState& devices_;
    const OwnShipState& ship_;
    Prompts& prompts_;
    bool on_ = false;
    int status_ = 0;
    float bearing_ = 0;
    float view_angle_ = 0;
    std::optional<GeoPoint> target_;
    bool follow_pointer_ = false;
    std::optional<FollowedTarget> target_followed_;
    std::array<QByteArray, 2> texts_;
    std::optional<int> pan_reset_;
};

}  // namespace kestrova
