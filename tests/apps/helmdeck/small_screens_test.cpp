#include <QAbstractButton>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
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

    QRect screen_;
};

TEST_F(SmallScreenTest, EveryCommandOfTheToolBarCanBeReached) {
    TForm1& form = Shared().form;
    const bool vertical = Shared().settings.ToolbarsShown;
    const QString suffix = vertical ? "2" : "";
    const auto* bar = form.findChild<QWidget*>(vertical ? "ToolBar2" : "ToolBar1");
    ASSERT_TRUE(OnScreen(bar));
    // What has no room on the bar is in the menu of its More button.
    const auto* more = form.findChild<QMenu*>("MoreMenu" + suffix);
    const bool more_shown = more && OnScreen(form.findChild<QWidget*>("MoreBtn" + suffix));
    const QList<QAction*> in_menu = more_shown ? more->actions() : QList<QAction*>();
    int commands = 0;
    for (const CommandSpec& spec : CommandSpecs()) {
        const QAction* action = Shared().commands.Action(spec.command);
        if (!action->isVisible()) continue;
        ++commands;
        const auto* button = bar->findChild<QAbstractButton*>(spec.name + suffix);
        EXPECT_TRUE(OnScreen(button) || in_menu.contains(action))
            << spec.name << " on " << screen_.width() << "x" << screen_.height();
    }
    EXPECT_GT(commands, 20);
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

}  // namespace
}  // namespace kestrova
