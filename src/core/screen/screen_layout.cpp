/*
 * Asks Qt for the screens and shifts the desktop so that a monitor left of the primary one gets
 * negative x; without a screen the defaults stand.
 */
#include "core/screen/screen_layout.h"

#include <QGuiApplication>
#include <QScreen>

namespace kestrova {

ScreenLayout ScreenLayout::Measure() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    return {.primary = screen->size(),
            .desktop = screen->virtualGeometry().translated(-screen->geometry().topLeft()),
            .monitor_count = static_cast<int>(QGuiApplication::screens().size())};
}

}  // namespace kestrova
