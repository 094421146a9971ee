/*
 * Installs real S-57 cells and checks the legend, the object search, zooming and the drawn
 * boundaries against them. The harbour tests compare with fixed values, while the inlet tests ask
 * GDAL's ogrinfo, so that an independent reader supplies most of what they expect. Both fixtures
 * install their cells through RealChartsTest and then set the view, and the tests draw a picture
 * before they read the legend. Tests are skipped where the test data is not there, and the inlet
 * tests also where ogrinfo is not.
 */
#include <QRegularExpression>

#include "chart_fixture.h"
#include "chartview/object_search.h"
#include "support/spawned_program.h"

namespace kestrova {
namespace {

/// West, south, east and north, in degrees.
using GdalBox = std::array<double, 4>;
GdalBox BoxAt(LatLon place) {
    // Half the side of the box, about 0.1 m of latitude: small enough to act as a point.
    // ReadWithGdal writes seven decimals, so the box keeps its width; with five, its edges would
    // round together.
    constexpr double kSide = 1e-6;
    return {place.lon - kSide, place.lat - kSide, place.lon + kSide, place.lat + kSide};
}

/// The fields that GDAL's own S-57 reader gives for the features of one layer of a cell, one map per feature. Empty
/// when GDAL's ogrinfo is not at hand. `meeting` narrows it to the features whose geometry meets the box.
std::vector<std::map<QString, QString>> ReadWithGdal(const QString& cell_file, const QString& layer,
                                                     std::optional<GdalBox> meeting = {}) {
    QStringList arguments{"-ro", "-q"};
    if (meeting) {
        // The option takes its limits as west, south, east, north, the order GdalBox has.
        arguments << "-spat";
        for (const double value : *meeting) arguments << QString::number(value, 'f', 7);
    }
    arguments << cell_file << layer;
    SpawnedProgram ogrinfo;
    // A failed run looks the same as a layer without matching features, which is why the inlet
    // tests first make sure that the reader works.
    if (!ogrinfo.Start("ogrinfo", arguments) || !ogrinfo.WaitForEnd() || ogrinfo.ExitCode() != 0) return {};
    std::vector<std::map<QString, QString>> features;
    for (const QString& line : QString::fromUtf8(ogrinfo.Output()).split('\n')) {
        if (line.startsWith("OGRFeature")) features.emplace_back();
        const qsizetype equals = line.indexOf(" = ");
        // A line such as "  DSID_EDTN (Integer) = 4" has " (" at 11 and " = " at 21, giving the
        // key "DSID_EDTN" and the value "4". The line that opens a feature and the geometry lines
        // have no " = " and are passed over. Searching for the first " = " keeps any later one
        // within the value.
        const qsizetype type = line.indexOf(" (");
        if (features.empty() || equals < 0 || type < 0 || type > equals) continue;
        features.back()[line.left(type).trimmed()] = line.mid(equals + 3).trimmed();
    }
    return features;
}

/// The box around the points of the features that GDAL reads where the condition holds.
std::optional<GdalBox> EnvelopeWithGdal(const QString& cell_file, const QString& layer, const QString& where) {
    SpawnedProgram ogrinfo;
    if (!ogrinfo.Start("ogrinfo", {"-ro", "-q", "-where", where, cell_file, layer}) || !ogrinfo.WaitForEnd() ||
        ogrinfo.ExitCode() != 0) {
        return std::nullopt;
    }
    std::optional<GdalBox> box;
    static const QRegularExpression kPoint(R"((-?\d+(?:\.\d+)?) (-?\d+(?:\.\d+)?))");
    for (const QString& line : QString::fromUtf8(ogrinfo.Output()).split('\n')) {
        // Only geometry lines count, since a pair of numbers in an attribute's text would
        // otherwise stretch the box.
        if (!line.trimmed().startsWith("POLYGON") && !line.trimmed().startsWith("MULTIPOLYGON")) continue;
        for (const QRegularExpressionMatch& point : kPoint.globalMatch(line)) {
            const double lon = point.captured(1).toDouble(), lat = point.captured(2).toDouble();
            // The first point starts a box without size, so no made-up starting limits can end up
            // in the result; without any polygon the answer stays empty.
            if (!box) box = GdalBox{lon, lat, lon, lat};
            *box = {std::min((*box)[0], lon), std::min((*box)[1], lat), std::max((*box)[2], lon),
                    std::max((*box)[3], lat)};
        }
    }
    return box;
}

bool HasGdalReader() {
    // The DSID layer holds the cell's header record, so an empty answer means that the reader did
    // not work. This needs the test data, so check for that first.
    return !ReadWithGdal(TestDataPath("enc/cook-inlet/US5AK5QG/ENC_ROOT/US5AK5QG/US5AK5QG.000"), "DSID").empty();
}

/// A console with one database "ENC" of the real cells in a folder of the test data.
class RealChartsTest : public ChartViewTest {
protected:
    // A failed assertion here returns only to the calling SetUp, but GoogleTest then leaves out
    // the test body. The count must match the cells in the folder exactly.
    void Install(const QString& cells, std::size_t count) {
        ASSERT_EQ(manager_.CheckChartInstallation(), ChartInstallation::kReady);
        ASSERT_TRUE(manager_.RemoveBase("Coast") && manager_.AddBase("ENC"));
        // In a process of its own: the thread sanitizer cannot follow an installer's threads that start programs.
        const QString install = QString("KESTROVA_HOME='%1' '%2' install ENC '%3' >/dev/null")
                                    .arg(folder_.Path(), ProgramPath("charttool"), TestDataPath(cells));
        // The exit status can be ignored because a failed installation shows up in the number of
        // cells after the reload.
        std::ignore = std::system(qPrintable(install));
        ASSERT_TRUE(manager_.ReloadDatabase("ENC"));
        ASSERT_EQ(manager_.FindDatabase("ENC")->Cells().size(), count);
    }
};

class RealHarbourTest : public RealChartsTest {
protected:
    void SetUp() override {
        SKIP_WITHOUT_TEST_DATA();
        Install("enc/boston", 4);
        view_.SetViewState({.scale = 12'000, .centre = ToGeoPoint(LatLon{42.337, -70.99}), .rotation = 30});
    }
};

TEST_F(RealHarbourTest, EverythingMayChangeWhileThreeViewsDraw) {
    ChangeEverythingWhileThreeViewsDraw([this] { return manager_.Library().Open("ENC"); });
}

TEST_F(RealHarbourTest, ItIsShownSearchedAndDescribed) {
    Picture();

    const auto legend = view_.UpdateChartLegend();
    const auto current = std::ranges::find(legend, true, &TMapLegendData::current);
    ASSERT_NE(current, legend.end());
    EXPECT_EQ(current->data_set, "US5BOSCD.000");
    EXPECT_EQ(std::tuple(current->edition, current->update, current->scale), std::tuple(4, 5, 12'000u));
    EXPECT_THAT(current->quality.toStdString(), testing::StartsWith("Map centered in zone of confidence"));

    const ChartLights lights = view_.GetLights(2);
    const auto green = std::ranges::find(lights.lights, LightColour::kGreen, &LightRecord::colour);
    ASSERT_NE(green, lights.lights.end());
    // The light shares its position with the buoy that carries it, so a search around the light
    // should also find the buoy. The view is moved there and drawn again before the search.
    view_.SetCentre(green->position);
    Picture();
    QStringList facts;
    for (const ChartObject& object : view_.GetObjectsAtPoint(green->position, 10)) {
        const ObjectDescription description = Describe(object);
        for (const AttributeDescription& attribute : description.attributes)
            facts << description.class_name + "; " + attribute.name + ": " + attribute.value;
    }
    EXPECT_TRUE(facts.contains("Buoy, lateral; Colour: green"));
}

QString InletCell(const QString& name) {
    return TestDataPath(QString("enc/cook-inlet/%1/ENC_ROOT/%1/%1.000").arg(name));
}

/// Along 151 48' W a cell of 1:12,000 meets one of 1:22,000, and north of 59 28.5' N two of 1:90,000 meet.
class RealInletTest : public RealChartsTest {
protected:
    void SetUp() override {
        // The order matters: HasGdalReader reads a cell of the test data, and the installation is
        // left until both checks have passed.
        SKIP_WITHOUT_TEST_DATA();
        if (!HasGdalReader()) GTEST_SKIP() << "GDAL's ogrinfo is not installed";
        Install("enc/cook-inlet", 11);
        // The centre lies on the 151 48' W boundary and 0.01 degrees south of the other, about 1.1
        // km or 5.6 cm at this scale, so both are in view.
        view_.SetViewState({.scale = 20'000, .centre = ToGeoPoint(LatLon{59.465, -151.80})});
    }
};

TEST_F(RealInletTest, TheLegendSaysWhatGdalReadsInEachChartAtOwnShip) {
    constexpr const char* kZones[] = {"A1", "A2", "B", "C", "D", "U (data not assessed)"};
    const auto zone_of = [&](const std::map<QString, QString>& quality) {
        // CATZOC runs from 1 to 6, so 4 picks kZones[3], "C". The attribute must be present,
        // because at() throws without it.
        return std::string(kZones[quality.at("CATZOC").toInt() - 1]);
    };
    Picture();
    const GeoRect seen = view_.GetVisibleGeoRect();
    const GdalBox visible{nrm2deg(seen.west), nrm2deg(seen.south), nrm2deg(seen.east), nrm2deg(seen.north)};
    std::map<QString, std::vector<std::map<QString, QString>>> headers;
    // One position in each quarter around the point where the two boundaries cross, so that each
    // pairing of a large-scale cell with a 1:90,000 one is visited.
    for (const LatLon ship :
         {LatLon{59.455, -151.81}, LatLon{59.455, -151.77}, LatLon{59.477, -151.82}, LatLon{59.477, -151.78}}) {
        SCOPED_TRACE(testing::Message() << ship.lat << ", " << ship.lon);
        const auto legend = view_.UpdateChartLegend(ToGeoPoint(ship));
        ASSERT_EQ(legend.size(), 4U) << "two cells of 1:90,000 and, under them, one each of 1:12,000 and 1:22,000";
        std::uint32_t best_scale = UINT32_MAX;
        int zones_at_ship = 0;
        for (const TMapLegendData& chart : legend) {
            const QString name = chart.data_set.left(8);
            SCOPED_TRACE(name.toStdString());
            // Kept across the four positions, so that ogrinfo reads each cell's header once; a
            // failed read leaves it empty and stops at the size check.
            auto& header = headers[name];
            if (header.empty()) header = ReadWithGdal(InletCell(name), "DSID");
            ASSERT_EQ(header.size(), 1U);
            EXPECT_EQ(chart.edition, header[0].at("DSID_EDTN").toInt());
            EXPECT_EQ(chart.update, header[0].at("DSID_UPDN").toInt());
            EXPECT_EQ(chart.scale, header[0].at("DSPM_CSCL").toUInt());
            EXPECT_EQ(chart.edition_date, QDate::fromString(header[0].at("DSID_ISDT"), "yyyyMMdd"));

            // Where own ship lies in one of the cell's zones of confidence, the legend names it; elsewhere it names
            // one that the visible area meets.
            const auto at_ship = ReadWithGdal(InletCell(name), "M_QUAL", BoxAt(ship));
            if (!at_ship.empty()) {
                ++zones_at_ship;
                EXPECT_EQ(chart.quality.toStdString(), "Vessel in zone of confidence " + zone_of(at_ship[0]));
            } else if (const auto in_view = ReadWithGdal(InletCell(name), "M_QUAL", visible); !in_view.empty()) {
                // Several zones may meet the visible area and the legend may name any of them,
                // here without the words "Vessel in".
                std::vector<std::string> texts;
                for (const auto& quality : in_view) texts.push_back("zone of confidence " + zone_of(quality));
                EXPECT_THAT(texts, testing::Contains(chart.quality.toStdString()));
            } else {
                EXPECT_EQ(chart.quality, "");
            }
            const auto coverage = ReadWithGdal(InletCell(name), "M_COVR", BoxAt(ship));
            // CATCOV 1 marks an area that has chart data. With own ship inside coverage of
            // 1:90,000 and 1:12,000, best_scale ends as 12,000; with none it stays at UINT32_MAX
            // and the comparison below fails.
            if (std::ranges::any_of(coverage, [](const auto& area) { return area.at("CATCOV") == "1"; }))
                best_scale = std::min(best_scale, chart.scale);
        }
        // Makes sure the stricter comparison, the zone at own ship itself, was made at least once.
        EXPECT_GE(zones_at_ship, 1);
        // The chart in use there is the best of those whose coverage holds own ship.
        const auto in_use = std::ranges::find(legend, true, &TMapLegendData::current);
        ASSERT_NE(in_use, legend.end());
        EXPECT_EQ(in_use->scale, best_scale);
        EXPECT_EQ(std::ranges::count(legend, true, &TMapLegendData::current), 1);
    }
}

TEST_F(RealInletTest, ZoomingToAChartCentresOnTheMiddleOfItsCoverage) {
    // Of 1:200,000, whose coverage reaches beyond its objects; and of 1:12,000.
    for (const QString name : {"US3AK12M", "US5AK5QG"}) {
        SCOPED_TRACE(name.toStdString());
        const std::optional<GdalBox> coverage = EnvelopeWithGdal(InletCell(name), "M_COVR", "CATCOV = 1");
        ASSERT_TRUE(coverage);
        // Starts far off and at another scale, so that the expectations cannot hold unless the
        // zoom really moved the view.
        view_.SetViewState({.scale = 3'000'000, .centre = ToGeoPoint(LatLon{58, -150})});
        ASSERT_EQ(view_.ZoomToObject("ENC", name), ZoomAnswer::kMoved);
        const LatLon centre = ToLatLon(view_.GetViewState().centre);
        EXPECT_NEAR(centre.lon, ((*coverage)[0] + (*coverage)[2]) / 2, 1e-5);
        EXPECT_NEAR(centre.lat, ((*coverage)[1] + (*coverage)[3]) / 2, 1e-5);
        EXPECT_EQ(view_.GetScale(),
                  manager_.FindDatabase("ENC")->Cells()[*manager_.FindDatabase("ENC")->FindCell(name)].scale);
    }
}

TEST_F(RealInletTest, AScaleBoundaryIsDrawnWhereTheCompilationScaleChangesAndNowhereElse) {
    // Both switches are set each time and the view stays put, so any difference from the plain
    // picture comes from the one switch turned on.
    const auto picture_with = [&](bool coverage, bool scales) {
        view_.SetDisplaySwitches({.coverage_boundary = coverage, .scale_boundaries = scales});
        return Picture();
    };
    const QImage plain = picture_with(false, false);
    const QImage scales = picture_with(false, true);
    const QImage coverage = picture_with(true, false);
    const auto drawn_near = [&](const QImage& lines, LatLon place) {
        // A box of 7 by 7 pixels with the place in its middle: for (100, 200) it covers 97 to 103
        // and 197 to 203. One changed pixel is enough.
        const QRect box(view_.GeoToPoint(ToGeoPoint(place)) - QPoint(3, 3), QSize(7, 7));
        return lines.copy(box) != plain.copy(box);
    };
    const LatLon twelve_beside_twenty_two{59.46, -151.80};
    const LatLon twenty_two_beside_ninety{59.475, -151.82};
    const LatLon twelve_beside_ninety{59.475, -151.78};
    const LatLon ninety_beside_ninety{59.477, -151.80};
    for (const LatLon place : {twelve_beside_twenty_two, twenty_two_beside_ninety, twelve_beside_ninety})
        EXPECT_TRUE(drawn_near(scales, place)) << place.lat << ", " << place.lon;
    // Two cells meet here too, but both are of 1:90,000, so a line would mean that cell edges are
    // drawn instead of changes of scale.
    EXPECT_FALSE(drawn_near(scales, ninety_beside_ninety));
    // Chart lies on both sides of each: there is no coverage boundary.
    for (const LatLon place : {twelve_beside_twenty_two, twenty_two_beside_ninety, ninety_beside_ninety})
        EXPECT_FALSE(drawn_near(coverage, place)) << place.lat << ", " << place.lon;
}

}  // namespace
}  // namespace kestrova
