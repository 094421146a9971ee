/*
 * Paints AIS and radar targets on plain deep water and judges the result by its pixels: which
 * differ from the water, how far they reach and how wide the strokes are. The first fixture holds
 * a single vessel whose table entry each test edits directly before painting again. The second
 * builds a repeatable crowd of 300 and compares whole pictures, once against the painter's own
 * strokes and once after a partial repaint. Painting reads the scene's current settings, viewport
 * and table, so changes must be made before a picture is taken.
 */
#include <random>

#include "core/colours/colour_maths.h"
#include "overlays/targets/target_symbols.h"
#include "targets/target_scene.h"

namespace kestrova {
namespace {

// One vessel, not activated and without its name, so that the ink comes from its symbol and
// whatever a test switches on. Measurements by colour need the plain water background.
struct TargetPainting : testing::Test, TargetScene {
    TargetPainting() {
        settings.targets_show_name = false;
        settings.boat_vector = 3;
        Report(Vessel(kShip, 0));
        table[0].activated = false;
    }
    /// The pixels from `left` to `right` of row `y` that are not the water.
    int InkInRow(const QImage& picture, int y, int left, int right) const {
        int ink = 0;
        // The comparison adds 0 or 1, so even a faintly smoothed rim pixel counts as one full
        // pixel of ink.
        for (int x = left; x <= right; ++x) ink += picture.pixel(x, y) != colours[ColourRole::kDeepWater].rgb();
        return ink;
    }
    /// The box around all that is drawn, with own ship at the origin.
    QRect Extent() const {
        const QImage picture = Picture();
        QRect extent;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                // Uniting with a null rectangle gives the other one, so the first inked pixel
                // starts the box and later ones stretch it.
                if (picture.pixel(x, y) != colours[ColourRole::kDeepWater].rgb()) extent |= QRect(x, y, 1, 1);
            }
        }
        // Negative values are left of or above the centre. If nothing was drawn the box is still
        // empty after the shift.
        return extent.translated(-viewport.CentrePixel());
    }
};

TEST_F(TargetPainting, EveryKindAndStateHasItsOwnSymbol) {
    using Change = void (*)(Arpa_typ&);
    const Change changes[] = {
        [](Arpa_typ&) {},
        [](Arpa_typ& t) { t.activated = true; },
        [](Arpa_typ& t) { t.dangerous = true; },
        [](Arpa_typ& t) { t.status = TargetStatus::kLost; },
        [](Arpa_typ& t) { t.static_block.ship_type = 51; },
        [](Arpa_typ& t) { t.mmsi = 970000001, t.nav_status = ais_status::kSartActive; },
        [](Arpa_typ& t) { t.kind = TargetKind::kAisStation; },
        [](Arpa_typ& t) { t.kind = TargetKind::kAisStation, t.correlation = aton_flag::kOffPosition; },
        [](Arpa_typ& t) { t.kind = TargetKind::kAisStation, t.correlation = aton_flag::kVirtual; },
        [](Arpa_typ& t) { t.kind = TargetKind::kRadar, t.id = 1001, t.heading10 = kNoHeading; },
        [](Arpa_typ& t) { t.kind = TargetKind::kRadar, t.id = 3001; },  // Its button is up.
    };
    const Arpa_typ sleeping = table[0];
    QList<QImage> pictures;
    for (const Change change : changes) {
        // The assignment yields a reference to the table entry, so each change starts from the
        // sleeping vessel and not from the case before it.
        change(table[0] = sleeping);
        // Compares with all earlier pictures, not just the last. The number printed on failure is
        // the index of the case in the list.
        EXPECT_FALSE(pictures.contains(Picture())) << pictures.size();
        pictures << Picture();
    }
    // The entry still holds the last case, radar target 3001, which draws nothing until it is
    // dangerous. The blank picture is itself one of the distinct ones above, so a second invisible
    // case would fail there.
    EXPECT_TRUE(Extent().isEmpty());
    table[0].dangerous = true;
    EXPECT_FALSE(Extent().isEmpty());
}

TEST_F(TargetPainting, ASteadyVesselSymbolHasOneWeightWhetherDangerousOrNot) {
    settings.ais_show_cpa = false;
    // Ink across both sides of the triangle just behind its centre: its bow, and its vector, point down the screen.
    const auto ink_across = [this] {
        const QImage picture = Picture();
        const QPoint centre = viewport.CentrePixel();
        int ink = 0;
        // Sums three full rows, from four to two pixels above the centre, so that one pixel
        // falling differently in a row shifts the total only slightly.
        for (int y = centre.y() - 4; y < centre.y() - 1; ++y) ink += InkInRow(picture, y, 0, picture.width() - 1);
        return ink;
    };
    const auto weight = [&](bool dangerous, TargetAlertState state, bool phase) {
        table[0].dangerous = dangerous;
        table[0].alert_state = state;
        view.BlinkPhase = phase;
        return ink_across();
    };
    using enum TargetAlertState;
    // The sides of a larger triangle fall on the pixels a little otherwise: a pixel either way is the same weight.
    constexpr int kSameWeight = 3;
    // The sleeping vessel is the measure for the rest. The acknowledged case uses the blink phase
    // in which an unacknowledged danger is drawn lighter, so it would show if acknowledged targets
    // still blinked.
    const int sleeping = weight(false, kNone, false);
    EXPECT_NEAR(weight(true, kHolding, false), sleeping, kSameWeight);
    EXPECT_NEAR(weight(true, kAcknowledged, true), sleeping, kSameWeight);
    // Only a danger that is not yet acknowledged blinks, lighter and heavier than the rest.
    EXPECT_LT(weight(true, kDangerous, true), sleeping);
    EXPECT_GT(weight(true, kDangerous, false), sleeping);
}

TEST_F(TargetPainting, ByDayATargetStandsOutOverShoals) {
    for (const bool dangerous : {false, true}) {
        table[0].dangerous = dangerous;
        const QImage picture = Picture();
        const QPoint centre = viewport.CentrePixel();
        double best = 0;
        for (int y = -20; y < 20; ++y) {
            for (int x = -20; x < 20; ++x) {
                const QColor ink = picture.pixelColor(centre + QPoint(x, y));
                // The contrast is taken against the shoal colour although the picture lies on deep
                // water. The best pixel in the 40 by 40 window decides, since smoothed rims are
                // paler than the stroke itself.
                best = std::max(best, ContrastRatio(ink, colours[ColourRole::kVeryShallowWater]));
            }
        }
        EXPECT_GE(best, kLeastTargetContrast) << dangerous;
    }
}

TEST_F(TargetPainting, VectorAndHeadingLineTurnWithTheChart) {
    table[0].activated = true;
    // Tenths of a degree: 900 is 90.0, so the heading line points right while the vector still
    // points down. That lets one box measure both lengths.
    table[0].heading10 = 900;
    // Speed in knots times minutes over 60 gives nautical miles, then metres, then pixels. Over
    // six minutes, for example, 10 knots makes one mile, or 1852 metres.
    const double vector = 10.0 * settings.OwnVectorMinutes() / 60 * 1852 / viewport.MetresPerPixel();
    ASSERT_GT(vector, 30);
    EXPECT_NEAR(Extent().right(), 135, 2);
    EXPECT_NEAR(Extent().bottom(), vector, 8);
    // A rotation of 90 turns the picture a quarter anticlockwise: what pointed right now points
    // up, and what pointed down now points right. The lengths must not change.
    viewport.rotation = 90;
    EXPECT_NEAR(Extent().top(), -135, 2);
    EXPECT_NEAR(Extent().right(), vector, 8);
}

TEST_F(TargetPainting, AVectorIsThreePixelsWideAndADangerousOneBlinksAboutThat) {
    settings.ais_show_cpa = false;
    // The widest row of ink across the vector, well clear of the symbol: the vector points down the screen.
    const auto vector_width = [this] {
        const QImage picture = Picture();
        const QPoint centre = viewport.CentrePixel();
        int widest = 0;
        // Takes 35 rows and looks eight pixels to either side of the centre column, so a vector of
        // up to 17 pixels would be measured in full.
        for (int y = centre.y() + 25; y < centre.y() + 60; ++y)
            widest = std::max(widest, InkInRow(picture, y, centre.x() - 8, centre.x() + 8));
        return widest;
    };
    using enum TargetAlertState;
    // The blinking widths, 2 and 4, lie one pixel either side of the steady 3, so neither phase
    // can be mistaken for a target at rest.
    constexpr struct {
        bool dangerous;
        TargetAlertState state;
        bool phase;
        int width;
    } kCases[] = {{false, kNone, false, 3},
                  {true, kHolding, false, 3},
                  {true, kDangerous, true, 2},
                  {true, kDangerous, false, 4}};
    table[0].activated = true;
    for (const auto& [dangerous, state, phase, width] : kCases) {
        table[0].dangerous = dangerous;
        table[0].alert_state = state;
        view.BlinkPhase = phase;
        EXPECT_EQ(vector_width(), width) << dangerous << " " << phase;
    }
}

// The radar's marks stand below left of the symbol, four pixels off the edge of the circle or of the triangle.
TEST_F(TargetPainting, TheRadarsMarksStandBelowLeftOfTheSymbol) {
    struct Case {
        TargetStatus status;
        std::uint16_t heading10;
        int edge;  ///< Of the symbol, from its centre.
    };
    for (const auto [status, heading, edge] :
         {Case{TargetStatus::kTracked, kNoHeading, 7}, Case{TargetStatus::kAcquiring, kNoHeading, 12},
          Case{TargetStatus::kTracked, 0, 6}}) {
        table[0].kind = TargetKind::kRadar;
        table[0].id = 1001;
        table[0].status = status;
        table[0].heading10 = heading;
        // Cleared first because the previous round left its flag set, and the bare box must be
        // measured without any mark.
        table[0].tt_flags = 0;
        const QRect bare = Extent();
        table[0].tt_flags = tt_flag::kReference;
        const QRect marked = Extent();
        // For the circle with edge 7 this gives 11, so the marks should reach 18 pixels left of
        // the centre and 20 below it.
        const int away = 4 + edge;
        EXPECT_NEAR(marked.left(), -away - 7, 1) << edge;
        // The letter's top is three pixels above `away`: its baseline one ascent below that.
        EXPECT_NEAR(marked.bottom(), away + 9, 1) << edge;
        // The marks may only widen the box to the left and downwards. An unchanged right side
        // shows that nothing was added there.
        EXPECT_EQ(marked.right(), bare.right()) << edge;
    }
}

TEST_F(TargetPainting, TheHullIsDrawnToScaleWhenItIsWideEnough) {
    // A heading line or a vector would stretch the box beyond the hull, so the heading is hidden
    // here and the speed set to 0 below.
    settings.shipoutline = settings.hide_ais_heading = true;
    table[0].activated = true;
    table[0].speed = 0;
    table[0].heading10 = 0;
    // Metres from the reported position to bow, stern, port and starboard. The hull is off centre
    // on purpose, so swapped sides would show in the checks.
    table[0].static_block = {.dim_a = 150, .dim_b = 50, .dim_c = 10, .dim_d = 30};
    // At the scene's own scale the hull is too small, and the ordinary symbol is drawn instead.
    // Without this check a hull drawn at every scale would pass.
    EXPECT_GT(Extent().top(), -20);
    // A pixel is 1 / pixels_per_mm millimetres on the screen. Multiplied by this scale that is
    // 1000 millimetres on the chart, so the dimensions can be read directly as pixels.
    viewport.scale = 1000 * viewport.pixels_per_mm;  // A metre to the pixel.
    const QRect hull = Extent();
    EXPECT_NEAR(hull.top(), -150, 2);
    EXPECT_NEAR(hull.bottom(), 50, 2);
    EXPECT_NEAR(hull.right(), 30, 2);
}

TEST_F(TargetPainting, APointedAtTargetsPastPositionsAreDotsFivePixelsAcross) {
    const QPoint centre = viewport.CentrePixel();
    // On the pixels' centres, so that a dot fills whole pixels.
    const auto past = [&](int left) {
        return TargetTrackPoint{.track_pos = viewport.ToGeo(QPointF(centre.x() - left + 0.5, centre.y() + 0.5))};
    };
    // Oldest first: the position 150 pixels away is where the line starts, and the one 60 pixels
    // away is the newest.
    table[0].track = {past(150), past(120), past(90), past(60)};
    // Pointing at the target is what brings up its past track here; track_on is not set.
    interaction.CursorPos = centre;
    const QImage picture = Picture();
    const auto inked_rows = [&](int left) {
        int rows = 0;
        for (int y = centre.y() - 8; y <= centre.y() + 8; ++y) {
            const QColor ink = picture.pixelColor(centre.x() - left, y);
            // Leaves out pixels whose lightness is within 24 of the water, so the faint smoothed
            // rim of a dot does not add to its height.
            rows += std::abs(ink.lightness() - colours[ColourRole::kDeepWater].lightness()) > 24;
        }
        return rows;
    };
    EXPECT_EQ(inked_rows(90), 5) << "a dot";
    EXPECT_LE(inked_rows(105), 3) << "the line between dots, two pixels wide across three";
    EXPECT_EQ(inked_rows(150), 0) << "the oldest position is only where the line starts";
}

// The line on from the newest past position joins the target to its past track, or marks an activated target.
TEST_F(TargetPainting, OnlyATargetWithItsPastTrackShownOrActivatedTrailsALineToItsLastPosition) {
    const QPoint centre = viewport.CentrePixel();
    table[0].track = {{.track_pos = viewport.ToGeo(QPointF(centre.x() - 80.5, centre.y() + 0.5))}};
    const auto ink_halfway = [&] {
        const QImage picture = Picture();
        int ink = 0;
        // Column 40 lies halfway between the target and its past position about 80 pixels to the
        // left, clear of both the symbol and the end of the line. Seven rows allow for a slight
        // slant.
        for (int y = centre.y() - 3; y <= centre.y() + 3; ++y)
            ink += picture.pixel(centre.x() - 40, y) != colours[ColourRole::kDeepWater].rgb();
        return ink;
    };
    // Either flag alone is enough for the line, and with neither there is none.
    const struct {
        bool track_on;
        bool activated;
        bool line;
    } kCases[] = {{false, false, false}, {false, true, true}, {true, false, true}};
    for (const auto [track_on, activated, line] : kCases) {
        table[0].track_on = track_on;
        table[0].activated = activated;
        EXPECT_EQ(ink_halfway() > 0, line) << track_on << activated;
    }
}

/// Ships of every kind and state, with trails, heading lines, names and outlines, on a small picture.
struct TargetCrowd : testing::Test, TargetScene {
    TargetCrowd() : TargetScene({600, 400}) {
        viewport.scale = 60'000;
        settings.shipoutline = settings.targets_show_name = true;
        settings.boat_vector = 6;
        // The fixed seed repeats the same crowd on each run, so a failure can be reproduced and
        // the limits below are not left to chance.
        std::mt19937 random(7);
        const auto below = [&random](int limit) { return static_cast<int>(random() % limit); };
        std::vector<AisPositionReport> reports;
        for (int i = 0; i < 300; ++i) {
            // Positions range from 50 pixels outside the left and top edges to almost 50 beyond
            // the right and bottom ones, so that some ships are cut by the border.
            const QPointF pixel(below(700) - 50, below(500) - 50);
            const auto course = static_cast<std::uint16_t>(below(3600));
            reports.push_back({.mmsi = kShip + i,
                               .position = ToMinutePoint(viewport.ToGeo(pixel)),
                               .cog10 = course,
                               .sog10 = static_cast<std::uint16_t>(below(250)),
                               .heading10 = static_cast<std::uint16_t>(i % 3 ? course : kNoHeading),
                               .rot = static_cast<std::int8_t>(below(60) - 30)});
        }
        // Each round moves the ships and reports them, then lets a minute pass, then samples. The
        // sample therefore follows the newest report, and four rounds give the tracks several
        // distinct points.
        for (int minute = 0; minute < 4; ++minute) {
            for (AisPositionReport& report : reports) {
                report.position.lon += 1500, report.position.lat -= 800;
                Report(report);
            }
            Age(60);
            ager.SamplePastTracks();
        }
        for (int slot = 0; slot < 300; ++slot) {
            Arpa_typ& target = table[slot];
            // The divisors 4, 5, 23, 29 and 37 share no factor, so the states overlap in changing
            // combinations. Slot 185, for example, is dangerous but not activated, and slot 0
            // meets every condition at once.
            target.name = slot % 4 ? "SHIP " + QString::number(slot) : QString();
            target.activated = slot % 5 != 0;
            target.dangerous = slot % 37 == 0;
            target.track_colour = static_cast<TargetColour>(1 + slot % 6);
            target.static_block = {.dim_a = 120, .dim_b = 30, .dim_c = 12, .dim_d = 10};
            if (slot % 23 == 0) target.status = TargetStatus::kLost;
            // The comma keeps both assignments under the one condition, so only these slots become
            // stations off position.
            if (slot % 29 == 0) target.kind = TargetKind::kAisStation, target.correlation = aton_flag::kOffPosition;
        }
        // Set last, when the ships have made their final move. The cursor then points at slot 1, a
        // named and activated ship.
        interaction.CursorPos = viewport.ToPixel(table[1].pos).toPoint();
    }

    /// With the painter's own strokes, as before lines were written into the pixels: its pictures cannot take them.
    QImage PaintedByThePainter() const {
        QImage picture(viewport.size, QImage::Format_ARGB32);
        picture.fill(colours[ColourRole::kDeepWater]);
        Paint(picture);
        return picture.convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(TargetCrowd, IsDrawnAsWithThePaintersStrokes) {
    const QImage ours = Picture();
    const QImage painters = PaintedByThePainter();
    const QRgb water = colours[ColourRole::kDeepWater].rgb();
    // Index 0 is our picture and index 1 the painter's. Distances from the water are summed, so a
    // half-covered rim pixel weighs about half a full one.
    double ink[2] = {0, 0};
    int inked = 0;
    int strayed = 0;
    // The largest difference of the three colour channels, from 0 for equal colours to 255.
    const auto distance = [](QRgb a, QRgb b) {
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
    };
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            const QRgb a = ours.pixel(x, y);
            const QRgb b = painters.pixel(x, y);
            ink[0] += distance(a, water);
            ink[1] += distance(b, water);
            inked += a != water || b != water;
            // Lighter and darker errors can cancel out in the two sums, so pixels that differ
            // clearly are also counted one by one.
            strayed += distance(a, b) > 64;
        }
    }
    // Keeps the ratios meaningful: an almost empty picture would have little to compare. The
    // picture has 240,000 pixels in all.
    ASSERT_GT(inked, 20'000);
    // Only the smoothing of the rims differs, and where two strokes of a hull or a track meet.
    EXPECT_NEAR(ink[0] / ink[1], 1, 0.02);
    // With 20,000 inked pixels, for example, fewer than 200 may differ by more than 64.
    EXPECT_LT(double(strayed) / inked, 0.01) << strayed << " of " << inked;
}

TEST_F(TargetCrowd, APartialRepaintDrawsOnlyItsPartAndThatAlike) {
    const QImage whole = Picture();
    const QRect patch(200, 120, 90, 70);
    QImage picture = whole;
    {
        // The inner scope ends the painter before the picture is compared.
        QPainter canvas(&picture);
        // The patch is wiped first, so whatever it shows afterwards must come from the second
        // drawing.
        canvas.fillRect(patch, colours[ColourRole::kDeepWater]);
        canvas.setClipRect(patch);
        PaintOverlay([this](const PaintContext& context) { painter.DrawTargets(context); },
                     {canvas, viewport, colours, view, settings});
    }
    // Exact equality checks both sides of the border. Strokes missing from the patch would leave
    // water there, and smoothed strokes drawn again outside it would come out heavier than before.
    EXPECT_EQ(picture, whole);
}

}  // namespace
}  // namespace kestrova
