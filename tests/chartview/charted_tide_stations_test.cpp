/*
 * Checks stations whose tides and streams are summed from harmonic constituents: read from single
 * chart objects, then served by the manager, and last from the demo chart with the installed tide
 * data. The drafts hold the constituents as text; ReadOne compiles a draft into a cell, reads the
 * feature back and makes a station of it against a small table. Predictions are then compared with
 * sums that can be done by hand. The fixture class swaps the coast database for tide data, and its
 * test adds the database with the tidal objects itself.
 */
#include <QTimeZone>
#include <cmath>
#include <numbers>

#include "chart_fixture.h"
#include "chartengine/tides/tidal_objects.h"
#include "demochart/demo_chart.h"
#include "support/spawned_program.h"

namespace kestrova {
namespace {

// The month is fixed to June 2026. Utc(1, 0) is 151 days or 3624 hours into the year, by when X2
// has turned 30 * 3624 = 108720 degrees, which is 302 whole turns, so it stands at its crest when
// its phase is 0.
QDateTime Utc(int day, int hour, int minute = 0) {
    return {QDate(2026, 6, day), QTime(hour, minute), QTimeZone::utc()};
}

/// X2 runs 30 degrees an hour in phase with the start of 2026; Y1 15 degrees an hour, 10 degrees on at the start of
/// the year, its amplitude reduced to 0.9 by its node factor.
std::shared_ptr<const ConstituentTable> Table() {
    auto table = std::make_shared<ConstituentTable>();
    table->first_year = 2026;
    // X2 has to stay first, because the published station below names its constituent by index 0.
    // The lists hold a single value, for 2026, so the times predicted with this table lie in that
    // year.
    table->constituents.push_back({.name = "X2", .speed = 30, .equilibrium = {0}, .node_factor = {1}});
    table->constituents.push_back({.name = "Y1", .speed = 15, .equilibrium = {10}, .node_factor = {0.9}});
    return table;
}

// The values are items parted by semicolons, each a name, an amplitude and a phase; Z0 carries the
// mean level and has no phase.
FeatureDraft TideObject(GeoPoint position, const std::string& name, const std::string& values) {
    return PointFeature(ObjectClass::T_HMON, position, {{Attribute::OBJNAM, name}, {Attribute::T_VAHC, values}});
}

FeatureDraft StreamObject(GeoPoint position, const std::string& name, const std::string& values) {
    return PointFeature(ObjectClass::TS_PRH, position,
                        {{Attribute::OBJNAM, name}, {Attribute::ORIENT, "40"}, {Attribute::T_VAHC, values}});
}

std::optional<HarmonicStation> ReadOne(const FeatureDraft& draft) {
    const CellPtr cell = MakeCell("XX5TIDE1", 12'000, {draft});
    const std::vector<Feature> features = cell->FeaturesOf(draft.object_class);
    // An empty result therefore has two causes: the cell did not give back exactly one feature of
    // the class, or the reader refused it.
    if (features.size() != 1) return std::nullopt;
    return ReadTidalObject(features.front(), Table());
}

TEST(TidalObjects, TheConstituentsOfTheObjectAreReadAgainstTheTable) {
    // Z0 becomes the datum and not a term, so of the four items X2 alone is left as a term.
    const std::optional<HarmonicStation> tide = ReadOne(TideObject(At(0, 0), "Gauge", "Z0,2;X2,1,0;Q9,5,0;Y1,x,3"));
    ASSERT_TRUE(tide);
    EXPECT_EQ(tide->kind, StationKind::kTide);
    EXPECT_EQ(tide->name, "Gauge");
    EXPECT_DOUBLE_EQ(tide->datum, 2);
    ASSERT_EQ(tide->terms.size(), 1u) << "an unknown constituent and an unreadable item are passed over";
    EXPECT_TRUE(tide->time_zone.isEmpty()) << "its phases are against UTC";

    const std::optional<HarmonicStation> stream = ReadOne(StreamObject(At(0, 0), "Narrows", "X2,1.5,0"));
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->kind, StationKind::kStream);
    EXPECT_EQ(stream->flood_direction, 40);
    // The ebb has no attribute of its own here: it is the flood direction turned about, 40 + 180 =
    // 220.
    EXPECT_EQ(stream->ebb_direction, 220);

    struct Refused {
        const char* why;
        FeatureDraft draft;
    };
    // In the first row a mean level without a usable constituent is not enough. The last row has a
    // readable X2 as well, so it is the added T_MTOD that gets it refused.
    const Refused refused[] = {
        {"no constituent that the table knows", TideObject(At(0, 0), "Gauge", "Z0,2;Q9,1,0")},
        {"nothing", TideObject(At(0, 0), "Gauge", "")},
        {"a stream that says not where it runs",
         PointFeature(ObjectClass::TS_PRH, At(0, 0), {{Attribute::T_VAHC, "X2,1,0"}})},
        {"time and height differences",
         PointFeature(ObjectClass::T_HMON, At(0, 0), {{Attribute::T_MTOD, "3"}, {Attribute::T_VAHC, "X2,1,0"}})},
    };
    for (const Refused& r : refused) EXPECT_FALSE(ReadOne(r.draft)) << r.why;
}

TEST(TidalObjects, TheSumOfTheCellsConstituents) {
    // High water at 00:00 and 12:00, 1 m above a mean of 2 m, low water at 06:00 and 18:00: exact.
    const std::optional<HarmonicStation> tide = ReadOne(TideObject(At(0, 0), "Gauge", "Z0,2;X2,1,0"));
    ASSERT_TRUE(tide);
    // The window opens at 05:00 and closes at 05:00 a day later, which leaves out the high water
    // at 00:00 on the 1st and the low water at 06:00 on the 2nd.
    std::vector<TideEvent> events = PredictEvents(*tide, Utc(1, 5), Utc(2, 5));
    // The events are compared with ==, so the values are rounded to six decimals to take off the
    // floating-point remainder, such as 2.9999999998 for 3.
    for (TideEvent& event : events) event.value = std::round(event.value * 1e6) / 1e6;
    EXPECT_EQ(events, (std::vector<TideEvent>{
                          {Utc(1, 6), 1, false}, {Utc(1, 12), 3, true}, {Utc(1, 18), 1, false}, {Utc(2, 0), 3, true}}));

    // Two constituents, one with its own node factor and equilibrium argument, against the sum written out.
    const std::optional<HarmonicStation> mixed = ReadOne(TideObject(At(0, 0), "Gauge", "Z0,2;X2,1,30;Y1,0.4,45"));
    ASSERT_TRUE(mixed);
    const QDateTime year_start(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc());
    for (const QDateTime& time : {Utc(1, 0), Utc(3, 7, 20), Utc(17, 19, 45)}) {
        const double hours = static_cast<double>(year_start.secsTo(time)) / 3600;
        const auto cosine = [](double degrees) { return std::cos(degrees * std::numbers::pi / 180); };
        // The equilibrium argument is added and the phase subtracted. At Utc(1, 0) both speeds
        // have made whole turns, which leaves 2 + cos(-30) + 0.36 * cos(-35) = 2 + 0.866 + 0.295,
        // about 3.161.
        const double height = 2 + cosine(30 * hours - 30) + 0.9 * 0.4 * cosine(15 * hours + 10 - 45);
        EXPECT_NEAR(PredictValue(*mixed, time), height, 1e-9) << time.toString(Qt::ISODate).toStdString();
    }
}

/// "Tides" is the coast chart with a cell of its own tidal objects, beside one published station.
class ChartedTideStationsTest : public ChartViewTest {
protected:
    ChartedTideStationsTest() {
        // The base class has already added "Coast"; its cells come back as part of "Tides", so the
        // first copy has to go.
        manager_.RemoveBase("Coast");
        auto published = std::make_shared<HarmonicStation>();
        published->name = "Published";
        published->position = ToLatLon(At(-20, 0));
        published->terms.push_back({.constituent = 0, .amplitude = 1, .phase = 0});
        published->table = Table();
        manager_.SetTideData(HarmonicsFile{.stations = {published}, .table = Table()});
    }

    static ChartDatabasePtr Database() {
        // The tide object is carried by two cells: it is one station.
        std::vector<CellPtr> cells;
        const ChartDatabasePtr coast = CoastDatabase();
        // The coast's cells are carried over so that the view still has a chart under the
        // stations.
        for (std::size_t i = 0; i < coast->Cells().size(); ++i) cells.push_back(coast->OpenCell(i));
        cells.push_back(MakeCell(
            "XX5TIDE1", 12'000,
            {TideObject(At(0, 1), "Gauge", "Z0,2;X2,1,0"), StreamObject(At(0.3, -0.3), "Narrows", "X2,1.5,0")}));
        // Same place, name and values as the gauge in XX5TIDE1, but in a cell of another scale.
        cells.push_back(MakeCell("XX4TIDE2", 45'000, {TideObject(At(0, 1), "Gauge", "Z0,2;X2,1,0")}));
        return ChartDatabase::FromCells("Tides", cells);
    }
};

TEST_F(ChartedTideStationsTest, TheCellsStationsAreLayerNearestAndClick) {
    ASSERT_TRUE(manager_.AddDatabase(Database()));
    std::vector<TMapSupplementaryData> list;
    manager_.GetSupplementaryData("Tides", list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().code, kTideDataCode);
    EXPECT_TRUE(manager_.TideLayerOn());

    QStringList names;
    for (const TMapTidePort& port : manager_.TidePorts()) names << port.station->name;
    // The published station comes first and the charts' own follow; "Gauge" appears once although
    // two cells hold it.
    EXPECT_EQ(names, QStringList({"Published", "Gauge", "Narrows"}));

    const auto nearest = manager_.FindNearestTideStation(At(0.1, 0.9));
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->name, "Gauge");
    // The point is exactly that of the stream station, yet the answer is the gauge 1.3' further
    // east.
    const auto at_the_narrows = manager_.FindNearestTideStation(At(0.3, -0.3));
    ASSERT_TRUE(at_the_narrows);
    EXPECT_EQ(at_the_narrows->name, "Gauge") << "the tide buttons look for a tide station, not a stream";
    const auto gauge = manager_.GetTideStationObject(nearest->id);
    ASSERT_TRUE(gauge);
    EXPECT_EQ(gauge->ClassCode(), kTideStationClass);
    EXPECT_EQ(gauge->Zone(Utc(1, 0)), 0) << "GMT only";
    EXPECT_NEAR(PredictValue(*gauge->station, Utc(1, 12)), 3, 1e-9);

    Picture();
    // The projection has to be that of the picture on show, hence the wait before it.
    const Projection projection(view_.ShownViewport());
    const auto narrows = manager_.GetStationObject(projection, projection.ToWholePixel(At(0.3, -0.3)), 10);
    ASSERT_TRUE(narrows);
    EXPECT_EQ(narrows->ClassCode(), kStreamStationClass);
    // At 00:00 X2 is at its crest, so the stream runs at the full 1.5 towards 40; six hours later
    // the angle is 180 degrees, the sum is negative and the direction is the ebb's.
    const StreamState flood = PredictStream(*narrows->station, Utc(1, 0));
    EXPECT_NEAR(flood.speed, 1.5, 1e-9);
    EXPECT_EQ(flood.direction, 40);
    EXPECT_EQ(PredictStream(*narrows->station, Utc(1, 6)).direction, 220);

    manager_.EnableSupplementaryData("Tides", kTideDataCode, false, false);
    // The same projection and pixel as before, so the switched-off tide data is what makes the
    // difference.
    EXPECT_FALSE(manager_.GetStationObject(projection, projection.ToWholePixel(At(0.3, -0.3)), 10));
}

TEST(DemoTideStations, TheDemoChartCarriesATideAndAStreamStation) {
    const QString path = HarmonicsFile::InstalledPath();
    if (path.isEmpty()) GTEST_SKIP() << "no tide data installed";
    // Declared before the manager, so the folder object outlives the manager that is given it.
    TempFolder home;
    ASSERT_TRUE(WriteDemoChart(home.Path("enc")));
    // The cells are written first, then installed under the name by which the manager adds them.
    ASSERT_TRUE(ChartLibrary(home.Path("Charts")).Install("Demo", {home.Path("enc")}).Succeeded());
    MapManager manager(home.Folder());
    ASSERT_TRUE(manager.AddBase("Demo"));
    EXPECT_TRUE(manager.TideLayerOn());
    const auto port = manager.FindNearestTideStation(ToGeoPoint(LatLon{.lat = 56.05, .lon = -20.01}));
    ASSERT_TRUE(port);
    EXPECT_EQ(port->name, "Port Alder");
    const auto station = manager.GetTideStationObject(port->id);
    ASSERT_TRUE(station);

    // A semi-diurnal tide: four waters a day, within the mean level and the sum of the amplitudes.
    const QDateTime from(QDate(2026, 3, 2), QTime(0, 0), QTimeZone::utc());
    const std::vector<TideEvent> week = PredictEvents(*station->station, from, from.addDays(7));
    // A lunar semi-diurnal cycle takes about 12.42 hours; 168 hours hold some 13.5 cycles with two
    // waters each, about 27, give or take one at the ends.
    EXPECT_GE(week.size(), 26u);
    EXPECT_LE(week.size(), 28u);
    for (const TideEvent& event : week) {
        // The heights thus lie between -0.30 and 4.50.
        EXPECT_LE(std::abs(event.value - 2.10), 2.40 + 1e-9);
        EXPECT_EQ(event.high, event.value > 2.10);
    }

    // TidePorts has to hand out a reference: on a temporary vector find would return
    // std::ranges::dangling. The iterator holds as long as the list is not changed.
    const auto stream = std::ranges::find(manager.TidePorts(), QStringLiteral("Alder Sound Entrance"),
                                          [](const TMapTidePort& p) { return p.station->name; });
    ASSERT_NE(stream, manager.TidePorts().end());
    const auto object = manager.GetTideStationObject(stream->objectId);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->ClassCode(), kStreamStationClass);
    EXPECT_EQ(object->station->flood_direction, 355);

    // The check tool finds the same station, nearest to the port, and lists its waters as the window shows them.
    SpawnedProgram tool;
    // The home variable points the tool at the chart installed above, and it gets the same
    // position and first day as the calls in this test.
    ASSERT_TRUE(tool.Start(ProgramPath("charttool"),
                           {"tides", "--near", "56.05,-20.01", "--from", "2026-03-02", "--days", "1"},
                           {"KESTROVA_HOME=" + home.Path()}));
    ASSERT_TRUE(tool.WaitForEnd(std::chrono::seconds(60)));
    EXPECT_EQ(tool.ExitCode(), 0) << tool.Errors().toStdString();
    const QStringList lines = QString::fromUtf8(tool.Output()).split('\n', Qt::SkipEmptyParts);
    const std::vector<TideEvent> day = PredictEvents(*station->station, from, from.addDays(1));
    // One line for each water. The loop indexes both lists with the same number, so a difference
    // in size has to stop the test here.
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(day.size()));
    for (std::size_t i = 0; i < day.size(); ++i) {
        EXPECT_TRUE(lines[static_cast<qsizetype>(i)].contains("\"station\":\"Port Alder\"")) << i;
        // T and Z are not format letters of QDateTime and come out as they stand; a small t or z
        // would give the time zone or the milliseconds.
        EXPECT_TRUE(lines[static_cast<qsizetype>(i)].contains(day[i].time.toString("yyyy-MM-ddTHH:mm:ssZ"))) << i;
    }
}

}  // namespace
}  // namespace kestrova
