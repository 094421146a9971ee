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
    QString hint = widget->toolTip();
    if (hint.isEmpty()) return false;

    QPoint place = static_cast<QHelpEvent*>(event)->globalPos();
    if (side_panel_.isAncestorOf(widget)) {
        place.setX(side_panel_.mapToGlobal(QPoint()).x());
        // Qt wraps only rich text.
        if (QFontMetrics(QToolTip::font()).horizontalAdvance(hint) > side_panel_.width() * 9 / 10) {
            hint = Qt::convertFromPlainText(hint, Qt::WhiteSpaceNormal);
        }
    }
    QToolTip::showText(place, hint, widget, {}, kHintHidePauseMs);
    return true;
}

}  // namespace kestrova
