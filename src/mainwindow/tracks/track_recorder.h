/// Decides when own ship's track gets a point, and starts and stops the recording.
#pragma once

#include <optional>

#include "mainwindow/objects/editing_context.h"

namespace kestrova {

struct OwnShipState;
struct ViewState;

class TrackRecorder {
public:
    TrackRecorder(const EditingContext& context, const OwnShipState& ship, const ViewState& view);

    /// Once per own-ship pass, whether or not the chart is drawn.
    void RecordOwnTrack();
    /// Starts a recording, which needs a position, or ends the one that runs.
    void btnTrackClick();
    /// Without a recording it does nothing, and the ring is kept.
    void StopRecording();

    /// NM since the track began, up to own ship.
    double DistanceRun() const;
    /// Where the line to own ship begins.
    std::optional<GeoPoint> LastPoint() const;

private:
    bool HasMovedFarEnough() const;
    double MilesFromLastPoint() const;
    void TakePoint();

    EditingContext context_;
    OwnTrack& track_;
    const OwnShipState& ship_;
    const ViewState& view_;
    std::optional<OwnTrackPoint> last_;
    std::int64_t last_minute_ = 0;
};

}  // namespace kestrova
