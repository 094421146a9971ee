/// An invented sound of deep water with an island in the middle, shoal water north of it and a wreck, in one cell.
#pragma once

#include "chartengine/cell/cell_draft.h"
#include "chartengine/store/chart_database.h"
#include "support/test_support.h"

namespace kestrova {

/// Minutes of arc north and east of 50 N 10 E.
GeoPoint SoundAt(double north, double east);

/// 20' square. Island: 4' S to 1' N, 1' W to 1' E. Shoal water of 2 m: 1' N to 6' N over the island's width.
/// Mainland north of 8' N. A wreck of unknown depth at 6' S, 0'.
ChartDatabasePtr SoundDatabase();
inline const GeoPoint kWest = SoundAt(0, -6);
inline const GeoPoint kEast = SoundAt(0, 6);

/// A rectangle between the minutes of SoundAt.
FeatureDraft SoundArea(ObjectClass object_class, double south, double west, double north, double east,
                       std::map<Attribute, std::string> attributes = {});

/// Whether the rhumb line from `a` to `b` passes within `metres` of the box between the corners.
bool PassesNear(GeoPoint a, GeoPoint b, GeoPoint south_west, GeoPoint north_east, double metres);

}  // namespace kestrova
