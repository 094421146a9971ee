/*
 * Checks the docking form's readouts and buttons, and the wind text and class functions it is
 * tested with. The form shares the ship state, settings and anchor watch with the fixture: a test
 * writes to these, refreshes the form and reads its labels, or presses a button and reads what
 * changed behind it. Chart clicks go straight to the form, whose answer says whether it took the
 * click or leaves it to the next tool.
 */
#include "mainwindow/instruments/docking_form.h"

#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

#include "alerts/alarm_manager.h"
#include "core/settings/settings.h"
#include "core/state/own_ship_state.h"
#include "core/state/requests.h"
#include "core/state/route_buffers.h"
#include "geo/geodesy.h"
#include "navigation/own_ship/anchor_watch.h"
#include "navigation/own_ship/conning_motion.h"
#include "platform/clock.h"
#include "widgets/controls/readout.h"
#include "widgets/windows/panel_host.h"

namespace kestrova {
namespace {

// Unit 0 shows one decimal below 10 and whole numbers from there, and a negative speed reads as
// zero. Unit 1 multiplies by about 1.944, so 5 gives 9.7. Unit 2 gives whole steps: 0.2 is still
// step 0, 0.21 is step 1 and 33 is step 12.
TEST(ConningWind, SpeedsAsTheOfficerChoosesThem) {
    struct Case {
        double speed;
        int unit;
        const char* text;
    };
    for (const Case& c : {Case{9.94, 0, "9.9"}, Case{10.0, 0, "10"}, Case{-1, 0, "0.0"}, Case{5, 1, "9.7"},
                          Case{33, 2, "12"}, Case{0.2, 2, "0"}, Case{0.21, 2, "1"}}) {
        EXPECT_EQ(ConningWindText(c.speed, c.unit), c.text) << c.speed << " " << c.unit;
    }
    EXPECT_EQ(WindClass(4.99), 0);
    // A limit belongs to the class above it: 4.99 is class 0, 5 is class 1.
    EXPECT_EQ(WindClass(5), 1);
    EXPECT_EQ(WindClass(9.5), 2);
    EXPECT_EQ(WindClass(14.5), 3);
}

class DockingFormTest : public testing::Test {
protected:
    // Members are built before this body runs, so the form is constructed while the ship is still
    // unplaced and reads the position later, when a test shows or uses it.
    DockingFormTest() {
        ship.OwnShipPlaced = true;
        ship.OwnShipGeo = kHere;
        surface.resize(1280, 1024);
        surface.show();
    }
    // Pixel and position come from the same projection, so a click is consistent whichever of the
    // two the form compares with the anchor.
    ChartClick ClickAt(GeoPoint position) const {
        const Projection projection(viewport);
        return {{projection.ToWholePixel(position), position, projection}, Qt::LeftButton};
    }
    template <typename Control>
    Control* Find(const char* name) {
        return form.findChild<Control*>(name);
    }

    static inline const GeoPoint kHere = ToGeoPoint(LatLon{54.3, 10.1});
    Viewport viewport{.centre = kHere, .scale = 5000, .rotation = 0, .size = {800, 800}};
    ManualClock clock;
    Settings settings;
    OwnShipState ship;
    Requests requests;
    AlarmManager alerts{clock, settings};
    RouteMonitoring monitoring;
    ConningMotion motion{ship, settings, monitoring};
    AnchorWatch watch{ship, settings, &alerts, requests};
    QWidget surface;
    PlainHost host{&surface};
    // Declared last because it is built from the members above; it is also destroyed first, while
    // they still exist.
    TDockingForm form{host, ship, motion, watch, settings, requests};
};

TEST_F(DockingFormTest, TheAnchorLayoutSetsTheWatchAndMovesTheAnchor) {
    // False selects the anchor layout.
    form.SetDockingLayout(false);
    form.show();
    Find<QPushButton>("ssMode1")->click();  // Warn: the anchor goes down here.
    EXPECT_EQ(settings.anchor_mode, AnchorWatchMode::kWarn);
    EXPECT_EQ(watch.Anchor(), kHere);

    // Due east by 0.05 NM, which is 0.05 * 1852 = 92.6 m; the drift readout further down rounds
    // this to 93.
    const GeoPoint elsewhere = RL_DirPosComputation(kHere, 0.05, 90);
    EXPECT_EQ(form.Click(ClickAt(kHere)), ClickResult::kPassed);  // Move is up.
    EXPECT_FALSE(form.ChooseDragKind(ClickAt(kHere)));
    Find<QPushButton>("btnMove")->click();
    // A drag from the anchor picks it up and drops it where the drag ends; from elsewhere the next tool decides.
    EXPECT_EQ(form.ChooseDragKind(ClickAt(kHere))->kind, DragMode::kPickAndDrop);
    EXPECT_FALSE(form.ChooseDragKind(ClickAt(elsewhere)));
    EXPECT_EQ(form.Click(ClickAt(elsewhere)), ClickResult::kPassed);  // Not on the anchor.
    // With Move pressed, the first click on the anchor picks it up. From then on the anchor
    // follows the pointer, and a drag may start anywhere, since it can only drop the anchor.
    EXPECT_EQ(form.Click(ClickAt(kHere)), ClickResult::kTaken);
    EXPECT_TRUE(watch.Moving());
    EXPECT_EQ(form.ChooseDragKind(ClickAt(elsewhere))->kind, DragMode::kDrop);
    EXPECT_TRUE(form.PointerMoved(ClickAt(elsewhere)));
    EXPECT_EQ(watch.Anchor(), elsewhere);
    // The second click puts the anchor down and also releases the Move button, so another move has
    // to be asked for again.
    form.Click(ClickAt(elsewhere));
    EXPECT_FALSE(watch.Moving());
    EXPECT_FALSE(Find<QPushButton>("btnMove")->isChecked());

    // The watch has to run before the refresh, so that the form has a drift for the anchor's new
    // place to show.
    watch.CheckAnchorWatch();
    form.Update();
    EXPECT_EQ(Find<QLabel>("iDrift")->text(), "93");  // 0.05 NM, as the plot's readout gives it.
    Find<QPushButton>("ssMode3")->click();
    EXPECT_EQ(settings.anchor_mode, AnchorWatchMode::kOff);
    EXPECT_TRUE(settings.anchor_up);
}

TEST_F(DockingFormTest, TheModeSwitchFollowsAViewThatGivesUp) {
    form.SetDockingLayout(false);
    form.show();
    settings.anchor_range = 11;                           // 10 m.
    Find<QPushButton>("ssMode2")->click();                // View.
    ship.OwnShipGeo = RL_DirPosComputation(kHere, 1, 0);  // About 196 circle radii away.
    // The watch switches itself off here without the form taking part; the buttons catch up at the
    // next Update.
    watch.CheckAnchorWatch();
    ASSERT_EQ(settings.anchor_mode, AnchorWatchMode::kOff);
    form.Update();
    EXPECT_TRUE(Find<QPushButton>("ssMode3")->isChecked());
}

TEST_F(DockingFormTest, TheWindArrowFliesAwayFromTheWindsSide) {
    form.show();
    EXPECT_EQ(Find<QLabel>("iWindref")->text(), "true");
    Find<QPushButton>("iLabel2")->click();  // Relative wind.
    EXPECT_EQ(Find<QLabel>("iWindref")->text(), "relative");
    auto* arrow = form.findChild<QWidget*>("sArrow");
    ASSERT_NE(arrow, nullptr);
    // Where the arrow's head lies: left or right of the middle, counted in the arrow's colour.
    const auto head_side = [&] {
        // The angle is written straight into the ship state, so the form has to be refreshed
        // before the arrow is grabbed.
        form.Update();
        const QImage picture = arrow->grab().toImage();
        const QColor ink = arrow->palette().color(QPalette::WindowText);
        int left = 0;
        int right = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                // Only exact matches count, so pixels blended at the arrow's edges are left out on
                // both sides alike.
                if (picture.pixelColor(x, y) != ink) continue;
                (x < picture.width() / 2 ? left : right) += 1;
            }
        }
        // The half with more ink is taken as the head's side: -1 is left, 1 is right, and 0 means
        // a tie, as when nothing was drawn.
        return left > right ? -1 : right > left ? 1 : 0;
    };
    ship.RelativeWindAngle = 90;  // From starboard: it blows to port.
    EXPECT_EQ(head_side(), -1);
    ship.RelativeWindAngle = 270;
    EXPECT_EQ(head_side(), 1);
}

TEST_F(DockingFormTest, HeadingFallsBackToTheCourseWithoutASensor) {
    ship.Heading = 12;
    ship.Cog = 20;
    ship.HeadingValid = 0;
    // Showing the form is enough to fill its readouts; the later change of HeadingValid needs an
    // Update.
    form.show();
    EXPECT_EQ(Find<QLabel>("iHdt")->text(), "020.0");
    EXPECT_EQ(Find<QLabel>("iHdtref")->text(), "COG");
    ship.HeadingValid = 3;
    form.Update();
    EXPECT_EQ(Find<QLabel>("iHdt")->text(), "012.0");
}

}  // namespace
}  // namespace kestrova
