#include "helmdeck_fixture.h"
#include "mainwindow/pages/command_menu.h"

namespace kestrova {
namespace {

class ChartExtrasTest : public HelmdeckTest {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }

    void Choose(const QString& entry) {
        auto* menu = Shared().side_panel.findChild<CommandMenu*>("cmbSetup");
        ASSERT_NE(menu, nullptr);
        const int index = menu->findText(entry);
        ASSERT_GT(index, 0) << entry.toStdString();
        Q_EMIT menu->activated(index);
    }
};

TEST_F(ChartExtrasTest, TheUpdateOrdersOpenWithoutASynchroniserAndNotBesideTheLoader) {
    TCm93Update& updates = Built().chart_extras.updates;
    Choose("Chart update orders");
    EXPECT_FALSE(updates.isHidden()) << "no synchroniser is there to ask";
    updates.hide();

    Built().loader.ShowLoader();
    Choose("Chart update orders");
    EXPECT_TRUE(updates.isHidden()) << "not while the chart loader is open";
}

}  // namespace
}  // namespace kestrova
