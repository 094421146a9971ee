#include <QAbstractButton>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include "helmdeck_fixture.h"

namespace kestrova {
namespace {

/// Runs on screens lower than the console's full size (KESTROVA_TEST_SCREEN, see CMakeLists.txt): every control of the
/// tool bar and the route bar can still be reached.
class SmallScreenTest : public HelmdeckTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(MakeDemoConsole());
        IniFile settings(home.Path("Kestrova.ini"));
        settings.WriteInteger("ShipData", "menu_toolbar", menu_toolbar);
        ASSERT_TRUE(settings.Save());
        ASSERT_TRUE(Start());
        Shared().form.showFullScreen();
        ASSERT_TRUE(WaitUntil([this] { return Built().chart.window.IsReady(); }));
        screen_ = QGuiApplication::primaryScreen()->geometry();
        ASSERT_EQ(Shared().form.geometry(), screen_);
    }

    /// Shown, and wholly on the screen.
    bool OnScreen(const QWidget* widget) const {
        return widget && widget->isVisible() &&
               screen_.contains(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
    }

    /// The tool bar: 0 along the top, 1 down the left edge, 2 as the screen's shape has it.
    int menu_toolbar = 2;
    QRect screen_;
};

/// Along the top and down the left edge.
class SmallScreenBarTest : public SmallScreenTest, public testing::WithParamInterface<int> {
protected:
    SmallScreenBarTest() { menu_toolbar = GetParam(); }
};

// As on a console with all its equipment, every command is on the bar or in its More menu, and those in the menu keep
// their right click there.
TEST_P(SmallScreenBarTest, EveryCommandOfTheToolBarCanBeReached) {
    TForm1& form = Shared().form;
    CommandTable& table = Shared().commands;
    const bool vertical = Shared().settings.ToolbarsShown;
    ASSERT_EQ(vertical, GetParam() == 1);
    for (const CommandSpec& spec : CommandSpecs()) table.SetAvailable(spec.command, true);
    QCoreApplication::processEvents();
    const QString suffix = vertical ? "2" : "";
    const auto* bar = form.findChild<QWidget*>(vertical ? "ToolBar2" : "ToolBar1");
    ASSERT_TRUE(OnScreen(bar));
    // What has no room on the bar is in the menu of its More button.
    auto* more = form.findChild<QMenu*>("MoreMenu" + suffix);
    auto* more_button = form.findChild<QAbstractButton*>("MoreBtn" + suffix);
    const bool more_shown = more && OnScreen(more_button);
    const QList<QAction*> in_menu = more_shown ? more->actions() : QList<QAction*>();
    int commands = 0;
    for (const CommandSpec& spec : CommandSpecs()) {
        const QAction* action = table.Action(spec.command);
        if (!action->isVisible()) continue;
        ++commands;
        const auto* button = bar->findChild<QAbstractButton*>(spec.name + suffix);
        EXPECT_TRUE(OnScreen(button) || in_menu.contains(action))
            << spec.name << " on " << screen_.width() << "x" << screen_.height();
    }
    EXPECT_GT(commands, 20);

    // The windows that a right click shows, and a second one hides.
    constexpr std::pair<Command, const char*> kRightClickWindows[] = {
        {Command::kConning, "DockingForm"}, {Command::kBearing, "BrgList"}, {Command::kAis, "AisListDlg"}};
    int right_clicked = 0;
    for (const auto& [command, name] : kRightClickWindows) {
        QAction* entry = table.Action(command);
        if (!in_menu.contains(entry)) continue;
        SCOPED_TRACE(name);
        ++right_clicked;
        const auto* window = form.findChild<QWidget*>(name);
        ASSERT_TRUE(window && table.HasRightClick(command));
        for (const bool shown : {true, false}) {
            more_button->click();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(more));
            QTest::mouseClick(more, Qt::RightButton, {}, more->actionGeometry(entry).center());
            EXPECT_FALSE(more->isVisible());
            EXPECT_EQ(window->isVisible(), shown);
            // A click on the conning button gives the docking layout; its right click, the anchor one.
            if (shown && command == Command::kConning) {
                EXPECT_FALSE(Built().conning.panel.DockingLayout());
            }
        }
    }
    // Down the left edge of the lowest screen the conning button is one of those without room.
    if (vertical && screen_.height() <= 720) {
        EXPECT_GT(right_clicked, 0);
    }
}

TEST_F(SmallScreenTest, EveryButtonOfTheRouteBarCanBeReached) {
    Shared().commands.Execute(Command::kRoute, true);
    const auto* bar = Shared().form.findChild<QWidget*>("RouteBar");
    ASSERT_TRUE(WaitUntil([bar] { return bar->isVisible(); }));
    ASSERT_TRUE(OnScreen(bar));
    for (const char* name : {"btnPrintRt", "btnRtDng", "btnActivate", "btnR1", "btnRtOk"})
        EXPECT_NE(bar->findChild<QToolButton*>(name), nullptr) << name;
    for (const QToolButton* button : bar->findChildren<QToolButton*>()) {
        if (!button->isVisibleTo(bar)) continue;
        EXPECT_TRUE(OnScreen(button) && bar->rect().contains(button->geometry()))
            << button->objectName().toStdString() << " on " << screen_.width() << "x" << screen_.height();
    }
}

// On the lowest screen the tide window slid back over the route bar's last buttons, since it had no room beside it.
TEST_F(SmallScreenTest, TheTideWindowLeavesTheRouteBarsButtonsFree) {
    Shared().commands.Execute(Command::kRoute, true);
    Shared().commands.Execute(Command::kTide, true);
    const auto* bar = Shared().form.findChild<QWidget*>("RouteBar");
    const auto* tide = Shared().form.findChild<QWidget*>("TideWin");
    ASSERT_TRUE(WaitUntil([&] { return bar->isVisible() && tide->isVisible(); }));
    QCoreApplication::processEvents();
    ASSERT_TRUE(OnScreen(tide));
    const QRect window(tide->mapToGlobal(QPoint(0, 0)), tide->size());
    EXPECT_GE(tide->width(), tide->minimumSizeHint().width()) << "nothing in it is cut";
    for (const QToolButton* button : bar->findChildren<QToolButton*>()) {
        if (!button->isVisibleTo(bar)) continue;
        EXPECT_FALSE(window.intersects(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
            << button->objectName().toStdString() << " under " << window.x() << "," << window.y() << " "
            << window.width() << "x" << window.height() << " on " << screen_.width() << "x" << screen_.height();
    }
}

INSTANTIATE_TEST_SUITE_P(Bars, SmallScreenBarTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) { return info.param == 0 ? "Top" : "Left"; });

}  // namespace
}  // namespace kestrova
