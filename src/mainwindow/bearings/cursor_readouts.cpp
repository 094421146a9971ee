/*
 * Feeds the boxes and panels that show bearing, distance, ETA and closest approach for the pointer
 * and the bearing line. UpdateCursorReadouts is the single way in: it measures from own ship to
 * the pointer, passes the result to the cursor boxes, then decides which bearing, hint and time
 * panels are on show. The bearing tool's Changed signal calls it. Clicks either cycle the form of
 * the cursor box, go to the bearing tool, or swap the ETA and CPA panels through a flag in the
 * settings.
 */
#include "mainwindow/bearings/cursor_readouts.h"

#include "core/settings/settings.h"
#include "core/state/own_ship_state.h"
#include "core/time/ship_time.h"
#include "geo/units.h"
#include "mainwindow/bearings/bearing_tool.h"
#include "mainwindow/frame/side_panel.h"
#include "navigation/bearings/bearing_line.h"
#include "widgets/controls/controls.h"

namespace kestrova {
namespace {

/// At this speed or less, a time to go means nothing.
constexpr float kSteerageKnots = 1;

// One step of the cycle that clicks go through: whether the position box is shown, and whether the
// cursor box is large.
struct CursorForm {
    bool position;
    bool large;
};
// Starting at index 0, clicks give both boxes with a large cursor box, then the large cursor box
// alone, then the small one alone, and then the first form again.
constexpr CursorForm kCursorForms[] = {{true, false}, {true, true}, {false, true}, {false, false}};

/// Showing a panel again would raise it over the windows.
void SetShown(QWidget& widget, bool shown) {
    // isHidden tells whether this widget itself was hidden, whatever its parent's state, so a
    // panel inside a hidden parent is not taken for one that needs showing.
    if (widget.isHidden() == shown) widget.setVisible(shown);
}

}  // namespace

CursorReadouts::CursorReadouts(const Sources& sources, PanelHost& host, SidePanel& side_panel, QWidget& position_box,
                               QWidget& slave_panel)
    : in_(sources),
      position_box_(position_box),
      cursor_(new BearingDistanceBox({"CursPanelX", "txCursBrg", "txCursDst", "btnBrgTrue", "btnBrgNm", "BRG", "DST"},
                                     in_.tool, in_.state.cursor_units, in_.texts)),
      slave_cursor_(
          new BearingDistanceBox({"CursPanelY", "txCursEBL2", "txCursVRM2", "btnBrgTrueY", "btnBearNm2", "BRG", "DST"},
                                 in_.tool, in_.state.cursor_units, in_.texts)),
      line_(new BearingDistanceBox({"BrgPanel", "txEbl", "txVrm", "btnEblTrue", "btnEblNm", "EBL", "VRM"}, in_.tool,
                                   in_.state.ebl_units, in_.texts)),
      entry_(new BearingEntryBox(in_.tool, in_.state, in_.texts)),
      eta_(host),
      cpa_(host),
      hint_(host),
      markers_{{{host, MarkerPanel::Kind::kEbl, 1, in_.state.ebls[0], in_.texts},
                {host, MarkerPanel::Kind::kEbl, 2, in_.state.ebls[1], in_.texts},
                {host, MarkerPanel::Kind::kVrm, 1, in_.state.vrms[0], in_.texts},
                {host, MarkerPanel::Kind::kVrm, 2, in_.state.vrms[1], in_.texts}}} {
    side_panel.Add(SideSlot::kCursor, cursor_);
    side_panel.Add(SideSlot::kBearing, line_);
    side_panel.Add(SideSlot::kBearing, entry_);
    line_->hide();
    entry_->hide();
    // The slave panel's copy stays large; the click cycle changes only the main cursor box.
    slave_cursor_->SetLarge(true);
    slave_panel.layout()->addWidget(slave_cursor_);

    for (QWidget* box : {&position_box, static_cast<QWidget*>(cursor_)}) OnClick(box, [this] { CursPanelXClick(); });
    for (QWidget* box : std::array<QWidget*, 2>{line_, entry_}) OnClick(box, [this] { in_.tool.BrgPanelXClick(); });
    OnClick(&eta_, [this] { txEtaEtaClick(); });
    OnClick(&cpa_, [this] { txCpaCpaClick(); });
    connect(&in_.tool, &BearingTool::Changed, this, &CursorReadouts::UpdateCursorReadouts);
}

void CursorReadouts::CursPanelXClick() {
    cursor_form_ = (cursor_form_ + 1) % std::size(kCursorForms);
    position_box_.setVisible(kCursorForms[cursor_form_].position);
    cursor_->SetLarge(kCursorForms[cursor_form_].large);
}

void CursorReadouts::txEtaEtaClick() {
    // A line that does not start at own ship has no closest approach to offer.
    if (in_.interaction.EblOriginSet) return;
    ToggleCpaPanel();
}

void CursorReadouts::txCpaCpaClick() {
    // Taken also while the line starts elsewhere: the ETA panel then comes back, and the choice flips all the same.
    ToggleCpaPanel();
}

void CursorReadouts::ToggleCpaPanel() {
    // Assigned from right to left: show_bearing_cpa flips first and CpaPanelShown takes the new
    // value, so the two settings agree after each click.
    in_.settings.CpaPanelShown = in_.settings.show_bearing_cpa = !in_.settings.show_bearing_cpa;
    UpdateCursorReadouts();
}

void CursorReadouts::UpdateCursorReadouts() {
    // Stays empty until own ship has a position, and the cursor boxes are then told that there is
    // no measurement.
    std::optional<RangeBearing> way;
    if (in_.ship.OwnShipPlaced)
        way = MeasureLine({in_.ship.OwnShipGeo, in_.interaction.CursorGeo}, in_.state.cursor_units.relative, in_.ship);
    cursor_->ShowBearingDistance(way);
    slave_cursor_->ShowBearingDistance(way);
    ShowBearingTool();
    // The 0 never reaches a panel: way is empty only when own ship is not placed, and
    // ShowTimeAndApproach then hides both panels.
    ShowTimeAndApproach(way ? way->distance : 0);
    for (MarkerPanel& marker : markers_) marker.Refresh();
}

void CursorReadouts::ShowBearingTool() {
    const InteractionState& interaction = in_.interaction;
    const bool on = interaction.bearing_mode;
    const bool entering = in_.state.form == BearingPanelForm::kEntry;
    SetShown(*line_, on && !entering);
    SetShown(*entry_, on && entering);
    // The area pick hint comes first and shows whether or not the bearing tool is on or hints are
    // enabled. The button hint needs both, and gives way to a pending event mark.
    if (interaction.AreaPickOn && interaction.AreaPickHint) {
        hint_.ShowAreaPick();
        SetShown(hint_, true);
    } else {
        hint_.ShowBearingButtons(interaction.EblOriginSet && !entering ? "WP 2" : "Target");
        SetShown(hint_, on && in_.settings.hints && !interaction.EventMarkPending);
    }
    // The boxes are already hidden by now, so with the tool off there is nothing left to fill in.
    if (!on) return;
    // The entry form has its own box; the line box is hidden and needs no new figures.
    if (entering) return entry_->Refresh();

    const std::optional<GeoSegment> line = in_.tool.Line();
    line_->SetLarge(in_.state.form == BearingPanelForm::kLarge);
    line_->ShowBearingDistance(line ? std::optional(MeasureLine(*line, in_.state.ebl_units.relative, in_.ship))
                                    : std::nullopt);
    std::optional<ColourRole> colour;
    // Tested in this order so that red for a pending event mark wins over the colour for following
    // the pointer. With neither, the empty value goes to the box.
    if (in_.tool.FollowsPointer()) colour = ColourRole::kMarinerInfo;
    if (interaction.EventMarkPending) colour = ColourRole::kRed;
    line_->Highlight(colour);
}

void CursorReadouts::ShowTimeAndApproach(double miles) {
    const OwnShipState& ship = in_.ship;
    // The speed must be above the limit, so exactly 1 knot shows neither panel and the division
    // below never meets a zero speed.
    const bool shown = in_.interaction.bearing_mode && ship.OwnShipPlaced && ship.Sog > kSteerageKnots;
    // Closest approach needs the line to start at own ship. With another origin the ETA panel
    // shows instead, whatever the setting says.
    const bool approach = in_.settings.show_bearing_cpa && !in_.interaction.EblOriginSet;
    if (shown && approach) {
        cpa_.ShowApproach(ComputeCpaTcpa({ship.OwnShipGeo, ship.Cog, ship.Sog}, {in_.interaction.CursorGeo}));
    } else if (shown) {
        // For example, 12 miles at 8 knots is 1.5 hours, so the arrival is 5400 seconds after the
        // present zone time. With a separate origin the panel shows the duration instead of a
        // clock time.
        const double hours = miles / ship.Sog;
        const QDateTime arrival =
            ZoneTimeNow(in_.clock, in_.settings.time_zone).addSecs(Truncate(hours * kSecondsPerHour));
        const QString eta = arrival.isValid() ? "ETA: " + arrival.toString("HH:mm") : QString("---");
        eta_.ShowTime(in_.interaction.EblOriginSet ? PassageTimeText(hours) : eta);
    }
    // Shown after the figures are set, so a panel does not appear with old ones. At most one of
    // the two is visible.
    SetShown(eta_, shown && !approach);
    SetShown(cpa_, shown && approach);
}

}  // namespace kestrova
