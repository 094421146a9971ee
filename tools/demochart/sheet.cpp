/*
 * Collects the features of one cell in a draft, ready for a writer. Shapes are kept in miles, so
 * that cutting and buffering happen on a plane, and become geographic positions only when they
 * enter the draft. Lines and areas are cut to the frame and split into single pieces, while points
 * are kept or dropped whole. The sheet remembers its last point, so Add for a point has to come
 * before the Carry calls that belong to it.
 */
#include "demochart/sheet.h"

#include <ogr_geometry.h>

namespace kestrova {
namespace {

constexpr int kPrivateAgency = 0x5A5A;
constexpr int kMeanHighWater = 16;
constexpr int kLowestAstronomicalTide = 23;

template <typename Curve>
Curve ToCurve(const Outline& line) {
    Curve curve;
    for (const Spot spot : line) curve.addPoint(spot.x, spot.y);
    return curve;
}

PathDraft ToPath(const OGRSimpleCurve& curve) {
    PathDraft path;
    for (const OGRPoint& point : curve) path.points.push_back(ToGeoPoint(Spot{point.getX(), point.getY()}));
    return path;
}

}  // namespace

// Closes the ring if the outline does not end where it began, so callers may leave out the last
// point. The polygon takes a copy of the ring, which may therefore be a local.
Shape PolygonShape(const Outline& outline) {
    auto ring = ToCurve<OGRLinearRing>(outline);
    ring.closeRings();
    auto polygon = std::make_shared<OGRPolygon>();
    polygon->addRing(&ring);
    return polygon;
}

Shape LineShape(const Outline& line) {
    return std::make_shared<OGRLineString>(ToCurve<OGRLineString>(line));
}

Shape CorridorShape(const Outline& line, double half_width) {
    // One segment for each quarter circle keeps the rounded ends to a few points. Buffer returns a
    // new geometry, which the Shape then owns.
    return Shape(LineShape(line)->Buffer(half_width, 1));
}

Sheet::Sheet(const SheetLimits& limits) : limits_(limits) {
    const Spot low = limits.south_west;
    const Spot high = limits.north_east;
    frame_ = PolygonShape({low, {low.x, high.y}, high, {high.x, low.y}});
    draft_.info = {.name = limits.name,
                   .edition = 1,
                   .issue_date = QDate(2026, 1, 15),
                   .scale = limits.scale,
                   .usage = limits.usage,
                   .agency = kPrivateAgency,
                   .comment = "An invented coast. Not for navigation.",
                   .vertical_datum = kMeanHighWater,
                   .sounding_datum = kLowestAstronomicalTide,
                   .box = GeoRect::At(ToGeoPoint(low))};
    // The box started as the south-west corner alone; the other corner gives it its extent, which
    // Add tests points against.
    draft_.info.box.Extend(ToGeoPoint(high));
}

void Sheet::Add(ObjectClass object_class, const Shape& shape, const Attributes& attributes) {
    // The kind comes from the shape before it is cut. AddPieces relies on this to discard
    // leftovers of a lower dimension.
    const Primitive kind = shape->getDimension() == 2 ? Primitive::kArea : Primitive::kLine;
    if (const Shape inside{shape->Intersection(frame_.get())}) AddPieces({object_class, kind, attributes}, *inside);
}

// Takes the feature by value, so each piece of a collection starts from its own copy with no
// parts. An area that only touches the frame leaves a point or a line, which matches no branch and
// adds nothing.
void Sheet::AddPieces(FeatureDraft feature, const OGRGeometry& geometry) {
    if (geometry.IsEmpty()) return;
    const OGRwkbGeometryType type = wkbFlatten(geometry.getGeometryType());
    if (OGR_GT_IsSubClassOf(type, wkbGeometryCollection)) {
        for (const OGRGeometry* piece : *geometry.toGeometryCollection()) AddPieces(feature, *piece);
    } else if (type == wkbPolygon && feature.kind == Primitive::kArea) {
        // The outer ring comes first and the holes after it, all as parts of one feature.
        for (const OGRLinearRing* ring : *geometry.toPolygon()) feature.parts.push_back(ToPath(*ring));
    } else if (type == wkbLineString && feature.kind == Primitive::kLine) {
        feature.parts.push_back(ToPath(*geometry.toLineString()));
    }
    if (!feature.parts.empty()) draft_.features.push_back(std::move(feature));
}

Attributes Sheet::WithLeastScale(Attributes attributes, int times_compilation_scale) const {
    // Emplace leaves a value that the caller has already set.
    attributes.emplace(Attribute::SCAMIN, std::to_string(limits_.scale * times_compilation_scale));
    return attributes;
}

void Sheet::Add(ObjectClass object_class, Spot spot, const Attributes& attributes) {
    // Forgets the old carrier even if the new point is dropped; otherwise a following Carry would
    // hang its light on the previous point.
    carrier_.reset();
    if (!draft_.info.box.Contains(ToGeoPoint(spot))) return;
    // An index rather than a pointer, as the vector may move its features when it grows.
    carrier_ = draft_.features.size();
    draft_.features.push_back({object_class, Primitive::kPoint, WithLeastScale(attributes, 8), {{{ToGeoPoint(spot)}}}});
}

// Puts another feature at the carrier's position and lists it as a slave. The carrier stays the
// same, so several calls in a row all attach to one point. After a dropped point this does
// nothing.
void Sheet::Carry(ObjectClass object_class, const Attributes& attributes) {
    if (!carrier_) return;
    draft_.features.push_back(
        {object_class, Primitive::kPoint, WithLeastScale(attributes, 8), draft_.features[*carrier_].parts});
    // Slaves are numbered from 1: the size after the push is the new feature's index plus one, so
    // the sixth feature, at index 5, is entered as 6.
    draft_.features[*carrier_].slaves.push_back(draft_.features.size());
}

// Stores all soundings as one feature and does not cut them, so the caller must keep them within
// the limits.
void Sheet::AddSoundings(std::vector<Sounding> soundings) {
    draft_.features.push_back({.object_class = ObjectClass::SOUNDG,
                               .kind = Primitive::kSoundings,
                               .attributes = WithLeastScale({}, 3),
                               .soundings = std::move(soundings)});
}

}  // namespace kestrova
