#include "apps/helmdeck/following_area.h"

#include "apps/helmdeck/chart_area.h"
#include "apps/helmdeck/watch_area.h"

namespace kestrova {

FollowingArea::FollowingArea(Console& console, ChartArea& chart, WatchArea& watch)
    : follower(console.settings, console.choices, console.ship, console.view, chart.system.main_view) {
    MapView& main_view = chart.system.main_view;
    MapView& second_view = chart.system.second_view;
    MainLoop& loop = console.loop;

    // Own ship is the views' reference only while the passes place her.
    loop.Add(Tick::kOwnShipPass, [&watch, &main_view, &second_view] {
        if (!watch.IsOwnShipPassSuspended()) return;
        main_view.ClearReferencePosition();
        second_view.ClearReferencePosition();
    });
    console.commands.BindToggle(Command::kAuto, [this](bool) { follower.UpdateNorthUp(); });
    loop.Add(OwnShipStep::kOrientation, [this] { follower.UpdateNorthUp(); });
    loop.Add(OwnShipStep::kLookAhead, [this, &console, &main_view, &second_view] {
        // A ship without a position is no reference: nothing is searched or drawn round 0 N 0 E.
        if (!console.ship.OwnShipPlaced) {
            main_view.ClearReferencePosition();
            second_view.ClearReferencePosition();
            return;
        }
        const ReferencePosition own = OwnShipReference(console.settings, console.ship, console.choices.follow_own_ship);
        main_view.SetReferencePosition(own);
        second_view.SetReferencePosition(own);
        highlight_.Update(console.ship.Sog, main_view.DangerCheck());
    });
    loop.Add(Second::kLookAheadView, [&console, &second_view] {
        if (!console.view.MiniViewOverview) FollowInLookAheadView(second_view, console.ship);
    });
    loop.Add(Hourly::kChartDisplay, [&chart] { chart.display.ApplyChartDisplaySettings(); });

    chart.keys.Bind(Qt::Key_S, [&console, &watch, &main_view] {
        watch.sources.ToggleManualPosition(main_view.GetViewState().centre);
        console.requests.SensorChoiceRequest.Set();
    });
    // The mark of a manual position comes and goes with the panel.
    QObject::connect(&watch.sources, &SourceSelector::DeadReckoningChanged, &watch,
                     [&console] { console.requests.RedrawPending.Set(); });
}

}  // namespace kestrova
