/// The anchor watch: how far own ship lies from where the anchor went down, plotted round the anchor in the conning
/// panel's bow plot, with the anchor alerts. It runs in the own-ship pass, whether or not anything is drawn.
#pragma once

#include <QPoint>
#include <optional>
#include <vector>

#include "core/settings/choices.h"
#include "geo/position.h"

namespace kestrova {

class AlarmManager;
struct OwnShipState;
struct Requests;
struct Settings;

/// The plot is 231 pixels square; the circle has a radius of 94 around its middle.
inline constexpr int kAnchorPlotSize = 231;
inline constexpr int kAnchorPlotCentre = 115;
inline constexpr int kAnchorCircleRadius = 94;

/// The circle's radius in metres for each position of the range switch: 0 is the largest.
int AnchorRangeMetres(int range_index);

/// Own ship's place in the plot, in pixels right and up from the middle; what she has left behind in `trail`.
struct AnchorPlot {
    std::optional<QPoint> marker;
    std::vector<QPoint> trail;
    bool outside = false;  ///< Beyond the plot: the marker is no longer shown.
};

class AnchorWatch {
public:
    AnchorWatch(const OwnShipState& ship, Settings& settings, AlarmManager* alerts, Requests& requests);

    /// Once every own-ship pass while the watch is on and the anchor is not being moved.
    void CheckAnchorWatch();
    /// Leaving Off drops the anchor at own ship; Off takes the alerts back and clears the plot.
    void SetMode(AnchorWatchMode mode);
    void SetRange(int range_index);
    /// The plot starts afresh.
    void Clear();

    /// The anchor follows the pointer until it is dropped.
    void PickAnchor() { moving_ = true; }
    void MoveAnchor(GeoPoint position);
    void DropAnchor();
    bool Moving() const { return moving_; }

    GeoPoint Anchor() const;
    bool IsOn() const;
    double RadiusNm() const;
    double DriftMetres() const { return drift_metres_; }
    const AnchorPlot& Plot() const { return plot_; }

private:
    void ClearAlerts();

    const OwnShipState& ship_;
    Settings& settings_;
    AlarmManager* alerts_;
    Requests& requests_;
    AnchorPlot plot_;
    double drift_metres_ = 0;
    bool moving_ = false;
};

}  // namespace kestrova
