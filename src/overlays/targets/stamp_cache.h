/// Small pictures that are drawn once and then copied: smooth strokes and rimmed texts are slow by the thousand.
#pragma once

#include <QHash>
#include <QImage>
#include <algorithm>
#include <cstdint>

#include "overlays/paint_context.h"

namespace kestrova {

template <typename Key>
class StampCache {
public:
    /// `bounds()` gives the room that the picture needs around its origin, and `draw(context)` paints it there. Both
    /// are called only for a new key, which must hold all that they depend on.
    template <typename Bounds, typename Draw>
    void Stamp(const PaintContext& context, QPointF origin, const Key& key, const Bounds& bounds, const Draw& draw) {
        const qreal ratio = context.painter.device()->devicePixelRatioF();
        if (ratio != ratio_) Clear();
        ratio_ = ratio;
        if (stamps_.size() >= std::max(kLeastBound, 2 * kept_)) Sweep();

        Picture& stamp = stamps_[key];
        if (!stamp.drawn) {
            const QRect room = bounds();
            stamp = {QImage(room.size() * ratio, QImage::Format_ARGB32_Premultiplied), room.topLeft()};
            stamp.image.setDevicePixelRatio(ratio);
            stamp.image.fill(Qt::transparent);
            QPainter painter(&stamp.image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.translate(-room.topLeft());
            draw(PaintContext{painter, context.viewport, context.colours, context.view, context.settings});
            painter.end();
            stamp.offset *= ratio;
            Crop(stamp);
        }
        stamp.frame = frame_;
        if (stamp.image.isNull()) return;
        // On whole pixels of the device, so that it is copied and not filtered.
        const QPoint corner = (origin * ratio).toPoint() + stamp.offset;
        context.painter.drawImage(QPointF(corner) / ratio, stamp.image);
    }

    void Clear() {
        stamps_.clear();
        kept_ = 0;
    }

    /// Called before each frame's stamps.
    void NextFrame() { ++frame_; }

    qsizetype Size() const { return stamps_.size(); }

private:
    struct Picture {
        QImage image;   ///< Null when nothing was drawn.
        QPoint offset;  ///< Device pixels.
        bool drawn = false;
        std::uint64_t frame = 0;  ///< The last that drew it.
    };

    /// Drops the pictures that neither this frame nor the one before drew: the names of targets that have gone, and
    /// colours no longer used. What is left is what the frames draw now, and the cache may grow to twice that before
    /// the next sweep; so it keeps what a crowd needs, however large, and does not fill with every ship of a voyage.
    void Sweep() {
        if (stamps_.size() >= kMostStamps) return Clear();
        stamps_.removeIf([this](const auto& entry) { return entry.value().frame + 1 < frame_; });
        kept_ = stamps_.size();
    }

    /// To what was drawn: a copy costs each pixel of the picture, clear or not.
    static void Crop(Picture& stamp) {
        const QImage& image = stamp.image;
        QRect inked;
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(row[x]) > 0) inked |= QRect(x, y, 1, 1);
            }
        }
        stamp.drawn = true;
        stamp.offset += inked.topLeft();
        stamp.image = inked.isEmpty() ? QImage() : image.copy(inked);
    }
    static constexpr qsizetype kLeastBound = 256;
    static constexpr qsizetype kMostStamps = 4096;

    QHash<Key, Picture> stamps_;
    qsizetype kept_ = 0;  ///< Left by the last sweep.
    std::uint64_t frame_ = 0;
    qreal ratio_ = 0;
};

}  // namespace kestrova
