/*
 * Checks what the console keeps on disk and gives back: screenshots, the minute records behind the
 * log and the replay, and the AIS database. Time comes from a test clock that the tests move by
 * hand, and the loop's one-second work is run explicitly. Records are appended in the background,
 * so a test settles the appends before reading a file. A replay writes into the same ship state
 * that live data uses, and starts only while the ship lies still.
 */
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/time/ship_time.h"
#include "helmdeck_fixture.h"
#include "platform/files.h"
#include "platform/record_appender.h"
#include "userdata/voyage/replay_file.h"
#include "widgets/windows/floating_window.h"

namespace kestrova {
namespace {

using RecordsAreaTest = HelmdeckTest;

// Qt reports a key bound to two shortcuts in one context as ambiguous and does not activate
// either, so a second binding would leave the folder empty.
TEST_F(RecordsAreaTest, CtrlPrintKeepsAScreenshot) {
    ASSERT_TRUE(Start());
    Console& console = Shared();
    QTest::keyClick(&console.form, Qt::Key_Print, Qt::ControlModifier);
    EXPECT_TRUE(
        WaitUntil([&] { return !QDir(home.Path("Screens")).entryList({"*.jpg"}).isEmpty(); }, std::chrono::seconds(5)))
        << "one key, one shortcut";
}

// The minutes that the console records are those that its Log page reports and its Replay window plays back.
TEST_F(RecordsAreaTest, RecordedMinutesAreLoggedAndReplayed) {
    ASSERT_TRUE(Start());
    Console& console = Shared();
    console.ship.OwnShipPlaced = true;
    console.ship.position = {54.5, 10.25};
    // Slow enough to count as lying still, which a replay needs.
    console.ship.Sog = 0.4F;
    console.ship.Cog = 123.4F;
    // The clock moves on after each run, so the three runs fall into three different minutes.
    for (int minute = 0; minute < 3; ++minute) {
        console.loop.Run<Second>();
        clock.Advance(std::chrono::minutes(1));
    }
    const QDate today = ZoneTimeNow(clock, console.settings.time_zone).date();
    BackgroundAppends().Settle();
    const QByteArray day = ReadWholeFile(ReplayFilePath(home.Folder(), today)).value_or(QByteArray());
    // At least two records for each of the three minutes.
    ASSERT_GE(day.size(), kReplayRecordSize * 3 * 2);
    // Courses are stored in tenths of a degree, so 123.4 becomes 1234.
    EXPECT_EQ(DecodeReplayRecord(day.constData()).b, 1234);

    Areas& areas = Built();
    areas.records.ShowLog(LogReport::k20Minutes, today, 0);
    const std::optional<QByteArray> log = ReadWholeFile(home.Path("log/log20min.txt"));
    ASSERT_TRUE(log);
    EXPECT_TRUE(log->contains("123.4")) << log->toStdString();
    areas.records.ShowLog(LogReport::k20Minutes, today, 0);  // the second press closes it

    // Clears the live position, so that the 54.5 found below can only come from the recording.
    console.ship.position = {};
    areas.records.replay_window.show();
    EXPECT_TRUE(console.choices.ReplayActive);
    areas.records.replay_window.SetMoment(QDateTime(today, QTime(0, 0)));
    areas.records.replay_window.btnStartClick();
    EXPECT_NEAR(console.ship.position.lat, 54.5, 1e-6);
    EXPECT_FLOAT_EQ(console.ship.Cog, 123.4F);
    EXPECT_TRUE(areas.records.replay_window.findChild<QPushButton*>("btnSpd")->isEnabled());

    // The size before another second is run under replay. Were replayed data recorded again, the
    // day's file would grow.
    const qsizetype recorded = day.size();
    console.loop.Run<Second>();
    BackgroundAppends().Settle();
    EXPECT_EQ(ReadWholeFile(ReplayFilePath(home.Folder(), today))->size(), recorded) << "a replay records nothing";
    const QLabel* colon = console.form.findChild<QLabel*>("TimeSepLabel");
    ASSERT_NE(colon, nullptr);
    const QString shown = colon->text();
    clock.Advance(std::chrono::seconds(1));
    console.loop.Run<Second>();
    EXPECT_NE(colon->text(), shown) << "the clock's colon blinks in a replay too";
    areas.records.replay_window.hide();
    EXPECT_FALSE(console.choices.ReplayActive);
}

// "Show" of the AIS database replays the minute the ship was last heard, and the chart goes to her.
TEST_F(RecordsAreaTest, TheAisDatabaseReplaysTheMomentAShipWasLastHeard) {
    ASSERT_TRUE(Start());
    Console& console = Shared();
    Areas& areas = Built();
    // Ninety minutes back in the ship's zone time. The record's minute counts from midnight, so
    // 14:25 would be 865.
    const QDateTime heard = ZoneTimeNow(clock, console.settings.time_zone).addSecs(-90 * 60);
    const auto minute = static_cast<std::uint16_t>(heard.time().hour() * 60 + heard.time().minute());
    const GeoPoint vessel = ToGeoPoint(LatLon{54.6, 10.4});
    // Own ship and vessel share one minute but lie apart, so the checks below can tell the
    // replayed own position, 54.5, from the chart's centre, 54.6.
    home.Write("Replay/" + ReplayFileName(heard.date()),
               EncodeReplayRecord({minute, kOwnShipRecord, ToGeoPoint(LatLon{54.5, 10.25})}) +
                   EncodeReplayRecord({minute, 257000111, vessel, 0, 0, 0}));
    // The store takes UTC seconds, while the replay file goes by zone time. Both must name the
    // same moment, or the lookup would open the wrong minute.
    areas.data.ais_store.Save(
        {{.linked_mmsi = 257000111, .ship_name = "NORDIC"}, static_cast<std::uint32_t>(clock.UtcSeconds() - 90 * 60)});

    TAisDbDlg& lookup = areas.targets.ais_database;
    auto* button = console.side_panel.findChild<QPushButton*>("btnAisDb");
    ASSERT_TRUE(button);
    button->click();
    ASSERT_TRUE(lookup.isVisible());
    auto* name = lookup.findChild<QLineEdit*>("edName");
    // The field is empty, and the Up key fetches the only stored ship.
    QTest::keyClick(name, Qt::Key_Up);
    ASSERT_EQ(name->text(), "NORDIC");

    // At 11 knots the replay must be refused with a note. The same key is pressed again at 0.4
    // knots, where it succeeds.
    console.ship.Sog = 11;
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_FALSE(console.choices.ReplayActive) << "no replay under way";
    EXPECT_TRUE(lookup.isVisible()) << "the window stays, with the ship";
    auto* why = console.form.findChild<FloatingWindow*>("MessageBox");
    ASSERT_TRUE(why);
    EXPECT_TRUE(why->findChild<QLabel*>("txMessage")->text().contains("lies still"));
    why->findChild<QPushButton*>("btnOK")->click();

    console.ship.Sog = 0.4F;
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(lookup.isHidden());
    EXPECT_FALSE(button->isChecked()) << "its button comes up as it hides";
    EXPECT_TRUE(areas.records.replay_window.isVisible());
    EXPECT_TRUE(console.choices.ReplayActive);
    EXPECT_NEAR(console.ship.position.lat, 54.5, 1e-6);
    // The chart is centred on the vessel, not on the own ship.
    const LatLon centre = ToLatLon(areas.chart.system.main_view.ShownViewport().centre);
    EXPECT_NEAR(centre.lat, 54.6, 1e-4);
    EXPECT_NEAR(centre.lon, 10.4, 1e-4);
    areas.records.replay_window.hide();
}

// Under way a day cannot be replayed, and the greyed button says so.
TEST_F(RecordsAreaTest, TheReplayButtonWaitsUntilTheShipLiesStill) {
    ASSERT_TRUE(Start());
    Console& console = Shared();
    console.commands.Execute(Command::kTools, true);
    auto* replay = console.side_panel.findChild<QPushButton*>("btnReplay");
    ASSERT_TRUE(replay);
    // Under way comes first, so the second round shows the button being enabled again and its hint
    // going away.
    for (const float knots : {11.0F, 0.4F}) {
        SCOPED_TRACE(knots);
        console.ship.Sog = knots;
        console.loop.Run<Second>();
        QCoreApplication::processEvents();
        const bool still = knots < 1;
        EXPECT_EQ(replay->isEnabled(), still);
        EXPECT_EQ(replay->toolTip().contains("once the ship lies still"), !still) << replay->toolTip().toStdString();
    }
    console.commands.Execute(Command::kTools, false);
}

}  // namespace
}  // namespace kestrova
