/// The fields that several outgoing sentences have in common.
#pragma once

#include <QByteArray>
#include <string_view>

#include "core/text/sentence.h"
#include "platform/text.h"

namespace kestrova {

struct OwnShipState;
struct RouteProgress;

/// A whole sentence, with its checksum and line end.
template <typename... Arguments>
QByteArray FormatSentence(std::string_view format, const Arguments&... arguments) {
    return AppendNmeaChecksum(FormatBytes(format, arguments...));
}

/// 'A' with a fix, else 'V'.
char StatusField(const OwnShipState& ship);
/// Four fields, which are empty until there is a position.
QByteArray OwnPositionFields(const OwnShipState& ship);
/// "hhmmss", by the sensors.
QByteArray TimeField(const OwnShipState& ship);
/// NM, and the side to steer to.
QByteArray CrossTrackFields(const RouteProgress& progress);
/// For one decimal: north is 0.0, never 360.0.
double CourseField(double degrees);
/// On one line, with the reserved characters escaped.
QByteArray TextField(const QString& text);

}  // namespace kestrova
