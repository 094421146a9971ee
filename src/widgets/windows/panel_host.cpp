#include "widgets/windows/panel_host.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kestrova {

QRect PlainHost::ChartArea() const {
    return surface_ ? surface_->rect() : QGuiApplication::primaryScreen()->geometry();
}

QRect KeepWindowInChartArea(QRect window, const QRect& area) {
    if (area.isEmpty()) return window;
    window.setSize(window.size().boundedTo(area.size()));
    window.moveLeft(std::clamp(window.left(), area.left(), area.right() + 1 - window.width()));
    window.moveTop(std::clamp(window.top(), area.top(), area.bottom() + 1 - window.height()));
    return window;
}

}  // namespace kestrova
