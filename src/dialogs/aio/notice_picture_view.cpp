/*
 * Shows one picture in a scroll area, scaled and dimmed. SetPicture and SetZoom store their value
 * and have the canvas take its new size; each paint then calls Shown, which works from the
 * unscaled picture, so repeated zooming loses no detail.
 */
#include "dialogs/aio/notice_picture_view.h"

#include <QPainter>

#include "aio/aio_inspector_panel.h"
#include "presentation/colours/palette_file.h"
#include "widgets/theme/theme.h"

namespace kestrova {

/// Draws the picture anew in every paint, so that it follows every change of scheme.
class NoticePictureView::Canvas : public QWidget {
public:
    explicit Canvas(const NoticePictureView& view) : view_(view) {}

    void Resize() {
        const QImage shown = view_.Shown();
        // A minimum, since the scroll area stretches the canvas to fill it: smaller pictures are
        // centred, larger ones scroll.
        setMinimumSize(shown.size());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const QImage shown = view_.Shown();
        if (shown.isNull()) return;
        QPainter painter(this);
        painter.drawImage(QRect(QPoint(), shown.size()).translated(rect().center() - shown.rect().center()), shown);
    }

private:
    const NoticePictureView& view_;
};

NoticePictureView::NoticePictureView(const QString& name) : canvas_(new Canvas(*this)) {
    setObjectName(name);
    setWidget(canvas_);
    setWidgetResizable(true);
}

void NoticePictureView::SetPicture(const QImage& picture) {
    picture_ = picture;
    canvas_->Resize();
}

void NoticePictureView::SetZoom(int percent) {
    zoom_ = std::max(percent, kLeastZoom);
    canvas_->Resize();
}

int NoticePictureView::Shading() {
    return PictureShading(PaletteIndexOf(AppliedColours().Scheme())).value_or(0);
}

QImage NoticePictureView::Shown() const {
    if (picture_.isNull()) return {};
    constexpr double kWhole = 100;
    // At 50 percent 200 x 100 becomes 100 x 50; a side that rounds to 0 is kept at 1.
    const QSize size = (QSizeF(picture_.size()) * (zoom_ / kWhole)).toSize().expandedTo({1, 1});
    QImage shown(size, QImage::Format_RGB32);
    shown.fill(Qt::black);
    QPainter painter(&shown);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Over black, less opacity means less light: a shading of 40 turns white 255 into about 153.
    painter.setOpacity(1 - Shading() / kWhole);
    painter.drawImage(shown.rect(), picture_);
    return shown;
}

}  // namespace kestrova
