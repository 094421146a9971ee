#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

#include "helmdeck_fixture.h"

namespace kestrova {
namespace {

class CalculatorAreaTest : public HelmdeckTest {};

TEST_F(CalculatorAreaTest, AnEstimatedPositionIsShownWhateverTheDateFilterAndLogged) {
    ASSERT_TRUE(Start());
    Settings& settings = Shared().settings;
    // Only objects made after a day far ahead are shown, and today lies outside the window from..to.
    constexpr double kFarAhead = 1e6;
    settings.obj_sel_after = kFarAhead;
    settings.obj_sel_from = settings.obj_sel_to = 0;

    Q_EMIT Built().calculator.window.EpMarked(Shared().ship.OwnShipGeo);
    EXPECT_LT(settings.obj_sel_after, kFarAhead) << "the mark made now would be hidden";
    const QStringList logs = QDir(home.Folder().Path("Log")).entryList({"DR*.txt"});
    EXPECT_EQ(logs.size(), 1);

    settings.obj_sel_after = kFarAhead;
    Q_EMIT Built().bearings.list_window.EstimatedPositionSaved(Shared().ship.OwnShipGeo);
    EXPECT_LT(settings.obj_sel_after, kFarAhead);
}

// Choosing the EP to reckon from is a query: whatever ends the query gives it up too, or the next click on an EP mark
// made for another reason would start the reckoning from it.
TEST_F(CalculatorAreaTest, WhateverEndsTheQueryGivesUpChoosingTheEp) {
    ASSERT_TRUE(StartShown());
    ChartArea& chart = Built().chart;
    CalculatorArea& calculator = Built().calculator;
    calculator.window.show();
    auto* choose = calculator.window.findChild<QPushButton*>("btnSetDR");
    ASSERT_NE(choose, nullptr);

    const struct {
        const char* way;
        std::function<void()> end_query;
    } kWays[] = {
        {"a right click",
         [&] {
             const QSize size = chart.window.ShownViewport().size;
             chart.pointer.ChartClickAction(Qt::RightButton, Qt::NoModifier,
                                            QPoint(size.width() / 2, size.height() / 2), true);
         }},
        {"the Query button", [this] { Shared().commands.Action(Command::kQuery)->trigger(); }},
        {"the route tools", [this] { Shared().commands.Execute(Command::kRoute, true); }},
    };
    for (const auto& way : kWays) {
        SCOPED_TRACE(way.way);
        choose->click();
        ASSERT_TRUE(calculator.ep_pick.Armed());
        ASSERT_TRUE(Shared().interaction.query_mode);

        way.end_query();
        EXPECT_FALSE(Shared().interaction.query_mode);
        EXPECT_FALSE(choose->isChecked());
        EXPECT_FALSE(calculator.ep_pick.Armed());
    }
    calculator.window.hide();
}

// A right click first lets the calculator's ReAnchor up, before the active route would take the waypoint under it as
// an end of the ETA range.
TEST_F(CalculatorAreaTest, ARightClickLetsReAnchorUpBeforeTheActiveRouteTakesIt) {
    ASSERT_TRUE(StartShown());
    ChartArea& chart = Built().chart;
    const Viewport& shown = chart.window.ShownViewport();
    const QPoint middle(shown.size.width() / 2, shown.size.height() / 2);
    RouteBuffers& routes = Shared().routes;
    routes.PrimaryRoute.waypoints = {WP_typ{.Pos = shown.ToGeo(QPointF(middle))},
                                     WP_typ{.Pos = shown.ToGeo(QPointF(middle + QPoint(200, 0)))}};
    routes.PrimaryRoute.EditMode = RouteMode::kDefined;

    TMarCalc& calculator = Built().calculator.window;
    calculator.show();
    calculator.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(1);
    auto* re_anchor = calculator.findChild<QPushButton*>("btnReAnchor");
    ASSERT_NE(re_anchor, nullptr);
    re_anchor->click();
    ASSERT_TRUE(re_anchor->isChecked());

    chart.pointer.ChartClickAction(Qt::RightButton, Qt::NoModifier, middle, true);
    EXPECT_FALSE(re_anchor->isChecked());
    EXPECT_EQ(routes.EtaCheckFirst, -1) << "the route was not to hear of that click";
    calculator.hide();
}

}  // namespace
}  // namespace kestrova
