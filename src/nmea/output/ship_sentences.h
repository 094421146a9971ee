/// Builds the sentences about own ship: for chart plotters, other consoles, and the devices that need to be fed.
#pragma once

#include <QByteArray>

namespace kestrova {

struct BearingRequest;
struct GeoPoint;
struct OutputSnapshot;
struct OwnShipState;
struct TargetTable;

/// $EIRMC.
QByteArray BuildRmc(const OutputSnapshot& state);
/// $EIHDT.
QByteArray BuildHeadingEcho(const OwnShipState& ship);
/// $PZWQC, then $PZWQW while a route is monitored, then $ZURID with track control.
QByteArray BuildConsoleStatus(const OutputSnapshot& state);
/// $EIZDA and $EIRMC, by which the NAVTEX receiver stamps its messages and chooses its stations.
QByteArray BuildNavtexFeed(const OutputSnapshot& state);
/// $EITTM, which points the thermal camera.
QByteArray BuildCameraTarget(const OwnShipState& ship, GeoPoint target);
/// $POAIS about the target nearest to the bearing. Empty when none lies within 5 degrees of it.
QByteArray BuildBearingReply(const BearingRequest& request, const TargetTable& targets);

}  // namespace kestrova
