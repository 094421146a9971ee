#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <memory>

#include "apps/chartinstaller/installer_shell.h"
#include "apps/setup/setup_window.h"
#include "apps/setup/windows/wait_win.h"
#include "chartloader/chart_loader.h"
#include "chartloader/s63_manager.h"
#include "core/settings/settings_records.h"
#include "dialogs/loader/ci_main_win.h"
#include "geo/geodesy.h"
#include "helmdeck_fixture.h"
#include "mainwindow/frame/splash.h"
#include "support/window_check.h"
#include "widgets/theme/console_colours.h"
#include "widgets/windows/file_chooser.h"

namespace kestrova {
namespace {

/// The chart installer's shell as its program builds it, on a desktop of the test's size.
struct Installer {
    explicit Installer(const ProgramFolder& folder) : loader(ChartLibrary(folder.Path("Charts"))), s63(folder) {
        window.InitChartLoader({});
    }

    TBgWin background;
    PlainHost host{&background};
    MessageBoxes prompts{host};
    InstallerSplash splash{host};
    PlatformConfig platform;
    ChartLoader loader;
    S63Manager s63;
    TCIMainWin window{host, LoaderHome::kChartInstaller, loader, s63, platform, prompts};
};

/// A window, panel or bar of one of the programs, opened as the operator would open it.
struct Window {
    QString name;
    std::function<QWidget*()> open;  ///< Shows it and gives it back.
    std::function<QRect()> room;     ///< Where it must lie whole.
    std::function<void()> close{};   ///< In place of hiding what was shown.
};

class EveryWindowTest : public HelmdeckTest {
protected:
    EveryWindowTest() { setup_home.AddShippedFiles(); }

    /// Each window as it first opens, with nothing chosen in it yet.
    std::vector<Window> Windows() {
        Console& console = Shared();
        const auto chart = [&console] { return console.form.ChartArea(); };
        const auto in_setup = [this] { return setup->rect(); };
        const auto on_screen = [this] { return QRect({}, screen); };
        const auto whole = [&console] { return console.form.rect(); };
        const auto keep = [] {};
        std::vector<Window> windows;
        // The dialogs, and the bars and panels that float over the chart.
        for (FloatingPanel* panel : console.form.findChildren<FloatingPanel*>()) {
            if (panel->objectName() == "ArpaDlg" || panel->objectName() == "PanelMessage") continue;
            windows.push_back({panel->objectName(), [panel] { return Shown(panel); }, chart});
        }
        windows.push_back({"ArpaDlg", [this] { return OpenTarget(); }, chart});
        windows.push_back({"PanelMessage", [this] { return OpenPanelMessage(); }, chart});
        windows.push_back(
            {"ToolBar1", [&console] { return console.form.findChild<QWidget*>("ToolBar1"); }, whole, keep});
        windows.push_back({"ToolBar2",
                           [&console] {
                               console.form.SetVerticalToolBar(true);
                               return console.form.findChild<QWidget*>("ToolBar2");
                           },
                           whole, [&console] { console.form.SetVerticalToolBar(false); }});
        auto* tool_pages = console.side_panel.findChild<QTabWidget*>("ToolDlg");
        // Beside the route's box and the tallest instrument, as on a voyage, so that the page scrolls.
        const auto crowd = [&console](bool crowded) {
            console.ship.SensorDataAge[SensorInput::kWind] = 60;
            console.loop.Run<Second>();
            console.side_panel.findChild<QToolButton*>("btnDepthDn")->click();
            console.side_panel.findChild<QWidget*>("WpPanel")->setVisible(crowded);
        };
        for (int page = 0; page < tool_pages->count(); ++page) {
            windows.push_back({"MainPanel " + tool_pages->tabText(page),
                               [&console, tool_pages, page, crowd] {
                                   console.commands.Execute(Command::kTools, true);
                                   tool_pages->setCurrentIndex(page);
                                   crowd(true);
                                   return &console.side_panel;
                               },
                               whole,
                               [&console, crowd] {
                                   crowd(false);
                                   console.commands.Execute(Command::kTools, false);
                               }});
        }
        for (const char* box : {"Depth", "Wind", "Drift"}) {
            const auto fold = [&console, box] {
                console.side_panel.findChild<QToolButton*>(QString("btn%1Dn").arg(box))->click();
            };
            windows.push_back({QString("MainPanel %1PanelX").arg(box),
                               [this, &console, fold] {
                                   console.ship.SensorDataAge[SensorInput::kWind] = 60;
                                   console.loop.Run<Second>();
                                   fold();
                                   return &console.side_panel;
                               },
                               whole, fold});
        }
        windows.push_back({"MessageBox", [&console] { return OpenMessageBox(console); }, chart});
        windows.push_back({"FileChooser", [&console] { return OpenFileChooser(console); }, chart});
        windows.push_back({"frmSplash", [this] { return OpenSplash(); }, [&console] { return console.form.rect(); }});
        auto* pages = setup->findChild<QTabWidget*>("PageControl1");
        for (int page = 0; page < pages->count(); ++page) {
            windows.push_back({"Setup " + pages->tabText(page),
                               [this, pages, page] {
                                   pages->setCurrentIndex(page);
                                   return setup.get();
                               },
                               on_screen});
        }
        windows.push_back({"NmeaLog",
                           [this, pages] {
                               pages->setCurrentIndex(0);
                               setup->findChild<QPushButton*>("btnLog")->click();
                               return setup->findChild<QWidget*>("NmeaLog");
                           },
                           in_setup});
        windows.push_back({"WaitWin", [this] { return OpenWaitWindow(); }, in_setup});
        windows.push_back({"BgWin", [this] { return &installer->background; }, on_screen});
        windows.push_back({"Installer frmSplash", [this] { return Shown(&installer->splash); },
                           [this] { return installer->background.rect(); }});
        windows.push_back({"Installer CIMainWin", [this] { return Shown(&installer->window); },
                           [this] { return installer->background.rect(); }});
        return windows;
    }

    /// Every program as it stands on a screen of that size.
    void PutOnScreen(QSize size) {
        screen = size;
        // The console keeps its full screen; the screen of this test is as large as it is told.
        Shared().form.resize(size);
        setup->move(QRect({}, size).center() - setup->rect().center());
        installer->background.setGeometry(QRect({}, size));
        QCoreApplication::processEvents();
    }

    static QWidget* Shown(QWidget* window) {
        window->show();
        return window;
    }

    QWidget* OpenTarget() {
        SensorsArea& sensors = Built().sensors;
        Shared().ship.OwnShipPlaced = true;
        const GeoPoint near = DirPosComputation(Shared().ship.OwnShipGeo, 2.0, 45.0);
        const AisPositionReport report{
            .mmsi = 211000001, .position = ToMinutePoint(near), .cog10 = 2250, .sog10 = 120, .heading10 = 2240};
        sensors.updater.UpdateAisTarget(report, sensors.updater.Locate(near));
        const std::vector<Arpa_typ>& slots = Shared().targets.targets;
        const auto target = std::ranges::find(slots, report.mmsi, &Arpa_typ::id);
        EXPECT_NE(target, slots.end());
        Built().targets.target_window.ShowTarget(static_cast<int>(target - slots.begin()));
        return &Built().targets.target_window;
    }

    /// The question that an update medium for the charts in use asks, with both of its buttons.
    QWidget* OpenPanelMessage() {
        MessagePanel& panel = Built().frame.message_panel;
        panel.ShowPanelMessage({.line1 = "ENC update found for ENC.",
                                .line2 = "WARNING: ENC will be unavailable while loading!",
                                .button1 = {"Load Charts"},
                                .button2 = {"Later"},
                                .level = MessageLevel::kImportant});
        return &panel;
    }

    static QWidget* OpenMessageBox(Console& console) {
        console.prompts.Show(
            {"Save route", "The route has been changed.\nDo you want to save the changes before it is closed?",
             PromptIcon::Question, PromptButtons::YesNoCancel},
            {});
        return console.form.findChild<QWidget*>("MessageBox");
    }

    static QWidget* OpenFileChooser(Console& console) {
        return FileChooser::Choose(console.form,
                                   {.mode = FileRequest::Mode::kSave,
                                    .title = "Export route",
                                    .folder = console.folder.Path("Data"),
                                    .name = "Route 1.lst",
                                    .places = {{"Program", console.folder.Path(".")}, {"Home", QDir::homePath()}},
                                    .types = {{"Route list (*.lst)", "*.lst"}, {"Text (*.txt)", "*.txt"}}},
                                   [](const QString&) {});
    }

    QWidget* OpenSplash() {
        splash = std::make_unique<TfrmSplash>();
        splash->Cover(Shared().form);
        splash->SetStep("Charts Ready");
        return splash.get();
    }

    QWidget* OpenWaitWindow() {
        auto* wait = setup->findChild<TWaitWin*>("WaitWin");
        wait->ShowWaitWindow("Installing ENC(3)",
                             "The chart Database is being copied to harddisk and registered. This operation may take "
                             "a few minutes, please wait.");
        wait->ShowWaitProgress(40);
        return wait;
    }

    TempFolder setup_home;
    TempFolder installer_home;
    std::unique_ptr<SetupWindow> setup;
    std::unique_ptr<Installer> installer;
    std::unique_ptr<TfrmSplash> splash;
    QSize screen;
};

/// Buttons that their windows rightly grey as they open, for there is nothing yet for them to act on.
const QMap<QString, QStringList> kGreyed = {
    // The grids belong to the type QRS, and a sector search is the first type.
    {"SarDlg", {"ckQrs1", "ckQrs2", "ckQrs3", "ckQrs4"}},
    // No load is running, no source folder is chosen, and no medium with a readme.
    {"CIMainWin", {"ButtonCancel", "ButtonLoadCharts", "ButtonReadme"}},
    {"Installer CIMainWin", {"ButtonCancel", "ButtonLoadCharts", "ButtonReadme"}},
    {"DbObj", {"btnSelect", "btnRetour", "btnExport"}},  // until an entry is picked
    {"CRoutesDlg", {"ButtonGenerate"}},                  // until the stops lead somewhere
    {"FormCC", {"ButtonShowChart"}},                     // until a cell is chosen
    {"PositionDlg", {"OKBtn"}},                          // until a position is typed
    {"ReplayDlg", {"btnSpd"}},                           // until a recorded minute is shown
    // With "Video toggle" only; the heading alarm switch and the track course as CTS are fixed in this release.
    {"Setup Specification", {"ckSeries1", "ckHDTalarm", "ckCTSTrackCourse"}},
    // Until the monitor's port opens, which another program on this machine may hold.
    {"Setup Chart Installation / Misc", {"btnMonitorMenu", "btnMonitorDump"}},
    {"SymbDlg", {"btnPrint", "ckSymbols", "ckLines"}},  // no important line; "Show all"
    {"WpDlg", {"ckShowInfo", "ckEditWp"}},              // track control decides; no route open to edit
    // No route is open: nothing to print, check, copy, extend, change, undo, follow or activate; and without a chart
    // the route generator has nothing to plan on.
    {"RouteBar",
     {"btnPrintRt", "btnRtDng", "btnCopyRt", "btnAddRt", "btnDrawPlusRt", "btnRtUndo", "btnRtBack", "btnCalcRt",
      "btnRtIndex", "btnChangeRt", "btnActivate", "btnCRoutes"}},
    {"LineBar", {"btnLiList"}},                                                               // until a line is chosen
    {"BrgList", {"btnAll", "btnNone", "btnDelete", "btnSaveEP", "btnPrint", "btnReAnchor"}},  // until lines are kept
    // Until a forecast is loaded neither time, themes nor the graph act; one opens at its first time, and the test's
    // clock may
    // lie outside it.
    {"WeatherDlg2",
     {"WbtnTimeStepPrevDay", "WbtnTimeStepPrev", "WbtnTimeNow", "WbtnTimeStepNext", "WbtnTimeStepNextDay",
      "sbtEasyPres", "sbtEasyWind", "sbtEasyAlarms", "sbtEasyCyclones", "sbtEasyWaves", "sbtEasyTemp", "sbtEasyClouds",
      "sbtEasyRain", "btnViewMode", "sbtTimeline"}},
};

/// No chart of this folder serves a scale band or has tide stations, and an event is marked only under way.
const QStringList kGreyedOnToolBar = {"Wbtn", "Abtn", "Bbtn", "Cbtn",         "Dbtn",
                                      "Ebtn", "Fbtn", "Gbtn", "EventMarkBtn", "btnTide"};

QStringList Greyed(const QString& window) {
    if (window == "ToolBar1") return kGreyedOnToolBar;
    if (window == "ToolBar2") {
        QStringList twins;
        for (const QString& button : kGreyedOnToolBar) twins << button + '2';
        return twins;
    }
    // Track control keeps the side panel in sight, and there is no alert to list.
    if (window.startsWith("MainPanel")) return {"ckHideX", "btnAlert"};
    return kGreyed[window];
}

TEST_F(EveryWindowTest, FitsEachScreenIsNamedAndDoesWhatItShowsByDayAndDuskAndDarkAtNight) {
    ASSERT_TRUE(Start());
    Console& console = Shared();
    setup = std::make_unique<SetupWindow>(setup_home.Folder());
    setup->show();
    // The folder holds no settings records yet, which it says first.
    setup->findChild<QPushButton*>("btnOK")->click();
    installer = std::make_unique<Installer>(installer_home.Folder());
    installer->background.show();
    // The buttons take the state of the watch once a second.
    console.loop.Run<Second>();
    const std::vector<Window> windows = Windows();
    ASSERT_GT(windows.size(), 35U);

    for (const int scheme : {0, 1, 2}) {
        console.commands.Choose(Command::kDaylight, scheme);
        console.loop.Run<Tick>();
        for (const QSize size : {QSize(1280, 1024), QSize(1920, 1080)}) {
            PutOnScreen(size);
            for (const Window& window : windows) {
                SCOPED_TRACE(window.name.toStdString() + " on " + std::to_string(size.width()) +
                             (scheme == 2   ? " by night"
                              : scheme == 1 ? " at dusk"
                                            : " by day"));
                QWidget* shown = window.open();
                ASSERT_TRUE(shown && shown->isVisible());
                QCoreApplication::processEvents();
                const QStringList faults =
                    FaultsOf(*shown, {.room = window.room(), .night = scheme == 2, .greyed = Greyed(window.name)});
                EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
                if (window.close) {
                    window.close();
                } else if (shown != setup.get() && shown != &installer->background) {
                    shown->hide();
                }
            }
        }
    }
    installer->background.hide();
    setup->FormClose();
}

// A window with one of each fault, so that a pass of the windows above means something.
TEST(WindowCheck, FindsWhatAnOfficerWouldFrownAt) {
    QWidget window;
    window.setGeometry(0, 0, 300, 200);
    window.setStyleSheet("background: white");
    auto* cramped = new QLabel("Distance to go", &window);
    cramped->setGeometry(10, 10, 30, 20);
    auto* outside = new QPushButton("Hide", &window);
    outside->setGeometry(250, 150, 100, 30);
    QObject::connect(outside, &QPushButton::clicked, &window, &QWidget::hide);
    outside->setEnabled(false);
    (new QPushButton(&window))->setGeometry(10, 150, 30, 30);
    (new QLineEdit(&window))->setGeometry(10, 100, 100, 24);
    auto* groups = new QTabWidget(&window);
    groups->setObjectName("tabGroups");
    for (const char* heading : {"Buoys and beacons", "Lights and signals", "Routes, currents and tides"})
        groups->addTab(new QWidget, heading);
    groups->setGeometry(120, 40, 170, 60);
    auto* page = new QScrollArea(&window);
    page->setObjectName("scrPage");
    page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page->setWidgetResizable(true);
    auto* too_wide = new QWidget;
    too_wide->setMinimumSize(200, 300);
    page->setWidget(too_wide);
    page->setGeometry(120, 110, 150, 80);
    window.show();
    QCoreApplication::processEvents();

    const QStringList faults = FaultsOf(window, {.room = QRect(0, 0, 280, 400), .night = true});
    const auto found = [&faults](const QString& fault) {
        return std::ranges::any_of(faults, [&fault](const QString& each) { return each.contains(fault); });
    };
    for (const char* fault :
         {"leaves its room", "\"Distance to go\" is too small for its text", "\"Hide\" is cut off",
          "\"Hide\" is greyed", "says nothing of what it does", "is connected to nothing", "QLineEdit has no caption",
          "tabGroups hides some of its tabs", "scrPage cuts off the sides", "at night"}) {
        EXPECT_TRUE(found(fault)) << fault << " in\n" << faults.join("\n").toStdString();
    }
}

// The chart installer is run on the bridge at any hour, and keeps to the console's choice of day, dusk or night.
TEST(ChartInstaller, ShowsTheConsolesColours) {
    TempFolder home;
    for (const ColourScheme scheme : {ColourScheme::kNight, ColourScheme::kDay}) {
        Settings settings;
        settings.daylight = static_cast<int>(scheme);
        ASSERT_TRUE(SettingsRecord(SettingsRecordFile::kFirst).Save(home.Folder(), settings));
        ApplyConsoleColours(home.Folder());
        EXPECT_EQ(AppliedColours().Scheme(), scheme);
    }
}

// Left open by day, the chart symbols take the colours of the night with the chart.
TEST_F(EveryWindowTest, TheChartSymbolsFollowTheChartsColoursWhileOpen) {
    ASSERT_TRUE(Start());
    Console& console = Shared();
    auto* symbols = console.form.findChild<QWidget*>("Int1Dic");
    symbols->show();
    const auto* buoys = static_cast<const QListWidget*>(symbols->findChild<QTabWidget*>()->widget(1));
    const auto background = [buoys] { return QColor(buoys->item(0)->icon().pixmap(48).toImage().pixel(0, 0)); };
    const int by_day = background().lightness();

    console.commands.Choose(Command::kDaylight, 2);
    EXPECT_TRUE(WaitUntil([&] {
        console.loop.Run<Tick>();
        return background().lightness() < by_day;
    })) << "still "
        << background().name().toStdString();
    symbols->hide();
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
