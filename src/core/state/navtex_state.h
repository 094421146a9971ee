/// The NAVTEX transmitters and what has been received from them.
#pragma once

#include <QString>
#include <array>

#include "core/settings/settings.h"
#include "geo/position.h"

namespace kestrova {

/// One line of the station file. Whether it is selected is the setting `navtex_stations` at the same index.
struct NavtexStation {
    int navarea = 0;
    QString country;
    QString name;
    GeoPoint position;    ///< Not set in an empty entry.
    char letter_518 = 0;  ///< Its identifier on 518 kHz; anything but A to Z means none.
    char letter_490 = 0;
    int range = 0;  ///< NM
};

using NavtexStationTable = std::array<NavtexStation, kNavtexStationCount>;

struct NavtexState {
    NavtexStationTable stations;
};

}  // namespace kestrova
