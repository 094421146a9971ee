#include "skinpack/skin_pictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>

namespace kestrova {
namespace {

/// Flat, as the rest of the console: a plate with a frame and a grip at the top by which it is dragged. At night
/// nothing in it is brighter than the dimmest text.
struct Look {
    QColor plate;
    QColor frame;
    QColor grip;
};
constexpr int kCorner = 16;
constexpr int kGripWidth = 36;

QPainterPath Outline(QSize size) {
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), size), kCorner, kCorner);
    return path;
}

QByteArray AsBitmap(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "BMP");
    writer.write(picture.convertToFormat(QImage::Format_RGB32));
    return bytes;
}

QImage Plate(QSize size, const Look& look) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);  // Transparent: outside the outline.
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(Outline(size), look.plate);
    painter.setPen(QPen(look.frame, 1));
    painter.drawPath(Outline(size - QSize(1, 1)));
    painter.drawRoundedRect(QRectF(5.5, 5.5, size.width() - 12, size.height() - 12), kCorner - 5, kCorner - 5);
    painter.setPen(QPen(look.grip, 2));
    const int left = (size.width() - kGripWidth) / 2;
    for (int ridge = 0; ridge < 3; ++ridge) {
        const int y = 10 + 4 * ridge;
        painter.drawLine(left, y, left + kGripWidth, y);
    }
    return picture;
}

QImage Mask(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(Outline(size), Qt::black);
    return picture;
}

void AddPanel(std::vector<std::pair<QString, QByteArray>>& members, const QString& stem, QSize size) {
    const Look day{QColor(0xcf, 0xd6, 0xdd), QColor(0x8e, 0x99, 0xa4), QColor(0x8e, 0x99, 0xa4)};
    const Look night{QColor(0x0b, 0x0f, 0x13), QColor(0x26, 0x2d, 0x33), QColor(0x26, 0x2d, 0x33)};
    members.emplace_back(stem + "1.bmp", AsBitmap(Plate(size, day)));
    members.emplace_back(stem + "3.bmp", AsBitmap(Plate(size, night)));
    members.emplace_back(stem + "M.bmp", AsBitmap(Mask(size)));
}

}  // namespace

std::vector<std::pair<QString, QByteArray>> DrawSkinPictures() {
    std::vector<std::pair<QString, QByteArray>> members;
    AddPanel(members, "skin3B", QSize(300, 560));  // Conning: it is stretched to the panel.
    AddPanel(members, "skin3C", QSize(180, 440));  // Autopilot.
    return members;
}

}  // namespace kestrova
