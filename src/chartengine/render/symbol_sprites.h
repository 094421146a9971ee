/// Symbols and patterns, painted once in the colours and size of the picture and then kept.
#pragma once

#include <map>

#include "chartengine/portrayal/instructions.h"
#include "chartengine/render/canvas.h"

namespace kestrova {

class SymbolSprites {
public:
    /// Called before each picture. What the other calls give stays valid until then.
    void Prepare(const Palette& palette, double magnification);

    /// Turned clockwise by whole degrees.
    const Sprite& SpriteOf(const Symbol& symbol, const Paintwork& paintwork = {}, int angle = 0);
    const Tile& TileOf(const Symbol& symbol);

private:
    Palette palette_;
    double magnification_ = 0;
    std::map<std::tuple<const Symbol*, Paintwork, int>, Sprite> sprites_;
    std::map<const Symbol*, Tile> tiles_;
};

/// The sprite without its empty margin.
Sprite Trimmed(const QImage& image, QPoint pivot);

}  // namespace kestrova
