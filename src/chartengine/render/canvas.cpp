/*
 * Blends colours, tiles and sprites straight into the 32-bit pixels of an image. The run
 * operations trust the caller to stay within the bounds, while the three sprite operations share
 * Combine, which clips the sprite to the picture and leaves the blending to a small function for
 * each pixel.
 */
#include "chartengine/render/canvas.h"

namespace kestrova {
namespace {

unsigned In256ths(unsigned alpha) {
    // Takes 0 to 255 onto 0 to 256, so that full alpha replaces the pixel entirely: 255 becomes
    // 256, 128 becomes 129, and 127 stays.
    return alpha + (alpha >> 7);
}

QRgb Over(QRgb pixel, QRgb premultiplied) {
    const unsigned alpha = qAlpha(premultiplied);
    const unsigned covered = qAlpha(pixel) * (255 - alpha);
    // Exact in the alpha byte, so that an opaque pixel stays opaque.
    const unsigned alpha_out = alpha + ((covered + (covered >> 8) + 0x80) >> 8);
    // The colours are already multiplied by their alpha and are simply added. No channel spills
    // into the next: at alpha 128 a pixel value of 255 shrinks to 126, and at most 128 comes on
    // top.
    return (Mixed(pixel, 0, In256ths(alpha)) & RGB_MASK) + (premultiplied & RGB_MASK) + (alpha_out << 24);
}

}  // namespace

Canvas::Canvas(QImage& image) : pixels_(reinterpret_cast<QRgb*>(image.bits())), bounds_(image.rect()) {}

void Canvas::Tint(int y, PixelRun run, QRgb colour, unsigned opacity) {
    QRgb* row = Row(y);
    for (int x = run.from; x < run.to; ++x) row[x] = Mixed(row[x], colour, opacity);
}

void Canvas::Repeat(int y, PixelRun run, const Tile& tile) {
    const std::vector<Tile::Dot>& dots = tile.rows[y % tile.rows.size()];
    if (dots.empty()) return;
    QRgb* row = Row(y);
    // Tiles are counted from the left edge of the picture and not from the run, so that
    // neighbouring runs fit together. For a run from 37 and a width of 10 the first tile starts at
    // 30, and its dots before 37 are skipped. The width must not be zero.
    for (int left = run.from - run.from % tile.width; left < run.to; left += tile.width) {
        for (const Tile::Dot& dot : dots) {
            const int x = left + dot.x;
            if (x >= run.from && x < run.to) row[x] = Over(row[x], dot.premultiplied);
        }
    }
}

template <typename Source, typename Operation>
void Canvas::Combine(const Sprite& sprite, QPoint pivot, Operation operation) {
    const QRect place = sprite.box.translated(pivot);
    // A sprite wholly off the picture leaves an empty rectangle, and the loops do not run.
    const QRect visible = place & bounds_;
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const auto* source = reinterpret_cast<const Source*>(sprite.image.constScanLine(y - place.top()));
        QRgb* row = Row(y);
        for (int x = visible.left(); x <= visible.right(); ++x) {
            const QPoint inside(x - place.left(), y - place.top());
            if (source[inside.x()] != 0) row[x] = operation(row[x], source[inside.x()], inside);
        }
    }
}

void Canvas::DrawSymbol(const Sprite& symbol, QPoint pivot) {
    Combine<QRgb>(symbol, pivot, [](QRgb pixel, QRgb source, QPoint) { return Over(pixel, source); });
}

void Canvas::DrawText(const Sprite& text, QPoint pivot, QRgb colour) {
    Combine<uchar>(text, pivot, [&](QRgb pixel, uchar ink, QPoint) { return Mixed(pixel, colour, In256ths(ink)); });
}

void Canvas::DrawThrough(const Sprite& mask, QPoint pivot, const QImage& source) {
    const auto* pixels = reinterpret_cast<const QRgb*>(source.constBits());
    const int width = source.width();
    Combine<uchar>(mask, pivot, [&](QRgb pixel, uchar opacity, QPoint at) {
        // The position is counted within the sprite, so a mask cut off at the picture's edge still
        // takes the matching pixels. The rows of `source` are read as 32-bit pixels without gaps.
        return Mixed(pixel, pixels[at.y() * width + at.x()], In256ths(opacity));
    });
}

}  // namespace kestrova
