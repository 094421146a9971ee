#include <QAbstractButton>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include "helmdeck_fixture.h"
#include "widgets/controls/data_table.h"

namespace kestrova {
namespace {

class RouteWindowsAreaTest : public HelmdeckTest {
protected:
    /// A stored route of three waypoints, "North", in buffer 1; its id.
    std::int32_t LoadNorth() {
        const std::vector<GeoPoint> points{ToGeoPoint(LatLon{54.5, 10.0}), ToGeoPoint(LatLon{54.5, 10.2}),
                                           ToGeoPoint(LatLon{54.6, 10.3})};
        const std::int32_t id = Built().data.user_data.routes.Create(points, "North").value_or(0);
        EXPECT_NE(id, 0);
        EXPECT_TRUE(Built().data.user_data.routes.Load(Shared().routes.PrimaryRoute, id));
        return id;
    }
};

TEST_F(RouteWindowsAreaTest, ACriticalPointThatIsReachedOpensTheObjectTiedToIt) {
    ASSERT_TRUE(Start());
    UserDatabase& database = Built().data.user_data.database;
    UserObjectRecord symbol = UserObjectRecord::Symbol(ToGeoPoint(LatLon{54.5, 10.25}), 1, user_colour::kRed, 2000);
    symbol.name = "Pilot station";
    ASSERT_EQ(database.AddObject(symbol, IdRange::kSymbol), RecordResult::kOk);

    const TQueryDlg& window = Built().route_windows.object_info;
    ASSERT_TRUE(window.isHidden());
    Q_EMIT Built().routes.monitor.CriticalPointReached(symbol.id, 0);
    EXPECT_TRUE(window.isVisible());
    const QList<QLineEdit*> fields = window.findChildren<QLineEdit*>();
    EXPECT_TRUE(std::ranges::any_of(fields, [](const QLineEdit* field) { return field->text() == "Pilot station"; }));
}

// A ship too far from the route she was to sail is offered to rejoin it by a click on the chart, clear of the route
// window.
TEST_F(RouteWindowsAreaTest, AnOfferToRejoinTheRouteClearsTheChartOfTheRouteWindow) {
    ASSERT_TRUE(Start());
    Shared().settings.select_wp_access = true;
    TWpDlg& window = Built().route_windows.waypoints;
    window.show();
    ASSERT_TRUE(window.isVisible());
    Q_EMIT Built().routes.monitor.TooFarFromRoute();
    EXPECT_TRUE(window.isHidden());
    QWidget* box = Shared().form.findChild<QWidget*>("MessageBox");
    ASSERT_TRUE(box && box->isVisible());
    box->findChild<QAbstractButton*>("btnOK")->click();
    EXPECT_TRUE(Shared().routes.monitoring.RejoinRoutePending);
}

// The next click after the route or the object tools open is meant for them, not for a query.
TEST_F(RouteWindowsAreaTest, OpeningTheRouteOrObjectToolsEndsAQuery) {
    ASSERT_TRUE(Start());
    CommandTable& commands = Shared().commands;
    TSymbDlg& chooser = Built().route_windows.object_filter;
    const std::pair<const char*, std::function<void()>> openers[] = {
        {"route bar", [this] { Built().routes.commands.RouteExecute(); }},
        {"symbol chooser", [this] { Built().objects.commands.SymbolExecute(); }},
        {"line bar", [&chooser] { chooser.findChild<QAbstractButton*>("btnEditLine")->click(); }},
    };
    for (const auto& [name, open] : openers) {
        Built().routes.commands.CloseBar();
        Built().objects.commands.CloseBars();
        chooser.show();
        commands.Execute(Command::kQuery, true);
        ASSERT_TRUE(Shared().interaction.query_mode);
        open();
        EXPECT_FALSE(commands.IsDown(Command::kQuery)) << name;
        EXPECT_FALSE(Shared().interaction.query_mode) << name;
    }
}

// The object filter and the bars it leads to open with the pointer on their buttons, for the trackball's user.
TEST_F(RouteWindowsAreaTest, TheObjectFilterAndItsBarsTakeThePointerOntoTheirButtons) {
    ASSERT_TRUE(Start());
    TSymbDlg& chooser = Built().route_windows.object_filter;
    const auto pointer_on = [](const QWidget& widget) {
        return widget.isVisible() && widget.rect().contains(widget.mapFromGlobal(QCursor::pos()));
    };
    QCursor::setPos(0, 0);
    chooser.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(pointer_on(*chooser.findChild<QAbstractButton*>("btnShow")));

    // Onto New, not onto Delete, which stands first.
    const std::tuple<const char*, EditingBar*, const char*> bars[] = {
        {"btnEditSymb", &Built().objects.symbol_bar, "btnSyDraw"},
        {"btnEditLine", &Built().objects.line_bar, "btnLiDraw"}};
    for (const auto& [button, bar, target] : bars) {
        chooser.show();
        QCursor::setPos(0, 0);
        chooser.findChild<QAbstractButton*>(button)->click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(chooser.isHidden()) << button;
        EXPECT_TRUE(pointer_on(*bar->Button(target))) << button;
    }
}

// The route tools put the pointer where the next click is likely: on the picker when they open, on the box before a
// delete or a copy, and beside the tool bar when OK puts them away.
TEST_F(RouteWindowsAreaTest, TheRouteToolsTakeThePointerToTheirNextClick) {
    ASSERT_TRUE(Start());
    ASSERT_NE(LoadNorth(), 0);
    RoutesArea& routes = Built().routes;
    QWidget& form = Shared().form;
    const QPoint box = form.mapToGlobal(QPoint((form.width() + 1) / 2 - 25, (form.height() + 1) / 2 + 60));
    const auto answer = [&form](const char* button) {
        QWidget* message = form.findChild<QWidget*>("MessageBox");
        ASSERT_TRUE(message && message->isVisible());
        message->findChild<QAbstractButton*>(button)->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };

    QCursor::setPos(0, 0);
    routes.commands.RouteExecute();
    QCoreApplication::processEvents();
    ASSERT_TRUE(routes.bar.isVisible());
    const QToolButton* picker = routes.bar.Button("btnPickRt");
    EXPECT_EQ(routes.bar.mapFromGlobal(QCursor::pos()), QPoint(12, picker->mapTo(&routes.bar, QPoint()).y() + 16));

    for (const char* button : {"btnDelRt", "btnCopyRt"}) {
        QCursor::setPos(0, 0);
        routes.bar.Button(button)->click();
        EXPECT_EQ(QCursor::pos(), box) << button;
        answer(button == std::string_view("btnDelRt") ? "btnNo" : "btnCancel");
    }
    EXPECT_EQ(Shared().routes.PrimaryRoute.name, "North") << "kept";

    // A bar that goes away by itself leaves the pointer where it is; OK moves it.
    QCursor::setPos(0, 0);
    routes.commands.RtOkExecute();
    ASSERT_FALSE(routes.commands.IsBarShown());
    EXPECT_EQ(QCursor::pos(), QPoint(0, 0));
    routes.commands.RouteExecute();
    QCoreApplication::processEvents();
    routes.bar.Button("btnRtOk")->click();
    EXPECT_FALSE(routes.commands.IsBarShown());
    EXPECT_EQ(form.mapFromGlobal(QCursor::pos()), QPoint(45, 420));
}

// The panel's title opens the sailed route when it names the route; a waypoint's note or a temporary route opens
// nothing.
TEST_F(RouteWindowsAreaTest, TheRouteNameOverTheWaypointFiguresOpensTheStoredRoute) {
    ASSERT_TRUE(Start());
    ASSERT_NE(LoadNorth(), 0);
    R_typ& route = Shared().routes.PrimaryRoute;
    Shared().routes.monitoring.ActiveWaypoint = 1;

    WaypointPanel& panel = Built().routes.panel;
    auto* title = panel.findChild<QWidget*>("pnRouteName");
    ASSERT_NE(title, nullptr);
    TQueryDlg& window = Built().route_windows.object_info;
    const auto click_title = [&](bool note) {
        window.hide();
        panel.Show({.title = note ? "Pilot on board" : "North", .title_is_note = note});
        QTest::mouseClick(title, Qt::LeftButton);
        return window.isVisible();
    };
    EXPECT_TRUE(click_title(false));
    EXPECT_FALSE(click_title(true)) << "a waypoint's note is only read";
    route.id = kTemporaryRouteId;
    EXPECT_FALSE(click_title(false)) << "a temporary route is in no store";
}

// The waypoint panel's choice of planned or current speed reaches an open list of arrival times at once, not at the
// next second.
TEST_F(RouteWindowsAreaTest, ThePlannedOrCurrentSpeedButtonBringsTheOpenArrivalTimesUpToDate) {
    ASSERT_TRUE(Start());
    ASSERT_NE(LoadNorth(), 0);
    RouteBuffers& routes = Shared().routes;
    for (int index = 0; index < routes.PrimaryRoute.Count(); ++index) routes.PrimaryRoute.waypoints[index].Speed = 0;
    routes.monitoring.RouteMonitoringOn = true;
    routes.monitoring.ActiveWaypoint = 1;
    routes.monitoring.data.DistanceToWheelOver = 5;
    Shared().ship.Sog = 1;
    Shared().settings.wp_eta_curr = false;

    TEtaList& list = Built().route_windows.eta_list;
    list.show();
    list.Update();
    const auto arrival = [&list] { return list.findChild<DataTable*>()->Cell(0, 1)->text(); };
    const QString planned = arrival();
    Built().routes.panel.findChild<QAbstractButton*>("btnWpSpd")->click();
    ASSERT_TRUE(Shared().settings.wp_eta_curr);
    EXPECT_NE(arrival(), planned) << "five miles at one knot";
    list.hide();
}

TEST_F(RouteWindowsAreaTest, TheNameOfARouteBeingDrawnLeavesItsFirstPointInSightAndTakesNoClickMeantForTheChart) {
    ASSERT_TRUE(Start());
    Shared().form.resize(1280, 1024);
    Shared().form.show();
    ChartArea& chart = Built().chart;
    ASSERT_TRUE(WaitUntil([&chart] { return chart.window.IsReady(); }));
    RouteCommands& commands = Built().routes.commands;
    commands.RouteExecute();
    commands.RtDrawExecute();
    const Viewport& shown = chart.window.ShownViewport();
    const GeoPoint low = shown.ToGeo(QPointF(shown.size.width() / 3.0, shown.size.height() - 20));
    chart.pointer.ClickAt(low);

    TQueryDlg& window = Built().route_windows.object_info;
    ASSERT_TRUE(window.isVisible());
    const auto texts = [&window] {
        QStringList texts;
        for (const QLineEdit* field : window.findChildren<QLineEdit*>()) texts << field->text();
        return texts;
    };
    const QStringList before = texts();
    const auto typed = [&] { return texts() != before; };
    auto* key = window.findChild<QAbstractButton*>("keyq");
    QTest::mouseClick(key, Qt::LeftButton);
    EXPECT_FALSE(typed()) << "a click that came with the window typed into it";

    const auto window_top = [&] { return chart.map_box.mapFrom(window.parentWidget(), window.pos()).y(); };
    EXPECT_TRUE(WaitUntil([&] { return shown.ToPixel(low).y() < window_top() * 0.75; }));
    EXPECT_TRUE(WaitUntil([&] {
        QTest::mouseClick(key, Qt::LeftButton);
        return typed();
    }));
}

// A middle click centres the chart there, and the list of routes sorted by their distance from the centre follows it.
TEST_F(RouteWindowsAreaTest, AMiddleClickSortsTheRouteListAgainAroundTheNewCentre) {
    ASSERT_TRUE(Start());
    Shared().form.resize(1280, 1024);
    Shared().form.show();
    ChartArea& chart = Built().chart;
    ASSERT_TRUE(WaitUntil([&chart] { return chart.window.IsReady(); }));
    const Viewport shown = chart.window.ShownViewport();
    const QPoint centre = shown.CentrePixel();
    // Two routes northward, starting left and right of the centre.
    const auto from = [&shown, centre](int dx) {
        const GeoPoint start = shown.ToGeo(QPointF(centre + QPoint(dx, 0)));
        return std::vector{start, shown.ToGeo(QPointF(centre + QPoint(dx, -100)))};
    };
    RouteStore& store = Built().data.user_data.routes;
    ASSERT_TRUE(store.Create(from(-300), "Westward"));
    ASSERT_TRUE(store.Create(from(200), "Eastward"));

    TDbObj& selection = Built().route_windows.selection;
    selection.Open(ObjectKind::kRoute);
    auto* order = selection.findChild<QComboBox*>("cmbSort");
    order->setCurrentIndex(1);
    Q_EMIT order->activated(1);
    auto* list = selection.findChild<QListWidget*>("lbListObj");
    ASSERT_EQ(list->count(), 2);
    ASSERT_TRUE(list->item(0)->text().contains("Eastward"));

    chart.pointer.ChartClickAction(Qt::MiddleButton, Qt::NoModifier, centre + QPoint(-280, 0), true);
    EXPECT_TRUE(WaitUntil([list] { return list->item(0)->text().contains("Westward"); }));
    selection.hide();
}

}  // namespace
}  // namespace kestrova
