#include "dialogs/aio/notice_picture_view.h"

#include <QLabel>
#include <QPainter>

namespace kestrova {

NoticePictureView::NoticePictureView(const QString& name) : canvas_(new QLabel) {
    setObjectName(name);
    canvas_->setAlignment(Qt::AlignCenter);
    setWidget(canvas_);
    setWidgetResizable(true);
    setAlignment(Qt::AlignCenter);
}

void NoticePictureView::SetPicture(const QImage& picture) {
    picture_ = picture;
    Redraw();
}

void NoticePictureView::SetShading(int percent) {
    shading_ = std::clamp(percent, 0, 100);
    Redraw();
}

void NoticePictureView::SetZoom(int percent) {
    zoom_ = std::max(percent, kLeastZoom);
    Redraw();
}

QImage NoticePictureView::Shown() const {
    if (picture_.isNull()) return {};
    constexpr double kWhole = 100;
    const QSize size = (QSizeF(picture_.size()) * (zoom_ / kWhole)).toSize().expandedTo({1, 1});
    QImage shown(size, QImage::Format_RGB32);
    shown.fill(Qt::black);
    QPainter painter(&shown);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(1 - shading_ / kWhole);
    painter.drawImage(shown.rect(), picture_);
    return shown;
}

void NoticePictureView::Redraw() {
    const QImage shown = Shown();
    canvas_->setPixmap(shown.isNull() ? QPixmap() : QPixmap::fromImage(shown));
}

}  // namespace kestrova
