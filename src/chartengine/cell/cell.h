/// A compiled chart cell: immutable, read whole from its file, and safe to read from any thread.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <limits>
#include <memory>
#include <vector>

#include "chartengine/cell/cell_info.h"
#include "chartengine/cell/feature.h"

namespace kestrova {

/// A stretch where two areas of different least depth meet. Land and unknown depths count as kNoDepth.
struct DepthEdge {
    GeoPath path;
    float shoal_side = 0;
    float deep_side = 0;

    static constexpr float kNoDepth = -std::numeric_limits<float>::infinity();
    /// It parts unsafe from safe water. Where the cell lacks the contour asked for, this picks the next deeper one.
    bool IsSafetyContour(double safety_contour) const {
        return IsShoal(shoal_side, safety_contour) && !IsShoal(deep_side, safety_contour);
    }
    static bool IsShoal(float least_depth, double safety_contour) {
        return least_depth < static_cast<float>(safety_contour);
    }
};

class Cell {
public:
    /// Null when the file is missing or does not verify.
    static std::shared_ptr<const Cell> Open(const QString& path);
    static std::shared_ptr<const Cell> FromBytes(QByteArray bytes);
    ~Cell();

    const CellInfo& Info() const { return info_; }

    /// Features are sorted by class.
    std::uint32_t FeatureCount() const;
    Feature At(std::uint32_t index) const { return {*this, index}; }
    /// Those with a geometry whose box meets `box` and whose SCAMIN allows the denominator `scale`, in cell order.
    std::vector<Feature> FeaturesIn(const GeoRect& box, std::uint32_t scale = 0) const;
    std::vector<Feature> FeaturesOf(ObjectClass object_class) const;

    /// The bold safety contour inside a box.
    std::vector<DepthEdge> SafetyContour(double safety_contour, const GeoRect& box) const;

    /// The text and picture files that TXTDSC, NTXTDS and PICREP name. Letter case does not matter.
    QStringList FileNames() const;
    std::optional<QByteArray> File(const QString& name) const;
    /// The base cell and the updates that it was compiled from: later updates are applied to these.
    QStringList SourceNames() const;
    std::optional<QByteArray> Source(const QString& name) const;

private:
    friend class Feature;
    friend class GeoPaths;
    struct Storage;

    explicit Cell(std::unique_ptr<Storage> storage);
    static std::shared_ptr<const Cell> Adopt(std::unique_ptr<Storage> storage);

    std::unique_ptr<Storage> storage_;
    CellInfo info_;
};

using CellPtr = std::shared_ptr<const Cell>;

}  // namespace kestrova
