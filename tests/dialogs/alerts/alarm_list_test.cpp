/*
 * Raises, silences, clears and acknowledges alerts in an alarm manager and checks that the list
 * window follows in its rows, colours, size and signals. The window shares the manager and the
 * settings with the test, so nothing is passed to it by hand. Time comes from a manual clock that
 * moves only when a test advances it, which makes the listed times exact. Where widths, heights or
 * colours are measured, the event loop runs first so that queued updates are done.
 */
#include "dialogs/alerts/alarm_list.h"

#include <QHeaderView>
#include <QTest>

#include "core/settings/settings.h"
#include "platform/clock.h"
#include "support/test_support.h"
#include "widgets/controls/data_table.h"
#include "widgets/theme/theme.h"

namespace kestrova {
namespace {

using enum AlertCode;
using testing::ElementsAre;

class AlarmListTest : public testing::Test {
protected:
    AlarmListTest() {
        ApplyColourScheme(ChartColours());
        surface.resize(1280, 1024);
        surface.show();
    }
    // Joins time, name and state of each row with bars. Columns are logical here, so the text
    // keeps this order even after the officer has moved the columns.
    QStringList Rows() const {
        QStringList rows;
        for (int row = 0; row < grid->rowCount(); ++row) {
            rows << grid->item(row, 0)->text() + '|' + grid->item(row, 1)->text() + '|' + grid->item(row, 2)->text();
        }
        return rows;
    }

    ManualClock clock;
    Settings settings;
    AlarmManager alerts{clock, settings};
    QWidget surface;
    PlainHost host{&surface};
    TAlarmList list{host, alerts, settings};
    // Must stay below list, which has to exist before its child can be looked up. The cast is
    // unchecked: the table named Grid has to be a DataTable.
    DataTable* grid = static_cast<DataTable*>(list.findChild<QTableWidget*>("Grid"));
};

TEST_F(AlarmListTest, FollowsTheAlertsAndTheColourSchemeAndClosesWithTheLastAlert) {
    // The next test leaves the setting alone and lists 12:00:00; with -12 the same start reads
    // 14:00:00, so a negative value puts the listed time ahead.
    settings.time_zone = -12;
    alerts.RaiseAlert(kOffTrack);
    // Silenced before the second alert is raised, so that one stays Active and the two states can
    // be told apart.
    alerts.SilenceAlerts();
    list.show();
    clock.Advance(std::chrono::seconds(5));
    alerts.RaiseAlert(kLostBam);
    EXPECT_THAT(Rows(), ElementsAre("14:00:05|Lost connection to BAM|Active", "14:00:00|OFF TRACK|Silenced"));

    ApplyColourScheme(ChartColours({.scheme = ColourScheme::kNight}));
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->item(1, 1)->background().color(), AppliedColours()[NoticeColour::kAlarm].background);
    EXPECT_EQ(grid->palette().color(QPalette::Base), AppliedColours()[NoticeColour::kCautionOnGrey].background);

    alerts.ClearAlert(kLostBam);
    // A cleared alert that nobody has acknowledged keeps its row with a blank state. The window
    // closes only once both alerts are cleared and acknowledged.
    EXPECT_EQ(Rows()[0], "14:00:05|Lost connection to BAM|");
    alerts.ClearAlert(kOffTrack);
    alerts.AcknowledgeAll();
    EXPECT_TRUE(list.isHidden());
}

TEST_F(AlarmListTest, NamesEachAlertAsTheNoticeBoxDoesAndTellsWhetherItWasAcknowledged) {
    alerts.RaiseAlert(kDanger, "Antigrounding Alarm");
    alerts.RaiseAlert(4, kNewWaypoint, "New WP, Change course");
    alerts.RaiseAlert(kOffTrack, "Vessel OFF TRACK");
    alerts.RaiseAlert(kLostPosition1);
    alerts.RaiseAlert(kPossibleDangerCaution, "Possibly dangerous objects, see danger list");
    alerts.AcknowledgeAlertById(SingleAlertId(kDanger));
    list.show();
    // All five carry the same second, so their order, latest first, comes from the raising and not
    // from the time. A title and its text are joined by a dash, but Vessel OFF TRACK already holds
    // the title OFF TRACK and stands alone.
    EXPECT_THAT(Rows(), ElementsAre("12:00:00|Possible Danger \u2013 Possibly dangerous objects, see danger list|"
                                    "Active",
                                    "12:00:00|Lost Sensor Position 1|Active", "12:00:00|Vessel OFF TRACK|Active",
                                    "12:00:00|New WP, Change course|Active",
                                    "12:00:00|DANGER \u2013 Antigrounding Alarm|Active"));

    QCoreApplication::processEvents();
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            const QTableWidgetItem* cell = grid->item(row, column);
            EXPECT_GT(grid->columnWidth(column), QFontMetrics(cell->font()).horizontalAdvance(cell->text()))
                << "cut short: " << cell->text().toStdString();
        }
    }

    // The notice box shows the title of the alert that matters most, and the list row begins with it.
    for (const TAlarm& alert : alerts.Alerts()) {
        // Titles may hold line breaks for the box, which the one-line name in the list does not
        // have.
        const QString box = QString(alert.title).replace('\n', ' ');
        EXPECT_TRUE(alert.ListedName().contains(box, Qt::CaseInsensitive)) << box.toStdString();
    }
}

TEST_F(AlarmListTest, GrowsWithTheAlertsButStaysOnTheChart) {
    list.show();
    const int empty_height = list.height();
    // Each slot has an alert id of its own, so a hundred alerts stay apart as a hundred rows.
    for (int slot = 0; slot < 100; ++slot) alerts.RaiseAlert(TargetAlertId(slot), kShipCpa);
    QCoreApplication::processEvents();
    EXPECT_GT(list.height(), empty_height);
    EXPECT_TRUE(surface.rect().contains(list.geometry()));
}

TEST_F(AlarmListTest, TheOfficerMayMoveAndWidenTheColumnsButNoStateIsCutShort) {
    alerts.RaiseAlert(kAnchor, "Anchor guard alarm: the ship has left her swinging circle to the north-east");
    list.show();
    QHeaderView* header = grid->horizontalHeader();
    // moveSection takes visual places, resizeSection logical columns: the state moves to the front
    // but is still column 2 below. Its 10 pixels are too few for the word Silenced, so that width
    // must grow, while the 200 of column 0 must stay.
    header->moveSection(2, 0);
    header->resizeSection(0, 200);
    header->resizeSection(2, 10);
    alerts.SilenceAlerts();
    alerts.ClearAlert(kAnchor);
    QCoreApplication::processEvents();
    ASSERT_EQ(grid->item(0, 2)->text(), "Silenced") << "a silence outlasts its condition";
    EXPECT_EQ(header->logicalIndex(0), 2) << "the state stays in front";
    EXPECT_EQ(grid->columnWidth(0), 200);
    const QTableWidgetItem* name = grid->item(0, 1);
    EXPECT_GT(grid->columnWidth(1), QFontMetrics(name->font()).horizontalAdvance(name->text()))
        << "the name stays whole";
    EXPECT_GT(grid->columnWidth(2), QFontMetrics(grid->item(0, 2)->font()).horizontalAdvance("Silenced"));
}

TEST_F(AlarmListTest, AClickAsksForTheWindowThatBelongsToTheAlert) {
    QStringList wanted;
    QObject::connect(&list, &TAlarmList::DangersWanted, [&] { wanted << "dangers"; });
    QObject::connect(&list, &TAlarmList::ChartObjectWanted,
                     [&](const AlertObject& object) { wanted << object.chart_set; });
    QObject::connect(&list, &TAlarmList::TargetWanted, [&](int slot) { wanted << QString::number(slot); });
    int presses = 0;
    QObject::connect(&list, &TAlarmList::OperatorActive, [&] { ++presses; });
    const AlertObject area{{1}, "ENC"};
    alerts.RaiseAlert(kDanger);
    alerts.RaiseAlert(kAnchor);
    alerts.RaiseAlert(SingleAlertId(kSpecialAreaWarning), kSpecialAreaWarning, {}, &area);
    alerts.RaiseAlert(TargetAlertId(7), kShipCpa);
    list.show();
    for (int row = 0; row < 5; ++row) {
        // The rows run from the latest alert back: target 7, the area, the anchor, the danger,
        // then the empty space. The anchor alert opens no window, so five clicks give three
        // requests.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, row * grid->rowHeight(0) + 5));
    }
    EXPECT_THAT(wanted, ElementsAre("7", "ENC", "dangers"));
    // The titles and the empty row below the alerts open nothing, but every press is the officer at work.
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    // Five clicks on the rows and one on the header.
    EXPECT_EQ(presses, 6);
    EXPECT_EQ(wanted.size(), 3);
}

}  // namespace
}  // namespace kestrova
