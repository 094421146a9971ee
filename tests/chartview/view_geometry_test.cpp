/*
 * Checks how a window's wished position, scale and rotation are limited and turned into pixels,
 * how a map view reacts to monitors, covered parts and new centres, and how the graticule and its
 * scale bar are painted. The geometry tests set a wish on an 800 by 600 window and read back what
 * was kept. The view tests let Picture() follow a change before they read pixels from the view.
 * The drawing tests paint into an image and then measure runs of one colour on a single column, or
 * compare the same view with and without the grid.
 */
#include "chartview/view_geometry.h"

#include <QPainter>

#include "chart_fixture.h"
#include "chartview/chart_log.h"
#include "chartview/display_choice.h"
#include "chartview/graticule.h"
#include "core/colours/chart_colours.h"
#include "geo/geodesy.h"
#include "geo/units.h"

namespace kestrova {
namespace {

// Returns the geometry by value, so a test can read Position() straight from the temporary. The
// size has to be given because the limits at the poles and for the whole world depend on how many
// pixels the window has.
ViewGeometry Window(const ViewPosition& position) {
    ViewGeometry geometry;
    geometry.SetSize({800, 600});
    geometry.SetPosition(position);
    return geometry;
}

TEST(ViewGeometry, ScalesAreTrueOnTheGlass) {
    // 19 inches across the diagonal of a 4:3 screen are 15.2 inches, or 0.38608 m, in width. 1600
    // pixels over that width are about 4144.2 to the metre, kept as a whole number.
    EXPECT_EQ(ComputePixelDensity({19, 4, 3, {1600, 1200}}), 4144);
    EXPECT_FALSE(Window({}).SetMonitor({0, 0, 0, {1600, 1200}}));
}

TEST(ViewGeometry, ScaleAndRotationAreLimited) {
    EXPECT_EQ(Window({.scale = 0.5}).Position().scale, 25);
    EXPECT_EQ(Window({.scale = 1234.9}).Position().scale, 1234);
    EXPECT_EQ(Window({.rotation = -360}).Position().rotation, 0);
    // With the scale above 20,000,000 the zoom limit is raised to that figure although 5 was asked
    // for. The next test shows the same 5 left alone at 10,000,000.
    EXPECT_EQ(Window({.scale = 30e6, .zoom_scale = 5}).Position().zoom_scale, 20'000'000u);

    // The window's height bounds how much of the earth is shown: 600 pixels may span the equator's
    // 40,075,017 m, which is about 66,792 m a pixel.
    const ViewGeometry world = Window({.scale = 600e6});
    EXPECT_NEAR(world.Wanted().MetresPerPixel() * 600, 40'075'017, 1);
    EXPECT_EQ(world.Position().centre.Fi, 0);
}

// Professional data works on the zoom limit in two ways. A limit above 7,200,002 is lowered to it,
// and a small one is raised to it when the scale itself is already beyond: at 10,000,000 the 5
// becomes 7,200,002. Zero passes through unchanged.
TEST(ViewGeometry, ProfessionalDataLowersTheZoomLimit) {
    struct Case {
        bool professional;
        double scale;
        std::uint32_t zoom_scale, expected;
    };
    for (const Case& each :
         {Case{false, 10e6, 5, 5}, Case{true, 10e6, 5, 7'200'002}, Case{true, 1e6, 8'000'000, 7'200'002},
          Case{true, 1e6, 7'200'002, 7'200'002}, Case{false, 1e6, 30'000'000, 20'000'000}, Case{true, 1e6, 0, 0}}) {
        ViewGeometry geometry;
        geometry.SetSize({800, 600});
        geometry.SetProfessionalData(each.professional);
        geometry.SetPosition({.scale = each.scale, .zoom_scale = each.zoom_scale});
        EXPECT_EQ(geometry.Position().zoom_scale, each.expected) << each.professional << ' ' << each.scale;
    }
}

// The limit counts on both sides of the equator: 70 becomes 60, -70 becomes -60, and 59 passes.
// The comparison is exact, so a clamped centre has to land on the very value that deg2nrm gives
// for the limit.
TEST(ViewGeometry, TheCentreKeepsWithinTheLatitudeLimit) {
    ViewGeometry geometry = Window({});
    geometry.SetLatitudeLimit(deg2nrm(60));
    for (const double latitude : {70.0, -70.0, 59.0}) {
        geometry.SetPosition({.scale = 50'000, .centre = ToGeoPoint(LatLon{latitude, 5})});
        EXPECT_EQ(geometry.Position().centre.Fi, deg2nrm(std::clamp(latitude, -60.0, 60.0))) << latitude;
    }
    // Zero lifts the limit instead of pinning the centre to the equator, so 70 degrees come back
    // as they were set.
    geometry.SetLatitudeLimit(0);
    geometry.SetPosition({.scale = 50'000, .centre = ToGeoPoint(LatLon{70, 5})});
    EXPECT_EQ(geometry.Position().centre.Fi, deg2nrm(70));
}

// It is the window's edge that stops at 81 degrees, not its centre, so the centre asked for is
// moved back towards the equator. How far depends on the height of the window in degrees, which is
// why three scales have to arrive at the same edge.
TEST(ViewGeometry, TheWindowStopsShortOfThePoles) {
    for (const double scale : {10e3, 3e6, 20e6}) {
        const GeoRect north = Window({scale, ToGeoPoint(LatLon{89, 0})}).GetVisibleGeoRect();
        EXPECT_NEAR(nrm2deg(north.north), 81, 1e-4) << scale;
        const GeoRect south = Window({scale, ToGeoPoint(LatLon{-90, 0})}).GetVisibleGeoRect();
        EXPECT_NEAR(nrm2deg(south.south), -81, 1e-4) << scale;
    }
}

TEST(ViewGeometry, TargetsGoIntoTheMiddleOfWhatIsNotCovered) {
    ViewGeometry geometry = Window({.scale = 50'000, .centre = At(0, 0), .rotation = 30});
    geometry.SetCoveredRegion(QRegion(600, 0, 200, 600) + QRegion(0, 0, 50, 50));
    // The strip on the right costs 200 columns, while the small piece in the corner takes nothing
    // away. That leaves 600 by 600 pixels with their middle at 300, 300.
    EXPECT_EQ(geometry.FreeArea(), QRect(0, 0, 600, 600));
    // OffsetToFreeArea returns a position that still has to go through SetPosition. The offset
    // must allow for the 30 degree turn, or the target would miss the middle.
    geometry.SetPosition(geometry.OffsetToFreeArea(At(40, 40), 20'000));
    EXPECT_EQ(geometry.Wanted().ToPixel(At(40, 40)).toPoint(), QPoint(300, 300));

    // Covering the left 500 of 800 columns leaves 300 on the right, hence a left margin of 500.
    // When nothing is left free the margins are empty, so the whole window counts again.
    EXPECT_EQ(VisibleClientMargins({800, 600}, QRegion(0, 0, 500, 600)), QMargins(500, 0, 0, 0));
    EXPECT_EQ(VisibleClientMargins({800, 600}, QRegion(0, 0, 800, 600)), QMargins());
}

TEST_F(ChartViewTest, PositionsInDegreesConvertToPixelsAndOwnShipIsReckonedFromTheCentre) {
    Picture();
    // At(0, 0) stands for 50 degrees north and 10 east, and its first argument counts nautical
    // miles northwards, so half a mile is 0.5 / 60 of a degree.
    EXPECT_EQ(view_.Geo2WinDegrees(50, 10), view_.GeoToPoint(At(0, 0)));
    EXPECT_EQ(view_.Geo2WinDegrees(50 + 0.5 / 60, 10), view_.GeoToPoint(At(0.5, 0)));

    EXPECT_FALSE(view_.ReferenceFromCentre());
    view_.SetReferencePosition({.position = At(-6, 0)});
    const auto towards_ship = view_.ReferenceFromCentre();
    ASSERT_TRUE(towards_ship);
    EXPECT_NEAR(towards_ship->distance, 6, 0.05);
    EXPECT_NEAR(towards_ship->bearing, 180, 0.01);
    // The second argument of At counts minutes of longitude, which shrink with the cosine of the
    // latitude: at 50 degrees 6 / 0.643, about 9.33 of them, make 6 miles. The centre now lies
    // east of the ship, so the ship bears 270 from it.
    view_.SetCentre(At(-6, 6 / std::cos(deg2rad(50))));
    EXPECT_NEAR(view_.ReferenceFromCentre()->bearing, 270, 0.1);

    MapView second(ViewId::kSecond);
    second.SetReferencePosition({.position = At(-6, 0)});
    EXPECT_FALSE(second.ReferenceFromCentre()) << "the main view's alone";
}

TEST_F(ChartViewTest, TheMonitorSetsTheScaleOfAReadyViewOnly) {
    const QImage before = Picture();
    const double metres_per_pixel = view_.ShownViewport().MetresPerPixel();
    // A 38-inch screen of the same pixels has pixels twice as large, so each shows twice as little of the earth.
    EXPECT_TRUE(view_.SetScaleLevel({38, 4, 3, {1600, 1200}}));
    EXPECT_NE(Picture(), before);
    EXPECT_NEAR(view_.ShownViewport().MetresPerPixel(), metres_per_pixel * 2, metres_per_pixel * 0.01);
    EXPECT_EQ(view_.GetScale(), 12000) << "the scale stays, the earth in the window shrinks";

    // This view has neither a size nor a picture, so it turns the monitor down and says so by its
    // return value.
    MapView idle(ViewId::kSecond);
    EXPECT_FALSE(idle.SetScaleLevel({38, 4, 3, {1600, 1200}}));
}

TEST_F(ChartViewTest, APointOutsideTheWindowComesToTheMiddleOfTheFreePart) {
    view_.SetCoveredRegion(QRegion(600, 0, 200, 600));
    Picture();
    // The visible area leaves out the covered strip, so its east edge is found at x = 600 and not
    // at 800.
    const GeoRect visible = view_.GetVisibleGeoRect();
    EXPECT_NEAR(view_.GeoToPoint({visible.east, visible.Centre().Fi}).x(), 600, 1);
    EXPECT_NEAR(view_.GeoToPoint({visible.west, visible.Centre().Fi}).x(), 0, 1);

    ASSERT_TRUE(view_.CentreOnArea(GeoRect::At(At(5, 5)), true));
    Picture();
    const QPoint pixel = view_.GeoToPoint(At(5, 5));
    EXPECT_NEAR(pixel.x(), 300, 1) << "100 pixels left of the window's middle";
    EXPECT_NEAR(pixel.y(), 300, 1);
    EXPECT_EQ(view_.GetScale(), 12'000) << "a point is not fitted";
}

TEST_F(ChartViewTest, AnAreaAcrossTheDateLineIsFitted) {
    // West is the larger number here, which means an area 2 degrees wide across the date line and
    // not one of 358. It is fitted to 480 of the 800 columns, 60 percent, around the middle at
    // 400.
    const GeoRect area{deg2nrm(179), deg2nrm(10), deg2nrm(-179), deg2nrm(11)};
    ASSERT_TRUE(view_.CentreOnArea(area, true));
    Picture();
    EXPECT_NEAR(view_.GeoToPoint({area.west, area.south}).x(), 400 - 240, 1);
    EXPECT_NEAR(view_.GeoToPoint({area.east, area.south}).x(), 400 + 240, 1);

    // This corner was just placed at x = 160, so it is on show already and no new drawing is
    // started.
    view_.CentreOnArea(GeoRect::At({area.west, area.south}), true);
    EXPECT_FALSE(view_.IsDrawing()) << "the point is in the window";

    const ViewPosition before = view_.GetViewState();
    view_.SetSize({0, 0});
    // The call reports success although there are no pixels to fit the area to, and the position
    // has to survive it.
    EXPECT_TRUE(view_.CentreOnArea({deg2nrm(20), deg2nrm(10), deg2nrm(21), deg2nrm(11)}, true));
    EXPECT_EQ(view_.GetViewState(), before) << "a window without pixels";
}

// Both sides must be small before the picture is left out: 3 by 3 gets none, 2 by 600 does. The
// count rises by one over both steps, which shows that the first made no picture.
TEST_F(ChartViewTest, OnlyAWindowOfThreeByThreePixelsOrLessGetsNoPicture) {
    Picture();
    const int before = pictures_;
    view_.SetSize({3, 3});
    EXPECT_FALSE(view_.IsDrawing());
    view_.SetSize({2, 600});
    EXPECT_EQ(Picture().size(), QSize(2, 600));
    EXPECT_EQ(pictures_, before + 1) << "a thin strip is drawn";
}

TEST(Graticule, SpacingsAndLabels) {
    // A degree has 18,000 grid units, so a minute has 300 and a second 5.
    constexpr int kMinute = kGridUnitsPerDegree / 60;
    EXPECT_EQ(GraticuleSpacing(10 * kMinute, 3), 5 * kMinute);
    EXPECT_EQ(GraticuleSpacing(1e9, 4), 60 * kGridUnitsPerDegree);
    // Tenths of a minute below 1', whole minutes below a degree, degrees above.
    for (const auto& [spacing, format] : {std::pair{150, 0}, {300, 1}, {9000, 1}, {18000, 2}, {1080000, 2}})
        EXPECT_EQ(GraticuleLabelFormat(spacing), format) << spacing;
    // The minus sign is dropped, so the label by itself does not tell south from north.
    EXPECT_EQ(FormatGraticuleLabel(-59 * kGridUnitsPerDegree - 30 * kMinute, 1), "59 30'");
    EXPECT_EQ(FormatGraticuleLabel(122 * kGridUnitsPerDegree + kMinute / 2, 0), "122 00.5'");
    EXPECT_EQ(FormatGraticuleLabel(180 * kGridUnitsPerDegree, 2), "180");
    EXPECT_EQ(FormatGraticuleLabel(59 * kGridUnitsPerDegree, 3), "") << "no such format";
    // In whole seconds of arc: 9 seconds are 0.15', which rounds up.
    EXPECT_EQ(FormatGraticuleLabel(45, 0), "0 00.2'");
    EXPECT_EQ(FormatGraticuleLabel(49, 0), "0 00.2'");
}

TEST(Graticule, TheGridNeedsItsBoxANorthUpChartAndMoreThanTheBaseDisplay) {
    Settings settings;
    ChooseSelection(settings, DisplaySelection::kStandard);
    SetDisplayOption(settings, DisplayOption::kGrid, true);
    EXPECT_TRUE(IsGraticuleGridShown(settings));
    // Course up, head up and the radar's orientations, even while the chart happens to stand north up.
    for (int mode = 1; mode <= 4; ++mode) {
        settings.disp_mode = mode;
        EXPECT_FALSE(IsGraticuleGridShown(settings)) << mode;
    }
    settings.disp_mode = 0;
    // A settings file may hold the box checked under the base display.
    ChooseSelection(settings, DisplaySelection::kBase);
    // Writes the stored box directly, past SetDisplayOption, so that box and display selection
    // disagree. The selection has to win.
    ChecksOf(settings)[static_cast<std::size_t>(DisplayOption::kGrid)] = true;
    EXPECT_FALSE(IsGraticuleGridShown(settings));
}

// Paints on cyan, so that a pixel of another colour is known to have been drawn on. The painter is
// ended before the image is returned, because painting on it must be finished by then.
QImage Graticule(const Viewport& viewport, bool grid, int zoom_level = 7) {
    QImage image(viewport.size, QImage::Format_RGB32);
    image.fill(Qt::cyan);
    QPainter painter(&image);
    DrawGraticule(painter, viewport, {image.rect(), zoom_level, grid}, ChartColours());
    painter.end();
    return image;
}

/// Of the bar's pixels in that colour, on the column x = 10.
int LongestBarSegment(const QImage& image, ColourRole colour) {
    const QRgb wanted = ChartColours()[colour].rgb();
    int longest = 0;
    for (int y = 0, run = 0; y < image.height(); ++y) {
        // A pixel of another colour sets the run back to zero. The maximum is taken at each pixel,
        // so a run that reaches the lower edge is counted as well.
        run = image.pixel(10, y) == wanted ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// A mile is 1852 m, and dividing by the metres a pixel shows gives its length on the glass. The
// bar stays upright at the window's side when the chart turns, so a rotation of 70 must not change
// the result.
TEST(Graticule, TheBarsSegmentsAreAMileLongOnAnyHeading) {
    for (const double rotation : {0, 70}) {
        const Viewport viewport{At(0, 0), 50'000, rotation, {800, 600}};
        EXPECT_NEAR(LongestBarSegment(Graticule(viewport, false), ColourRole::kRed), 1852 / viewport.MetresPerPixel(),
                    1.5)
            << rotation;
    }
}

// Along the equator the chart's scale is the same everywhere, so every whole segment is as long as the first.
TEST(Graticule, ARotatedBarIsLaidInWholePixels) {
    const Viewport viewport{At(0, 0), 60'000, 90, {800, 600}};
    const QImage image = Graticule(viewport, false);
    const QRgb red = ChartColours()[ColourRole::kRed].rgb();
    std::vector<int> runs;
    // Collects the red runs from top to bottom. std::exchange stores a finished run and clears the
    // counter in one step; a run that touches the lower edge is not stored.
    for (int y = 0, run = 0; y < image.height(); ++y) {
        if (image.pixel(10, y) == red) ++run;
        if (image.pixel(10, y) != red && run > 0) runs.push_back(std::exchange(run, 0));
    }
    ASSERT_GE(runs.size(), 3u);
    const QPointF foot(10, 569);
    // Bearing 90 points straight up on this chart, so this is the exact length in pixels of a mile
    // along the bar, measured from its foot.
    const double mile = QLineF(foot, viewport.ToPixel(RL_DirPosComputation(viewport.ToGeo(foot), 1, 90))).length();
    ASSERT_GT(mile - std::floor(mile), 0.1) << "a length that whole pixels cannot hit";
    // Starts at 1 because the topmost run may be only part of a segment. The others lose their
    // fraction: a mile of 20.6 pixels would be drawn as 20.
    for (std::size_t n = 1; n < runs.size(); ++n) EXPECT_EQ(runs[n], Truncate(mile)) << n;
}

// Up a chart turned east-up the bar lies north of the centre, where the Mercator chart is blown up more.
TEST(Graticule, ARotatedBarIsMeasuredWhereItStands) {
    const Viewport viewport{ToGeoPoint(LatLon{70, 0}), 2'000'000, 90, {800, 600}};
    const double bar_latitude = nrm2deg(viewport.ToGeo(QPointF(10, 300)).Fi);
    const double at_centre = 10 * 1852 / viewport.MetresPerPixel();
    // Mercator lengths grow with 1 / cos(latitude). For a bar at 72 degrees cos 70 / cos 72 is
    // 0.342 / 0.309, so its ten miles would be about 11 percent longer than ten miles at the
    // centre.
    EXPECT_NEAR(LongestBarSegment(Graticule(viewport, false, 12), ColourRole::kBlack),
                at_centre * std::cos(deg2rad(70)) / std::cos(deg2rad(bar_latitude)), 1.5);
    // Keeps the comparison meaningful: at 71.5 degrees the correction is already close to 8
    // percent, more than the tolerance could hide on a long segment.
    EXPECT_GT(bar_latitude, 71.5);

    // A window wider than the world measures up its middle, at the equator of this one.
    const Viewport world{At(0, 0), 100'000'000, 90, {1920, 1080}};
    const int segment = LongestBarSegment(Graticule(world, false, 19), ColourRole::kBlue);
    EXPECT_GT(segment, 0);
    EXPECT_LT(segment, world.size.height() / 2) << "no runaway segment";
}

// 81 degrees bounds the latitude and must not cut off longitudes. The chart is north up and
// centred on 180, so that meridian runs down column 400, and its label is looked for just to the
// right near the upper edge.
TEST(Graticule, MeridiansBeyond81DegreesHaveLabels) {
    const Viewport viewport{ToGeoPoint(LatLon{47, 180}), 50'000, 0, {800, 600}};
    const QImage image = Graticule(viewport, true);
    EXPECT_NE(image.pixel(400, 250), QColor(Qt::cyan).rgb());
    const QRect label(404, 12, 30, 6);
    EXPECT_NE(image.copy(label), Graticule(viewport, false).copy(label));
}

TEST(ChartLogText, PositionsOfTheFailureMessages) {
    const struct {
        LatLon position;
        const char* text;
    } cases[] = {
        {{59.5, 10.25}, "59°30.000'N 010°15.000'E"},
        {{0, 0}, "00°00.000'S 000°00.000'W"},                     // neither north nor east
        {{-33.999999, -179.999999}, "34°00.000'S 180°00.000'W"},  // the minutes carry
        {{95, 10}, ""},
        {{10, 361}, ""},
    };
    // -33.999999 leaves 59.99994 minutes, which would print as 60.000, so a degree is carried and
    // the text becomes 34°00.000'. A latitude of 95 or a longitude of 361 gives an empty text.
    for (const auto& [position, text] : cases) EXPECT_EQ(FormatPositionText(position), QString(text)) << text;
}

TEST(Graticule, LatitudeLabelsStandRightOfTheBarAboveTheirParallel) {
    const Viewport viewport{At(0, 0), 50'000, 0, {800, 600}};
    const QImage grid = Graticule(viewport, true);
    const QImage bare = Graticule(viewport, false);
    const auto differs = [&](int x, int y) { return grid.pixel(x, y) != bare.pixel(x, y); };
    int parallels = 0;
    // Starts at 30 because the label is searched up to 23 rows above the line, and 30 - 23 still
    // lies inside the image.
    for (int y = 30; y < viewport.size.height(); ++y) {
        // A parallel crosses the whole window, the bar too.
        if (!differs(10, y) || !differs(300, y) || !differs(700, y)) continue;
        ++parallels;
        bool labelled = false;
        for (int row = y - 23; row < y - 4; ++row) {
            for (int x = 16; x < 60; ++x) labelled |= differs(x, row);
        }
        EXPECT_TRUE(labelled) << y;
        for (int x = 8; x < 14; ++x) EXPECT_FALSE(differs(x, y - 15)) << "clear of the bar at " << y;
    }
    // Without this the test would pass on a picture in which no parallel was found.
    EXPECT_GE(parallels, 2);
}

}  // namespace
}  // namespace kestrova
