/*
 * Wraps an overlay in a painter save and restore with the defaults set in between, so that its pen
 * or font never reaches the next.
 */
#include "overlays/overlay_list.h"

namespace kestrova {

void PaintOverlay(const Overlay& overlay, const PaintContext& context) {
    QPainter& painter = context.painter;
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(context.colours.Windows().window.text);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(context.LabelFont());
    overlay(context);
    painter.restore();
}

}  // namespace kestrova
