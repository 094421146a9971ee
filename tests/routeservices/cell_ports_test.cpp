// The ports that the generator finds in the cells: harbours, and the towns on navigable water.
#include <QDirIterator>
#include <QSet>
#include <limits>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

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

// A town's port stood at its reference point, kilometres inland: it stands where the town meets the water.
TEST(CellPorts, ATownsPortLiesAtItsWatersEdge) {
    // Sea west of 0.05 E, land east of it.
    const auto named = [](const char* name) { return Attributes{{Attribute::OBJNAM, name}}; };
    const ChartDatabasePtr charts = ChartDatabase::FromCells(
        "ENC", {Compiled("US5EDGE", 12000,
                         {Area(ObjectClass::DEPARE, Box(0, 0, 0.1, 0.05),
                               {{Attribute::DRVAL1, "5"}, {Attribute::DRVAL2, "20"}}),
                          Area(ObjectClass::LNDARE, Box(0, 0.05, 0.1, 0.2)),
                          Area(ObjectClass::BUAARE, Box(0.02, 0.0505, 0.04, 0.11), named("Long Town")),
                          Point(ObjectClass::BUAARE, Deg(0.07, 0.053), named("Waterfront"))})});
    const std::vector<PortRecord> ports = PortsOfCells(*charts, {});
    ASSERT_EQ(ports.size(), 2u);
    for (const PortRecord& port : ports) {
        SCOPED_TRACE(port.name.toStdString());
        EXPECT_NEAR(port.lon, 0.05, 1e-6) << "on the water's edge";
        EXPECT_NEAR(port.lat, port.name == "Waterfront" ? 0.07 : 0.03, 0.0101);
    }
}

/// Metres from the point to the navigable water of the cells below the folder, as GDAL reads them: an upper bound,
/// since a degree of longitude is taken as long as one of latitude.
double MetresToWater(const QString& folder, double lat, double lon) {
    GDALAllRegister();
    const OGRPoint point(lon, lat);
    double least = std::numeric_limits<double>::infinity();
    for (QDirIterator file(folder, {"*.000"}, QDir::Files, QDirIterator::Subdirectories); file.hasNext();) {
        const char* options[] = {"UPDATES=APPLY", nullptr};
        const std::unique_ptr<GDALDataset> data(GDALDataset::Open(
            file.next().toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, options, nullptr));
        OGRLayer* depths = data ? data->GetLayerByName("DEPARE") : nullptr;
        if (!depths) continue;
        for (const auto& area : *depths) {
            const OGRGeometry* geometry = area->GetGeometryRef();
            const int deepest = area->GetFieldIndex("DRVAL2");
            if (!geometry || deepest < 0 || !area->IsFieldSetAndNotNull(deepest) ||
                area->GetFieldAsDouble(deepest) <= 0)
                continue;
            least = std::min(least, geometry->Distance(&point) * 60 * 1852);
        }
    }
    return least;
}

// Boston's towns inland, as GDAL's distances from their outlines to water show, are no ports; those on the harbour are.
// Their ports lie on the water, where the town meets it; Boston's stood on the Common, a kilometre from it.
TEST(CellPorts, BostonsInlandTownsAreNoPortsAndTheOthersLieOnTheWater) {
    SKIP_WITHOUT_TEST_DATA();
    TempFolder home;
    home.AddShippedFiles();
    ASSERT_EQ(RunProgram(ProgramPath("charttool"), {"install", "ENC", TestDataPath("enc/boston")},
                         {"KESTROVA_HOME=" + home.Path()}),
              0);
    const ChartDatabasePtr charts = ChartLibrary(home.Path("Charts")).Open("ENC");
    ASSERT_TRUE(charts);
    const std::vector<PortRecord> ports = PortsOfCells(*charts, {});
    const QSet<QString> names = Names(ports);
    for (const char* on_water : {"Boston", "East Boston", "Charlestown", "South Boston", "Hull"}) {
        const auto port = std::ranges::find(ports, QString(on_water), &PortRecord::name);
        ASSERT_NE(port, ports.end()) << on_water;
        EXPECT_LT(MetresToWater(TestDataPath("enc/boston"), port->lat, port->lon), 25) << on_water;
    }
    for (const char* inland : {"Roxbury", "Uphams Corner", "Mount Ida", "East Weymouth"})
        EXPECT_FALSE(names.contains(inland)) << inland;
}

}  // namespace
}  // namespace kestrova
