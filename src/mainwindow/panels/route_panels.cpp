/*
 * Shows the figures and the warning that go with placing points on the chart. RoutePanel holds no
 * figures between calls: each Refresh reads the shared InteractionState, settles from it whether
 * to be visible, and only then derives course and distance from the anchor and the cursor.
 * WpErrPanel is a fixed notice whose text and colours are set once; nothing here decides when it
 * appears.
 */
#include "mainwindow/panels/route_panels.h"

#include "core/language/message_texts.h"
#include "core/text/formatting.h"
#include "geo/leg.h"
#include "navigation/bearings/bearing_line.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/readout.h"

namespace kestrova {

RoutePanel::RoutePanel(const InteractionState& interaction, const MessageTexts& texts)
    : interaction_(interaction),
      texts_(texts),
      course_(new Readout("txRouteCrs", "Leg course", {}, TextStyle::kValue)),
      distance_(new Readout("txRouteDst", "Leg length", {}, TextStyle::kValue)),
      unit_(MakeUnitButton("btnRouteNm", "NM")) {
    setObjectName("RoutePanel");
    QHBoxLayout* row = Row({course_, distance_, unit_});
    row->setStretch(0, 1);
    row->setStretch(1, 1);
    row->setAlignment(unit_, Qt::AlignBottom);
    setLayout(row);
    connect(unit_, &QAbstractButton::clicked, this, [this] {
        metric_ = !metric_;
        // The figure is rewritten at once; otherwise the old unit would stand until something else
        // called Refresh.
        Refresh();
    });
    GiveKeysBackOnClick(unit_);
}

void RoutePanel::Refresh() {
    const bool holding =
        interaction_.PointCount > 0 || interaction_.MovedPointIndex > 0 || interaction_.PickedSymbolId != 0;
    const bool shown = interaction_.ObjectEditActive && holding;
    // isHidden() equal to shown means that the two disagree, so setVisible runs only on a real
    // change.
    if (isHidden() == shown) setVisible(shown);
    if (!shown) return;

    const RangeBearing way = RhumbLineInverse(interaction_.AnchorGeo, interaction_.CursorGeo);
    const DistanceText distance = FormatDistance(way.distance, metric_);
    course_->SetValue(BearingText(way.bearing));
    distance_->SetValue(distance.figure);
    unit_->setText(distance.UnitName());
    unit_->setToolTip(texts_[metric_ ? MessageText::kHintMetres : MessageText::kHintMiles]);
}

WpErrPanel::WpErrPanel(PanelHost& host) : FloatingPanel(host, "WpErrPanel") {
    setLayout(Row({MakeLabel("txWpErr", "Invalid turn !", TextStyle::kValue)}));
    layout()->setContentsMargins(2 * kMargin, kMargin, 2 * kMargin, kMargin);
    SetNoticeColours(this, NoticeColour::kWarning);
}

}  // namespace kestrova
