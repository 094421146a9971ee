#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

#include "helmdeck_fixture.h"
#include "support/pictures.h"
#include "widgets/windows/floating_window.h"

namespace kestrova {
namespace {

// Each window as it first opens, with nothing chosen in it yet; each of its buttons has a caption or a hint. The target
// window opens only for a target, so it is left to the tests of the target windows.
using EveryWindowTest = HelmdeckTest;

TEST_F(EveryWindowTest, FitsTheChartOfTheSmallestScreenAndIsDarkAtNight) {
    ASSERT_TRUE(Start());
    Console& console = Shared();
    console.commands.Choose(Command::kDaylight, 2);
    console.loop.Run<Tick>();

    const QList<FloatingWindow*> windows = console.form.findChildren<FloatingWindow*>();
    ASSERT_GT(windows.size(), 25);
    for (const QSize screen : {QSize(1280, 1024), QSize(1920, 1080)}) {
        // The console keeps its full screen; the screen of this test is as large as it is told.
        console.form.resize(screen);
        QCoreApplication::processEvents();
        ASSERT_EQ(console.form.size(), screen);
        const QRect area = console.form.ChartArea();
        for (FloatingWindow* window : windows) {
            if (window->objectName() == "ArpaDlg") continue;
            SCOPED_TRACE(window->objectName().toStdString() + " on " + std::to_string(screen.width()));
            window->show();
            QCoreApplication::processEvents();
            EXPECT_TRUE(area.contains(window->geometry()));
            EXPECT_LT(BrightestGrey(window->grab().toImage()), 120);
            for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
                if (!button->isVisible() || qobject_cast<QTabBar*>(button->parentWidget())) continue;
                EXPECT_FALSE(button->text().trimmed().isEmpty() && button->toolTip().isEmpty())
                    << button->objectName().toStdString() << " says nothing of what it does";
            }
            window->hide();
        }
    }
}

// With no route to follow, every page of the side panel opens whole beside all the sensor boxes, wind included.
TEST_F(EveryWindowTest, EveryPageOfTheSidePanelFitsBesideTheSensorBoxes) {
    ASSERT_TRUE(Start());
    Console& console = Shared();
    console.ship.SensorDataAge[SensorInput::kWind] = 60;
    console.loop.Run<Second>();
    console.commands.Execute(Command::kTools, true);
    auto* pages = console.side_panel.findChild<QTabWidget*>("ToolDlg");
    ASSERT_GE(pages->count(), 5);

    for (const QSize screen : {QSize(1280, 1024), QSize(1920, 1080)}) {
        console.form.resize(screen);
        for (int page = 0; page < pages->count(); ++page) {
            SCOPED_TRACE(pages->tabText(page).toStdString() + " on " + std::to_string(screen.width()));
            pages->setCurrentIndex(page);
            QCoreApplication::processEvents();
            ASSERT_TRUE(console.side_panel.findChild<QWidget*>("WindPanel")->isVisible());
            const auto* scroller = qobject_cast<QScrollArea*>(pages->widget(page));
            EXPECT_EQ(scroller->verticalScrollBar()->maximum(), 0)
                << scroller->widget()->height() << " high in " << scroller->viewport()->height();
        }
    }
}

}  // namespace
}  // namespace kestrova
