/*
 * Tests the lines of a look-ahead sector, which all start at its origin, against the dangers among
 * the mariner's lines, zones and fields. A box around the chosen sector lines narrows the search
 * in the picture, and each danger found there has its shape tested against those lines until the
 * first hit.
 */
#include "userdata/objects/mariner_dangers.h"

#include "geo/intersections.h"
#include "userdata/picture/user_picture.h"

namespace kestrova {
namespace {

bool Crosses(GeoSegment ahead, const PictureObject& danger) {
    if (danger.record.kind == ObjectKind::kZone) return LineIntersectsCircle(ahead, danger.start, danger.end);
    if (danger.record.kind == ObjectKind::kField) return SegmentCrossesBox(ahead, danger.start, danger.end);

    const std::vector<GeoPoint>& points = danger.line.Points();
    for (std::size_t index = 1; index < points.size(); ++index) {
        if (NrmSegmentsCross(ahead, {points[index - 1], points[index]})) return true;
    }
    // The closing edge runs from the last point to the first; with two points it would only repeat
    // the single edge.
    return danger.closed && points.size() > 2 && NrmSegmentsCross(ahead, {points.back(), points.front()});
}

}  // namespace

bool CheckMarinerDangerObjects(const UserPicture& picture, const LookAheadSector& sector, SectorLines lines) {
    if (sector.centre_end == sector.origin) return false;
    std::vector<GeoPoint> ends{sector.centre_end};
    if (lines == SectorLines::kAll) ends.insert(ends.end(), {sector.port_end, sector.starboard_end});
    GeoRect box = GeoRect::At(sector.origin);
    for (const GeoPoint end : ends) box.Extend(end);

    for (const ObjectKind kind : {ObjectKind::kLine, ObjectKind::kZone, ObjectKind::kField}) {
        for (const PictureObject* object : picture.ObjectsIn(kind, box)) {
            const auto crosses = [&](GeoPoint end) { return Crosses({sector.origin, end}, *object); };
            if (object->record.IsDanger() && std::ranges::any_of(ends, crosses)) return true;
        }
    }
    return false;
}

}  // namespace kestrova
