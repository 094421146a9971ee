/*
 * Checks which extra layers, such as tides, piracy and professional data, the manager offers for
 * each loaded database, and how switching them reaches queries, views and stored settings. Tide
 * data is handed to the manager before a database is added, and the stations inside that
 * database's cells become its ports. Each database has its own switches, which the manager
 * combines into one piracy overlay. A choice is kept in Supplementary.ini, with the database's
 * name as section and the data code as key, and is written only when the caller asks.
 */
#include "chart_fixture.h"
#include "chartview/chart_scales.h"
#include "chartview/chartset_list.h"
#include "chartview/supplementary_index.h"
#include "platform/ini_file.h"

namespace kestrova {
namespace {

// Builds the smallest station that can be predicted from: one constituent, and one term that
// refers to it by its index 0 in the table. The station shares ownership of the table, so both
// outlive this function. The name carries the record number, by which the tests tell stations
// apart.
HarmonicStationPtr StationAt(int record, GeoPoint position, StationKind kind = StationKind::kTide) {
    auto table = std::make_shared<ConstituentTable>();
    table->constituents.push_back({.name = "X2", .speed = 30, .equilibrium = {0}, .node_factor = {1}});
    auto station = std::make_shared<HarmonicStation>();
    station->record = record;
    station->name = QString("Station %1").arg(record);
    station->position = ToLatLon(position);
    station->kind = kind;
    station->datum = 2;
    station->terms.push_back({.constituent = 0, .amplitude = 1, .phase = 0});
    station->table = table;
    return station;
}

// A single piracy incident makes a database offer piracy data, whatever the database is called;
// the tests use names such as "A" and "Other".
ChartDatabasePtr PiracyDatabase(const QString& name) {
    const FeatureDraft incident = PointFeature(static_cast<ObjectClass>(kPiracyIncidentClass), At(0, 0), {});
    return ChartDatabase::FromCells(name, {MakeCell("XX5PIRAT", 22'000, {incident})});
}

/// "Tides" holds two stations inside the coast chart and one far outside it.
class SupplementaryDataTest : public ChartViewTest {
protected:
    SupplementaryDataTest() {
        // "Coast" goes so that each test decides which database is the first to take the tides.
        // Station 3 is at 600', ten degrees away, and must never turn up among the ports.
        manager_.RemoveBase("Coast");
        manager_.SetTideData(
            HarmonicsFile{.stations = {StationAt(1, At(0, 1)), StationAt(2, At(0, -1)), StationAt(3, At(600, 0))}});
    }

    std::vector<int> CodesOf(const QString& name) {
        std::vector<TMapSupplementaryData> list;
        manager_.GetSupplementaryData(name, list);
        std::vector<int> codes;
        for (const auto& entry : list) codes.push_back(entry.code);
        return codes;
    }

    QString StoredValue(const QString& section, const QString& key) const {
        // Opens the file anew on each call, so the answer is what has been stored and not what the
        // manager holds in memory. "missing" tells an absent key from a stored "0".
        return IniFile(folder_.Path("Supplementary.ini")).ReadString(section, key, "missing");
    }
};

TEST_F(SupplementaryDataTest, EachDatabaseOffersWhatItHolds) {
    QStringList splash;
    // The connection ends when this object is destroyed. It is declared after splash and so goes
    // first, which keeps the lambda from writing to a list that is gone.
    const QObject listening;
    QObject::connect(&manager_, &MapManager::Notice, &listening,
                     [&splash](ManagerNotice kind, int, const QString& text) {
                         if (kind == ManagerNotice::kProgress) splash << text;
                     });
    ASSERT_TRUE(manager_.AddDatabase(ChartDatabase::FromCells("Empty", {})));
    ASSERT_TRUE(manager_.AddDatabase(CoastDatabase("Tides")));
    ASSERT_TRUE(manager_.AddDatabase(CoastDatabase("More tides")));
    ASSERT_TRUE(manager_.AddDatabase(PiracyDatabase("Piracy")));
    EXPECT_EQ(splash, QStringList({"Tide Info", "Piracy Info"})) << "tides only from the first that holds stations";
    EXPECT_EQ(CodesOf("Tides"), std::vector<int>{kTideDataCode});
    EXPECT_EQ(CodesOf("Piracy"), std::vector<int>{kPiracyDataCode});
    // Begins with three entries to show that an unknown name clears the list. The later call with
    // an empty name assigns two entries and passes that same list, which must come back with both.
    std::vector<TMapSupplementaryData> list(3);
    manager_.GetSupplementaryData("Missing", list);
    EXPECT_TRUE(list.empty()) << "an unknown database gives an empty list";
    manager_.GetSupplementaryData("", list = std::vector<TMapSupplementaryData>(2));
    EXPECT_EQ(list.size(), 2u) << "an empty name leaves the list alone";

    EXPECT_EQ(manager_.TideDatabaseName(), "Tides");
    ASSERT_EQ(manager_.TidePorts().size(), 2u) << "only the stations inside its cells";
    EXPECT_TRUE(manager_.TideLayerOn());
    // A refused request also returns false: a code that the database does not offer, or a database
    // that is not loaded.
    EXPECT_FALSE(manager_.EnableSupplementaryData("Tides", kHiddenDataCode, true, false));
    EXPECT_FALSE(manager_.EnableSupplementaryData("Tides", 256, true, false));
    EXPECT_FALSE(manager_.EnableSupplementaryData("Missing", kTideDataCode, true, false));
}

TEST_F(SupplementaryDataTest, PiracyShowsWhileAnyDatabaseHasItOn) {
    ASSERT_TRUE(manager_.AddDatabase(PiracyDatabase("A")));
    ASSERT_TRUE(manager_.AddDatabase(PiracyDatabase("B")));
    EXPECT_TRUE(manager_.PiracyOverlay());
    // The returned value is the state after the call, not whether the call succeeded, so switching
    // off gives false. The overlay stays on here because "B" still has its piracy data on.
    EXPECT_FALSE(manager_.EnableSupplementaryData("A", kPiracyDataCode, false, false));
    EXPECT_TRUE(manager_.PiracyOverlay());
    EXPECT_FALSE(manager_.EnableSupplementaryData("B", kPiracyDataCode, false, false));
    EXPECT_FALSE(manager_.PiracyOverlay());
    EXPECT_TRUE(manager_.EnableSupplementaryData("B", kPiracyDataCode, true, false));
    EXPECT_TRUE(manager_.PiracyOverlay());
    // "A" is still loaded but was switched off above, so nothing is left to hold the overlay on
    // when "B" goes.
    EXPECT_TRUE(manager_.RemoveBase("B"));
    EXPECT_FALSE(manager_.PiracyOverlay()) << "its database is gone";
}

TEST_F(SupplementaryDataTest, TheChoiceIsStoredAndSurvivesARestart) {
    ASSERT_TRUE(manager_.AddDatabase(CoastDatabase("Tides")));
    // The last argument stores the choice. The key read below, "183", is the tide data's code in
    // decimal.
    EXPECT_FALSE(manager_.EnableSupplementaryData("Tides", kTideDataCode, false, true));
    EXPECT_EQ(StoredValue("Tides", "183"), "0");
    EXPECT_FALSE(manager_.TideLayerOn());

    // A second manager on the same folder stands for the restart: the file is all that it shares
    // with the first. It needs a station inside the cells, or "Tides" would offer no tide data to
    // switch.
    MapManager restarted(folder_.Folder());
    restarted.SetTideData(HarmonicsFile{.stations = {StationAt(1, At(1, 1))}});
    ASSERT_TRUE(restarted.AddDatabase(CoastDatabase("Tides")));
    EXPECT_FALSE(restarted.IsSupplementaryDataOn("Tides", kTideDataCode));
    // Switched on without storing, so memory and file now disagree. Loading the switches settles
    // this in favour of the file: it returns the stored 0 and turns the data off again.
    EXPECT_TRUE(restarted.EnableSupplementaryData("Tides", kTideDataCode, true, false));
    EXPECT_EQ(StoredValue("Tides", "183"), "0") << "not stored";
    EXPECT_EQ(restarted.LoadSupplementarySwitches("Tides", kTideDataCode), 0);
    EXPECT_FALSE(restarted.IsSupplementaryDataOn("Tides", kTideDataCode)) << "the stored choice is applied";
}

TEST_F(SupplementaryDataTest, WhatIsNotStoredLeavesTheDataSetOn) {
    for (const char* value : {"-1", "x", "7"}) {
        // Written before the manager is made, so that the value is already there when the database
        // is added.
        folder_.Write("Supplementary.ini", QByteArray("[Tides]\r\n183=") + value + "\r\n");
        MapManager manager(folder_.Folder());
        manager.SetTideData(HarmonicsFile{.stations = {StationAt(1, At(1, 1))}});
        ASSERT_TRUE(manager.AddDatabase(CoastDatabase("Tides")));
        EXPECT_TRUE(manager.IsSupplementaryDataOn("Tides", kTideDataCode)) << value;
        // Compared through std::string because two const char pointers would be compared by
        // address. The load returns 1 for "7" and 0 for "-1" and "x", although the data set was on
        // after adding in all three cases.
        EXPECT_EQ(manager.LoadSupplementarySwitches("Tides", kTideDataCode), value == std::string("7") ? 1 : 0);
    }
}

TEST_F(SupplementaryDataTest, S52PutsAwayTheProfessionalSetsPiracyDataUntilINT1BringsItBackAsChosen) {
    const QString professional(kProfessionalDatabase);
    const QString primar(kPrimarDatabase);
    for (const QString& name : {professional, primar, QString("Other")})
        ASSERT_TRUE(manager_.AddDatabase(PiracyDatabase(name)));
    // Stored as off, so that the two professional sets differ later: this one has a choice on
    // file, the other has none.
    EXPECT_FALSE(manager_.EnableSupplementaryData(primar, kPiracyDataCode, false, true));

    // True puts the piracy data away without writing to the file. That is what lets the way back
    // tell the sets apart: with nothing stored the data comes on again, with a stored 0 it stays
    // off.
    manager_.FollowPresentation(true);
    EXPECT_FALSE(manager_.IsSupplementaryDataOn(professional, kPiracyDataCode));
    EXPECT_TRUE(manager_.IsSupplementaryDataOn("Other", kPiracyDataCode)) << "only the professional sets";
    EXPECT_EQ(StoredValue(professional, "229"), "missing") << "the operator's choice is not touched";

    manager_.FollowPresentation(false);
    EXPECT_TRUE(manager_.IsSupplementaryDataOn(professional, kPiracyDataCode)) << "on, where nothing was chosen";
    EXPECT_FALSE(manager_.IsSupplementaryDataOn(primar, kPiracyDataCode)) << "off, as chosen";
    EXPECT_EQ(StoredValue(primar, "229"), "0");
}

TEST_F(SupplementaryDataTest, StationsAreFoundNearestAndByClick) {
    ASSERT_TRUE(manager_.AddDatabase(CoastDatabase("Tides")));
    const auto nearest = manager_.FindNearestTideStation(At(0.1, 0.9));
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->name, "Station 1");
    // Stations 1 and 2 lie 1' to either side of this point. The tie goes to the later one, so the
    // order in which stations are listed matters.
    const auto between = manager_.FindNearestTideStation(At(0, 0));
    ASSERT_TRUE(between);
    EXPECT_EQ(between->name, "Station 2") << "of two at the same distance, the later";

    const auto object = manager_.GetTideStationObject(nearest->id);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->ClassCode(), kTideStationClass);
    EXPECT_EQ(object->Name(), "Station 1");
    EXPECT_FALSE(manager_.GetTideStationObject(ChartObjectId{}));

    Picture();
    // Made from the viewport shown after Picture(), so that pixels here match the picture. An
    // offset of 5 pixels each way is within the reach of 10, one of 30 is not.
    const Projection projection(view_.ShownViewport());
    const QPoint pixel = projection.ToWholePixel(At(0, 1));
    EXPECT_TRUE(manager_.GetStationObject(projection, pixel + QPoint(5, -5), 10));
    EXPECT_FALSE(manager_.GetStationObject(projection, pixel + QPoint(30, 0), 10));
    // Searched at the station's own pixel, so only the switched-off layer can explain the empty
    // answer.
    manager_.EnableSupplementaryData("Tides", kTideDataCode, false, false);
    EXPECT_FALSE(manager_.GetStationObject(projection, pixel, 10)) << "the layer is off";

    EXPECT_TRUE(manager_.RemoveBase("Tides"));
    EXPECT_TRUE(manager_.TidePorts().empty());
    EXPECT_FALSE(manager_.FindNearestTideStation(At(0, 0)));
}

TEST(RealTideStations, TacomaHasAStreamStation) {
    SKIP_WITHOUT_TEST_DATA();
    const QString path = HarmonicsFile::InstalledPath();
    if (path.isEmpty()) GTEST_SKIP() << "no tide data installed";
    TempFolder folder;
    // The paths are quoted for the shell, so spaces in them do no harm. Passing all three to one
    // arg() call fills the markers in a single pass, so a "%1" inside a path is not replaced in
    // turn.
    const QString install = QString("KESTROVA_HOME='%1' '%2' install ENC '%3' >/dev/null")
                                .arg(folder.Path(), ProgramPath("charttool"), TestDataPath("enc/tacoma"));
    ASSERT_EQ(std::system(qPrintable(install)), 0);
    // Made after the install, because AddBase needs the chart set to be in the folder.
    MapManager manager(folder.Folder());
    ASSERT_TRUE(manager.AddBase("ENC"));
    const auto& ports = manager.TidePorts();
    const auto stream = std::ranges::find_if(
        ports, [](const TMapTidePort& port) { return port.station->kind == StationKind::kStream; });
    ASSERT_NE(stream, ports.end());
    const auto object = manager.GetTideStationObject(stream->objectId);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->ClassCode(), kStreamStationClass);
    // A fixed time in UTC keeps the prediction independent of the clock and time zone of the
    // machine. The bound of 5 only asks for a plausible speed, not an exact one.
    const StreamState state = PredictStream(*object->station, QDateTime(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC));
    EXPECT_LT(state.speed, 5);
    EXPECT_TRUE(std::ranges::any_of(
        ports, [](const TMapTidePort& port) { return port.station->name.startsWith("Tacoma, Commencement Bay"); }));
}

TEST_F(SupplementaryDataTest, LayersAreOfferedForTickedDatabasesThatHoldSome) {
    ASSERT_TRUE(manager_.AddDatabase(ChartDatabase::FromCells("Plain", {})));
    ASSERT_TRUE(manager_.AddDatabase(CoastDatabase("Tides")));
    ChartsetList chartsets;
    // The layers are offered when one chart set is both ticked in the list and loaded with data to
    // switch. The steps below take one condition away at a time; at the end "Tides" is still
    // ticked but the manager no longer has it.
    EXPECT_FALSE(OffersSupplementaryData(manager_, chartsets)) << "nothing listed";
    const std::vector<ChartsetEntry> listed = {{.name = "Plain", .text = "Plain [1]"},
                                               {.name = "Tides", .text = "Tides [3]"}};
    chartsets.RefreshChartsetList(listed, false);
    chartsets.SetChecked("Plain", true);
    EXPECT_FALSE(OffersSupplementaryData(manager_, chartsets)) << "the one with tides is not ticked";
    chartsets.SetChecked("Tides", true);
    EXPECT_TRUE(OffersSupplementaryData(manager_, chartsets));
    chartsets.SetChecked("Plain", false);
    EXPECT_TRUE(OffersSupplementaryData(manager_, chartsets));
    ASSERT_TRUE(manager_.RemoveBase("Tides"));
    EXPECT_FALSE(OffersSupplementaryData(manager_, chartsets)) << "ticked but no longer loaded";
}

}  // namespace
}  // namespace kestrova

namespace kestrova {
namespace {

// Uses the plain fixture, where "Coast" is still loaded, because a check below needs a database
// that does not offer professional data. The set is created without cells, so professional data is
// the one entry in its list.
TEST_F(ChartViewTest, AProfessionalSetsProfessionalDataLowersTheViewsZoomLimit) {
    ASSERT_TRUE(manager_.Library().Create(QString(kProfessionalDatabase)));
    ASSERT_TRUE(manager_.AddBase(QString(kProfessionalDatabase)));
    EXPECT_TRUE(manager_.IsSupplementaryDataOn(QString(kProfessionalDatabase), kProfessionalDataCode));
    std::vector<TMapSupplementaryData> list;
    manager_.GetSupplementaryData(QString(kProfessionalDatabase), list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().title, "Professional data");
    EXPECT_TRUE(manager_.ProfessionalData()) << "on, as every data set is, until switched off";
    EXPECT_FALSE(manager_.EnableSupplementaryData(QString(kProfessionalDatabase), kProfessionalDataCode, false, false));
    // The manager passes the state on to its views, so both must have dropped it.
    EXPECT_FALSE(manager_.ProfessionalData() || view_.ProfessionalData());

    EXPECT_TRUE(manager_.EnableSupplementaryData(QString(kProfessionalDatabase), kProfessionalDataCode, true, false));
    EXPECT_TRUE(manager_.ProfessionalData() && view_.ProfessionalData());
    // Asks for a zoom scale of 5, which is held at the lower professional limit. The same call at
    // the end, with the data gone, gets its 5.
    view_.SetScale(10e6, 5);
    EXPECT_EQ(view_.GetViewState().zoom_scale, ViewGeometry::kProfessionalZoomLimit);
    // A view added after the switch must take the present state on joining, as no further change
    // comes to tell it.
    MapView later(ViewId::kSecond);
    manager_.AddView(later, start_);
    EXPECT_TRUE(later.ProfessionalData());

    EXPECT_FALSE(manager_.EnableSupplementaryData("Coast", kProfessionalDataCode, true, false)) << "not offered";
    ASSERT_TRUE(manager_.RemoveBase(QString(kProfessionalDatabase)));
    EXPECT_FALSE(manager_.ProfessionalData() || view_.ProfessionalData() || later.ProfessionalData());
    view_.SetScale(10e6, 5);
    EXPECT_EQ(view_.GetViewState().zoom_scale, 5u);
}

}  // namespace
}  // namespace kestrova
