#include "mainwindow/panels/route_panels.h"

#include "core/text/formatting.h"
#include "geo/leg.h"
#include "navigation/bearings/bearing_line.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/readout.h"

namespace kestrova {

RoutePanel::RoutePanel(const InteractionState& interaction)
    : interaction_(interaction),
      course_(new Readout("txRouteCrs", "Leg course", {}, TextStyle::kValue)),
      distance_(new Readout("txRouteDst", "Leg length", "NM", TextStyle::kValue)) {
    setObjectName("RoutePanel");
    QHBoxLayout* row = Row({course_, distance_});
    row->setStretch(0, 1);
    row->setStretch(1, 1);
    setLayout(row);
    distance_->setToolTip("Click for metres or nautical miles");
    OnClick(distance_, [this] {
        metric_ = !metric_;
        Refresh();
    });
}

void RoutePanel::Refresh() {
    const bool holding =
        interaction_.PointCount > 0 || interaction_.MovedPointIndex > 0 || interaction_.PickedSymbolId != 0;
    const bool shown = interaction_.LineToolOn && holding;
    if (isHidden() == shown) setVisible(shown);
    if (!shown) return;

    const RangeBearing way = RhumbLineInverse(interaction_.AnchorGeo, interaction_.CursorGeo);
    const DistanceText distance = FormatDistance(way.distance, metric_);
    course_->SetValue(BearingText(way.bearing));
    distance_->SetValue(distance.figure);
    distance_->SetUnit(distance.UnitName());
}

WpErrPanel::WpErrPanel(PanelHost& host) : FloatingPanel(host, "WpErrPanel") {
    setLayout(Row({MakeLabel("txWpErr", "Invalid turn !", TextStyle::kValue)}));
    layout()->setContentsMargins(2 * kMargin, kMargin, 2 * kMargin, kMargin);
    SetNoticeColours(this, NoticeColour::kWarning);
}

}  // namespace kestrova
