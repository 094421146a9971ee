/*
 * Drives a started console through its setup menu, commands and tool pages and checks which
 * windows open, which wait for leave and which flags and buttons follow. The menu tests go through
 * Choose, which emits the signal that a pick by hand would send. The plain fixture runs with no
 * synchroniser, while the derived one has an endpoint listening before the console starts and
 * plays its part through Send. The last two tests build a demo console first and then start it.
 */
#include "chartengine/tides/harmonics_file.h"
#include "helmdeck_fixture.h"
#include "mainwindow/chart/scale_bands.h"
#include "mainwindow/pages/command_menu.h"

namespace kestrova {
namespace {

class ChartExtrasTest : public HelmdeckTest {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }

    // Works by the entry's text, so the order of the menu may change. findText gives -1 for an
    // unknown text, and the first entry, index 0, is refused too.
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

TEST_F(ChartExtrasTest, TheCatalogueAndTheLoaderOpenFromTheMenuWithoutASynchroniser) {
    Choose("Chart catalogue");
    EXPECT_FALSE(Built().loader.CatalogueWindow().isHidden());
    Built().loader.CatalogueWindow().hide();
    Choose("Load Charts");
    EXPECT_TRUE(Built().loader.IsLoaderShown());
}

TEST_F(ChartExtrasTest, TheMenuTheExitButtonAndTheChartPageLookForTheReplicationMarker) {
    ProgramState& program = Shared().program;
    ASSERT_FALSE(program.RouteReplicationActive);
    // The marker is written after SetUp has started the console, so the flag can turn true only
    // through a later look at the folder.
    home.Write("SetRtReplicateActive.txt", {});
    Choose("INT 1 symbols");
    EXPECT_TRUE(program.RouteReplicationActive) << "any choice of the setup menu";

    // The file stays in place and only the flag is put back, so that the next way in has to find
    // the marker by itself.
    program.RouteReplicationActive = false;
    Shared().commands.Execute(Command::kExit);
    EXPECT_TRUE(program.RouteReplicationActive) << "the exit button";
    if (auto* off = Shared().form.findChild<QWidget*>("OffDlg")) off->hide();

    program.RouteReplicationActive = false;
    Shared().form.show();
    Shared().side_panel.SetPagesShown(true);
    // Another page comes first, so that selecting the chart page is a real change of page.
    Shared().side_panel.SelectPage(ToolPage::kBoat);
    Shared().side_panel.SelectPage(ToolPage::kChart);
    EXPECT_TRUE(program.RouteReplicationActive) << "the chart page";
}

/// The console with a synchroniser of the test's own beside it.
class SynchronisedChartsTest : public ChartExtrasTest {
protected:
    void SetUp() override {
        // The folder has to be named and the endpoint listening before the base SetUp starts the
        // console; the wait then holds each test until the console has connected.
        qputenv("KESTROVA_CHANNELS", channels.Path("channels").toLocal8Bit());
        ASSERT_TRUE(synchroniser.Listen());
        ChartExtrasTest::SetUp();
        ASSERT_TRUE(WaitUntil([this] { return synchroniser.PeerCount() == 1; }, std::chrono::seconds(5)));
    }
    // The environment belongs to the whole process, so the next test would inherit the folder
    // otherwise.
    void TearDown() override { qunsetenv("KESTROVA_CHANNELS"); }

    /// A record of the synchroniser with bytes 0 to 7 as given.
    void Send(const char* head) {
        bool answered = false;
        // Short records are filled up with zero bytes to 15: "0100010001" becomes 01 00 01 00 01
        // and ten zeros.
        synchroniser.SendToAll({LodexSyncManager::kRecordId, QByteArray::fromHex(head).leftJustified(15, '\0')},
                               [&](auto) { answered = true; });
        ASSERT_TRUE(WaitUntil([&] { return answered; }, std::chrono::seconds(5)));
    }

    TempFolder channels;
    ChannelEndpoint synchroniser{LodexSyncManager::kSynchroniserName, [](const ChannelFrame&) { return 1; }};
};

TEST_F(SynchronisedChartsTest, TheCatalogueWaitsForTheSynchronisersLeave) {
    Send("01");
    ASSERT_TRUE(Built().chart_links.synchroniser.Registered());
    Choose("Chart catalogue");
    EXPECT_TRUE(Built().loader.CatalogueWindow().isHidden()) << "asked first";
    // The catalogue was chosen before this record came, so the record alone opens it, with no
    // second choice.
    Send("0100010001");
    EXPECT_FALSE(Built().loader.CatalogueWindow().isHidden()) << "granted";
}

// The Tide button is there to be used where the charts loaded have a tide station, and greyed where they have none.
TEST_F(HelmdeckTest, TheTideButtonIsUsableOnlyWithTideStations) {
    if (HarmonicsFile::InstalledPath().isEmpty()) GTEST_SKIP() << "no tide data installed";
    ASSERT_TRUE(MakeDemoConsole());
    ASSERT_TRUE(Start());
    const auto enabled = [this] { return Shared().commands.Action(Command::kTide)->isEnabled(); };
    ASSERT_FALSE(Built().chart.system.manager.TidePorts().empty()) << "the demo chart's station in Port Alder";
    EXPECT_TRUE(enabled());
    EXPECT_TRUE(Built().chart.system.manager.RemoveBase("ENC"));
    EXPECT_FALSE(enabled());
}

TEST_F(HelmdeckTest, UnderThePointerTheScalePanelShowsTheScaleOfTheBandInUse) {
    ASSERT_TRUE(MakeDemoConsole());
    ASSERT_TRUE(Start());
    Console& console = Shared();
    console.form.resize(1280, 1024);
    console.form.show();
    ChartWindow& window = Built().chart.window;
    ASSERT_TRUE(WaitUntil([&] { return window.IsReady() && window.Bands().bands[console.view.ScaleBand].scale > 0; }));
    Built().chart.system.main_view.SetScale(3'000);
    ASSERT_TRUE(WaitUntil([&] { return console.view.ViewScale == 3'000; }));

    QWidget* panel = console.form.findChild<QWidget*>("ZoomPanel");
    ASSERT_NE(panel, nullptr);
    QAction* action = console.commands.Action(Command::kZoomPanel);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(panel, &enter);
    const auto band_scale = static_cast<int>(window.Bands().bands[console.view.ScaleBand].scale);
    // If the band had the scale of the view, the texts with and without the pointer would be equal
    // and prove nothing.
    EXPECT_NE(band_scale, 3'000);
    EXPECT_EQ(action->text(), ScaleText(band_scale));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(panel, &leave);
    EXPECT_EQ(action->text(), "1:3000");
}

}  // namespace
}  // namespace kestrova
