/*
 * Checks the danger list against findings made by the real ahead and route checks over small
 * drafted charts. A test drafts a chart, then either steers the ship and calls ShowAhead(), or
 * plans a route, runs CheckRoutes() and calls ShowRoute(). What the window does is read from the
 * grid rows and from its signals, which lambdas collect into vectors. Besides its findings the
 * window keeps a walk along the route's legs, and several tests turn on how the walk and the
 * chosen row affect each other.
 */
#include "dialogs/dangers/alarm_dlg.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/language/language.h"
#include "core/language/language_file.h"
#include "navigation/dangers/antigrounding_fixture.h"
#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

using namespace drafts;
using testing::ElementsAre;

// The checks, routes, settings and home folder come from the base fixture. language_ is declared
// before window_ because the window takes it on construction, and grid_ comes last because it is
// looked up inside the window.
class AlarmDlgTest : public Antigrounding {
protected:
    AlarmDlgTest() { ApplyColourScheme(ChartColours()); }

    QStringList Rows() const {
        QStringList rows;
        // Reads column 0 from top to bottom, so the expectations cover the order of the findings
        // too. Each row needs an item there, as the pointer is used unchecked.
        for (int row = 0; row < grid_->rowCount(); ++row) rows << grid_->item(row, 0)->text();
        return rows;
    }
    void Press(const char* button) { window_.findChild<QPushButton*>(button)->click(); }

    QWidget surface_;
    PlainHost host_{&surface_};
    Language language_{home_.Folder(), settings_};
    TAlarmDlg window_{host_, ahead_, route_check_, routes_, language_};
    QTableWidget* grid_ = window_.findChild<QTableWidget*>("Grid");
};

TEST_F(AlarmDlgTest, AnEmptyResultKeepsNothingOfTheLastOne) {
    Chart();
    Steam(Deg(0.485, 0.5), 0);
    window_.ShowAhead();
    EXPECT_THAT(Rows(), ElementsAre("Land area"));
    // Nearly the same place but the opposite heading, so nothing lies ahead. The row of the first
    // call must go, even though there is no new one to replace it.
    Steam(Deg(0.484, 0.5), 180);
    window_.ShowAhead();
    EXPECT_THAT(Rows(), testing::IsEmpty());
}

TEST_F(AlarmDlgTest, TheLegButtonsWalkTheRouteAndStopAtItsEnds) {
    Chart({Area(ObjectClass::RESARE, Box(0.19, 0.09, 0.21, 0.11))});
    // Three waypoints make two legs, numbered from 0 in the code and from 1 in the row texts. The
    // restricted area lies round (0.2, 0.1) on leg 0.
    Plan(RouteSlot::kPrimary, {Deg(0.1, 0.1), Deg(0.5, 0.1), Deg(0.5, 0.9)});
    CheckRoutes();
    // The centre (0.5, 0.6) lies on leg 1, so the walk starts there and that leg's row, the first
    // in the list, is current.
    window_.ShowRoute(RouteSlot::kPrimary, Deg(0.5, 0.6));
    EXPECT_THAT(Rows(), ElementsAre("2 =  Land area", "1 =  Restricted area"));
    EXPECT_EQ(grid_->currentRow(), 0);

    std::vector<int> legs;
    QObject::connect(&window_, &TAlarmDlg::LegChosen, &window_, [&](RouteSlot, int leg) { legs.push_back(leg); });
    // From leg 1, Next has nowhere to go and is silent, Prev gives 0, a second Prev is silent,
    // Last gives 1 and First gives 0. Five presses thus yield the three signals 0, 1, 0.
    for (const char* button : {"ButtonNextLeg", "ButtonPrevLeg", "ButtonPrevLeg", "ButtonLastLeg", "ButtonFirstLeg"})
        Press(button);
    EXPECT_THAT(legs, ElementsAre(0, 1, 0));
    EXPECT_EQ(grid_->currentRow(), 1);
}

TEST_F(AlarmDlgTest, ARefillKeepsTheChosenRowOrGivesTheLastAndTheWalkGoesOnFromItsLeg) {
    Chart({Area(ObjectClass::RESARE, Box(0.19, 0.09, 0.21, 0.11))});
    Plan(RouteSlot::kPrimary, {Deg(0.1, 0.1), Deg(0.5, 0.1), Deg(0.5, 0.9)});
    CheckRoutes();
    window_.ShowRoute(RouteSlot::kPrimary, Deg(0.5, 0.6));
    ASSERT_THAT(Rows(), ElementsAre("2 =  Land area", "1 =  Restricted area"));
    // Announcing a language makes the window fill its list again, with no new call of ShowRoute().
    const auto refill = [this] { Q_EMIT language_.Applied(LanguageFile(home_.Folder(), kEnglish)); };
    // With nothing selected, value(0) yields an invalid index whose row is -1, so a lost selection
    // fails the comparison and does not crash.
    const auto chosen = [this] { return grid_->selectionModel()->selectedRows().value(0).row(); };
    std::vector<GeoRect> shown;
    QObject::connect(&window_, &TAlarmDlg::LegWanted, &window_,
                     [&](const GeoRect& extent, bool) { shown.push_back(extent); });

    // Reads the route as it is at the moment of the call, and needs waypoint leg + 1 to exist.
    const auto extent_of_leg = [this](int leg) {
        const R_typ& route = routes_.Route(RouteSlot::kPrimary);
        GeoRect extent = GeoRect::At(route.waypoints[leg].Pos);
        extent.Extend(route.waypoints[leg + 1].Pos);
        return extent;
    };

    // The walk stands at leg 1, nearest the centre; the row of leg 0 is chosen in the list alone.
    grid_->selectRow(1);
    refill();
    EXPECT_EQ(chosen(), 1);
    // The refill has carried the walk over to the chosen row's leg, so this button asks for leg 0
    // and no longer for leg 1.
    Press("ButtonCurrentLeg");
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0], extent_of_leg(0));

    // The route loses its last leg, and with it a row: the chosen row beyond the end gives way to the last.
    routes_.Route(RouteSlot::kPrimary).waypoints.pop_back();
    refill();
    ASSERT_THAT(Rows(), ElementsAre("1 =  Restricted area"));
    EXPECT_EQ(chosen(), 0);
}

TEST_F(AlarmDlgTest, ARouteOfOneLegCanBeShownAndTheWalkIsGoneAhead) {
    Chart();
    Plan(RouteSlot::kPrimary, {Deg(0.1, 0.1), Deg(0.3, 0.1)});
    CheckRoutes();
    window_.ShowRoute(RouteSlot::kPrimary, Deg(0.2, 0.1));
    const QWidget* walk = window_.findChild<QWidget*>("PanelRouteWalk");
    // isHidden() tells the widget's own state, whereas isVisible() would also depend on whether
    // its parents are shown.
    EXPECT_FALSE(walk->isHidden());
    std::vector<GeoRect> shown;
    QObject::connect(&window_, &TAlarmDlg::LegWanted, &window_,
                     [&](const GeoRect& extent, bool) { shown.push_back(extent); });
    for (const char* button : {"ButtonFirstLeg", "ButtonLastLeg", "ButtonNextLeg", "ButtonPrevLeg"}) Press(button);
    ASSERT_EQ(shown.size(), 2U) << "First and Last show the one leg; there is no other";
    EXPECT_EQ(shown[0], shown[1]);

    window_.ShowAhead();
    EXPECT_TRUE(walk->isHidden());
}

TEST_F(AlarmDlgTest, APressChoosesTheRowTellsWhetherToCentreAndShowsTheOfficerIsThere) {
    Chart({Point(ObjectClass::WRECKS, Deg(0.101, 0.1), {{Attribute::VALSOU, "3"}})});
    Steam(Deg(0.1, 0.1), 0);
    window_.ShowAhead();
    ASSERT_THAT(Rows(), ElementsAre("Wreck"));
    std::vector<bool> centred;
    int active = 0;
    QObject::connect(&window_, &TAlarmDlg::FindingChosen, &window_,
                     [&](const TDangerObject&, bool, bool centre) { centred.push_back(centre); });
    QObject::connect(&window_, &TAlarmDlg::OperatorActive, &window_, [&] { ++active; });
    // The item's rectangle is in viewport coordinates, so the clicks have to go to the viewport
    // and not to the table.
    const QPoint row = grid_->visualItemRect(grid_->item(0, 0)).center();
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseClick(grid_->viewport(), Qt::RightButton, {}, row);
    // Left chooses without centring the chart, right chooses and centres. Either press also
    // reports that the operator is active, hence two signals.
    EXPECT_THAT(centred, ElementsAre(false, true));
    EXPECT_EQ(active, 2);
}

}  // namespace
}  // namespace kestrova
