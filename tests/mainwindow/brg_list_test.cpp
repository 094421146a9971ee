/*
 * Tests the list of kept bearings: how the tool's middle clicks become entries, how two of them
 * give a position, how an entry is moved on the chart, and how the list is saved and read back.
 * Bearings reach the window through AddBearing, and the tests then work its grid and buttons or
 * hand it chart clicks. The window shares its list state with the test, which can therefore check
 * the entries directly. Files go to a temporary folder and messages to a recorder, so no dialog
 * waits for an answer.
 */
#include "mainwindow/bearings/brg_list.h"

#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "core/state/interaction_state.h"
#include "core/state/own_ship_state.h"
#include "core/state/requests.h"
#include "geo/geodesy.h"
#include "mainwindow/bearings/bearing_tool.h"
#include "navigation/bearings/bearing_files.h"
#include "support/test_support.h"
#include "widgets/windows/panel_host.h"

namespace kestrova {
namespace {

const GeoPoint kHome = ToGeoPoint(LatLon{60, 5});
const QDateTime kNow(QDate(2026, 5, 1), QTime(8, 30), Qt::UTC);

GeoPoint At(double miles, double bearing, GeoPoint from = kHome) {
    return RL_DirPosComputation(from, miles, bearing);
}

// The window is declared last because it is built from the host, list, folder, prompts and
// requests above it.
class BrgListTest : public testing::Test {
protected:
    BrgListTest() {
        surface.resize(1280, 1024);
        surface.show();
        // The projection is built anew at each call, so the window sees the viewport as it is at
        // that moment.
        window.projection = [this] { return Projection(viewport); };
    }

    ChartClick ClickAt(GeoPoint position, Qt::MouseButton button = Qt::LeftButton) const {
        const Projection projection(viewport);
        return {{projection.ToWholePixel(position), position, projection}, button};
    }
    QTableWidget* Grid() { return window.findChild<QTableWidget*>("Grid"); }
    QPushButton* Button(const char* name) { return window.findChild<QPushButton*>(name); }

    Viewport viewport{.centre = kHome, .scale = 50000, .rotation = 0, .size = {800, 800}};
    TempFolder folder;
    RecordedPrompts prompts;
    Requests requests;
    QWidget surface;
    PlainHost host{&surface};
    BearingListState list;
    TBrgList window{host, list, folder.Folder(), prompts, requests};
};

TEST_F(BrgListTest, MiddleClicksOfTheBearingToolAreKept) {
    BearingState state;
    InteractionState interaction;
    OwnShipState ship;
    ship.OwnShipPlaced = true;
    ship.OwnShipGeo = kHome;
    BearingTool tool{state, interaction, ship, requests};
    tool.BearingExecute(true);
    std::vector<std::pair<BearingKind, GeoSegment>> taken;
    QObject::connect(&tool, &BearingTool::BearingTaken,
                     [&taken](BearingKind kind, GeoSegment line) { taken.emplace_back(kind, line); });

    EXPECT_EQ(tool.Click(ClickAt(At(2, 30), Qt::MiddleButton)), ClickResult::kTaken);
    tool.Click(ClickAt(At(3, 90), Qt::LeftButton));  // The tool is placed on a point.
    // No readouts follow the mouse in this test, so the pointer is put under the click by hand.
    interaction.CursorGeo = At(1, 180, At(3, 90));
    tool.Click(ClickAt(interaction.CursorGeo, Qt::MiddleButton));
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].first, BearingKind::kOwnShipToCursor);
    EXPECT_EQ(taken[0].second, (GeoSegment{kHome, At(2, 30)}));
    EXPECT_EQ(taken[1].first, BearingKind::kFromOrigin);
    // A bearing taken from a placed origin is kept the other way round, from the pointer to the
    // origin, so it ends where the tool was placed.
    EXPECT_EQ(taken[1].second.end, At(3, 90));
}

TEST_F(BrgListTest, TwoTickedBearingsGiveAnEstimatedPosition) {
    // Two landmarks seen from a position 1 NM south of home.
    const GeoPoint ship = At(1, 180);
    window.AddBearing(MakeBearing(ship, At(2, 0, ship), kNow, BearingKind::kOwnShipToCursor, false));
    // This line starts 2 NM west of the ship and ends 1 NM east of it. It therefore crosses the
    // first line at the ship, which is where the estimated position has to fall.
    window.AddBearing(MakeBearing(At(2, 270, ship), At(1, 90, ship), kNow, BearingKind::kOwnShipToCursor, false));
    ASSERT_TRUE(window.isVisible());
    ASSERT_EQ(Grid()->rowCount(), 2);
    EXPECT_EQ(Grid()->item(0, 3)->text(), "090.0\u00B0");  // Newest first.
    // With nothing ticked there is no crossing to save.
    EXPECT_FALSE(Button("btnSaveEP")->isEnabled());

    Grid()->item(0, 0)->setCheckState(Qt::Checked);
    Grid()->item(1, 0)->setCheckState(Qt::Checked);
    EXPECT_EQ(list.TickedCount(), 2);
    ASSERT_TRUE(Button("btnSaveEP")->isEnabled());
    std::optional<GeoPoint> ep;
    QObject::connect(&window, &TBrgList::EstimatedPositionSaved, [&ep](GeoPoint position) { ep = position; });
    Button("btnSaveEP")->click();
    ASSERT_TRUE(ep);
    EXPECT_LT(InvPosComputation(*ep, ship).distance, 0.02);

    // Both ticked bearings go, and with the list empty the export button offers an import instead.
    Button("btnDelete")->click();
    EXPECT_TRUE(list.BearingList.empty());
    EXPECT_EQ(Button("btnExport")->text(), "Import");
}

TEST_F(BrgListTest, ReAnchorPicksALineByItsEndAndMovesIt) {
    window.AddBearing(MakeBearing(kHome, At(2, 45), kNow, BearingKind::kOwnShipToCursor, false));
    window.show();
    Button("btnReAnchor")->click();
    ASSERT_TRUE(window.ReAnchoring());
    // The start of a drag decides what it does: away from a line's end it pans the chart, on the
    // end it picks the line up and drops it where the drag stops.
    EXPECT_EQ(window.ChooseDragKind(ClickAt(At(1, 0)))->kind, DragMode::kPan);
    EXPECT_EQ(window.ChooseDragKind(ClickAt(At(2, 45)))->kind, DragMode::kPickAndDrop) << "from the line's end";
    EXPECT_EQ(window.Click(ClickAt(At(1, 0))), ClickResult::kTaken);  // Nothing there.
    // -1 means that no bearing is picked. The click is taken all the same, so it does nothing else
    // on the chart while re-anchoring.
    EXPECT_EQ(list.MovingIndex, -1);
    window.Click(ClickAt(At(2, 45)));
    EXPECT_EQ(list.MovingIndex, 0);
    EXPECT_EQ(window.ChooseDragKind(ClickAt(At(1, 0)))->kind, DragMode::kDrop) << "a picked line goes where it ends";
    const GeoPoint target = At(1, 90);
    // Between the two clicks the line follows the pointer, and MovedBearing gives it in its new
    // place before the drop.
    window.PointerMoved(ClickAt(target));
    ASSERT_TRUE(window.MovedBearing());
    window.Click(ClickAt(target));
    EXPECT_EQ(list.MovingIndex, -1);
    // Dropping a line marks it as moved in the list and in column 4 of the grid, and ends the
    // move, while the mode goes on until a right click.
    EXPECT_TRUE(list.BearingList[0].IsLop);
    EXPECT_EQ(list.BearingList[0].To, target);
    EXPECT_EQ(Grid()->item(0, 4)->text(), "  X");
    window.Click(ClickAt(target, Qt::RightButton));
    EXPECT_FALSE(window.ReAnchoring());
}

TEST_F(BrgListTest, TheListOutlivesARestartAndABadLineIsReported) {
    window.AddBearing(MakeBearing(kHome, At(1, 10), kNow, BearingKind::kOwnShipToCursor, false));
    window.AddBearing(MakeBearing(kHome, At(1.5, 20), kNow, BearingKind::kRange, false));
    window.SaveCsv(true);
    const QByteArray saved = folder.Read(kBearingsFileName);

    // A second state and window on the same folder play the part of the restarted program. Saving
    // again has to give the same bytes, so nothing is lost or rounded on the way.
    BearingListState again;
    TBrgList restarted{host, again, folder.Folder(), prompts, requests};
    restarted.LoadCsv(true);
    ASSERT_EQ(again.BearingList.size(), 2u);
    restarted.SaveCsv(true);
    EXPECT_EQ(folder.Read(kBearingsFileName), saved);
    EXPECT_TRUE(prompts.shown.empty());

    folder.Write(kBearingsFileName,
                 saved + "59;5;60;6;2026-13-01;00:00:00;0;1;0;0;\"x\"\r\n" + saved.mid(saved.indexOf('\n') + 1));
    restarted.LoadCsv(true);
    // Reading goes on past the bad row, and the rows replace the two already in the list, which
    // would otherwise make six.
    EXPECT_EQ(again.BearingList.size(), 4u);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.shown[0].text.contains("4")) << prompts.shown[0].text.toStdString();
}

}  // namespace
}  // namespace kestrova
