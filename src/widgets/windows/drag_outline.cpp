/*
 * Lays a see-through child over the surface and dashes its edge; it stays hidden until ShowAt()
 * places and raises it.
 */
#include "widgets/windows/drag_outline.h"

#include <QPainter>

#include "widgets/theme/theme.h"

namespace kestrova {

DragOutline::DragOutline(QWidget* surface) : QWidget(surface) {
    // The pointer's events go on to the widgets beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void DragOutline::ShowAt(const QRect& place) {
    setGeometry(place);
    show();
    raise();
    update();
}

void DragOutline::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QPen pen(palette().color(QPalette::WindowText), 1, Qt::DashLine);
    painter.setPen(pen);
    // A one-pixel pen draws the far edges at x + width, outside the widget: of 100 columns the
    // last is 99.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace kestrova
