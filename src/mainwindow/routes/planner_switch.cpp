/*
 * Exchanges routes with the planner in both directions. Outwards, sbPlotwellClick ends the
 * editing, hands over the route library, brings the planner up and writes what happened under the
 * button. Inwards, ApplyExchangedRoute takes the monitored route out of service, and FillBuffers
 * then loads the named routes into the two buffers. A loaded route is activated only after its
 * danger check: waiting_ remembers its id until OnRouteChecked is called for that buffer.
 */
#include "mainwindow/routes/planner_switch.h"

#include <QLabel>
#include <QPushButton>

#include "core/state/interaction_state.h"
#include "core/state/route_buffers.h"
#include "links/kinder_manager.h"
#include "mainwindow/frame/side_panel.h"
#include "mainwindow/routes/route_commands.h"
#include "navigation/routes/route_activation.h"
#include "platform/prompts.h"
#include "userdata/routes/route_store.h"
#include "userdata/store/user_database.h"
#include "widgets/controls/controls.h"

namespace kestrova {

PlannerSwitch::PlannerSwitch(Context context, SidePanel& side_panel)
    : context_(std::move(context)),
      button_(MakeButton("sbPlotwell", "Plotwell", "Switch to Plotwell")),
      outcome_(MakeLabel("txPlotwell", {})) {
    outcome_->setToolTip("What the last switch to Plotwell did");
    outcome_->setWordWrap(true);
    outcome_->hide();
    auto* panel = Named<QWidget>("PlotwellPanel");
    panel->setLayout(Column({button_, outcome_}));
    side_panel.Add(SideSlot::kPlanner, panel);
    // The planner's presence is read once, here; the panel does not follow a later change of
    // Installed.
    panel->setVisible(context_.link.Installed);
    connect(button_, &QPushButton::clicked, this, &PlannerSwitch::sbPlotwellClick);
}

void PlannerSwitch::EndRouteEdit() {
    RouteCommands& commands = context_.commands;
    if (commands.Tool() != RouteTool::kNone) commands.RtOkExecute();
    if (context_.hide_windows) context_.hide_windows();
}

void PlannerSwitch::sbPlotwellClick() {
    KinderManager& link = context_.link;
    if (!link.Installed) return;
    const RouteTool tool = context_.commands.Tool();
    const bool placing = (tool == RouteTool::kEdit && context_.interaction.MovedPointIndex >= 0) ||
                         ((tool == RouteTool::kDraw || tool == RouteTool::kDrawOn) &&
                          context_.routes.EditRoute().provisional.has_value());
    if (placing) {
        context_.prompts.Tell(PromptIcon::Error, "Error",
                              "Place the waypoint being edited before switching to Plotwell.");
    }
    // Editing ends before the library is handed over, so that the exchange does not run with a
    // route tool still at work.
    EndRouteEdit();
    const bool synced = link.SyncRouteLibrary();
    // Each error is taken right after the call that failed, before the next call on the link. A
    // failed handover does not stop the switch; the outcome line names both results.
    if (!synced) context_.prompts.Tell(PromptIcon::Error, "Error", link.TakeLastError());
    const bool switched = link.SwitchToPlanner();
    if (!switched) context_.prompts.Tell(PromptIcon::Error, "Error", link.TakeLastError());

    // The planner is another program: without a word here the operator cannot tell that anything happened.
    QString outcome = synced ? "Routes handed over" : "Not every route handed over";
    if (!switched) {
        outcome += ", Plotwell not reached";
    } else {
        outcome += link.WindowFound ? ", Plotwell shown" : ", Plotwell starting";
    }
    // Gives a line such as "14:05 Routes handed over, Plotwell shown".
    if (context_.now) outcome = context_.now().toString(u"HH:mm") + ' ' + outcome;
    outcome_->setText(outcome);
    outcome_->show();
}

QString PlannerSwitch::Outcome() const {
    // The label stays hidden until the first switch, so an empty string means that none has been
    // made.
    return outcome_->isHidden() ? QString() : outcome_->text();
}

void PlannerSwitch::ApplyExchangedRoute(const QString& primary_label, const QString& secondary_label,
                                        std::optional<RouteExtent> extent) {
    if (!context_.link.Installed) return;
    EndRouteEdit();
    // Routes still waiting from an earlier exchange are forgotten, so that a check ending late
    // does not activate them.
    waiting_ = {};
    // The buffers are filled from the callback, not straight after the call. The labels and the
    // extent are captured by value because the arguments may be gone by then.
    context_.activation.DeactivateRoute(
        [this, primary_label, secondary_label, extent] { FillBuffers(primary_label, secondary_label, extent); });
}

void PlannerSwitch::FillBuffers(const QString& primary_label, const QString& secondary_label,
                                std::optional<RouteExtent> extent) {
    RouteActivation& activation = context_.activation;
    RouteBuffers& routes = context_.routes;
    activation.ClearRoute(RouteSlot::kSecondary);

    // An id of 0 stands for a route that was not found; load refuses it. If the database gives no
    // list, both stay 0 and the bar is closed.
    std::int32_t primary = 0;
    std::int32_t secondary = 0;
    for (const UserObjectRecord& route :
         context_.database.Objects(ObjectKind::kRoute).value_or(std::vector<UserObjectRecord>())) {
        const QString label = MakeRouteLabel(route.id, route.name);
        // Where several stored routes carry the same label, the last one listed is used. If both
        // labels are the same, the route goes to the primary buffer only.
        if (!primary_label.isEmpty() && label == primary_label) {
            primary = route.id;
        } else if (!secondary_label.isEmpty() && label == secondary_label) {
            secondary = route.id;
        }
    }
    // Loaded unchecked, a route from the planner is checked for dangers before it is put into service.
    const auto load = [&](RouteSlot slot, std::int32_t id) {
        if (id == 0 || id == kTemporaryRouteId) return false;
        R_typ& route = routes.Route(slot);
        if (!context_.store.Load(route, id)) return false;
        // Marked before ActivateWhenChecked asks about the check.
        route.check_pending = true;
        ActivateWhenChecked(slot);
        return true;
    };
    const bool has_primary = load(RouteSlot::kPrimary, primary);
    load(RouteSlot::kSecondary, secondary);

    RouteCommands& commands = context_.commands;
    if (!has_primary) {
        commands.CloseBar();
        return;
    }
    commands.SelectBuffer(RouteSlot::kPrimary);
    commands.ShowBar();
    // An extent without width or without height is no area to show, so the chart then stays where
    // it is.
    if (extent && extent->smallest.La != extent->largest.La && extent->smallest.Fi != extent->largest.Fi &&
        context_.show_extent) {
        context_.show_extent(*extent);
    }
}

void PlannerSwitch::ActivateWhenChecked(RouteSlot slot) {
    const R_typ& route = context_.routes.Route(slot);
    std::int32_t& waiting = waiting_[slot == RouteSlot::kPrimary ? 0 : 1];
    // The id is noted before the question, so that a route not yet checked is already waiting when
    // OnRouteChecked comes.
    waiting = route.id;
    // Without an is_checked function there is nothing to wait for, and the route is activated at
    // once.
    if (context_.is_checked && !context_.is_checked(slot)) return;
    // Cleared first, so that a call of OnRouteChecked during the activation finds nothing waiting.
    waiting = 0;
    context_.activation.ActivateRoute(slot);
}

void PlannerSwitch::OnRouteChecked(RouteSlot slot) {
    std::int32_t& waiting = waiting_[slot == RouteSlot::kPrimary ? 0 : 1];
    // Another route in the buffer since: it was put into service by whoever brought it.
    if (waiting == 0 || context_.routes.Route(slot).id != waiting) {
        waiting = 0;
        return;
    }
    // The check is asked about once more, since the route may have changed while it ran; if it
    // does not count for the route as it is now, the id goes on waiting.
    ActivateWhenChecked(slot);
}

}  // namespace kestrova
