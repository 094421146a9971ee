/// Holds the danger search against one that shares no code with it: GDAL's own features, each put to GEOS.
#include <QDirIterator>
#include <random>

#include <geos_c.h>
#include <ogrsf_frmts.h>

#include "chartengine/query/danger_search.h"
#include "chartengine/query/object_description.h"
#include "chartengine/store/chart_library.h"
#include "geo/geodesy.h"
#include "support/test_support.h"

namespace kestrova {
namespace {

using Geometry = std::shared_ptr<GEOSGeometry>;
/// Cell, class, producer's id, and for a sounding its position.
using Key = std::tuple<std::string, std::string, std::uint64_t, int, int>;

// One feature can yield several of these: a multipoint of soundings gives one per point, and a
// DRGARE gives two, one that holds at any depth and one judged by DRVAL1.
struct Obstacle {
    Key key;
    // An unset VALSOU or DRVAL1 also ends up empty here, so an unknown depth counts as a danger at
    // every safety depth.
    std::optional<double> depth;  ///< None: a danger to any ship.
    // With a safety depth of 10, a wreck at exactly 10 counts, while a depth area whose DRVAL1 is
    // 10 does not.
    bool also_when_equal;
    Geometry geometry;
};

struct ReferenceCell {
    // Union of the cell's M_COVR areas with CATCOV 1; areas of any other category are left out.
    Geometry coverage;
    std::vector<Obstacle> obstacles;
};

const QStringList kAlways =
    QString(
        "LNDARE UNSARE SLCONS PILPNT MORFAC OFSPLF PYLONS PONTON HULKES FLODOC DAMCON CAUSWY BRIDGE CBLOHD PIPOHD "
        "CONVYR BOYLAT BOYCAR BOYISD BOYSAW BOYSPP BCNLAT BCNSPP ACHARE CBLARE CTNARE DRGARE DMPGRD FAIRWY FERYRT "
        "PIPARE PRCARE RESARE TSSLPT TSEZNE TSSBND")
        .split(' ');
// DRGARE stands in both lists. Together the lists also tell the test which reported classes the
// reference can judge.
const QStringList kByDepth = {"DEPARE", "DRGARE", "WRECKS", "UWTROC", "OBSTRN", "SOUNDG"};

class BruteForceTest : public testing::Test {
protected:
    // Takes over a geometry that GEOS handed out. The deleter keeps a bare context pointer, so no
    // geometry may outlive `geos_`.
    Geometry Own(GEOSGeometry* geometry) const {
        return {geometry, [context = geos_.get()](GEOSGeometry* done) { GEOSGeom_destroy_r(context, done); }};
    }
    Geometry ToGeos(const OGRGeometry& geometry) const { return Own(geometry.exportToGEOS(geos_.get())); }

    void Add(const std::string& name, const OGRFeature& feature) {
        const QString acronym = feature.GetDefnRef()->GetName();
        const OGRGeometry* shape = feature.GetGeometryRef();
        if (!shape) return;
        ReferenceCell& cell = reference_[name];
        // LNAM is hexadecimal text, read into the 64-bit number that KeyOf takes from
        // ProducerId(); both must agree or no key would match.
        const std::uint64_t id = QByteArray(feature.GetFieldAsString("LNAM")).toULongLong(nullptr, 16);
        // GetFieldAsDouble gives 0 for an unset field, which would pass for a real depth of 0,
        // hence the check first.
        const auto value = [&](const char* field) {
            return feature.IsFieldSetAndNotNull(feature.GetFieldIndex(field))
                       ? std::optional(feature.GetFieldAsDouble(field))
                       : std::nullopt;
        };
        if (acronym == "M_COVR" && value("CATCOV") == 1) {
            cell.coverage = cell.coverage ? Own(GEOSUnion_r(geos_.get(), cell.coverage.get(), ToGeos(*shape).get()))
                                          : ToGeos(*shape);
        }
        // Not chained to the branches below, so a DRGARE continues to the depth test. With DRVAL1
        // at 9 and a safety depth of 9.1 it yields both a DRGARE and a DEPARE key; at 5.4 just the
        // DRGARE one.
        if (kAlways.contains(acronym))
            cell.obstacles.push_back({{name, acronym.toStdString(), id, 0, 0}, {}, false, ToGeos(*shape)});
        if (acronym == "SOUNDG") {
            for (const OGRPoint* point : *shape->toMultiPoint()) {
                // All points of one feature share its id, so the position tells them apart. It
                // passes through ToGeoPoint because keys are compared as exact integers.
                const GeoPoint at = ToGeoPoint(LatLon{point->getY(), point->getX()});
                cell.obstacles.push_back({{name, "SOUNDG", id, at.La, at.Fi}, point->getZ(), true, ToGeos(*point)});
            }
        } else if (acronym == "DEPARE" || acronym == "DRGARE") {
            cell.obstacles.push_back({{name, "DEPARE", id, 0, 0}, value("DRVAL1"), false, ToGeos(*shape)});
        } else if (kByDepth.contains(acronym)) {
            cell.obstacles.push_back({{name, acronym.toStdString(), id, 0, 0}, value("VALSOU"), true, ToGeos(*shape)});
        }
    }

    void ReadReference() {
        RegisterOGRS57();
        const CPLErrorHandlerPusher quiet(CPLQuietErrorHandler);
        for (QDirIterator file(TestDataPath("enc"), {"*.000"}, QDir::Files, QDirIterator::Subdirectories);
             file.hasNext();) {
            // The base name of the file becomes the cell's key and has to equal CellInfo's name,
            // by which BruteForce looks it up.
            const GDALDatasetUniquePtr cell(GDALDataset::Open(qPrintable(file.next()), GDAL_OF_VECTOR));
            for (OGRLayer* layer : cell->GetLayers()) {
                for (const auto& feature : *layer) Add(file.fileInfo().baseName().toStdString(), *feature);
            }
        }
    }

    /// `widening` is in degrees.
    std::set<Key> BruteForce(const ChartDatabase& database, const std::vector<GeoPoint>& corners, double safety,
                             double widening) {
        // GEOS works on plain x and y, so longitude goes first and edges run straight in degrees.
        OGRLinearRing ring;
        for (const GeoPoint corner : corners) ring.addPoint(nrm2deg(corner.La), nrm2deg(corner.Fi));
        ring.closeRings();
        OGRPolygon polygon;
        polygon.addRing(&ring);
        const auto geos = geos_.get();
        Geometry left = Own(GEOSBuffer_r(geos, ToGeos(polygon).get(), widening, 2));
        std::set<Key> found;
        // The order of the cells matters: each takes its covered part out of `left`, so where two
        // overlap, the later one contributes no obstacles there.
        for (const CellInfo& info : database.Cells()) {
            const ReferenceCell& cell = reference_.at(info.name.toStdString());
            if (GEOSIntersects_r(geos, left.get(), cell.coverage.get()) != 1) continue;
            // Cells that share a limit leave lines there, which are no water.
            const Geometry share =
                Own(GEOSBuffer_r(geos, Own(GEOSIntersection_r(geos, left.get(), cell.coverage.get())).get(), 0, 2));
            // Must follow the computation of `share`, which needs the water this line removes.
            left = Own(GEOSDifference_r(geos, left.get(), cell.coverage.get()));
            // Preparing pays off because one share is tested against every shoal obstacle of the
            // cell. The prepared form refers to `share` and is destroyed before it.
            const GEOSPreparedGeometry* prepared = GEOSPrepare_r(geos, share.get());
            for (const Obstacle& obstacle : cell.obstacles) {
                const bool shoal = !obstacle.depth || *obstacle.depth < safety ||
                                   (obstacle.also_when_equal && *obstacle.depth == safety);
                if (shoal && GEOSPreparedIntersects_r(geos, prepared, obstacle.geometry.get()) == 1)
                    found.insert(obstacle.key);
            }
            GEOSPreparedGeom_destroy_r(geos, prepared);
        }
        // Water that no cell covers is reported under the same key KeyOf builds for a danger
        // without an object.
        if (GEOSisEmpty_r(geos, left.get()) != 1) found.insert({"", "UNSARE", 0, 0, 0});
        return found;
    }

    std::vector<GeoPoint> RandomPolygon(const CellInfo& cell, bool sector) {
        const auto between = [&](double low, double high) {
            return std::uniform_real_distribution(low, high)(random_);
        };
        const GeoPoint start =
            ToGeoPoint(LatLon{between(nrm2deg(cell.box.south), nrm2deg(cell.box.north)),
                              between(std::max(-178.0, nrm2deg(cell.box.west)), nrm2deg(cell.box.east))});
        const double course = between(0, 360);
        // The upper limit grows with the scale number: 20000 allows up to 4, and from 50000 on it
        // stays at 10.
        const double length = between(0.1, std::min(10.0, cell.scale / 5000.0));
        const GeoPoint end = DirPosComputation(start, length, course);
        // A sector is a four-cornered kite, 2 to 90 degrees wide at `start`.
        if (sector) {
            const double half = between(1, 45);
            return {start, DirPosComputation(start, length, course - half), end,
                    DirPosComputation(start, length, course + half)};
        }
        // A lane is a rectangle around the course, `lane` to either side; its corners are listed
        // in order round the outline so that the edges don't cross.
        const double lane = between(0.01, 0.3);
        return {DirPosComputation(start, lane, course - 90), DirPosComputation(end, lane, course - 90),
                DirPosComputation(end, lane, course + 90), DirPosComputation(start, lane, course + 90)};
    }

    // Declared before `reference_`, so it is destroyed after the geometries that need it.
    std::shared_ptr<GEOSContextHandle_HS> geos_{GEOS_init_r(), GEOS_finish_r};
    std::map<std::string, ReferenceCell> reference_;
    // The fixed seed repeats the same polygons on each run, so a traced round can be reproduced.
    // An added or dropped draw changes all that follow.
    std::mt19937 random_{57};
};

Key KeyOf(const ChartDanger& danger) {
    if (!danger.object) return {"", "UNSARE", 0, 0, 0};
    // Objects other than soundings get the default position, which has to match the 0, 0 that Add
    // stores.
    const GeoPoint at = danger.object->sounding ? danger.object->Position() : GeoPoint{};
    return {danger.object->cell->Info().name.toStdString(), ClassAcronym(danger.object_class).toStdString(),
            danger.id.ProducerId(), at.La, at.Fi};
}

TEST_F(BruteForceTest, NoDangerIsMissedAndNoneInvented) {
    SKIP_WITHOUT_TEST_DATA();
    const TempFolder temp;
    const ChartLibrary library(temp.Path("Charts"));
    ASSERT_TRUE(library.Install("ENC", {TestDataPath("enc")}).Succeeded());
    const ChartDatabases databases{library.Open("ENC")};
    ReadReference();

    constexpr double kSafeties[] = {2, 5.4, 9.1, 10, 30};
    // In degrees, so about 111 metres from north to south.
    constexpr double kSomeMetres = 0.001;
    std::size_t compared = 0;
    // Five safety depths against two shapes give every pairing within ten rounds. The loop ends
    // after the first round that fails.
    for (std::size_t round = 0; round < 1000 && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        const auto polygon = RandomPolygon(databases[0]->Cells()[round % databases[0]->Cells().size()], round % 2);
        const double safety = kSafeties[round % std::size(kSafeties)];
        const DangerSearchResult result = SearchDangers(databases, polygon, {safety});
        ASSERT_TRUE(result.complete);
        std::set<Key> found;
        for (const ChartDanger& danger : result.found) found.insert(KeyOf(danger));

        // Strict direction: whatever touches the exact polygon must be reported.
        for (const Key& key : BruteForce(*databases[0], polygon, safety, 0)) {
            EXPECT_TRUE(found.contains(key)) << "missed " << testing::PrintToString(key);
            ++compared;
        }
        // Lenient direction: the search may differ slightly along the edges, so a reported object
        // need only touch the widened polygon.
        const std::set<Key> near = BruteForce(*databases[0], polygon, safety, kSomeMetres);
        for (const Key& key : found) {
            const QString acronym = QString::fromStdString(std::get<1>(key));
            // The reference stores nothing for other classes, so they would all look invented.
            if (!kAlways.contains(acronym) && !kByDepth.contains(acronym)) continue;
            EXPECT_TRUE(near.contains(key)) << "invented " << testing::PrintToString(key);
        }
    }
    // Guards against passing on nearly empty comparisons, such as polygons that meet no dangers.
    EXPECT_GT(compared, 5000U);
}

}  // namespace
}  // namespace kestrova
