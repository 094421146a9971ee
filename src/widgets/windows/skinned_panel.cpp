#include "widgets/windows/skinned_panel.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/skins/skin_pack.h"
#include "widgets/theme/theme.h"

namespace kestrova {

/// Dashed, in the colour of text, over whatever lies below.
class SkinnedPanel::Outline : public QWidget {
public:
    explicit Outline(QWidget* surface) : QWidget(surface) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }
    void ShowAt(const QRect& place) {
        setGeometry(place);
        show();
        raise();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DashLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

PanelSkin PanelSkin::FromPack(const QString& pack, const QString& stem) {
    PanelSkin skin;
    // The outline only with its pictures: a shape without them would be cut out of a flat panel.
    if (LoadBitmapFromPack(&skin.day, pack, stem + "1.bmp") != PackResult::kOk ||
        LoadBitmapFromPack(&skin.night, pack, stem + "3.bmp") != PackResult::kOk ||
        LoadBitmapFromPack(&skin.outline, pack, stem + "M.bmp") != PackResult::kOk) {
        return {};
    }
    return skin;
}

SkinnedPanel::SkinnedPanel(PanelHost& host, const QString& name, QMargins outline_inset)
    : FloatingPanel(host, name), inset_(outline_inset) {}

void SkinnedPanel::SetSkin(PanelSkin skin) {
    skin_ = std::move(skin);
    if (IsShaped()) setMask(ShapeFromSkin(skin_.outline.scaled(size())));
    update();
}

void SkinnedPanel::resizeEvent(QResizeEvent* event) {
    FloatingPanel::resizeEvent(event);
    if (IsShaped()) setMask(ShapeFromSkin(skin_.outline.scaled(size())));
}

void SkinnedPanel::paintEvent(QPaintEvent* event) {
    if (!IsShaped()) return FloatingPanel::paintEvent(event);
    const bool day = AppliedColours().Scheme() == ColourScheme::kDay;
    QPainter painter(this);
    painter.drawImage(rect(), DarkAdapted(day ? skin_.day : skin_.night));
}

void SkinnedPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !parentWidget()) return FloatingPanel::mousePressEvent(event);
    Q_EMIT OperatorActive();
    press_ = event->position().toPoint();
    if (!outline_) outline_ = new Outline(parentWidget());
    outline_->ShowAt(geometry() - inset_);
}

void SkinnedPanel::mouseMoveEvent(QMouseEvent* event) {
    if (!press_) return FloatingPanel::mouseMoveEvent(event);
    outline_->ShowAt(geometry().translated(event->position().toPoint() - *press_) - inset_);
}

void SkinnedPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (!press_) return FloatingPanel::mouseReleaseEvent(event);
    move(pos() + event->position().toPoint() - *press_);
    press_.reset();
    outline_->hide();
}

}  // namespace kestrova
