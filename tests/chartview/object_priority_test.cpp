// The object priority table of a chart database: for each object class and geometry, its display level (0 base,
// 1 standard, 2 other) and its priority in drawing and searching, with the two short indexes that the light and
// depth searches go by. The engine draws and finds the objects of S-57 cells by their S-52 portrayal, and those
// searches by their own rules. These tests hold the table beside what the engine does, row by row: each place where
// the two part is listed here, so that a change on either side shows.
#include <QRegularExpression>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "chartengine/portrayal/visibility.h"
#include "chartengine/query/object_query.h"
#include "chartview/scene.h"

namespace kestrova {
namespace {

using enum ObjectClass;

enum class Geometry { kPoint, kLine, kArea, kSoundings };

struct Entry {
    int code = 0;
    Geometry geometry{};
    int level = 0;
    int priority = 0;
};

/// Class codes, then the entries of each geometry that the classes have, "level/priority"; "none" adds nothing.
constexpr char kTable[] = R"(
53355: Line 0/24, Area 0/24
1, 31 to 32, 37, 50, 54, 60, 63, 69, 135: Area 2/2
2: Point 2/24, Area 1/2
3: Point 1/25, Area 1/5
4: Point 1/26, Area 1/3
5 to 9, 14 to 19, 76 to 77: Point 0/28
10: Point 2/23, Line 2/15, Area 2/3
11: Point 0/18, Line 0/18, Area 0/9
12, 83, 97, 120, 125: Point 1/24, Area 1/4
13, 119: Point 1/23, Area 1/3
20, 56, 100: Area 1/3
21, 93: Line 0/18
22, 52: Line 1/13
23: Line 0/12, Area 0/2
24, 70, 115, 131, 400 to 402: none
25, 27, 48, 73, 92: Point 1/24, Area 1/3
26: Line 1/15, Area 1/5
28, 64: Point 2/24, Area 2/4
29, 44, 111: Point 2/27
30, 146: Line 0/17
33, 105, 130: Point 2/24
34: Line 0/18, Area 0/8
35: Point 2/24, Area 1/4
36, 102: Point 2/25
38: Point 0/26, Line 0/16, Area 0/3
39, 123 to 124: Point 1/27
40, 108: Line 0/16
41: Area 0/7
42, 310: Line 0/13, Area 0/1
43: Line 0/15
45, 79: Area 0/2
46, 300 to 304, 306 to 307, 309, 311 to 312: Area 0/1
47: Area 2/4
49, 53: Line 1/14, Area 1/3
51, 88, 133 to 134: Area 1/4
55, 78, 81: Point 2/24, Line 2/14, Area 2/4
57, 95: Line 0/15, Area 0/5
58, 101, 103, 113, 144: Point 1/26
59: Point 1/24, Line 2/14, Area 1/4
61: Point 2/28, Line 0/18, Area 0/8
62: Point 2/25, Area 2/5
65, 80, 87: Point 0/25, Area 0/5
66: Area 0/3
67: Point 1/24, Area 0/3
68: Area 0/5
71: Point 0/24, Line 0/18, Area 0/1
72: Point 2/24, Line 2/14
74, 118, 151: Point 1/24, Line 1/14, Area 1/4
75: Point 1/28
82: Point 1/24, Line 1/14, Area 1/3
84: Point 0/26, Line 0/16, Area 0/6
85: Line 1/14
86: Point 0/24, Line 0/14, Area 0/4
89, 145: Line 0/14
90: Point 0/25
91: Point 1/26, Area 1/4
94: Line 2/16
96: Point 0/25, Area 0/4
98: Point 0/28, Area 0/8
99: Line 1/16
104: Point 0/26, Line 0/16
106, 501: Line 2/14
107, 155: Line 2/13, Area 2/3
109: Line 1/16, Area 1/7
110, 159: Point 0/24, Area 0/4
112: Area 1/5
114: Line 2/12, Area 2/2
116: Line 2/14, Area 2/4
117: Point 2/26, Line 2/16, Area 1/5
121: Point 2/24, Line 2/14, Area 2/3
122: Point 0/28, Line 0/17, Area 0/7
126: Point 1/23, Line 1/14
127, 158: Point 2/23, Area 2/3
128: Point 2/4, Area 2/4
129: 3DPoints 0/20
132: Line 2/13
136 to 142, 160: Point 2/24, Area 2/2
143: Line 2/13, Area 2/10
147, 149: Area 0/6
148: Area 0/17
150, 152: Area 0/4
153: Point 0/24
154: Area 0/0
156: Point 2/23, Line 2/14, Area 2/4
157: Point 2/23, Line 2/13
305: Point 0/24, Area 0/1
308: Area 2/1
500: Area 2/14
502 to 503: Point 2/28
504: Point 2/28, Line 2/28
)";

/// The index of the light searches, and that of the depths handed to the 3D programs: class, geometry, priority.
const Entry kLightIndex[] = {{75, Geometry::kPoint, 0, 1}, {53355, Geometry::kArea, 0, 1}};
const Entry kDepthIndex[] = {
    {30, Geometry::kLine, 0, 8},       {43, Geometry::kLine, 0, 7},   {86, Geometry::kLine, 0, 6},
    {129, Geometry::kSoundings, 0, 5}, {129, Geometry::kPoint, 0, 4}, {153, Geometry::kPoint, 0, 3},
    {86, Geometry::kPoint, 0, 2},      {159, Geometry::kPoint, 0, 1}, {53355, Geometry::kArea, 0, 9}};

/// Where the engine's display category differs from the table's level; none: only a class switch shows it.
struct Difference {
    int code;
    Geometry geometry;
    int table;
    std::optional<int> engine;

    bool operator==(const Difference&) const = default;
};

const Difference kDifferences[] = {
    // Aids to navigation: S-52 shows beacons, buoys, light floats and light vessels in the standard display.
    {5, Geometry::kPoint, 0, 1},
    {6, Geometry::kPoint, 0, 1},
    {7, Geometry::kPoint, 0, 1},
    {8, Geometry::kPoint, 0, 1},
    {9, Geometry::kPoint, 0, 1},
    {14, Geometry::kPoint, 0, 1},
    {15, Geometry::kPoint, 0, 1},
    {16, Geometry::kPoint, 0, 1},
    {17, Geometry::kPoint, 0, 1},
    {18, Geometry::kPoint, 0, 1},
    {19, Geometry::kPoint, 0, 1},
    {76, Geometry::kPoint, 0, 1},
    {77, Geometry::kPoint, 0, 1},
    // Obstructions, rocks and wrecks: standard. One that is shoaler than the safety contour where deeper water lies
    // around it is raised to the display base, and wherever soundings are shown, these are too.
    {86, Geometry::kPoint, 0, 1},
    {86, Geometry::kLine, 0, 1},
    {86, Geometry::kArea, 0, 1},
    {153, Geometry::kPoint, 0, 1},
    {159, Geometry::kPoint, 0, 1},
    {159, Geometry::kArea, 0, 1},
    // Depths: every contour and sounding is standard; only the safety contour belongs to the display base.
    {43, Geometry::kLine, 0, 1},
    {129, Geometry::kSoundings, 0, 1},
    // Routeing measures and traffic separation: standard in S-52.
    {40, Geometry::kLine, 0, 1},
    {41, Geometry::kArea, 0, 1},
    {96, Geometry::kPoint, 0, 1},
    {96, Geometry::kArea, 0, 1},
    {108, Geometry::kLine, 0, 1},
    {110, Geometry::kPoint, 0, 1},
    {110, Geometry::kArea, 0, 1},
    {145, Geometry::kLine, 0, 1},
    {146, Geometry::kLine, 0, 1},
    {147, Geometry::kArea, 0, 1},
    {148, Geometry::kArea, 0, 1},
    {149, Geometry::kArea, 0, 1},
    {150, Geometry::kArea, 0, 1},
    {152, Geometry::kArea, 0, 1},
    // Other standard objects that the table puts into the display base.
    {38, Geometry::kPoint, 0, 1},
    {67, Geometry::kArea, 0, 1},
    {68, Geometry::kArea, 0, 1},
    {80, Geometry::kPoint, 0, 1},
    {104, Geometry::kPoint, 0, 1},
    {104, Geometry::kLine, 0, 1},
    // Standard in S-52 where the table has them among the others, and the reverse.
    {2, Geometry::kPoint, 2, 1},
    {35, Geometry::kPoint, 2, 1},
    {59, Geometry::kLine, 2, 1},
    {61, Geometry::kPoint, 2, 1},
    {69, Geometry::kArea, 2, 1},
    {114, Geometry::kArea, 2, 1},
    {117, Geometry::kPoint, 2, 1},
    {117, Geometry::kLine, 2, 1},
    {504, Geometry::kLine, 2, 1},
    {12, Geometry::kPoint, 1, 2},
    {12, Geometry::kArea, 1, 2},
    {22, Geometry::kLine, 1, 2},
    {52, Geometry::kLine, 1, 2},
    {125, Geometry::kPoint, 1, 2},
    {125, Geometry::kArea, 1, 2},
    // Meta objects are not drawn unless their class is switched on; the legend and the searches tell of them.
    {300, Geometry::kArea, 0, std::nullopt},
    {301, Geometry::kArea, 0, std::nullopt},
    {302, Geometry::kArea, 0, std::nullopt},
    {303, Geometry::kArea, 0, std::nullopt},
    {304, Geometry::kArea, 0, std::nullopt},
    {305, Geometry::kPoint, 0, std::nullopt},
    {305, Geometry::kArea, 0, std::nullopt},
    {306, Geometry::kArea, 0, std::nullopt},
    {307, Geometry::kArea, 0, std::nullopt},
    {308, Geometry::kArea, 2, std::nullopt},
    {309, Geometry::kArea, 0, std::nullopt},
    {310, Geometry::kLine, 0, std::nullopt},
    {310, Geometry::kArea, 0, std::nullopt},
    {311, Geometry::kArea, 0, std::nullopt},
    {312, Geometry::kArea, 0, std::nullopt},
    // The engine's seamless coverage is no S-57 class: drawn as an unknown object, in the standard display.
    {53355, Geometry::kLine, 0, 1},
    {53355, Geometry::kArea, 0, 1},
};

std::ostream& operator<<(std::ostream& out, const Difference& difference) {
    constexpr const char* kNames[] = {"Point", "Line", "Area", "3DPoints"};
    out << difference.code << ' ' << kNames[static_cast<int>(difference.geometry)] << ' ' << difference.table << '/';
    return difference.engine ? out << *difference.engine : out << "none";
}

struct Table {
    std::vector<Entry> entries;
    std::vector<int> classes;   ///< Every class of the table, also those that add nothing.
    std::vector<int> left_out;  ///< Those.
};

Table BuiltInTable() {
    static const std::map<QString, Geometry> kGeometries{{"Point", Geometry::kPoint},
                                                         {"Line", Geometry::kLine},
                                                         {"Area", Geometry::kArea},
                                                         {"3DPoints", Geometry::kSoundings}};
    Table table;
    for (const QString& row : QString(kTable).split('\n', Qt::SkipEmptyParts)) {
        const QStringList halves = row.split(": ");
        std::vector<int> codes;
        for (const QString& range : halves[0].split(", ")) {
            const QStringList ends = range.split(" to ");
            for (int code = ends.front().toInt(); code <= ends.back().toInt(); ++code) codes.push_back(code);
        }
        table.classes.insert(table.classes.end(), codes.begin(), codes.end());
        if (halves[1] == "none") {
            table.left_out.insert(table.left_out.end(), codes.begin(), codes.end());
            continue;
        }
        for (const QString& each : halves[1].split(", ")) {
            const QRegularExpressionMatch match = QRegularExpression(R"(^(\w+) (\d)/(\d+)$)").match(each);
            EXPECT_TRUE(match.hasMatch()) << each.toStdString();
            for (const int code : codes) {
                table.entries.push_back(
                    {code, kGeometries.at(match.captured(1)), match.captured(2).toInt(), match.captured(3).toInt()});
            }
        }
    }
    return table;
}

/// Within a few metres of the port's middle, each at a place of its own.
GeoPoint PlaceOf(std::size_t index) {
    return At(0.002 * static_cast<double>(index % 20) - 0.02, 0.002 * static_cast<double>(index / 20) - 0.02);
}

FeatureDraft FeatureOf(const Entry& entry, std::size_t index, std::map<Attribute, std::string> attributes = {}) {
    const GeoPoint place = PlaceOf(index);
    const GeoPoint north{place.La, place.Fi + 1000};
    const GeoPoint north_east{place.La + 1600, place.Fi + 1000};
    attributes[Attribute::OBJNAM] = std::to_string(index);
    const ObjectClass object_class{static_cast<std::uint16_t>(entry.code)};
    switch (entry.geometry) {
        case Geometry::kPoint: return PointFeature(object_class, place, std::move(attributes));
        case Geometry::kLine:
            return {object_class, Primitive::kLine, std::move(attributes), {PathDraft{{place, north}}}};
        case Geometry::kArea:
            return {object_class,
                    Primitive::kArea,
                    std::move(attributes),
                    {PathDraft{{place, north, north_east, {north_east.La, place.Fi}}}}};
        case Geometry::kSoundings: {
            FeatureDraft soundings{object_class, Primitive::kSoundings, std::move(attributes)};
            soundings.soundings = {{place, 12.5F}};
            return soundings;
        }
    }
    return {};
}

/// One object of every entry, told apart by its name, which is its place in the list.
std::map<std::size_t, Feature> ByEntry(const CellPtr& cell) {
    std::map<std::size_t, Feature> features;
    for (const Feature& feature : cell->FeaturesIn(GeoRect::World())) {
        if (feature.Has(Attribute::OBJNAM)) features.emplace(feature.Text(Attribute::OBJNAM).toUInt(), feature);
    }
    return features;
}

/// The lowest display category in which the engine shows such an object, as a level; none when only a class switch
/// brings it up.
std::optional<int> EngineLevel(const Feature& feature) {
    for (const DisplayCategory category : {DisplayCategory::kBase, DisplayCategory::kStandard, DisplayCategory::kAll}) {
        DrawSettings settings = DefaultDrawSettings(Presentation::kS52, PaletteIndex::kDay, category);
        settings.hidden_classes.clear();
        settings.shown_classes.clear();
        if (IsObjectShown(feature, settings, feature.Owner().Info().scale)) return static_cast<int>(category);
    }
    return std::nullopt;
}

class ObjectPriorityTest : public ChartViewTest {
protected:
    Table table_ = BuiltInTable();
};

TEST_F(ObjectPriorityTest, EveryRowAgainstTheEnginesDisplayCategoriesAndTheDisplayBaseHolds) {
    EXPECT_EQ(table_.classes.size(), 182U);
    EXPECT_EQ(std::set(table_.classes.begin(), table_.classes.end()).size(), 182U);
    std::vector<FeatureDraft> drafts;
    for (std::size_t i = 0; i < table_.entries.size(); ++i) drafts.push_back(FeatureOf(table_.entries[i], i));
    const CellPtr cell = MakeCell("NO5TABLE", 12000, std::move(drafts));
    const std::map<std::size_t, Feature> features = ByEntry(cell);
    ASSERT_EQ(features.size(), table_.entries.size());

    std::vector<Difference> found;
    for (std::size_t i = 0; i < table_.entries.size(); ++i) {
        const Entry& entry = table_.entries[i];
        const std::optional<int> engine = EngineLevel(features.at(i));
        if (engine != entry.level) found.push_back({entry.code, entry.geometry, entry.level, engine});
        // No row of the table takes an object out of S-52's display base.
        EXPECT_FALSE(engine == 0 && entry.level > 0) << Difference{entry.code, entry.geometry, entry.level, engine};
    }
    EXPECT_THAT(found, testing::UnorderedElementsAreArray(kDifferences));
}

TEST_F(ObjectPriorityTest, TheClassesThatTheTableLeavesOutTheEngineDrawsAmongTheOthersOrNotAtAll) {
    // Canal banks, lake shores and river banks are lines and areas, squares points and areas; collections, which
    // have no geometry of their own, are tried as points.
    using G = Geometry;
    const std::map<int, std::vector<Geometry>> kinds{{24, {G::kLine, G::kArea}},  {70, {G::kLine, G::kArea}},
                                                     {115, {G::kLine, G::kArea}}, {131, {G::kPoint, G::kArea}},
                                                     {400, {G::kPoint}},          {401, {G::kPoint}},
                                                     {402, {G::kPoint}}};
    std::vector<Entry> entries;
    for (const int code : table_.left_out) {
        for (const Geometry geometry : kinds.at(code)) entries.push_back({code, geometry, 0, 0});
    }
    std::vector<FeatureDraft> drafts;
    for (std::size_t i = 0; i < entries.size(); ++i) drafts.push_back(FeatureOf(entries[i], i));
    const CellPtr cell = MakeCell("NO5TABLE", 12000, std::move(drafts));
    const std::map<std::size_t, Feature> features = ByEntry(cell);
    ASSERT_EQ(features.size(), entries.size());
    std::map<std::pair<int, Geometry>, std::optional<int>> levels;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::optional<int> level = EngineLevel(features.at(i));
        if (level) levels[{entries[i].code, entries[i].geometry}] = level;
    }
    const std::map<std::pair<int, Geometry>, std::optional<int>> expected{
        {{24, G::kLine}, 2},  {{24, G::kArea}, 2},  {{70, G::kLine}, 2},   {{70, G::kArea}, 2},
        {{115, G::kLine}, 2}, {{115, G::kArea}, 2}, {{131, G::kPoint}, 2}, {{131, G::kArea}, 2}};
    EXPECT_EQ(levels, expected);
}

TEST_F(ObjectPriorityTest, SearchesGivePointsThenLinesThenAreasAsTheTablesPrioritiesDoButForSevenEntries) {
    std::vector<FeatureDraft> drafts;
    for (std::size_t i = 0; i < table_.entries.size(); ++i) drafts.push_back(FeatureOf(table_.entries[i], i));
    const CellPtr cell = MakeCell("NO5TABLE", 12000, std::move(drafts));

    // The engine's picking order, by kind (a single sounding counts as a point), and within a kind the smaller first.
    const auto rank = [](Primitive kind) { return kind == Primitive::kArea ? 2 : kind == Primitive::kLine ? 1 : 0; };
    std::vector<int> ranks;
    for (const ChartObject& object : ObjectsInBox("T", cell, GeoRect::World())) ranks.push_back(rank(object.Kind()));
    EXPECT_TRUE(std::ranges::is_sorted(ranks));
    EXPECT_EQ(ranks.size(), table_.entries.size());

    // The table's priorities keep to bands by geometry, points highest, but for these: a bridge that is a point, small
    // craft facilities, the traffic lanes, the cartographic areas and texts, and the seamless coverage.
    std::vector<std::pair<int, Geometry>> outside;
    for (const Entry& entry : table_.entries) {
        const bool in_band = entry.geometry == Geometry::kArea    ? entry.priority <= 10
                             : entry.geometry == Geometry::kLine  ? entry.priority >= 12 && entry.priority <= 18
                             : entry.geometry == Geometry::kPoint ? entry.priority >= 23
                                                                  : entry.priority == 20;
        if (!in_band) outside.emplace_back(entry.code, entry.geometry);
    }
    EXPECT_THAT(outside,
                testing::UnorderedElementsAre(std::pair(11, Geometry::kPoint), std::pair(53355, Geometry::kLine),
                                              std::pair(53355, Geometry::kArea), std::pair(128, Geometry::kPoint),
                                              std::pair(148, Geometry::kArea), std::pair(500, Geometry::kArea),
                                              std::pair(504, Geometry::kLine)));
}

TEST_F(ObjectPriorityTest, TheLightAndDepthSearchesTakeWhatTheirIndexesHold) {
    // Every entry of the table, with the depths that the 3D programs need, and a sounding that is a single point.
    std::vector<Entry> entries = table_.entries;
    entries.push_back({129, Geometry::kPoint, 0, 0});
    std::vector<FeatureDraft> drafts{{M_COVR,
                                      Primitive::kArea,
                                      {{Attribute::CATCOV, "1"}},
                                      {PathDraft{{At(-1, -1), At(1, -1), At(1, 1), At(-1, 1)}}}}};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        drafts.push_back(
            FeatureOf(entries[i], i, {{Attribute::VALSOU, "3"}, {Attribute::VALDCO, "5"}, {Attribute::CATCOV, "2"}}));
    }
    const CellPtr cell = MakeCell("NO5TABLE", 12000, std::move(drafts));
    const std::map<std::size_t, Feature> features = ByEntry(cell);
    const auto entry_of = [&](const Feature& feature) {
        const Entry& entry = entries.at(feature.Text(Attribute::OBJNAM).toUInt());
        return std::pair(entry.code, entry.geometry);
    };
    const auto index_of = [](std::span<const Entry> index, std::set<std::pair<int, Geometry>> without) {
        std::set<std::pair<int, Geometry>> pairs;
        for (const Entry& entry : index) pairs.emplace(entry.code, entry.geometry);
        for (const auto& each : without) pairs.erase(each);
        return pairs;
    };
    // The seamless coverage is the engine's own class, of no S-57 cell.
    const std::pair kSeamless(53355, Geometry::kArea);

    std::set<std::pair<int, Geometry>> lights;
    for (const ChartObject& light : LightsInBox("T", cell, GeoRect::World()))
        lights.insert(entry_of(light.GetFeature()));
    EXPECT_EQ(lights, index_of(kLightIndex, {kSeamless}));

    manager_.RemoveBase("Coast");
    manager_.AddDatabase(ChartDatabase::FromCells("Table", {cell}));
    view_.Invalidate();
    Picture();
    std::vector<TMap3DPoint> points;
    ASSERT_TRUE(view_.GetDepthPoints3D(0, 1, points, true));
    std::map<std::pair<int, int>, std::size_t> by_place;
    for (const auto& [index, feature] : features) {
        if (feature.Kind() == Primitive::kPoint) by_place[{feature.Position().La, feature.Position().Fi}] = index;
        for (const GeoPath& part : feature.Parts()) {
            for (const GeoPoint point : part.points) by_place[{point.La, point.Fi}] = index;
        }
        for (const Sounding& sounding : feature.Soundings())
            by_place[{sounding.position.La, sounding.position.Fi}] = index;
    }
    std::set<std::pair<int, Geometry>> depths;
    for (const TMap3DPoint& point : points) {
        ASSERT_TRUE(by_place.contains({point.x, point.y}));
        depths.insert(entry_of(features.at(by_place.at({point.x, point.y}))));
    }
    EXPECT_EQ(depths, index_of(kDepthIndex, {kSeamless}));
}

}  // namespace
}  // namespace kestrova
