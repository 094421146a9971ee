/*
 * Feature drafts are compiled into small cells, and the tests check what comes back when a cell is
 * read, described in words, picked at a place or searched for by id. Most cells come from
 * Compiled(), which opens the compiled bytes directly, so writing and reading are tested together.
 * Where a file or the index matters, the bytes go through a temporary folder first. Tests share no
 * state, and a feature's index in the cell follows its place in the draft list.
 */
#include "chartengine/portrayal/text_rules.h"
#include "chartengine/query/object_description.h"
#include "chartengine/query/object_query.h"
#include "chartengine/store/database_folder.h"
#include "drafts.h"

namespace kestrova::drafts {
namespace {

using enum Attribute;
using enum ObjectClass;

TEST(CellTest, DescribesAttributesInWordsAndKeepsEmptyAndUnknownOnes) {
    const CellPtr cell = Compiled(
        "A", 1, {Point(BOYLAT, Deg(1, 1), {{COLOUR, "3,1"}, {HEIGHT, "2.5"}, {VALSOU, ""}, {Attribute{999}, "x"}})});
    // An empty value counts as given though it has no number; DRVAL1, which the draft never
    // mentions, is not there at all.
    EXPECT_TRUE(cell->At(0).Has(VALSOU));
    EXPECT_FALSE(cell->At(0).Number(VALSOU));
    EXPECT_FALSE(cell->At(0).Has(DRVAL1));
    QStringList lines;
    for (const auto& attribute : Describe({"", cell}).attributes) lines << attribute.name + ": " + attribute.value;
    EXPECT_EQ(lines.join('|'), "Colour: red, white|Height: 2.5 m|Value of sounding: unknown|Attribute 999: x");
}

TEST(CellTest, ABottomQualityGoesWithTheBottomTypeAtItsPlaceInTheList) {
    // The two lists are matched by position. In ",4" the first entry is empty, so 4 (broken) goes
    // with the second nature, 17 (shells), and the sand before it stays plain: "S.bkSh". The comma
    // that ends "10," leaves an empty entry, which adds nothing.
    const struct {
        const char* natures;
        const char* qualities;
        const char* described;
        const char* label;
    } cases[] = {
        {"4,17", ",4", "broken shells", "S.bkSh"},
        {"1,4", "6,1", "soft mud, fine sand", "soM.fS"},
        {"", "1", "fine", "f"},
        {"9", "10,", "hard rock", "hR"},
    };
    for (const auto& each : cases) {
        Attributes attributes{{NATQUA, each.qualities}};
        // Without natures the attribute is left out, not written empty, so the quality has to
        // stand alone as "fine".
        if (*each.natures != 0) attributes[NATSUR] = each.natures;
        const CellPtr cell = Compiled("A", 1, {Point(SBDARE, Deg(1, 1), attributes)});
        QString described;
        for (const auto& attribute : Describe({"", cell}).attributes) {
            if (attribute.code == NATQUA) described = attribute.value;
        }
        EXPECT_EQ(described, each.described) << each.qualities;
        EXPECT_EQ(FindTextRule("seabed")->compose(cell->At(0), DepthUnit::kMetres), each.label) << each.qualities;
    }
}

TEST(CellTest, AFileWrittenOverInPlaceLeavesTheOpenCellAsItWas) {
    std::vector<FeatureDraft> buoys;
    for (int index = 0; index < 300; ++index)
        buoys.push_back(Point(BOYLAT, Deg(1 + index * 0.001, 1), {{COLOUR, "3"}}));
    const TempFolder folder;
    const QString path = folder.Write("A.cell", CompileCell({.info = {.name = "A", .scale = 1}, .features = buoys}));
    const CellPtr cell = Cell::Open(path);
    ASSERT_TRUE(cell);

    // As a copy over it does: cut, then written from the start.
    QFile file(path);
    // Truncating keeps the same file and only empties it, so a cell that still read from the file
    // would lose its data here.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(100, '\x55'));
    // QFile buffers what is written; closing it puts the 100 bytes on disk before the path is
    // opened again below.
    file.close();

    // Both reads come after the overwriting, and index 299 is the last of the 300 buoys, so the
    // far end of the data is covered too.
    EXPECT_EQ(cell->FeaturesIn(GeoRect::World(), 1).size(), 300U);
    EXPECT_TRUE(cell->At(299).Has(COLOUR));
    EXPECT_FALSE(Cell::Open(path));
}

TEST(CellTest, KnowsWhereSCAMINHidesAllOfItsSoundingsAndAids) {
    // Makes one feature of `count` soundings, so a single SCAMIN governs them all. An empty string
    // gives the attribute without a value, which counts as having no limit.
    const auto soundings = [](int count, const char* scamin) {
        FeatureDraft cluster{SOUNDG, Primitive::kSoundings, {{SCAMIN, scamin}}};
        for (int i = 0; i < count; ++i) cluster.soundings.push_back({Deg(1 + i * 0.001, 1), 5});
        return cluster;
    };
    const auto buoy = [](const char* scamin) { return Point(BOYLAT, Deg(1, 1), {{SCAMIN, scamin}}); };
    // The expected figures are the largest SCAMIN of each group: 44999 comes from one sounding
    // against ten at 17999. UINT32_MAX stands for no limit, and 0 for a group with no members: the
    // landmark is neither sounding nor aid, so its 8000 appears in neither figure.
    const struct {
        std::vector<FeatureDraft> features;
        std::uint32_t soundings;
        std::uint32_t aids;
    } cases[] = {
        // The few that show longest count: until they go, the cell still has something to say there.
        {{soundings(10, "17999"), soundings(1, "44999"), buoy("29999"), buoy("21999")}, 44999, 29999},
        // One without SCAMIN shows at any scale.
        {{soundings(3, ""), soundings(2, "17999"), buoy("29999"), buoy(""), buoy("0")}, UINT32_MAX, UINT32_MAX},
        {{Point(LNDMRK, Deg(1, 1), {{SCAMIN, "8000"}})}, 0, 0},
    };
    for (const auto& each : cases) {
        const CellInfo info = Compiled("A", 12000, each.features)->Info();
        EXPECT_EQ(info.soundings_scamin, each.soundings);
        EXPECT_EQ(info.aids_scamin, each.aids);
    }

    // Kept in the index, which the quilt reads without opening the cells.
    const TempFolder folder;
    const QByteArray bytes = CompileCell({.info = {.name = "A", .scale = 12000}, .features = cases[0].features});
    {
        // The block ends the writer's life before the index is read.
        DatabaseWriter writer(folder.Path("D/"));
        ASSERT_TRUE(writer.Put(Cell::FromBytes(bytes)->Info(), bytes));
        ASSERT_TRUE(writer.Commit());
    }
    const std::vector<CellInfo> indexed = ReadDatabaseIndex(folder.Path("D/")).cells;
    ASSERT_EQ(indexed.size(), 1U);
    EXPECT_EQ(indexed[0].soundings_scamin, 44999U);
    EXPECT_EQ(indexed[0].aids_scamin, 29999U);
    // The limit itself still shows: at 1:44999 the last sounding is there, at 1:45000 it is gone.
    EXPECT_FALSE(indexed[0].HidesDepthsAt(44999));
    EXPECT_TRUE(indexed[0].HidesDepthsAt(45000));
}

TEST(CellTest, OnlySCAMINThatHidesBothSoundingsAndAidsEmptiesACell) {
    // A cell is emptied once the scale passes the larger of the two limits: with 17999 and 29999,
    // 1:22000 still shows aids and 1:30000 shows neither. A 0 drops that group from the
    // comparison, but two zeros never empty a cell.
    const struct {
        std::uint32_t soundings;
        std::uint32_t aids;
        double scale;
        bool emptied;
    } cases[] = {
        {17999, 29999, 17999, false},    {17999, 29999, 22000, false},  // The harbour's buoys and lights still show.
        {17999, 29999, 30000, true},     {29999, 17999, 22000, false},  // Its soundings do.
        {17999, 0, 22000, true},                                        // It has no aids.
        {0, 29999, 22000, false},        {0, 29999, 30000, true},
        {17999, UINT32_MAX, 1e7, false}, {0, 0, 1e7, false},  // SCAMIN says nothing of it.
    };
    for (const auto& each : cases) {
        const CellInfo info{.soundings_scamin = each.soundings, .aids_scamin = each.aids};
        EXPECT_EQ(info.IsEmptiedByScaminAt(each.scale), each.emptied)
            << each.soundings << ' ' << each.aids << " at 1:" << each.scale;
    }
}

TEST(CellTest, DatesAndSeasons) {
    // The last day of a period still counts. "2026" starts with that year, so the day before is
    // out. The season from "--1115" to "--03" runs across the new year, and a month without a day
    // lasts to its end, 31 March. A date that cannot be read sets no limit.
    const struct {
        Attributes attributes;
        QDate day;
        bool in_force;
    } cases[] = {{{{DATEND, "20250630"}}, {2025, 6, 30}, true},
                 {{{DATEND, "20250630"}}, {2025, 7, 1}, false},
                 {{{DATSTA, "2026"}}, {2025, 12, 31}, false},
                 {{{PERSTA, "--1115"}, {PEREND, "--03"}}, {2025, 3, 31}, true},
                 {{{PERSTA, "--1115"}, {PEREND, "--03"}}, {2025, 4, 1}, false},
                 {{{DATEND, "soon"}}, {2025, 4, 1}, true}};
    for (const auto& each : cases) {
        const CellPtr cell = Compiled("A", 1, {Point(BOYLAT, Deg(1, 1), each.attributes)});
        // The message dereferences begin(), so each case needs at least one attribute.
        EXPECT_EQ(cell->At(0).IsInForce(each.day, each.day), each.in_force) << each.attributes.begin()->second;
    }
}

TEST(CellTest, SafetyContourIsTheNextDeeperOne) {
    // Three strips side by side meet at longitudes 1 and 2. A safety depth of 5.0 is met by the
    // edge between 0 and 5; 5.1 has no contour of its own and moves on to the edge of the 10 m
    // water.
    const CellPtr cell =
        Compiled("A", 1, {Water(Box(0, 0, 1, 1), "0"), Water(Box(0, 1, 1, 2), "5"), Water(Box(0, 2, 1, 3), "10")});
    for (const auto& [safety, longitude] : {std::pair(5.0, 1), std::pair(5.1, 2)}) {
        const auto contour = cell->SafetyContour(safety, GeoRect::World());
        ASSERT_EQ(contour.size(), 1U);
        EXPECT_EQ(contour[0].path.points[0].La, deg2nrm(longitude));
    }
}

TEST(CellTest, ASoundingKeepsItsIdWhenItsClusterChangesAndIsFoundByIt) {
    FeatureDraft cluster{.object_class = SOUNDG, .kind = Primitive::kSoundings, .producer_id = 77};
    cluster.soundings = {{Deg(1, 1), 3}, {Deg(2, 2), 5.4F}};
    // The id is that of the second sounding. Erasing the first moves it to index 0, so an id built
    // on the index would no longer find it.
    const QString id = Compiled("A", 1, {cluster})->At(0).SoundingId(1).ToText();
    cluster.soundings.erase(cluster.soundings.begin());
    const auto database = ChartDatabase::FromCells("D", {Compiled("A", 1, {cluster}), Compiled("B", 1, {cluster})});
    const auto found = FindChartObject(*database, ChartObjectId::FromText(id).value());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->cell->Info().name, "A");
    // 5.4F widened to double is about 5.4000001, so this exact comparison needs the depth brought
    // back to its decimal value.
    EXPECT_EQ(found->Number(VALSOU), 5.4);
}

TEST(CellTest, PicksByShapeWithPointsFirstAndGivesTheLegendOfThePlace) {
    // The land is a triangle whose bounding box contains (3, 3) while its shape does not, so
    // LNDARE would turn up only if picking went by boxes. The wreck is drafted last but has to
    // come first.
    const CellPtr cell = Compiled("A", 1,
                                  {Water(Box(0, 0, 4, 4), "5"), Area(LNDARE, {Deg(0, 0), Deg(4, 0), Deg(0, 4)}),
                                   Area(M_QUAL, Box(0, 0, 1, 1), {{CATZOC, "3"}}), Point(WRECKS, Deg(3, 3))});
    std::vector<ObjectClass> classes;
    for (const auto& object : ObjectsInBox("", cell, GeoRect::At(Deg(3, 3)).Widened(9, 9)))
        classes.push_back(object.Class());
    EXPECT_THAT(classes, testing::ElementsAre(WRECKS, DEPARE));
    EXPECT_EQ(LegendAt(*cell, Deg(0.5, 0.5)).data_quality, "zone of confidence B");
    EXPECT_EQ(LegendAt(*cell, Deg(3, 3)).data_quality, "");
}

}  // namespace
}  // namespace kestrova::drafts
