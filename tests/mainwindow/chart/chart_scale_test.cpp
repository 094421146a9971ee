/*
 * Tests how the chart system starts, how databases go to the loader and come back, and what scale,
 * display settings and clock send to the two chart views. Tests on the bare fixture lay out the
 * database folders, and mostly a Kestrova.ini, before they call InitChartSystem themselves. Tests
 * on the running rig change settings, requests or zoom, have them applied, and read the outcome
 * from the view state or from what each view's Display() holds. A new scale or position needs
 * Settle before it is read, while applied display settings can be read straight away. The tests of
 * zoom levels and bands need no window and work on plain numbers.
 */
#include <QDir>

#include "chart_rig.h"
#include "geo/units.h"
#include "mainwindow/chart/database_handover.h"
#include "platform/date_time.h"

namespace kestrova {
namespace {

using ChartScaleTest = ChartRig;

// The test writes no Kestrova.ini, so the three old flags in the settings decide. Two of them are
// set, yet only Professional+ ends up loaded and ticked, and that choice is then written to the
// ini file.
TEST_F(ChartSystemTest, AnOldChoiceOfDatabasesIsTakenOverAndTheWorldChartYieldsToABetterOne) {
    for (const char* name : {"ENC", "Professional+", "TestBase", "World"}) charts.manager.Library().Create(name);
    settings.chartset = {false, true, true};
    charts.InitChartSystem([](const QString&) {});

    EXPECT_THAT(prompts.Texts(), testing::IsEmpty());
    EXPECT_EQ(charts.manager.GetDatabaseNameList(), "Professional+;");
    EXPECT_EQ(charts.chartsets.Entries().size(), 3U);
    EXPECT_EQ(std::ranges::count(charts.chartsets.Entries(), true, &ChartsetEntry::checked), 1);
    EXPECT_TRUE(home.Read("Kestrova.ini").contains("Professional+=1"));
}

TEST_F(ChartSystemTest, AChartSetIsTickedOnlyWhileItIsLoaded) {
    for (const char* name : {"ENC", "Gone", "Other"}) charts.manager.Library().Create(name);
    // Only ENC is selected, but the splash steps below name all three databases, because each one
    // found in the folder is announced whether it is selected or not.
    home.Write("Kestrova.ini", "[SelectedChartDBs]\r\nENC=1\r\n");
    QStringList splash;
    charts.InitChartSystem([&splash](const QString& step) { splash << step; });
    // Empty databases hold no tide stations, so none of them announces tide data.
    EXPECT_EQ(splash, QStringList({"C-Map manager init", "ENC [0]", "Gone [0]", "Other [0]", "C-Map init g_map",
                                   "C-Map add g_map", "C-Map init g_mini", "C-Map add g_mini"}));
    // Sets the tick first and leaves it to SwitchChartSet to keep it or take it back. The result
    // is the names still ticked afterwards, in list order with a space between them.
    const auto click = [this](const QString& name, bool wanted) {
        charts.chartsets.SetChecked(name, wanted);
        charts.SwitchChartSet(name, wanted);
        QStringList ticked;
        for (const ChartsetEntry& entry : charts.chartsets.Entries()) {
            if (entry.checked) ticked << entry.name;
        }
        return ticked.join(' ');
    };

    // The folder goes only after the start, so Gone is still listed but can no longer be loaded.
    // Ticking it brings one prompt, and the tick is taken back.
    ASSERT_TRUE(QDir(home.Folder().Path("Charts/Gone")).removeRecursively());
    EXPECT_EQ(click("Gone", true), "ENC");
    EXPECT_EQ(prompts.shown.size(), 1U);
    EXPECT_EQ(click("ENC", false), "ENC") << "the last one stays";
    EXPECT_EQ(click("Other", true), "ENC Other");
    // The same click that was refused two steps earlier now works, because Other is loaded and ENC
    // is no longer the last one.
    EXPECT_EQ(click("ENC", false), "Other");
}

TEST_F(ChartSystemTest, AHalfLoadedDatabaseIsListedButNotUsed) {
    charts.manager.Library().Create("ENC");
    home.Write("Kestrova.ini", "[SelectedChartDBs]\r\nENC=1\r\n");
    // The marker file inside the database's own folder is what makes it count as half loaded. It
    // outweighs ENC=1 in the ini file: the entry stays in the list, but without its tick.
    home.Write(QString("Charts/ENC/") + MapManager::kUpdateMarkerFile, "ENC\r\n");
    charts.InitChartSystem([](const QString&) {});

    ASSERT_EQ(prompts.shown.size(), 1U);
    EXPECT_EQ(prompts.shown[0].title, "Cannot load database");
    ASSERT_EQ(charts.chartsets.Entries().size(), 1U);
    EXPECT_FALSE(charts.chartsets.Entries()[0].checked);
    EXPECT_FALSE(charts.manager.HasDatabase("ENC"));
}

TEST_F(ChartSystemTest, ChartsBackFromTheLoaderHaveTheRoutesCheckedAgain) {
    charts.manager.Library().Create("ENC");
    home.Write("Kestrova.ini", "[SelectedChartDBs]\r\nENC=1\r\n");
    charts.InitChartSystem([](const QString&) {});
    RouteBuffers routes;
    // Only the first route gets an id. The second keeps its default and so counts as no route,
    // which is why its check_pending has to stay false at the end.
    routes.PrimaryRoute.id = 7;
    DatabaseHandover handover(charts, routes);
    const QString marker = QString("Charts/ENC/") + MapManager::kUpdateMarkerFile;

    ASSERT_TRUE(handover.RemoveChartDatabase("ENC"));
    home.Write(marker, "ENC\r\n");
    handover.AddChartDatabase({});
    EXPECT_FALSE(routes.PrimaryRoute.check_pending) << "an unfinished load is not used";

    // With the marker gone the database counts as complete, so handing it back now loads it and
    // asks for the first route to be checked again.
    ASSERT_TRUE(QFile::remove(home.Path(marker)));
    handover.AddChartDatabase("ENC");
    EXPECT_TRUE(charts.manager.HasDatabase("ENC"));
    EXPECT_TRUE(routes.PrimaryRoute.check_pending);
    EXPECT_FALSE(routes.SecondaryRoute.check_pending) << "there is no second route";
}

// AIO has two ways in, and both are tried: the start, where the ini file selects it just like ENC,
// and the return from the loader.
TEST_F(ChartSystemTest, TheNoticeOverlayIsNeverListedOrQuiltedAsAChart) {
    for (const char* name : {"AIO", "ENC"}) charts.manager.Library().Create(name);
    home.Write("Kestrova.ini", "[SelectedChartDBs]\r\nAIO=1\r\nENC=1\r\n");
    charts.InitChartSystem([](const QString&) {});
    ASSERT_EQ(charts.chartsets.Entries().size(), 1U);
    EXPECT_EQ(charts.chartsets.Entries()[0].name, "ENC");
    EXPECT_FALSE(charts.manager.HasDatabase("AIO"));

    RouteBuffers routes;
    DatabaseHandover handover(charts, routes);
    handover.AddChartDatabase("AIO");
    EXPECT_FALSE(charts.manager.HasDatabase("AIO")) << "back from the loader";
    EXPECT_EQ(charts.chartsets.Entries().size(), 1U);
}

TEST_F(ChartSystemTest, NoticesInstalledWhileTheConsoleRunsAreShownOnceTheLoaderGivesThemBack) {
    charts.manager.Library().Create("ENC");
    home.Write("Kestrova.ini", "[SelectedChartDBs]\r\nENC=1\r\n");
    charts.InitChartSystem([](const QString&) {});
    EXPECT_FALSE(charts.notices.IsReady()) << "none installed";

    RouteBuffers routes;
    DatabaseHandover handover(charts, routes);
    // No AIO folder exists yet, so the result is not checked here, unlike the removal of ENC
    // further down.
    handover.RemoveChartDatabase("AIO");
    charts.manager.Library().Create("AIO");
    handover.AddChartDatabase("AIO");
    EXPECT_TRUE(charts.notices.IsReady());
    EXPECT_FALSE(charts.manager.HasDatabase("AIO"));

    // While the loader holds a chart database the notices are away too, and they come back with it.
    ASSERT_TRUE(handover.RemoveChartDatabase("ENC"));
    EXPECT_FALSE(charts.notices.IsReady());
    handover.AddChartDatabase({});
    EXPECT_TRUE(charts.notices.IsReady());
}

// A level holds every scale down to its own: the next larger scale than a level's is the next level's.
TEST(ZoomLevelTest, AScaleTakesTheFirstLevelThatIsNotLargerThanIt) {
    // Most cases sit on either side of an edge: 1'500 is still level 0 and 1'501 is already level
    // 1. Beyond the last level the answer stays at 19, as 1e9 shows, and scales with a fraction
    // are valid input too.
    const std::pair<double, int> cases[] = {{1, 0},      {1'500, 0},         {1'501, 1},       {22'000, 6},
                                            {22'001, 7}, {300'000, 12},      {300'001, 13},    {100'000'000, 19},
                                            {1e9, 19},   {99'999'999.5, 19}, {1'000'000.5, 15}};
    for (const auto& [scale, level] : cases) EXPECT_EQ(ZoomLevelOfScale(scale), level) << scale;
}

// Does nothing of its own and only reads what the rig's constructor left behind, so a failure here
// points to the start-up sequence.
TEST_F(ChartScaleTest, ItOpensAtOwnShipInTheBestChartWithTheOverviewToMatch) {
    EXPECT_EQ(view.ViewScale, 15000);
    EXPECT_EQ(Miss(ship.OwnShipGeo, kMiddle), 0);
    // The overview starts twenty times further out than the main view: 15000 x 20 = 300000.
    EXPECT_EQ(charts.second_view.GetScale(), 300000);
    EXPECT_EQ(view.ChartDrawSeconds, -1);
    EXPECT_EQ(window.Bands().Text(view.ScaleBand), "ENC 1:12000");
}

TEST_F(ChartScaleTest, AfterAChartUpdateTheZoomLevelFollowsTheScaleNoFurtherOutThanSeventeen) {
    // By scale alone 1:100'000'000 would be level 19, as the zoom level test shows, but after an
    // update the level stops at 17. 1:22'000 keeps its ordinary level 6.
    constexpr std::pair<int, int> kCases[] = {{22'000, 6}, {100'000'000, 17}};
    for (const auto& [scale, level] : kCases) {
        ASSERT_TRUE(charts.main_view.SetScale(scale));
        Settle();
        // Set by hand in place of a real update. ServeRequests has to work out the level and also
        // clear this request, which the end of the loop checks.
        requests.ChartUpdateApplied.Set();
        requests.RedrawPending.Set();
        window.ServeRequests();
        EXPECT_EQ(view.ZoomLevel, level) << scale;
        EXPECT_FALSE(requests.ChartUpdateApplied.IsSet());
    }
}

TEST_F(ChartScaleTest, TheOperatorIsToldOfABetterChartAndOfNone) {
    EXPECT_EQ(view.ChartStatusCode, ChartStatus::kNormal);
    // Own ship lies in a 1:12000 chart, so going out to the crossing scale leaves a better chart
    // unused, and the status has to say so.
    zoom.CrossingExecute();
    Settle();
    EXPECT_EQ(view.ChartStatusCode, ChartStatus::kLargerScaleAvailable);
    // This position is outside the charts of the invented port, so the status changes from a
    // better chart to none at all.
    zoom.CentreOn(At(600, 600));
    Settle();
    EXPECT_EQ(view.ChartStatusCode, ChartStatus::kNoChart);
    EXPECT_EQ(view.BandZoomLevel, 16);

    // The view still stands at the empty position. With following switched on, the change of scale
    // also has to bring it back to own ship.
    choices.follow_own_ship = true;
    zoom.PlanExecute();
    Settle();
    EXPECT_EQ(Miss(ship.OwnShipGeo, kMiddle), 0);
}

TEST_F(ChartScaleTest, ARadarLinkedChartShowsTheRadarsRangeHoweverItIsTurned) {
    choices.follow_own_ship = true;
    ship.RadarRangeScale = 3;
    ship.RadarOrientation = 'H';
    // Given before the mode is changed, because the chart's rotation is taken from it: 40 here and
    // 40 in the check below.
    ship.drawing_heading = 40;
    zoom.DispModeChange(3);
    Settle();
    zoom.FollowRadarRange();
    Settle();
    EXPECT_EQ(view.ChartRotation, 40);
    // Pixels per mile times a range of 3 gives the range in pixels. It has to be 300, half the
    // window's height of 600, so a mile takes about 100 pixels although the chart is turned by 40
    // degrees.
    EXPECT_NEAR(view.PixelsPerNm * 3, 300, 0.5);
}

TEST_F(ChartScaleTest, TheChosenSelectionAndTheVoyageDecideWhatTheViewsAreSent) {
    const auto sent = [this](DrawParameter key) { return charts.main_view.Display().mariner_settings.Get(key); };
    const auto cables = [this] {
        return charts.main_view.Display().class_flags.Get(static_cast<int>(ObjectClass::CBLSUB));
    };
    bool warned = false;
    // Keeps the argument of the latest Applied signal. The lambda runs directly while the settings
    // are applied, so warned can be checked on the next line.
    QObject::connect(&display, &ChartDisplay::Applied, [&](bool all_dates) { warned = all_dates; });
    // A voyage of ten days, given in seconds. The views hold the window's ends as day numbers, so
    // end minus start has to be 10.
    display.SetScheduleSource([] { return TimeSpan{0, std::int64_t{10} * 86400}; });
    settings.user_chart = 2;
    settings.safety = 12;
    // Selection 2 takes its options from show_3. The number sent is the reverse of the option:
    // soundings switched on go out as kHideSoundings 0.
    settings.show_3[static_cast<int>(DisplayOption::kSoundings)] = true;
    display.ApplyChartDisplaySettings();
    EXPECT_EQ(sent(DrawParameter::kHideSoundings), 0);
    EXPECT_EQ(sent(DrawParameter::kDateWindowEnd) - sent(DrawParameter::kDateWindowStart), 10);
    EXPECT_EQ(cables(), ClassSwitch::kHide);
    EXPECT_EQ(charts.second_view.Display().mariner_settings.Get(DrawParameter::kSafetyContour), 12);
    EXPECT_FALSE(warned);

    // The standard flag is added to selection 2 and wins over it. Options now come from show_std,
    // where this test switches no soundings on, so kHideSoundings becomes 1 although show_3 is
    // unchanged.
    settings.user_chart |= kUserChartStandard;
    settings.show_std[static_cast<int>(DisplayOption::kAllDates)] = true;
    settings.user_res = 15;
    // Armed with 1, the countdown runs out at the first CountSecond, which then applies the
    // settings. This covers the delayed way, where the first half of the test called the display
    // directly.
    requests.DisplaySettingsCountdown.Arm(1);
    display.CountSecond(requests);
    EXPECT_EQ(sent(DrawParameter::kHideSoundings), 1);
    // Showing all dates is sent as a window that ends in the year 3000, so the views still get a
    // window with two ends.
    EXPECT_EQ(FromDayCount(sent(DrawParameter::kDateWindowEnd)).date().year(), 3000);
    EXPECT_EQ(cables(), ClassSwitch::kChartDefault);
    EXPECT_EQ(charts.manager.SymbolizationResolution(), 7525);
    EXPECT_TRUE(warned);
}

// Numbers that the engine draws nothing by go to the views all the same, so that the record says what the page says.
TEST_F(ChartScaleTest, TheCarriedNumbersFollowTheSelectionAndThePresentation) {
    const auto main_sent = [this](CarriedParameter key) {
        return charts.main_view.Display().mariner_settings.Get(key);
    };
    const auto second_sent = [this](CarriedParameter key) {
        return charts.second_view.Display().mariner_settings.Get(key);
    };
    using enum CarriedParameter;
    struct Case {
        DisplaySelection selection;
        bool names;
        PresentationMode presentation;
        double base, names_in_all, int1;
    };
    // The last three columns are the numbers expected in the view. kNamesInAll is 1 only where the
    // full selection meets names switched off: kStandard without names gives 0, and so does kFull2
    // with names.
    const Case cases[] = {
        {DisplaySelection::kBase, true, PresentationMode::kS52, 1, 0, 0},
        {DisplaySelection::kStandard, false, PresentationMode::kS52, 0, 0, 0},
        {DisplaySelection::kFull2, false, PresentationMode::kInt1, 0, 1, 1},
        {DisplaySelection::kFull2, true, PresentationMode::kS52, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ChoosePresentation(settings, c.presentation);
        ChooseSelection(settings, c.selection);
        SetDisplayOption(settings, DisplayOption::kNames, c.names);
        display.ApplyChartDisplaySettings();
        // The place of the case in the table, worked out from its address, tells which row failed.
        // It works only because c is a reference into cases and not a copy.
        const int row = static_cast<int>(&c - cases);
        EXPECT_EQ(main_sent(kBaseDisplay), c.base) << row;
        EXPECT_EQ(main_sent(kNamesInAll), c.names_in_all) << row;
        EXPECT_EQ(main_sent(kInt1), c.int1) << row;
        EXPECT_EQ(main_sent(kSettingsFromPage), 0) << row;
    }
    EXPECT_EQ(second_sent(kFirstOfSecondView), 0);
    EXPECT_EQ(second_sent(kSecondOfSecondView), 0);
    // The flag is read when the second view's settings are applied, so it has to be set before
    // each call. The two calls cover both uses of that view, overview and look-ahead.
    view.MiniViewOverview = true;
    display.ApplySecondViewSettings();
    EXPECT_EQ(second_sent(kSettingsFromPage), 0);
    view.MiniViewOverview = false;
    display.ApplySecondViewSettings();
    EXPECT_EQ(second_sent(kSettingsFromPage), 1) << "the look-ahead view keeps the default";
}

TEST_F(ChartScaleTest, OnlyChartsBeyondTheOverviewSetsHaveACoverageBoundary) {
    // Replaces the whole list by one ticked entry and applies the settings. No database is created
    // for the name, so between two calls only the name differs.
    const auto boundary_with = [this](const QString& name) {
        charts.chartsets.RefreshChartsetList(std::vector<ChartsetEntry>{{name, name, true}}, false);
        charts.chartsets.SetChecked(name, true);
        display.ApplyChartDisplaySettings();
        return charts.main_view.Display().switches.coverage_boundary;
    };
    EXPECT_TRUE(boundary_with("ENC"));
    EXPECT_FALSE(boundary_with("World"));
    EXPECT_FALSE(boundary_with("world overview")) << "by a part of the name, in any letter case";
    EXPECT_FALSE(boundary_with("PROFESSIONAL+ East"));
}

// The 3D program's depth picture lies under the chart: the chart's depth areas and its no-data pattern make way.
TEST_F(ChartScaleTest, TheDepthPictureTakesThePlaceOfTheDepthAreas) {
    const auto depth_areas = [this](ObjectClass code) {
        return charts.main_view.Display().class_flags.Get(static_cast<int>(code));
    };
    display.SetDepthPictureShown(true);
    display.ApplyChartDisplaySettings();
    EXPECT_EQ(depth_areas(ObjectClass::DEPARE), ClassSwitch::kHide);
    EXPECT_EQ(depth_areas(ObjectClass::UNSARE), ClassSwitch::kHide);
    EXPECT_FALSE(charts.main_view.Display().switches.no_data_pattern);
    EXPECT_TRUE(charts.second_view.Display().switches.no_data_pattern) << "the overview keeps its chart";

    // Everything that made way has to come back with the next apply, so the depth areas and the
    // pattern are both checked again.
    display.SetDepthPictureShown(false);
    display.ApplyChartDisplaySettings();
    EXPECT_EQ(depth_areas(ObjectClass::DEPARE), ClassSwitch::kChartDefault);
    EXPECT_TRUE(charts.main_view.Display().switches.no_data_pattern);
}

TEST_F(ChartScaleTest, DatedObjectsGoByTheShipsClock) {
    // The views hold the start of the window as a day number, which is turned back into a calendar
    // date to compare it with the clock's.
    const auto first_day = [](const MapView& shown) {
        return FromDayCount(shown.Display().mariner_settings.Get(DrawParameter::kDateWindowStart)).date();
    };
    EXPECT_EQ(first_day(charts.main_view), clock.Utc().date());

    // Only the main view's display time moves on by three days while the manual clock stands
    // still, so a window that moves cannot have followed the computer's clock.
    const QDateTime sensed = clock.Utc().addDays(3);
    charts.main_view.SetDisplayTime(sensed);
    // The test arms no countdown here: the change of day alone has to make CountSecond send the
    // new window, and to both views.
    display.CountSecond(requests);
    EXPECT_EQ(first_day(charts.main_view), sensed.date()) << "a new day by the ship's clock moves the window on";
    EXPECT_EQ(first_day(charts.second_view), sensed.date());
}

TEST(ScaleBandsTest, ABackgroundChartIsNoChoiceBetweenTwoEncs) {
    // The levels marked true are background charts. The coastal one lies between ENCs of 1:300000
    // and 1:30000 and is shown as "---", as if there were none. The harbour one has no ENC beyond
    // it, so it is named, but as suppressed.
    const TMapViewScaleLevel levels[] = {{ScaleBand::kCrossing, 300000},
                                         {ScaleBand::kCoastal, 100000, true},
                                         {ScaleBand::kApproach, 30000},
                                         {ScaleBand::kHarbour, 15000, true}};
    const BandCoverage coverage = EvaluateBands(levels, {});
    EXPECT_EQ(coverage.in_use, 3);
    EXPECT_EQ(coverage.Text(4), "---");
    EXPECT_EQ(coverage.Text(6), "CM93 1:15000 supressed by ENC!");
    EXPECT_EQ(ScaleText(999'999), "1:999999");
    // From millions on only the whole millions are written, so the half million is dropped, while
    // 999'999 is still written out in full.
    EXPECT_EQ(ScaleText(2'500'000), "1:2M");
}

TEST(BandZoom, EndsAtFivefoldOverscaleWhereABetterChartExists) {
    BandCoverage coverage;
    coverage.in_use = 4;
    coverage.bands[4] = {.available = true, .enc = true, .scale = 100'000};
    // Overscale is reckoned against the 1:100'000 chart of the band in use. Without a better chart
    // the limit is far off: 1:2000 is fiftyfold and allowed, 1:1500 is nearly 67-fold and not.
    EXPECT_TRUE(coverage.BandZoomAllowed(2000));
    EXPECT_FALSE(coverage.BandZoomAllowed(1500));

    // An ENC in a higher band pulls the limit in. 1:30'000 is a little over threefold and still
    // allowed, but 1:20'000 is exactly fivefold and already refused.
    coverage.bands[6] = {.available = true, .enc = true, .scale = 10'000};
    EXPECT_TRUE(coverage.BandZoomAllowed(30'000));
    EXPECT_FALSE(coverage.BandZoomAllowed(20'000));
}

}  // namespace
}  // namespace kestrova
