/*
 * Checks the NAVTEX message window, the printing of message texts and the table of sensor ports.
 * The windows are built on the same settings and ship state that the test holds, so a test changes
 * those, has the window refresh itself and reads the cells, or works the controls and reads the
 * state back. NAVTEX messages are filed straight into the store, with times from a manual clock.
 * Mouse and key events are sent to the real grid, because opening, reading and dropping a message
 * depend on the order of presses.
 */
#include <QLineEdit>
#include <QLocale>
#include <QPdfWriter>
#include <QTest>

#include "alerts/alarm_manager.h"
#include "core/navtex/navtex_store.h"
#include "core/state/own_ship_state.h"
#include "core/state/requests.h"
#include "dialogs/sensors/navtex_dlg.h"
#include "dialogs/sensors/navtex_message_panel.h"
#include "dialogs/sensors/setup_port.h"
#include "platform/clock.h"
#include "support/test_support.h"
#include "widgets/controls/controls.h"
#include "widgets/controls/data_table.h"

namespace kestrova {
namespace {

using enum NavtexFrequency;

// Needs an item in each cell of the row, as item() gives null where none was set.
QString RowText(const DataTable& table, int row) {
    QStringList cells;
    for (int column = 0; column < table.columnCount(); ++column) cells << table.item(row, column)->text();
    return cells.join('|');
}

struct SensorWindows : testing::Test {
    SensorWindows() {
        surface.resize(1280, 1024);
        surface.show();
    }

    // Searches everything below the surface, so whichever window a test has put on the host is
    // found by the control's name alone. The type defaults to a button, the most frequent use.
    template <typename Control = QAbstractButton>
    Control& Find(const char* name) {
        return *surface.findChild<Control*>(name);
    }

    QWidget surface;
    PlainHost host{&surface};
    Settings settings;
    OwnShipState ship;
};

// The order of the members matters: the window takes references to those above it, and the grid is
// looked up inside the window, so both come last.
struct Navtex : SensorWindows {
    Navtex() {
        // The window already exists when this body runs. The settings, stations and messages are
        // therefore in place only for the final NavtexBtnClick, which opens the window with them.
        settings.navtex_subjects = 0b11111;
        settings.navtex_frequencies = 0b111;
        settings.time_zone = -12;
        // The letter L belongs to Pinneberg on 490 and to Rogaland on 518, so a station is found
        // only by letter and frequency together: LB03 on 490 is Pinneberg's.
        navtex.stations[0] = {.country = "Germany",
                              .name = "Pinneberg",
                              .position = ToGeoPoint(LatLon{53.7, 9.8}),
                              .letter_518 = 'S',
                              .letter_490 = 'L'};
        navtex.stations[1] = {.name = "Rogaland", .position = ToGeoPoint(LatLon{58.8, 5.6}), .letter_518 = 'L'};
        ship.OwnShipPlaced = true;
        ship.OwnShipGeo = ToGeoPoint(LatLon{54, 10});
        Receive("SA01", k518, 3);
        Receive("LA02", k518);
        Receive("LB03", k490);
        Receive("XD04", k4209);
        window.NavtexBtnClick(true);
    }

    // Times count in days, so 3 makes a message three days old. All messages share one text, whose
    // coordinates supply the position used for centring.
    void Receive(const QString& code, NavtexFrequency frequency, double days_ago = 0) {
        const DayCount now = ToDayCount(clock.Utc());
        FileNavtexMessage(navtex,
                          {.sequence = 5,
                           .code = code,
                           .received = now - days_ago,
                           .frequency = frequency,
                           .text = "WRECK\n54-10.0N 010-20.0E\n"},
                          now);
    }
    QString Codes() {
        QStringList codes;
        for (int row = 0; row < grid.rowCount(); ++row) codes << grid.item(row, 1)->text();
        return codes.join(' ');
    }
    void Press(int row) {
        // Item views receive the mouse on their viewport, and visualItemRect() gives coordinates
        // of that same viewport. The row has to be in view.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(row, 1)).center());
    }
    bool CautionStands() const {
        // An alert that was never raised and one that is no longer active both count as not
        // standing.
        const TAlarm* const alert = alerts.FindAlert(SingleAlertId(AlertCode::kNavtexHidden), AlertCode::kNavtexHidden);
        return alert && alert->active;
    }

    ManualClock clock;
    NavtexState navtex;
    Requests requests;
    AlarmManager alerts{clock, settings};
    TNavtexDlg window{host, {navtex, settings, ship, requests, alerts, clock}};
    DataTable& grid = Find<DataTable>("Grid");
};

TEST_F(Navtex, ListsByStationSubjectFrequencyAndAge) {
    // The newest stands first. LA02 from Rogaland is not listed, while XD04, whose letter fits
    // neither station, is.
    EXPECT_EQ(Codes(), "XD04 LB03 SA01");
    EXPECT_EQ(RowText(grid, 1), "5|LB03|Germany|Pinneberg|01/06 14:00|490|WRECK 54-10.0N 010-20.0E ");
    // SA01 is three days, or 72 hours, old and drops out here, while the messages received just
    // now remain.
    Find("rb66").click();
    EXPECT_EQ(Codes(), "XD04 LB03");
    Find("rbAll").click();
    Find("cklSelType3").click();
    EXPECT_EQ(Codes(), "LB03 SA01");
    // Unticking all three would leave no frequency at all. Instead the setting ends as 0b010, and
    // the one message left is SA01, received on 518.
    for (const char* box : {"cklSelXm1", "cklSelXm0", "cklSelXm2"}) Find(box).click();
    EXPECT_EQ(settings.navtex_frequencies, 0b010);
    EXPECT_EQ(Codes(), "SA01");
}

TEST_F(Navtex, AMessageThatWasReadLeavesTheNewListUnlessItIsKept) {
    Press(0);
    EXPECT_TRUE(Find<QWidget>("Memo1").isVisible());
    // Moving on takes XD04 out of the list because it has been read. LB03 thereby slides from row
    // 1 to row 0 and the selection goes with it.
    QTest::keyClick(&grid, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(Codes(), "LB03 SA01");
    EXPECT_EQ(grid.SelectedRow(), 0);
    Find("btnKeep").click();
    EXPECT_EQ(Find("btnKeep").text(), "Hide");

    Receive("SA05", k518);
    window.UpdateList();
    EXPECT_EQ(grid.SelectedRow(), 1) << "the selection follows its message";
    // Leaving LB03 would drop it like XD04 before; it stays because it was kept.
    Press(2);
    EXPECT_EQ(Codes(), "SA05 LB03 SA01");
    Press(2);
    EXPECT_FALSE(Find<QWidget>("Memo1").isVisible());
}

TEST_F(Navtex, ASecondPressOnTheSameRowShowsOrHidesTheText) {
    const auto text_shown = [this] { return Find<QWidget>("Memo1").isVisible(); };
    int activity = 0;
    QObject::connect(&window, &TNavtexDlg::OperatorActive, [&activity] { ++activity; });
    // With everything listed, read messages do not drop out, so the row numbers hold for the whole
    // test.
    Find("rbAll").click();
    EXPECT_EQ(activity, 0) << "only what the operator picks in the list counts";
    Press(1);
    EXPECT_TRUE(text_shown()) << "an unread message opens";
    Press(1);
    EXPECT_FALSE(text_shown());
    Press(1);
    EXPECT_TRUE(text_shown());

    // A message reached by the keys is only selected by the first press on it.
    QTest::keyClick(&grid, Qt::Key_Down);
    QApplication::processEvents();
    ASSERT_EQ(grid.SelectedRow(), 2);
    Press(2);
    EXPECT_TRUE(text_shown());
    Press(2);
    EXPECT_FALSE(text_shown());
    Press(2);
    EXPECT_TRUE(text_shown());
    EXPECT_EQ(activity, 7) << "six presses and a key";
}

TEST_F(Navtex, NotesJoinTheTextAndAreSavedOnHidingWhichRaisesTheCaution) {
    int saves = 0;
    GeoPoint centre;
    QObject::connect(&window, &TNavtexDlg::SaveWanted, [&] { ++saves; });
    QObject::connect(&window, &TNavtexDlg::CentreWanted, [&](GeoPoint position) { centre = position; });
    // The ring's head is the message received last, here XD04.
    window.OpenMessage(navtex.NavtexRingHead);
    for (const char* note : {"seen", "plotted"}) {
        Find("btnNote").click();
        QTest::keyClicks(&Find<QLineEdit>("EditNote"), note);
        QTest::keyClick(&Find<QLineEdit>("EditNote"), Qt::Key_Return);
    }
    const NavtexMessage& message = navtex.messages[navtex.NavtexRingHead];
    // The expected stamp is built from the system's short formats, so the check holds under any
    // locale. The heading for the notes appears once, before the first of them.
    const QLocale locale = QLocale::system();
    const QString stamp = " (" + locale.toString(QDate(2026, 6, 1), QLocale::ShortFormat) + ' ' +
                          locale.toString(QTime(14, 0), QLocale::ShortFormat) + ")\n";
    EXPECT_EQ(message.text, "WRECK\n54-10.0N 010-20.0E\n\nOperator Notes:\nseen" + stamp + "plotted" + stamp);
    Find("btnChart").click();
    EXPECT_TRUE(centre.IsSet() && centre == message.position);

    // Hiding saves both notes in one go and raises the caution; showing the window clears it.
    // Closing with the button raises none, and with nothing new noted the count of saves stays at
    // 1.
    window.hide();
    EXPECT_TRUE(CautionStands());
    window.show();
    EXPECT_FALSE(CautionStands());
    window.NavtexBtnClick(false);
    EXPECT_FALSE(CautionStands());
    EXPECT_EQ(saves, 1);
}

TEST(NavtexPrinting, FillsAPageWith67Lines) {
    const TempFolder home;
    for (const auto& [lines, pages] : {std::pair{0, 0}, {67, 1}, {68, 2}}) {
        QPdfWriter printer(home.Path("message.pdf"));
        EXPECT_EQ(PrintNavtexText(QString("LINE\n").repeated(lines), printer), pages);
    }
}

TEST_F(SensorWindows, ShowsEachSensorsPortSentenceAndState) {
    settings.sensor_port = {13, 2};
    // This replaces the whole list, so the single entries have to be set after it. An id without a
    // known sentence, 77, leaves its cell blank.
    settings.sensor_id = {3, 77};
    settings.sensor_id[7] = 50;
    settings.sensor_id[12] = 32;
    settings.sensor_txt[0] = "Mast";
    ship.SensorDataAge[SensorInput::kPosition1] = 4;
    TSetupPort window(host, settings, ship);
    window.show();
    const DataTable& grid = Find<DataTable>("SensorGrid");
    EXPECT_EQ(RowText(grid, 0), "Position 1|IP 1|RMC|Mast|data");
    EXPECT_EQ(RowText(grid, 1), "Position 2|COM 2|||no data");
    EXPECT_EQ(RowText(grid, 7), "Rd. targets 1| ---|TTD||no data");
    // The id set at index 12 shows up in row 13, although row 7 still matched index 7, so a row
    // number cannot be used as an index into the settings throughout.
    EXPECT_EQ(RowText(grid, 13), "Rel. wind| ---|2000||no data");
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.isHidden());
}

TEST_F(SensorWindows, ThePrimaryPositionIsChosenBetweenTwoSensorsInUse) {
    TSetupPort window(host, settings, ship);
    auto& choice = Find<QComboBox>("cbPos");
    ship.SensorDataAge[SensorInput::kPosition1] = 4;
    window.show();
    EXPECT_FALSE(choice.isEnabled());
    // An age of 0 is fresh data and not a missing sensor. With two sensors in use there is a
    // choice, and the list is enabled.
    ship.SensorDataAge[SensorInput::kPosition2] = 0;
    window.Update();
    for (int press = 0; press < 2; ++press) QTest::keyClick(&choice, Qt::Key_Down);
    EXPECT_EQ(choice.currentText(), "Position 2");
    EXPECT_EQ(ship.PositionSourceMode, PositionSource::kSensor2);
    EXPECT_TRUE(settings.ship_pos_swap);

    // Dead reckoning cannot be chosen: the sensor that was primary stays so, and so does the swap flag's answer.
    for (const PositionSource primary : {PositionSource::kSensor1, PositionSource::kSensor2}) {
        ship.PositionSourceMode = primary;
        // The swap flag is deliberately set to the opposite of what fits the primary sensor. The
        // refused choice at the end of the list therefore has to correct the flag and not just
        // leave it alone.
        settings.ship_pos_swap = primary == PositionSource::kSensor1;
        window.Update();
        choice.setCurrentIndex(static_cast<int>(primary));
        QTest::keyClick(&choice, Qt::Key_End);
        EXPECT_EQ(ship.PositionSourceMode, primary);
        EXPECT_EQ(choice.currentIndex(), static_cast<int>(primary));
        EXPECT_EQ(settings.ship_pos_swap, primary == PositionSource::kSensor2);
    }

    // Dead reckoning set from elsewhere is still shown by name, but the list is locked.
    ship.PositionSourceMode = PositionSource::kDeadReckoning;
    window.Update();
    EXPECT_FALSE(choice.isEnabled());
    EXPECT_EQ(choice.currentText(), "Dead recon");
}

TEST_F(SensorWindows, AKeyWhileTheBridgeDisplayShowsAnotherSourceOnlyBringsTheChartBack) {
    TSetupPort window(host, settings, ship);
    int keys = 0;
    bool elsewhere = true;
    window.SetVideoReturn([&] {
        ++keys;
        // exchange() returns the old value and stores false, so only the first key is answered
        // with true and used up; the second one reaches the window and closes it.
        return std::exchange(elsewhere, false);
    });
    window.show();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible()) << "the key was used up";
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.isHidden());
    EXPECT_EQ(keys, 2) << "every key is the officer at the console";
}

}  // namespace
}  // namespace kestrova
