/*
 * Puts named routes from the store into the two route buffers and checks what the switch to the
 * planner reports. The fixture wires the switch to working buffers, monitoring and route commands,
 * but answers the danger check and the time of day itself and records prompts instead of showing
 * them. The tests hand over route labels or click the switch, then read the buffers, the prompts
 * and the outcome text.
 */
#include "mainwindow/routes/planner_switch.h"

#include <QFile>

#include "../../userdata/user_data_fixture.h"
#include "alerts/alarm_manager.h"
#include "core/state/device_state.h"
#include "core/state/own_ship_state.h"
#include "links/kinder_manager.h"
#include "mainwindow/frame/side_panel.h"
#include "mainwindow/routes/route_commands.h"
#include "navigation/routes/route_activation.h"
#include "navigation/routes/route_monitor.h"

namespace kestrova {
namespace {

/// The planner's active routes put into the buffers, with the route check answered by the test.
class PlannerSwitchTest : public UserDataTest {
protected:
    // The body runs after the members below are built, so a member that reads the setting during
    // its own construction sees the earlier value.
    PlannerSwitchTest() { settings.rt_activate = true; }

    /// A planner's program file: it does nothing, but it is there.
    QString MakeProgram() const {
        const QString path = folder.Write("plotwell", "#!/bin/sh\n");
        // This replaces the whole permission set, so the owner loses write access. The file can
        // still be removed later, as that needs write access to the folder, not to the file.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        return path;
    }

    std::int32_t Route(const QString& name, double latitude) {
        return data.routes.Create({At(latitude, 5), At(latitude + 0.1, 5.1), At(latitude + 0.2, 5.1)}, name).value();
    }
    // The switch takes labels, not ids, so the label is made from the name as stored. The id must
    // exist, since the record found is dereferenced.
    QString Label(std::int32_t id) { return MakeRouteLabel(id, database.Object(ObjectKind::kRoute, id)->name); }

    // Order matters from here on: members are built from top to bottom and many take references to
    // earlier ones, so none may move above what it uses.
    RouteBuffers routes;
    InteractionState interaction;
    Requests requests;
    RecordedPrompts prompts;
    MessageTexts texts;
    OwnShipState ship;
    DeviceState devices;
    EditingContext context{data, routes, interaction, settings, requests, clock, prompts, texts};
    AlarmManager alerts{clock, settings};
    RouteMonitor monitor{ship, devices, settings, clock, routes, requests, alerts};
    RouteActivation activation{folder.Folder(), settings, routes, requests, data.routes, monitor, prompts, texts};
    RouteCommands commands{context, activation, folder.Folder()};
    const QString planner_program_ = MakeProgram();
    // The callback for exchanged routes is left empty; the tests call the planner's
    // ApplyExchangedRoute themselves.
    KinderManager link{{.database = database,
                        .routes = routes,
                        .settings = settings,
                        .folder = folder.Folder(),
                        .planner = {.program = planner_program_},
                        .prompts = prompts,
                        .apply_exchanged_route = {},
                        .report_error = {}}};
    // Reading a slot that was never set inserts false, so a route counts as unchecked until a test
    // says otherwise.
    std::map<RouteSlot, bool> checked;
    SidePanel side_panel{nullptr};
    // The fixed time gives the 14:05 at the head of the outcome texts.
    PlannerSwitch planner{{.link = link,
                           .commands = commands,
                           .activation = activation,
                           .store = data.routes,
                           .database = database,
                           .routes = routes,
                           .interaction = interaction,
                           .prompts = prompts,
                           .hide_windows = {},
                           .show_extent = {},
                           .is_checked = [this](RouteSlot slot) { return checked[slot]; },
                           .now = [] { return QTime(14, 5); }},
                          side_panel};
};

TEST_F(PlannerSwitchTest, TheNamedRoutesFillTheBuffersAndGoIntoServiceOnceChecked) {
    const std::int32_t alpha = Route("Alpha", 60);
    const std::int32_t bravo = Route("Bravo", 61);
    // Bravo was created second but is named first: the buffers follow the order of the arguments,
    // not that of the ids.
    planner.ApplyExchangedRoute(Label(bravo), Label(alpha), std::nullopt);
    EXPECT_EQ(routes.PrimaryRoute.id, bravo);
    EXPECT_EQ(routes.SecondaryRoute.id, alpha);
    EXPECT_EQ(routes.current, RouteSlot::kPrimary);
    EXPECT_TRUE(commands.IsBarShown());
    EXPECT_FALSE(routes.monitoring.RouteMonitoringOn) << "not before its danger check";

    // Changing the answer sends no signal, so monitoring starts on the OnRouteChecked call that
    // follows.
    checked[RouteSlot::kPrimary] = true;
    planner.OnRouteChecked(RouteSlot::kPrimary);
    EXPECT_TRUE(routes.monitoring.RouteMonitoringOn);
}

TEST_F(PlannerSwitchTest, EqualLabelsMakeOnlyThePrimaryAndAnUnknownOneEmptiesBoth) {
    const std::int32_t alpha = Route("Alpha", 60);
    planner.ApplyExchangedRoute(Label(alpha), Label(alpha), std::nullopt);
    EXPECT_EQ(routes.PrimaryRoute.id, alpha);
    EXPECT_EQ(routes.SecondaryRoute.id, 0);

    // The label has the right form but names no stored route. Alpha, left in the primary buffer by
    // the call before, must go too; an id of 0 marks an empty buffer.
    planner.ApplyExchangedRoute("Nowhere (99)", "", std::nullopt);
    EXPECT_EQ(routes.PrimaryRoute.id, 0);
    EXPECT_EQ(routes.SecondaryRoute.id, 0);
    EXPECT_FALSE(commands.IsBarShown());
}

TEST_F(PlannerSwitchTest, AMonitoredRouteIsGivenUpOnlyWithTheOperatorsConsent) {
    const std::int32_t alpha = Route("Alpha", 60);
    const std::int32_t bravo = Route("Bravo", 61);
    // With the check answered beforehand, the route goes into service within ApplyExchangedRoute,
    // without a call to OnRouteChecked.
    checked[RouteSlot::kPrimary] = true;
    planner.ApplyExchangedRoute(Label(alpha), "", std::nullopt);
    ASSERT_TRUE(routes.monitoring.RouteMonitoringOn);

    // The exchange waits for the answer to this prompt: No keeps Alpha and its monitoring, and the
    // same request answered with Yes brings in Bravo.
    planner.ApplyExchangedRoute(Label(bravo), "", std::nullopt);
    ASSERT_EQ(prompts.shown.size(), 1u);
    prompts.Answer(PromptAnswer::No);
    EXPECT_EQ(routes.PrimaryRoute.id, alpha);
    EXPECT_TRUE(routes.monitoring.RouteMonitoringOn);

    planner.ApplyExchangedRoute(Label(bravo), "", std::nullopt);
    prompts.Answer(PromptAnswer::Yes);
    EXPECT_EQ(routes.PrimaryRoute.id, bravo);
}

TEST_F(PlannerSwitchTest, PlacingAWaypointIsRefusedWithABoxAndTheSwitchGoesOn) {
    settings.plotwell_route_folder = folder.Path();
    const std::int32_t alpha = Route("Alpha", 60);
    commands.RtDrawExecute();
    // A provisional waypoint on the route being drawn is what the switch objects to. It still
    // drops the tool, writes the library and starts the planner.
    routes.EditRoute().provisional = WP_typ{.Pos = At(60, 5)};
    planner.sbPlotwellClick();
    ASSERT_FALSE(prompts.shown.empty());
    EXPECT_EQ(prompts.shown[0].text, "Place the waypoint being edited before switching to Plotwell.");
    EXPECT_EQ(commands.Tool(), RouteTool::kNone);
    EXPECT_TRUE(QFile::exists(folder.Path(MakeRouteFileName(Label(alpha))))) << "the library was written all the same";
    EXPECT_EQ(planner.Outcome(), "14:05 Routes handed over, Plotwell starting");
}

TEST_F(PlannerSwitchTest, TheSwitchSaysWhatItDidAndWhatFailed) {
    EXPECT_EQ(planner.Outcome(), "") << "before the first switch";
    // Two independent failures: the folder cannot take the route files, and the program is gone.
    // The first must not keep the second step from being tried, so both appear in the outcome.
    settings.plotwell_route_folder = folder.Path("no/such/folder");
    QFile::remove(planner_program_);
    planner.sbPlotwellClick();
    EXPECT_EQ(planner.Outcome(), "14:05 Not every route handed over, Plotwell not reached");
    EXPECT_EQ(prompts.shown.size(), 2U) << "each failure has its box";
}

}  // namespace
}  // namespace kestrova
