#include <QProcess>
#include <cmath>

#include "chartengine/data/drafts.h"
#include "chartengine/store/chart_library.h"
#include "chartview/dangers/danger_jobs.h"
#include "core/settings/settings.h"
#include "core/settings/settings_loader.h"
#include "core/settings/settings_records.h"
#include "core/state/own_ship_state.h"
#include "geo/geodesy.h"
#include "navigation/own_ship/look_ahead.h"
#include "platform/ini_file.h"
#include "support/spawned_program.h"
#include "support/test_support.h"
#include "voyagesim/bridge_sentences.h"
#include "voyagesim/demo_console.h"
#include "voyagesim/installed_charts.h"

namespace kestrova {
namespace {

struct Cells {
    const char* folder;
    /// Else she may also lie still, which the console does not look ahead of.
    bool has_room_for_a_loop;
};

std::vector<GeoPoint> Ring(GeoPoint centre, double miles) {
    std::vector<GeoPoint> ring;
    for (int bearing = 0; bearing <= 360; bearing += 30) ring.push_back(DirPosComputation(centre, miles, bearing));
    return ring;
}

/// A console on the officer's own cells, set up for the voyage as scripts/run sets it up.
struct OpenWater : testing::TestWithParam<Cells> {
    void SetUp() override {
        SKIP_WITHOUT_TEST_DATA();
        charts = InstallCells(home, TestDataPath(GetParam().folder));
        ASSERT_TRUE(charts);
        voyage.emplace(PlanVoyage(charts, DangerLimitsOf(*Console())));
        ASSERT_TRUE(PrepareConsole(home.Folder(), *voyage, 10110));
    }
    std::unique_ptr<Settings> Console() const {
        auto settings = std::make_unique<Settings>();
        SettingsRecords().LoadSettingsRecords(home.Folder(), *settings);
        ApplySettingsFile(IniFile(home.Path("Kestrova.ini")), *settings);
        return settings;
    }

    TempFolder home;
    ChartDatabasePtr charts;
    std::optional<Voyage> voyage;
};

TEST_P(OpenWater, TheConsoleFindsNoDangerAheadAllRoundHerLoop) {
    const std::unique_ptr<Settings> settings = Console();
    const DangerSearch search{.databases = {charts},
                              .safety_contour = static_cast<double>(settings->safety),
                              .ship_height = static_cast<double>(settings->boat_height),
                              .SkipNonEncDatabases = !settings->ag_world,
                              .first_day = QDate::currentDate(),
                              .last_day = QDate::currentDate()};
    const Vessel& own = voyage->own_ship;
    if (own.speed == 0 && !GetParam().has_room_for_a_loop) {
        // She lies where nothing within her swinging room is a danger, or the voyage says why she cannot.
        const DangerLists found = CheckAhead(search, Ring(own.After(0).position, 0.04));
        EXPECT_TRUE(found.dangers.empty() || voyage->note.contains("show no water clear of dangers"))
            << voyage->note.toStdString();
        EXPECT_FALSE(voyage->note.isEmpty());
        return;
    }
    ASSERT_GT(own.speed, 1) << "she found no loop to sail";
    EXPECT_EQ(voyage->route.size(), 6U);
    constexpr int kStep = 10;  // seconds
    const int round = static_cast<int>(own.circuit.Length() / own.speed * 3600);
    for (int second = 0; second < round; second += kStep) {
        const Circuit::Place place = own.After(second);
        OwnShipState ship;
        ship.OwnShipGeo = place.position;
        ship.Cog = ship.drawing_heading = static_cast<float>(place.course);
        ship.Sog = static_cast<float>(own.speed);
        ship.RateOfTurn = static_cast<float>(place.turn * own.speed / 60);
        const DangerSector sector = LayDangerSector(OwnShipReference(*settings, ship, true),
                                                    settings->LookAheadSeconds(), settings->LookAheadHalfAngle());
        const DangerLists found = CheckAhead(search, sector);
        ASSERT_THAT(found.dangers, testing::IsEmpty())
            << GetParam().folder << ": a danger ahead " << second << " s into her loop, at "
            << testing::PrintToString(place.position);
    }
}

TEST(LyingStill, SheLiesInTheDeepWaterThatTheChartsShowOrTheVoyageSaysWhyNot) {
    using namespace drafts;
    const DangerLimits limits{.depth = 6, .look_ahead = 900};
    // The best cell is all flats of 2 m; the next has a deep channel east of its middle, too narrow for a loop.
    const ChartDatabasePtr holed = ChartDatabase::FromCells(
        "ENC", {Compiled("FLATS", 12000, {Water(Box(0, 0.2, 0.1, 0.3), "2")}),
                Compiled("CHANNEL", 22000,
                         {Water(Box(0, 0, 0.1, 0.07), "2"), Water(Box(0, 0.07, 0.1, 0.09), "12"),
                          Water(Box(0, 0.09, 0.1, 0.1), "2")})});
    const Voyage in_channel = PlanVoyage(holed, limits);
    EXPECT_EQ(in_channel.own_ship.speed, 0);
    const LatLon at = ToLatLon(in_channel.own_ship.After(0).position);
    EXPECT_GT(at.lon, 0.07);
    EXPECT_LT(at.lon, 0.09);

    const ChartDatabasePtr flats =
        ChartDatabase::FromCells("ENC", {Compiled("FLATS", 22000, {Water(Box(0, 0, 0.1, 0.1), "2")})});
    const Voyage nowhere = PlanVoyage(flats, limits);
    EXPECT_FALSE(nowhere.afloat);
    EXPECT_EQ(nowhere.note,
              "these charts show no water about her deeper than her draught of 5.0 m: she has nowhere to lie afloat");
}

/// Where she lies, and what the sounder says of it.
struct LyingAt {
    LatLon place;
    double under_keel = 0;  ///< Metres, as the sounder sends it.
};

LyingAt Lying(const Voyage& voyage, const ChartDatabasePtr& charts) {
    const QByteArrayList sentences = BridgeSentences(voyage, charts, 0, QDateTime::currentDateTimeUtc());
    const auto sounder = std::ranges::find_if(sentences, [](const QByteArray& s) { return s.startsWith("$SDDPT,"); });
    return {ToLatLon(voyage.own_ship.After(0).position),
            sounder == sentences.end() ? std::nan("") : sounder->split(',')[1].toDouble()};
}

// Where no water is as deep as the console's safety depth of 10 m, she lies in the pool that is deeper than her
// draught, and the sounder reads the pool's depth less her draught; where no water is deeper than her draught, the
// voyage does not sail and says why.
TEST(LyingStill, WhereNothingIsClearAtTheSafetyDepthSheLiesWhereTheWaterIsDeeperThanHerDraught) {
    TempFolder home;
    const ChartDatabasePtr charts = InstallShoal(home, FlatsWithAPool());
    ASSERT_TRUE(charts);
    auto settings = std::make_unique<Settings>();
    SettingsRecords().LoadSettingsRecords(home.Folder(), *settings);
    ApplySettingsFile(IniFile(home.Path("Kestrova.ini")), *settings);
    const DangerLimits limits = DangerLimitsOf(*settings);
    ASSERT_EQ(limits.depth, 10);
    ASSERT_EQ(limits.draught, 5);

    const Voyage voyage = PlanVoyage(charts, limits);
    EXPECT_TRUE(voyage.afloat);
    EXPECT_EQ(voyage.own_ship.speed, 0);
    EXPECT_EQ(voyage.note,
              "these charts show no water clear of dangers at 10.0 m; she lies still where the water about her is "
              "deeper than her draught of 5.0 m, and the console will warn of the dangers about her");
    const LyingAt lying = Lying(voyage, charts);
    EXPECT_GT(lying.place.lat, 0.04);
    EXPECT_LT(lying.place.lat, 0.06);
    EXPECT_GT(lying.place.lon, 0.04);
    EXPECT_LT(lying.place.lon, 0.06);
    EXPECT_DOUBLE_EQ(lying.under_keel, 2.0) << "7 m less her 5 m";

    TempFolder flats;
    ASSERT_TRUE(InstallShoal(flats, FlatsOnly()));
    QProcess voyagesim;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KESTROVA_HOME", flats.Path());
    voyagesim.setProcessEnvironment(environment);
    voyagesim.start(ProgramPath("voyagesim"), {"--prepare"});
    ASSERT_TRUE(voyagesim.waitForFinished(60000));
    EXPECT_EQ(voyagesim.exitCode(), 1);
    EXPECT_EQ(voyagesim.readAllStandardError().trimmed(),
              "voyagesim: these charts show no water about her deeper than her draught of 5.0 m: she has nowhere to "
              "lie afloat");
}

// Boston's inner harbour has no water clear of dangers at 20 m, and land in the middle of its cell: she lies where GDAL
// reads the depth area about her as deeper than her draught, and her sounder says so.
TEST(LyingStill, OnARealBaySheLiesAfloat) {
    SKIP_WITHOUT_TEST_DATA();
    TempFolder home;
    const ChartDatabasePtr charts = InstallCells(home, TestDataPath("enc/boston/US5BOSCC"));
    ASSERT_TRUE(charts);
    const Voyage voyage = PlanVoyage(charts, {.depth = 20, .draught = 5});
    ASSERT_TRUE(voyage.afloat);
    ASSERT_EQ(voyage.own_ship.speed, 0);
    ASSERT_TRUE(voyage.note.contains("deeper than her draught")) << voyage.note.toStdString();
    const LyingAt lying = Lying(voyage, charts);

    QProcess gdal;
    gdal.start(
        "ogrinfo",
        {"-ro", "-q", TestDataPath("enc/boston/US5BOSCC/ENC_ROOT/US5BOSCC/US5BOSCC.000"), "-dialect", "SQLite", "-sql",
         QString("SELECT MIN(DRVAL1) AS least FROM (SELECT DRVAL1, GEOMETRY FROM DEPARE UNION ALL "
                 "SELECT DRVAL1, GEOMETRY FROM DRGARE) WHERE ST_Intersects(GEOMETRY, MakePoint(%1, %2))")
             .arg(lying.place.lon, 0, 'f', 7)
             .arg(lying.place.lat, 0, 'f', 7)});
    ASSERT_TRUE(gdal.waitForFinished(60000));
    const QByteArray answer = gdal.readAllStandardOutput();
    ASSERT_TRUE(answer.contains("least (Real) = ")) << answer.toStdString();
    EXPECT_GE(answer.split('=').last().trimmed().toDouble(), 5)
        << "the depth or dredged area at " << lying.place.lat << ", " << lying.place.lon;
    EXPECT_GE(lying.under_keel, 0);
}

// The search finds a danger of a depth area all over Commencement Bay.
INSTANTIATE_TEST_SUITE_P(Cells, OpenWater,
                         testing::Values(Cells{"enc/boston", true}, Cells{"enc/tacoma", false},
                                         Cells{"enc/cook-inlet", true}),
                         [](const auto& info) { return std::string(info.param.folder).substr(4).erase(4); });

}  // namespace
}  // namespace kestrova
