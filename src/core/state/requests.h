/// Work that any code may ask for and the main loop then does: at its next tick, or some seconds later.
#pragma once

#include <utility>

namespace kestrova {

/// Asking twice is as asking once.
class Request {
public:
    void Set() { pending_ = true; }
    void Clear() { pending_ = false; }
    bool IsSet() const { return pending_; }
    /// For the one who serves it: was it asked for? It no longer is.
    bool Take() { return std::exchange(pending_, false); }

private:
    bool pending_ = false;
};

/// Counts the beats of one of the main loop's timers.
class Countdown {
public:
    void Arm(int beats) { left_ = beats; }
    void Cancel() { left_ = 0; }
    bool IsRunning() const { return left_ > 0; }
    int Left() const { return left_; }
    /// One beat; true when that was the last.
    bool Tick() { return IsRunning() && --left_ == 0; }

private:
    int left_ = 0;
};

/// Main thread only: a worker's news comes as a queued signal, and the slot sets the request.
struct Requests {
    // Served by the 100 ms tick.
    Request RedrawPending;          ///< Paint the static overlays afresh over the chart picture.
    Request OverlayRedrawRequest;   ///< Only the moving overlays changed.
    Request ViewChanged;            ///< The main view has a picture of another place, scale or rotation.
    Request FullRedrawRequest;      ///< The main view has a new picture of the same view.
    Request OverviewRedrawRequest;  ///< The second view has a new picture.
    Request ChartUpdateApplied;     ///< Chart updates are installed: the zoom level is found anew from the scale.
    Request ServerViewRequest;      ///< The command server's view has a new picture.
    Request ColourSchemeChanged;
    Request ZoomToRadarRange;  ///< Fit the zoom to the radar's range again.
    Request CentrePointerRequest;
    Request AutoCentreRequest;  ///< Start following own ship.
    Request RouteRecalcRequest;
    Request DepthCellCheckRequest;  ///< Check the recorded depths on the chart against those around them.
    Request SensorChoiceRequest;    ///< A position has arrived.
    Request AlertAckRequest;
    Request
        RouteSendPending;  ///< The route changed: its sentences go to the devices at the next pass, not a minute on.

    // Served by the one-second work; these count seconds.
    Request PastTrackSampleDue;
    Countdown StartupGraceSeconds;  ///< No track is recorded while it runs.
    Countdown RouteBarHideSeconds;
    Countdown DisplaySettingsCountdown;
    Countdown SaveSettingsCountdown;
    Countdown RedrawDelaySeconds;
    Countdown RouteWindowRefreshSeconds;
    Countdown RouteSentenceHold;  ///< No route sentences go out while it runs.
    Countdown IpRequestCountdown;
    Countdown EventMarkCountdown;
    Countdown EditNormaliseCountdown;  ///< After the last key stroke in a field of the main window.

    // Served by the ten-second work; these count its beats.
    Countdown RouteTransferCountdown;
    Countdown RouteFilesCountdown;
};

}  // namespace kestrova
