/*
 * Paints vector symbols into small images and keeps them for reuse, either singly as sprites or
 * repeated in a staggered pattern as tiles. SpriteOf draws the shapes around a pivot, trims the
 * empty margin and stores the result by symbol, paintwork and angle; TileOf builds on it. Prepare
 * has to run before each picture, because it sets the palette and magnification that both paint
 * with and drops what no longer fits them.
 */
#include "chartengine/render/symbol_sprites.h"

#include <QPainter>
#include <cmath>

#include "chartengine/render/text_sprites.h"

namespace kestrova {
namespace {

constexpr std::size_t kMostSprites = 3000;
constexpr double kDotSpacing = 3.2;

/// The part of a shape's box that the colour at `index` covers; later colours are painted over earlier ones.
QPainterPath BandOf(const QRectF& box, const Paintwork& paintwork, int index) {
    // Index 0 covers the whole shape and is painted without a band. With 3 horizontal colours,
    // index 1 starts a third of the way down and index 2 two thirds, each reaching to the bottom.
    const double share = static_cast<double>(index) / paintwork.count;
    QPainterPath band;
    switch (paintwork.bands) {
        case Paintwork::Bands::kHorizontal: band.addRect(box.adjusted(0, box.height() * share, 0, 0)); break;
        case Paintwork::Bands::kVertical:
            // Two colours make three stripes, so that the mark looks the same from both sides.
            band.addRect(paintwork.count == 2 ? box.adjusted(box.width() * 0.38, 0, -box.width() * 0.38, 0)
                                              : box.adjusted(box.width() * share, 0, 0, 0));
            break;
        case Paintwork::Bands::kSquared:
            band.addRect(QRectF(box.topLeft(), box.center()));
            band.addRect(QRectF(box.center(), box.bottomRight()));
            break;
        case Paintwork::Bands::kBorder:
            // Half the share is taken off each side: with 2 colours the inner one fills a centred
            // box of half the width and height.
            band.addRect(
                box.marginsRemoved(QMarginsF(box.width(), box.height(), box.width(), box.height()) * share / 2));
            break;
    }
    return band;
}

void PaintShape(QPainter& painter, const SymbolShape& shape, const Paintwork& paintwork, const Palette& palette) {
    // A shape's own colour wins over the paintwork and also suppresses its bands.
    const QColor colour(
        palette[shape.colour.value_or(paintwork.count > 0 ? paintwork.colours[0] : ColourToken::CHBLK)]);
    QPen pen(colour, shape.size, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (shape.kind) {
        case SymbolShape::Kind::kFill:
            painter.fillPath(shape.path, colour);
            for (int i = 1; !shape.colour && i < paintwork.count; ++i) {
                painter.fillPath(shape.path & BandOf(shape.path.boundingRect(), paintwork, i),
                                 QColor(palette[paintwork.colours[i]]));
            }
            break;
        case SymbolShape::Kind::kDots: {
            const double length = shape.path.length();
            // The length is divided into a whole number of gaps, so that the dots end evenly: a
            // length of 10 gives 3 gaps of 3.33. Dash patterns count in pen widths, hence the
            // division by the size.
            const double spacing = length / std::max(1.0, std::round(length / kDotSpacing)) / shape.size;
            // A dash of almost no length with round caps comes out as a dot.
            pen.setDashPattern({0.01, spacing - 0.01});
            painter.strokePath(shape.path, pen);
            break;
        }
        case SymbolShape::Kind::kStroke: painter.strokePath(shape.path, pen); break;
        case SymbolShape::Kind::kText: {
            QPainterPath letters;
            letters.addText(0, 0, ChartFont(shape.size), shape.text);
            painter.fillPath(letters.translated(shape.text_centre - letters.boundingRect().center()), colour);
            break;
        }
    }
}

/// How far from its pivot a symbol may reach.
double ReachOf(std::span<const SymbolShape> shapes) {
    double reach = 0;
    for (const SymbolShape& shape : shapes) {
        const QRectF box = shape.path.controlPointRect();
        const double x = std::max({-box.left(), box.right(), std::abs(shape.text_centre.x())});
        const double y = std::max({-box.top(), box.bottom(), std::abs(shape.text_centre.y())});
        // The distance to the farthest corner holds for any angle of rotation. The size allows for
        // the pen's width and, with text, for half the letters on either side: 3 letters of size
        // 10 add 25.
        reach = std::max(reach, std::hypot(x, y) + shape.size * (1 + static_cast<double>(shape.text.size()) / 2));
    }
    return reach;
}

/// The symbol's shapes, with paths that no other thread holds. Measuring or painting a QPainterPath fills caches
/// inside its shared data, const or not, and the library's symbols are shared by the renderers of every view: two
/// threads painting one symbol for the first time could leave one of them walking freed elements for ever.
std::vector<SymbolShape> OwnShapesOf(const Symbol& symbol) {
    std::vector<SymbolShape> shapes = symbol.shapes;
    for (SymbolShape& shape : shapes) {
        QPainterPath own;
        own.addPath(shape.path);
        // addPath brings over the elements but not the fill rule.
        own.setFillRule(shape.path.fillRule());
        shape.path = std::move(own);
    }
    return shapes;
}

}  // namespace

// Looks for bytes other than zero, so it serves colour images and 8-bit masks alike, as long as a
// pixel takes whole bytes. The box it returns is relative to the pivot, and a blank image gives an
// empty sprite.
Sprite Trimmed(const QImage& image, QPoint pivot) {
    const int depth = image.depth() / 8;
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const std::span row(image.constScanLine(y), static_cast<std::size_t>(image.width()) * depth);
        const auto first = std::find_if(row.begin(), row.end(), std::identity());
        if (first == row.end()) continue;
        const auto last = std::find_if(row.rbegin(), row.rend(), std::identity()).base() - 1;
        // From byte to pixel: at 4 bytes each, byte 13 belongs to column 3.
        const auto column = [&row, depth](auto at) { return static_cast<int>((at - row.begin()) / depth); };
        ink |= QRect(QPoint(column(first), y), QPoint(column(last), y));
    }
    return ink.isEmpty() ? Sprite{} : Sprite{image.copy(ink), ink.translated(-pivot)};
}

void SymbolSprites::Prepare(const Palette& palette, double magnification) {
    // The limit is checked only here, between pictures, because clearing invalidates every
    // reference given out. Within a picture the store may grow past it.
    if (palette == palette_ && magnification == magnification_ && sprites_.size() < kMostSprites) return;
    palette_ = palette;
    magnification_ = magnification;
    sprites_.clear();
    tiles_.clear();
}

const Sprite& SymbolSprites::SpriteOf(const Symbol& symbol, const Paintwork& paintwork, int angle) {
    // The key holds the symbol's address, so a symbol has to stay in place while its sprites are
    // kept. Nodes of a std::map do not move, so references handed out earlier survive this
    // insertion.
    const auto [entry, is_new] = sprites_.try_emplace({&symbol, paintwork, angle});
    if (!is_new) return entry->second;

    const std::vector<SymbolShape> shapes = OwnShapesOf(symbol);
    const int reach = static_cast<int>(ReachOf(shapes) * magnification_) + 2;
    // The odd side puts the pivot in the middle of a pixel: a reach of 10 gives 21 pixels with the
    // pivot at 10.5. Two spare pixels make up for rounding down and for smoothed edges.
    QImage image(2 * reach + 1, 2 * reach + 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(reach + 0.5, reach + 0.5);
        painter.scale(magnification_, magnification_);
        painter.rotate(angle);
        for (const SymbolShape& shape : shapes) PaintShape(painter, shape, paintwork, palette_);
    }
    return entry->second = Trimmed(image, {reach, reach});
}

const Tile& SymbolSprites::TileOf(const Symbol& symbol) {
    const auto [entry, is_new] = tiles_.try_emplace(&symbol);
    Tile& tile = entry->second;
    if (!is_new) return tile;

    // The tile is twice this rounded half, so the second copy sits exactly in the middle. A
    // spacing of 20 by 10 at magnification 1 puts copies at (0, 0) and (10, 5) in a tile of 20 by
    // 10. At least 1 keeps the remainders below from dividing by zero.
    const QSize half = (symbol.spacing * magnification_ / 2).toSize().expandedTo({1, 1});
    // In C++ the remainder of a negative number is not positive, so the period is added: -3 in a
    // period of 16 becomes 13. What sticks out of the tile on one side thus comes in on the other.
    const auto wrapped = [](int value, int period) { return (value % period + period) % period; };
    tile.width = 2 * half.width();
    tile.rows.resize(2 * static_cast<std::size_t>(half.height()));
    const Sprite& sprite = SpriteOf(symbol);
    for (const QPoint corner : {sprite.box.topLeft(), sprite.box.topLeft() + QPoint(half.width(), half.height())}) {
        for (int y = 0; y < sprite.image.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(sprite.image.constScanLine(y));
            std::vector<Tile::Dot>& dots = tile.rows[wrapped(corner.y() + y, 2 * half.height())];
            for (int x = 0; x < sprite.image.width(); ++x) {
                if (row[x] != 0) dots.push_back({wrapped(corner.x() + x, tile.width), row[x]});
            }
        }
    }
    return tile;
}

}  // namespace kestrova
