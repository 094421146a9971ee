/*
 * Shows the pointer's latitude and longitude in two right-aligned lines, beside a button that
 * stays down while switched on. The suffix goes into the object names, which keeps those of two
 * such panels apart.
 */
#include "mainwindow/panels/cursor_panel.h"

#include "core/text/formatting.h"
#include "widgets/controls/controls.h"

namespace kestrova {

CursorPanel::CursorPanel(const QString& suffix)
    : position_button_(MakeUnitButton("btnPosition" + suffix, "Pos.", "Enter a position")),
      latitude_(MakeLabel("txCursLat" + suffix, {}, TextStyle::kValue)),
      longitude_(MakeLabel("txCursLon" + suffix, {}, TextStyle::kValue)) {
    setObjectName("CursPanel" + suffix);
    position_button_->setCheckable(true);
    position_button_->setFixedWidth(kUnitButtonSize.width() + kMargin);
    setToolTip("Position of the pointer");
    for (QLabel* label : {latitude_, longitude_}) {
        label->setAlignment(Qt::AlignRight);
        // Room for a longitude with three digits of degrees, so the panel keeps its width as the
        // pointer moves.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance("000° 00.000' W "));
    }
    QGridLayout* lines =
        Form({{MakeCaption("txCursor" + suffix, "Cursor"), latitude_}, {position_button_, longitude_}});
    lines->setVerticalSpacing(0);
    setLayout(lines);
}

void CursorPanel::ShowCursorPosition(GeoPoint position) {
    // Trimmed, so that padding around the latitude does not disturb its right alignment.
    latitude_->setText(FormatLatitude(position).trimmed());
    longitude_->setText(FormatLongitude(position));
}

}  // namespace kestrova
