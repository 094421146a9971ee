/*
 * Exercises the side panel's pages as an operator would: entries are chosen, buttons clicked, and
 * the shared settings, signals and widget states are compared. The pages learn about the rest of
 * the program through callbacks such as devices_ready or track_recording, which the tests back
 * with local flags. A flag that changes shows up in a page at its next Refresh or at the next
 * choice made there. Most pages are not shown, so visibility is judged by isHidden or isVisibleTo.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QWidget>
#include <tuple>

#include "chartview/chartset_list.h"
#include "chartview/display_choice.h"
#include "core/language/language.h"
#include "core/language/language_file.h"
#include "core/settings/safety_depth.h"
#include "core/settings/settings_records.h"
#include "core/startup/start_values.h"
#include "mainwindow/frame/side_panel.h"
#include "mainwindow/pages/chart_page.h"
#include "mainwindow/pages/data_page.h"
#include "mainwindow/pages/log_page.h"
#include "mainwindow/pages/safety_page.h"
#include "mainwindow/pages/setup_page.h"
#include "mainwindow/pages/target_page.h"
#include "platform/host_control.h"
#include "support/held_syncs.h"
#include "support/test_support.h"
#include "userdata/voyage/replay_file.h"
#include "widgets/windows/floating_panel.h"

namespace kestrova {
namespace {

// Holds what the pages share. Each page is built inside its test from these settings, so a test
// can prepare them before the page reads them.
class Pages : public testing::Test {
protected:
    // Emits the signal of a user's choice without moving the box's own index, so a box that shows
    // the new entry afterwards was set by the page. The text must match exactly, leading blanks
    // included, and a failed lookup ends this helper but not the calling test.
    static void Choose(const QWidget& page, const QString& name, const QString& entry) {
        auto* box = page.findChild<QComboBox*>(name);
        ASSERT_GE(box->findText(entry), 0) << entry.toStdString();
        Q_EMIT box->activated(box->findText(entry));
    }

    Settings settings_;
    QWidget surface_;
    // The host needs the surface and the window needs the host, so these three must stay in this
    // order.
    PlainHost host_{&surface_};
    FloatingPanel window_{host_, "Window"};
};

// The page is refreshed every second, and the replay's minute is written at the same second: a busy disk must not
// hold the beat, and the day's first minute still counts while it is being written.
TEST_F(Pages, TheLogPageCountsAReplayMinuteBeingWrittenWithoutWaitingForTheDisk) {
    const TempFolder temp;
    const QDate day(2024, 3, 3);
    LogPage page(settings_, temp.Folder(), window_, window_, day);
    const auto* log = page.findChild<QPushButton*>("btnLogLog");
    EXPECT_FALSE(log->isEnabled());

    HeldAppends disk;
    // Keeps the background write from finishing, which holds the page in the state under test
    // until Release.
    disk.Hold();
    const QString path = ReplayFilePath(temp.Folder(), day);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    BackgroundAppends().Add(path, QByteArray(kReplayRecordSize, '\0'), kReplayRecordSize);
    // The write must really be stuck before the page refreshes; otherwise the button could be
    // enabled by a finished file.
    ASSERT_TRUE(disk.SyncWaiting());
    page.Refresh();
    EXPECT_TRUE(log->isEnabled());
    auto* date = page.findChild<QDateEdit*>();
    // The day before has no file, finished or being written, so a pending write for another date
    // must not enable the button.
    date->setDate(day.addDays(-1));
    EXPECT_FALSE(log->isEnabled()) << "only the file being written counts";
    EXPECT_FALSE(disk.WaitedTooLong()) << "the page waited for the disk";

    disk.Release();
    // Waits for the append to finish, so that the last check rests on the file itself and not on
    // the pending write.
    BackgroundAppends().Settle();
    date->setDate(day);
    EXPECT_TRUE(log->isEnabled());
}

TEST_F(Pages, TheSafetyDepthStaysDeeperThanTheShip) {
    settings_.draught_max = 500;
    // The draught is in tenths of a metre: 42 is 4.2 m, so a choice of 3 m is raised to 5 m.
    settings_.draught = 42;
    settings_.safe_depth = 2;
    const ChartsetList chartsets;
    const SafetyPage page(settings_, chartsets);
    Choose(page, "cbSafety", "3 m");
    EXPECT_EQ(page.findChild<QComboBox*>("cbSafety")->currentText(), "5 m");

    // The return value says whether the safety depth changed. At 4.9 m the 5 m still lies deeper;
    // at 5.0 m it no longer does, so the depth moves on to 6 m.
    EXPECT_FALSE(SetDraught(settings_, 49));
    EXPECT_TRUE(SetDraught(settings_, 50));
    EXPECT_EQ(settings_.safety, 6);
    EXPECT_TRUE(SetDraught(settings_, 900));
    EXPECT_EQ(settings_.safety, 100);
}

// Until the ports are open the stored choice is still being taken up: an entry chosen then is not taken.
TEST_F(Pages, NoSafetyDepthIsTakenBeforeTheDevicesAreReady) {
    settings_.draught = 42;
    settings_.safe_depth = 2;
    // Leaves 8 as the user's own choice and 10 as the depth in force, the pair that must survive
    // the refused choice below.
    ChooseSafetyDepth(settings_, 8);
    const ChartsetList chartsets;
    SafetyPage page(settings_, chartsets);
    bool ready = false;
    page.devices_ready = [&ready] { return ready; };
    int changes = 0;
    QObject::connect(&page, &SafetyPage::SafetyDepthChanged, [&changes] { ++changes; });
    auto* box = page.findChild<QComboBox*>("cbSafety");
    // Moves the box as a real choice would, so that the page has something to put back to 10 m
    // when it refuses.
    box->setCurrentIndex(box->findText("20 m"));
    Choose(page, "cbSafety", "20 m");
    EXPECT_EQ(std::pair(settings_.safety, settings_.user_safe), std::pair(10, 8));
    EXPECT_EQ(box->currentText(), "10 m");
    EXPECT_EQ(changes, 0);

    // The page asks the callback at each choice, so the same entry is accepted now and announced
    // once.
    ready = true;
    Choose(page, "cbSafety", "20 m");
    EXPECT_EQ(settings_.safety, 20);
    EXPECT_EQ(changes, 1);
}

// The zone is in steps of ten minutes; a zone west of Greenwich keeps a blank before its sign.
TEST_F(Pages, TheTimeZoneReadsInHoursAndTensOfMinutes) {
    const TempFolder home;
    Language language(home.Folder(), settings_);
    const ChartsetList chartsets;
    SetupPage page(settings_, language, chartsets, window_, window_);
    auto* zone = page.findChild<QSpinBox*>("edTimeZone");
    ASSERT_NE(zone, nullptr);
    // A value of 33 is 330 minutes, or 5 h 30 min. For -3 the hours are 0 and cannot carry a sign,
    // so the minus has to come from the whole value; -7 is -70 minutes and reads -01:10.
    const std::pair<int, const char*> kZones[] = {{0, "+00:00"},   {33, "+05:30"},  {71, "+11:50"},  {-3, " -00:30"},
                                                  {-5, " -00:50"}, {-6, " -01:00"}, {-7, " -01:10"}, {-71, " -11:50"}};
    for (const auto& [steps, text] : kZones) {
        zone->setValue(steps);
        EXPECT_EQ(zone->text(), text) << steps;
        EXPECT_EQ(settings_.time_zone, steps);
    }
}

// Recording is on for every choice but off. Going from one recording mode to the other does not
// count as stopping.
TEST_F(Pages, DepthRecordingFollowsTheDepthSaveChoice) {
    DataPage page(settings_, {});
    page.Refresh();
    int stops = 0;
    QObject::connect(&page, &DataPage::DepthRecordingStopped, [&stops] { ++stops; });
    Choose(page, "cmbDepthSave", "voy");
    EXPECT_TRUE(settings_.DepthRecordingOn);
    EXPECT_EQ(settings_.DepthSaveMode, 1);
    Choose(page, "cmbDepthSave", "max");
    EXPECT_EQ(stops, 0);
    // Leaving recording stores the tile in memory, once.
    Choose(page, "cmbDepthSave", " off");
    EXPECT_FALSE(settings_.DepthRecordingOn);
    EXPECT_EQ(stops, 1);
}

// Sets A to F are bits 0 to 5 of the mask, so F is 32 and C is 4. Recording with "voy" ties the
// page to F, and "max" leaves every set but F.
TEST_F(Pages, TheDataSetIsLockedToTheSeabedFileThatDepthsAreRecordedInto) {
    DataPage page(settings_, {});
    bool recording_track = false;
    page.track_recording = [&recording_track] { return recording_track; };
    page.Refresh();
    std::vector<int> chosen;
    QObject::connect(&page, &DataPage::DataSetChosen, [&chosen](int set) { chosen.push_back(set); });
    const auto set = [&page](char letter) { return page.findChild<QRadioButton*>(QString("ckDb") + letter); };
    // Writes the six buttons as one string, with a dash for each disabled one, so a single
    // comparison covers them all.
    const auto enabled = [&] {
        QString letters;
        for (char letter = 'A'; letter <= 'F'; ++letter) letters += set(letter)->isEnabled() ? letter : '-';
        return letters;
    };
    EXPECT_TRUE(set('A')->isChecked());

    set('F')->click();
    EXPECT_EQ(settings_.ActiveDataSetMask, 32);
    Choose(page, "cmbDepthSave", "voy");
    EXPECT_EQ(enabled(), "-----F");
    set('C')->click();
    EXPECT_EQ(settings_.ActiveDataSetMask, 32) << "a set that cannot be chosen";
    Choose(page, "cmbDepthSave", " off");
    set('C')->click();
    Choose(page, "cmbDepthSave", "max");
    EXPECT_EQ(enabled(), "ABCDE-");
    // Ending the recording frees all six again; the track recording below locks them all.
    Choose(page, "cmbDepthSave", " off");
    EXPECT_EQ(enabled(), "ABCDEF");

    recording_track = true;
    page.Refresh();
    EXPECT_EQ(enabled(), "------") << "not while own ship's track is recorded";
    // The signal carries the set's index, 5 for F and 2 for C. The click on C while it was locked
    // and the changes of recording mode add nothing.
    EXPECT_EQ(chosen, (std::vector<int>{5, 2}));
    EXPECT_EQ(settings_.ActiveDataSetMask, 4);
}

/// The entries of the data page's work list.
QStringList WorksOf(const DataPage& page) {
    const auto* box = page.findChild<QComboBox*>("rgDataData");
    QStringList texts;
    for (int index = 0; index < box->count(); ++index) texts << box->itemText(index);
    return texts;
}

// Leaving the files mode resets the work to an import, but only after the files were listed with
// the button; otherwise the chosen export must survive.
TEST_F(Pages, OpeningTheObjectToolsLeavesTheFilesOfSetFForFromFile) {
    settings_.ActiveDataSetMask = 1 << 5;
    DataPage page(settings_, {});
    page.Refresh();
    Choose(page, "rgDataData", "to file");
    page.LeaveFilesMode();
    EXPECT_EQ(settings_.data_operation, DataOperation::kExport) << "the files are not listed: the work stays";

    page.findChild<QPushButton*>("btnFiles")->click();
    page.LeaveFilesMode();
    EXPECT_EQ(page.findChild<QComboBox*>("rgDataData")->currentText(), "from file");
    EXPECT_EQ(settings_.data_operation, DataOperation::kImport);
}

TEST_F(Pages, DataOperationsMapToTheirWorkAndLockTheirOptions) {
    const auto box = [](const DataPage& page, const char* name) { return page.findChild<QCheckBox*>(name); };
    {
        // This page is gone before the addresses are set, so the list of three works belongs to a
        // setup without consoles.
        DataPage page(settings_, {});
        EXPECT_EQ(WorksOf(page), QStringList({"to file", "from file", "Delete"}));
        Choose(page, "rgDataData", "Delete");
        EXPECT_EQ(settings_.data_operation, DataOperation::kDelete);
        EXPECT_TRUE(box(page, "ckDataArea")->isChecked()) << "nothing is deleted but in a picked area";
        EXPECT_FALSE(box(page, "ckDataArea")->isEnabled());
    }
    // Entry 5 holds the first console's address and entry 4 the second's. The second has a name
    // and appears under it; the first has none and appears as 1.
    settings_.tcp_adr[5] = "127.0.0.11:21";
    settings_.tcp_adr[4] = "127.0.0.12:21";
    settings_.export_id2 = "Bridge 2";
    DataPage page(settings_, {});
    page.Refresh();
    EXPECT_EQ(WorksOf(page), QStringList({"to file", "from file", "to 1", "to Bridge 2", "Delete"}));
    Choose(page, "rgDataData", "to Bridge 2");
    EXPECT_EQ(settings_.data_operation, DataOperation::kSend);
    // Peers count from 0, so the second console is peer 1.
    EXPECT_EQ(page.Request().peer, 1);

    Choose(page, "rgDataData", "from file");
    // The page itself is not shown, so isVisible would be false for every child; isVisibleTo tells
    // what the page would show.
    EXPECT_FALSE(page.findChild<QDateEdit*>("dtCopyFrom")->isVisibleTo(&page));
    EXPECT_TRUE(box(page, "ckOldFormat")->isVisibleTo(&page));
    // Depths travel alone.
    box(page, "ckRoutes")->click();
    EXPECT_FALSE(box(page, "ckDepths")->isEnabled());
    // The routes have to be unticked first, since depths stay locked while another kind is chosen.
    box(page, "ckRoutes")->click();
    box(page, "ckDepths")->click();
    for (const char* kind : {"ckRoutes", "ckTracks", "ckSymbols", "ckLines"})
        EXPECT_FALSE(box(page, kind)->isEnabled());
    EXPECT_TRUE(page.Request().Has(DataKind::kDepths));
}

// The list is rebuilt whenever the page is translated, so the position of an entry shifts with the
// consoles in use. The chosen work and its peer must therefore not depend on the position.
TEST_F(Pages, TheWorksAreNamedInTheLanguageAndEachConsoleIsOfferedWhereItsAddressIsSet) {
    TempFolder home;
    home.Write("Norsk.lng", "[MenuData]\r\n2a=til fil\r\n2b=fra fil\r\n2c=til 1\r\n2cx=til 2\r\n2d=Slett\r\n");
    settings_.tcp_adr[4] = "127.0.0.1";
    DataPage page(settings_, {});
    EXPECT_EQ(WorksOf(page), QStringList({"to file", "from file", "Delete"})) << "an address of 9 characters is none";
    Choose(page, "rgDataData", "Delete");
    const LanguageFile norsk(home.Folder(), "Norsk");
    page.Translate(norsk);
    EXPECT_EQ(WorksOf(page), QStringList({"til fil", "fra fil", "Slett"}));
    EXPECT_EQ(page.findChild<QComboBox*>("rgDataData")->currentText(), "Slett") << "the work chosen stays chosen";

    // The second console alone: its entry sends to it, and Delete stays the last.
    settings_.tcp_adr[4] = "127.0.0.12";
    page.Translate(norsk);
    EXPECT_EQ(WorksOf(page), QStringList({"til fil", "fra fil", "til 2", "Slett"}));
    // This is the third entry here, where the first console would stand if it had an address, yet
    // it must send to peer 1.
    Choose(page, "rgDataData", "til 2");
    EXPECT_EQ(settings_.data_operation, DataOperation::kSend);
    EXPECT_EQ(page.Request().peer, 1);
    Choose(page, "rgDataData", "Slett");
    EXPECT_EQ(settings_.data_operation, DataOperation::kDelete);

    settings_.tcp_adr[5] = "127.0.0.11:21";
    page.Translate(norsk);
    EXPECT_EQ(WorksOf(page), QStringList({"til fil", "fra fil", "til 1", "til 2", "Slett"}));
    // A name replaces the translated entry altogether, so the text is "to Bridge" even in the
    // Norwegian list.
    settings_.export_id = "Bridge";
    page.Translate(norsk);
    EXPECT_EQ(WorksOf(page).at(2), "to Bridge");
    Choose(page, "rgDataData", "to Bridge");
    EXPECT_EQ(page.Request().peer, 0);
    // The second console is still peer 1 though its entry has moved down to fourth place.
    Choose(page, "rgDataData", "til 2");
    EXPECT_EQ(page.Request().peer, 1);
}

TEST_F(Pages, AChangeOfOperationWhileAnAreaIsPickedGivesUpTheWork) {
    DataPage page(settings_, {});
    bool picking = false;
    int ended = 0;
    page.area_picking = [&picking] { return picking; };
    QObject::connect(&page, &DataPage::AreaPickEnded, [&ended] { ++ended; });
    auto* area = page.findChild<QCheckBox*>("ckDataArea");
    Choose(page, "rgDataData", "to file");
    EXPECT_TRUE(area->isChecked()) << "an export starts limited to an area";
    // Unticks the limit, so the import that follows is seen to start without an area and without a
    // pick being ended.
    area->click();
    Choose(page, "rgDataData", "from file");
    EXPECT_FALSE(area->isChecked());
    EXPECT_EQ(ended, 0);

    Choose(page, "rgDataData", "Delete");
    // From here the page believes that an area is being picked on the chart.
    picking = true;
    Choose(page, "rgDataData", "to file");
    EXPECT_EQ(ended, 1);
    // The newly chosen export is dropped too: the work falls back to import, and the box has to
    // show it.
    EXPECT_EQ(settings_.data_operation, DataOperation::kImport);
    EXPECT_EQ(page.findChild<QComboBox*>("rgDataData")->currentText(), "from file");
}

// Goes through a whole restart: the choices are encoded, decoded into new settings, given the
// start values and shown on a new page. Both states of the area box are tried, since either could
// be left behind.
TEST_F(Pages, ARunBeginsTheDataPageAtAnImportOfAllWhateverWasLeft) {
    for (const bool area : {false, true}) {
        DataPage before(settings_, {});
        auto* limited = before.findChild<QCheckBox*>("ckDataArea");
        Choose(before, "rgDataData", "to file");
        // Choosing an export ticks the area by itself, so the box is clicked only when it differs
        // from the state wanted in this round.
        if (limited->isChecked() != area) limited->click();
        EXPECT_EQ((settings_.data_selection & kDataSelectArea) != 0, area) << "the box is kept with the settings";

        Settings restarted;
        SettingsRecord record(SettingsRecordFile::kFirst);
        ASSERT_TRUE(record.Decode(record.Encode(settings_), restarted));
        // Both choices survive the saving, so the reset checked below comes from the start values
        // and not from a loss in the record.
        EXPECT_EQ(restarted.data_selection, settings_.data_selection);
        EXPECT_EQ(restarted.data_operation, DataOperation::kExport);
        ApplyStartValues(restarted, HostControl());
        DataPage after(restarted, {});
        after.Refresh();
        EXPECT_EQ(after.findChild<QComboBox*>("rgDataData")->currentText(), "from file");
        EXPECT_TRUE(after.findChild<QRadioButton*>("rbDataAll")->isChecked());
        EXPECT_FALSE(after.findChild<QCheckBox*>("ckDataArea")->isChecked()) << "left " << area;
        // An export chosen afterwards starts limited to an area, as it does whenever it is chosen.
        Choose(after, "rgDataData", "to file");
        EXPECT_TRUE(after.findChild<QCheckBox*>("ckDataArea")->isChecked());
    }
}

TEST_F(Pages, TheWheelChangesNoLimit) {
    settings_.cpa_dist = 5;
    TargetPage page(settings_, window_);
    page.show();
    // One notch of the wheel towards the user, which a plain combo box would take as a step to the
    // next entry.
    QWheelEvent turn({5, 5}, {5, 5}, {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(page.findChild<QComboBox*>("cbCpaDist"), &turn);
    EXPECT_EQ(settings_.cpa_dist, 5);
}

// Options are kept per display selection: those ticked under rbFull2 must not show under rbStd.
TEST_F(Pages, EachSelectionKeepsItsOwnOptions) {
    settings_.user_res = 10;
    ChartPage page(settings_, window_, window_, window_);
    page.show();
    auto* list = page.findChild<QListWidget*>("cklChart");
    // Rows follow the enum, so an option's value is its row. The click goes to the viewport, where
    // an item view takes its mouse events, and it needs the page shown so that the row has a real
    // place.
    const auto click = [list](DisplayOption option) {
        const QRect row = list->visualItemRect(list->item(static_cast<int>(option)));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    };
    page.findChild<QPushButton*>("btnInt1")->click();
    page.findChild<QPushButton*>("rbFull2")->click();
    click(DisplayOption::kNames);
    click(DisplayOption::kImportantText);
    EXPECT_TRUE(IsChecked(settings_, DisplayOption::kNames) && IsChecked(settings_, DisplayOption::kImportantText));

    page.findChild<QPushButton*>("rbStd")->click();
    EXPECT_FALSE(IsChecked(settings_, DisplayOption::kNames));
    // The selection and the symbol style share one value, so changing to standard has to leave the
    // INT1 bit set.
    EXPECT_EQ(settings_.user_chart, kUserChartStandard | kUserChartInt1);
}

TEST_F(Pages, ColouredMarksAreClearedByTheNextSelectionUnderS52) {
    ChartPage page(settings_, window_, window_, window_);
    page.findChild<QPushButton*>("btnInt1")->click();
    page.findChild<QPushButton*>("rbStd")->click();
    SetDisplayOption(settings_, DisplayOption::kColouredMarks, true);
    // Changing the style alone keeps the mark. Only choosing a selection while S52 is in force
    // clears it, even when that selection is the one already chosen.
    page.findChild<QPushButton*>("btnS52")->click();
    EXPECT_TRUE(IsChecked(settings_, DisplayOption::kColouredMarks)) << "until the selection is chosen again";
    page.findChild<QPushButton*>("rbStd")->click();
    EXPECT_FALSE(IsChecked(settings_, DisplayOption::kColouredMarks));
}

TEST_F(Pages, TheChartPageTakesTheRoomOfAllItsOptionsWhereThePanelHasIt) {
    SidePanel side(nullptr);
    auto* page = new ChartPage(settings_, window_, window_, window_);
    side.AddPage(ToolPage::kChart, page);
    // Competes with the chart page for height, so the test shows that the page's list is served
    // first.
    side.Add(SideSlot::kOverview, new QWidget);
    side.SetPagesShown(true);
    side.resize(SidePanel::kWidth, 1080);
    side.show();
    // Settles the layout now; the list's height would otherwise be measured before the panel has
    // divided its room.
    side.layout()->activate();
    QCoreApplication::processEvents();
    const auto* list = page->findChild<QListWidget*>("cklChart");
    // Takes all rows to be as high as the first one.
    const int rows = list->count() * list->sizeHintForRow(0);
    EXPECT_GE(list->viewport()->height(), rows) << "no option is scrolled away while the overview has room";
}

TEST_F(Pages, MoreIsOfferedOnlyForASelectionOfOnesOwn) {
    ChartPage page(settings_, window_, window_, window_);
    auto* more = page.findChild<QPushButton*>("btnChartMore");
    // Of these three selections, rbFull2 alone offers the button. isHidden is used because the
    // page is not shown and isVisible would be false throughout.
    for (const auto& [button, offered] : {std::pair{"rbBase", false}, {"rbFull2", true}, {"rbStd", false}}) {
        page.findChild<QPushButton*>(button)->click();
        EXPECT_EQ(!more->isHidden(), offered) << button;
    }
}

TEST_F(Pages, LayersAreOfferedWhileTheChartsInUseHoldSome) {
    bool offered = false;
    ChartPage page(settings_, window_, window_, window_);
    page.has_layers = [&offered] { return offered; };
    auto* layers = page.findChild<QPushButton*>("btnSupData");
    ASSERT_TRUE(layers);
    page.Refresh();
    EXPECT_TRUE(layers->isHidden());
    offered = true;
    // Choosing a category also brings the layers button up to date, without a Refresh in between.
    page.findChild<QPushButton*>("rbBase")->click();
    EXPECT_FALSE(layers->isHidden()) << "whatever the display category";
    EXPECT_TRUE(page.findChild<QPushButton*>("btnChartMore")->isHidden());
    layers->click();
    EXPECT_FALSE(window_.isHidden()) << "it opens the layers window";

    // While the chart loader is open the layers stay as they are, but an open window can still be closed.
    bool loader = true;
    page.loader_shown = [&loader] { return loader; };
    page.Refresh();
    EXPECT_TRUE(layers->isEnabled());
    layers->click();
    EXPECT_TRUE(window_.isHidden());
    page.Refresh();
    EXPECT_FALSE(layers->isEnabled());
    loader = false;
    page.Refresh();
    EXPECT_TRUE(layers->isEnabled());
}

// The stored step is one less than the minutes between points: 120 points with step 1 are 120 * 2
// min = 4 h, with step 11 they are 120 * 12 min = 24 h, and 3 points with step 0 are 3 min.
TEST_F(Pages, TargetEntriesSayWhatTheyDo) {
    const TargetPage page(settings_, window_);
    for (const auto& [entry, points, step] :
         {std::tuple{"4 h.  (2m)", 120, 1}, {"24 h.(12m)", 120, 11}, {"3 min.", 3, 0}}) {
        Choose(page, "cmbAisTrack", entry);
        EXPECT_EQ(std::pair(settings_.PastTrackLength(), settings_.ais_track_del), std::pair(points, step)) << entry;
    }
    // The settings keep the entry's position in the list and not a distance, so adding or moving
    // an entry would change what stored values mean.
    for (const auto& [entry, index] : {std::pair{"   25 m", 0}, {"  100 m", 2}, {" 2.0 NM", 9}}) {
        Choose(page, "cbCpaDist", entry);
        EXPECT_EQ(settings_.cpa_dist, index) << entry;
    }
}

// Compares the texts blank for blank. The padding is uneven, and Choose finds an entry by its
// exact text, so tidying a label would break the lookups here and in other tests.
TEST_F(Pages, SafeEntriesReadAsTheyAlwaysHave) {
    const ChartsetList chartsets;
    const SafetyPage page(settings_, chartsets);
    const auto entries = [&page](const char* name) {
        const auto* box = page.findChild<QComboBox*>(name);
        QStringList texts;
        for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
        return texts;
    };
    EXPECT_EQ(entries("cbShallowCont"),
              QStringList({" 0", " 1", " 2", " 5", " 10", " 20", " 30", " 40", " 50", "100"}));
    EXPECT_EQ(entries("cbDeepCont"), QStringList({"   0", "   5", " 10", " 20", " 30", " 40", " 50", "100", "200"}));
    EXPECT_EQ(entries("cbFwd").first(), " 10 sec.");
    EXPECT_EQ(entries("cbFwd").at(3), " 1 min.");
    EXPECT_EQ(entries("cbFwd").last(), " 30 min.");
    Choose(page, "cbShallowCont", " 10");
    Choose(page, "cbDeepCont", "200");
    // Though the settings are chosen by padded texts, they are read back as plain metres.
    EXPECT_EQ(std::pair(settings_.ShallowContourMetres(), settings_.DeepContourMetres()), std::pair(10, 200));
}

}  // namespace
}  // namespace kestrova
