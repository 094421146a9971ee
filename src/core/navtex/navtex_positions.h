/// Finds the positions that are written in the text of a NAVTEX message.
#pragma once

#include <QString>
#include <vector>

#include "geo/position.h"

namespace kestrova {

/// In the order of the text. Three notations are known, and the first that yields anything is used:
/// "54-30.5N 010-15.2E" (or with blanks for the hyphens), "54 30.5 N - 010 15.2 E" and "54.50N - 010.25E".
std::vector<GeoPoint> ParseNavtexMessage(const QString& text);

}  // namespace kestrova
