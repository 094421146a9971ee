/// Surveys the invented coast: land, depth areas, contours and soundings, as finely as a sheet's scale asks.
#pragma once

#include "demochart/sheet.h"

namespace kestrova {

/// `man_made` is left free, for the quays and dredged areas that take its place.
void AddSurvey(Sheet& sheet, const Shape& man_made);

/// The part of the shape that is land.
Shape OnLand(const Sheet& sheet, const Shape& shape);

}  // namespace kestrova
