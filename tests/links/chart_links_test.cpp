/*
 * Checks two links: the byte report that VDRDataCollector builds of the charts in use, and the
 * exchange of records between LodexSyncManager and a synchroniser that the test plays itself. The
 * report is compared byte by byte. For the exchange, the fixture's endpoint collects what the
 * manager sends in `received`, Answer() sends a record back with the manager's last state echoed,
 * and Seconds() makes time pass by calling Tick(). A test registers and waits for that record
 * before it answers, because the echo is taken from the last record that came.
 */
#include <QCoreApplication>
#include <QElapsedTimer>

#include <gmock/gmock.h>

#include "alerts/alarm_manager.h"
#include "chartview/map_manager.h"
#include "core/language/message_texts.h"
#include "core/settings/settings.h"
#include "core/state/own_ship_state.h"
#include "links/lodex_sync_manager.h"
#include "links/vdr_data_collector.h"
#include "platform/clock.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

using namespace std::chrono_literals;

TEST(VDRDataCollector, ReportsEachChartWithItsEditionAndUpdate) {
    OwnShipState ship;
    const QDateTime utc(QDate(2026, 3, 4), QTime(5, 6, 7, 300), Qt::UTC);
    const QByteArray empty = VDRDataCollector::BuildReport({}, 10, ship, utc);
    EXPECT_EQ(empty.size(), 51);
    // Bytes 2 to 8 hold the year without its century, month, day, hour, minute, second and the low
    // byte of the milliseconds: 2026 gives 0x1a, and 300 ms is 0x012c, which leaves 0x2c. The ship
    // has no sensor date yet, so the `utc` argument is what appears.
    EXPECT_EQ(empty.left(9), QByteArray::fromHex("09011a03040506072c"));
    EXPECT_EQ(VDRDataCollector::BuildReport({}, -1, ship, utc)[1], 0) << "no activity for half a minute";

    TMapLegendData chart;
    chart.data_set = "US5BOSCC.000";
    chart.edition = 3;
    chart.edition_date = QDate(2009, 3, 15);
    TMapLegendData updated = chart;
    updated.data_set = "NO4D0613.000.000";
    updated.update = 2;
    updated.update_date = QDate(2010, 1, 2);
    ship.UtcYear = 2025;
    ship.UtcMonth = 12;
    ship.UtcDay = 31;
    ship.UtcHour = 23;
    const QByteArray one = VDRDataCollector::BuildReport({chart}, 10, ship, utc);
    // The 51 bytes of an empty report plus three text lines of 23, 33 and 32 bytes make 139; the
    // closing zero byte is already among the 51.
    EXPECT_EQ(one.size(), 139);
    EXPECT_EQ(one.mid(2, 4), QByteArray::fromHex("190c1f17")) << "the sensor's date, 2025 as 25";
    // An update without a date of its own is reported with the edition's date. The zero is added
    // as a character because a string literal would lose it.
    EXPECT_TRUE(one.endsWith(QByteArray("chart.chart1=US5BOSCC\r\nchart.chart1.edition=3/20090315\r\n"
                                        "chart.chart1.update=0/20090315\r\n") +
                             '\0'));
    const QByteArray two = VDRDataCollector::BuildReport({chart, updated}, 10, ship, utc);
    EXPECT_TRUE(
        two.contains("chart.chart2=NO4D0613\r\nchart.chart2.edition=3/20090315\r\n"
                     "chart.chart2.update=2/20100102\r\n"));
}

/// The manager with a synchroniser of the test's own at the far end of its channel.
class LodexSyncManagerTest : public testing::Test {
protected:
    // Stands in for the operator's panel: it keeps each notice shown and the callback that takes
    // the button, so that a test can press one through `press`.
    struct Notices : SyncNotices {
        void ShowPanelMessage(const SyncNotice& notice, std::function<void(int)> pressed) override {
            shown.push_back(notice);
            press = std::move(pressed);
        }
        void HidePanelMessage() override { shown.clear(); }
        bool IsPanelMessageVisible() const override { return !shown.empty(); }
        std::vector<SyncNotice> shown;
        std::function<void(int)> press;
    };

    LodexSyncManagerTest() {
        // Set before Listen() and before a test calls Register(), so that the channel lives in
        // this test's own folder. The variable belongs to the whole process, hence its removal in
        // the destructor.
        qputenv("KESTROVA_CHANNELS", folder.Path("channels").toLocal8Bit());
        EXPECT_TRUE(endpoint.Listen());
    }
    ~LodexSyncManagerTest() override { qunsetenv("KESTROVA_CHANNELS"); }

    /// The state bytes of the records that came, in hex.
    QStringList States() const {
        QStringList states;
        for (const ChannelFrame& frame : received) states << QString::fromLatin1(frame.bytes.mid(8).toHex());
        return states;
    }
    /// Sends a record, bytes 0 to 7 as given, 8 to 14 the manager's state as last received.
    void Answer(QByteArray head, int size = LodexSyncManager::kRecordSize) {
        head.resize(8, '\0');  // resize alone leaves the new bytes as they come
        // Seven zero bytes stand for the state as long as the manager has sent nothing, so the
        // record is 8 + 7 = 15 bytes either way.
        const QByteArray state = received.empty() ? QByteArray(7, '\0') : received.back().bytes.mid(8);
        std::optional<std::int32_t> answer;
        endpoint.SendToAll({LodexSyncManager::kRecordId, (head + state).left(size)},
                           [&](auto value) { answer = value; });
        // Once the answer is in, the manager has handled the record, and the caller may check its
        // state at once.
        EXPECT_TRUE(WaitUntil([&] { return answer.has_value(); }, 5s));
    }
    void Seconds(int count) {
        for (int second = 0; second < count; ++second) manager.Tick();
    }
    /// Lets whatever was sent arrive.
    static void Pause() {
        // Used where a test must show that nothing was sent: the event loop runs for 200 ms, so a
        // record on its way would turn up in `received`.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    bool WaitForRecords(std::size_t count) {
        return WaitUntil([&] { return received.size() >= count; }, 5s);
    }

    TempFolder folder;
    // Declared before the endpoint, whose handler appends to it.
    std::vector<ChannelFrame> received;
    ChannelEndpoint endpoint{LodexSyncManager::kSynchroniserName, [this](const ChannelFrame& frame) {
                                 received.push_back(frame);
                                 return 1;
                             }};
    ManualClock clock;
    Settings settings;
    AlarmManager alerts{clock, settings};
    MapManager charts{folder.Folder()};
    MessageTexts texts;
    Notices notices;
    // Declared last because it is built from the members above; it is therefore destroyed first,
    // while the endpoint still listens.
    LodexSyncManager manager{{charts, alerts, texts, notices, {}}};
};

TEST_F(LodexSyncManagerTest, RegistersSpacesItsSendsAndAnswersOnlyWhatDiffers) {
    ASSERT_TRUE(manager.Register());
    ASSERT_TRUE(WaitForRecords(1));
    // Byte 10, the third of the state, is the wish to be registered. Byte 9 becomes 1 once the
    // synchroniser has accepted, and byte 14 marks a heartbeat.
    EXPECT_EQ(States(), QStringList{"00000100000000"});

    // Accepted: the state differs from the echo, so it replies, but not within two seconds of its last send.
    Answer(QByteArray::fromHex("01"));
    EXPECT_TRUE(manager.Registered());
    Pause();
    EXPECT_EQ(received.size(), 1u);
    Seconds(2);
    ASSERT_TRUE(WaitForRecords(2));
    EXPECT_EQ(States().last(), "00010100000000");
    EXPECT_EQ(received.back().bytes.left(8), QByteArray::fromHex("0100000000000000")) << "bytes 0 to 7 echoed";

    // A record that echoes the state needs no reply; one byte short is no record of this link.
    Seconds(3);
    Answer(QByteArray::fromHex("01"));
    // Byte 3 is set in the short record; neither a reply nor a release of the charts may come of
    // it.
    Answer(QByteArray::fromHex("0100000100"), LodexSyncManager::kRecordSize - 1);
    Seconds(3);
    Pause();
    EXPECT_EQ(received.size(), 2u);
    EXPECT_FALSE(manager.ChartsReleased());

    // Half a minute of silence: a heartbeat; the synchroniser's answer clears it.
    Seconds(30);
    ASSERT_TRUE(WaitForRecords(3));
    EXPECT_EQ(States().last(), "00010100000001");
    // Byte 7 answers the heartbeat. The echo still has byte 14 set while the manager has cleared
    // its own, so the two differ and a fourth record follows.
    Answer(QByteArray::fromHex("0100000000000001"));
    Seconds(2);
    ASSERT_TRUE(WaitForRecords(4));
    EXPECT_EQ(States().last(), "00010100000000");
}

TEST_F(LodexSyncManagerTest, UnregistersOnTheWayOut) {
    // The fixture's own manager stays unregistered here, so the records received are those of
    // `leaving`.
    auto leaving = std::make_unique<LodexSyncManager>(LodexSyncManager::Context{charts, alerts, texts, notices, {}});
    leaving->Register();
    ASSERT_TRUE(WaitForRecords(1));
    Answer(QByteArray::fromHex("01"));
    ASSERT_TRUE(leaving->Registered());
    leaving.reset();
    ASSERT_TRUE(WaitForRecords(2)) << "the farewell must not stay in the buffer";
    EXPECT_EQ(States().last(), "00010000000000") << "registration no longer wanted";
}

TEST_F(LodexSyncManagerTest, AnOfferWaitsAnHourWhenTheOperatorSaysSo) {
    manager.Register();
    ASSERT_TRUE(WaitForRecords(1));
    // Byte 6 makes the offer.
    Answer(QByteArray::fromHex("01000000000001"));
    ASSERT_EQ(notices.shown.size(), 1u);
    EXPECT_EQ(notices.shown.back().kind, 1);
    EXPECT_EQ(notices.shown.back().countdown, 300);
    // Button 2 puts the offer off. The list is then emptied by hand, so that the next checks count
    // new notices only.
    notices.press(2);
    notices.shown.clear();
    Answer(QByteArray::fromHex("01000000000001"));
    EXPECT_TRUE(notices.shown.empty()) << "no offer within the hour";
    // No record is sent in this hour: the ticks alone bring the offer back.
    Seconds(3600);
    EXPECT_EQ(notices.shown.size(), 1u) << "offered again after the hour";
}

}  // namespace
}  // namespace kestrova
