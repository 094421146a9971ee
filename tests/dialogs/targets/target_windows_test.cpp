/*
 * Exercises the target windows together on one shared target table, with the alerts, stores and
 * settings behind it. TArpaDlg stands at the centre: the list passes its chosen target to it, and
 * the window for simulated targets starts from the target it shows. The other windows are built by
 * the tests that need them. Sentences for the transponder are captured in a list, and a switch
 * makes sending fail. The tests move time themselves, by ageing targets or setting the clock, so
 * limits can be checked to the exact step.
 */
#include <QHeaderView>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

#include "core/text/sentence.h"
#include "dialogs/targets/ais_db_dlg.h"
#include "dialogs/targets/ais_list_dlg.h"
#include "dialogs/targets/arpa_dlg.h"
#include "dialogs/targets/radar_dlg.h"
#include "dialogs/targets/sim_dlg.h"
#include "nmea/ais/transponder_link.h"
#include "targets/association/target_connector.h"
#include "targets/display/shown_targets.h"
#include "targets/messages/ais_message_store.h"
#include "targets/simulated_target.h"
#include "targets/station_archive.h"
#include "targets/target_rig.h"
#include "userdata/store/user_database.h"
#include "widgets/controls/data_table.h"
#include "widgets/controls/number_field.h"

namespace kestrova {
namespace {

using testing::ElementsAre;
using namespace std::chrono_literals;

// The table, slots, alerts, settings, clock and ship used here come from the rig. As a base class
// it is built before the members below, so they can be given references to its parts.
struct TargetWindows : testing::Test, TargetRig {
    TargetWindows() {
        settings.ais_btn_down = true;
        database.OpenUserDatabase(DataSet::kA);
        statics.Open(folder.Folder());
        surface.resize(1280, 1024);
        surface.show();
        // This first report takes slot 0, which is why the tests address the ship as table[0].
        Report(Vessel(kShip));
    }
    // Searches everything on the surface, so it also reaches the windows a test builds on the
    // host. The name must exist, since the result is dereferenced unchecked.
    template <typename Control>
    Control& Find(const char* name) {
        return *surface.findChild<Control*>(name);
    }
    // Tells a label out of sight from one that is merely empty. A label also counts as hidden when
    // the page around it is.
    QString Text(const char* name) { return Find<QLabel>(name).isVisible() ? Find<QLabel>(name).text() : "hidden"; }
    void Click(const char* name) {
        // click() would work on a button out of sight too, so its visibility is asserted first. A
        // failed assertion leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(Find<QAbstractButton>(name).isVisible()) << name;
        Find<QAbstractButton>(name).click();
    }
    // Needs a target or the dialog record on show, since btnMess has to be visible. The text is
    // typed but not sent.
    void Write(const QString& text) {
        Click("btnMess");
        Click("btnNew");
        QTest::keyClicks(&Find<QPlainTextEdit>("memoTxt"), text);
    }

    TempFolder folder;
    UserDatabase database{folder.Folder(), settings};
    AisStaticStore statics;
    StationArchive archive{table, updater, statics, database, clock};
    target_connector connector{table, settings};
    AisMessageStore messages{database, clock};
    bool connected = true;
    std::vector<QByteArray> sent;
    TransponderLink transponder{[this](const QByteArray& sentences) {
                                    // The switch is read at each call, so a test can cut the
                                    // connection between two clicks. A failed send leaves no trace
                                    // in the list.
                                    if (connected) sent.push_back(sentences);
                                    return connected;
                                },
                                messages, settings, clock};
    RecordedPrompts prompts;
    QWidget surface;
    PlainHost host{&surface};
    // Declared last, so it is destroyed before the stores, the prompts and the host it was given.
    TArpaDlg window{host,
                    {table, slots, connector, archive, messages, transponder, alerts, settings, clock, prompts, ship}};
};

TEST_F(TargetWindows, OpeningATargetAcknowledgesItsAlertAndClosingALostOneFreesIt) {
    // The danger is held in two places, the target's own state and the alert list. Opening the
    // window must settle both.
    table[0].alert_state = TargetAlertState::kDangerous;
    // The second digit of a ship type in the seventies gives the hazard category of the cargo: 71
    // is category X.
    table[0].static_block.ship_type = 71;
    alerts.RaiseAlert(TargetAlertId(0), AlertCode::kShipCpa);
    window.ShowTarget(0);
    EXPECT_FALSE(alerts.IsAlertUnacknowledged(AlertCode::kShipCpa));
    EXPECT_EQ(table[0].alert_state, TargetAlertState::kAcknowledged);
    EXPECT_EQ(Text("txArpaCrs"), "180.0 °");
    EXPECT_EQ(Text("txArpaPosQual"), "LQ");
    EXPECT_EQ(Text("txArpaLonCaption"), "") << "the quality is no name of the longitude";
    EXPECT_EQ(Text("pnCargo"), "hidden");
    // The layout settles through events, and this height is later compared exactly, so it may be
    // read only after they have run.
    QCoreApplication::processEvents();
    const int compact = window.height();
    Click("btnAis");
    EXPECT_EQ(Text("pnCargo"), "Hazard or pollutant cat. X");
    EXPECT_TRUE(WaitUntil([&] { return window.height() > compact; }));
    Click("btnAis");
    EXPECT_TRUE(WaitUntil([&] { return window.height() == compact; }));

    // The target turns lost while its window is open. The OK that follows must then free the slot
    // and clear the alert along with it.
    Age(121);
    ASSERT_EQ(table[0].status, TargetStatus::kLost);
    Click("btnOK");
    EXPECT_TRUE(table[0].IsFree());
    EXPECT_FALSE(IsActive(TargetAlertId(0), AlertCode::kShipCpa));
    EXPECT_TRUE(window.isHidden());
}

TEST_F(TargetWindows, CloseLetsAnExpiredOrALostTargetGoAndAcknowledgesADangerousOne) {
    using enum TargetAlertState;
    // The first two fields are set before OK is pressed, the last two are expected after it. The
    // alert must go exactly when the target is freed.
    struct Case {
        TargetStatus status;
        TargetAlertState state;
        bool freed;
        TargetAlertState after;
    };
    // Either an expired status or one of the two lost states frees the target, the latter even
    // while it counts as tracked. Of the others, the dangerous state turns into acknowledged, and
    // none and removed stay as they are.
    for (const Case& c :
         {Case{TargetStatus::kTracked, kDangerous, false, kAcknowledged},
          Case{TargetStatus::kTracked, kNone, false, kNone}, Case{TargetStatus::kExpired, kNone, true, kNone},
          Case{TargetStatus::kTracked, kLost, true, kNone}, Case{TargetStatus::kTracked, kLostDangerous, true, kNone},
          Case{TargetStatus::kTracked, kRemoved, false, kRemoved}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // A round that freed the target leaves slot 0 empty, so the ship has to report again
        // before it can be shown.
        if (table[0].IsFree()) Report(Vessel(kShip));
        window.ShowTarget(0);
        // Set after the window has opened, because opening acknowledges by itself and would change
        // the state under test.
        table[0].status = c.status;
        table[0].alert_state = c.state;
        alerts.RaiseAlert(TargetAlertId(0), AlertCode::kLostAisTarget);
        Click("btnOK");
        EXPECT_TRUE(window.isHidden());
        EXPECT_EQ(table[0].IsFree(), c.freed);
        EXPECT_EQ(table[0].alert_state, c.after);
        EXPECT_EQ(IsActive(TargetAlertId(0), AlertCode::kLostAisTarget), !c.freed);
        // A target that was kept also keeps its alert, which would otherwise carry over into the
        // next round.
        alerts.ClearAlert(TargetAlertId(0), AlertCode::kLostAisTarget);
    }
}

TEST_F(TargetWindows, InfoStandsInFrontOfTheMessagesAndGivesThemBackWhenReleased) {
    table[0].static_block.call_sign = "OXAB";
    window.ShowTarget(0);
    EXPECT_EQ(Text("txId"), "  OXAB") << "a short call sign is set in";
    Click("btnMess");
    EXPECT_TRUE(Find<QWidget>("pnMess").isVisible());
    // btnMess is not pressed again from here on, so its being down must be enough to bring the
    // messages back.
    Click("btnAis");
    EXPECT_TRUE(Find<QWidget>("pnAis").isVisible());
    EXPECT_FALSE(Find<QWidget>("pnMess").isVisible());
    Click("btnAis");
    EXPECT_TRUE(Find<QWidget>("pnMess").isVisible()) << "Message is still down";
    EXPECT_FALSE(Find<QWidget>("pnAis").isVisible());
}

TEST_F(TargetWindows, AStationsWeatherPageListsWhatItMeasuredAndMarksAnOldReport) {
    constexpr std::int32_t kStation = 2190047;
    Report(Vessel(kStation, 2));
    Arpa_typ& station = table[*slots.FindByMmsi(kStation)];
    station.kind = TargetKind::kAisStation;
    station.nav_status = ais_status::kMetHydro;
    MetHydroRecord readings;
    // Each reading starts with all its bits set, a 5-bit one with (1 << 5) - 1 = 31, which counts
    // as not measured. Only the values given below then earn a row, hence the two rows expected.
    for (int i = 0; i < kMetReadingCount; ++i)
        readings.values[i] = static_cast<std::uint16_t>((1 << MetReadingBits(static_cast<MetReading>(i))) - 1);
    readings[MetReading::kDay] = 1;
    readings[MetReading::kHour] = 3;
    readings[MetReading::kMinute] = 0;
    // The raw value counts tenths of a degree from -60: 812 gives 81.2 - 60 = 21.2 °C.
    readings[MetReading::kAirTemperature] = 812;
    archive.SaveReadings(kStation, readings);

    // The hour is the sensors' time of day, whatever the computer's clock says; the day is the computer's.
    const auto shown_at = [&](int hour, int minute) {
        // The clock is set five hours ahead of the sensors, so a report judged by the wrong one
        // would give a different age. At 09:59 by the sensors it says 14:59, nearly twelve hours
        // after the report.
        clock.SetUtc(QDateTime({2026, 6, 1}, {(hour + 5) % 24, minute}, Qt::UTC));
        ship.UtcTimeReceived = true;
        ship.UtcHour = hour;
        ship.UtcMinute = minute;
        window.ShowTarget(*slots.FindByMmsi(kStation));
        QCoreApplication::processEvents();
        return &Find<DataTable>("gdAtoN");
    };
    // The sensors' hour is filled in but not marked as received. If it were used, the 03:00 report
    // would be nine hours old and marked.
    ship.UtcHour = 12;
    clock.SetUtc(QDateTime({2026, 6, 1}, {9, 0}, Qt::UTC));
    window.ShowTarget(*slots.FindByMmsi(kStation));
    DataTable* grid = &Find<DataTable>("gdAtoN");
    Click("btnAis");
    ASSERT_TRUE(Find<QWidget>("pnMeto").isVisible());
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->Cell(0, 0)->text(), "Date and time UTC");
    EXPECT_EQ(grid->Cell(0, 1)->text(), "1. 03:00");
    EXPECT_EQ(grid->Cell(1, 0)->text(), "Air temperature");
    EXPECT_EQ(grid->Cell(1, 1)->text(), "21.2 °C");
    // A colour of its own on the cell is the mark of an old report.
    EXPECT_FALSE(grid->Cell(0, 1)->data(Qt::ForegroundRole).isValid())
        << "no time from the sensors yet: six hours by the computer's clock";
    // From 03:00 to 09:59 is 6 h 59 min, still unmarked; one minute more brings the mark.
    grid = shown_at(9, 59);
    EXPECT_FALSE(grid->Cell(0, 1)->data(Qt::ForegroundRole).isValid()) << "six hours old";
    grid = shown_at(10, 0);
    EXPECT_TRUE(grid->Cell(0, 1)->data(Qt::ForegroundRole).isValid()) << "seven hours old";
}

TEST_F(TargetWindows, AMessageIsStoredOnlyWhenItWentOut) {
    window.ShowTarget(0);
    Write("a{b");
    Click("rbSafety");
    connected = false;
    Click("btnSend");
    EXPECT_EQ(prompts.shown.size(), 1U);
    EXPECT_TRUE(messages.Messages({}).empty());

    connected = true;
    // The text has survived the failed send, so a second click is enough to send it.
    Click("btnSend");
    // The dialog record is no single ship, so this message goes out as a broadcast. Without
    // rbSafety its type is 8, and the sequence number has moved on from 0 to 1.
    window.ShowTarget(kDialogRecordSlot);
    Write("all");
    Click("btnSend");
    ASSERT_EQ(sent.size(), 2U);
    // The brace is dropped and the letters become capitals. The first 12 is the type of an
    // addressed safety message, the second is the text: in six-bit code A and B are 1 and 2.
    EXPECT_EQ(sent[0], AppendNmeaChecksum("!AIABM,1,1,0,211000001,0,12,12,0"));
    EXPECT_TRUE(sent[1].startsWith("!AIBBM,1,1,1,0,8,"));

    const AisMessageRecord addressed{"01.06.2026  12:00  211000001  Tx Safe", "AB"};
    EXPECT_THAT(messages.Messages({}),
                ElementsAre(AisMessageRecord{"01.06.2026  12:00  Broadcast   Tx", "ALL"}, addressed));
    // The broadcast belongs to no ship, so it is missing from the ship's own messages.
    EXPECT_THAT(messages.Messages(kShip), ElementsAre(addressed));

    // Received ones are dated in the short forms of the computer's language, which differ in length.
    const AisMessageRecord german{"01.06.26  12:00  211000001  Ad.Safe", "AB"};
    const AisMessageRecord american{"6/1/26  12:00 PM  211000001  Bd.Safe", "CD"};
    messages.Add(german);
    messages.Add(american);
    // The one added last stands first, and the ship's number must be found behind date and time
    // texts of different lengths.
    EXPECT_THAT(messages.Messages(kShip), ElementsAre(american, german, addressed));
    EXPECT_TRUE(messages.Messages(kShip + 1).empty());
    // Four messages have been stored by now. Just over 31 days later three are left in the list,
    // and the database gives the same count.
    clock.Advance(31 * 24h + 1s);
    EXPECT_EQ(messages.Messages({}).size(), 3U);
    EXPECT_EQ(database.InfoBytesFrom(1'000'000'000).size(), 3U);
}

TEST_F(TargetWindows, TheListFindsAMessageByAnyPartOfIt) {
    messages.Add({"01.06.2026  11:00  211000001  Addr.", "PILOT AT 1400"});
    messages.Add({"01.06.2026  11:30  211000001  Ad.Safe", "KEEP CLEAR OF THE BERTH"});
    window.ShowTarget(0);
    Click("btnMess");
    QPlainTextEdit& text = Find<QPlainTextEdit>("memoTxt");
    EXPECT_EQ(text.toPlainText(), "KEEP CLEAR OF THE BERTH") << "the newest first";
    QComboBox& list = Find<QComboBox>("cmbMess");
    ASSERT_EQ(list.count(), 2);
    list.clearEditText();
    QTest::keyClicks(&list, "PILOT");
    EXPECT_EQ(text.toPlainText(), "PILOT AT 1400");
    // The field now holds PILOT BOAT, which neither message contains, so the text must empty
    // instead of keeping the last match.
    QTest::keyClicks(&list, " BOAT");
    EXPECT_EQ(text.toPlainText(), "");
}

TEST_F(TargetWindows, AFullMessageCanStillBeShortened) {
    window.ShowTarget(0);
    // The box holds 150 characters and turns them into capitals, so the y as number 151 is
    // refused.
    Write(QString(150, u'x') + 'y');
    QCoreApplication::processEvents();
    constexpr int kLeastChartHeight = 972;  // of a 1280 x 1024 screen, below the tool bar
    EXPECT_LE(window.height(), kLeastChartHeight) << "with the keys open";
    QPlainTextEdit& text = Find<QPlainTextEdit>("memoTxt");
    EXPECT_EQ(text.toPlainText(), QString(150, u'X'));
    // The limit must not block deleting: 150 less one leaves room for exactly the Z.
    Click("keyBksp");
    Click("keyZ");
    EXPECT_EQ(text.toPlainText(), QString(149, u'X') + 'Z');
}

TEST_F(TargetWindows, ATransponderAlarmWaitsForItsAcknowledgement) {
    window.ShowTransponderAlarm(26, "AIS: no sensor position in use");
    // The alarm text must outlive a refresh of the window and not give way to the ship's messages.
    window.Update();
    EXPECT_EQ(Find<QPlainTextEdit>("memoTxt").toPlainText(), "AIS: no sensor position in use");
    Click("btnConfirm");
    EXPECT_THAT(sent, ElementsAre(AppendNmeaChecksum("$AIACK,26")));
    // Acknowledging also clears the pending number, so the alarm no longer waits in the table.
    EXPECT_FALSE(table.PendingAisAlarmNumber);
}

TEST_F(TargetWindows, VoyageDataStartsFromTheTranspondersOwn) {
    table.DialogRecord.static_block = {.destination = "KIEL",
                                       .ship_type = 81,
                                       .eta_month = 3,
                                       .eta_day = 21,
                                       .eta_hour = 12,
                                       .eta_minute = 34,
                                       .draught = 85};
    window.ShowTarget(kDialogRecordSlot);
    Click("btnOwn");
    EXPECT_FALSE(Find<QPushButton>("btnSet").isEnabled());
    // Showing another target does not leave the own-ship page: what is typed next still goes into
    // the voyage data, and the title checked at the end is still that of the own ship.
    window.ShowTarget(0);
    // The field already holds KIEL, so the typed part is added to it and the whole becomes KIEL
    // CANAL.
    QTest::keyClicks(&Find<QComboBox>("cmbDest"), " canal");
    Find<NumberField>("edPersons").setValue(14);
    connected = false;
    Click("btnSet");
    // A destination enters the history only once the transponder has taken it, so the failed send
    // must leave the first entry alone.
    EXPECT_EQ(settings.DestinationHistory[0], "");
    connected = true;
    Click("btnSet");
    // The draught of 85 tenths of a metre goes out as 8.5 and the time 12:34 as 123400. The day,
    // 21, comes before the month, 3.
    EXPECT_THAT(sent, ElementsAre(AppendNmeaChecksum("$AIVSD,81,8.5,14,KIEL CANAL,123400,21,3,0,")));
    EXPECT_EQ(settings.DestinationHistory[0], "KIEL CANAL");
    EXPECT_EQ(window.windowTitle(), "Own ship AIS data");
}

TEST_F(TargetWindows, TheCargoListsTrailingDashesAddNothingToTheShipType) {
    // Cargo index 6 is the second "---": a cargo ship must go out as 70, never as the reserved 76.
    const std::pair<int, const char*> kCases[] = {{0, "70"}, {2, "72"}, {5, "75"}, {6, "70"}};
    window.ShowTarget(kDialogRecordSlot);
    for (const auto& [cargo, code] : kCases) {
        Click("btnOwn");
        Find<QComboBox>("cmbType").setCurrentText("70  Cargo ship");
        Find<QComboBox>("cmbCargo").setCurrentIndex(cargo);
        // Emptied each round, so that sent[0] is the sentence of this cargo and not of an earlier
        // one.
        sent.clear();
        Click("btnSet");
        ASSERT_EQ(sent.size(), 1U);
        EXPECT_TRUE(sent[0].startsWith(QByteArray("$AIVSD,") + code + ",")) << cargo << ": " << sent[0].data();
    }
}

TEST_F(TargetWindows, TheListStandsStillWhileItIsRead) {
    // With the ship from the fixture this makes 40 targets, enough for the list to scroll.
    for (int i = 1; i < 40; ++i) Report(Vessel(kShip + i, 1 + i / 10.0));
    const ShownTargets shown(table, connector, settings);
    TAisListDlg list(host, shown, slots, settings, clock);
    QObject::connect(&list, &TAisListDlg::TargetChosen, &window, &TArpaDlg::ShowTarget);
    int presses = 0;
    QObject::connect(&list, &TAisListDlg::OperatorActive, [&presses] { ++presses; });
    list.show();
    QCoreApplication::processEvents();
    DataTable& grid = Find<DataTable>("Grid");
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(2, 0)).center());
    EXPECT_EQ(table.SelectedTargetSlot, 2);
    EXPECT_EQ(presses, 1) << "the bridge watch hears of it";
    // Clearing the selection of the left click lets the check below see whether the middle click
    // selects anything.
    grid.clearSelection();
    QTest::mouseClick(grid.viewport(), Qt::MiddleButton, {}, grid.visualItemRect(grid.item(5, 0)).center());
    EXPECT_EQ(table.SelectedTargetSlot, 2);
    EXPECT_TRUE(grid.selectedItems().isEmpty()) << "the middle button chooses nothing";
    QHeaderView& titles = *grid.horizontalHeader();
    // The title of the column the list is sorted by is recognised by a colour of its own.
    const auto is_order = [&grid](int column) {
        return grid.horizontalHeaderItem(column)->data(Qt::ForegroundRole).isValid();
    };
    EXPECT_TRUE(is_order(1));
    QTest::mouseClick(titles.viewport(), Qt::RightButton, {}, {titles.sectionViewportPosition(0) + 5, 5});
    EXPECT_TRUE(is_order(0)) << "any button sorts";
    EXPECT_FALSE(is_order(1));
    // The left click, the middle click and the click on the title each count once: the middle one
    // chose nothing, yet it shows that somebody is there.
    EXPECT_EQ(presses, 3);

    // Scrolling away from the top is what holds the list. While it is held, a freed target keeps
    // its row and is marked as lost, so the rows do not shift under the reader.
    grid.scrollToBottom();
    slots.Free(0);
    clock.Advance(2min);
    list.RefreshTargets();
    EXPECT_EQ(grid.item(0, 1)->text(), "(lost)");
    EXPECT_EQ(list.windowTitle(), "AIS Target List (targets tracked at 12:00)");
    // Three minutes have now passed in all, so the list is built anew and the freed target drops
    // out: 40 - 1 = 39.
    clock.Advance(1min);
    list.RefreshTargets();
    EXPECT_EQ(grid.rowCount(), 39);
}

TEST_F(TargetWindows, AScrolledListIsHeldForJustUnderThreeMinutesAndCentresWhereItSawTheTarget) {
    for (int i = 1; i < 40; ++i) Report(Vessel(kShip + i, 1 + i / 10.0));
    const ShownTargets shown(table, connector, settings);
    TAisListDlg list(host, shown, slots, settings, clock);
    std::optional<GeoPoint> centre;
    QObject::connect(&list, &TAisListDlg::TargetChosen, [&centre](int, bool bring_into_view, GeoPoint position) {
        // A choice that does not move the chart empties the value, so the right click further down
        // is seen to wipe what the left click stored.
        centre = bring_into_view ? std::optional(position) : std::nullopt;
    });
    list.show();
    QCoreApplication::processEvents();
    DataTable& grid = Find<DataTable>("Grid");

    // Kept before the target is moved, to tell the position in the row from the live one.
    const GeoPoint listed = table[0].pos;
    table[0].pos = ToGeoPoint(LatLon{55, 11});
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(0, 0)).center());
    EXPECT_EQ(centre, listed) << "the row's own copy, not the target's live position";
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, grid.visualItemRect(grid.item(3, 0)).center());
    EXPECT_FALSE(centre) << "a right click leaves the chart where it is";
    EXPECT_EQ(grid.SelectedRow(), 3);

    grid.scrollToBottom();
    // Held at 179 998 ms and released at 179 999, one millisecond short of three minutes. The
    // release also takes the list back to the top.
    clock.Advance(179'998ms);
    list.RefreshTargets();
    EXPECT_EQ(list.windowTitle(), "AIS Target List (targets tracked at 12:00)");
    clock.Advance(1ms);
    list.RefreshTargets();
    EXPECT_EQ(list.windowTitle(), "AIS Target List");
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
}

TEST_F(TargetWindows, StoredShipsAreSteppedThroughByTheChosenKey) {
    // The second value is the time last heard in seconds since 1970 began: 86400 is one full day,
    // so 2 January at midnight. The IMO number is shown padded to nine digits.
    statics.Save({{.linked_mmsi = 200000003, .imo = 9134270, .ship_name = "NORDIC"}, 86400});
    statics.Save({{.linked_mmsi = 200000001, .ship_name = "NORWAY"}});
    statics.Save({{.linked_mmsi = 200000002, .ship_name = "ALPHA"}});
    TAisDbDlg lookup(host, statics, settings);
    lookup.show();
    QLineEdit& name = Find<QLineEdit>("edName");
    QTest::keyClicks(&name, "nor");
    // The typed letters fit both NORDIC and NORWAY. The first step must land on NORDIC, the next
    // one on NORWAY.
    QTest::keyClick(&name, Qt::Key_Up);
    EXPECT_EQ(Find<QLineEdit>("edImo").text(), "009134270");
    const QLocale locale = QLocale::system();
    EXPECT_EQ(Find<QPushButton>("btnShow").text(), locale.toString(QDate(1970, 1, 2), QLocale::LongFormat) + "  " +
                                                       locale.toString(QTime(0, 0), QLocale::ShortFormat))
        << "in the computer's own date and time format";
    QTest::keyClick(&name, Qt::Key_Up);
    EXPECT_EQ(name.text(), "NORWAY");
    // By name ALPHA does not follow NORWAY, so the next step shows that Right has changed the key.
    // By MMSI it does follow, 200000002 after 200000001.
    QTest::keyClick(&name, Qt::Key_Right);
    QTest::keyClick(&name, Qt::Key_Up);
    EXPECT_EQ(name.text(), "ALPHA");
}

TEST_F(TargetWindows, EnterWithAShipShownReplaysTheMomentSheWasLastHeard) {
    statics.Save({{.linked_mmsi = 200000001, .ship_name = "NORWAY"}, 90 * 60});
    statics.Save({{.linked_mmsi = 200000002, .ship_name = "ALPHA"}, 86400});
    TAisDbDlg lookup(host, statics, settings);
    int activity = 0;
    bool display_elsewhere = false;
    std::vector<std::int32_t> searched;
    std::vector<QDateTime> replayed;
    bool refused = false;
    lookup.SetLinks({.operator_active = [&] { ++activity; },
                     .video_return = [&] { return std::exchange(display_elsewhere, false); },
                     .searched = [&](std::int32_t mmsi) { searched.push_back(mmsi); },
                     .replay =
                         [&](const QDateTime& moment) {
                             replayed.push_back(moment);
                             return !refused;
                         }});
    lookup.show();
    QLineEdit& name = Find<QLineEdit>("edName");
    QTest::keyClick(&name, Qt::Key_Left);
    EXPECT_EQ(lookup.focusWidget(), &Find<QLineEdit>("edCall")) << "from the name back to the call sign";
    QTest::keyClick(&name, Qt::Key_Right);
    QTest::keyClick(&name, Qt::Key_Return);
    EXPECT_EQ(Find<QLineEdit>("edMmsi").text(), "200000001") << "with no ship shown, Enter searches";
    EXPECT_THAT(searched, ElementsAre(200000001));
    EXPECT_TRUE(replayed.empty());

    display_elsewhere = true;
    QTest::keyClick(&name, Qt::Key_Return);
    EXPECT_TRUE(replayed.empty()) << "the key only brought the display back";
    refused = true;
    QTest::keyClick(&name, Qt::Key_Return);
    EXPECT_TRUE(lookup.isVisible()) << "a refused replay keeps the window and the ship shown";
    EXPECT_EQ(Find<QLineEdit>("edMmsi").text(), "200000001");
    refused = false;
    QTest::keyClick(&name, Qt::Key_Return);
    // The refused attempt was recorded as well, so the accepted one is the second entry. The key
    // that brought the display back added none.
    ASSERT_EQ(replayed.size(), 2U);
    // 90 * 60 = 5400 seconds after the start of 1970 is 01:30 on the first day.
    EXPECT_EQ(replayed[1], QDateTime(QDate(1970, 1, 1), QTime(1, 30)));
    EXPECT_TRUE(lookup.isHidden());
    // One Left, one Right and four Returns: the key that only brought the display back and the
    // refused replay count as activity too.
    EXPECT_EQ(activity, 6);

    // Opening the window again forgets the ship shown before, so its button has no moment to
    // replay.
    lookup.show();
    EXPECT_TRUE(Find<QPushButton>("btnShow").text().isEmpty());
    Find<QPushButton>("btnShow").click();
    EXPECT_EQ(replayed.size(), 2U) << "nothing shown, nothing replayed";
}

TEST_F(TargetWindows, ASimulatedTargetSailsFromWhereItWasAndCanBeDeleted) {
    TSimDlg simulated(host, window, table, slots, clock, [this] { return ship.OwnShipGeo; });
    simulated.show();
    Find<NumberField>("edCourse").setValue(90);
    Find<NumberField>("edSpeed").setValue(12);
    Find<NumberField>("edMin").setValue(30);
    Click("OKBtn");
    Age(1);
    // 12 knots for 30 minutes is 6 miles. The ship from the fixture holds slot 0, so the simulated
    // target is in slot 1.
    EXPECT_NEAR(InvPosComputation(ship.OwnShipGeo, table[1].pos).distance, 6, 0.01);

    window.ShowTarget(1);
    EXPECT_EQ(Find<NumberField>("edMin").value(), 30);
    // Deleting frees the slot and must also close the target window, which would otherwise show an
    // empty one.
    Click("CancelBtn");
    EXPECT_TRUE(table[1].IsFree());
    EXPECT_TRUE(window.isHidden());
}

TEST_F(TargetWindows, BesideAnotherTargetTheSimulatedOneStartsFromItsMotionAndAgeAndLeavesItAlone) {
    TSimDlg simulated(host, window, table, slots, clock, [this] { return ship.OwnShipGeo; });
    // 2 h 5 min 30 s: the fields take the hours and whole minutes and drop the 30 seconds.
    table[0].age = 2 * 3600 + 5 * 60 + 30;  // Since its last report.
    window.ShowTarget(0);
    // The fields are filled on showing, so the other target has to be on show in the target window
    // before this.
    simulated.show();
    EXPECT_EQ(Find<NumberField>("edCourse").value(), 180);
    EXPECT_DOUBLE_EQ(Find<NumberField>("edSpeed").value(), 10);
    EXPECT_EQ(std::pair(Find<NumberField>("edHour").value(), Find<NumberField>("edMin").value()), std::pair(2.0, 5.0));
    EXPECT_EQ(Text("txTop"), "From start");
    EXPECT_EQ(Find<QPushButton>("CancelBtn").text(), "Delete");

    Find<NumberField>("edCourse").setValue(90);
    Click("OKBtn");
    EXPECT_EQ(table[0].kind, TargetKind::kAisVessel);
    EXPECT_FLOAT_EQ(table[0].course, 180) << "the shown target is not changed";
    const auto made = std::ranges::find(table.targets, TargetKind::kSimulated, &Arpa_typ::kind);
    ASSERT_NE(made, table.targets.end());
    EXPECT_EQ(std::tuple(made->course, made->speed, made->sim_start_time),
              std::tuple(90.0F, 10.0F, clock.UtcSeconds() - (2 * 3600 + 5 * 60)));

    simulated.show();
    Click("CancelBtn");
    EXPECT_TRUE(simulated.isHidden());
    EXPECT_TRUE(table.HasTarget(0)) << "only a simulated target is deleted";
    EXPECT_TRUE(window.isVisible());
}

TEST_F(TargetWindows, ASimulatedTargetTakesATypedSpeedAndTheWheelStepsOnlyCourseAndAge) {
    TSimDlg simulated(host, window, table, slots, clock, [this] { return ship.OwnShipGeo; });
    simulated.show();
    surface.activateWindow();
    // Keyboard focus needs an active window, and the wheel checks below depend on which field has
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&surface));
    EXPECT_EQ(Find<QLabel>("txAge").toolTip(), "Last known position");
    auto& speed = Find<NumberField>("edSpeed");
    speed.setValue(5);
    // The step is not a fixed one: at 5 knots it is 0.2, hence 5.2.
    speed.stepBy(1);
    EXPECT_DOUBLE_EQ(speed.value(), 5.2) << "its steps go by the size of the speed";
    // The text field inside the number field, typed into directly so that the figure is replaced
    // as an operator would do it.
    auto* typed = speed.findChild<QLineEdit*>();
    typed->selectAll();
    QTest::keyClicks(typed, "600");

    const auto turn = [](QWidget& over, int delta) {
        // A delta of 120 is one notch of the wheel, and its sign gives the direction.
        QWheelEvent wheel({5, 5}, over.mapToGlobal(QPointF(5, 5)), {}, {0, delta}, Qt::NoButton, {}, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(&over, &wheel);
    };
    speed.setFocus();
    turn(speed, 120);
    EXPECT_EQ(typed->text(), "600 kn") << "the wheel leaves the speed alone";
    auto& course = Find<NumberField>("edCourse");
    course.setFocus();
    turn(course, -120);  // Wraps, as the course does.
    turn(speed, 120);    // Over the speed, but it is the focused course that steps.
    turn(speed, 120);
    // From 0 one notch down is 359, and two up from there make 361, which reads as 1.
    EXPECT_EQ(course.value(), 1);
    Click("OKBtn");
    ASSERT_FALSE(table[1].IsFree());
    EXPECT_FLOAT_EQ(table[1].speed, 600);
    EXPECT_FLOAT_EQ(table[1].course, 1);
}

TEST_F(TargetWindows, ASimulatedTargetWithoutMotionIsShownAtRest) {
    TSimDlg simulated(host, window, table, slots, clock, [this] { return ship.OwnShipGeo; });
    const std::optional<int> slot =
        AddSimulatedTarget(table, slots, ship.OwnShipGeo, {kNotAvailable, kNotAvailable, 0});
    ASSERT_TRUE(slot);
    window.ShowTarget(*slot);
    simulated.show();
    EXPECT_EQ(Find<NumberField>("edCourse").value(), 0);
    EXPECT_EQ(Find<NumberField>("edSpeed").value(), 0);
    EXPECT_EQ(Find<QPushButton>("CancelBtn").text(), "Delete");

    // Each of the two is taken on its own.
    SetSimulatedMotion(table[*slot], {90, kNotAvailable, 0});
    // Hidden and shown again because the fields take their values on showing.
    simulated.hide();
    simulated.show();
    EXPECT_EQ(Find<NumberField>("edCourse").value(), 90);
    EXPECT_EQ(Find<NumberField>("edSpeed").value(), 0);
}

// The figures read "12 m", as every unit of the console does: a stop after the unit would end a sentence.
TEST_F(TargetWindows, TheRadarCorrectionGivesItsRangeAndTimeInTheirUnits) {
    TRadarDlg correction(host, settings, nullptr, [] { return true; });
    correction.show();
    // A negative correction must keep its sign in the text.
    correction.findChild<QSlider*>("tbRange")->setValue(-12);
    correction.ShowDrawingTime(35);
    EXPECT_EQ(correction.findChild<QLabel*>("txRange")->text(), " -12 m");
    EXPECT_EQ(correction.findChild<QLabel*>("txTime")->text(), "35 ms");
}

}  // namespace
}  // namespace kestrova
