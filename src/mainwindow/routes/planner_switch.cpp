#include "mainwindow/routes/planner_switch.h"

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
    : context_(std::move(context)), button_(MakeButton("sbPlotwell", "Plotwell", "Switch to Plotwell")) {
    auto* panel = Named<QWidget>("PlotwellPanel");
    panel->setLayout(Row({button_}));
    side_panel.Add(SideSlot::kPlanner, panel);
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
                          context_.routes.CurrentRoute().provisional.has_value());
    if (placing) {
        context_.prompts.Tell(PromptIcon::Error, "Error",
                              "Place the waypoint being edited before switching to Plotwell.");
    }
    EndRouteEdit();
    if (!link.SyncRouteLibrary()) context_.prompts.Tell(PromptIcon::Error, "Error", link.TakeLastError());
    if (!link.SwitchToPlanner()) context_.prompts.Tell(PromptIcon::Error, "Error", link.TakeLastError());
}

void PlannerSwitch::ApplyExchangedRoute(const QString& primary_label, const QString& secondary_label,
                                        std::optional<RouteExtent> extent) {
    if (!context_.link.Installed) return;
    EndRouteEdit();
    context_.activation.DeactivateRoute(
        [this, primary_label, secondary_label, extent] { FillBuffers(primary_label, secondary_label, extent); });
}

void PlannerSwitch::FillBuffers(const QString& primary_label, const QString& secondary_label,
                                std::optional<RouteExtent> extent) {
    RouteActivation& activation = context_.activation;
    RouteBuffers& routes = context_.routes;
    activation.ClearRoute(RouteSlot::kSecondary);

    std::int32_t primary = 0;
    std::int32_t secondary = 0;
    for (const UserObjectRecord& route :
         context_.database.Objects(ObjectKind::kRoute).value_or(std::vector<UserObjectRecord>())) {
        const QString label = MakeRouteLabel(route.id, route.name);
        if (!primary_label.isEmpty() && label == primary_label) {
            primary = route.id;
        } else if (!secondary_label.isEmpty() && label == secondary_label) {
            secondary = route.id;
        }
    }
    // Loaded unchecked, a route from the planner is checked for dangers before it can be monitored.
    const auto load = [&](RouteSlot slot, std::int32_t id) {
        if (id == 0 || id == kTemporaryRouteId) return false;
        R_typ& route = routes.Route(slot);
        if (!context_.store.Load(route, id)) return false;
        route.check_pending = true;
        activation.ActivateRoute(slot);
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
    if (extent && extent->smallest.La != extent->largest.La && extent->smallest.Fi != extent->largest.Fi &&
        context_.show_extent) {
        context_.show_extent(*extent);
    }
}

}  // namespace kestrova
