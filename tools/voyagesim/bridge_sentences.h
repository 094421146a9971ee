/// What own ship's sensors would say during a voyage.
#pragma once

#include <QByteArrayList>
#include <QDateTime>
#include <optional>

#include "voyagesim/helm.h"

namespace kestrova {

inline constexpr int kOwnShipMmsi = 999000001;

/// The sentences of one second: position, course, heading, log, sounder, wind, AIS and radar targets. The sounder reads
/// the charts, which may be null.
QByteArrayList BridgeSentences(const Voyage& voyage, const OwnShipMotion& own_ship, const ChartDatabasePtr& charts,
                               int second, const QDateTime& utc);
/// Metres under the surface at the position, as her sounder reads the charts: the soundings around, the nearer ones
/// counting more, and no less than the least depth of the depth or dredged area that she is in; negative where the
/// charts show the ground dry. None where no cell says how deep the water is there: the sounder then sends nothing.
std::optional<double> DepthAt(const ChartDatabasePtr& charts, GeoPoint position);
/// With own ship on her circuit.
QByteArrayList BridgeSentences(const Voyage& voyage, const ChartDatabasePtr& charts, int second, const QDateTime& utc);

}  // namespace kestrova
