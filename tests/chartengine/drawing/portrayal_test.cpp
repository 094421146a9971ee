/*
 * Checks what a chart object turns into on screen: whether it shows, which symbol, shade, ink and
 * text it gets, and what gives way to what. Some tests question the portrayal code directly,
 * through IsObjectShown, RowFor with Depict, FigureOfDepth or LightDescription; others draw a
 * small chart and count pixels of a palette colour or compare whole images. Where a test changes
 * the fixture's settings step by step, each step builds on those before it, so the order of its
 * lines matters.
 */
#include "chartengine/portrayal/depth_figure.h"
#include "chartengine/portrayal/light_description.h"
#include "chartengine/portrayal/portrayal_table.h"
#include "chartengine/portrayal/visibility.h"
#include "chartengine/s57/s57_catalogue.h"
#include "drawing_fixture.h"
#include "platform/date_time.h"

namespace kestrova {
namespace {

using enum Attribute;
using enum ColourToken;
using enum DrawParameter;
using enum ObjectClass;

class PortrayalTest : public DrawingTest {
protected:
    /// Whether the object shows, lying in water of that least depth.
    bool Shows(FeatureDraft object, double least_depth = 50) {
        const ObjectClass object_class = object.object_class;
        const CellPtr cell = MakeCell({Water(kWhole, least_depth), std::move(object)});
        return IsObjectShown(cell->FeaturesOf(object_class).at(0), settings, layout.scale);
    }

    bool GetsQuestionMark(const Feature& feature) const {
        Instructions instructions;
        PortrayalTable::BuiltIn().RowFor(feature, settings)->Depict(feature, settings, instructions);
        return std::ranges::any_of(instructions, [](const Instruction& instruction) {
            const auto* mark = std::get_if<PointMark>(&instruction);
            return mark && mark->symbol == SymbolNamed("question");
        });
    }

    static constexpr QPoint kHere{200, 150};
};

TEST_F(PortrayalTest, TheTablesAreUnderstoodAndKnowEveryClass) {
    EXPECT_EQ(SymbolLibrary::BuiltIn().Errors(), QStringList());
    EXPECT_EQ(PortrayalTable::BuiltIn().Errors(), QStringList());
    for (const ClassEntry& entry : AllClasses()) {
        EXPECT_FALSE(PortrayalTable::BuiltIn().RowsOf(entry.code).empty()) << entry.acronym;
    }
    // The class line is sound and each of the three rows under it has a fault: a symbol that does
    // not exist, an attribute spelt COLOR, and a row that stops after the 6. Each row counts once,
    // so parsing goes on after a bad one.
    EXPECT_EQ(PortrayalTable("class WRECKS\nP - 6 all symbol:nonsense\nP COLOR=1 6 all\nP - 6").Errors().size(), 3);
    EXPECT_GT(Count(Draw({Water(kWhole, 50), Point(ObjectClass{9999}, kHere)}), Around(kHere, 20), CHMGD), 5);
}

TEST_F(PortrayalTest, EveryShapeOfMarkHasASymbolWhateverTheValue) {
    std::vector<FeatureDraft> marks;
    for (const ObjectClass object_class :
         {BOYLAT, BOYCAR, BOYISD, BOYSAW, BOYINB, BCNCAR, BCNLAT, LITFLT, LITVES, DAYMAR, LNDMRK, LIGHTS, RESARE}) {
        // One number goes into all ten attributes at once, from -1 to 39, to take in values that
        // no list of codes holds, such as -1.
        for (int value = -1; value < 40; ++value) {
            Attributes attributes;
            for (const Attribute key :
                 {BOYSHP, BCNSHP, TOPSHP, CATCAM, CATLAM, CATLMK, FUNCTN, COLOUR, COLPAT, RESTRN}) {
                attributes[key] = std::to_string(value);
            }
            // The 13 classes at 41 values make 533 marks. The points run from x = -9 to 351, each
            // half a pixel lower than the one before, down to y = 245.5, so they stay inside
            // kWhole.
            marks.push_back(
                object_class == RESARE
                    ? Area(RESARE, kWhole, attributes)
                    : Point(object_class, QPointF(value * 9, static_cast<double>(marks.size()) / 2), attributes));
        }
    }
    const CellPtr cell = MakeCell(marks);
    for (const bool simplified : {false, true}) {
        settings.parameters.Set(kSimplifiedSymbols, simplified);
        for (const Feature& mark : cell->FeaturesIn(GeoRect::World())) {
            EXPECT_FALSE(GetsQuestionMark(mark)) << FindClass(mark.Class())->acronym << ' ' << mark.Raw(TOPSHP);
        }
    }
}

TEST_F(PortrayalTest, DepthsAreShadedAndTheSafetyContourIsTheNextDeeperOne) {
    const std::vector<double> depths{-2, 0, 5, 15, 30};
    std::vector<FeatureDraft> bands;
    for (int i = 0; i < 5; ++i) bands.push_back(Water(QRectF(i * 80, -20, 80, 340), depths[i]));
    // Shades are sampled in the middle of each strip, at x = 40, 120 and so on. bold_at is the
    // strip whose left edge carries the DEPSC line; the other inner edges must have none of it.
    const auto expect = [&](std::vector<ColourToken> shades, int bold_at, double contour) {
        const ChartPicture picture = renderer.Render(JobFor({MakeCell(bands)}));
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(picture.image.pixel(i * 80 + 40, 150), settings.palette[shades[i]]) << i;
            if (i > 0) {
                EXPECT_EQ(Count(picture.image, Around({i * 80, 150}, 2), DEPSC) > 0, i == bold_at) << i;
            }
        }
        EXPECT_EQ(picture.cells.at(0).safety_contour, contour);
    };
    expect({DEPIT, DEPVS, DEPMS, DEPMD, DEPDW}, 3, 15);
    settings.parameters.Set(kSafetyContour, 25);  // Beyond the deep contour, which must not make 15 m look safe.
    // No strip begins at 25 m, so the contour moves on to 30 m, and the 15 m strip goes from DEPMD
    // to DEPMS.
    expect({DEPIT, DEPVS, DEPMS, DEPMS, DEPDW}, 4, 30);
    settings.parameters.Set(kSafetyContour, 5);
    settings.parameters.Set(kTwoShades, true);
    // A strip that begins at exactly 5 m lies on the contour and counts as deep. Two shades leave
    // DEPVS and DEPDW, while the drying strip keeps DEPIT.
    expect({DEPIT, DEPVS, DEPDW, DEPDW, DEPDW}, 2, 5);
}

TEST_F(PortrayalTest, DangersInSafeWaterBelongToTheDisplayBase) {
    settings.parameters.SetCategory(DisplayCategory::kBase);
    EXPECT_TRUE(Shows(Point(WRECKS, kHere, {{VALSOU, "25"}}))) << "all of them, while soundings are shown";
    settings.parameters.Set(kHideSoundings, true);
    // The limit is inclusive: 10 m still shows, 10.1 m below does not.
    EXPECT_TRUE(Shows(Point(WRECKS, kHere, {{VALSOU, "10"}})));
    EXPECT_TRUE(Shows(Point(UWTROC, kHere))) << "of unknown depth";
    // SCAMIN 5000 would hide an ordinary object at 1:20,000, but not this danger.
    EXPECT_TRUE(Shows(Point(OBSTRN, kHere, {{VALSOU, "3"}, {SCAMIN, "5000"}})));
    EXPECT_FALSE(Shows(Point(WRECKS, kHere, {{VALSOU, "10.1"}})));
    EXPECT_FALSE(Shows(Point(WRECKS, kHere, {{CATWRK, "1"}})));
    // Water of 5 m lies on the shallow side of the safety contour, so a rock in it is no danger in
    // safe water and drops out of the display base until kShallowWaterDangers is set.
    EXPECT_FALSE(Shows(Point(UWTROC, kHere, {{VALSOU, "1"}}), 5));
    settings.parameters.Set(kShallowWaterDangers, true);
    EXPECT_TRUE(Shows(Point(UWTROC, kHere, {{VALSOU, "1"}}), 5));
    EXPECT_GT(Count(Draw({Water(kWhole, 50), Point(UWTROC, kHere)}), Around(kHere, 8), ISDNG), 50);
}

TEST_F(PortrayalTest, DangerAreasAreShadedByTheSafetyContourAndTheirDepthsInkedByTheSafetyDepth) {
    // A fish haven of 12.1 m in 18.2 m of water, and its like.
    const QRectF haven(100, 60, 200, 180);
    // An area is shaded when its depth is less than the safety contour, and its figure is grey
    // when the depth is more than the safety depth. The last case tells the two rules apart: 25 m
    // is under a contour of 30 but over a safety depth of 20, so it is shaded and grey.
    const struct {
        ObjectClass object_class;
        const char* depth;
        double safety_contour;
        double safety_depth;
        bool shaded;  ///< As very shallow water.
        bool grey;    ///< Its depth, as a sounding deeper than the safety depth.
    } cases[] = {
        {OBSTRN, "12.1", 10, 10, false, true},  {WRECKS, "12.1", 10, 10, false, true},
        {OBSTRN, "8", 10, 10, true, false},     {WRECKS, "15", 20, 20, true, false},
        {OBSTRN, "12.1", 10, 15, false, false}, {OBSTRN, "25", 30, 20, true, true},
    };
    for (const auto& each : cases) {
        settings.parameters.Set(kSafetyContour, each.safety_contour);
        settings.parameters.Set(kSafetyDepth, each.safety_depth);
        const QImage image = Draw({Water(kWhole, 18.2), Area(each.object_class, haven, {{VALSOU, each.depth}})});
        const std::string what = std::string(FindClass(each.object_class)->acronym) + " " + each.depth;
        EXPECT_EQ(image.pixel(115, 75) == settings.palette[DEPVS], each.shaded) << what;
        // Beside a wreck's depth stands its "Wk", in black.
        const QRect middle = Around(haven.center().toPoint(), each.object_class == WRECKS ? 5 : 40);
        // The figures are smoothed, so the darkest pixel tells the ink: black, or the grey of deep soundings.
        int darkest = 3 * 255;
        for (int y = middle.top(); y <= middle.bottom(); ++y) {
            for (int x = middle.left(); x <= middle.right(); ++x) {
                const QColor pixel(image.pixel(x, y));
                darkest = std::min(darkest, pixel.red() + pixel.green() + pixel.blue());
            }
        }
        const QColor grey(settings.palette[SNDG1]);
        // A figure must have been found at all, black or about as dark as SNDG1; the 10 leaves
        // room for smoothing. The next check takes a sum above 150, out of 765, for grey ink.
        EXPECT_LT(darkest, grey.red() + grey.green() + grey.blue() + 10) << what << ": no figure";
        EXPECT_EQ(darkest > 150, each.grey) << what;
    }
}

TEST_F(PortrayalTest, CategorySwitchesScaleAndDatesDecideWhatShows) {
    settings.parameters.SetCategory(DisplayCategory::kStandard);
    // SCAMIN is inclusive: a view at 1:20,000 shows 20000 and hides 19999.
    EXPECT_TRUE(Shows(Point(BOYLAT, kHere, {{SCAMIN, "20000"}})));
    EXPECT_FALSE(Shows(Point(BOYLAT, kHere, {{SCAMIN, "19999"}})));
    EXPECT_FALSE(Shows(Point(WEDKLP, kHere)));

    // WEDKLP stayed hidden in the standard category above, and naming it here overrides that; the
    // hidden list does the reverse for BOYLAT. The switch of kUnknownObjectClass is what hides
    // class 9999.
    settings.shown_classes = {WEDKLP};
    settings.hidden_classes = {BOYLAT, DAMCON, kUnknownObjectClass};
    EXPECT_TRUE(Shows(Point(WEDKLP, kHere)));
    EXPECT_FALSE(Shows(Point(BOYLAT, kHere)));
    EXPECT_FALSE(Shows(Point(ObjectClass{9999}, kHere)));
    EXPECT_FALSE(Shows(Point(DAMCON, kHere)));
    EXPECT_TRUE(Shows(Line(DAMCON, QRectF(10, 10, 50, 50))));

    // Dates with no year recur annually, so the buoy is in season from 1 May to 30 September. A
    // window from 10 January to 30 April misses that, and one day more touches it.
    const FeatureDraft summer_buoy = Point(BOYSPP, kHere, {{PERSTA, "--0501"}, {PEREND, "--0930"}});
    const auto from_january_until = [&](QDate last) {
        settings.parameters.Set(kDateWindowStart, ToDayCount(QDate(2026, 1, 10).startOfDay()));
        settings.parameters.Set(kDateWindowEnd, ToDayCount(last.startOfDay()));
        return Shows(summer_buoy);
    };
    EXPECT_FALSE(from_january_until({2026, 4, 30}));
    EXPECT_TRUE(from_january_until({2026, 5, 1}));
    settings.filter = [](const Feature&) { return false; };
    EXPECT_FALSE(Shows(summer_buoy));
}

// A class that has a switch of its own but no portrayal is drawn as an unknown object. Its own switch decides; only
// while that is left to the category does the unknown object's.
TEST_F(PortrayalTest, AClassDrawnAsAnUnknownObjectFollowsItsOwnSwitchFirst) {
    const ObjectClass region{53351};
    settings.parameters.SetCategory(DisplayCategory::kBase);
    const std::tuple<std::set<ObjectClass>, std::set<ObjectClass>, bool> cases[] = {
        {{region}, {kUnknownObjectClass}, true},
        {{kUnknownObjectClass}, {region}, false},
        {{kUnknownObjectClass}, {}, true},
        {{}, {kUnknownObjectClass}, false},
    };
    for (const auto& [shown, hidden, shows] : cases) {
        settings.shown_classes = shown;
        settings.hidden_classes = hidden;
        EXPECT_EQ(Shows(Point(region, kHere)), shows)
            << "shown " << shown.contains(region) << ", hidden " << hidden.contains(region);
    }
}

TEST(DepthFigure, RoundsToTheShoalSideInEachUnit) {
    using enum DepthUnit;
    // 30.9 m keeps its tenth and 31.9 m loses it; 9.19 m is cut to 9.1. Feet are not simply cut
    // off: 1.8 m is 5.91 ft and gives 6, as does 2.0 m, which is 6.56 ft. In fathoms the second
    // number is feet: 10 m is 5 fathoms 2.8 ft, hence {5, 3}, while 21.5 m, at 11 fathoms 4.5 ft,
    // loses its feet. The flag goes with a negative depth, whose figures are written without the
    // sign.
    const std::tuple<float, DepthUnit, DepthFigure> cases[] = {
        {9.1F, kMetres, {9, 1}},   {9.19F, kMetres, {9, 1}},  {30.9F, kMetres, {30, 9}},
        {31.9F, kMetres, {31, 0}}, {1.8F, kFeet, {6, 0}},     {-1.2F, kMetres, {1, 2, true}},
        {2.0F, kFeet, {6, 0}},     {10.0F, kFathoms, {5, 3}}, {21.5F, kFathoms, {11, 0}},
    };
    for (const auto& [metres, unit, figure] : cases) EXPECT_EQ(FigureOfDepth(metres, unit), figure) << metres;
}

TEST_F(PortrayalTest, UnsafeSoundingsAreBoldAndNeverGiveWay) {
    const auto with = [&](std::vector<std::pair<QPointF, float>> depths, std::vector<FeatureDraft> others = {}) {
        others.push_back(Water(kWhole, 50));
        others.push_back(Soundings(depths));
        return Draw(others);
    };
    EXPECT_GT(Count(with({{kHere, 10}}), Around(kHere, 12), SNDG2), 5);
    EXPECT_EQ(Count(with({{kHere, 10.1F}}), Around(kHere, 12), SNDG2), 0);
    // Of two soundings that would overlap, the shoaler wins even over one that is itself unsafe:
    // the 9 m beside the 3 m leaves no trace.
    EXPECT_EQ(with({{kHere + QPoint(4, 2), 9}, {kHere, 3}}), with({{kHere, 3}}));

    constexpr int kColumns = 25;
    constexpr int kRows = 18;
    std::vector<std::pair<QPointF, float>> carpet;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) carpet.push_back({QPointF(column * 16, row * 17), 4});
    }
    // The 450 soundings stand 16 by 17 pixels apart across the view, so there is no room for the
    // name and it is left out altogether.
    EXPECT_EQ(with(carpet, {Point(SEAARE, kHere, {{OBJNAM, "Wide Sound"}})}), with(carpet));
}

TEST_F(PortrayalTest, NamesNeitherOverprintNorRepeat) {
    const auto named = [&](QPoint pixel, const char* name) { return Point(LNDRGN, pixel, {{OBJNAM, name}}); };
    const QImage first = Draw({Water(kWhole, 50), named(kHere, "North Ness")});
    // The second name, 100 pixels to the left and 90 up, has room enough but repeats the first, so
    // the picture stays the same.
    EXPECT_EQ(Draw({Water(kWhole, 50), named(kHere, "North Ness"), named({100, 60}, "North Ness")}), first);

    const QImage both = Draw({Water(kWhole, 50), named(kHere, "North Ness"), named(kHere, "South Ness")});
    const QRect first_name(160, 144, 80, 13);
    EXPECT_NE(both, first);
    EXPECT_EQ(both.copy(first_name), first.copy(first_name));
}

TEST_F(PortrayalTest, LightsAreDescribedAsOnAChart) {
    const auto describe = [&](std::vector<Attributes> sectors) {
        std::vector<FeatureDraft> lights;
        for (const Attributes& attributes : sectors) lights.push_back(Point(LIGHTS, kHere, attributes));
        const CellPtr cell = MakeCell(lights);
        return LightDescription(cell->FeaturesOf(LIGHTS));
    };
    EXPECT_EQ(
        describe({{{LITCHR, "2"}, {SIGGRP, "(2+1)"}, {COLOUR, "4"}, {SIGPER, "10"}, {HEIGHT, "12.2"}, {VALNMR, "5"}}}),
        "Fl(2+1)G 10s 12m 5M");
    // The two groups are shared out between the two parts of the character: (6) goes to Q, and the
    // (1) of the long flash is not written. White, when alone, is not named.
    EXPECT_EQ(describe({{{LITCHR, "25"}, {SIGGRP, "(6)(1)"}, {COLOUR, "1"}, {SIGPER, "15"}}}), "Q(6)+LFl 15s");
    // Sectors merge into one text. The colours come out as WRG though given as green, white, red,
    // and of the ranges 8, 12 and 9 just the greatest and least remain.
    EXPECT_EQ(describe({{{LITCHR, "8"}, {COLOUR, "4"}, {VALNMR, "8"}},
                        {{LITCHR, "8"}, {COLOUR, "1"}, {VALNMR, "12"}},
                        {{LITCHR, "8"}, {COLOUR, "3"}, {VALNMR, "9"}}}),
              "Oc WRG 12-8M");
}

TEST_F(PortrayalTest, SectorsAndLaneArrowsTurnWithTheChart) {
    // Seen from seaward on a bearing of 090, the red sector lies west of the light.
    RenderJob job = JobFor({MakeCell({Water(kWhole, 50), Area(TSSLPT, {150, 100, 100, 100}, {{ORIENT, "90"}}),
                                      Point(LIGHTS, kHere, {{SECTR1, "80"}, {SECTR2, "100"}, {COLOUR, "3"}})})});
    for (const auto& [rotation, west] : {std::pair(0, QPoint(-1, 0)), std::pair(90, QPoint(0, 1))}) {
        job.viewport.rotation = rotation;
        const QImage image = renderer.Render(job).image;
        EXPECT_GT(Count(image, Around(kHere + west * 68, 4), LITRD), 0) << rotation;
        EXPECT_EQ(Count(image, Around(kHere - west * 68, 4), LITRD), 0) << rotation;
        // The lane is centred on the light and its arrow points east, so a barb lies 10 pixels
        // east of the centre and 8 to the side. Swapping x and y gives that sideways step: (-1, 0)
        // becomes (0, -1). On the west side the same 3 by 3 box must be bare water.
        const QPoint barb = west.transposed() * 8;
        EXPECT_LT(Count(image, Around(kHere - west * 10 + barb, 1), DEPDW), 9) << rotation;
        EXPECT_EQ(Count(image, Around(kHere + west * 10 + barb, 1), DEPDW), 9) << rotation;
    }
}

TEST_F(PortrayalTest, EveryEnabledDisplayOptionChangesThePicture) {
    const CellPtr cell = MakeCell({
        Water({-20, -20, 120, 340}, 2),
        Water({100, -20, 320, 340}, 15),
        Line(DEPCNT, QList<QPointF>{{50, 0}, {50, 300}}, {{VALDCO, "2"}}),
        Soundings({{{130, 30}, 18}}),
        Point(UWTROC, {25, 40}, {{VALSOU, "1"}}),
        Point(BOYLAT, {150, 100}, {{COLOUR, "3"}, {OBJNAM, "4"}}),
        Point(LIGHTS, {150, 100}, {{COLOUR, "3"}, {LITCHR, "4"}}),
        Line(BRIDGE, QList<QPointF>{{120, 200}, {200, 200}}, {{VERCLR, "30"}, {OBJNAM, "High Bridge"}}),
        Line(CBLSUB, QList<QPointF>{{120, 260}, {400, 260}}),
        Point(SBDARE, {250, 30}, {{NATSUR, "4"}}),
        Point(SMCFAC, {350, 30}),
        Area(RESARE, {270, 80, 100, 100}),
        Area(M_QUAL, kWhole, {{CATZOC, "3"}}),
    });
    const auto draw = [&](Presentation presentation, DisplayCategory category, DisplayOptions options) {
        // The settings are built anew for each picture, so nothing carries over from the previous
        // option.
        settings = DefaultDrawSettings(presentation, PaletteIndex::kDay, category);
        ApplyDisplayOptions(options, category, settings.parameters);
        for (int i = 0; i < kDisplayOptionCount; ++i) {
            for (const auto code : ClassesOfDisplayOption(static_cast<DisplayOption>(i))) {
                if (!options[i]) settings.hidden_classes.insert(ObjectClass{code});
            }
        }
        return renderer.Render(JobFor({cell})).image;
    };
    using enum DisplayOption;
    const std::set not_the_engines{kGrid, kLightNames, kLightFlashing, kLightSectors, kAllDates};
    for (const Presentation presentation : {Presentation::kS52, Presentation::kInt1}) {
        for (const DisplayCategory category :
             {DisplayCategory::kBase, DisplayCategory::kStandard, DisplayCategory::kAll}) {
            DisplayOptions options = DefaultDisplayOptions(category);
            options.reset(static_cast<std::size_t>(DisplayOption::kNames));
            const QImage before = draw(presentation, category, options);
            for (int i = 0; i < kDisplayOptionCount; ++i) {
                const auto option = static_cast<DisplayOption>(i);
                if (not_the_engines.contains(option) ||
                    !IsDisplayOptionEnabled(option, presentation, category, options))
                    continue;
                // The flip is made on a copy, so each option is compared with the same baseline,
                // in which names are off.
                EXPECT_NE(draw(presentation, category, DisplayOptions(options).flip(i)), before)
                    << DisplayOptionCaption(option) << " in category " << static_cast<int>(category);
            }
        }
    }
}

}  // namespace
}  // namespace kestrova
