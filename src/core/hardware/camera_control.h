/// Drives the pan-and-tilt camera through the keyboard library: switches it on and off, hands it the position that
/// it is to watch, and follows what it reports.
#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <array>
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
    /// The operator chose what it watches, which keeps its own texts.
    bool FollowsChosenTarget() const { return chosen_; }
    /// Only the two lines, for what the camera looks at where it is aimed.
    void SetTargetTexts(const QString& name, const QString& description);
    /// At switch-off the camera is turned off.
    void SwitchOff();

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
    bool chosen_ = false;
    std::array<QByteArray, 2> texts_;
};

}  // namespace kestrova
