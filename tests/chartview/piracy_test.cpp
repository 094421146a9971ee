/*
 * Follows piracy incidents from an S-57 cell to the console: what a database offers, how one
 * incident is read, which ones the filter lets through, and that the chart picture leaves them
 * out. The fixture's tests share one demo chart installed on disk and go through manager_, which
 * has incidents to give only while the demo is added. The other tests build a small cell in memory
 * and call the reader, the filter or the visibility rule directly.
 */
#include <QTimeZone>

#include "chart_fixture.h"
#include "chartengine/portrayal/visibility.h"
#include "chartview/piracy_filter.h"
#include "chartview/supplementary_index.h"
#include "chartview/view_display.h"
#include "demochart/demo_chart.h"
#include "demochart/piracy_cell.h"

namespace kestrova {
namespace {

// Keeps the order of the cells and of the features within each; the tests pick incidents by
// position, so they depend on it.
std::vector<ChartObjectId> IncidentIds(const ChartDatabase& database) {
    std::vector<ChartObjectId> ids;
    for (std::size_t i = 0; i < database.Cells().size(); ++i) {
        for (const Feature& feature : database.OpenCell(i)->FeaturesOf(static_cast<ObjectClass>(kPiracyIncidentClass)))
            ids.push_back(feature.Id());
    }
    return ids;
}

/// The demo chart, installed from its S-57 files as an operator would.
class DemoPiracyTest : public ChartViewTest {
protected:
    // GoogleTest calls this once, before it constructs the first fixture, so the constructor can
    // use home and the installation is not repeated.
    static void SetUpTestSuite() {
        home = std::make_unique<TempFolder>();
        ASSERT_TRUE(WriteDemoChart(home->Path("enc")));
        ASSERT_TRUE(ChartLibrary(home->Path("Charts")).Install("Demo", {home->Path("enc")}).Succeeded());
    }
    static void TearDownTestSuite() { home.reset(); }

    // Leaves adding the chart to each test, so that one can look at manager_ beforehand. Fatal
    // assertions cannot stand in a constructor, so a null demo_ is caught in the test body.
    DemoPiracyTest() {
        manager_.RemoveBase("Coast");
        demo_ = ChartLibrary(home->Path("Charts")).Open("Demo");
    }

    static inline std::unique_ptr<TempFolder> home;
    ChartDatabasePtr demo_;
};

TEST_F(DemoPiracyTest, TheDemoOffersItsIncidentsAndTheirNote) {
    ASSERT_TRUE(demo_ && manager_.AddDatabase(demo_));
    EXPECT_TRUE(manager_.IsSupplementaryDataOn("Demo", kPiracyDataCode));
    EXPECT_TRUE(manager_.PiracyOverlay());
    EXPECT_TRUE(manager_.PiracyInfoText().startsWith("DEMO CHART - NOT FOR NAVIGATION|"));

    std::vector<ChartObjectId> ids = IncidentIds(*demo_);
    ASSERT_EQ(ids.size(), 5u);
    ids.push_back(ChartObjectId{});  // no such object: left out
    const auto incidents = manager_.GetPiracyIncidents(ids);
    ASSERT_TRUE(incidents);
    ASSERT_EQ(incidents->size(), 5u);
    const TMapPiracy& first = incidents->front();
    EXPECT_EQ(first.type, 6);
    // The demo's first incident carries the day of the run, so only the time of day is a fixed
    // value.
    EXPECT_EQ(first.date, QDateTime(QDate::currentDate(), QTime(14, 35), QTimeZone::utc()));
    EXPECT_EQ(first.text1, "Nordic Tern");
    EXPECT_EQ(first.text2, "Bulk carrier");
    EXPECT_EQ(first.text3, "Norway");
    EXPECT_EQ(first.text4, "Demo reporting centre");
    EXPECT_TRUE(first.information.startsWith("Two skiffs"));
    EXPECT_NE(first.position, GeoPoint{});
    EXPECT_EQ(incidents->at(1).date.time(), QTime(0, 0)) << "a day without a time";
    EXPECT_TRUE(incidents->at(2).text1.isEmpty());
}

TEST_F(DemoPiracyTest, WithoutThePiracyDatabaseThereAreNoIncidents) {
    // Without a piracy database there is no value at all; with one, even an empty list of ids gets
    // a value.
    EXPECT_FALSE(manager_.GetPiracyIncidents({}));
    ASSERT_TRUE(manager_.AddDatabase(demo_));
    EXPECT_TRUE(manager_.GetPiracyIncidents({}).has_value());
    EXPECT_TRUE(manager_.RemoveBase("Demo"));
    EXPECT_FALSE(manager_.GetPiracyIncidents(IncidentIds(*demo_)));
}

TEST(PiracyIncident, AnUnknownTypeAndNoDate) {
    const CellPtr cell = MakeCell(
        "XX5PIRAT", 22'000,
        {PointFeature(static_cast<ObjectClass>(kPiracyIncidentClass), At(0, 0), {{static_cast<Attribute>(58603), "9"}}),
         PointFeature(static_cast<ObjectClass>(kPiracyNoteClass), At(0, 1), {})});
    const auto incident = ReadPiracyIncident(cell->At(0));
    ASSERT_TRUE(incident);
    // An unknown type becomes 0 and a missing date becomes midnight UTC on 31 December 1899; the
    // reading still succeeds.
    EXPECT_EQ(incident->type, 0);
    EXPECT_EQ(incident->date, QDateTime(QDate(1899, 12, 31), QTime(0, 0), QTimeZone::utc()));
    EXPECT_FALSE(ReadPiracyIncident(cell->At(1))) << "the note is no incident";
}

TEST(PiracyIncident, TheFilterHoldsBackOnlyWhatTheIncidentStates) {
    constexpr auto kType = static_cast<Attribute>(58603);
    const auto incident = [](std::map<Attribute, std::string> attributes) {
        return PointFeature(static_cast<ObjectClass>(kPiracyIncidentClass), At(0, 0), std::move(attributes));
    };
    struct Case {
        const char* what;
        std::map<Attribute, std::string> attributes;
        bool shown;
    };
    // A missing or unreadable date and a missing type do not hold an incident back, but a stated
    // type without a switch, such as 0 or 9, does.
    const std::vector<Case> cases = {
        {"on the last day of the period", {{Attribute::DATSTA, "20261230"}, {kType, "3"}}, true},
        {"on the first day", {{Attribute::DATSTA, "20261001"}}, true},
        {"a day after the period", {{Attribute::DATSTA, "20261231"}}, false},
        {"a day before it", {{Attribute::DATSTA, "20260930"}}, false},
        {"no day and no type", {}, true},
        {"a day that cannot be read", {{Attribute::DATSTA, "2026"}}, true},
        {"type 0", {{kType, "0"}}, false},
        {"type 9", {{kType, "9"}}, false},
        {"type 2, switched off", {{kType, "2"}}, false},
        {"type 8", {{kType, "8"}}, true},
    };
    std::vector<FeatureDraft> drafts;
    for (const Case& c : cases) drafts.push_back(incident(c.attributes));
    const CellPtr cell = MakeCell("XX5PIRAT", 22'000, std::move(drafts));

    PiracyFilter filter;
    filter.from = QDateTime(QDate(2026, 10, 1), QTime(0, 0), QTimeZone::utc());
    // The period ends with the last millisecond of its last day: 20261230 is read as that day's
    // midnight and falls inside, while 20261231 falls one millisecond too late.
    filter.to = QDateTime(QDate(2026, 12, 30), QTime(23, 59, 59, 999), QTimeZone::utc());
    // The switches count from zero, so index 1 belongs to type 2; types 3 and 8 pass by default.
    filter.types[1] = false;
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(filter.PiracyIncidentShown(cell->At(i)), cases[i].shown) << cases[i].what;
}

TEST(PiracyIncident, TheChartLeavesIncidentsToTheOverlay) {
    const CellPtr cell = MakeCell("XX5PIRAT", 22'000,
                                  {PointFeature(static_cast<ObjectClass>(kPiracyIncidentClass), At(0, 0), {}),
                                   PointFeature(static_cast<ObjectClass>(59999), At(0, 1), {})});
    ViewDisplay display;
    // With all categories on, the display category hides neither object, so the differing results
    // come from their classes.
    display.category = DisplayCategory::kAll;
    const DrawSettings settings = display.ToDrawSettings();
    EXPECT_FALSE(IsObjectShown(cell->At(0), settings, 22'000)) << "no question mark beside the incident's own symbol";
    EXPECT_TRUE(IsObjectShown(cell->At(1), settings, 22'000)) << "other unknown objects still show";
}

}  // namespace
}  // namespace kestrova
