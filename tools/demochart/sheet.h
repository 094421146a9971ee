/// One cell of the demo chart while it is being drawn.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "chartengine/cell/cell_draft.h"
#include "demochart/demo_coast.h"

class OGRGeometry;

namespace kestrova {

using Attributes = std::map<Attribute, std::string>;
using Shape = std::shared_ptr<OGRGeometry>;

Shape PolygonShape(const Outline& outline);
Shape LineShape(const Outline& line);
/// The band of this half width along a line.
Shape CorridorShape(const Outline& line, double half_width);

struct SheetLimits {
    const char* name;
    UsageBand usage;
    std::uint32_t scale;
    Spot south_west;
    Spot north_east;
};

/// What is added is cut to the sheet's limits.
class Sheet {
public:
    explicit Sheet(const SheetLimits& limits);

    const SheetLimits& Limits() const { return limits_; }
    bool IsAtLeast(UsageBand usage) const { return limits_.usage >= usage; }
    /// What a millimetre of the printed sheet stands for.
    double MilesPerMillimetre() const { return limits_.scale / 1000.0 / kMetresPerNm; }
    const Shape& Frame() const { return frame_; }

    /// A feature for each polygon or line of the shape.
    void Add(ObjectClass object_class, const Shape& shape, const Attributes& attributes = {});
    void Add(ObjectClass object_class, Spot spot, const Attributes& attributes = {});
    /// A light, topmark or signal on the point that was added last.
    void Carry(ObjectClass object_class, const Attributes& attributes);
    void AddSoundings(std::vector<Sounding> soundings);

    const CellDraft& Draft() const { return draft_; }

private:
    void AddPieces(FeatureDraft feature, const OGRGeometry& geometry);
    Attributes WithLeastScale(Attributes attributes, int times_compilation_scale) const;

    SheetLimits limits_;
    Shape frame_;
    CellDraft draft_;
    std::optional<std::size_t> carrier_;
};

}  // namespace kestrova
