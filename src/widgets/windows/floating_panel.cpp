#include "widgets/windows/floating_panel.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>

#include "widgets/theme/theme.h"

namespace kestrova {

FloatingPanel::FloatingPanel(PanelHost& host, const QString& name) : QWidget(host.Surface()), host_(host) {
    setObjectName(name);
    if (isWindow()) setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoMousePropagation);
    setCursor(Qt::ArrowCursor);
    setContentsMargins(kMargin, kGap, kMargin, kGap);
    QWidget::setVisible(false);
}

void FloatingPanel::setVisible(bool visible) {
    const bool changes = visible == isHidden();
    if (visible) raise();
    if (!changes) return;

    if (visible) {
        ensurePolished();
        if (layout()) layout()->setSizeConstraint(QLayout::SetMinimumSize);
        if (!testAttribute(Qt::WA_Resized)) adjustSize();
        QRect place = geometry();
        if (!testAttribute(Qt::WA_Moved)) place.moveCenter(host_.ChartArea().center());
        setGeometry(KeepWindowInChartArea(place, host_.ChartArea()));
    }
    QWidget::setVisible(visible);
    if (visible) {
        Q_EMIT Shown();
    } else {
        Q_EMIT Hidden();
    }
    host_.ArrangePanels();
}

bool FloatingPanel::event(QEvent* event) {
    if (event->type() == QEvent::Resize && isVisible()) host_.ArrangePanels();
    return QWidget::event(event);
}

void FloatingPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().brush(kLineRole));
    painter.fillRect(rect().adjusted(1, 1, -1, -1), palette().window());
}

}  // namespace kestrova
