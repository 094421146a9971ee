#include "chartengine/store/chart_library.h"
#include "chartview/dangers/danger_jobs.h"
#include "core/settings/settings.h"
#include "core/settings/settings_loader.h"
#include "core/settings/settings_records.h"
#include "core/state/own_ship_state.h"
#include "navigation/own_ship/look_ahead.h"
#include "platform/ini_file.h"
#include "support/spawned_program.h"
#include "support/test_support.h"
#include "voyagesim/demo_console.h"

namespace kestrova {
namespace {

struct Cells {
    const char* folder;
    /// Else she may also lie still, which the console does not look ahead of.
    bool has_room_for_a_loop;
};

/// A console on the officer's own cells, set up for the voyage as scripts/run sets it up.
struct OpenWater : testing::TestWithParam<Cells> {
    void SetUp() override {
        SKIP_WITHOUT_TEST_DATA();
        home.AddShippedFiles();
        ASSERT_EQ(RunProgram(ProgramPath("charttool"), {"install", "ENC", TestDataPath(GetParam().folder)},
                             {"KESTROVA_HOME=" + home.Path()}),
                  0);
        charts = ChartLibrary(home.Path("Charts")).Open("ENC");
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
    if (own.speed == 0 && !GetParam().has_room_for_a_loop) return;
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

// The search finds a danger of a depth area all over Commencement Bay.
INSTANTIATE_TEST_SUITE_P(Cells, OpenWater,
                         testing::Values(Cells{"enc/boston", true}, Cells{"enc/tacoma", false},
                                         Cells{"enc/cook-inlet", true}),
                         [](const auto& info) { return std::string(info.param.folder).substr(4).erase(4); });

}  // namespace
}  // namespace kestrova
