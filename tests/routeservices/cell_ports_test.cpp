// The ports that the generator finds in the cells: harbours, and the towns on navigable water.
#include <QSet>

#include "chartengine/data/drafts.h"
#include "chartengine/store/chart_library.h"
#include "routeservices/route_tables.h"
#include "support/spawned_program.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

using namespace drafts;

QSet<QString> Names(const std::vector<PortRecord>& ports) {
    QSet<QString> names;
    for (const PortRecord& port : ports) names.insert(port.name);
    return names;
}

TEST(CellPorts, ATownIsAPortOnlyOnNavigableWaterAndAHarbourComesFirst) {
    // Sea west of 0.05 E, land east of it; the flats beside it dry.
    const auto named = [](const char* name) { return Attributes{{Attribute::OBJNAM, name}}; };
    const ChartDatabasePtr charts = ChartDatabase::FromCells(
        "ENC",
        {Compiled(
            "US5TEST", 12000,
            {Area(ObjectClass::DEPARE, Box(0, 0, 0.1, 0.05), {{Attribute::DRVAL1, "5"}, {Attribute::DRVAL2, "20"}}),
             Area(ObjectClass::DEPARE, Box(0.1, 0, 0.12, 0.05), {{Attribute::DRVAL1, "-2"}, {Attribute::DRVAL2, "0"}}),
             Area(ObjectClass::LNDARE, Box(0, 0.05, 0.12, 0.2)),
             Area(ObjectClass::BUAARE, Box(0.02, 0.05, 0.04, 0.07), named("Seaport")),
             Area(ObjectClass::BUAARE, Box(0.02, 0.1, 0.04, 0.12), named("Inland Town")),
             Point(ObjectClass::BUAARE, Deg(0.06, 0.052), named("Waterfront")),
             Point(ObjectClass::BUAARE, Deg(0.06, 0.08), named("Hill Village")),
             Point(ObjectClass::BUAARE, Deg(0.11, 0.052), named("Flats End")),
             Point(ObjectClass::HRBFAC, Deg(0.03, 0.0495), named("Seaport")),
             Area(ObjectClass::HRBARE, Box(0.07, 0.04, 0.08, 0.05), named("North Basin"))})});
    const std::vector<PortRecord> ports = PortsOfCells(*charts, {});
    EXPECT_EQ(Names(ports), (QSet<QString>{"Seaport", "Waterfront", "North Basin"}));
    const auto seaport = std::ranges::find(ports, QString("Seaport"), &PortRecord::name);
    ASSERT_NE(seaport, ports.end());
    EXPECT_NEAR(seaport->lon, 0.0495, 1e-6) << "the harbour facility, not the town";
}

// Boston's towns inland, as GDAL's distances from their outlines to water show, are no ports; those on the harbour are.
TEST(CellPorts, BostonsInlandTownsAreNoPorts) {
    SKIP_WITHOUT_TEST_DATA();
    TempFolder home;
    home.AddShippedFiles();
    ASSERT_EQ(RunProgram(ProgramPath("charttool"), {"install", "ENC", TestDataPath("enc/boston")},
                         {"KESTROVA_HOME=" + home.Path()}),
              0);
    const ChartDatabasePtr charts = ChartLibrary(home.Path("Charts")).Open("ENC");
    ASSERT_TRUE(charts);
    const QSet<QString> names = Names(PortsOfCells(*charts, {}));
    for (const char* on_water : {"Boston", "East Boston", "Charlestown", "South Boston", "Hull"})
        EXPECT_TRUE(names.contains(on_water)) << on_water;
    for (const char* inland : {"Roxbury", "Uphams Corner", "Mount Ida", "East Weymouth"})
        EXPECT_FALSE(names.contains(inland)) << inland;
}

}  // namespace
}  // namespace kestrova
