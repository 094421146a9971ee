#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/text/formatting.h"
#include "demochart/demo_coast.h"
#include "demochart/demo_port.h"
#include "geo/geodesy.h"
#include "helmdeck_fixture.h"
#include "widgets/controls/number_field.h"

namespace kestrova {
namespace {

/// The whole program on a new console with the demo chart, which route generation plans on.
class RoutePlanAreaTest : public HelmdeckTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(MakeDemoConsole());
        ASSERT_TRUE(AddDemoPort(home.Path()));
        ASSERT_TRUE(Start());
        ASSERT_TRUE(Built().route_plan.manager.Attached);
    }

    /// The window open over a chart on the screen, with *Add* pressed for a restriction.
    QPushButton* AddRestriction() {
        Shared().form.resize(1280, 1024);
        Shared().form.show();
        ChartArea& chart = Built().chart;
        EXPECT_TRUE(WaitUntil([&chart] { return chart.window.IsReady(); }));
        TCRoutesDlg& window = Built().route_plan.window;
        window.show();
        auto* add = window.findChild<QPushButton*>("SpdBtnNewRestrict");
        add->click();
        EXPECT_EQ(window.RestrictionPickState, RestrictionClick::kStart);
        return add;
    }
    void ClickChart(Qt::MouseButton button, QPoint point) {
        ChartArea& chart = Built().chart;
        chart.pointer.FindPointer(point);
        chart.pointer.ChartClickAction(button, Qt::NoModifier, point, true);
    }
};

TEST_F(RoutePlanAreaTest, TheDraughtControlReachesTheOpenWindowAlsoBelowTheSafetyDepth) {
    Settings& settings = Shared().settings;
    settings.safety = 30;  // metres: deeper than any draught
    Built().route_plan.window.show();
    auto* draught = Shared().form.findChild<NumberField*>("edDraught");
    ASSERT_NE(draught, nullptr);
    const int before = settings.draught;
    draught->stepDown();
    ASSERT_EQ(settings.draught, before - 1);
    EXPECT_DOUBLE_EQ(Built().route_plan.manager.Draught, (before - 1) / 10.0);
    Built().route_plan.window.hide();
}

// The route bar's Generate button is there to be used once the generator has a chart to plan on, and holds the
// route in the buffer while its window is open.
TEST_F(RoutePlanAreaTest, TheRouteBarLeavesTheRouteToTheGeneratorWhileItsWindowIsOpen) {
    RoutesArea& routes = Built().routes;
    routes.commands.ShowBar();
    Shared().loop.Run<Second>();
    const auto enabled = [&routes](const char* name) { return routes.bar.Button(name)->isEnabled(); };
    EXPECT_TRUE(enabled("btnCRoutes"));
    EXPECT_TRUE(enabled("btnPickRt"));
    EXPECT_TRUE(enabled("btnDrawRt"));

    Built().route_plan.window.show();
    Shared().loop.Run<Second>();
    EXPECT_TRUE(enabled("btnCRoutes"));
    EXPECT_FALSE(enabled("btnPickRt"));
    EXPECT_FALSE(enabled("btnDrawRt"));
    EXPECT_FALSE(enabled("btnDelRt"));

    Built().route_plan.window.hide();
    Shared().loop.Run<Second>();
    EXPECT_TRUE(enabled("btnPickRt"));
}

/// The boxes that are open, by their titles; the one on the screen answered with `button`.
QString AnswerBox(QWidget& form, const char* button) {
    QWidget* box = form.findChildren<QWidget*>("MessageBox").value(0);
    if (!box || !box->isVisible()) return {};
    const QString title = box->windowTitle();
    if (auto* answer = box->findChild<QPushButton*>(button)) answer->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return title;
}

TEST_F(RoutePlanAreaTest, ARouteFromThePresentPositionStartsWhereSheIsWhenItIsTakenIntoUse) {
    Shared().settings.rt_activate = true;
    OwnShipState& ship = Shared().ship;
    ship.OwnShipPlaced = true;
    ship.OwnShipGeo = ToGeoPoint(Spot{-2.8, -4});
    TCRoutesDlg& window = Built().route_plan.window;
    window.show();
    window.findChild<QRadioButton*>("RadioButtonToCurrent")->click();
    window.ButtonAddWPClick();
    auto* ports = window.findChild<QComboBox*>("ComboBoxToPort");
    ASSERT_GE(ports->count(), 1) << "every port under \"ALL\"";
    ports->setCurrentIndex(ports->findText(kDemoPortName));
    Q_EMIT ports->activated(ports->currentIndex());
    window.findChild<QRadioButton*>("RadioButtonToPort")->click();
    window.ButtonAddWPClick();
    ASSERT_EQ(window.Stops.size(), 2u);

    window.ButtonGenerateClick();
    QStringList asked;
    asked << AnswerBox(Shared().form, "btnYes");
    // She sails on while the boxes are read.
    ASSERT_TRUE(WaitUntil([&] { return !Shared().form.findChildren<QWidget*>("MessageBox").isEmpty(); }));
    const GeoPoint now = DirPosComputation(ship.OwnShipGeo, 0.3, 45);
    ship.OwnShipGeo = now;
    for (int i = 0; i < 6; ++i) {
        const QString title = AnswerBox(Shared().form, "btnOK");
        if (!title.isEmpty()) asked << title;
        QCoreApplication::processEvents();
    }
    R_typ& route = Shared().routes.PrimaryRoute;
    ASSERT_GE(route.Count(), 2) << asked.join(", ").toStdString();
    EXPECT_LT(RL_InvPosComputation(route.waypoints.front().Pos, now).distance * 1852, 1) << "stored to 0.0001'";
    // Each once: whether to generate, and the review, which names the lanes narrowed into the basin.
    EXPECT_EQ(asked, (QStringList{"C-Routes", "IMPORTANT"}));
}

// The window's position fields take every right and middle click, and a right click first breaks off the restriction
// being entered there, however many other modes are on.
TEST_F(RoutePlanAreaTest, ARightClickEndsTheRestrictionBeforeAnyOtherModeAndFillsThePosition) {
    QPushButton* add = AddRestriction();
    ChartArea& chart = Built().chart;
    TCRoutesDlg& window = Built().route_plan.window;
    InteractionState& interaction = Shared().interaction;
    interaction.query_mode = true;
    auto* latitude = window.findChild<QLineEdit*>("edLat");
    auto* longitude = window.findChild<QLineEdit*>("edLon");
    const QSize size = chart.window.ShownViewport().size;
    const QPoint middle(size.width() / 2, size.height() / 2);
    const auto click = [this](Qt::MouseButton button, QPoint point) { ClickChart(button, point); };

    click(Qt::RightButton, middle + QPoint(-40, 30));
    EXPECT_EQ(window.RestrictionPickState, RestrictionClick::kOff);
    EXPECT_FALSE(add->isChecked());
    EXPECT_TRUE(interaction.query_mode) << "the query ends with the next right click";
    EXPECT_EQ(latitude->text(), FormatLatitude(interaction.CursorGeo));
    EXPECT_EQ(longitude->text(), FormatLongitude(interaction.CursorGeo));

    click(Qt::RightButton, middle);
    EXPECT_FALSE(interaction.query_mode);

    click(Qt::MiddleButton, middle + QPoint(50, -20));
    EXPECT_EQ(latitude->text(), FormatLatitude(interaction.CursorGeo));
    window.hide();
}

// While a restriction's end is awaited, a red band runs from its start to the pointer, and it goes with the
// restriction.
TEST_F(RoutePlanAreaTest, ARestrictionBeingEnteredIsARedBandFromItsStartToThePointer) {
    AddRestriction();
    ChartArea& chart = Built().chart;
    TCRoutesDlg& window = Built().route_plan.window;
    const Viewport viewport = chart.window.ShownViewport();
    const QPoint start(viewport.size.width() / 2 - 100, viewport.size.height() / 2 + 60);
    const QPoint end = start + QPoint(200, 0);
    const auto red_between = [&] {
        QImage image(viewport.size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        chart.overlays.moving.Paint({painter, viewport, Shared().colours, Shared().view, Shared().settings},
                                    MovingLayer::kToolPreviews, MovingLayer::kToolPreviews);
        painter.end();
        const QRgb red = Shared().colours[ColourRole::kRed].rgb();
        int columns = 0;
        for (int x = start.x() + 20; x <= end.x() - 20; ++x) {
            bool found = false;
            for (int y = start.y() - 3; y <= start.y() + 3; ++y) found |= (image.pixel(x, y) | 0xFF000000) == red;
            columns += found;
        }
        return columns;
    };
    const auto click = [this](QPoint point) { ClickChart(Qt::LeftButton, point); };

    click(start);
    ASSERT_EQ(window.RestrictionPickState, RestrictionClick::kEnd);
    chart.pointer.FindPointer(end);
    EXPECT_EQ(red_between(), end.x() - start.x() - 39) << "unbroken from the start to the pointer";

    click(end);
    EXPECT_EQ(window.RestrictionPickState, RestrictionClick::kStart);
    chart.pointer.FindPointer(end + QPoint(0, 100));
    EXPECT_EQ(red_between(), 0) << "the next restriction has no start yet";
    window.hide();
}

}  // namespace
}  // namespace kestrova
