#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "helmdeck_fixture.h"
#include "mainwindow/pages/setup_page.h"
#include "widgets/controls/number_field.h"

namespace kestrova {
namespace {

// A draught typed and left without Enter takes effect once the keys have rested, shown in the field's own format,
// and not while the operator is still typing.
TEST_F(HelmdeckTest, ATypedDraughtTakesEffectWhenTheKeysRest) {
    ASSERT_TRUE(Start());
    Settings& settings = Shared().settings;
    NumberField* field = nullptr;
    for (NumberField* each : Shared().form.findChildren<NumberField*>("edDraught")) {
        if (!each->IsInWindow()) field = each;
    }
    ASSERT_NE(field, nullptr);
    const int before = settings.draught;
    // One of the limits that the Setup program sets, whichever it is not at now.
    const double metres = field->value() > field->minimum() ? field->minimum() : field->maximum();
    const int typed = qRound(metres * 10);
    // The operator has opened the page and clicked into it.
    field->window()->show();
    field->window()->activateWindow();
    Shared().commands.Execute(Command::kTools, true);
    Shared().side_panel.SelectPage(ToolPage::kSetup);
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }));
    field->selectAll();
    QTest::keyClicks(field, QString::number(metres, 'f', 1));
    Shared().loop.Run<Second>();
    EXPECT_EQ(settings.draught, before) << "at once after the key stroke";
    Shared().loop.Run<Second>();
    EXPECT_EQ(settings.draught, typed);
    EXPECT_EQ(field->findChild<QLineEdit*>()->text(), QString::number(metres, 'f', 1) + " m");
    EXPECT_FALSE(field->hasFocus()) << "the keys are the chart's again";
}

// The sensor inputs window names this console's address, and says so while routes are replicated to the other one.
TEST_F(HelmdeckTest, TheSensorInputsTitleTellsWhetherRoutesAreReplicated) {
    ASSERT_TRUE(Start());
    ProgramState& program = Shared().program;
    TSetupPort& window = Built().sensor_windows.setup_port;
    for (const bool replicating : {true, false}) {
        program.RouteReplicationActive = replicating;
        window.show();
        EXPECT_EQ(window.windowTitle(),
                  "Sensor inputs (own IP:" + program.own_address + (replicating ? ", replication)" : ")"));
        window.hide();
    }
}

// Switching the background charts' dangers on or off asks for a new check of both routes, not only the current one.
TEST_F(HelmdeckTest, NonEncDangersSendBothRoutesToBeCheckedAgain) {
    ASSERT_TRUE(Start());
    RouteBuffers& routes = Shared().routes;
    routes.PrimaryRoute.id = 1;
    routes.SecondaryRoute.id = 2;
    routes.PrimaryRoute.check_pending = routes.SecondaryRoute.check_pending = false;
    routes.current = RouteSlot::kSecondary;
    auto* box = Shared().form.findChild<QCheckBox*>("ckWorldCheck");
    ASSERT_NE(box, nullptr);
    box->setEnabled(true);
    box->click();
    EXPECT_TRUE(routes.PrimaryRoute.check_pending);
    EXPECT_TRUE(routes.SecondaryRoute.check_pending);
}

// Before the ports are open neither a chosen safety depth nor a raised one sends the routes to be checked again.
TEST_F(HelmdeckTest, TheSafetyDepthWaitsForTheDevices) {
    ASSERT_TRUE(Start());
    Settings& settings = Shared().settings;
    RouteBuffers& routes = Shared().routes;
    routes.PrimaryRoute.id = 1;
    auto* box = Shared().form.findChild<QComboBox*>("cbSafety");
    auto* setup = Shared().form.findChild<SetupPage*>();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(setup, nullptr);
    const int deeper = std::min(settings.user_safe + 1, box->count() - 1);
    for (const bool ready : {false, true}) {
        Shared().program.DevicesReady = ready;
        routes.PrimaryRoute.check_pending = false;
        const int before = settings.safety;
        Q_EMIT box->activated(deeper);
        EXPECT_EQ(settings.safety != before, ready) << ready;
        EXPECT_EQ(routes.PrimaryRoute.check_pending, ready) << ready;
        routes.PrimaryRoute.check_pending = false;
        Q_EMIT setup->SafetyDepthChanged();
        EXPECT_EQ(routes.PrimaryRoute.check_pending, ready) << "after a draught that raised it, " << ready;
    }
}

// The one chart set in use stays in use, and a click in the list closes the layers window, whose list may change.
TEST_F(HelmdeckTest, AClickInTheChartSetsClosesTheLayersWindowAndKeepsTheLastSet) {
    ASSERT_TRUE(MakeDemoConsole());
    ASSERT_TRUE(Start());
    Shared().loop.Run<Second>();
    QListWidget* list = nullptr;
    for (QListWidget* each : Shared().form.findChildren<QListWidget*>("cklDataSet")) list = each;
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    ASSERT_EQ(list->item(0)->checkState(), Qt::Checked);
    TSupplementaryDlg& layers = Built().chart_extras.layers;
    layers.show();

    list->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(layers.isVisible());
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    EXPECT_TRUE(Built().chart.system.manager.HasDatabase("ENC"));
}

// A new contour reaches the look-ahead view at once and the main chart a second later; a new target range or past
// track has the chart's display settings applied again too.
TEST_F(HelmdeckTest, ContoursReachBothViewsAndTargetChoicesRefreshTheChart) {
    ASSERT_TRUE(Start());
    const auto choose = [this](const char* name, int index) {
        auto* box = Shared().form.findChild<QComboBox*>(name);
        ASSERT_NE(box, nullptr) << name;
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    };
    Countdown& refresh = Shared().requests.DisplaySettingsCountdown;
    const MapView& second_view = Built().chart.system.second_view;
    ASSERT_TRUE(second_view.IsReady());
    choose("cbDeepCont", 5);
    EXPECT_EQ(second_view.Display().mariner_settings.Get(DrawParameter::kDeepContour), 40);
    choose("cbShallowCont", 4);
    EXPECT_EQ(second_view.Display().mariner_settings.Get(DrawParameter::kShallowContour), 10);
    EXPECT_EQ(refresh.Left(), 1);
    for (const char* name : {"cmbAisRange", "cmbAisActive", "cmbAisTrack"}) {
        refresh.Cancel();
        choose(name, 2);
        EXPECT_EQ(refresh.Left(), 1) << name;
    }
}

}  // namespace
}  // namespace kestrova
