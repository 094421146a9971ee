/// The operator's shapes that two positions define.
#pragma once

#include <QString>

#include "overlays/paint_context.h"

namespace kestrova {

/// The numbers are those of the stored kinds.
enum class TwoPointShape {
    kCircle = 6,  ///< The centre, and a point on it.
    kRectangle = 7,
    kBearingLine = 8,
    kDashedLine = 9,
    kIndexLine = 10,  ///< Draw it only while its route is the primary or the secondary one.
    kPlainLine = 11,
    kAnchorWatchCircle = 66,
};

struct IndexLineLook {
    bool primary_route = true;
    bool end_marks = false;  ///< While index lines are being edited.
    double offset = 0;       ///< NM from the leg.
    double leg_course = 0;
    /// The line being placed: this wide, its course cut to whole degrees. 0 for a stored line.
    double placing_width = 0;
};

struct TwoPointObject {
    GeoPoint first;
    GeoPoint second;
    TwoPointShape shape = TwoPointShape::kPlainLine;
    /// 1 to 20 hatch a shape, and 1 shows its handles too; 21 and up outline it in the colour 20 lower.
    int colour_code = 1;
    bool labelled = true;  ///< A bearing line is not while it is being drawn.
    IndexLineLook index_line = {};
    bool handles = true;  ///< Shown when selected; an area being picked has none.
};

void DrawTwoPointObject(const PaintContext& context, const TwoPointObject& object);

/// "045.0 (225.0)": a bearing and its reciprocal.
QString BearingLineText(double bearing);

}  // namespace kestrova
