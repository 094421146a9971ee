/*
 * Runs the replay window with a real player on a recorded day in a temporary folder. Window,
 * player and test share one pace object, so the slider, the keys and the counted seconds all show
 * in its interval, running and elapsed fields. A minute has to be shown first, by btnStart or
 * Return; only then is btnSpd enabled and does Space run the replay. It ends by itself at the last
 * recorded minute.
 */
#include "dialogs/system/replay_dlg.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimeEdit>

#include "core/language/message_texts.h"
#include "navigation/replay/replay_player.h"
#include "support/test_support.h"
#include "targets/target_rig.h"
#include "widgets/windows/panel_host.h"

namespace kestrova {
namespace {

const QDate kDay(2024, 3, 23);

struct ReplayWindow : testing::Test {
    ReplayWindow() {
        surface.resize(1280, 1024);
        surface.show();
        window.show();
    }
    template <typename Control>
    Control* Find(const QString& name) const {
        return window.findChild<Control*>(name);
    }
    /// Minutes 725 and 726 of the day, own ship only.
    void Record() {
        QByteArray bytes;
        // Minutes 724 to 726 are 12:04 to 12:06. The longitude carries the minute, 725 giving
        // 10.725 degrees, so the ship's position tells which record was loaded.
        for (std::uint16_t minute : {724, 725, 726})
            bytes += EncodeReplayRecord({minute, kOwnShipRecord, ToGeoPoint(LatLon{54, 10.0 + minute / 1000.0}), 50});
        folder.Write("Replay/240323.rpl", bytes);
    }
    void Choose(QTime time) {
        Find<QDateEdit>("dtDate")->setDate(kDay);
        Find<QTimeEdit>("dtTime")->setTime(time);
    }
    QPushButton* StartStop() const { return Find<QPushButton>("btnSpd"); }

    TempFolder folder;
    QWidget surface;
    PlainHost host{&surface};
    TargetRig rig;
    // An alias into the rig, which must therefore be declared before it.
    OwnShipState& ship = rig.ship;
    ReplayPace pace;
    ReplayPlayer player{rig.ship, rig.table, rig.updater, pace};
    MessageTexts texts;
    int emptied = 0;
    TReplayDlg window{host, folder.Folder(), player, pace, texts, kDay, [this] { ++emptied; }};
};

TEST_F(ReplayWindow, TheSpeedSliderSetsFactorIntervalAndDeadReckoning) {
    auto* slider = Find<QSlider>("tbSpd");
    slider->setValue(6);
    EXPECT_EQ(Find<QLineEdit>("edSpd")->text(), " x 10");
    // The interval is the number of counted seconds for one recorded minute: 60 at real speed, and
    // 60 / 10 = 6 at ten times that.
    EXPECT_EQ(pace.interval, 6);
    EXPECT_FALSE(Find<QCheckBox>("ckDR")->isEnabled());
    slider->setValue(0);
    EXPECT_EQ(pace.interval, 60);
    EXPECT_TRUE(Find<QCheckBox>("ckDR")->isEnabled());
}

TEST_F(ReplayWindow, ShowPositionsLoadsTheMinuteAndStartStopRunsIt) {
    Record();
    Choose(QTime(12, 5));
    EXPECT_FALSE(StartStop()->isEnabled());
    QTest::keyClick(Find<QSlider>("tbSpd"), Qt::Key_Space);
    EXPECT_FALSE(pace.running) << "Space does nothing before a minute is shown";

    QTest::mouseClick(Find<QPushButton>("btnStart"), Qt::LeftButton);
    EXPECT_EQ(emptied, 1);
    EXPECT_TRUE(StartStop()->isEnabled());
    EXPECT_EQ(Find<QTimeEdit>("dtTime")->time(), QTime(12, 5));
    // The expected longitude goes through the same conversion as the recorded one, so both carry
    // the same rounding and can be compared this closely.
    EXPECT_DOUBLE_EQ(ship.position.lon, ToLatLon(ToGeoPoint(LatLon{54, 10.725})).lon);

    QTest::keyClick(Find<QSlider>("tbSpd"), Qt::Key_Space);
    EXPECT_TRUE(pace.running);
    EXPECT_EQ(StartStop()->text(), "Stop");
    EXPECT_FALSE(Find<QPushButton>("btnStart")->isEnabled());
    EXPECT_FALSE(Find<QDateEdit>("dtDate")->isEnabled());

    // One second short of the interval, so the single CountSecond below completes the minute and
    // moves 12:05 on to 12:06.
    pace.elapsed = pace.interval - 1;
    player.CountSecond();  // minute 726, the last: the replay ends
    EXPECT_EQ(Find<QTimeEdit>("dtTime")->time(), QTime(12, 6));
    EXPECT_FALSE(pace.running);
    EXPECT_FALSE(StartStop()->isEnabled());
    EXPECT_EQ(StartStop()->text(), "Start");
    EXPECT_TRUE(Find<QPushButton>("btnStart")->isEnabled());
}

TEST_F(ReplayWindow, ANewTimeMustBeShownBeforeTheReplayRuns) {
    Record();
    Choose(QTime(12, 4));
    QTest::keyClick(Find<QSlider>("tbSpd"), Qt::Key_Return);
    ASSERT_TRUE(StartStop()->isEnabled());
    Find<QTimeEdit>("dtTime")->setTime(QTime(12, 6));
    EXPECT_FALSE(StartStop()->isEnabled());

    Choose(QTime(13, 0));
    QTest::mouseClick(Find<QPushButton>("btnStart"), Qt::LeftButton);
    EXPECT_FALSE(StartStop()->isEnabled()) << "no minute at or after 13:00";
    EXPECT_FALSE(player.IsOpen());
}

TEST_F(ReplayWindow, ShowingPutsItAtTheFootOfTheChartWithTheDayToBeChosen) {
    window.hide();
    // Moved away while hidden, so the place checked below must come from this second showing and
    // not from the one in the fixture.
    window.move(0, 0);
    window.show();
    EXPECT_EQ(window.geometry().bottom(), host.ChartArea().bottom());
    EXPECT_EQ(window.focusWidget(), Find<QDateEdit>("dtDate"));
}

}  // namespace
}  // namespace kestrova
