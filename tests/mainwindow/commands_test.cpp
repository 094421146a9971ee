/*
 * Binds handlers to commands in a CommandTable and checks the tool bars built over it: both bars
 * show the same commands and share their state, and a button without room becomes an entry of the
 * More menu. The other tests stand apart: an editing bar that breaks into columns, a colour switch
 * that waits for the devices, the route buttons that RouteBarStates enables for a set of facts,
 * and a key help panel that is filled anew. Layouts are activated, or events processed, before
 * geometry or pictures are read, since Qt otherwise puts that work off.
 */
#include <QAbstractButton>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <cstring>

#include "core/language/language_file.h"
#include "core/settings/settings.h"
#include "core/startup/program_state.h"
#include "core/state/requests.h"
#include "mainwindow/commands/colour_switch.h"
#include "mainwindow/commands/editing_bar.h"
#include "mainwindow/commands/tool_bar.h"
#include "mainwindow/commands/tool_states.h"
#include "mainwindow/panels/key_help_panel.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

// The letters trace the shared state. The click on the top bar puts the command down (D), the one
// on its twin lifts it again (U), and the right click adds R. SetDown changes the state without
// calling the handler, so the Execute after it lifts the command (U). Once the command is
// unavailable, Execute does nothing.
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

// There are three entries, so 3 is held at 2 and -1 at 0, and the handler gets the index after
// that. Triggering an entry of the menu takes the same path as Choose.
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

/// Every command that is bound has a place on a bar of that length: a button wholly on the bar, or an entry of the
/// More button's menu. Returns the names of those in the menu.
QStringList PlacesOfEveryCommand(ToolBar& bar, int length) {
    // The layout would otherwise wait for the event loop, and the geometry read below would be
    // that of the old length.
    bar.layout()->activate();
    QStringList in_menu;
    const QList<QAction*> overflow = bar.Overflow();
    for (const CommandSpec& spec : CommandSpecs()) {
        // The left bar's buttons carry a 2 after the name, while the actions, shared by both bars,
        // keep the plain name.
        const QString name = QString(spec.name) + (bar.objectName() == "ToolBar2" ? "2" : "");
        const auto* button = bar.findChild<QAbstractButton*>(name);
        if (!button) {
            // An ASSERT cannot be used in a function that returns a value, so the failure is noted
            // and the missing button passed over before it is used.
            ADD_FAILURE() << "no button " << name.toStdString();
            continue;
        }
        const bool on_bar = button->isVisibleTo(&bar) && bar.rect().contains(button->geometry());
        const bool listed =
            std::ranges::any_of(overflow, [&](const QAction* action) { return action->objectName() == spec.name; });
        // The two must differ: a command in both places fails here just as one in neither does.
        EXPECT_NE(on_bar, listed) << name.toStdString() << " at " << length;
        if (listed) in_menu << spec.name;
    }
    const auto* more = bar.findChild<QAbstractButton*>(bar.objectName() == "ToolBar2" ? "MoreBtn2" : "MoreBtn");
    EXPECT_EQ(!in_menu.isEmpty(), more->isVisibleTo(&bar) && bar.rect().contains(more->geometry()));
    return in_menu;
}

/// Both bars in one window that is shown: the left one this high, the top one this wide.
struct BothBars {
    BothBars(CommandTable& commands, int left_height, int top_width)
        : left(commands, Qt::Vertical, &form), top(commands, Qt::Horizontal, &form) {
        form.show();
        left.resize(108, left_height);
        top.resize(top_width, 52);
    }

    // The form must stay first. Members are destroyed from the last to the first, so the bars
    // leave their parent before it goes; a form destroyed earlier would delete its children, which
    // are not on the heap by themselves.
    QWidget form;
    ToolBar left;
    ToolBar top;
};

TEST(CommandsTest, ACommandWithoutRoomOnTheBarIsInItsMoreMenu) {
    CommandTable commands;
    QStringList calls;
    for (const CommandSpec& spec : CommandSpecs()) {
        // The handler keeps a reference to spec, so the entries of CommandSpecs() have to stay in
        // place after the loop.
        commands.Bind(spec.command, [&calls, &spec] { calls << spec.name; });
    }
    BothBars bars(commands, 1080, 1280);
    ToolBar& left = bars.left;
    ToolBar& top = bars.top;
    EXPECT_THAT(PlacesOfEveryCommand(left, 1080), testing::IsEmpty());
    EXPECT_THAT(PlacesOfEveryCommand(top, 1280), testing::IsEmpty());

    left.resize(108, 720);
    const QStringList in_menu = PlacesOfEveryCommand(left, 720);
    // The last entry is taken from the list further down, which an empty one does not have.
    ASSERT_THAT(in_menu, testing::Not(testing::IsEmpty()));
    // Those that a short bar can best do without go first.
    EXPECT_TRUE(std::ranges::all_of(in_menu, [](const QString& name) {
        return std::ranges::find_if(CommandSpecs(), [&](const CommandSpec& spec) { return name == spec.name; })
            ->optional;
    })) << in_menu.join(' ').toStdString();
    // The menu's names were gathered in the order of CommandSpecs(), so this also shows that the
    // last entry of the overflow is the last of them in that order. The joined text equals one
    // name only if exactly one handler ran.
    left.Overflow().back()->trigger();
    EXPECT_EQ(calls.join(' '), in_menu.back());

    left.resize(108, 400);
    EXPECT_GT(PlacesOfEveryCommand(left, 400).size(), in_menu.size());
    top.resize(900, 52);
    EXPECT_THAT(PlacesOfEveryCommand(top, 900), testing::Not(testing::IsEmpty()));
    left.resize(108, 1080);
    EXPECT_THAT(PlacesOfEveryCommand(left, 1080), testing::IsEmpty()) << "with room again, all are on the bar";
}

TEST(CommandsTest, TheCaptionsOnTheTopBarLeaveAGapBetweenNeighbours) {
    CommandTable commands;
    for (const CommandSpec& spec : CommandSpecs()) commands.Bind(spec.command, [] {});
    BothBars bars(commands, 1080, 1280);
    QApplication::processEvents();
    int looked_at = 0;
    for (const CommandSpec& spec : CommandSpecs()) {
        auto* button = bars.top.findChild<QAbstractButton*>(spec.name);
        // Captions of fewer than seven letters are passed over, as are figures and buttons that
        // are not on the bar.
        if (spec.kind == CommandKind::kFigure || std::strlen(spec.caption) < 7 || !button || !button->isVisible())
            continue;
        const QImage picture = button->grab().toImage();
        // Below the glyph, the first and last columns are as they are beside it: the button's ground or its edge.
        for (const int x : {0, picture.width() - 1}) {
            // Row 14, beside the glyph, serves as the sample for its column. A caption that
            // reaches the first or last column from row 28 down differs from it; the last four
            // rows are left out.
            for (int y = 28; y < picture.height() - 4; ++y) {
                EXPECT_EQ(picture.pixel(x, y), picture.pixel(x, 14))
                    << spec.name << " caption at column " << x << ", row " << y;
            }
        }
        ++looked_at;
    }
    // Without this count the test would pass even if each button had been passed over.
    EXPECT_GE(looked_at, 5) << "the long captions: Overview, Crossing, Approach...";
}

// Moved into the More menu, a command keeps its right click, and its entry the hint that says so.
TEST(CommandsTest, AnEntryOfTheMoreMenuTakesTheRightClickOfItsButton) {
    CommandTable commands;
    QStringList calls;
    for (const CommandSpec& spec : CommandSpecs()) {
        commands.Bind(spec.command, [&calls, &spec] { calls << QString("L ") + spec.name; });
        // Tide and Weather have nothing of their own for the right button.
        if (spec.command == Command::kTide || spec.command == Command::kWeather) continue;
        commands.BindRightClick(spec.command, [&calls, &spec] { calls << QString("R ") + spec.name; });
    }
    commands.SetHint(Command::kConning, "Conning panel. Right click: anchor layout");
    // Both bars are made short enough that the four commands asserted below are in the overflow of
    // each.
    BothBars bars(commands, 400, 700);
    ToolBar& left = bars.left;
    for (ToolBar* bar : {&left, &bars.top}) {
        SCOPED_TRACE(bar->objectName().toStdString());
        bar->layout()->activate();
        auto* menu = bar->findChild<QMenu*>(bar == &left ? "MoreMenu2" : "MoreMenu");
        ASSERT_TRUE(menu);
        EXPECT_THAT(bar->findChild<QAbstractButton*>(bar == &left ? "MoreBtn2" : "MoreBtn")->toolTip().toStdString(),
                    testing::HasSubstr("A right click on one does what it does on its button"));
        const QList<QAction*> entries = bar->Overflow();
        for (const Command command : {Command::kTide, Command::kWeather, Command::kConning, Command::kNavtex}) {
            ASSERT_TRUE(entries.contains(commands.Action(command)))
                << commands.Action(command)->objectName().toStdString();
        }
        for (QAction* entry : entries) {
            const QString name = entry->objectName();
            SCOPED_TRACE(name.toStdString());
            // The entries are tried one after another, so the calls of the one before must not
            // count for the next.
            calls.clear();
            menu->popup(bar->mapToGlobal(QPoint(0, 0)));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
            const QPoint place = menu->actionGeometry(entry).center();
            QTest::mouseClick(menu, Qt::RightButton, {}, place);
            // Tide and Weather have no right click bound, so nothing is called for them and the
            // menu stays open. It is then hidden by hand, so that the next popup starts from a
            // closed menu.
            const bool own = name != "btnTide" && name != "WeatherBtn";
            EXPECT_EQ(calls, own ? QStringList{"R " + name} : QStringList{});
            EXPECT_EQ(menu->isVisible(), !own) << "the menu closes once it has run the right click, as on a left one";
            menu->hide();
        }

        // The entry's hint is the button's.
        menu->popup(bar->mapToGlobal(QPoint(0, 0)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        const QPoint place = menu->actionGeometry(commands.Action(Command::kConning)).center();
        // The tool tip event is sent straight to the menu at the entry's centre, so the test need
        // not wait for a pointer to rest there.
        QHelpEvent help(QEvent::ToolTip, place, menu->mapToGlobal(place));
        QCoreApplication::sendEvent(menu, &help);
        EXPECT_EQ(QToolTip::text(), QString("Conning panel. Right click: anchor layout"));
        QToolTip::hideText();

        // The left button still gives the command itself.
        calls.clear();
        QTest::mouseClick(menu, Qt::LeftButton, {}, place);
        EXPECT_EQ(calls, QStringList{"L ConningBtn"});
        menu->hide();
    }
}

/// Groups of buttons as long as the route bar's.
class LongBar : public EditingBar {
public:
    // With the three groups of six below, the bar has twenty buttons, and a rule stands before
    // each of the three groups.
    static constexpr BarButton kBuffers[] = {{"btnA", "route-1", "", ""}, {"btnB", "route-2", "", ""}};
    static constexpr BarButton kGroups[3][6] = {{{"btnC", "draw", "C", ""},
                                                 {"btnD", "draw", "D", ""},
                                                 {"btnE", "draw", "E", ""},
                                                 {"btnF", "draw", "F", ""},
                                                 {"btnG", "draw", "G", ""},
                                                 {"btnH", "draw", "H", ""}},
                                                {{"btnI", "draw", "I", ""},
                                                 {"btnJ", "draw", "J", ""},
                                                 {"btnK", "draw", "K", ""},
                                                 {"btnL", "draw", "L", ""},
                                                 {"btnM", "draw", "M", ""},
                                                 {"btnN", "draw", "N", ""}},
                                                {{"btnO", "draw", "O", ""},
                                                 {"btnP", "draw", "P", ""},
                                                 {"btnQ", "draw", "Q", ""},
                                                 {"btnR", "draw", "R", ""},
                                                 {"btnS", "draw", "S", ""},
                                                 {"btnT", "draw", "T", ""}}};

    explicit LongBar(PanelHost& host) : EditingBar(host, "RouteBar") {
        AddButtons(kBuffers);
        for (const auto& group : kGroups) {
            AddRule();
            AddButtons(group);
        }
        // Binding comes last because findChildren finds only the buttons that have been added by
        // then.
        for (QToolButton* button : findChildren<QToolButton*>()) Bind(button->objectName(), [](bool) {});
    }
};

TEST(EditingBarTest, ABarTooLongForTheChartStandsInColumnsSideBySide) {
    // Each height gets a fresh window and bar, so no columns carry over from the height before.
    // Only the first pair is spelled out, as it gives the list its element type.
    for (const auto& [height, columns] : {std::pair{1080, 1}, {720, 2}, {400, 3}}) {
        QWidget form;
        QWidget surface(&form);
        surface.resize(1280, height);
        PlainHost host(&surface);
        LongBar bar(host);
        form.show();
        bar.show();
        bar.layout()->activate();
        EXPECT_EQ(bar.Columns(), columns) << height;
        EXPECT_LE(bar.height(), height);
        // A column count alone would not show a button pushed over the edge, so each must lie
        // wholly within the bar.
        for (const QToolButton* button : bar.findChildren<QToolButton*>()) {
            EXPECT_TRUE(button->isVisibleTo(&bar) && bar.rect().contains(button->geometry()))
                << button->objectName().toStdString() << " at " << height;
        }
    }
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

    // Before the devices are ready the call is dropped, not put off: even the setting stays at 0.
    // The list compared after the second call holds one night, so the first call was not made up
    // for later.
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
    // The number of buttons does not depend on the facts, so the size for empty facts serves as
    // the total. While a route is being drawn, all but two are disabled, and the next check names
    // those two as btnCalcRt and btnDrawRt.
    EXPECT_EQ(drawing.size(), RouteBarStates({}).size() - 2);
    EXPECT_FALSE(drawing.contains("btnCalcRt") || drawing.contains("btnDrawRt"));
}

TEST(ToolStatesTest, TheRouteGeneratorHoldsTheRouteWhileItsWindowIsOpen) {
    using Route = RouteBarFacts::Route;
    using Tool = RouteBarFacts::Tool;
    const RouteBarFacts shown{.route = Route::kShown, .has_id = true, .generation_available = true};
    EXPECT_FALSE(Disabled(shown).contains("btnCRoutes"));
    RouteBarFacts generating = shown;
    // Only this fact differs from the case above, so what is newly disabled comes from the open
    // window. The list asked for is a part of the disabled buttons, not all of them, and
    // btnCRoutes itself stays enabled.
    generating.generation_shown = true;
    EXPECT_THAT(Disabled(generating), testing::IsSupersetOf({"btnDelRt", "btnPickRt", "btnDrawRt", "btnSar"}));
    EXPECT_FALSE(Disabled(generating).contains("btnCRoutes"));

    // Without a chart database to plan on, or while a stored route is being picked, there is nothing to generate.
    EXPECT_TRUE(Disabled({.route = Route::kShown, .has_id = true}).contains("btnCRoutes"));
    EXPECT_TRUE(Disabled({.tool = Tool::kDelete, .ObjectEditActive = true, .generation_available = true})
                    .contains("btnCRoutes"));
    // The route has an id and the generator is available, so it is the drawing that disables the
    // button here.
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
    // The labels are looked up anew on each call, since Fill may replace them and a kept pointer
    // could then be stale.
    const auto explains_f3 = [&] {
        return std::ranges::any_of(help.findChildren<QLabel*>(),
                                   [](const QLabel* label) { return label->text() == "F3"; });
    };
    help.Fill(file);
    EXPECT_TRUE(explains_f3());
    // LeaveOut is followed by another Fill before the labels are looked at. The old F3 label must
    // be gone by the time Fill returns: one merely marked with deleteLater would still be found
    // among the children.
    help.LeaveOut(KeyHelpLine::kNameBase);
    help.Fill(file);
    EXPECT_FALSE(explains_f3());
}

}  // namespace
}  // namespace kestrova
