/*
 * Runs the whole program on small charts built in memory and checks the search for dangers, both
 * along a loaded route and ahead of a moving ship. The route tests press the check button, wait
 * until the primary route counts as checked and then compare the button with the list window. The
 * tests ahead put RMC sentences into a network buffer, step the clock by hand and raise the signal
 * for a due check themselves. Both kinds of check answer later, so a result may be read only after
 * the wait. The charts go into the manager of the built program, hence after Start.
 */
#include <QToolButton>

#include "chartengine/data/drafts.h"
#include "core/text/sentence.h"
#include "geo/geodesy.h"
#include "helmdeck_fixture.h"
#include "nmea/input/sensor_context.h"
#include "platform/text.h"
#include "widgets/controls/data_table.h"

namespace kestrova {
namespace {

/// The whole program with a route in the first buffer, over deep water that holds no danger.
class DangersAreaTest : public HelmdeckTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        using namespace drafts;
        std::vector features{Water(Box(0, 0, 1, 1), "50")};
        // The wreck at 0.25, 0.25 lies halfway along the first leg, from 0.2, 0.2 to 0.3, 0.3, and
        // its depth of 1.5 stands against 50 in the water round it.
        if (WreckOnRoute())
            features.push_back(Point(ObjectClass::WRECKS, Deg(0.25, 0.25), {{Attribute::VALSOU, "1.5"}}));
        Built().chart.system.manager.AddDatabase(ChartDatabase::FromCells("ENC", {Compiled("SEA", 50000, features)}));
        RouteStore& store = Built().data.user_data.routes;
        // The route has to be in the store first, since the primary buffer is loaded by the id
        // that Create gives.
        const std::optional<std::int32_t> id = store.Create({Deg(0.2, 0.2), Deg(0.3, 0.3), Deg(0.3, 0.5)});
        ASSERT_TRUE(id);
        ASSERT_TRUE(store.Load(Shared().routes.PrimaryRoute, *id));
    }

    // Asked from SetUp and not from a constructor, so the answer of a derived fixture counts.
    virtual bool WreckOnRoute() const { return false; }
    QToolButton& CheckButton() { return *Built().routes.bar.Button("btnRtDng"); }
    void Click() { CheckButton().click(); }
    [[nodiscard]] bool CheckDone() {
        return WaitUntil([this] { return Built().dangers.route_check.IsChecked(RouteSlot::kPrimary); });
    }
    // The clock moves before each beat, so that whatever runs on the beat sees the new time.
    void Seconds(int count) {
        for (int second = 0; second < count; ++second) {
            clock.Advance(Milliseconds(1000));
            Shared().loop.Run<Second>();
        }
    }
    const TAlarmDlg& Window() { return Built().dangers.window; }
};

TEST_F(DangersAreaTest, ACheckedRouteWithoutFindingsOpensItsEmptyListInsteadOfCheckingAgain) {
    Shared().commands.Execute(Command::kRoute, true);
    ASSERT_EQ(CheckButton().text(), "Check");
    EXPECT_EQ(CheckButton().property("glyph").toString(), "route-check");
    Click();
    ASSERT_TRUE(CheckDone());
    ASSERT_TRUE(Built().dangers.route_check.Findings(RouteSlot::kPrimary).IsEmpty());
    EXPECT_TRUE(Window().isVisible()) << "the press that checks is answered by the list";
    EXPECT_TRUE(CheckButton().isChecked());
    EXPECT_EQ(CheckButton().text(), "Dangers");
    EXPECT_EQ(CheckButton().property("glyph").toString(), "route-check");
    Click();
    EXPECT_TRUE(Window().isHidden());

    // The route is still marked as checked, so this third press only shows the list again; a new
    // check would be running now.
    Click();
    EXPECT_TRUE(Window().isVisible());
    EXPECT_FALSE(Built().dangers.route_check.Running());
    EXPECT_TRUE(CheckButton().isChecked());
    Click();
    EXPECT_TRUE(Window().isHidden());
}

TEST_F(DangersAreaTest, TheListStaysOpenThroughTheRefreshAfterTheCheckAndClosesWhenTheRouteChanges) {
    Shared().commands.Execute(Command::kRoute, true);
    Click();
    ASSERT_TRUE(CheckDone());
    ASSERT_TRUE(Window().isVisible());
    // Three beats give the periodic work its chance to close the window wrongly.
    Seconds(3);
    EXPECT_TRUE(Window().isVisible());

    // The window has to be gone straight after the command, while the button's text is looked at
    // only after the next beat.
    Built().routes.commands.btnRtBackExecute();
    EXPECT_TRUE(Window().isHidden());
    Seconds(1);
    EXPECT_EQ(CheckButton().text(), "Check");
}

class DangersOnRouteTest : public DangersAreaTest {
protected:
    bool WreckOnRoute() const override { return true; }
};

TEST_F(DangersOnRouteTest, TheCheckButtonShowsTheWarningSignOnlyForARouteWithFindings) {
    Click();
    ASSERT_TRUE(CheckDone());
    ASSERT_FALSE(Built().dangers.route_check.Findings(RouteSlot::kPrimary).IsEmpty());
    EXPECT_EQ(CheckButton().property("glyph").toString(), "warning");

    Built().routes.commands.btnRtBackExecute();
    Seconds(1);
    EXPECT_EQ(CheckButton().property("glyph").toString(), "route-check");
}

/// The whole program on a chart whose south edge is the equator, with a wreck of 4.6 m in 18 m of water just north of
/// it; position and course come in RMC sentences on the first network line.
class AheadCheckTest : public HelmdeckTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        Settings& settings = Shared().settings;
        // The limit lies between the two depths of the chart: the wreck's 4.6 is below 10 and the
        // water's 18 above, so only the wreck can be a finding there.
        settings.safety = 10;
        settings.alarm_ag = true;
        // Both slots read the same input, the one that Sail fills, but each takes its own sentence
        // id from it.
        for (const auto& [slot, id] : {std::pair(SensorSlot::kPosition1, SentenceId::kPositionRmc),
                                       std::pair(SensorSlot::kCogSog1, SentenceId::kCourseRmc)}) {
            settings.sensor_port[static_cast<std::size_t>(slot)] = kFirstNetworkInput + 1;
            settings.sensor_id[static_cast<std::size_t>(slot)] = static_cast<int>(id);
        }
        using namespace drafts;
        Built().chart.system.manager.AddDatabase(ChartDatabase::FromCells(
            "ENC", {Compiled("SEA", 50000,
                             {Water(Box(0, 0, 1, 1), "18"),
                              Point(ObjectClass::WRECKS, kWreck, {{Attribute::VALSOU, "4.6"}})})}));
    }

    /// Seconds of sailing north at 10 knots, a fix at the start of each; the check ahead comes at its beat.
    void Sail(int seconds) {
        // The member counter runs on from call to call, so the beat of the checks does too:
        // Sail(4) checks in seconds 1 and 3, and a following Sail(2) in second 5.
        for (int second = 0; second < seconds; ++second, ++clock_seconds_) {
            const LatLon at = ToLatLon(position);
            // The sentence wants degrees and minutes without a sign, the side being told by a
            // letter: 0.004 degrees north becomes 0000.240,N and 0.5 degrees east 00030.000,E. The
            // E is fixed, so the ship has to stay in eastern longitudes.
            const double lat = std::abs(at.lat);
            Built().sensors.buffers.TcpInputBuffers[0] += AppendNmeaChecksum(
                Format("$GPRMC,120000,A,%02d%06.3f,%s,%03d%06.3f,E,10.0,000.0,010626,,,D", int(lat),
                       (lat - int(lat)) * 60, at.lat < 0 ? "S" : "N", int(at.lon), (at.lon - int(at.lon)) * 60)
                    .toLatin1());
            for (int tick = 0; tick < 10; ++tick) {
                clock.Advance(Milliseconds(100));
                Shared().loop.Run<Tick>();
            }
            Shared().loop.Run<Second>();
            if (clock_seconds_ % kCheckSeconds == kCheckSeconds - 1) CheckAhead();
            // One second at 10 knots is 10/3600 of a nautical mile, about 0.0028.
            position = DirPosComputation(position, 10.0 / 3600, 0);
        }
    }
    /// As the second view's beat does, and until the worker's answer is in.
    void CheckAhead() {
        bool checked = false;
        // Ends the connection when the method returns. It is declared after the flag and so
        // destroyed before it; a later answer can't write to a flag that is gone. The connection
        // is made before the signal goes out, so that no answer is missed.
        const QObject scope;
        QObject::connect(&Built().dangers.ahead, &AheadCheck::Checked, &scope, [&] { checked = true; });
        Q_EMIT Built().chart.system.second_view.DangerCheck().CheckDue();
        EXPECT_TRUE(WaitUntil([&] { return checked; }));
    }
    QStringList Listed() {
        const auto* grid = Built().dangers.window.findChild<DataTable*>("Grid");
        QStringList rows;
        for (int row = 0; row < grid->rowCount(); ++row) rows << grid->item(row, 0)->text();
        return rows;
    }
    // Either level counts, but only while the alert is active.
    bool PossibleDangerStands() {
        return std::ranges::any_of(Built().alerts.alerts.Alerts(), [](const TAlarm& a) {
            return a.active &&
                   (a.code == AlertCode::kPossibleDangerWarning || a.code == AlertCode::kPossibleDangerCaution);
        });
    }

    static constexpr int kCheckSeconds = 2;
    const GeoPoint kWreck = drafts::Deg(0.004, 0.5);
    // The wreck is 0.24 miles north of the equator, so the ship starts 0.59 miles south of the
    // chart's edge. The initialiser reads kWreck, which therefore has to be declared first.
    GeoPoint position = DirPosComputation(kWreck, 0.83, 180);  // South of the chart.
    int clock_seconds_ = 0;
};

TEST_F(AheadCheckTest, AfterAJumpOfTheFirstFixTheNextCheckShowsTheWreckAheadInTheOpenList) {
    Sail(4);
    ASSERT_TRUE(PossibleDangerStands()) << "uncharted water ahead";
    Built().alerts.list.show();
    Built().dangers.window.ShowAhead();  // As a click on the alert in the list does.
    ASSERT_TRUE(Built().dangers.window.isVisible());
    const QStringList before = Listed();
    ASSERT_FALSE(before.contains("Wreck")) << before.join(", ").toStdString();

    // Far enough into the chart that the water about her, half her length round, is all charted.
    position = DirPosComputation(position, 0.65, 0);
    // With about 0.01 miles sailed and 0.65 jumped, the ship is some 0.07 miles inside the chart
    // and the wreck 0.17 miles ahead. Two seconds hold exactly one check, so the list has to be
    // right at the first check after the jump, with the earlier rows gone.
    Sail(kCheckSeconds);
    EXPECT_THAT(Listed(), testing::ElementsAre("Wreck"));
    EXPECT_TRUE(PossibleDangerStands());
    const std::optional<ChartObject>& marked = Built().chart.system.main_view.SelectedObject();
    ASSERT_TRUE(marked) << "while the list is open, the chart marks its chosen finding";
    EXPECT_EQ(marked->Position(), kWreck);

    // The ship is put 0.1 miles beyond the wreck and keeps heading north, so the next check has to
    // clear both the list and the mark on the chart.
    position = DirPosComputation(kWreck, 0.1, 0);
    Sail(kCheckSeconds);
    EXPECT_THAT(Listed(), testing::IsEmpty());
    EXPECT_FALSE(Built().chart.system.main_view.SelectedObject()) << "the wreck is astern";
}

}  // namespace
}  // namespace kestrova
