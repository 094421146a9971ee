#include "mainwindow/frame/hint_filter.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>

#include "core/settings/settings.h"

namespace kestrova {
namespace {

constexpr int kHintHidePauseMs = 8000;

}  // namespace

HintFilter::HintFilter(const Settings& settings, const QWidget& side_panel)
    : settings_(settings), side_panel_(side_panel) {
    qApp->installEventFilter(this);
}

bool HintFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
    if (!settings_.hints) return true;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->toolTip().isEmpty()) return false;
    ApplicationShowHint(*widget, static_cast<QHelpEvent*>(event)->globalPos());
    return true;
}

void HintFilter::ApplicationShowHint(QWidget& widget, QPoint place) const {
    QString hint = widget.toolTip();
    // A hint that would start over the side panel starts at its edge, and so does not run off the screen.
    const int panel_left = side_panel_.mapToGlobal(QPoint()).x();
    if (side_panel_.isVisible() && place.x() > panel_left) {
        place.setX(panel_left);
        // Qt wraps only rich text.
        if (QFontMetrics(QToolTip::font()).horizontalAdvance(hint) > side_panel_.width() * 9 / 10) {
            hint = Qt::convertFromPlainText(hint, Qt::WhiteSpaceNormal);
        }
    }
    QToolTip::showText(place, hint, &widget, {}, kHintHidePauseMs);
}

}  // namespace kestrova
