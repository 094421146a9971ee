/*
 * Shows the check between two chosen waypoints: while both are set and the last one exists in the
 * primary route, it asks CheckLegs for both arrivals, the distance and the time, and writes them
 * into labels. The speed lives in the shared RouteBuffers, not here, so the field and the
 * calculation meet through EtaCheckSpeed.
 */
#include "mainwindow/panels/leg_check_panel.h"

#include "navigation/routes/eta_rows.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/number_field.h"

namespace kestrova {

LegCheckPanel::LegCheckPanel(PanelHost& host, RouteBuffers& routes, const Settings& settings, const Clock& clock)
    : FloatingPanel(host, "pnChkWp"),
      routes_(routes),
      settings_(settings),
      clock_(clock),
      first_(MakeLabel("txChkWp3")),
      last_(MakeLabel("txChkWp4")),
      first_eta_(MakeLabel("txChkWp5", {}, TextStyle::kStrong)),
      last_eta_(MakeLabel("txChkWp6", {}, TextStyle::kStrong)),
      time_(MakeLabel("txChkWp7", {}, TextStyle::kStrong)),
      distance_(MakeLabel("txChkWp8", {}, TextStyle::kStrong)),
      speed_(new NumberField("edChkWp", {.minimum = 0.1, .maximum = 100, .decimals = 1, .unit = " kn"})) {
    speed_->setMinimumWidth(110);
    setLayout(Form({{MakeLabel("txChkWp1", "Leg check", TextStyle::kHeading)},
                    {first_, first_eta_},
                    {last_, last_eta_},
                    {MakeCaption("txChkWpDistance", "Distance"), distance_},
                    {MakeCaption("txChkWpTime", "Time"), time_},
                    {MakeCaption("txChkWpSpeed", "Speed"), speed_}}));

    connect(speed_, &NumberField::Edited, this, [this] { udChkWpChangingEx(speed_->Scaled()); });
}

void LegCheckPanel::udChkWpChangingEx(int tenths) {
    // Stored before the refresh, since the check is worked out from the buffers; 12.5 kn is stored
    // as 125. The signal goes out last, when the buffers already hold the new speed.
    routes_.EtaCheckSpeed = tenths;
    UpdateRouteLegPanel();
    Q_EMIT SpeedChanged();
}

void LegCheckPanel::UpdateRouteLegPanel() {
    const bool set = EtaToolIsSet(routes_) && routes_.PrimaryRoute.Has(routes_.EtaCheckLast);
    if (set) {
        const LegCheck check = CheckLegs(routes_, settings_, clock_.UtcSeconds());
        // Waypoint indices count from 0 and the labels from 1, so index 4 reads WP5.
        first_->setText(Format("WP%d", routes_.EtaCheckFirst + 1));
        last_->setText(Format("WP%d", routes_.EtaCheckLast + 1));
        first_eta_->setText(check.first_eta);
        last_eta_->setText(check.last_eta);
        distance_->setText(check.distance);
        time_->setText(check.time);
        speed_->SetScaled(routes_.EtaCheckSpeed);
    }
    // The two are equal just when the panel's state is out of date, so setVisible is called on a
    // change only.
    if (set == isHidden()) setVisible(set);
}

}  // namespace kestrova
