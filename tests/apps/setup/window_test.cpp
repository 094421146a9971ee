/*
 * Drives the setup window as a user would, on a temporary console folder: it clicks, types and
 * turns pages, then looks at labels, colours and saved files. Widgets are found by object name, so
 * renaming one in the program breaks the lookup here. Choices in combo boxes are made by emitting
 * activated, which Qt does not emit when an index is set in code. Settings reach Kestrova.ini when
 * a page is left or the window closes, so a test does one of these before it expects a new value
 * there. Ports, tools and timers are awaited with WaitUntil.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

#include "apps/setup/setup_window.h"
#include "apps/setup/windows/ship_picture.h"
#include "apps/setup/windows/wait_win.h"
#include "chartengine/store/chart_library.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "s57writer/s57_writer.h"
#include "support/pictures.h"
#include "support/pty.h"
#include "support/spawned_program.h"
#include "support/test_support.h"
#include "widgets/theme/theme.h"
#include "widgets/windows/panel_host.h"

namespace kestrova {
namespace {

class SetupProgram : public testing::Test {
protected:
    // Starts the window on the shipped files, with the test's pseudo terminal as COM2. The first
    // opening brings up a box whose OK has to be clicked before the pages are used.
    SetupProgram() {
        home_.AddShippedFiles();
        home_.Write("Platform.ini", "[Serial]\nCOM2=" + gps_.Device().toUtf8());
        window_.emplace(home_.Folder());
        window_->show();
        Find<QPushButton>("btnOK")->click();
    }
    // Gives null when no child of that type has the name, which some tests use to show that a box
    // is absent.
    template <typename Control>
    Control* Find(const char* name) {
        return window_->findChild<Control*>(name);
    }
    // Selecting the old text first makes the typed one replace it. A text that ends in a carriage
    // return is confirmed as if by Return; without it the entry is still open when Type comes
    // back.
    void Type(const char* name, const char* text) {
        auto* field = Find<QAbstractSpinBox>(name);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    /// Closes Setup, changes its settings file as `edit` says, and opens it again on the page of that index.
    [[nodiscard]] bool ReopenWith(const std::function<void(IniFile&)>& edit, int page) {
        // Closing saves the settings, so it has to come before the file is edited, or the save
        // could overwrite the edit.
        window_->close();
        IniFile ini(home_.Path("Kestrova.ini"));
        edit(ini);
        if (!ini.Save()) return false;
        window_.emplace(home_.Folder());
        window_->show();
        Find<QTabWidget>("PageControl1")->setCurrentIndex(page);
        return true;
    }
    struct Key {
        const char* section;
        const char* name;
        int value;
    };
    [[nodiscard]] bool ReopenWithKeys(std::initializer_list<Key> keys, int page) {
        return ReopenWith(
            [&](IniFile& ini) {
                for (const Key& key : keys) ini.WriteInteger(key.section, key.name, key.value);
            },
            page);
    }
    /// Opens Setup again, on the page that copies chart databases.
    void OpenDatabasePage() {
        // The new window reads Platform.ini and the chart folder afresh, so a test sets up its
        // drives and databases before this call.
        window_.emplace(home_.Folder());
        window_->show();
        Find<QPushButton>("btnOK")->click();
        Find<QTabWidget>("PageControl1")->setCurrentIndex(2);
        Find<QPushButton>("btnInstallMaps")->click();
    }
    // Reads the file as it stands, without saving the window first; -99 means that the key is
    // absent.
    int Saved(const char* section, const char* key) {
        return IniFile(home_.Path("Kestrova.ini")).ReadInteger(section, key, -99);
    }

    // Outlives window_, because members are destroyed in reverse order and the window works in
    // this folder and on gps_.
    TempFolder home_;
    Pty gps_;
    std::optional<SetupWindow> window_;
};

TEST(SetupWaitWindow, OnlyAPercentageOnTheShownWindowMovesTheBar) {
    QWidget surface;
    surface.resize(1280, 1024);
    surface.show();
    PlainHost host(&surface);
    TWaitWin wait(host);
    auto* bar = wait.findChild<QProgressBar*>("ProgressBar1");
    wait.ShowWaitWindow("Installing ENC(3)", "Please wait.");
    // Percentages out of range leave the bar where it was: 150 and -1 both keep the 40. The comma
    // expression moves the bar first and then reads it.
    for (const auto& [percent, shown] : {std::pair{40, 40}, std::pair{150, 40}, std::pair{-1, 40}, std::pair{100, 100}})
        EXPECT_EQ((wait.ShowWaitProgress(percent), bar->value()), shown) << percent;
    wait.hide();
    wait.ShowWaitProgress(60);
    EXPECT_EQ(bar->value(), 100) << "a hidden window is left as it was";
}

TEST_F(SetupProgram, AnAssignedPortShowsItsSentencesAndIsSavedWithThePage) {
    Q_EMIT Find<QComboBox>("cbPort")->activated(2);
    // A label shows one kind of sentence and its latest text, so the second GGA replaces the first
    // in Tx1 while VTG stays in Tx2.
    gps_.Send("$GPGGA,1\r\n$GPVTG,1\r\n$GPGGA,2\r\n");
    EXPECT_TRUE(WaitUntil([&] { return Find<QLabel>("Tx1")->text() == "$GPGGA,2"; }));
    EXPECT_EQ(Find<QLabel>("Tx2")->text(), "$GPVTG,1");
    // The choice is in memory until the page is left; the saved key still says no port.
    EXPECT_EQ(Saved("NmeaPort", "sensor_port_1"), 0);
    Find<QTabWidget>("PageControl1")->setCurrentIndex(1);
    EXPECT_EQ(Saved("NmeaPort", "sensor_port_1"), 2);
    EXPECT_EQ(Saved("NmeaPort", "port_active_2"), 1);
}

TEST_F(SetupProgram, ANetworkLineThatRepeatsAnotherLosesItsPortAtOnce) {
    auto* port = Find<QComboBox>("cbPort");
    auto* speed = Find<QComboBox>("cbBaud");
    auto* address = Find<QLineEdit>("edTcpIp");
    auto* number = Find<QLineEdit>("edIpPort");
    // Puts the current row on a network line and types its address and port key by key, so the
    // handlers run as they do for a user. In the port list the network lines follow the serial
    // ports.
    const auto enter_line = [&](int line) {
        Q_EMIT port->activated(kSerialPortCount + line);
        Find<QRadioButton>("rbTCP")->click();
        address->clear();
        QTest::keyClicks(address, "127.0.0.7");
        number->setFocus();
        number->selectAll();
        QTest::keyClicks(number, "4001");
    };
    enter_line(1);
    EXPECT_TRUE(Find<QWidget>("pnTcp")->isVisibleTo(window_.operator->()));
    EXPECT_FALSE(speed->isVisibleTo(window_.operator->()));
    EXPECT_EQ(number->text(), "4001");

    Q_EMIT Find<QComboBox>("cbInputType")->activated(1);
    enter_line(2);
    EXPECT_EQ(number->text(), "0") << "the second line repeats the first";

    Q_EMIT port->activated(2);
    EXPECT_TRUE(speed->isVisibleTo(window_.operator->()));
    EXPECT_FALSE(Find<QWidget>("pnTcp")->isVisibleTo(window_.operator->()));
    window_->close();
    EXPECT_EQ(Saved("NmeaPort", "tcp_port_1"), 4001);
    EXPECT_EQ(Saved("NmeaPort", "tcp_port_2"), 0);
}

TEST_F(SetupProgram, TheReceivedDataSheetIsCreamWhileItsLineIsListenedTo) {
    auto* sheet = Find<QWidget>("pnTest");
    // Told by contrast with the colour of the window's face, so no colour value is fixed here.
    const auto cream = [&] { return sheet->palette().color(QPalette::Base) != AppliedColours().Windows().face; };
    EXPECT_TRUE(cream()) << "a serial row";
    EXPECT_EQ(Find<QTableWidget>("sgInput")->palette().color(QPalette::Base), sheet->palette().color(QPalette::Base))
        << "the sensor table is cream as well";
    Q_EMIT Find<QComboBox>("cbPort")->activated(kSerialPortCount + 1);
    EXPECT_FALSE(cream()) << "a network line before its test";
    Find<QRadioButton>("rbTCP")->click();
    QTest::keyClicks(Find<QLineEdit>("edTcpIp"), "127.0.0.1");
    Find<QLineEdit>("edIpPort")->setFocus();
    QTest::keyClicks(Find<QLineEdit>("edIpPort"), "9");
    // The colour is checked directly after the click, before the event loop can report how the
    // connection went, so it does not matter whether port 9 answers.
    Find<QPushButton>("btnTestIp")->click();
    EXPECT_TRUE(cream()) << "while its test runs";
    Q_EMIT Find<QComboBox>("cbInputType")->activated(1);
    Q_EMIT Find<QComboBox>("cbPort")->activated(kSerialPortCount + 2);
    EXPECT_FALSE(cream()) << "the first line's test was closed with the row";
}

TEST_F(SetupProgram, ARowsDataLampWaitsWhileAnotherPageIsShown) {
    auto* grid = Find<QTableWidget>("sgInput");
    // The lamp is item data under UserRole: valid while lit, empty when out.
    const auto lit = [&] { return grid->item(0, 0)->data(Qt::UserRole).isValid(); };
    Q_EMIT Find<QComboBox>("cbPort")->activated(2);
    Q_EMIT Find<QComboBox>("cbSentence")->activated(1);
    gps_.Send("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,\r\n");
    ASSERT_TRUE(WaitUntil(lit));
    auto* pages = Find<QTabWidget>("PageControl1");
    pages->setCurrentIndex(1);
    QTest::qWait(2000);  // longer than a lamp stays lit in view
    pages->setCurrentIndex(0);
    // The lamp's time stood still on the other page. Just after the return it must still be lit,
    // so this wait has to stay shorter than the time it has left.
    QTest::qWait(150);
    EXPECT_TRUE(lit());
    EXPECT_TRUE(WaitUntil([&] { return !lit(); })) << "and goes out once seen for its time";
}

TEST_F(SetupProgram, TheControlUnitsPortIsLeftToTheKeyboardLibraryAndHandedBackAtClose) {
    // The simulated library takes the name under which the console's library is loaded. Its log is
    // switched on through the environment, which has to happen before the window that loads it is
    // opened.
    ASSERT_TRUE(QFile::copy(ExecutableFolder() + "/keypanelsim.so", home_.Path("keypanel.so")));
    const Pty keyboard;
    home_.Write("Platform.ini", "[Serial]\nCOM2=" + gps_.Device().toUtf8() + "\nCOM3=" + keyboard.Device().toUtf8());
    qputenv("KEYPANELSIM_LOG", home_.Path("keypanel.log").toUtf8());
    // Clears the variable even when an ASSERT leaves the test early.
    const auto forget = qScopeGuard([] { qunsetenv("KEYPANELSIM_LOG"); });
    ASSERT_TRUE(ReopenWithKeys({{"NmeaPort", "sensor_port_28", 3}}, 0));
    constexpr int kControlUnitRow = 17;
    auto* grid = Find<QTableWidget>("sgInput");
    ASSERT_EQ(grid->item(kControlUnitRow, 0)->text(), "Control unit");
    EXPECT_EQ(grid->item(kControlUnitRow, 2)->text(), "Com3");
    EXPECT_TRUE(WaitUntil([&] { return grid->item(kControlUnitRow, 0)->data(Qt::UserRole).isValid(); }))
        << "the library says that its keyboard is connected";
    // The lamp of a serial port is grey while Setup does not have it open.
    const auto lamp = [&](const char* name) { return Find<QLabel>(name)->palette().color(QPalette::Window); };
    const QColor grey = AppliedColours()[ColourRole::kGlyphGrey];
    EXPECT_TRUE(WaitUntil([&] { return lamp("pn3") == grey; }))
        << "Setup leaves the keyboard's port, which would open, to the library";
    EXPECT_NE(lamp("pn2"), grey) << "the GPS's port is open";
    EXPECT_FALSE(home_.Read("keypanel.log").contains("serial port"));
    window_->close();
    // The whole log is this one line: the library is given port 3 once, and not before the close.
    EXPECT_EQ(home_.Read("keypanel.log"), "serial port 3\n");
}

TEST_F(SetupProgram, TheWheelStepsTheFocusedChoiceAndRunsItsHandler) {
    auto* port = Find<QComboBox>("cbPort");
    Q_EMIT port->activated(kSerialPortCount + 4);
    ASSERT_EQ(port->currentText(), "IP 4");
    port->setFocus();
    // 120 units are one notch of the wheel. IP 4 is the last entry, so the step wraps round to the
    // first.
    QWheelEvent wheel(QPointF(5, 5), port->mapToGlobal(QPointF(5, 5)), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    EXPECT_TRUE(QApplication::sendEvent(port, &wheel));
    EXPECT_EQ(port->currentText(), "----") << "past the last entry the list starts again";
    EXPECT_TRUE(Find<QComboBox>("cbBaud")->isVisibleTo(window_.operator->())) << "the port's handler ran";
    window_->close();
    EXPECT_EQ(Saved("NmeaPort", "sensor_port_1"), 0);
}

TEST_F(SetupProgram, TheOutputListsFreeTheReservedPortsAndSlowTheUnusedOnes) {
    // 15 has its four lowest bits set, as many as port 5 has output boxes in the loop below. Port
    // 6 sends but no sensor uses it, so its speed 2 is brought down to 1, which is 4800.
    ASSERT_TRUE(ReopenWithKeys(
        {{"NmeaPort", "port_xmit_5", 15}, {"NmeaPort", "port_xmit_6", 1}, {"NmeaPort", "port_baud_6", 2}}, 0));
    Find<QTabWidget>("PageControl2")->setCurrentIndex(1);
    EXPECT_TRUE(Find<QCheckBox>("cklAPB5")->isChecked());
    Q_EMIT Find<QComboBox>("cbVdrPort")->activated(5);
    for (const char* name : {"cklAPB5", "cklRMB5", "cklRMC5", "cklWPL5"}) {
        EXPECT_FALSE(Find<QCheckBox>(name)->isEnabled()) << name;
        EXPECT_FALSE(Find<QCheckBox>(name)->isChecked()) << name;
    }
    Q_EMIT Find<QComboBox>("cbVdrPort")->activated(5);
    EXPECT_EQ(Find<QComboBox>("cbVdrPort")->currentIndex(), 5) << "its own port is no conflict";
    window_->close();
    EXPECT_EQ(Saved("Setup", "vdr_port"), 5);
    EXPECT_EQ(Saved("NmeaPort", "port_xmit_5"), 0);
    EXPECT_EQ(Saved("NmeaPort", "port_baud_6"), 1) << "an output-only port runs at 4800";
}

TEST_F(SetupProgram, PagesLookedAtWithoutAnEditWriteNothing) {
    // The bytes are compared whole, so even a save that wrote the same values in another form
    // would be noticed.
    const std::optional<QByteArray> before = ReadWholeFile(home_.Path("Kestrova.ini"));
    ASSERT_TRUE(before);
    auto* pages = Find<QTabWidget>("PageControl1");
    for (const int page : {1, 2, 3, 0, 1}) {
        pages->setCurrentIndex(page);
        QCoreApplication::processEvents();
    }
    Find<QTabWidget>("PageControl2")->setCurrentIndex(1);
    pages->setCurrentIndex(3);
    EXPECT_EQ(ReadWholeFile(home_.Path("Kestrova.ini")), before);
}

TEST_F(SetupProgram, DecimalsAreTypedWithPointOrCommaAndTakenAtClose) {
    Find<QTabWidget>("PageControl1")->setCurrentIndex(1);
    Type("udDepthMax", "8.2\r");
    Type("udSafeDepth", "4.5\r");
    // Left without Return, and with a comma: the value is taken when the window closes. This
    // length is saved in tenths of a metre, 2,3 as 23, but the safe depth in whole metres, so 4.5
    // becomes 4.
    Type("udDptDpt", "2,3");
    window_->close();
    EXPECT_EQ(Saved("Setup", "draught_max"), 82);
    EXPECT_EQ(Saved("Setup", "safe_depth"), 4);
    EXPECT_EQ(Saved("ShipData", "boat_transducer"), 23);
}

TEST_F(SetupProgram, DraughtsThatWouldCrossAreRefusedWithoutABox) {
    Find<QTabWidget>("PageControl1")->setCurrentIndex(1);
    Type("udDepthMin", "3\r");
    Type("udDepthMax", "5\r");
    // 6 m would pass the greatest draught of 5 m, so the field goes back to 3.0. The safe depth of
    // 1 m that follows is below the least draught and ends at 3 or more.
    Type("udDepthMin", "6\r");
    Type("udSafeDepth", "1\r");
    // Gives a box that opens late the time to appear; the loop would miss it otherwise.
    QTest::qWait(50);
    for (const QLabel* label : window_->findChildren<QLabel*>()) {
        EXPECT_FALSE(label->isVisible() && label->text().contains("cannot be")) << label->text().toStdString();
    }
    EXPECT_EQ(Find<QAbstractSpinBox>("udDepthMin")->text(), "3.0");
    window_->close();
    EXPECT_EQ(Saved("Setup", "draught_min"), 30);
    EXPECT_EQ(Saved("Setup", "draught_max"), 50);
    EXPECT_GE(Saved("Setup", "safe_depth"), 3);
}

TEST_F(SetupProgram, ADatabaseChosenFromTheListStaysChosenAfterAnOperation) {
    for (const char* name : {"Alpha", "Beta"}) ASSERT_TRUE(ChartLibrary(home_.Path("Charts")).Create(name));
    OpenDatabasePage();
    Find<QPushButton>("btnDBOverride")->click();

    auto* list = Find<QListWidget>("ListInstalledDBs");
    // An empty string stands for no selection; std::string lets a failed check print the text.
    const auto selected = [list] {
        const QList<QListWidgetItem*> items = list->selectedItems();
        return items.isEmpty() ? std::string() : items.first()->text().toStdString();
    };
    EXPECT_EQ(selected(), "");
    list->setCurrentRow(1);
    ASSERT_TRUE(Find<QRadioButton>("rbSetDefault")->isChecked());
    Find<QPushButton>("btnDBExecute")->click();
    Find<QPushButton>("btnOK")->click();
    // Setting the default changes the entry's text, yet Beta must still be selected and have the
    // focus.
    EXPECT_EQ(selected(), "Beta (0,Default)");
    EXPECT_EQ(window_->focusWidget(), list);
    EXPECT_FALSE(Find<QPushButton>("btnDBExecute")->isVisible());

    // Picked again, it offers what it offers now.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_TRUE(Find<QPushButton>("btnDBExecute")->isVisible());
    EXPECT_FALSE(Find<QRadioButton>("rbSetDefault")->isVisible());
}

TEST_F(SetupProgram, AnInstallIsToldOverTheWaitWindowAndInstalledOnesAreOfferedWhereADriveHoldsNone) {
    const TempFolder empty;
    const TempFolder medium;
    const CellInfo cell{.name = "NO5TEST1", .edition = 1, .scale = 12000, .usage = UsageBand::kHarbour};
    const FeatureDraft wreck{ObjectClass::WRECKS, Primitive::kPoint, {}, {{{ToGeoPoint(LatLon{58, 5})}}}};
    // A chart cell with a single wreck, so that the install has something it can read from the
    // medium.
    medium.Write("ENC_ROOT/NO5TEST1.000", WriteBaseCell({cell, {wreck}}));
    // C is empty and D holds the cell. The page opens on C, where nothing is found, so the
    // installed databases are offered.
    home_.Write("Platform.ini", "[Drives]\nC=" + empty.Path().toUtf8() + "\nD=" + medium.Path().toUtf8());
    ASSERT_TRUE(ChartLibrary(home_.Path("Charts")).Create("Alpha"));
    OpenDatabasePage();
    auto* pick_installed = Find<QPushButton>("btnDBOverride");
    ASSERT_EQ(Find<QLabel>("txFoundHeader")->text(), "No Chart Database Found");
    EXPECT_TRUE(pick_installed->isVisible());

    auto* drives = Find<QComboBox>("DriveSelect");
    drives->setCurrentIndex(1);
    Q_EMIT drives->activated(1);
    EXPECT_EQ(Find<QLabel>("txFoundHeader")->text(), "Found: ENC(1)");
    EXPECT_FALSE(pick_installed->isVisible()) << "the drive holds a database to read";
    ASSERT_TRUE(Find<QRadioButton>("rbInstall")->isChecked());
    Find<QPushButton>("btnDBExecute")->click();
    auto* wait = Find<QWidget>("WaitWin");
    ASSERT_TRUE(wait->isVisible());
    // Looked up again at each call, because the box appears when the install ends and there may be
    // none before.
    const auto box = [this] { return Find<QWidget>("MessageBox"); };
    WaitUntil([&] { return box() && box()->isVisible(); });
    ASSERT_TRUE(box() && box()->isVisible());
    EXPECT_EQ(box()->windowTitle(), "Completed");
    EXPECT_TRUE(wait->isVisible()) << "until the result has been read";
    Find<QPushButton>("btnOK")->click();
    EXPECT_FALSE(wait->isVisible());
    EXPECT_FALSE(Find<QPushButton>("btnDBExecute")->isVisible()) << "the page shows its titles only";
}

TEST_F(SetupProgram, AProtectedDefaultDatabaseOffersNothingAndStartOnlyResetsThePage) {
    // A database named World is protected; it comes second in the list, after Alpha.
    ASSERT_TRUE(ChartLibrary(home_.Path("Charts")).Create("World"));
    ASSERT_TRUE(ChartLibrary(home_.Path("Charts")).Create("Alpha"));
    ASSERT_TRUE(ChartLibrary(home_.Path("Charts")).SetDefault("World"));
    OpenDatabasePage();
    Find<QPushButton>("btnDBOverride")->click();
    auto* list = Find<QListWidget>("ListInstalledDBs");
    ASSERT_EQ(list->count(), 2);
    ASSERT_EQ(list->item(1)->text(), "World (0,Default)");

    // Alpha checks Remove; World, protected and the default, then hides it and offers nothing.
    list->setCurrentRow(0);
    ASSERT_TRUE(Find<QRadioButton>("rbSetDefault")->isChecked());
    // A choice made for Alpha must not carry over to World, where the button is hidden: Start
    // would then remove a protected database.
    Find<QRadioButton>("rbRemove")->setChecked(true);
    list->setCurrentRow(1);
    EXPECT_TRUE(Find<QLabel>("txProtected")->isVisible());
    EXPECT_FALSE(Find<QRadioButton>("rbRemove")->isVisible());
    auto* start = Find<QPushButton>("btnDBExecute");
    ASSERT_TRUE(start->isVisible());
    start->click();
    EXPECT_EQ(list->count(), 2) << "nothing was removed";
    EXPECT_EQ(list->selectedItems().value(0)->text(), "World (0,Default)");
    EXPECT_FALSE(start->isVisible()) << "the page shows its titles only";
    EXPECT_FALSE(Find<QPushButton>("btnOK")->isVisible()) << "no result box";
}

TEST_F(SetupProgram, TheDriveListIsMadeAfreshAsItOpens) {
    const TempFolder medium;
    // Named in Platform.ini but not made yet, so the drive counts as not present until mkpath
    // below.
    const QString stick = medium.Path("stick");
    home_.Write("Platform.ini", "[Drives]\nC=" + home_.Path().toUtf8() + "\nE=" + stick.toUtf8());
    OpenDatabasePage();
    auto* drives = Find<QComboBox>("DriveSelect");
    ASSERT_EQ(drives->itemText(2), " E:  not present");
    ASSERT_EQ(drives->currentIndex(), 0);

    ASSERT_TRUE(QDir().mkpath(stick));
    // Opening the list reads the drives again; the text for E changes while its place and the
    // chosen drive stay.
    drives->showPopup();
    EXPECT_EQ(drives->itemText(2), " E:  harddisk");
    EXPECT_EQ(drives->currentIndex(), 0) << "the chosen drive stays chosen";
    drives->hidePopup();
}

TEST_F(SetupProgram, TheRestoreLooksOnTheMarkedDriveAndTakesOnlyABackupFile) {
    const TempFolder drive;
    drive.Write("lodex.xxx", {});
    drive.Write("settings.zip", "PK");
    home_.Write("Platform.ini", "[Drives]\nD=" + drive.Path().toUtf8() + "\n[Weather]\nSystemID=CM-0042A7");
    window_.emplace(home_.Folder());
    window_->show();
    Find<QPushButton>("btnOK")->click();
    const QByteArray settings = home_.Read("Kestrova.ini");

    Find<QPushButton>("btnReadDefaults")->click();
    auto* chooser = Find<QWidget>("FileChooser");
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->windowTitle(), "Restore to 0042A7: Locate setup-file to restore from, and click OPEN.");
    // Compares folders and not their text, so another spelling of the same path is accepted.
    EXPECT_EQ(QDir(chooser->findChild<QLineEdit*>("edFolder")->text()), QDir(drive.Path()));
    chooser->findChild<QLineEdit*>("edName")->setText("settings.zip");
    chooser->findChild<QPushButton*>("btnOK")->click();
    QWidget* box = Find<QWidget>("MessageBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Wrong file type!");
    EXPECT_TRUE(box->findChild<QLabel*>("txMessage")->text().contains("File must have .tsz extention"));
    EXPECT_EQ(home_.Read("Kestrova.ini"), settings);
}

TEST_F(SetupProgram, AMonitorWithoutALineIsToldInYellowOnRed) {
    Find<QTabWidget>("PageControl1")->setCurrentIndex(2);
    auto* status = Find<QLabel>("PanelMonitorStatus");
    EXPECT_EQ(status->text(), "No serial line to monitor!");
    const ChartColours& colours = AppliedColours();
    EXPECT_EQ(status->palette().color(QPalette::Window), colours[ColourRole::kGlyphDarkRed]);
    EXPECT_EQ(status->palette().color(QPalette::WindowText), colours[ColourRole::kGlyphYellow]);
    EXPECT_FALSE(Find<QPushButton>("btnMonitorMenu")->isEnabled());
}

TEST_F(SetupProgram, ADisplayToolKeepsTheMonitorPortUntilTheSensorPageIsShownAgain) {
    Pty monitor;
    home_.Write("Platform.ini", "[Serial]\nCOM3=" + monitor.Device().toUtf8());
    // Written past the open window, which is then replaced by one that reads it: sensor_port_30
    // puts the monitor on COM3.
    IniFile settings(home_.Path("Kestrova.ini"));
    settings.WriteInteger("NmeaPort", "sensor_port_30", 3);
    ASSERT_TRUE(settings.Save());
    // A stand-in for the tool, beside the program where tools are looked for.
    const QString tool = ExecutableFolder() + "/paneltest";
    // The pause keeps the tool running long enough to see the window disabled.
    ASSERT_TRUE(SaveFile(tool, "#!/bin/sh\nsleep 0.2\n"));
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Removes the tool on every way out of the test, so that later tests do not find it.
    const auto removal = qScopeGuard([&tool] { QFile::remove(tool); });
    window_.emplace(home_.Folder());
    window_->show();
    Find<QPushButton>("btnOK")->click();

    auto* pages = Find<QTabWidget>("PageControl1");
    pages->setCurrentIndex(2);
    auto* tests = Find<QPushButton>("btnMonitorMenu");
    ASSERT_TRUE(tests->isVisible() && tests->isEnabled());
    tests->click();
    EXPECT_FALSE(window_->isEnabled());
    EXPECT_TRUE(WaitUntil([&] { return window_->isEnabled(); }));
    EXPECT_FALSE(tests->isEnabled()) << "the port was opened again after the tool";
    // Pages 1 and 2 leave the port closed to Setup, so the button stays off. Page 0, the sensor
    // page, opens the ports again.
    pages->setCurrentIndex(1);
    pages->setCurrentIndex(2);
    EXPECT_FALSE(tests->isEnabled());
    pages->setCurrentIndex(0);
    pages->setCurrentIndex(2);
    EXPECT_TRUE(tests->isEnabled());
}

TEST_F(SetupProgram, TheIdentifyButtonReadsTheDisplayThroughPanelreader) {
    SpawnedProgram display;
    ASSERT_TRUE(display.Start(ProgramPath("displaysim"), {"--log", home_.Path() + "/frames.txt", "--lifetime", "30"}));
    // The simulator prints the path of its device; the line must be complete before it goes into
    // Platform.ini.
    ASSERT_TRUE(WaitUntil([&] { return display.Output().contains('\n'); }));
    home_.Write("Platform.ini", "[Serial]\nCOM3=" + display.Output().trimmed() + "\n");
    IniFile settings(home_.Path("Kestrova.ini"));
    settings.WriteInteger("NmeaPort", "sensor_port_30", 3);
    ASSERT_TRUE(settings.Save());
    // The real tool, beside the program where tools are looked for; it finds the console's folder as setup does.
    const QString tool = ExecutableFolder() + "/panelreader";
    // QFile::copy does not overwrite, so a tool left from an earlier run would make it fail.
    QFile::remove(tool);
    ASSERT_TRUE(QFile::copy(ProgramPath("panelreader"), tool));
    qputenv("KESTROVA_HOME", home_.Path().toUtf8());
    const auto removal = qScopeGuard([&tool] {
        QFile::remove(tool);
        qunsetenv("KESTROVA_HOME");
    });
    window_.emplace(home_.Folder());
    window_->show();
    Find<QPushButton>("btnOK")->click();

    Find<QTabWidget>("PageControl1")->setCurrentIndex(2);
    auto* identify = Find<QPushButton>("btnMonitorDump");
    ASSERT_TRUE(identify->isVisible() && identify->isEnabled());
    identify->click();
    // The window is enabled again when the tool has ended, and its answers can be read then.
    ASSERT_TRUE(WaitUntil([&] { return window_->isEnabled(); }));
    EXPECT_EQ(Find<QLabel>("txMonitorType")->text(), "JH19T14MMD-GE");
    EXPECT_TRUE(home_.Read("frames.txt").startsWith("TYP  ok\nDL?  ok\nDLN 00 ok\n"));
    EXPECT_FALSE(home_.Read("Color/HattelandDisplayProfile.ini").isEmpty());
}

TEST_F(SetupProgram, ACancelledCalibrationChoiceShowsTheStatusAfreshAndANoLeavesItAsItWas) {
    Find<QTabWidget>("PageControl1")->setCurrentIndex(2);
    auto* calibration = Find<QLabel>("txMonitor");
    ASSERT_NE(calibration->text(), "cal first");
    const auto choose = [&] {
        Find<QPushButton>("btnNewColorFiles")->click();
        auto* chooser = Find<QWidget>("FileChooser");
        EXPECT_NE(chooser, nullptr);
        return chooser;
    };

    // Changed behind the window's back, so the label follows once the status is read again.
    home_.Write("Color/Monitor.cfg", "[Monitor]\nType=cal first\n");
    QWidget* chooser = choose();
    ASSERT_NE(chooser, nullptr);
    // The chooser is deleted some time after the click. QPointer turns null then, which a plain
    // pointer would not, and the label is checked after that.
    const QPointer<QWidget> watched(chooser);
    chooser->findChild<QPushButton*>("btnCancel")->click();
    ASSERT_TRUE(WaitUntil([&] { return watched.isNull(); }));
    EXPECT_EQ(calibration->text(), "cal first");

    home_.Write("new.czp", "not an archive");
    // The file now says second, but answering No must not bring a new reading, so the label keeps
    // first.
    home_.Write("Color/Monitor.cfg", "[Monitor]\nType=cal second\n");
    chooser = choose();
    ASSERT_NE(chooser, nullptr);
    const QPointer<QWidget> answered(chooser);
    chooser->findChild<QLineEdit*>("edName")->setText("new.czp");
    chooser->findChild<QPushButton*>("btnOK")->click();
    ASSERT_TRUE(WaitUntil([&] { return answered.isNull(); }));
    QWidget* box = Find<QWidget>("MessageBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Attention");
    box->findChild<QPushButton*>("btnNo")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(calibration->text(), "cal first");
}

TEST_F(SetupProgram, AWriteProtectedBackupMarkerClosesWithoutABox) {
    const TempFolder drive;
    const QString marker = drive.Write("lodex.xxx", {});
    // Readable but not writable: the drive is still found by its marker, yet no backup can go
    // there.
    QFile::setPermissions(marker, QFile::ReadOwner);
    home_.Write("Platform.ini", "[Drives]\nD=" + drive.Path().toUtf8() + "\n[Weather]\nSystemID=CM-0042A7");
    window_.emplace(home_.Folder());
    window_->show();
    Find<QPushButton>("btnOK")->click();
    bool finished = false;
    QObject::connect(&*window_, &SetupWindow::Finished, [&] { finished = true; });

    Find<QPushButton>("btnClose")->click();
    // Waits until the window reports that it is done, so a box raised by the backup would be there
    // by now.
    EXPECT_TRUE(WaitUntil([&] { return finished; }));
    EXPECT_EQ(Find<QWidget>("MessageBox"), nullptr);
    EXPECT_FALSE(QFile::exists(drive.Path() + "/L-setup-0042A7.tsz"));
}

TEST_F(SetupProgram, TheTrackCourseIsAlwaysShownAsCourseToSteer) {
    ASSERT_TRUE(ReopenWith(
        [](IniFile& ini) {
            // The stored false does not count: the box is shown checked and locked, and closing
            // writes 1.
            ini.WriteBool("Setup", "track_course_as_cts", false);
            ini.WriteBool("Setup", "HDTalarm", true);
        },
        1));
    for (const char* name : {"ckCTSTrackCourse", "ckHDTalarm"}) {
        EXPECT_TRUE(Find<QCheckBox>(name)->isChecked()) << name;
        EXPECT_FALSE(Find<QCheckBox>(name)->isEnabled()) << name;
    }
    window_->close();
    EXPECT_EQ(Saved("Setup", "track_course_as_cts"), 1);
    EXPECT_EQ(Saved("Setup", "HDTalarm"), 1);
}

TEST_F(SetupProgram, TheCourseDifferenceLimitShowsForTheNewerAutopilotsOrWhenSwitchedOn) {
    // The fields are the autopilot, the alarm switch and whether the limit shows. Autopilot 0
    // needs the switch; autopilot 2 shows the limit without it.
    const std::tuple<int, bool, bool> cases[] = {{0, false, false}, {0, true, true}, {2, false, true}};
    for (const auto& [autopilot, enabled, shown] : cases) {
        ASSERT_TRUE(ReopenWith(
            [&](IniFile& ini) {
                ini.WriteInteger("Setup", "tc_ap_type", autopilot);
                ini.WriteBool("Setup", "off_course_alarm_enabled", enabled);
            },
            3));
        for (const char* name : {"lbCourseDiffAlertLimit", "seCourseDiffAlertLimit"}) {
            ASSERT_TRUE(Find<QWidget>(name)) << name;
            EXPECT_EQ(Find<QWidget>(name)->isVisible(), shown) << name << " with autopilot " << autopilot;
        }
    }
}

TEST_F(SetupProgram, TheTrackControlPageKeepsWhatItCannotShow) {
    // Two stored values do not fit the page: warning 4 is past the last of the four entries, 0 to
    // 3, and limit 950 is more than the 90 that the field shows. Both must survive a save that
    // changes something else.
    ASSERT_TRUE(ReopenWithKeys({{"Setup", "tc_ap_type", 2},
                                {"Setup", "tc_warning", 4},
                                {"Setup", "tc_turn_std", 2},
                                {"Setup", "tc_radius_min", 10},
                                {"Setup", "off_course_alarm_limit", 950}},
                               3));
    auto* warning = Find<QComboBox>("cbWpWarning");
    ASSERT_EQ(warning->count(), 4);
    EXPECT_EQ(warning->itemText(0), " Warning 3 min. before WOL");
    EXPECT_EQ(warning->currentIndex(), -1) << "the stored fifth entry has no place in the shorter list";
    EXPECT_EQ(Find<QAbstractSpinBox>("seCourseDiffAlertLimit")->text(), "90");

    Type("seRadiusMin", "25");
    QTest::keyClick(Find<QAbstractSpinBox>("seRadiusMin"), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Find<QAbstractSpinBox>("seTurnStd")->text(), "3") << "25 x 0.01 NM rounded up to tenths";
    // Leaving the page saves it. The radius was edited, so the save takes place, with the derived
    // turn of 3.
    Find<QTabWidget>("PageControl1")->setCurrentIndex(1);
    EXPECT_EQ(Saved("Setup", "tc_turn_std"), 3);
    EXPECT_EQ(Saved("Setup", "tc_warning"), 4);
    EXPECT_EQ(Saved("Setup", "off_course_alarm_limit"), 950) << "written back as it was, since it was not changed";

    // The rate is stored in tens of degrees a minute: 24 is 240, and one step up, to 250, is saved
    // as 25.
    ASSERT_TRUE(ReopenWithKeys({{"Setup", "tc_ap_type", 0}, {"Setup", "tc_rot_max", 24}}, 3));
    auto* rate = Find<QAbstractSpinBox>("udRotMax");
    EXPECT_EQ(rate->text(), "240 °/min");
    EXPECT_TRUE(Find<QLineEdit>("edRotMax")->isReadOnly());
    rate->stepBy(1);
    EXPECT_EQ(rate->text(), "250 °/min");
    window_->close();
    EXPECT_EQ(Saved("Setup", "tc_rot_max"), 25);
}

TEST_F(SetupProgram, EveryPageFitsTheSmallestScreenAndIsDarkAtNight) {
    const QSize least = window_->minimumSizeHint();
    EXPECT_LE(least.width(), 1280);
    EXPECT_LE(least.height(), 1024);
    // The scheme belongs to the whole process, so it is set back at the end for later tests; the
    // loop uses EXPECT, which does not leave the test early.
    ApplyColourScheme(ChartColours({.scheme = ColourScheme::kNight}));
    auto* pages = Find<QTabWidget>("PageControl1");
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        QCoreApplication::processEvents();
        // The window is drawn into a picture, so colours that a widget sets for itself are seen as
        // well.
        EXPECT_LT(BrightestGrey(window_->grab().toImage()), 120) << pages->tabText(page).toStdString();
    }
    ApplyColourScheme(ChartColours());
}

TEST(SetupStart, MakesTheFolderOfANewConsoleAndKeepsItsSettingsThere) {
    const TempFolder parent;
    // Does not exist yet; the program has to make it.
    const QString home = parent.Path() + "/console";
    SpawnedProgram setup;
    ASSERT_TRUE(setup.Start(ProgramPath("setup"), {}, {"KESTROVA_HOME=" + home, "QT_QPA_PLATFORM=offscreen"}));
    // Its own login is written first; the settings go at the close.
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(home + "/Platform.ini"); })) << setup.Errors().toStdString();
    QTest::qWait(2000);  // until its window is up
    // The settings are saved in an orderly close, so an end by Terminate has to run through it.
    setup.Terminate();
    ASSERT_TRUE(setup.WaitForEnd());
    for (const char* file : {"Kestrova.ini", "Platform.ini", "dta4.res"}) {
        EXPECT_TRUE(QFile::exists(home + '/' + file)) << file;
    }
}

TEST(ShipPicture, PlacesMarkersAlsoOnAShipWithoutSize) {
    Settings ship;
    // A ship of length and width 0 must not lead to a division by zero; offset 0 lies in the
    // middle of the picture, at x 29.
    EXPECT_EQ(ShipPicture::MarkerPosition(ship, 0, 0), QPoint(29, 0));
    ship.boat_length = 145;
    ship.boat_width = 20;
    // 10 to the left is half the width of 20, so the marker moves from the middle at 29 to the
    // edge at 0. Along a ship of 145 the distance 72 is drawn as 72.
    EXPECT_EQ(ShipPicture::MarkerPosition(ship, 72, -10), QPoint(0, 72));
}

}  // namespace
}  // namespace kestrova
