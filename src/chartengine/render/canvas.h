/// The pixel operations of chart drawing. A chart has tens of thousands of small shapes, for which QPainter's set-up
/// would cost more than the pixels.
#pragma once

#include <QImage>

#include "chartengine/render/pixel_mask.h"

namespace kestrova {

/// A small picture with a pivot.
struct Sprite {
    QImage image;  ///< Premultiplied ARGB for a symbol, Alpha8 for a text.
    QRect box;     ///< Where the image lies, from the pivot.
};

/// A sparse picture that repeats.
struct Tile {
    struct Dot {
        int x;
        QRgb premultiplied;
    };
    int width = 1;
    std::vector<std::vector<Dot>> rows;
};

/// Mixes `opacity` 256ths of a colour into a pixel. The alpha byte is mixed too, so that a premultiplied pixel of a
/// transparent picture takes the colour as an opaque one does: an opaque pixel stays opaque.
inline QRgb Mixed(QRgb pixel, QRgb colour, unsigned opacity) {
    constexpr unsigned kRedBlue = 0xFF00FF;
    const unsigned red_blue = ((colour & kRedBlue) * opacity + (pixel & kRedBlue) * (256 - opacity)) >> 8;
    const unsigned alpha_green = ((colour >> 8) & kRedBlue) * opacity + ((pixel >> 8) & kRedBlue) * (256 - opacity);
    return (red_blue & kRedBlue) | (alpha_green & 0xFF00FF00);
}

class Canvas {
public:
    /// The image is of Format_RGB32, or of Format_ARGB32_Premultiplied for a layer that is kept apart; it is not
    /// copied or resized while the canvas lives.
    explicit Canvas(QImage& image);

    const QRect& Bounds() const { return bounds_; }
    QRgb* Row(int y) { return pixels_ + static_cast<std::ptrdiff_t>(y) * bounds_.width(); }

    // The runs lie within the bounds.
    void Fill(int y, PixelRun run, QRgb colour) { std::fill(Row(y) + run.from, Row(y) + run.to, colour); }
    void Tint(int y, PixelRun run, QRgb colour, unsigned opacity);
    void Repeat(int y, PixelRun run, const Tile& tile);

    void DrawSymbol(const Sprite& symbol, QPoint pivot);
    void DrawText(const Sprite& text, QPoint pivot, QRgb colour);
    /// Copies `source` through a mask of the same size.
    void DrawThrough(const Sprite& mask, QPoint pivot, const QImage& source);

private:
    template <typename Source, typename Operation>
    void Combine(const Sprite& sprite, QPoint pivot, Operation operation);

    QRgb* pixels_;
    QRect bounds_;
};

}  // namespace kestrova
