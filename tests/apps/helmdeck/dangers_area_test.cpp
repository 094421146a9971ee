#include <QToolButton>

#include "chartengine/data/drafts.h"
#include "helmdeck_fixture.h"

namespace kestrova {
namespace {

/// The whole program with a route in the first buffer, over deep water that holds no danger.
class DangersAreaTest : public HelmdeckTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        using namespace drafts;
        Built().chart.system.manager.AddDatabase(
            ChartDatabase::FromCells("ENC", {Compiled("SEA", 50000, {Water(Box(0, 0, 1, 1), "50")})}));
        RouteStore& store = Built().data.user_data.routes;
        const std::optional<std::int32_t> id = store.Create({Deg(0.2, 0.2), Deg(0.3, 0.3), Deg(0.3, 0.5)});
        ASSERT_TRUE(id);
        ASSERT_TRUE(store.Load(Shared().routes.PrimaryRoute, *id));
    }

    QToolButton& CheckButton() { return *Built().routes.bar.Button("btnRtDng"); }
    void Click() { CheckButton().click(); }
    [[nodiscard]] bool CheckDone() {
        return WaitUntil([this] { return Built().dangers.route_check.IsChecked(RouteSlot::kPrimary); });
    }
    void Seconds(int count) {
        for (int second = 0; second < count; ++second) {
            clock.Advance(Milliseconds(1000));
            Shared().loop.Run<Second>();
        }
    }
    const TAlarmDlg& Window() { return Built().dangers.window; }
};

TEST_F(DangersAreaTest, ACheckedRouteWithoutFindingsOpensItsEmptyListInsteadOfCheckingAgain) {
    ASSERT_EQ(CheckButton().text(), "Check");
    Click();
    ASSERT_TRUE(CheckDone());
    ASSERT_TRUE(Built().dangers.route_check.Findings(RouteSlot::kPrimary).IsEmpty());
    EXPECT_TRUE(Window().isHidden());
    EXPECT_EQ(CheckButton().text(), "Dangers");

    Click();
    EXPECT_TRUE(Window().isVisible());
    EXPECT_FALSE(Built().dangers.route_check.Running());
    EXPECT_TRUE(CheckButton().isChecked());
    Click();
    EXPECT_TRUE(Window().isHidden());
}

TEST_F(DangersAreaTest, TheListStaysOpenThroughTheRefreshAfterTheCheckAndClosesWhenTheRouteChanges) {
    Click();
    ASSERT_TRUE(CheckDone());
    Click();  // at once, before the route windows are refreshed
    ASSERT_TRUE(Window().isVisible());
    Seconds(3);
    EXPECT_TRUE(Window().isVisible());

    Built().routes.commands.btnRtBackExecute();
    EXPECT_TRUE(Window().isHidden());
    Seconds(1);
    EXPECT_EQ(CheckButton().text(), "Check");
}

}  // namespace
}  // namespace kestrova
