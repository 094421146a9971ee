/// The display list of one picture: what each layer holds, with symbols and texts in their final places.
#pragma once

#include <array>

#include "chartengine/portrayal/instructions.h"
#include "chartengine/render/quilt.h"
#include "chartengine/render/text_sprites.h"

namespace kestrova {

/// The layers below this one hold only fills: the ground, which shows around the letters of a label.
inline constexpr int kFirstLineLayer = 3;
inline constexpr int kSoundingLayer = 8;
inline constexpr int kSafetyContourLayer = 8;
inline constexpr int kTextLayer = 9;

/// An instruction that follows the geometry of an object.
template <typename What>
struct ShapeItem {
    const Patch* patch;
    Feature feature;
    What what;
};

struct PathItem {
    const Patch* patch;
    GeoPath path;
};

struct SectorItem {
    QPointF centre;
    LightSector sector;
};

struct SpriteItem {
    const Sprite* sprite;
    QPoint pivot;
    std::optional<ColourToken> ink = {};  ///< Set for figures.

    QRect Box() const { return sprite->box.translated(pivot); }
};

struct TextItem {
    const TextSprites::Lettering* lettering;
    QPoint pivot;
    ColourToken ink;
};

/// Drawn in the order of the fields.
struct SceneLayer {
    std::vector<ShapeItem<AreaFill>> fills;
    std::vector<ShapeItem<AreaPattern>> patterns;
    std::vector<PathItem> safety_contour;
    std::vector<ShapeItem<Pen>> lines;
    std::vector<SectorItem> sectors;
    std::vector<SpriteItem> soundings;
    std::vector<SpriteItem> symbols;
    std::vector<SpriteItem> aids;
    std::vector<TextItem> texts;
};

struct ChartScene {
    std::array<SceneLayer, kLayerCount> layers;
    std::vector<std::optional<double>> safety_contours;  ///< Metres, for each patch of the quilt.
};

}  // namespace kestrova
