/// Portrays the objects of a quilt and sorts the result into the layers of a scene.
#pragma once

#include "chartengine/render/anchors.h"
#include "chartengine/render/page_layout.h"
#include "chartengine/render/symbol_sprites.h"

namespace kestrova {

class SceneBuilder {
public:
    SceneBuilder(const RenderJob& job, const Quilt& quilt, QSize size, double magnification, SymbolSprites& symbols,
                 TextSprites& texts);

    ChartScene Build(std::stop_token stop) &&;

private:
    /// The object whose instructions are being added.
    struct Subject {
        const Patch& patch;
        Feature feature;
        int layer;
        std::optional<std::optional<Anchor>> anchor = {};  ///< Sought when first needed.
        bool has_symbol = false;
        bool crowded_out = false;  ///< Its symbol was dropped, and the rest goes with it.
    };

    void AddPatch(const Patch& patch);
    void AddSafetyContour(const Patch& patch, const GeoRect& box);
    const std::optional<Anchor>& AnchorOf(Subject& subject);
    SpriteItem FigureAt(QPoint pixel, double depth);
    bool IsUnsafe(double depth) const;

    void Add(Subject& subject, const AreaFill& fill);
    void Add(Subject& subject, const AreaPattern& pattern);
    void Add(Subject& subject, Pen pen);
    void Add(Subject& subject, const PointMark& mark);
    void Add(Subject& subject, const Label& label);
    void Add(Subject& subject, const DangerDepth& depth);
    void Add(Subject& subject, const SoundingField& field);
    void Add(Subject& subject, const LightSector& sector);

    const Viewport& viewport_;
    const DrawSettings& settings_;
    const Quilt& quilt_;
    QRect window_;
    double magnification_;
    SymbolSprites& symbols_;
    TextSprites& texts_;
    PageLayout layout_;
    AnchorFinder anchors_;
    ChartScene scene_;
};

}  // namespace kestrova
