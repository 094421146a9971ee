#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include "core/language/language_file.h"
#include "core/settings/settings.h"
#include "core/startup/program_state.h"
#include "core/state/requests.h"
#include "mainwindow/commands/colour_switch.h"
#include "mainwindow/commands/tool_bar.h"
#include "mainwindow/commands/tool_states.h"
#include "mainwindow/panels/key_help_panel.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

TEST(CommandsTest, ACommandShowsOnBothBarsOnceBoundAndOnlyWhileAvailable) {
    CommandTable commands;
    ToolBar top(commands, Qt::Horizontal, nullptr);
    ToolBar left(commands, Qt::Vertical, nullptr);
    auto* button = top.findChild<QAbstractButton*>("AisBtn");
    auto* twin = left.findChild<QAbstractButton*>("AisBtn2");
    EXPECT_TRUE(button->isHidden() && twin->isHidden());

    QString calls;
    commands.BindToggle(Command::kAis, [&](bool down) { calls += down ? 'D' : 'U'; });
    commands.BindRightClick(Command::kAis, [&] { calls += 'R'; });
    EXPECT_FALSE(button->isHidden() || twin->isHidden());
    button->click();
    twin->click();
    QTest::mouseClick(twin, Qt::RightButton);
    commands.SetDown(Command::kAis, true);
    commands.Execute(Command::kAis);
    commands.SetAvailable(Command::kAis, false);
    commands.Execute(Command::kAis);
    EXPECT_EQ(calls, "DURU");
    EXPECT_TRUE(button->isHidden());
}

TEST(CommandsTest, AChoiceStopsAtItsEndsAndShowsItsEntry) {
    CommandTable commands;
    std::vector<int> chosen;
    commands.BindChoice(Command::kDaylight, [&](int index) { chosen.push_back(index); });
    commands.Choose(Command::kDaylight, 3);
    commands.Choose(Command::kDaylight, -1);
    commands.Action(Command::kDaylight)->menu()->actions()[1]->trigger();
    EXPECT_THAT(chosen, testing::ElementsAre(2, 0, 1));
    EXPECT_EQ(commands.Action(Command::kDaylight)->text(), "Dusk");
}

QStringList Disabled(const RouteBarFacts& facts) {
    QStringList names;
    for (const auto& [name, enabled] : RouteBarStates(facts)) {
        if (!enabled) names << name;
    }
    return names;
}

// Before the ports are open the display and the keyboard are sent nothing; the start-up applies the stored scheme.
TEST(ColourSwitchTest, DayDuskAndNightWaitForTheDevices) {
    ProgramState program;
    const auto settings = std::make_unique<Settings>();
    Requests requests;
    ChartColours colours;
    ColourSwitch colour_switch(program, *settings, requests, colours);
    std::vector<ColourScheme> chosen;
    QObject::connect(&colour_switch, &ColourSwitch::SchemeChosen,
                     [&chosen](ColourScheme scheme) { chosen.push_back(scheme); });

    colour_switch.DaylightChange(2);
    EXPECT_TRUE(chosen.empty());
    EXPECT_FALSE(requests.ColourSchemeChanged.Take());
    EXPECT_EQ(settings->daylight, 0);

    program.DevicesReady = true;
    colour_switch.DaylightChange(2);
    EXPECT_EQ(chosen, std::vector{ColourScheme::kNight});
    EXPECT_TRUE(requests.ColourSchemeChanged.Take());
    EXPECT_EQ(settings->daylight, 2);
}

TEST(ToolStatesTest, TheRouteBarFollowsTheRoute) {
    using Route = RouteBarFacts::Route;
    using testing::UnorderedElementsAre;
    EXPECT_THAT(Disabled({.route = Route::kShown,
                          .has_id = true,
                          .temporary = true,
                          .can_undo = true,
                          .generation_available = true}),
                UnorderedElementsAre("btnDelRt", "btnCopyRt", "btnDrawPlusRt"));
    EXPECT_THAT(Disabled({.route = Route::kShown,
                          .has_id = true,
                          .can_undo = true,
                          .track_steering = true,
                          .generation_available = true}),
                UnorderedElementsAre("btnRx", "btnAddRt"));
    const QStringList drawing =
        Disabled({.route = Route::kBeingDrawn, .tool = RouteBarFacts::Tool::kDraw, .ObjectEditActive = true});
    EXPECT_EQ(drawing.size(), RouteBarStates({}).size() - 2);
    EXPECT_FALSE(drawing.contains("btnCalcRt") || drawing.contains("btnDrawRt"));
}

TEST(ToolStatesTest, TheRouteGeneratorHoldsTheRouteWhileItsWindowIsOpen) {
    using Route = RouteBarFacts::Route;
    using Tool = RouteBarFacts::Tool;
    const RouteBarFacts shown{.route = Route::kShown, .has_id = true, .generation_available = true};
    EXPECT_FALSE(Disabled(shown).contains("btnCRoutes"));
    RouteBarFacts generating = shown;
    generating.generation_shown = true;
    EXPECT_THAT(Disabled(generating), testing::IsSupersetOf({"btnDelRt", "btnPickRt", "btnDrawRt", "btnSar"}));
    EXPECT_FALSE(Disabled(generating).contains("btnCRoutes"));

    // Without a chart database to plan on, or while a stored route is being picked, there is nothing to generate.
    EXPECT_TRUE(Disabled({.route = Route::kShown, .has_id = true}).contains("btnCRoutes"));
    EXPECT_TRUE(Disabled({.tool = Tool::kDelete, .ObjectEditActive = true, .generation_available = true})
                    .contains("btnCRoutes"));
    EXPECT_TRUE(Disabled({.route = Route::kBeingDrawn,
                          .has_id = true,
                          .tool = Tool::kDraw,
                          .ObjectEditActive = true,
                          .generation_available = true})
                    .contains("btnCRoutes"));
}

TEST(KeyHelpTest, AKeyThatDoesNothingHereIsNotExplained) {
    const TempFolder home;
    home.AddShippedFiles();
    const LanguageFile file(home.Folder(), "english");
    CommandTable commands;
    PlainHost host;
    KeyHelpPanel help(host, commands);
    const auto explains_f3 = [&] {
        return std::ranges::any_of(help.findChildren<QLabel*>(),
                                   [](const QLabel* label) { return label->text() == "F3"; });
    };
    help.Fill(file);
    EXPECT_TRUE(explains_f3());
    help.LeaveOut(KeyHelpLine::kNameBase);
    help.Fill(file);
    EXPECT_FALSE(explains_f3());
}

}  // namespace
}  // namespace kestrova
