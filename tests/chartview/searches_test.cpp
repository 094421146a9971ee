/*
 * Checks what a chart view and its manager answer when asked about objects, scales, legend and
 * lights. The fixture's tests share view_, which is attached to manager_, and begin with the
 * database "Coast": the cell NO3COAST at 1:90,000 and, over part of it, NO5PORT1 at 1:12,000.
 * Picture() precedes queries that rest on what is drawn, and is called again where a later
 * IsDrawing() must tell of a new redraw. The last tests need no view and compare the results of
 * DescribeLight and BandOfCell with tables.
 */
#include "chart_fixture.h"
#include "chartview/object_search.h"

namespace kestrova {
namespace {

using enum Attribute;
using testing::ElementsAre;
using testing::HasSubstr;
using SearchTest = ChartViewTest;

// Pixels are compared with this exact value, so the picture tests hold only while the view is
// drawn in the day scheme.
const QRgb kHighlight = StandardPalette(ColourScheme::kDay)[ColourToken::CHRED];

TEST_F(SearchTest, AClickOnABuoyDescribesAndHighlightsIt) {
    // The turned chart makes the pixel offsets below go through the rotation as well. A search
    // from 6 pixels away with a radius of 10 reaches the buoy; from 20 pixels away something else
    // comes first.
    view_.SetAngle(45);
    Picture();
    const QPoint pixel = view_.GeoToPoint(kBuoy);
    const auto found = view_.GetObjectsAtPoint(view_.PointToGeo(pixel + QPoint(6, 0)), 10);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(Describe(found.front()).class_name, "Buoy, lateral");
    const std::vector<ObjectFile> files = ReadObjectFiles(found.front());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files.front().text, "Moved 2° east.\n");
    EXPECT_NE(ClassesAt(view_.PointToGeo(pixel + QPoint(20, 0))).front(), ObjectClass::BOYLAT);

    ASSERT_TRUE(view_.SelectObjectByGuid(found.front().Id(), true));
    EXPECT_FALSE(view_.IsDrawing()) << "it is in sight already";
    EXPECT_EQ(Picture().pixel(pixel + QPoint(15, 0)), kHighlight);
    // Adding and removing differ. Adding a database ends the highlight even when it holds no
    // cells, as here; removing one matters only if the object's own chart goes. Then
    // SelectedObject() is empty while SelectedId() still has the id, so an empty object does not
    // mean that nothing is selected.
    manager_.AddDatabase(ChartDatabase::FromCells("Other", {}));
    EXPECT_FALSE(view_.SelectedObject()) << "a database taken up ends the highlight";
    view_.SelectObjectByGuid(found.front().Id());
    manager_.RemoveBase("Other");
    EXPECT_TRUE(view_.SelectedObject()) << "another database's going leaves it";
    manager_.RemoveBase("Coast");
    EXPECT_FALSE(view_.SelectedObject());
    EXPECT_EQ(view_.SelectedId(), found.front().Id()) << "the id is kept while its chart is away";
}

// A selection is an id that need not lead to an object. The buoy's id is passed as text after its
// database has gone, and the call still returns true although SelectedObject() stays empty.
TEST_F(SearchTest, AnIdThatNoChartHoldsIsKeptAsTheHighlight) {
    Picture();
    const ChartObject buoy = view_.GetObjectsAtPoint(kBuoy, 10).at(0);
    manager_.RemoveBase("Coast");
    EXPECT_TRUE(manager_.SelectObjectInViews({}, buoy.Id().ToText(), false));
    EXPECT_FALSE(view_.SelectedObject());
    EXPECT_EQ(view_.SelectedId(), buoy.Id());
    // Completes the drawing after the removal, so that the IsDrawing() below tells of dropping the
    // kept id.
    Picture();
    EXPECT_TRUE(view_.SelectObject(QString(), true));
    EXPECT_TRUE(view_.IsDrawing()) << "taking a kept id away redraws as any highlight does";
    EXPECT_TRUE(view_.SelectedId().IsNull());

    // A database that is taken up ends the highlight.
    view_.SelectObjectByGuid(buoy.Id());
    // Even the return of the database that holds the buoy ends the highlight; the kept id does not
    // become a selected object again.
    manager_.AddDatabase(CoastDatabase());
    EXPECT_TRUE(view_.SelectedId().IsNull());
    EXPECT_FALSE(view_.SelectedObject());
}

TEST_F(SearchTest, TheChartsNotesAreFoundThoughTheyAreNotDrawn) {
    Picture();
    const auto found = view_.GetObjectsAtPoint(At(-0.43, 0), 10);
    // Several objects may lie at this place, so the note is picked by its class and not by its
    // position in the result.
    const auto notes = std::ranges::find_if(
        found, [](const ChartObject& object) { return object.GetFeature().Class() == ObjectClass::M_NPUB; });
    ASSERT_NE(notes, found.end());
    EXPECT_EQ(ReadObjectFiles(*notes).at(0).picture.size(), QSize(8, 4));
}

TEST_F(SearchTest, WhatLiesUnderABetterChartIsNotFound) {
    // NO3COAST and NO5PORT1 both hold a light here, so a count of 2 would mean that the covered
    // one was found too.
    EXPECT_EQ(std::ranges::count(ClassesAt(kSkerryLight), ObjectClass::LIGHTS), 1);
}

TEST_F(SearchTest, AnObjectUnderABetterChartGetsNoMark) {
    Picture();
    const ChartDatabasePtr& coast = view_.Databases().at(0);
    // Reads the cell straight from the database, because a search at the point gives just the
    // upper chart's light. It takes the first light of the cell, so the Skerry light must stay
    // first in both cells.
    const auto light_of = [&](const QString& cell_name) {
        const CellPtr cell = coast->OpenCell(coast->FindCell(cell_name).value());
        return cell->FeaturesOf(ObjectClass::LIGHTS).at(0).Id();
    };
    const QPoint ring = view_.GeoToPoint(kSkerryLight) + QPoint(15, 0);
    // Selecting the covered light succeeds; only its mark is missing from the picture. The
    // returned true is therefore no proof that a mark can be seen.
    ASSERT_TRUE(view_.SelectObjectByGuid(light_of("NO3COAST")));
    EXPECT_NE(Picture().pixel(ring), kHighlight) << "the port chart lies over the coast chart's light";
    ASSERT_TRUE(view_.SelectObjectByGuid(light_of("NO5PORT1")));
    EXPECT_EQ(Picture().pixel(ring), kHighlight);
}

TEST_F(SearchTest, ShowingAnObjectZoomsInToItsChart) {
    Picture();
    const ChartObject buoy = view_.GetObjectsAtPoint(kBuoy, 10).at(0);
    // Moves the view away first, so that the scale and centre below must come from the selection.
    // 1:12,000 is the scale of the port chart that holds the buoy.
    view_.SetViewState({.scale = 300'000, .centre = At(10, 10)});
    Picture();
    view_.SelectObject(buoy, true);
    EXPECT_EQ(view_.GetViewState(), (ViewPosition{.scale = 12'000, .centre = kBuoy}));

    // Database names are matched with their case: "coast" finds nothing where "Coast" does.
    EXPECT_EQ(view_.ZoomToObject("coast", "NO3COAST"), ZoomAnswer::kNotFound);
    EXPECT_EQ(view_.ZoomToObject("Coast", "NO3COAST"), ZoomAnswer::kMoved);
    EXPECT_EQ(view_.GetScale(), 90'000);
    // kMoved also answers for a cell that the view already shows. kNotFound is for a database,
    // cell or view that is not there.
    EXPECT_EQ(view_.ZoomToObject("Coast", "NO3COAST"), ZoomAnswer::kMoved) << "there already";

    // As the chart catalogue asks for it: in the one view that it names, or in every view.
    view_.SetViewState({.scale = 300'000, .centre = At(10, 10)});
    EXPECT_EQ(manager_.ZoomViewToObject(ViewId::kSecond, "Coast", "NO3COAST"), ZoomAnswer::kNotFound) << "no such view";
    EXPECT_EQ(view_.GetScale(), 300'000);
    for (const std::optional<ViewId> views : {std::optional(ViewId::kMain), std::optional<ViewId>()}) {
        // Without this reset the second pass would begin at 1:90,000 and succeed without any zoom.
        view_.SetViewState({.scale = 300'000, .centre = At(10, 10)});
        EXPECT_EQ(manager_.ZoomViewToObject(views, "Coast", "NO3COAST"), ZoomAnswer::kMoved);
        EXPECT_EQ(view_.GetScale(), 90'000);
    }
    EXPECT_EQ(manager_.ZoomViewToObject({}, "Coast", "NO9NONE"), ZoomAnswer::kNotFound);
}

TEST_F(SearchTest, ZoomingToAChartCentresOnWhereItHasData) {
    // The coverage runs from 0' to 10' both ways, so its middle is 5', 5'. Were the light at 30',
    // 30' counted in, the extent would reach 30' and its middle would be 15', 15'.
    const FeatureDraft coverage{ObjectClass::M_COVR,
                                Primitive::kArea,
                                {{CATCOV, "1"}},
                                {PathDraft{{At(0, 0), At(10, 0), At(10, 10), At(0, 10), At(0, 0)}}}};
    // A light that the producer left beyond the cell's limits.
    const FeatureDraft beyond = PointFeature(ObjectClass::LIGHTS, At(30, 30), {{COLOUR, "1"}});
    manager_.AddDatabase(ChartDatabase::FromCells("Spill", {MakeCell("NO4SPILL", 50'000, {coverage, beyond})}));

    EXPECT_EQ(view_.ZoomToObject("Spill", "NO4SPILL"), ZoomAnswer::kMoved);
    const GeoPoint centre = view_.GetViewState().centre;
    // The middle is a computed value, so it is compared within a tolerance and not for equality.
    EXPECT_NEAR(nrm2deg(centre.Fi), nrm2deg(At(5, 5).Fi), 1e-6);
    EXPECT_NEAR(nrm2deg(centre.La), nrm2deg(At(5, 5).La), 1e-6);
    EXPECT_EQ(view_.GetScale(), 50'000);
}

TEST_F(SearchTest, ObjectsAreSelectedInTheViewsByTheirIdText) {
    Picture();
    const ChartObject buoy = view_.GetObjectsAtPoint(kBuoy, 10).at(0);
    const QString id = buoy.Id().ToText();

    // False means that no view took the selection, because the view named is not attached or the
    // text is not an id. The selection is left as it was, here none.
    EXPECT_FALSE(manager_.SelectObjectInViews(ViewId::kSecond, id, false)) << "no such view";
    EXPECT_FALSE(view_.SelectedObject());
    EXPECT_FALSE(manager_.SelectObjectInViews({}, "not an id", false));
    EXPECT_FALSE(view_.SelectedObject());

    // Takes the view away from the buoy to tell the two values of the last argument apart: false
    // selects and leaves the centre at At(10, 10), true goes to the buoy at 1:12,000.
    view_.SetViewState({.scale = 300'000, .centre = At(10, 10)});
    Picture();
    EXPECT_TRUE(manager_.SelectObjectInViews({}, id, false));
    ASSERT_TRUE(view_.SelectedObject());
    EXPECT_EQ(view_.SelectedObject()->Id(), buoy.Id());
    EXPECT_EQ(view_.GetViewState().centre, At(10, 10)) << "without redraw the view stays";
    EXPECT_TRUE(manager_.SelectObjectInViews(ViewId::kMain, id, true));
    EXPECT_EQ(view_.GetViewState(), (ViewPosition{.scale = 12'000, .centre = kBuoy}));

    // An empty text takes the highlight away quietly, a null one with a new picture when asked.
    Picture();
    // QString keeps the two apart although both are empty: isNull() is false for "" and true for
    // QString(). Turning one into the other on the way here would change whether the picture is
    // redrawn.
    EXPECT_TRUE(manager_.SelectObjectInViews({}, QStringLiteral(""), true));
    EXPECT_FALSE(view_.SelectedObject());
    EXPECT_FALSE(view_.IsDrawing());
    manager_.SelectObjectInViews({}, id, false);
    EXPECT_TRUE(manager_.SelectObjectInViews({}, QString(), true));
    EXPECT_FALSE(view_.SelectedObject());
    EXPECT_TRUE(view_.IsDrawing());

    // Naming no view means all that are attached. Once the last is detached, even a valid id gives
    // false.
    manager_.RemoveView(view_);
    EXPECT_FALSE(manager_.SelectObjectInViews({}, id, false)) << "no view attached";
}

TEST_F(SearchTest, ScalesOfTheChartsAtAPosition) {
    // A database without cells adds no level and must not upset the search through the others.
    manager_.AddDatabase(ChartDatabase::FromCells("Empty", {}));
    view_.SetScale(90'000);
    Picture();
    EXPECT_THAT(view_.GetScaleLevels(), ElementsAre(TMapViewScaleLevel{ScaleBand::kCoastal, 90'000},
                                                    TMapViewScaleLevel{ScaleBand::kHarbour, 12'000}));
    // With true the view takes the scale that is returned: it stood at 1:90,000, and the place
    // without a chart below gives the view's own scale as 12,000. Where no chart lies at the
    // position, the answer is 0.
    EXPECT_EQ(view_.RestoreViewState(true), 12'000);
    Picture();
    EXPECT_EQ(view_.GetChartScaleAt(At(25, 25)), 90'000) << "outside the picture, and not in the first database";
    EXPECT_EQ(view_.GetChartScaleAt(At(50, 50)), 12'000) << "no chart: the view's own";
    EXPECT_EQ(view_.RestoreViewState(true, At(50, 50)), 0);
    // This place is on the coast chart but outside the port chart, hence 90,000 and not 12,000.
    EXPECT_EQ(view_.ZoomPanelStep(At(0, 1.2)), 90'000);

    const PathDraft everywhere{{At(-60, -60), At(60, -60), At(60, 60), At(-60, 60)}};
    manager_.AddDatabase(ChartDatabase::FromCells(
        "World",
        {MakeCell("WORLD1", 3'000'000, {{ObjectClass::M_COVR, Primitive::kArea, {{CATCOV, "1"}}, {everywhere}}})}));
    // The world chart was added last and still comes first: levels run from the smallest scale to
    // the largest, not in the order of the databases.
    EXPECT_EQ(view_.GetScaleLevels(At(0, 0)).front(), (TMapViewScaleLevel{ScaleBand::kWorld, 3'000'000, true}));
    EXPECT_EQ(view_.GetScaleLevels(At(0, 0), true).size(), 2u);
}

// A console without a position opened between two far-apart waters, where no chart is: it opens on the larger
// group of cells, at a place that one of them covers.
TEST_F(SearchTest, TheChartsAreaIsTheLargestGroupOfCellsAtAPlaceThatOneCovers) {
    // Its south-west and north-east corners, in minutes as At() takes them.
    const auto cell = [](const char* name, double south, double west, double north, double east) {
        const PathDraft area{{At(south, west), At(south, east), At(north, east), At(north, west)}};
        // No chart of "Coast" has the scale 1:22,000, so an answer of 22,000 points to one of
        // these cells.
        return MakeCell(name, 22'000, {{ObjectClass::M_COVR, Primitive::kArea, {{CATCOV, "1"}}, {area}}});
    };
    const std::optional<ChartsArea> coast = view_.GetChartsArea();
    ASSERT_TRUE(coast);
    // Where the middle of the box is covered, that middle is the place given. The L below is the
    // other case.
    EXPECT_EQ(coast->covered, coast->box.Centre());

    // An L of three cells, 5 degrees away: the middle of its box is sea. Its corner joins its arms, which do not meet.
    const CellPtr foot = cell("FAR1", 300, 300, 302, 310);
    // FAR1 spans latitudes 300' to 302' and FAR3 308' to 310', so they do not touch. FAR2 spans
    // 300' to 310' and comes last, so a grouping that takes the cells in turn has to merge two
    // groups when it arrives.
    manager_.AddDatabase(
        ChartDatabase::FromCells("Far", {foot, cell("FAR3", 308, 300, 310, 302), cell("FAR2", 300, 300, 310, 302)}));
    const std::optional<ChartsArea> far = view_.GetChartsArea();
    ASSERT_TRUE(far);
    EXPECT_TRUE(far->box.Contains(At(309, 309)));
    EXPECT_FALSE(far->box.Contains(kBuoy));
    // The box's centre is 305', 305', which is in none of the three cells, hence the 0. It cannot
    // serve as the opening place, so the middle of FAR1 is given, where a chart at 1:22,000 lies.
    EXPECT_EQ(view_.RestoreViewState(true, far->box.Centre()), 0);
    EXPECT_EQ(far->covered, MiddleOfCoverage(foot->Info()));
    EXPECT_EQ(view_.RestoreViewState(true, far->covered), 22'000);
}

// A producer may give a cell a larger band than its scale bears: the best scale is still the largest, in any order.
TEST_F(SearchTest, TheBestScaleIsTheLargestWhateverTheBandsAndTheOrderOfTheCharts) {
    const PathDraft area{{At(39, 39), At(41, 39), At(41, 41), At(39, 41)}};
    const auto cell = [&area](const char* name, std::uint32_t scale, UsageBand usage) {
        return MakeCell(name, scale, {{ObjectClass::M_COVR, Primitive::kArea, {{CATCOV, "1"}}, {area}}}, usage);
    };
    // Choosing by band would give the harbour cell's 60,000. Keeping the first or the last cell
    // would give different answers for the two orders. Choosing by scale gives 22,000 in both.
    const CellPtr harbour = cell("NO5WIDE", 60'000, UsageBand::kHarbour);
    const CellPtr approach = cell("NO4CLOSE", 22'000, UsageBand::kApproach);
    const CellPtr coastal = cell("NO3COAST", 90'000, UsageBand::kCoastal);
    for (const auto& cells : {std::vector{harbour, approach, coastal}, std::vector{approach, coastal, harbour}}) {
        manager_.AddDatabase(ChartDatabase::FromCells("Bands", cells));
        EXPECT_EQ(view_.RestoreViewState(false, At(40, 40)), 22'000);
        // Removed so that the next pass tests its own order alone.
        manager_.RemoveBase("Bands");
    }
    // The larger band now sits in one database and the larger scale in a later one, so a search
    // that settled on "Wide" would give 60,000.
    manager_.AddDatabase(ChartDatabase::FromCells("Wide", {harbour}));
    manager_.AddDatabase(ChartDatabase::FromCells("Close", {approach}));
    EXPECT_EQ(view_.RestoreViewState(false, At(40, 40)), 22'000) << "across databases too";
}

TEST_F(SearchTest, AViewStateMayAskForTheScaleOfTheChartAtTheCentreItLeaves) {
    Picture();
    // Both special scales are read from the chart at the centre that the view still has, before
    // the new one is taken. The first call leaves the port and gets 12,000, the second leaves 10',
    // 10' and gets the coast's 90,000. The third repeats the second but starts from 0', 0', so it
    // gets 12,000.
    view_.SetViewState({.scale = 0, .centre = At(10, 10)});
    EXPECT_EQ(view_.GetViewState(), (ViewPosition{.scale = 12'000, .centre = At(10, 10)})) << "the port's, left behind";
    view_.SetViewState({.scale = MapView::kBestChartScale, .centre = At(0, 0)});
    EXPECT_EQ(view_.GetViewState(), (ViewPosition{.scale = 90'000, .centre = At(0, 0)})) << "the coast's, at 10' 10'";
    view_.SetViewState({.scale = MapView::kBestChartScale, .centre = At(0, 0)});
    EXPECT_EQ(view_.GetScale(), 12'000);

    // Where there is no chart, neither asks for the nearest scale of all.
    view_.SetViewState({.scale = 30'000, .centre = At(50, 50)});
    for (const double scale : {0.0, MapView::kBestChartScale}) {
        view_.SetViewState({.scale = scale, .centre = At(50, 50)});
        EXPECT_EQ(view_.GetScale(), 30'000) << scale;
    }
}

TEST_F(SearchTest, OverscaleIsToldForAPositionOrForTheWholePicture) {
    Picture();
    EXPECT_EQ(view_.ZoomTo(), ScaleFit::kTrueScale);
    EXPECT_EQ(view_.ZoomTo(At(50, 50)), ScaleFit::kUnderscale) << "no chart: neither over nor at its scale";
    // The second argument is the answer for a place without a chart; left out, it is kUnderscale.
    EXPECT_EQ(view_.ZoomTo(At(50, 50), ScaleFit::kOverscale), ScaleFit::kOverscale) << "the caller's answer";
    EXPECT_EQ(view_.ZoomTo(At(0, 1.2)), ScaleFit::kOverscale) << "the coast chart at 1:90,000";
    EXPECT_EQ(view_.ZoomToChart(), ScaleFit::kOverscale) << "the coast chart shows at the sides";
    // 1:100,000 is smaller than the coast's 1:90,000 and the port's 1:12,000, so neither chart is
    // enlarged any more.
    view_.SetScale(100'000);
    Picture();
    EXPECT_EQ(view_.ZoomToChart(), ScaleFit::kUnderscale);
}

TEST_F(SearchTest, TheLegendTellsOfEachChartInThePicture) {
    Picture();
    const auto legend = view_.UpdateChartLegend();
    ASSERT_EQ(legend.size(), 2u);
    // This refers into legend, which must stay unchanged while port is in use.
    const TMapLegendData& port = legend.front();
    EXPECT_EQ(port.data_set, "NO5PORT1.000");
    EXPECT_EQ(std::tuple(port.edition, port.update, port.scale), std::tuple(3, 2, 12'000u));
    EXPECT_EQ(port.depth_units, "Metres");
    EXPECT_EQ(port.quality, "Map centered in zone of confidence A1");
    EXPECT_EQ(port.SafetyContourText(), "40");
    EXPECT_TRUE(port.current && port.official);
    EXPECT_FALSE(legend.back().current);
    EXPECT_EQ(legend.back().SafetyContourText(), "none");

    const QImage plain = Picture();
    // A legend entry's coverage is an id that can be selected. Selecting the coast's changes the
    // picture's corner, where the coast chart shows, and leaves the square inside the port chart
    // pixel for pixel as it was in plain.
    ASSERT_TRUE(view_.SelectObjectByGuid(legend.back().coverage));
    const QRect in_port(300, 200, 50, 50), in_coast(0, 0, 50, 50);
    EXPECT_EQ(Picture().copy(in_port), plain.copy(in_port));
    EXPECT_NE(Picture().copy(in_coast), plain.copy(in_coast));
}

TEST_F(SearchTest, TheZoneOfConfidenceIsOwnShipsOnARotatedChart) {
    view_.SetAngle(180);
    Picture();
    // Given a position, the legend's quality speaks of the vessel's zone; without one, the test
    // above got the zone at the map's centre. At 180 degrees a place is drawn on the opposite side
    // of the centre, so a lookup that ignored the angle could read another zone.
    EXPECT_EQ(view_.UpdateChartLegend(kBuoy).front().quality, "Vessel in zone of confidence C");
    EXPECT_THAT(view_.UpdateChartLegend(At(20, 20)).front().quality.toStdString(), testing::StartsWith("zone of"));
}

TEST_F(SearchTest, LightsAreFoundOnceAndBeyondTheWindowButNamedOnlyInIt) {
    view_.SetDisplayCategory(DisplayCategory::kBase);
    Picture();
    EXPECT_EQ(view_.GetLights(2).lights.size(), 1u);

    // Without a reference position the factor 2 did not widen the search, and one light was found.
    // With it a second light beyond the window joins, but gets no name. Skerry is in both charts
    // and still counts once.
    view_.SetReferencePosition({At(0, 0)});
    const ChartLights found = view_.GetLights(2);
    ASSERT_EQ(found.lights.size(), 2u);
    EXPECT_EQ(found.lights.front().pixel, view_.GeoToPoint(kSkerryLight));
    ASSERT_EQ(found.names.size(), 1u);
    EXPECT_EQ(found.names.front().name, "Skerry");
}

TEST_F(SearchTest, ADenseSearchKeepsTheLightsInTheWindowAndStopsAtItsBound) {
    // Unnamed lights west of the window, within the search of twice its size, and a named one in its middle.
    const auto dense = [](int outside) {
        const PathDraft coverage{{At(-1, -2.5), At(1, -2.5), At(1, 2.5), At(-1, 2.5)}};
        std::vector<FeatureDraft> features{{ObjectClass::M_COVR, Primitive::kArea, {{CATCOV, "1"}}, {coverage}}};
        for (int light = 0; light < outside; ++light) {
            // The longitudes start at -1.9' and rise by 0.8 / outside: with 800 lights the step is
            // 0.001' and the last is at -1.101'. Multiplying by 0.8 first keeps the division from
            // being one of whole numbers.
            features.push_back(PointFeature(ObjectClass::LIGHTS, At(0.1, -1.9 + 0.8 * light / outside), {}));
        }
        // Added after all the others, so a search that stops at its bound among them does not come
        // to this one.
        features.push_back(PointFeature(ObjectClass::LIGHTS, At(0, 0), {{OBJNAM, "Middle"}, {LITCHR, "2"}}));
        return ChartDatabase::FromCells("Dense", {MakeCell("NO5DENSE", 12'000, std::move(features))});
    };
    view_.SetReferencePosition({At(0, 0)});
    const struct {
        int outside;
        std::size_t lights, names;
    } cases[] = {
        {800, 1, 1},     // past a list's worth, only the window's lights are kept
        {10'001, 0, 0},  // the bound is reached before the middle is
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.outside);
        // "Coast" goes so that its lights are not counted, and the "Dense" of the last pass goes
        // before the next is added. The results are not checked, since in each pass one of the two
        // is not loaded.
        manager_.RemoveBase("Coast");
        manager_.RemoveBase("Dense");
        manager_.AddDatabase(dense(each.outside));
        Picture();
        const ChartLights found = view_.GetLights(2);
        EXPECT_EQ(found.lights.size(), each.lights);
        EXPECT_EQ(found.names.size(), each.names);
    }
}

std::optional<LightRecord> Light(std::map<Attribute, std::string> attributes) {
    // The light is the only feature given, so At(0) is that light. An empty result means that
    // DescribeLight makes no record of it.
    const CellPtr cell =
        MakeCell("NO5LIGHT", 10'000, {PointFeature(ObjectClass::LIGHTS, At(0, 0), std::move(attributes))});
    return DescribeLight(cell->At(0));
}

TEST(Lights, Rhythms) {
    // The group alone can change both results: character 2 with period 10 gives 64 and 6 for
    // "(3)", but 16 and 9 for "(5)". An empty period is still passed as an attribute, with empty
    // text.
    const struct {
        const char *character, *group, *period;
        int pattern, period_class;
    } cases[] = {
        {"2", "(3)", "10", 64, 6},  {"2", "()", "2.5", 16, 0}, {"2", "(1)", "15", 16, 9}, {"2", "(5)", "10", 16, 9},
        {"2", "(2+1)", "6", 16, 9}, {"4", "(1)", "", 2, 8},    {"4", "(3)", "", 64, 6},   {"4", "(9)", "15", 128, 8},
        {"5", "(3)", "", 64, 3},    {"5", "(9)", "10", 1, 6},  {"7", "", "20", 1, 5},     {"8", "(2)", "8", 4, 5},
        {"12", "(U)", "15", 32, 8}, {"12", "(A)", "", 16, 8},  {"12", "(K)", "8", 16, 9}, {"25", "(6)", "15", 64, 8},
        {"1", "", "", 0, 9},        {"8", "", "6", 2, 4},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.character) + row.group + row.period);
        const auto light = Light({{LITCHR, row.character}, {SIGGRP, row.group}, {SIGPER, row.period}});
        EXPECT_EQ(light->pattern, row.pattern);
        EXPECT_EQ(light->period_class, row.period_class);
    }
}

TEST(Lights, SectorsRangeAndColour) {
    // Sector limits are turned round by 180 degrees and held in tenths: 45 becomes 225, so 2250;
    // 270 becomes 450, less a full turn 90, so 900. Range and height are in tenths too, 12.5 as
    // 125 and 31 as 310.
    const auto sector = Light({{SECTR1, "45"}, {SECTR2, "270"}, {COLOUR, "1,4"}, {VALNMR, "12.5"}, {HEIGHT, "31"}});
    EXPECT_EQ(std::pair(sector->sector_start, sector->sector_end), std::pair(2250, 900));
    EXPECT_EQ(sector->colour, LightColour::kGreen);
    EXPECT_EQ(sector->range, 125);
    EXPECT_EQ(sector->height, 310);

    // A range of 27 would be 270 in tenths and is held at 255. A light without sector attributes
    // has kNoSector as its limit, which is not the same as a limit of 0.
    const auto landfall = Light({{VALNMR, "27"}, {COLOUR, "13"}});
    EXPECT_EQ(landfall->range, 255);
    EXPECT_EQ(landfall->colour, LightColour::kNone);
    EXPECT_EQ(landfall->sector_end, LightRecord::kNoSector);
    EXPECT_FALSE(Light({{CATLIT, "8"}}));
}

TEST(ChartScalesTest, ACellsBandIsTheUsageItsProducerGaveIt) {
    // A known usage decides the band whatever the scale; the scale decides only for kUnknown. Thus
    // 1:80,000 is kApproach by its usage but kCoastal by its scale, and 1:1,587,870 is kOverview
    // or kWorld.
    const struct {
        std::uint32_t scale;
        UsageBand usage;
        ScaleBand band;
    } cases[] = {
        {80'000, UsageBand::kApproach, ScaleBand::kApproach},    {80'000, UsageBand::kUnknown, ScaleBand::kCoastal},
        {12'000, UsageBand::kHarbour, ScaleBand::kHarbour},      {22'000, UsageBand::kBerthing, ScaleBand::kPlan},
        {1'587'870, UsageBand::kOverview, ScaleBand::kOverview}, {1'587'870, UsageBand::kUnknown, ScaleBand::kWorld},
        {350'000, UsageBand::kGeneral, ScaleBand::kCrossing},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(BandOfCell(CellInfo{.scale = each.scale, .usage = each.usage}), each.band) << each.scale;
    }
}

}  // namespace
}  // namespace kestrova
