/*
 * Each test builds cells, searches a polygon in them with a safety contour of 10 m, and compares
 * the classes found. Found() boils a result down to one sorted string, in which "" means a
 * completed search without finds and "failed" one that could not be completed. Most cases lay
 * water of 20 m around the feature under test, because places that no cell covers are reported as
 * UNSARE.
 */
#include "chartengine/query/danger_search.h"

#include "chartengine/query/object_description.h"
#include "chartengine/store/database_folder.h"
#include "drafts.h"

namespace kestrova::drafts {
namespace {

using enum Attribute;
using enum ObjectClass;

/// The classes found with a safety contour of 10 m, sorted; special areas in lower case.
QString Found(std::vector<CellPtr> cells, const std::vector<GeoPoint>& polygon) {
    const auto result = SearchDangers(ChartDatabases{ChartDatabase::FromCells("D", cells)}, polygon, {10});
    QStringList classes;
    for (const ChartDanger& danger : result.found) {
        classes << (danger.is_danger ? ClassAcronym(danger.object_class) : ClassAcronym(danger.object_class).toLower());
    }
    // Sorting makes the order of finds irrelevant, and puts dangers before special areas, since
    // capitals sort first. Repeats are kept, so a class reported twice would fail a test.
    classes.sort();
    return result.complete ? classes.join(' ') : "failed";
}

TEST(DangerSearchTest, WhatCounts) {
    const auto around = Box(1, 1, 3, 3);
    const GeoPoint middle = Deg(2, 2);
    // Water of exactly 10 m is deep enough, but a wreck at 10 m is still a danger, and an unknown
    // depth counts as one. A dredged area of 8 m is reported twice, as shallow water and as a
    // special area. Of the three soundings only the 10 m one counts: 11 m is deeper, and the 1 m
    // one lies outside the searched box.
    const std::pair<FeatureDraft, const char*> cases[] = {
        {Water(around, "9.9"), "DEPARE"},
        {Water(around, "10"), ""},
        {Water(around, ""), "DEPARE"},
        {Area(DRGARE, around, {{DRVAL1, "8"}}), "DEPARE drgare"},
        {Area(DRGARE, around, {{DRVAL1, "12"}}), "drgare"},
        {Area(TESARE, around), "tesare"},
        {Area(TESARE, around, {{RESTRN, "8"}}), "tesare"},
        {Area(FERYRT, around), "feryrt"},
        {Point(WRECKS, middle, {{VALSOU, "10"}}), "WRECKS"},
        {Point(WRECKS, middle, {{VALSOU, "10.1"}}), ""},
        {Point(UWTROC, middle, {{VALSOU, ""}, {SCAMIN, "1000"}}), "UWTROC"},
        {Point(LNDMRK, middle), "LNDMRK"},
        {Point(LIGHTS, middle), ""},
        {{.object_class = SOUNDG,
          .kind = Primitive::kSoundings,
          .soundings = {{middle, 10}, {middle, 11}, {Deg(1, 1), 1}}},
         "SOUNDG"}};
    for (const auto& [feature, expected] : cases) {
        EXPECT_EQ(Found({Compiled("A", 1, {Water(Box(0, 0, 4, 4), "20"), feature})}, Box(1.9, 1.9, 2.1, 2.1)),
                  expected);
    }
}

TEST(DangerSearchTest, ConcaveFlatAndSelfCrossingPolygons) {
    const CellPtr cell = Compiled("A", 1, {Water(Box(0, 0, 4, 4), "20"), Area(LNDARE, Box(1.9, 1.9, 2.1, 2.1))});
    // A chevron with its notch at (1, 2): the land lies in the notch, inside the polygon's
    // bounding box but outside the polygon.
    EXPECT_EQ(Found({cell}, {Deg(3, 1), Deg(1, 2), Deg(3, 3), Deg(0.5, 2)}), "");
    // A line there and back has no area, yet it crosses the land. The bow tie and the single point
    // below must find it too.
    EXPECT_EQ(Found({cell}, {Deg(2, 1), Deg(2, 3), Deg(2, 1)}), "LNDARE");
    EXPECT_EQ(Found({cell}, {Deg(1, 1.5), Deg(3, 1.5), Deg(1, 3.9), Deg(3, 3.9)}), "LNDARE");
    EXPECT_EQ(Found({cell}, {Deg(2, 2)}), "LNDARE");
    EXPECT_EQ(Found({cell}, {}), "failed");
}

TEST(DangerSearchTest, EachPlaceIsSearchedInItsBestCell) {
    const CellPtr coarse = Compiled("COARSE", 90000, {Area(LNDARE, Box(0, 0, 4, 4))});
    const CellPtr west = Compiled("WEST", 12000, {Water(Box(1, 1, 2, 2), "20")});
    const CellPtr east = Compiled("EAST", 12000, {Water(Box(1, 2.000001, 2, 3), "20")});
    EXPECT_EQ(Found({coarse, west, east}, Box(1.4, 1.5, 1.6, 2.5)), "") << "a slit of 11 cm is no gap";
    // The box reaches 0.0001 degrees past the western cell, and that strip is searched in the
    // coarse one, which is all land.
    EXPECT_EQ(Found({coarse, west}, Box(1.4, 1.5, 1.6, 2.0001)), "LNDARE");
    EXPECT_EQ(Found({west}, Box(1.4, 1.5, 1.6, 2.0001)), "UNSARE");
    EXPECT_EQ(Found({}, Box(1, 1, 2, 2)), "UNSARE");
}

TEST(DangerSearchTest, Across180Degrees) {
    const CellPtr west = Compiled("W", 1, {Water(Box(50, 179, 51, 180), "20"), Point(WRECKS, Deg(50.5, 179.9))});
    const CellPtr east = Compiled("E", 1, {Water(Box(50, -180, 51, -179), "20"), Point(UWTROC, Deg(50.5, -179.9))});
    // From 179.8 to -179.8 is 0.4 degrees across the date line, not 359.6 the other way round. The
    // second box starts at -179.95 and leaves the wreck at 179.9 outside.
    EXPECT_EQ(Found({west, east}, Box(50.4, 179.8, 50.6, -179.8)), "UWTROC WRECKS");
    EXPECT_EQ(Found({west, east}, Box(50.4, -179.95, 50.6, -179.8)), "UWTROC");
}

TEST(DangerSearchTest, ALongLegFollowsItsRhumbLine) {
    // From 50 N to 70 N the rhumb line is at 61.567 N when it has made good half its longitude.
    const CellPtr cell = Compiled(
        "A", 1, {Water(Box(40, -9, 75, 49), "20"), Point(WRECKS, Deg(61.567, 20)), Point(UWTROC, Deg(60, 20))});
    // The polygon is a band 0.2 degrees high along the leg. The rock at 60 N is on the line that
    // is straight in latitude and longitude, so it would be found if the sides were drawn that
    // way.
    EXPECT_EQ(Found({cell}, {Deg(49.9, 0), Deg(50.1, 0), Deg(70.1, 40), Deg(69.9, 40)}), "WRECKS");
}

TEST(DangerSearchTest, ADamagedCellFailsTheSearch) {
    const TempFolder temp;
    DatabaseWriter writer(temp.Path() + "/D/");
    // The index entry is that of a good cell and only the data is rubbish, so the damage shows
    // when the cell is opened. An empty result would then be misleading, hence complete has to be
    // false.
    ASSERT_TRUE(writer.Put(Compiled("A", 1, {Water(Box(0, 0, 4, 4), "20")})->Info(), "rubbish") && writer.Commit());
    EXPECT_FALSE(SearchDangers(ChartDatabases{ChartDatabase::Open(temp.Path("D"))}, Box(1, 1, 2, 2), {10}).complete);
}

}  // namespace
}  // namespace kestrova::drafts
