#include "core/colours/colour_maths.h"
#include "overlays/targets/target_symbols.h"
#include "targets/target_scene.h"

namespace kestrova {
namespace {

struct TargetPainting : testing::Test, TargetScene {
    TargetPainting() {
        settings.targets_show_name = false;
        settings.boat_vector = 3;
        Report(Vessel(kShip, 0));
        table[0].activated = false;
    }
    /// The box around all that is drawn, with own ship at the origin.
    QRect Extent() const {
        const QImage picture = Picture();
        QRect extent;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (picture.pixel(x, y) != colours[ColourRole::kDeepWater].rgb()) extent |= QRect(x, y, 1, 1);
            }
        }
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
        change(table[0] = sleeping);
        EXPECT_FALSE(pictures.contains(Picture())) << pictures.size();
        pictures << Picture();
    }
    EXPECT_TRUE(Extent().isEmpty());
    table[0].dangerous = true;
    EXPECT_FALSE(Extent().isEmpty());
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
                best = std::max(best, ContrastRatio(ink, colours[ColourRole::kVeryShallowWater]));
            }
        }
        EXPECT_GE(best, kLeastTargetContrast) << dangerous;
    }
}

TEST_F(TargetPainting, VectorAndHeadingLineTurnWithTheChart) {
    table[0].activated = true;
    table[0].heading10 = 900;
    const double vector = 10.0 * settings.OwnVectorMinutes() / 60 * 1852 / viewport.MetresPerPixel();
    ASSERT_GT(vector, 30);
    EXPECT_NEAR(Extent().right(), 135, 2);
    EXPECT_NEAR(Extent().bottom(), vector, 8);
    viewport.rotation = 90;
    EXPECT_NEAR(Extent().top(), -135, 2);
    EXPECT_NEAR(Extent().right(), vector, 8);
}

TEST_F(TargetPainting, TheHullIsDrawnToScaleWhenItIsWideEnough) {
    settings.shipoutline = settings.hide_ais_heading = true;
    table[0].activated = true;
    table[0].speed = 0;
    table[0].heading10 = 0;
    table[0].static_block = {.dim_a = 150, .dim_b = 50, .dim_c = 10, .dim_d = 30};
    EXPECT_GT(Extent().top(), -20);
    viewport.scale = 1000 * viewport.pixels_per_mm;  // A metre to the pixel.
    const QRect hull = Extent();
    EXPECT_NEAR(hull.top(), -150, 2);
    EXPECT_NEAR(hull.bottom(), 50, 2);
    EXPECT_NEAR(hull.right(), 30, 2);
}

}  // namespace
}  // namespace kestrova
