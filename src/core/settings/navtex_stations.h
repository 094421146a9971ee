/// The NAVTEX station file: a heading, then one station to a line in fixed columns.
#pragma once

#include <QStringList>

#include "core/state/navtex_state.h"

namespace kestrova {

/// A line that is too short leaves its entry empty, since the stored selection goes by line.
NavtexStationTable ParseNavtexStations(const QStringList& lines);

}  // namespace kestrova
