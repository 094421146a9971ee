/*
 * Drives the tide window with an artificial station whose heights can be worked out by hand, and
 * reads back titles, panels, radio buttons and dates by object name. The window takes its time
 * from a lambda over now_, so a test moves the clock by assigning now_ and then showing a station
 * or calling UpdateDiagrams(). A few tests go past the panels: one watches the tide layer in the
 * map manager, another emits the diagram's pointer signals directly.
 */
#include "dialogs/chart/tide_win.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeZone>

#include "chartengine/data/drafts.h"
#include "chartview/map_manager.h"
#include "dialogs/chart/tide_diagram.h"
#include "support/test_support.h"
#include "widgets/windows/panel_host.h"

namespace kestrova {
namespace {

/// One constituent of 30 degrees an hour, 1 m about 2 m: high water at 00:00 and 12:00 UTC, low at 06:00 and 18:00.
HarmonicStationPtr Station(const QString& zone, bool flat = false) {
    // With one term the height is 2 + cos(30° × hours since 00:00 UTC), which repeats every 12
    // hours. At 05:00 that is 2 + cos 150° = 2 - 0.87 = 1.13 m, the figure expected of the current
    // tide below.
    auto table = std::make_shared<ConstituentTable>();
    table->first_year = 2026;
    // The yearly lists hold one entry each, starting at first_year, so the times used with this
    // table have to stay in 2026, as those from Utc() do.
    table->constituents.push_back({.name = "X2", .speed = 30, .equilibrium = {0}, .node_factor = {1}});
    auto station = std::make_shared<HarmonicStation>();
    station->record = 1;
    station->name = "Test Harbour";
    station->position = {.lat = 1, .lon = 1};
    station->datum = 2;
    station->time_zone = zone;
    // Without the term the height stays at the datum of 2 m, so there is neither a high nor a low
    // water to find.
    if (!flat) station->terms.push_back({.constituent = 0, .amplitude = 1, .phase = 0});
    station->table = table;
    return station;
}

QDateTime Utc(int day, int hour, int minute = 0) {
    return {QDate(2026, 6, day), QTime(hour, minute), QTimeZone::utc()};
}

// Holds the window together with all it depends on. Members are built in the order they are
// declared, so the host, the manager and now_ exist before window_ takes them, and window_ is
// destroyed before them.
class TideWindow : public testing::Test {
protected:
    TideWindow() {
        manager_.SetTideData(HarmonicsFile{.stations = {Station("Etc/GMT+1")}});
        using namespace drafts;
        manager_.AddDatabase(
            ChartDatabase::FromCells("Tides", {Compiled("SEA", 10000, {Water(Box(0, 0, 2, 4), "12")})}));
    }

    TideStationObject Object(HarmonicStationPtr station) const { return {.station = std::move(station)}; }
    QRadioButton* Button(const char* name) const { return window_.findChild<QRadioButton*>(name); }
    QString Panel(const char* name) const { return window_.PanelText(name); }

    QWidget surface_;
    PlainHost host_{&surface_};
    TempFolder folder_;
    MapManager manager_{folder_.Folder()};
    QDateTime now_ = Utc(1, 5);
    // The clock lambda reads now_ at each call and keeps no copy, which is why assigning now_ in a
    // test is enough. The second lambda supplies the text that stands in the title while local
    // time is chosen.
    TTideWin window_{host_, manager_, [this] { return now_; }, [] { return QStringLiteral("(local time)"); }};
};

TEST_F(TideWindow, ItShowsNowAndTheNextHighAndLowWater) {
    // From 05:00 the next low is at 06:00 and the next high at 12:00; the high at 00:00 is already
    // past and must not be shown.
    window_.ShowStation(Object(Station("")));
    EXPECT_EQ(window_.windowTitle(), " Test Harbour  (GMT)");
    EXPECT_EQ(Panel("m_pnlMaxTide"), "12:00 3.00 m");
    EXPECT_EQ(Panel("m_pnlMinTide"), "06:00 1.00 m");
    EXPECT_EQ(Panel("m_pnlCurTime"), "05:00");
    EXPECT_EQ(Panel("m_pnlCurTide"), "1.13 m");

    window_.ShowStation(Object(Station("", true)));
    EXPECT_EQ(Panel("m_pnlMaxTide"), "---") << "no high water ahead";
    EXPECT_EQ(Panel("m_pnlMinTide"), "---");
}

TEST_F(TideWindow, AStationWithoutZoneKeepsToGmt) {
    window_.ShowStation(Object(Station("Etc/GMT+1")));
    for (const char* name : {"m_rbTimeLocal", "m_rbTimeGMT", "m_rbTimeLocal2", "m_rbTimeGMT2"})
        EXPECT_TRUE(Button(name)->isEnabled()) << name;
    // Local time is chosen first so that the next station, which has no zone, has something to
    // undo: it must both return the choice to GMT and disable the buttons.
    Button("m_rbTimeLocal")->click();
    EXPECT_EQ(window_.windowTitle(), " Test Harbour  (local time)");
    EXPECT_TRUE(Button("m_rbTimeLocal2")->isChecked()) << "the stream page follows";

    window_.ShowStation(Object(Station("")));
    EXPECT_TRUE(Button("m_rbTimeGMT")->isChecked());
    for (const char* name : {"m_rbTimeLocal", "m_rbTimeGMT", "m_rbTimeLocal2", "m_rbTimeGMT2"})
        EXPECT_FALSE(Button(name)->isEnabled()) << name;
    EXPECT_EQ(window_.windowTitle(), " Test Harbour  (GMT)");
}

TEST_F(TideWindow, LocalTimeMovesTheShownDayBack) {
    // The zone name Etc/GMT+1 has the inverted sign of its family and means one hour behind UTC.
    // So 00:30 UTC on 2 June is 23:30 on 1 June by the station's clock, and the date fields of
    // both pages step back a day.
    now_ = Utc(2, 0, 30);
    window_.ShowStation(Object(Station("Etc/GMT+1")));
    auto* date = window_.findChild<QDateEdit*>("m_dtpDate");
    EXPECT_EQ(date->date(), QDate(2026, 6, 2));
    Button("m_rbTimeLocal")->click();
    EXPECT_EQ(date->date(), QDate(2026, 6, 1));
    EXPECT_EQ(window_.findChild<QDateEdit*>("m_dtpDate2")->date(), QDate(2026, 6, 1));
    EXPECT_EQ(Panel("m_pnlCurTime"), "23:30");
    EXPECT_EQ(Panel("m_pnlMaxTide"), "11:00 3.00 m") << "12:00 UTC is 11:00 by the station's clock";
}

TEST_F(TideWindow, ItFollowsMidnightOnlyOnTheCurrentDay) {
    now_ = Utc(1, 23, 59);
    window_.ShowStation(Object(Station("")));
    auto* date = window_.findChild<QDateEdit*>("m_dtpDate");
    now_ = Utc(2, 0, 1);
    // The shown day was the current one before midnight, so the update takes the date along from 1
    // to 2 June.
    window_.UpdateDiagrams();
    EXPECT_EQ(date->date(), QDate(2026, 6, 2));

    window_.findChild<QPushButton*>("m_btnPrevDate")->click();
    EXPECT_EQ(date->date(), QDate(2026, 6, 1));
    // The window now shows 1 June while the clock stood on 2 June, so this second midnight must
    // leave the date alone.
    now_ = Utc(3, 0, 1);
    window_.UpdateDiagrams();
    EXPECT_EQ(date->date(), QDate(2026, 6, 1)) << "a day that the operator picked stays";
}

TEST_F(TideWindow, TheTideLayerIsOnWhileTheWindowIsOpen) {
    ASSERT_EQ(manager_.TideDatabaseName(), "Tides");
    // Sets a known starting state, since hiding the window is to restore whatever state the layer
    // had when it was shown. Both starting states are tried, as a window that simply switched the
    // layer off would pass the first half.
    manager_.EnableSupplementaryData("Tides", kTideDataCode, false, false);
    window_.ShowStation(Object(Station("")));
    EXPECT_TRUE(manager_.TideLayerOn());
    window_.hide();
    EXPECT_FALSE(manager_.TideLayerOn()) << "it was off before";

    manager_.EnableSupplementaryData("Tides", kTideDataCode, true, false);
    window_.ShowStation(Object(Station("")));
    window_.hide();
    EXPECT_TRUE(manager_.TideLayerOn()) << "it was on before";
}

TEST_F(TideWindow, ThePointerShowsItsValueInTheCursorColour) {
    window_.ShowStation(Object(Station("")));
    auto* diagram = window_.findChild<TideDiagram*>("m_axTide");
    ASSERT_NE(diagram, nullptr);
    // Reads the text colour from the label's palette, so colours can be compared with the plain
    // one without naming the cursor colour.
    const auto ink = [this](const char* name) {
        return window_.findChild<QLabel*>(name)->palette().color(QPalette::WindowText);
    };
    const QColor plain = ink("m_pnlCurTide");
    // Emitting the diagram's own signal spares the test any reckoning from pixels to time. At
    // 12:00 the height is 2 + cos 360° = 3.00 m.
    Q_EMIT diagram->PointedAt(Utc(1, 12));
    EXPECT_EQ(Panel("m_pnlCurTime"), "12:00");
    EXPECT_EQ(Panel("m_pnlCurTide"), "3.00 m");
    EXPECT_NE(ink("m_pnlCurTide"), plain);
    EXPECT_NE(ink("m_pnlCurTime"), plain);
    EXPECT_EQ(ink("m_pnlMaxTide"), plain) << "the next high water is no value under the pointer";
    EXPECT_EQ(ink("m_pnlMinTide"), plain);
    EXPECT_EQ(Panel("m_pnlMaxTide"), "12:00 3.00 m");

    // Once the pointer has gone, the panels return to the clock's time, 05:00, and to the plain
    // colour.
    Q_EMIT diagram->PointerLeft();
    EXPECT_EQ(Panel("m_pnlCurTime"), "05:00");
    EXPECT_EQ(ink("m_pnlCurTide"), plain);
}

}  // namespace
}  // namespace kestrova
