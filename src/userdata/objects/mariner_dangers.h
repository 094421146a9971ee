/// Whether own ship is heading into a danger that the mariner has drawn: a red line, zone or field.
#pragma once

#include "geo/position.h"

namespace kestrova {

class UserPicture;

struct LookAheadSector {
    GeoPoint origin;
    GeoPoint port_end;
    GeoPoint centre_end;
    GeoPoint starboard_end;
};

enum class SectorLines { kCentre, kAll };

/// True when a line of the sector crosses a danger's edge, whether or not the danger is displayed.
bool CheckMarinerDangerObjects(const UserPicture& picture, const LookAheadSector& sector,
                               SectorLines lines = SectorLines::kAll);

}  // namespace kestrova
