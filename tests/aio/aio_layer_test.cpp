/*
 * Checks the notice overlay by drawing it and counting pixels of exact palette colours around
 * known chart positions. AioLayerTest runs a whole view over the demo chart: a test moves the view
 * or changes an option, takes a picture, and then asks the layer for ids and numbers, which answer
 * from the last picture drawn and so must come after it. AioPainterTest does without a view: it
 * compiles a small cell in memory and renders it straight onto an image. A count of zero proves
 * something only where the same colour is found in another picture or nearby, so many checks come
 * in such pairs.
 */
#include <QPainter>

#include <gmock/gmock.h>

#include "aio/aio_view_layer.h"
#include "aio/demo_notices.h"
#include "chartengine/cell/cell_draft.h"
#include "chartview/map_manager.h"
#include "core/colours/colour_maths.h"
#include "demochart/demo_chart.h"
#include "demochart/demo_coast.h"
#include "noticeset/notice_set.h"
#include "support/pictures.h"
#include "support/spawned_program.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

using enum ColourToken;

// Counts exact matches only, so blended edge pixels are left out. The box is first cut to the
// picture, since pixel() may not be asked for a position outside it; a box wholly outside gives 0.
int Count(const QImage& picture, QRect box, QRgb colour) {
    box &= picture.rect();
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) count += picture.pixel(x, y) == colour;
    }
    return count;
}

// Both corners belong to the box, so a reach of 20 covers 41 by 41 pixels.
QRect Around(QPoint pixel, int reach) {
    return {pixel - QPoint(reach, reach), pixel + QPoint(reach, reach)};
}

/// The demo chart as "ENC" and the demo notices as the overlay, and a main view of them at the approach scale.
class AioLayerTest : public testing::Test {
protected:
    // Installed once for the whole suite and shared by its tests. It has to happen before the
    // first fixture is built, because manager_ opens the folder in its initialiser.
    static void SetUpTestSuite() {
        home_ = new TempFolder;
        InstallDemoChartAndNotices(*home_);
    }
    static void TearDownTestSuite() { delete home_; }

    AioLayerTest() {
        ShowApproach(manager_, view_);
        layer_.InitAioLayer();
    }

    // Drawing goes on in the background, so the picture is taken only after the view reports that
    // it has finished. The wait is an EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    QImage Picture(const MapView& view) const {
        EXPECT_TRUE(WaitUntil([&view] { return !view.IsDrawing(); }));
        QImage image(view.ShownViewport().size, QImage::Format_RGB32);
        QPainter painter(&image);
        view.Paint(painter);
        return image;
    }
    QImage Picture() const { return Picture(view_); }
    // The chart without the overlay, as a baseline for comparison. It empties both notice layers,
    // takes the picture and then puts the layers back, so the next Picture() shows the notices
    // again.
    QImage PlainPicture() {
        view_.SetLayer(ChartLayer::kNotices, {});
        view_.SetLayer(ChartLayer::kNoticeLabels, {});
        const QImage plain = Picture();
        layer_.InitAioLayer();
        return plain;
    }
    // The batch lasts to the end of the function and so spans both changes.
    void LookAt(Spot centre, double scale) {
        const MapView::Batch batch(view_);
        view_.SetCentre(ToGeoPoint(centre));
        view_.SetScale(scale);
    }
    // Depends on where the view stands, so a position has to be converted again after LookAt.
    QPoint PixelOf(Spot spot) const { return view_.GeoToPoint(ToGeoPoint(spot)); }
    // Looked up at each call, so after a change of palette the same token gives the new scheme's
    // colour.
    QRgb Colour(ColourToken token) const { return manager_.Palettes().Current(view_.Display().presentation)[token]; }
    int CountAt(const QImage& picture, Spot spot, ColourToken token, int reach = 20) const {
        return Count(picture, Around(PixelOf(spot), reach), Colour(token));
    }
    /// The notice of that number, as the view's last picture drew it.
    std::optional<AioFeatureId> IdOf(const QString& number) const {
        // The position does not matter here, since the list holds the drawn notices whatever was
        // clicked. The number is the second word of the name: "NM 2(T)/26 Odd" gives "2(T)/26".
        std::vector<AioFeature> drawn;
        std::optional<AioFeatureId> none;
        layer_.GetAioFeaturesAt({}, drawn, none);
        for (const AioFeature& notice : drawn) {
            if (notice.feature.Text(Attribute::OBJNAM).section(' ', 1, 1) == number) return notice.feature.Id();
        }
        return std::nullopt;
    }
    /// The middle of the part of it that the last picture shows.
    QPoint CentreOf(const QString& number) const {
        // The notice must be in the last picture: its id is used without a check, and at() throws
        // when there is no record or no such feature.
        const LayerRecordPtr& record = view_.ShownScene()->picture.layer_records.at(4100);
        const auto& areas = dynamic_cast<const AioLayerRecord&>(*record);
        return areas.features.at(*IdOf(number)).Bounds().center().toPoint();
    }
    // Sorted as text, so that expectations do not depend on the order of the ids.
    QStringList Numbers() const {
        std::vector<AioFeature> drawn;
        std::optional<AioFeatureId> none;
        layer_.GetAioFeaturesAt({}, drawn, none);
        QStringList numbers;
        for (const AioFeature& notice : drawn) numbers << notice.feature.Text(Attribute::OBJNAM).section(' ', 1, 1);
        numbers.sort();
        return numbers;
    }

    static inline TempFolder* home_ = nullptr;
    // The order of these members matters: aio_ needs the library of manager_, and layer_ needs
    // both view_ and aio_. They are destroyed in reverse, so the layer goes before what it refers
    // to.
    MapManager manager_{home_->Folder()};
    KetrellAIOManager aio_{manager_.Library()};
    MapView view_{ViewId::kMain};
    AioViewLayer layer_{view_, &aio_};
};

TEST_F(AioLayerTest, NoticesShowInTheirColoursCutToTheCellsThatTheyName) {
    const QImage plain = PlainPicture();
    const QImage approach = Picture();
    EXPECT_TRUE(layer_.IsReady());
    EXPECT_EQ(layer_.Datasets().size(), 1U);
    EXPECT_TRUE(layer_.Faults().isEmpty());

    // T in red, N.I. in grey, each with its outline and pattern.
    EXPECT_GT(CountAt(approach, {-4, -1.5}, CHRED), 50) << "the firing range's outline";
    EXPECT_GT(CountAt(approach, {-4, -3}, CHRED), 30) << "its pattern";
    // The same place without the overlay holds no red, so the red counted above comes from the
    // notice and not from the chart.
    EXPECT_EQ(CountAt(plain, {-4, -3}, CHRED), 0);
    EXPECT_GT(CountAt(approach, {4, -3}, CHGRD), 50) << "the survey's outline";
    EXPECT_GT(CountAt(approach, {4, -4.5}, CHGRF), 30) << "its pattern";
    // The cable laying names only the coastal cell, which does not show where the approach cell does.
    EXPECT_EQ(approach.copy(Around(PixelOf({0.5, -5.5}), 20)), plain.copy(Around(PixelOf({0.5, -5.5}), 20)));
    // The pipeline, a line, and the extinguished light, a point, are drawn too.
    EXPECT_GT(CountAt(approach, {-2, -6.5}, CHRED, 6), 10);
    // The reach is smaller for the line and the point, to keep the count close to the symbol
    // itself.
    EXPECT_GT(CountAt(approach, {2.5, -1}, CHGRN, 12), 20);
    EXPECT_THAT(Numbers(), testing::ElementsAre("101(T)/26", "104/26", "108(T)/26", "109(P)/26"));

    // Where only the coastal cell shows, the cable laying is drawn; the dredging names a file, not a cell.
    LookAt({0, -11}, 60'000);
    const QImage south = Picture();
    EXPECT_GT(CountAt(south, {0, -11}, CHRED), 30);
    EXPECT_GT(CountAt(south, {4, -11}, CHRED), 50) << "its outline";
    // Two strips on either side of the approach cell's southern edge: from 7.15 to 7.4 south there
    // must be no red, from 7.6 to 7.8 south there must be some. The northern corner comes first
    // because y grows downwards on the screen.
    const int above_the_edge = Count(south, {PixelOf({-3, -7.15}), PixelOf({3, -7.4})}, Colour(CHRED));
    EXPECT_EQ(above_the_edge, 0) << "not where the approach cell shows";
    EXPECT_GT(Count(south, {PixelOf({-3, -7.6}), PixelOf({3, -7.8})}, Colour(CHRED)), 30);
    EXPECT_THAT(Numbers(), testing::ElementsAre("105(T)/26"));

    // Zoomed out, the coastal cell shows in two strips, east and south: the cable laying is drawn in those alone.
    LookAt({0.5, -2}, 90'000);
    // Taken anew, since a baseline is good only for the position and scale at which it was drawn.
    const QImage zoomed_out_plain = PlainPicture();
    const QImage zoomed_out = Picture();
    const QRect middle = Around(PixelOf({0.5, -4}), 40);
    EXPECT_EQ(zoomed_out.copy(middle), zoomed_out_plain.copy(middle));
    const int bottom = zoomed_out.height() - 1;
    // The two positions supply only the x range; the rows are the lowest eleven of the picture,
    // where the southern strip of the coastal cell shows.
    const QRect south_strip(QPoint(PixelOf({-3, 0}).x(), bottom - 10), QPoint(PixelOf({3, 0}).x(), bottom));
    EXPECT_GT(Count(zoomed_out, south_strip, Colour(CHRED)), 30);
}

// The wreck is an area with a hole. The count inside the hole uses a reach of 10, so that the box
// stays clear of the outline around it.
TEST_F(AioLayerTest, EarlyAndPreliminaryNoticesInTheHarbour) {
    LookAt({0.2, 3.2}, 15'000);
    const QImage harbour = Picture();
    EXPECT_GT(CountAt(harbour, {1.5, 2.8}, RESBL), 50) << "the moved buoy's outline";
    EXPECT_GT(CountAt(harbour, {-0.6, 2.7}, CHGRN), 50) << "the wreck's outline, around its hole";
    EXPECT_EQ(CountAt(harbour, {-0.2, 2.6}, CHGRN, 10), 0) << "in the hole";
    EXPECT_THAT(Numbers(), testing::ElementsAre("102(P)/26", "103(EP)/26"));
}

// T, P and N.I. run through one table in the approach view. EP is tried in the harbour, where the
// early notice is drawn, and the area fill, the areas and the texts follow one by one.
TEST_F(AioLayerTest, TheSevenOptionsEachChangeThePictureAsTheirCaptionSays) {
    struct Case {
        const char* name;
        bool AioVisibility::*option;
        Spot spot;
        ColourToken colour;
    };
    const Case cases[] = {{"T", &AioVisibility::ShowT, {-4, -1.5}, CHRED},
                          {"P", &AioVisibility::ShowP, {2.5, -1}, CHGRN},
                          {"N.I.", &AioVisibility::ShowNI, {4, -3}, CHGRD}};
    const QImage all = Picture();
    for (const Case& test : cases) {
        // Starts from the defaults in each round, so that just one option is off at a time.
        AioVisibility visibility;
        visibility.*test.option = false;
        ASSERT_TRUE(layer_.SetAioVisibility(visibility));
        // The picture with everything shown must hold the colour at this spot; otherwise the zero
        // below would prove nothing.
        EXPECT_GT(CountAt(all, test.spot, test.colour), 5) << test.name;
        EXPECT_EQ(CountAt(Picture(), test.spot, test.colour), 0) << test.name;
    }
    layer_.SetAioVisibility({});

    LookAt({0.2, 3.2}, 15'000);
    const QImage harbour = Picture();
    AioVisibility no_early;
    no_early.ShowEP = false;
    layer_.SetAioVisibility(no_early);
    EXPECT_EQ(CountAt(Picture(), {1.5, 2.8}, RESBL), 0) << "EP";
    EXPECT_GT(CountAt(harbour, {1.5, 2.8}, RESBL), 0);
    // A notice whose type is switched off also leaves the list of drawn notices, unlike one whose
    // areas alone are hidden, as checked further down.
    EXPECT_THAT(Numbers(), testing::ElementsAre("102(P)/26"));
    layer_.SetAioVisibility({});

    // Area fill is the strong pattern; without it the areas keep their outlines and a faint pattern.
    LookAt({0.5, -3}, 60'000);
    const QImage filled = Picture();
    AioVisibility faint;
    faint.ShowAreaFill = false;
    layer_.SetAioVisibility(faint);
    const QImage unfilled = Picture();
    // The faint pattern must have less than half the red pixels of the strong one, yet still some.
    EXPECT_LT(CountAt(unfilled, {-4, -3}, CHRED) * 2, CountAt(filled, {-4, -3}, CHRED));
    EXPECT_GT(CountAt(unfilled, {-4, -3}, CHRED), 0);
    EXPECT_GT(CountAt(unfilled, {-4, -1.5}, CHRED), 50);

    // Without Areas too, nothing is drawn, but the notices can still be found.
    faint.ShowAreas = false;
    layer_.SetAioVisibility(faint);
    const QImage bare = Picture();
    EXPECT_EQ(CountAt(bare, {-4, -1.5}, CHRED), 0);
    // Hiding the areas takes away the paint and not the features: the four notices of the approach
    // view stay in the record, and a click inside the firing range still finds it.
    EXPECT_EQ(Numbers().size(), 4);
    std::vector<AioFeature> drawn;
    std::optional<AioFeatureId> id;
    ASSERT_TRUE(layer_.GetAioFeaturesAt(ToGeoPoint(Spot{-4, -3}), drawn, id));
    EXPECT_EQ(id, IdOf("101(T)/26"));

    // Texts: the names go.
    layer_.SetAioVisibility({});
    const QImage named = Picture();
    // The centre comes from the last picture, so it is read before the options change.
    const QRect label = Around(CentreOf("104/26"), 30);
    AioVisibility unnamed;
    unnamed.ShowTexts = false;
    layer_.SetAioVisibility(unnamed);
    EXPECT_NE(Picture().copy(label), named.copy(label));
}

TEST_F(AioLayerTest, TheNamesStandAtTheCentresAndTheSelectedOneIsLarger) {
    const QImage named = Picture();
    const QPoint survey_centre = CentreOf("104/26"), range_centre = CentreOf("101(T)/26");
    AioVisibility unnamed;
    unnamed.ShowTexts = false;
    layer_.SetAioVisibility(unnamed);
    // The same view without names. The extents below are measured as the difference from it, so
    // that the chart's own dark pixels do not count.
    const QImage unnamed_picture = Picture();
    // The extent of the dark pixels that the name adds on either side of the centre, within the picture.
    const auto text_extent = [&](const QImage& picture, QPoint middle) {
        // Both ends start at the middle, so a picture without a name there gives the pair (0, 0).
        int left = middle.x(), right = middle.x();
        for (int x = std::max(middle.x() - 200, 0); x <= std::min(middle.x() + 200, picture.width() - 1); ++x) {
            for (int y = middle.y() - 8; y <= middle.y() + 8; ++y) {
                const QRgb pixel = picture.pixel(x, y);
                // Counts a pixel only if the name changed it and it is nearly as dark as the
                // chart's black, which leaves out the pale fringe of the smoothed letters.
                if (pixel != unnamed_picture.pixel(x, y) && qGray(pixel) < qGray(Colour(CHBLK)) + 60) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return std::pair(middle.x() - left, right - middle.x());
    };
    const auto [left, right] = text_extent(named, survey_centre);
    EXPECT_GT(left + right, 60);
    EXPECT_LE(std::abs(left - right), 4) << "centred";
    EXPECT_EQ(text_extent(unnamed_picture, survey_centre), std::pair(0, 0));

    // With Texts off the selected notice alone is named, and larger.
    layer_.SelectAioFeature(*IdOf("104/26"));
    const QImage selected = Picture();
    const auto [selected_left, selected_right] = text_extent(selected, survey_centre);
    // More than a quarter wider: a name 80 pixels wide has to grow beyond 100. The sizes expected
    // in AioPainterTest, 14 pixels against 11, make it about 1.27 times as wide.
    EXPECT_GT(selected_left + selected_right, (left + right) * 5 / 4);
    EXPECT_EQ(text_extent(selected, range_centre), std::pair(0, 0)) << "the firing range is not named";
}

// The chart's black is all but lost on the night's water: the names are lifted to the chart's brightest, not beyond.
TEST_F(AioLayerTest, TheNamesCanBeReadOnTheDarkChartYetNeverOutshineIt) {
    for (const ColourScheme scheme : {ColourScheme::kDusk, ColourScheme::kNight}) {
        SCOPED_TRACE(static_cast<int>(scheme));
        view_.SetPalette(scheme);
        const QImage named = Picture();
        const QPoint middle = CentreOf("104/26");
        AioVisibility unnamed;
        unnamed.ShowTexts = false;
        layer_.SetAioVisibility(unnamed);
        const QImage unnamed_picture = Picture();
        // The layer keeps its options when it is put back, so the names are still off after this
        // call; the next line restores them for the next scheme.
        const QImage plain = PlainPicture();
        layer_.SetAioVisibility({});

        // The most legible pixel of the survey's name, against the deep water that surrounds most of it.
        const QColor water(Colour(DEPDW));
        // Two equal colours have a ratio of 1, the lowest there is, so a name that changed no
        // pixel fails the check below.
        double contrast = 1;
        for (int y = middle.y() - 8; y <= middle.y() + 8; ++y) {
            for (int x = middle.x() - 60; x <= middle.x() + 60; ++x) {
                if (named.pixel(x, y) == unnamed_picture.pixel(x, y)) continue;
                contrast = std::max(contrast, ContrastRatio(QColor(named.pixel(x, y)), water));
            }
        }
        // The night palette leaves less room between its darkest and brightest colours, so it gets
        // the lower bound.
        EXPECT_GT(contrast, scheme == ColourScheme::kNight ? 1.9 : 4.5);
        // Compared with the chart alone: the names may reach its brightest grey but not exceed it.
        EXPECT_LE(BrightestGrey(named), BrightestGrey(plain));
    }
}

TEST_F(AioLayerTest, AClickInTwoNoticesFindsTheSmallerIdAndTheSelectedOneIsMarked) {
    std::vector<AioFeature> drawn;
    std::optional<AioFeatureId> id;
    // The result says that the layer is in use, not that something was hit; a hit shows in the id.
    // So the call succeeds with an empty list before the first picture.
    EXPECT_TRUE(layer_.GetAioFeaturesAt(ToGeoPoint(Spot{-4, -3}), drawn, id)) << "before the first picture";
    EXPECT_TRUE(drawn.empty());

    LookAt({0.2, 3.2}, 15'000);
    const QImage harbour = Picture();
    // Both the wreck and the moved buoy lie here.
    ASSERT_TRUE(layer_.GetAioFeaturesAt(ToGeoPoint(Spot{0.8, 3.3}), drawn, id));
    // The ids are read from the picture just drawn. Which of the two is smaller is left open, and
    // the expectations go through min and max.
    const AioFeatureId wreck = *IdOf("102(P)/26"), buoy = *IdOf("103(EP)/26");
    EXPECT_EQ(id, std::min(wreck, buoy));
    ASSERT_EQ(drawn.size(), 2U);
    EXPECT_LT(drawn[0].feature.Id(), drawn[1].feature.Id());
    EXPECT_TRUE(drawn[0].cell->File("ZZT00102.TXT")) << "a notice keeps its cell, and its files with it";

    // In the wreck's hole, none; in the buoy alone, the buoy; outside both, none.
    ASSERT_TRUE(layer_.GetAioFeaturesAt(ToGeoPoint(Spot{-0.2, 2.6}), drawn, id));
    // A miss clears the id that the former call left in the variable.
    EXPECT_EQ(id, std::nullopt);
    ASSERT_TRUE(layer_.GetAioFeaturesAt(ToGeoPoint(Spot{1.5, 4.0}), drawn, id));
    EXPECT_EQ(id, buoy);
    ASSERT_TRUE(layer_.GetAioFeaturesAt(ToGeoPoint(Spot{-1, 4}), drawn, id));
    EXPECT_EQ(id, std::nullopt);
    EXPECT_EQ(drawn.size(), 2U) << "the list holds every notice on the screen";

    // The notices under a position are those whose outline holds it, in identity order.
    std::vector<AioFeature> here;
    // The list is reused without being cleared, so the last expectation, an empty one, also shows
    // that a call replaces what the list held before.
    const auto ids_under = [&](Spot spot) {
        EXPECT_TRUE(layer_.FeaturesAtPoint(ToGeoPoint(spot), here));
        std::vector<AioFeatureId> ids;
        for (const AioFeature& notice : here) ids.push_back(notice.feature.Id());
        return ids;
    };
    EXPECT_EQ(ids_under({0.8, 3.3}), (std::vector{std::min(wreck, buoy), std::max(wreck, buoy)}));
    EXPECT_EQ(ids_under({1.5, 4.0}), std::vector{buoy});
    EXPECT_EQ(ids_under({-1, 4}), std::vector<AioFeatureId>{});

    // The selected notice is filled with the magenta diamonds, the others not.
    EXPECT_EQ(CountAt(harbour, {1.5, 4.0}, CHMGD), 0);
    layer_.SelectAioFeature(buoy);
    const QImage selected = Picture();
    EXPECT_GT(CountAt(selected, {1.5, 4.0}, CHMGD), 20);
    // A place inside the wreck's area but outside the buoy's, which shows that the mark stays
    // within the selected notice.
    EXPECT_EQ(CountAt(selected, {-1.2, 2.4}, CHMGD), 0) << "the wreck";
    EXPECT_EQ(layer_.SelectedFeature(), buoy);

    // Still drawn and marked with the areas off, and the mark gone when cleared.
    AioVisibility bare;
    bare.ShowAreas = bare.ShowAreaFill = false;
    layer_.SetAioVisibility(bare);
    const QImage only_selected = Picture();
    // The selected notice keeps its diamonds and its blue outline although areas and fill are off,
    // while the wreck's green outline is gone.
    EXPECT_GT(CountAt(only_selected, {1.5, 4.0}, CHMGD), 20);
    EXPECT_GT(CountAt(only_selected, {1.5, 2.8}, RESBL), 50);
    EXPECT_EQ(CountAt(only_selected, {-0.6, 2.7}, CHGRN), 0);
    layer_.ClearAioSelection();
    EXPECT_EQ(CountAt(Picture(), {1.5, 4.0}, CHMGD), 0);
}

TEST_F(AioLayerTest, CharttoolDrawsTheNoticesWhenAskedTo) {
    const LatLon centre = ToLatLon(Spot{0.5, -3});
    const auto draw = [](const QString& centre_text, const QStringList& more) {
        const QString out = home_->Path("notices.png");
        // Both runs write to the same path, so the old file goes first; otherwise a run that wrote
        // nothing could be taken for a success with the former picture.
        QFile::remove(out);
        const int code =
            RunProgram(ProgramPath("charttool"),
                       QStringList{"draw", "--centre", centre_text, "--scale", "60000", "--size", "1600x1000"} + more +
                           QStringList{out},
                       {"KESTROVA_HOME=" + home_->Path()});
        // A failed run gives a null image, which the assertions below report before any pixel is
        // read.
        return code == 0 ? QImage(out) : QImage();
    };
    const QString at = QString::number(centre.lat, 'f', 6) + ',' + QString::number(centre.lon, 'f', 6);
    const QImage with = draw(at, {"--notices"});
    const QImage without = draw(at, {});
    ASSERT_FALSE(with.isNull());
    ASSERT_FALSE(without.isNull());
    // The spots are converted with the fixture's view, so the tool's centre, scale and size have
    // to match that view for the pixels to line up.
    for (const auto& [spot, token] : {std::pair(Spot{-4, -1.5}, CHRED), {Spot{4, -3}, CHGRD}, {Spot{2.5, -1}, CHGRN}}) {
        EXPECT_GT(CountAt(with, spot, token), 10);
        EXPECT_EQ(CountAt(without, spot, token), 0) << "the overlay is no chart";
    }
}

TEST_F(AioLayerTest, TheSelectionPatternIsASevenPixelDiamond) {
    // A hollow diamond: its points touch the middle of the tile's sides, while the corners and the
    // centre stay transparent, so the chart shows through when the tile repeats.
    const QImage tile = CreateSelectionPattern(qRgb(200, 0, 200));
    ASSERT_EQ(tile.size(), QSize(7, 7));
    EXPECT_EQ(qAlpha(tile.pixel(0, 0)), 0) << "the corners are clear";
    EXPECT_EQ(qAlpha(tile.pixel(3, 3)), 0) << "and the middle";
    EXPECT_GT(qAlpha(tile.pixel(3, 0)), 100) << "the diamond's top";
    EXPECT_GT(qAlpha(tile.pixel(0, 3)), 100) << "its left";

    AioBrushes brushes;
    // Qt gives a new key to an image that is made or changed, so equal keys mean that the brush
    // still holds the same tile.
    const qint64 first = brushes.Selection(qRgb(200, 0, 200)).textureImage().cacheKey();
    EXPECT_EQ(brushes.Selection(qRgb(200, 0, 200)).textureImage().cacheKey(), first) << "kept while the colour stays";
    // One step of red is enough to need a new tile; the colour is compared exactly, and the pixel
    // below shows that the new one is used.
    const QImage changed = brushes.Selection(qRgb(201, 0, 200)).textureImage();
    EXPECT_NE(changed.cacheKey(), first) << "made anew for another colour";
    EXPECT_EQ(QColor(changed.pixel(3, 0)).red(), 201);
    // Equal addresses show that the hatch brush is kept and handed out by reference, not built for
    // each call.
    EXPECT_EQ(&brushes.Hatch(qRgb(1, 2, 3), 0), &brushes.Hatch(qRgb(1, 2, 3), 0));
}

TEST_F(AioLayerTest, TheSecondViewAndAViewWithoutTheOverlayShowNoNotices) {
    MapView second(ViewId::kSecond);
    second.SetSize({1600, 1000});
    // The second view takes the main view's position, so that the spots, which are converted with
    // the main view, fall on the same pixels in its picture.
    manager_.AddView(second, {.position = view_.GetViewState()});
    AioViewLayer notices(second, &aio_);
    notices.InitAioLayer();
    // A layer on the second view stays unready after its setup. Its queries then return false or 0
    // and leave the lists empty, and setting options is refused.
    EXPECT_FALSE(notices.IsReady());
    std::vector<AioFeature> drawn;
    std::optional<AioFeatureId> id;
    EXPECT_FALSE(notices.GetAioFeaturesAt(ToGeoPoint(Spot{-4, -3}), drawn, id));
    std::vector<AioFeature> here;
    EXPECT_FALSE(notices.FeaturesAtPoint(ToGeoPoint(Spot{-4, -3}), here));
    EXPECT_TRUE(here.empty());
    EXPECT_FALSE(notices.SetAioVisibility({}));
    EXPECT_EQ(notices.FindAioFeatureByName(ToGeoPoint(Spot{0, 3}), {"ALDER"}), 0U);
    EXPECT_EQ(CountAt(Picture(second), {-4, -1.5}, CHRED), 0);

    // A layer without a manager can still be set up; it just does not become ready.
    AioViewLayer nothing(view_, nullptr);
    nothing.InitAioLayer();
    EXPECT_FALSE(nothing.IsReady());
}

TEST_F(AioLayerTest, FindingByNameGivesTheScaleOfTheLastCellThatHoldsThePlace) {
    const GeoPoint harbour = ToGeoPoint(Spot{0, 3});
    // The cells go from the largest scale to the smallest.
    EXPECT_EQ(layer_.FindAioFeatureByName(harbour, {"zz5alder"}), 15'000U);
    // Names match by part and without regard to case. Both the 1:15,000 and the 1:45,000 cell
    // match here, and the later cell wins whatever the order of the names.
    EXPECT_EQ(layer_.FindAioFeatureByName(harbour, {"ZZ4", "ZZ5"}), 45'000U);
    // This part of the name is in all three cells, so the answer is the scale of the last,
    // 1:220,000.
    EXPECT_EQ(layer_.FindAioFeatureByName(harbour, {"alder"}), 220'000U);
    // A matching name is not enough: the cell must also hold the position, and 0 means that none
    // did. An empty list of names matches nothing either.
    EXPECT_EQ(layer_.FindAioFeatureByName(ToGeoPoint(Spot{0, -20}), {"ZZ4ALDER"}), 0U);
    EXPECT_EQ(layer_.FindAioFeatureByName(harbour, {}), 0U);
}

TEST_F(AioLayerTest, ADatabaseReloadKeepsTheOperatorsOptions) {
    AioVisibility no_temporary;
    no_temporary.ShowT = false;
    layer_.SetAioVisibility(no_temporary);
    EXPECT_EQ(CountAt(Picture(), {-4, -1.5}, CHRED), 0);
    // The options live in the layer object and not in what is removed here, so setting it up again
    // draws with the same choice.
    layer_.RemoveAioLayer();
    EXPECT_FALSE(layer_.IsReady());
    layer_.InitAioLayer();
    EXPECT_EQ(layer_.Visibility(), no_temporary);
    EXPECT_EQ(CountAt(Picture(), {-4, -1.5}, CHRED), 0) << "the chart agrees with the boxes";
}

/// A small overlay of its own, drawn straight onto a picture.
class AioPainterTest : public testing::Test {
protected:
    // Builds a notice from one list of points: a single ring for most kinds, or separate soundings
    // of depth 5. The soundings are there to give the renderer a geometry that it cannot draw.
    static FeatureDraft Notice(int object_class, Primitive kind, std::vector<GeoPoint> ring, const char* name) {
        FeatureDraft draft{ObjectClass{static_cast<std::uint16_t>(object_class)}, kind, {{Attribute::OBJNAM, name}}};
        if (kind == Primitive::kSoundings) {
            for (const GeoPoint point : ring) draft.soundings.push_back({point, 5});
        } else {
            draft.parts.push_back({std::move(ring)});
        }
        return draft;
    }
    // A closed ring, clockwise from the south-west corner, with the first point repeated at the
    // end.
    static std::vector<GeoPoint> Box(double west, double south, double east, double north) {
        return {ToGeoPoint(Spot{west, south}), ToGeoPoint(Spot{west, north}), ToGeoPoint(Spot{east, north}),
                ToGeoPoint(Spot{east, south}), ToGeoPoint(Spot{west, south})};
    }

    // Compiles the notices into a cell, loads it back from its bytes and renders it, so the
    // features take the path of a real dataset. The coverage reaches 9 miles each way from the
    // centre, and notices are cut to it. The picture is wiped first, so counts refer to the latest
    // call only.
    std::shared_ptr<const AioLayerRecord> Draw(std::vector<FeatureDraft> notices) {
        CellDraft draft;
        draft.info.name = "ZZ9TEST1";
        draft.info.scale = 45'000;
        draft.features.push_back(
            {ObjectClass::M_COVR, Primitive::kArea, {{Attribute::CATCOV, "1"}}, {{Box(-9, -9, 9, 9)}}});
        for (FeatureDraft& notice : notices) draft.features.push_back(std::move(notice));
        const auto workspace = std::make_shared<const AioWorkspace>(
            ChartDatabase::FromCells("AIO", {Cell::FromBytes(CompileCell(std::move(draft)))}));
        picture_.fill(Qt::white);
        QPainter painter(&picture_);
        const LayerRecords none;
        return KetrellAIOLayerRenderer(workspace, {}, {}).Render(painter, {viewport_, palette_, {}, none});
    }
    int CountAt(Spot spot, ColourToken token) const {
        return Count(picture_, Around(viewport_.ToPixel(ToGeoPoint(spot)).toPoint(), 15), palette_[token]);
    }

    Viewport viewport_{.centre = ToGeoPoint(Spot{0, 0}), .scale = 250'000, .size = {600, 600}};
    Palette palette_ = StandardPalette(ColourScheme::kDay);
    QImage picture_{600, 600, QImage::Format_RGB32};
};

TEST_F(AioPainterTest, ANoticeThatCannotBeDrawnLeavesTheOthersAndIsReported) {
    const auto record = Draw({Notice(21385, Primitive::kArea, Box(-6, -6, -2, -2), "NM 1(T)/26 West"),
                              Notice(21385, Primitive::kSoundings, Box(-1, -1, 1, 1), "NM 2(T)/26 Odd"),
                              Notice(21384, Primitive::kArea, Box(2, 2, 6, 6), "NM 3/26 East")});
    ASSERT_NE(record, nullptr);
    // The two areas on either side of the faulty notice are both there, so the fault neither stops
    // the drawing nor leaves an empty entry behind.
    EXPECT_EQ(record->features.size(), 2U);
    EXPECT_THAT(record->faults, testing::ElementsAre("NM 2(T)/26 Odd: Unknown geometry type for AIO feature"));
    // The middle of the western notice's left edge; the next line takes the middle of the eastern
    // one's right edge.
    EXPECT_GT(CountAt({-6, -4}, CHRED), 10);
    EXPECT_GT(CountAt({6, 4}, CHGRD), 10);
}

TEST_F(AioPainterTest, NoticesAreCutToTheirDatasetsCoverage) {
    // Half of it lies beyond the overlay's coverage, which ends 9 miles east.
    const auto record = Draw({Notice(21385, Primitive::kArea, Box(5, -2, 13, 2), "NM 1(T)/26 Across")});
    ASSERT_EQ(record->features.size(), 1U);
    const RenderedFeature& across = record->features.begin()->second;
    // The notice runs from 5 to 13 miles east and the coverage ends at 9: 7 lies in both, while 11
    // lies in the notice alone.
    const QPointF inside = viewport_.ToPixel(ToGeoPoint(Spot{7, 0}));
    const QPointF outside = viewport_.ToPixel(ToGeoPoint(Spot{11, 0}));
    EXPECT_TRUE(across.Contains(inside));
    EXPECT_FALSE(across.Contains(outside));
    EXPECT_GT(CountAt({5, 0}, CHRED), 10);
    EXPECT_EQ(CountAt({13, 0}, CHRED), 0);
    // A notice wholly outside the coverage gets no entry at all. This call repaints the picture,
    // so it has to follow the counts above.
    EXPECT_TRUE(Draw({Notice(21385, Primitive::kArea, Box(12, 12, 14, 14), "NM 2(T)/26 Beyond")})->features.empty());
}

TEST_F(AioPainterTest, NamesKeptFromPictureToPictureLookAsQtWritesThem) {
    // Fractions of a pixel apart, and one that runs off the picture's left edge.
    const auto record = Draw({Notice(21385, Primitive::kArea, Box(-3.03, -1, -1.01, 1), "NM 11(T)/26 Range"),
                              Notice(21386, Primitive::kArea, Box(0.37, 2, 2.9, 3.1), "NM 12(EP)/26 Wreck"),
                              Notice(21384, Primitive::kArea, Box(-9, -4, -8.4, -3), "NM 13/26 Far west edge")});
    ASSERT_EQ(record->features.size(), 3U);
    // The name renderer takes its notices from the record of the notice layer, so the record is
    // handed over under that layer's number, as if the layer had just been drawn.
    const LayerRecords records{{static_cast<int>(ChartLayer::kNotices), record}};
    const auto names = [&](std::optional<AioFeatureId> selected) {
        QImage image(picture_.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        KetrellAIOTextLayerRenderer(true, selected).Render(painter, {viewport_, palette_, {}, records});
        return image;
    };
    // Qt's own text drawing, from the middle of what shows of each notice.
    const auto written = [&](std::optional<AioFeatureId> selected) {
        QImage image(picture_.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(QColor(palette_[CHBLK]));
        for (const auto& [id, rendered] : record->features) {
            QFont font(QStringLiteral("Liberation Sans"));
            // With nothing selected the optional is empty and equals no id, so the names are all
            // written in the small size.
            font.setPixelSize(id == selected ? 14 : 11);
            painter.setFont(font);
            const QFontMetricsF metrics(font);
            const QString name = rendered.feature.feature.Text(Attribute::OBJNAM);
            // drawText starts at the left end of the baseline, so the point moves left by half the
            // width and down by half the difference of ascent and descent. With an ascent of 10
            // and a descent of 2 the baseline lies 4 below the centre, and the text reaches 6
            // above and 6 below it.
            painter.drawText(rendered.Bounds().center() + QPointF(-metrics.horizontalAdvance(name) / 2,
                                                                  (metrics.ascent() - metrics.descent()) / 2),
                             name);
        }
        return image;
    };
    const AioFeatureId first = record->features.begin()->first;
    // Compares whole images pixel by pixel, so a glyph placed a fraction of a pixel off already
    // fails.
    EXPECT_EQ(names({}), written({}));
    EXPECT_EQ(names({}), written({})) << "drawn again from the kept glyphs";
    EXPECT_EQ(names(first), written(first)) << "the selected name is laid out anew in its larger size";
    EXPECT_NE(names(first), names({}));
}

TEST(AioGeoCentreTest, TheCentreOfABoxAcross180DegreesLiesWithinTheWorld) {
    struct Case {
        double west, south, east, north;
        LatLon centre;
    };
    // Boxes are given as west, south, east, north, and centres as latitude, longitude. A west
    // greater than the east means that the box crosses 180 degrees: from 170 to -150 is 40 degrees
    // wide, so the middle is 190, written as -170. The last box does not cross, though it is 359
    // degrees wide, and its middle is 0.
    const Case cases[] = {{10, 50, 20, 60, {55, 15}},
                          {170, -1, -150, 1, {0, -170}},
                          {179, 5, -179, 5, {5, -180}},
                          {-20, 56.25, -20, 56.25, {56.25, -20}},
                          {-179.5, 0, 179.5, 2, {1, 0}}};
    for (const Case& test : cases) {
        EXPECT_EQ(GeoCentre(test.west, test.south, test.east, test.north), test.centre)
            << test.west << " " << test.east;
    }
}

}  // namespace
}  // namespace kestrova
