/*
 * Builds the settings page for the chart's look-ahead, own ship's display and her route. The
 * constructor hands the controls the settings fields that they edit, with a callback where another
 * part must hear of the change. The wheel-over distance has its own field, because it needs a
 * value for "none".
 */
#include "mainwindow/pages/boat_page.h"

#include "core/settings/settings.h"
#include "platform/text.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/number_field.h"

namespace kestrova {

BoatPage::BoatPage(Settings& settings) : SettingsPage("TabBoat", "Boat", settings) {
    constexpr int kSliderSteps = 10;
    const auto slider = [this](const Label& label, int& field) {
        // The lambdas refer to the settings field itself, not to this helper's parameter, so they
        // work after it has returned, for as long as the settings live.
        return Slider(
            label, kSliderSteps, [&field] { return field; }, [&field](int position) { field = position; });
    };
    const QStringList vectors =
        EntriesOf(kVectorMinutesChoices, [](int minutes) { return Format(" %d min.", minutes); });
    setLayout(Column({
        Form({{MakeCaption("txBoatOff", "Look ahead"),
               slider({"tbBoatOff", {}, "To show further ahead"}, settings.boat_off)},
              {MakeCaption("txBoatSens", "Chart change"),
               slider({"tbBoatSens", {}, "How frequent to change chart display"}, settings.boat_sens)}}),
        MakeSection(
            "gbBoatVector", "Own ship",
            Column({Row({MakeCaption("txBoatVector", "Vector"), Choice({"cbBoatVector"}, vectors, settings.boat_vector),
                         Switch({"ckCurvedVector", "ROT Curved ", "The vector follows the rate of turn"},
                                settings.curved_vector)}),
                    Switch({"ckShipsign", "Show ship symbol"}, settings.shipsign),
                    Switch({"ckShipoutline", "Ship outline / heading"}, settings.shipoutline),
                    Switch({"ckDeccaPos", "Decca", "The pointer's position in Decca lanes"}, settings.DeccaEnabled,
                           [this] { decca_switched(settings_.DeccaEnabled); })})),
        MakeSection("gbBoatRoute", "Route",
                    Form({{Switch({"ckRouteLane", "Show Route lanes"}, settings.show_route_lanes,
                                  [this] { ckRouteLaneClick(); })},
                          {Switch({"ckRouteActivate", "Auto route activate"}, settings.rt_activate)},
                          {MakeCaption("txWheelover", "Wheel-over"), MakeWheelOver()}})),
        kStretch,
    }));
}

QWidget* BoatPage::MakeWheelOver() {
    // One step below 0.00, which makes it the field's minimum. Qt shows the special text in place
    // of the minimum, so -0.01, stored as -1, reads as dashes.
    constexpr double kNone = -0.01;
    // The limit is kept in hundredths: 150 gives 1.50 NM. Dividing by 100.0 keeps the fraction
    // that an integer division would drop.
    auto* field = new NumberField("edWheelover", {kNone, settings_.tc_max_wol / 100.0, 2, 0, " NM"},
                                  "How far before a turn the wheel is put over");
    field->setSpecialValueText("------");
    OnRefresh([this, field] { field->SetScaled(settings_.wol_dist); });
    connect(field, &NumberField::Edited, this, [this, field] { udWheeloverChangingEx(field->Scaled()); });
    return field;
}

void BoatPage::udWheeloverChangingEx(int distance) {
    settings_.wol_dist = distance;
    NoteChange();
}

}  // namespace kestrova
