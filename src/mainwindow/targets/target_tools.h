/// What the pointer does with targets: a click opens the target window.
#pragma once

#include <QString>
#include <array>
#include <functional>

#include "mainwindow/chart/chart_tool.h"

namespace kestrova {

class CameraControl;
class ShownTargets;
struct Arpa_typ;

using OpenTarget = std::function<void(int slot)>;

/// A click on a target's symbol, or on own ship for its AIS data.
class TargetTool : public ChartTool {
public:
    TargetTool(const ShownTargets& shown, const Settings& settings, OpenTarget open)
        : shown_(shown), settings_(settings), open_(std::move(open)) {}

    ClickResult Click(const ChartClick& click) override;
    /// A target under the pointer shows its label and its track.
    bool PointerMoved(const ChartPoint& pointer) override;

private:
    const ShownTargets& shown_;
    const Settings& settings_;
    OpenTarget open_;
    std::optional<int> hovered_;
};

/// A query at a point of a past track tells whose it is.
class TargetTrackQueryTool : public ChartTool {
public:
    TargetTrackQueryTool(const ShownTargets& shown, const InteractionState& interaction, OpenTarget open)
        : shown_(shown), interaction_(interaction), open_(std::move(open)) {}

    ClickResult Click(const ChartClick& click) override;

private:
    const ShownTargets& shown_;
    const InteractionState& interaction_;
    OpenTarget open_;
};

/// What the camera shows of a target that it follows: its name, or else what it is and its number; and the call sign
/// of an AIS vessel.
std::array<QString, 2> CameraTargetTexts(const Arpa_typ& target, const Settings& settings);

/// Aims the camera from the chart while its control is on. A click on the aim point picks it up, and it follows the
/// pointer until the next click puts it down, or a click on a target makes the camera follow that target; a click on
/// the target followed gives it up and picks the aim point up again. Without a touch screen the aim point can also be
/// dragged.
class CameraAimTool : public ChartTool {
public:
    /// Pixels along each axis.
    static constexpr int kAimReach = 10;

    CameraAimTool(CameraControl& camera, const ShownTargets& shown, const Settings& settings, OpenTarget open)
        : camera_(camera), shown_(shown), settings_(settings), open_(std::move(open)) {}

    ClickResult Click(const ChartClick& click) override;
    std::optional<DragChoice> ChooseDragKind(const ChartPoint& press) override;
    bool PointerMoved(const ChartPoint& pointer) override;
    /// Once a pass: a target followed takes the aim point with it.
    void FollowTarget();

private:
    bool IsOnAimPoint(const ChartPoint& point) const;

    CameraControl& camera_;
    const ShownTargets& shown_;
    const Settings& settings_;
    OpenTarget open_;
};

}  // namespace kestrova
