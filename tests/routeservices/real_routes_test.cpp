// Routes on real cells, checked against the cells as GDAL reads them rather than as the chart engine does.
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <map>
#include <memory>
#include <random>

#include <gdal_priv.h>
#include <ogr_geometry.h>
#include <ogrsf_frmts.h>

#include "chartengine/store/chart_library.h"
#include "chartview/dangers/danger_jobs.h"
#include "core/settings/settings.h"
#include "core/settings/settings_loader.h"
#include "core/settings/settings_records.h"
#include "geo/geodesy.h"
#include "geo/units.h"
#include "navigation/dangers/route_corridor.h"
#include "platform/ini_file.h"
#include "presentation/object_class_names.h"
#include "routegrid/grid_search.h"
#include "routeservices/croutes_manager.h"
#include "routeservices/generated_route.h"
#include "routeservices/router/sea_router.h"
#include "support/test_support.h"
#include "userdata/routes/route_geometry.h"

namespace kestrova {
namespace {

constexpr double kDraught = 5;
constexpr int kPairs = 200;
constexpr double kLongestPairNm = 40;
/// Degrees between a chosen end and anything too shallow: well off, so that no end needs moving.
constexpr double kEndMargin = 0.006;

using Geometry = std::unique_ptr<OGRGeometry>;

/// Land and water shallower than the draught, from the best-scale cell of each place, in degrees.
struct Region {
    Geometry hazards;
    Geometry coverage;
    OGREnvelope box;
};

struct CellShapes {
    double scale = 0;
    Geometry coverage;
    Geometry hazards;
};

void AddPolygons(const OGRGeometry& geometry, OGRMultiPolygon& into) {
    const auto type = wkbFlatten(geometry.getGeometryType());
    if (type == wkbPolygon) {
        into.addGeometry(&geometry);
    } else if (type == wkbMultiPolygon || type == wkbGeometryCollection) {
        for (const OGRGeometry* part : *geometry.toGeometryCollection()) AddPolygons(*part, into);
    }
}

Geometry UnionOf(std::vector<Geometry>& parts) {
    OGRMultiPolygon polygons;
    for (const Geometry& part : parts) {
        if (part && !part->IsEmpty()) AddPolygons(*part, polygons);
    }
    return polygons.IsEmpty() ? Geometry(new OGRMultiPolygon) : Geometry(polygons.UnionCascaded());
}

CellShapes ReadCell(const QString& path) {
    CellShapes cell;
    const char* options[] = {"UPDATES=APPLY", nullptr};
    std::unique_ptr<GDALDataset> data(
        GDALDataset::Open(path.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, options, nullptr));
    if (!data) return cell;
    if (OGRLayer* dsid = data->GetLayerByName("DSID")) {
        for (const auto& feature : *dsid) cell.scale = feature->GetFieldAsDouble("DSPM_CSCL");
    }
    std::vector<Geometry> coverage;
    std::vector<Geometry> hazards;
    const auto take = [&](const char* layer_name, const std::function<bool(OGRFeature&)>& wanted,
                          std::vector<Geometry>& into) {
        OGRLayer* layer = data->GetLayerByName(layer_name);
        if (!layer) return;
        for (const auto& feature : *layer) {
            const OGRGeometry* geometry = feature->GetGeometryRef();
            if (!geometry || !wanted(*feature)) continue;
            const auto type = wkbFlatten(geometry->getGeometryType());
            // Islets are points: give them a few metres.
            into.emplace_back(type == wkbPoint || type == wkbMultiPoint ? geometry->Buffer(0.0002)
                                                                        : geometry->MakeValid());
        }
    };
    take(
        "M_COVR", [](OGRFeature& f) { return f.GetFieldAsInteger("CATCOV") == 1; }, coverage);
    take(
        "LNDARE", [](OGRFeature&) { return true; }, hazards);
    for (const char* layer : {"DEPARE", "DRGARE"}) {
        take(
            layer,
            [](OGRFeature& f) {
                const int field = f.GetFieldIndex("DRVAL1");
                return field < 0 || !f.IsFieldSetAndNotNull(field) || f.GetFieldAsDouble(field) < kDraught;
            },
            hazards);
    }
    cell.coverage = UnionOf(coverage);
    cell.hazards = UnionOf(hazards);
    return cell;
}

Region ReadRegion(const QString& folder) {
    std::vector<CellShapes> cells;
    for (QDirIterator file(folder, {"*.000"}, QDir::Files, QDirIterator::Subdirectories); file.hasNext();)
        cells.push_back(ReadCell(file.next()));
    std::ranges::sort(cells, {}, &CellShapes::scale);
    Region region{.hazards = Geometry(new OGRMultiPolygon), .coverage = Geometry(new OGRMultiPolygon)};
    std::vector<Geometry> hazards;
    for (CellShapes& cell : cells) {
        if (!cell.coverage) continue;
        const Geometry share(cell.coverage->Difference(region.coverage.get()));
        if (cell.hazards) hazards.emplace_back(cell.hazards->Intersection(share.get()));
        region.coverage.reset(region.coverage->Union(cell.coverage.get()));
    }
    region.hazards = UnionOf(hazards);
    region.coverage->getEnvelope(&region.box);
    return region;
}

/// The rhumb line as a string of points a tenth of a mile apart, so that GDAL's straight lines follow it.
Geometry Leg(GeoPoint from, GeoPoint to) {
    const RangeBearing way = RL_InvPosComputation(from, to);
    const int steps = std::max(1, static_cast<int>(std::ceil(way.distance / 0.1)));
    auto* line = new OGRLineString;
    for (int i = 0; i <= steps; ++i) {
        const LatLon at = ToLatLon(RL_DirPosComputation(from, way.distance * i / steps, way.bearing));
        line->addPoint(at.lon, at.lat);
    }
    return Geometry(line);
}

/// The settings of a new console in that folder, with its shipped files.
std::unique_ptr<Settings> ShippedSettings(TempFolder& console) {
    console.AddShippedFiles();
    auto settings = std::make_unique<Settings>();
    SettingsRecords().LoadSettingsRecords(console.Folder(), *settings);
    ApplySettingsFile(IniFile(console.Path("Kestrova.ini")), *settings);
    return settings;
}

class RealRoutesTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (qEnvironmentVariableIsEmpty("KESTROVA_TEST_DATA")) return;
        GDALAllRegister();
        home = std::make_unique<TempFolder>();
        const ChartLibrary library(home->Path("Charts"));
        ASSERT_TRUE(library.Install("ENC", {TestDataPath("enc")}).Succeeded());
        database = library.Open("ENC");
        for (const char* name : {"cook-inlet", "boston", "tacoma", "arctic"})
            regions.emplace(name, ReadRegion(TestDataPath(QString("enc/") + name)));
    }
    static void TearDownTestSuite() {
        regions.clear();
        database.reset();
        home.reset();
    }

    /// A point well inside the region's water, within `within` when it is given.
    static std::optional<GeoPoint> WaterIn(const Region& region, std::mt19937& random,
                                           std::optional<GeoPoint> near = {}, std::optional<OGREnvelope> within = {}) {
        const OGREnvelope& box = within ? *within : region.box;
        std::uniform_real_distribution<double> lat(box.MinY, box.MaxY);
        std::uniform_real_distribution<double> lon(box.MinX, box.MaxX);
        for (int attempt = 0; attempt < 2000; ++attempt) {
            const LatLon at{lat(random), lon(random)};
            const GeoPoint point = ToGeoPoint(at);
            if (near && RL_InvPosComputation(*near, point).distance > kLongestPairNm) continue;
            OGRPoint probe(at.lon, at.lat);
            if (!region.coverage->Contains(&probe)) continue;
            const Geometry margin(probe.Buffer(kEndMargin));
            if (region.coverage->Contains(margin.get()) && !region.hazards->Intersects(margin.get())) return point;
        }
        return std::nullopt;
    }

    /// Every leg keeps clear of land and of water shallower than the draught, as GDAL reads the cells.
    static void ExpectClear(const Region& region, const PlannedLeg& leg, const std::string& name) {
        for (std::size_t p = 0; p + 1 < leg.points.size(); ++p) {
            const Geometry line = Leg(leg.points[p].position, leg.points[p + 1].position);
            EXPECT_FALSE(region.hazards->Intersects(line.get())) << name << " leg " << p;
        }
    }

    /// The generated route entered as the console enters it: every turn can be sailed, the route check warns only of
    /// the legs that the generator named for the review (what else it finds goes to `failed`), and GDAL finds no land
    /// or water shallower than the draught on any leg. The number of legs warned of.
    static int ExpectSailedAsChecked(const Region& region, const Settings& settings, const DangerSearch& search,
                                     const std::vector<TCRoutesWaypoint>& waypoints, const RouteCheckReport& report,
                                     const QString& name, QStringList& failed) {
        // The lanes that the route takes as it is entered: its own, or the one that the generator narrowed.
        std::vector<GeoPoint> points;
        std::vector<std::uint16_t> lanes;
        std::vector<std::uint16_t> radii;
        for (const TCRoutesWaypoint& waypoint : waypoints) {
            if (!points.empty() && points.back() == waypoint.position) continue;
            points.push_back(waypoint.position);
            lanes.push_back(waypoint.narrowed ? LaneOfDeviation(waypoint.deviation) : 0);
            radii.push_back(static_cast<std::uint16_t>(waypoint.radius));
        }
        R_typ route = TemporaryRoute(points, settings);
        for (std::size_t p = 0; p < lanes.size(); ++p) {
            route.waypoints[p].Lane = lanes[p];
            route.waypoints[p].TurnRadius = radii[p];
        }
        LayRoute(route, settings);
        // Entered as a route of its own, whose turns are checked for overlap, every turn can be sailed.
        R_typ entered = route;
        entered.id = 1;
        LayRoute(entered, settings);
        EXPECT_TRUE(AllTurnsValid(entered)) << name.toStdString();
        // The route check may warn only where the water is shallower than the safety contour, and the generator
        // named that leg for the review.
        QSet<int> warned;
        for (const QString& warning : report.warnings) {
            static const QRegularExpression leg(R"(^Leg (\d+), from .*: the route check will warn of )");
            if (const auto match = leg.match(warning); match.hasMatch()) warned.insert(match.captured(1).toInt());
        }
        for (const TDangerObject& danger :
             CheckRoute(search, RouteCorridor(route), RepeatedAreas::kOncePerLeg).dangers) {
            const bool named =
                warned.contains(danger.LegIndex + 1) || (danger.LegFlag && warned.contains(danger.LegIndex));
            if (named) continue;
            failed << QString("%1: leg %2%3 %4 %5")
                          .arg(name)
                          .arg(danger.LegIndex + 1)
                          .arg(danger.LegFlag ? " (its turn)" : "")
                          .arg(ObjectClassLongName(danger.ClassCode), danger.DepthText);
        }
        PlannedLeg as_planned;
        for (const GeoPoint point : points) as_planned.points.push_back({.position = point});
        ExpectClear(region, as_planned, name.toStdString());
        return static_cast<int>(warned.size());
    }

    static inline std::unique_ptr<TempFolder> home;
    static inline ChartDatabasePtr database;
    static inline std::map<std::string, Region> regions;
};

double LengthNm(const PlannedLeg& leg) {
    double length = 0;
    for (std::size_t i = 0; i + 1 < leg.points.size(); ++i)
        length += RL_InvPosComputation(leg.points[i].position, leg.points[i + 1].position).distance;
    return length;
}

OGREnvelope Area(double south, double west, double north, double east) {
    OGREnvelope area;
    area.MinX = west;
    area.MinY = south;
    area.MaxX = east;
    area.MaxY = north;
    return area;
}

TEST_F(RealRoutesTest, LongPassagesArePlannedCoarseThenFineAndKeepClear) {
    SKIP_WITHOUT_TEST_DATA();
    const SeaRouter router({database}, {.draught = kDraught}, {});
    struct Passage {
        const char* name;
        const char* region;
        OGREnvelope from;
        OGREnvelope to;
        bool coarse;  ///< Whether the cells there are much finer than such a passage.
    };
    const Passage passages[] = {
        // From the mouth of the inlet, where only the coastal cell lies, into the harbour cells off Homer.
        {"into Kachemak Bay", "cook-inlet", Area(58.85, -153.3, 59.1, -152.6), Area(59.55, -151.5, 59.625, -151.2),
         true},
        // From the harbour of Seldovia up the inlet to the north edge of the coastal cell.
        {"up the inlet", "cook-inlet", Area(59.4, -151.8, 59.475, -151.65), Area(60.0, -151.9, 60.25, -151.3), true},
        // From the Bering Strait round Point Barrow to off the Mackenzie, some 850 miles on the overview cell alone.
        {"round Point Barrow", "arctic", Area(65.3, -169.0, 65.7, -168.5), Area(69.8, -138.0, 70.2, -136.0), false},
    };
    std::mt19937 random(7);
    for (const Passage& passage : passages) {
        SCOPED_TRACE(passage.name);
        const Region& region = regions.at(passage.region);
        const auto from = WaterIn(region, random, {}, passage.from);
        const auto to = WaterIn(region, random, {}, passage.to);
        ASSERT_TRUE(from && to);
        const PlannedLeg leg = router.Plan(*from, *to);
        ASSERT_EQ(leg.failure, PlanFailure::kNone)
            << testing::PrintToString(*from) << " to " << testing::PrintToString(*to);
        if (passage.coarse) {
            EXPECT_NE(leg.search, LegSearch::kWholeBox);
        }
        ExpectClear(region, leg, passage.name);
        const auto shortest = GridSearchNm(database, leg.points.front().position, leg.points.back().position,
                                           {.draught = kDraught}, passage.coarse ? 250 : 2000);
        ASSERT_TRUE(shortest);
        EXPECT_LE(LengthNm(leg), 1.1 * *shortest);
        std::printf("%s: %.1f NM, %zu points, the grid's path %.1f NM\n", passage.name, LengthNm(leg),
                    leg.points.size(), *shortest);
    }
}

TEST_F(RealRoutesTest, RandomPairsKeepClearOfLandAndShoalWater) {
    SKIP_WITHOUT_TEST_DATA();
    const SeaRouter router({database}, {.draught = kDraught}, {});
    std::mt19937 random(35);
    int planned = 0;
    int refused = 0;
    int pairs = 0;
    int coarse = 0;
    for (int i = 0; pairs < kPairs && i < 4 * kPairs; ++i) {
        auto& [name, region] = *std::next(regions.begin(), i % static_cast<int>(regions.size()));
        const auto from = WaterIn(region, random);
        const auto to = from ? WaterIn(region, random, from) : std::nullopt;
        if (!from || !to) continue;
        ++pairs;
        const PlannedLeg leg = router.Plan(*from, *to);
        if (leg.failure != PlanFailure::kNone) {
            ++refused;
            EXPECT_NE(leg.failure, PlanFailure::kChartsUnreadable) << name;
            continue;
        }
        ++planned;
        coarse += leg.search != LegSearch::kWholeBox;
        ASSERT_GE(leg.points.size(), 2u);
        // An end may move off what the engine reads as too close to danger, flagged and by little.
        for (const auto& [point, asked] : {std::pair(leg.points.front(), *from), std::pair(leg.points.back(), *to)}) {
            if (point.position == asked) continue;
            EXPECT_TRUE(point.flags & PlannedPoint::kMoved) << name;
            EXPECT_LT(RL_InvPosComputation(point.position, asked).distance, kSnapLimitNm) << name;
        }
        ExpectClear(region, leg,
                    name + " pair " + std::to_string(pairs) + " from " + testing::PrintToString(*from) + " to " +
                        testing::PrintToString(*to));
    }
    RecordProperty("planned", planned);
    RecordProperty("refused", refused);
    RecordProperty("coarse", coarse);
    std::printf("%d pairs: %d planned (%d coarse first), %d with no passage\n", pairs, planned, coarse, refused);
    EXPECT_EQ(pairs, kPairs);
    EXPECT_GE(planned, pairs * 3 / 4) << "most pairs in open water have a passage";
}

/// A new console's route generator on the test cells, and its route check.
struct ConsoleGenerator {
    TempFolder console;
    std::unique_ptr<Settings> settings = ShippedSettings(console);
    std::unique_ptr<CRoutesManager> generator;
    DangerSearch search;
    bool attached = false;

    explicit ConsoleGenerator(const ChartDatabasePtr& database) {
        generator = std::make_unique<CRoutesManager>(console.Folder());
        generator->SetTurnLimits(*settings);
        attached = generator->AttachDatabase(database) == kResultOk && generator->ApplyDraught(kDraught) == kResultOk;
        generator->SetRouteCheck(settings->wp_index_std, settings->wp_turn_std, settings->safety,
                                 settings->boat_height);
        const QDate today = QDate::currentDate();
        search = {.databases = {database},
                  .safety_contour = static_cast<double>(settings->safety),
                  .ship_height = static_cast<double>(settings->boat_height),
                  .first_day = today,
                  .last_day = today.addYears(100)};
    }
};

/// The routes that the generator hands out, between points in deep water, entered as the console enters them: each
/// passes the console's own route check with the corridor that it gives each leg, but for the legs in water shallower
/// than the safety contour that it names for the review, and GDAL finds no land or water shallower than the draught on
/// any leg. Where no such route can be made, the generator says which leg failed.
TEST_F(RealRoutesTest, GeneratedRoutesPassTheConsolesOwnRouteCheck) {
    SKIP_WITHOUT_TEST_DATA();
    ConsoleGenerator console(database);
    ASSERT_TRUE(console.attached);
    CRoutesManager& generator = *console.generator;
    const auto& settings = console.settings;
    const DangerSearch& search = console.search;

    constexpr int kRoutes = 24;
    std::mt19937 random(47);
    int made = 0;
    int narrowed = 0;
    int warned_legs = 0;
    QStringList refused;
    QStringList failed;
    for (int i = 0; made + refused.size() < kRoutes && i < 8 * kRoutes; ++i) {
        auto& [region_name, region] = *std::next(regions.begin(), i % static_cast<int>(regions.size()));
        const auto from = WaterIn(region, random);
        const auto to = from ? WaterIn(region, random, from) : std::nullopt;
        if (!from || !to) continue;
        const LatLon a = ToLatLon(*from);
        const LatLon b = ToLatLon(*to);
        const QString name = QString("%1 %2,%3 to %4,%5")
                                 .arg(QString::fromStdString(region_name))
                                 .arg(a.lat, 0, 'f', 5)
                                 .arg(a.lon, 0, 'f', 5)
                                 .arg(b.lat, 0, 'f', 5)
                                 .arg(b.lon, 0, 'f', 5);
        std::vector<TCRoutesWaypoint> waypoints;
        RouteCheckReport report;
        const std::int32_t result =
            generator.GenerateRoute({{.position = *from}, {.position = *to}}, &waypoints, *from, &report);
        if (result != kResultOk) {
            refused << name + ": " + report.failure;
            EXPECT_TRUE(waypoints.empty()) << name.toStdString();
            EXPECT_FALSE(report.failure.isEmpty() || report.failure.contains("HR=")) << name.toStdString();
            continue;
        }
        ++made;
        narrowed += !report.narrowed.isEmpty();
        warned_legs += ExpectSailedAsChecked(region, *settings, search, waypoints, report, name, failed);
    }
    EXPECT_THAT(failed, testing::IsEmpty());
    EXPECT_GE(made, kRoutes * 2 / 3) << refused.join("\n").toStdString();
    std::printf("%d routes made, %d with a lane narrowed, %d legs warned of; %lld refused:\n%s\n", made, narrowed,
                warned_legs, refused.size(), qPrintable(refused.join('\n')));
}

/// Stops in a basin beside the way, which the ways at the wider clearances pass by: the way in sets out from an end
/// moved past the basin's mouth, and must not come back on itself. Each route passes the console's check with every
/// turn sailed, as GDAL reads the cells.
TEST_F(RealRoutesTest, AStopInABasinBesideTheWayIsReachedWithoutASpur) {
    SKIP_WITHOUT_TEST_DATA();
    struct Case {
        const char* region;
        LatLon from;
        LatLon to;
    };
    const Case cases[] = {
        // Up Boston's main channel into the Reserved Channel, from President Roads and from off Castle Island.
        {"boston", {42.345, -70.99}, {42.3425, -71.035}},
        {"boston", {42.35, -71.0}, {42.3425, -71.04}},
        // Into its mouth, past the obstruction at its north-east corner, which the turn onto a leg joined past it would
        // take in.
        {"boston", {42.34, -70.96}, {42.3435, -71.025}},
        {"boston", {42.345, -70.99}, {42.3445, -71.028}},
    };
    ConsoleGenerator console(database);
    ASSERT_TRUE(console.attached);
    QStringList failed;
    for (const Case& test : cases) {
        const QString name = QString("%1 %2,%3 to %4,%5")
                                 .arg(test.region)
                                 .arg(test.from.lat)
                                 .arg(test.from.lon)
                                 .arg(test.to.lat)
                                 .arg(test.to.lon);
        SCOPED_TRACE(name.toStdString());
        const std::vector<TCRoutesStop> stops = {{.position = ToGeoPoint(test.from)},
                                                 {.position = ToGeoPoint(test.to)}};
        std::vector<TCRoutesWaypoint> waypoints;
        RouteCheckReport report;
        ASSERT_EQ(console.generator->GenerateRoute(stops, &waypoints, GeoPoint{}, &report), kResultOk)
            << report.failure.toStdString();
        ExpectSailedAsChecked(regions.at(test.region), *console.settings, console.search, waypoints, report, name,
                              failed);
        for (std::size_t i = 1; i + 1 < waypoints.size(); ++i) {
            const double in = RL_InvPosComputation(waypoints[i - 1].position, waypoints[i].position).bearing;
            const double out = RL_InvPosComputation(waypoints[i].position, waypoints[i + 1].position).bearing;
            EXPECT_LT(std::abs(CourseDifference(in, out)), 120) << "waypoint " << i;
        }
        EXPECT_LT(RL_InvPosComputation(waypoints.back().position, ToGeoPoint(test.to)).distance, 0.3)
            << "into the basin";
    }
    EXPECT_THAT(failed, testing::IsEmpty());
}

/// The bridges and bridge pylons of a cell, as GDAL reads them.
struct BridgeShapes {
    std::vector<std::pair<Geometry, std::optional<double>>> spans;  ///< With the first clearance charted.
    std::vector<Geometry> pylons;
};
BridgeShapes ReadBridges(const QString& path) {
    BridgeShapes shapes;
    std::unique_ptr<GDALDataset> data(
        GDALDataset::Open(path.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
    if (!data) return shapes;
    if (OGRLayer* layer = data->GetLayerByName("BRIDGE")) {
        for (const auto& feature : *layer) {
            std::optional<double> clearance;
            for (const char* field : {"VERCSA", "VERCLR", "VERCCL", "VERCOP"}) {
                const int index = feature->GetFieldIndex(field);
                if (index < 0 || !feature->IsFieldSetAndNotNull(index)) continue;
                clearance = feature->GetFieldAsDouble(index);
                break;
            }
            if (const OGRGeometry* geometry = feature->GetGeometryRef())
                shapes.spans.emplace_back(Geometry(geometry->clone()), clearance);
        }
    }
    if (OGRLayer* layer = data->GetLayerByName("PYLONS")) {
        for (const auto& feature : *layer) {
            if (const OGRGeometry* geometry = feature->GetGeometryRef()) shapes.pylons.emplace_back(geometry->clone());
        }
    }
    return shapes;
}

TEST_F(RealRoutesTest, IntoTheMysticRiverUnderTheTobinBridgeWhereTheShipIsLowerThanItsSpan) {
    SKIP_WITHOUT_TEST_DATA();
    const BridgeShapes bridges = ReadBridges(TestDataPath("enc/boston/US5BOSDC/ENC_ROOT/US5BOSDC/US5BOSDC.000"));
    ASSERT_FALSE(bridges.spans.empty());
    ASSERT_FALSE(bridges.pylons.empty());
    TempFolder console;
    const auto settings = ShippedSettings(console);
    const std::vector<TCRoutesStop> stops = {{.position = ToGeoPoint(LatLon{42.3775, -71.0461})},
                                             {.position = ToGeoPoint(LatLon{42.3872, -71.0572})}};
    constexpr double kPylonMarginDegrees = 0.0002;  // some 20 m
    struct Case {
        double height;
        bool passes;
    };
    for (const Case test : {Case{25, true}, Case{45, false}}) {
        SCOPED_TRACE(test.height);
        CRoutesManager generator(console.Folder());
        ASSERT_EQ(generator.AttachDatabase(database), kResultOk);
        ASSERT_EQ(generator.ApplyDraught(kDraught), kResultOk);
        generator.SetRouteCheck(settings->wp_index_std, settings->wp_turn_std, settings->safety, test.height);
        std::vector<TCRoutesWaypoint> waypoints;
        RouteCheckReport report;
        const std::int32_t result = generator.GenerateRoute(stops, &waypoints, GeoPoint{}, &report);
        if (!test.passes) {
            EXPECT_EQ(result, kResultFail);
            EXPECT_TRUE(
                report.failure.contains("The way is closed by Mystic River - Tobin Memorial Bridge, whose "
                                        "clearance of 41.1 m is not above the ship's height of 45 m."))
                << report.failure.toStdString();
            EXPECT_FALSE(report.failure.contains("Ignore Vessel Draught")) << report.failure.toStdString();
            continue;
        }
        ASSERT_EQ(result, kResultOk) << report.failure.toStdString();
        int spans_passed = 0;
        PlannedLeg as_planned;
        for (const TCRoutesWaypoint& waypoint : waypoints) as_planned.points.push_back({.position = waypoint.position});
        ExpectClear(regions.at("boston"), as_planned, "under the bridge");
        for (std::size_t i = 0; i + 1 < waypoints.size(); ++i) {
            const Geometry line = Leg(waypoints[i].position, waypoints[i + 1].position);
            for (const auto& [span, clearance] : bridges.spans) {
                if (!span->Intersects(line.get())) continue;
                EXPECT_TRUE(clearance && *clearance > test.height) << "leg " << i << " under a span too low";
                ++spans_passed;
            }
            for (const Geometry& pylon : bridges.pylons) {
                const Geometry margin(pylon->Buffer(kPylonMarginDegrees));
                EXPECT_FALSE(margin->Intersects(line.get())) << "leg " << i << " by a pylon";
            }
        }
        EXPECT_GE(spans_passed, 1) << "the way runs under the bridge";
    }
}

TEST_F(RealRoutesTest, AStartOffTheChartsIsRefusedForTheWaterThatNoChartCovers) {
    SKIP_WITHOUT_TEST_DATA();
    TempFolder console;
    console.AddShippedFiles();
    CRoutesManager generator(console.Folder());
    ASSERT_EQ(generator.AttachDatabase(database), kResultOk);
    ASSERT_EQ(generator.ApplyDraught(kDraught), kResultOk);
    generator.SetRouteCheck(5, 5, 10, 0);
    struct Case {
        LatLon from;
        const char* cause;
    };
    // Off Nantasket, 1.4 NM east of US5MA12M's coverage: led onto the charts into water that land and the uncovered
    // sea part from the harbour. And 5.8 NM off, too far to be led onto them.
    for (const Case& test : {
             Case{{42.3, -70.7}, "The way is closed by water that no chart covers at 42° 18.000' N 070° 42.000' W."},
             Case{{42.3, -70.6}, "The way is closed by water that no chart covers at 42° 18.000' N 070° 36.000' W."},
         }) {
        SCOPED_TRACE(test.cause);
        std::vector<TCRoutesWaypoint> waypoints;
        RouteCheckReport report;
        const std::vector<TCRoutesStop> stops = {{.position = ToGeoPoint(test.from)},
                                                 {.position = ToGeoPoint(LatLon{42.36, -71.045})}};
        EXPECT_EQ(generator.GenerateRoute(stops, &waypoints, GeoPoint{}, &report), kResultFail);
        EXPECT_TRUE(report.failure.contains(test.cause)) << report.failure.toStdString();
        EXPECT_FALSE(report.failure.contains("Ignore Vessel Draught")) << report.failure.toStdString();
    }
}

TEST_F(RealRoutesTest, AStopInARestrictedAreaIsApproachedTheShortWayNotOutToSeaAndBack) {
    SKIP_WITHOUT_TEST_DATA();
    // The stop lies in a security zone of the inner harbour, a few cables from the start: the deep water that the
    // preferred lane keeps to lies miles out, while the way at the draught reaches the zone's edge as near.
    TempFolder console;
    const auto settings = ShippedSettings(console);
    CRoutesManager generator(console.Folder());
    ASSERT_EQ(generator.AttachDatabase(database), kResultOk);
    ASSERT_EQ(generator.ApplyDraught(kDraught), kResultOk);
    generator.SetRouteCheck(settings->wp_index_std, settings->wp_turn_std, settings->safety, 0);
    const GeoPoint from = ToGeoPoint(LatLon{42.36, -71.045});
    const GeoPoint to = ToGeoPoint(LatLon{42.35505, -71.04773});
    std::vector<TCRoutesWaypoint> waypoints;
    RouteCheckReport report;
    ASSERT_EQ(generator.GenerateRoute({{.position = from}, {.position = to}}, &waypoints, GeoPoint{}, &report),
              kResultOk)
        << report.failure.toStdString();
    ASSERT_GE(waypoints.size(), 2U);
    PlannedLeg route;
    for (const TCRoutesWaypoint& waypoint : waypoints) route.points.push_back({.position = waypoint.position});
    EXPECT_LT(LengthNm(route), 2 * RL_InvPosComputation(from, to).distance);
    EXPECT_LT(RL_InvPosComputation(waypoints.back().position, to).distance, 0.1) << "ends at the zone's edge";
    ExpectClear(regions.at("boston"), route, "into the security zone");
}

}  // namespace
}  // namespace kestrova
