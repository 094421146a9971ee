// Her sounder reads the charts: a dredged channel is as deep as it is charted, whatever the flats beside it sound.
#include <QProcess>

#include "chartengine/data/drafts.h"
#include "chartengine/store/chart_library.h"
#include "support/spawned_program.h"
#include "support/test_support.h"
#include "voyagesim/bridge_sentences.h"
#include "voyagesim/installed_charts.h"

namespace kestrova {
namespace {

using namespace drafts;

TEST(Sounder, ADredgedChannelReadsItsOwnDepthAmongShoalSoundings) {
    FeatureDraft flats_sounded{ObjectClass::SOUNDG, Primitive::kSoundings};
    for (const double lat : {0.045, 0.05, 0.055})
        for (const double lon : {0.046, 0.054}) flats_sounded.soundings.push_back({Deg(lat, lon), 1.5F});
    const ChartDatabasePtr charts = ChartDatabase::FromCells(
        "ENC", {Compiled("CHANNEL", 12000,
                         {Water(Box(0, 0, 0.1, 0.049), "0"),
                          Area(ObjectClass::DRGARE, Box(0, 0.049, 0.1, 0.051), {{Attribute::DRVAL1, "12"}}),
                          Water(Box(0, 0.051, 0.1, 0.1), "0"), flats_sounded})});
    EXPECT_GE(DepthAt(charts, Deg(0.05, 0.05)), 12) << "in the channel";
    EXPECT_LT(DepthAt(charts, Deg(0.05, 0.047)), 3) << "on the flats";
    EXPECT_EQ(DepthAt(nullptr, Deg(0.05, 0.05)), std::nullopt) << "no charts";
}

// The transducer lies at her keel: it sends the charted depth less her draught as it is, nothing or less where she is
// aground, and no depth at all off the charts.
TEST(Sounder, SendsTheChartedWaterUnderHerKeelAsItIs) {
    TempFolder home;
    const ChartDatabasePtr charts = InstallShoal(home, FlatsWithAPool());
    ASSERT_TRUE(charts);
    const Voyage voyage{.own_ship = {"KESTREL", Circuit({Deg(0.05, 0.05)}, 0.1)}};
    struct Place {
        const char* what;
        GeoPoint position;
        const char* sent;  ///< Null: none.
    };
    for (const Place& place : {Place{"in the pool", Deg(0.05, 0.05), "$SDDPT,2.0,0.0"},
                               {"on the flats", Deg(0.02, 0.02), "$SDDPT,-3.0,0.0"},
                               {"on the drying bank", Deg(0.085, 0.085), "$SDDPT,-6.5,0.0"},
                               {"off the charts", Deg(0.5, 0.5), nullptr}}) {
        SCOPED_TRACE(place.what);
        const QByteArrayList sentences =
            BridgeSentences(voyage, {.place = {place.position}}, charts, 0, QDateTime::currentDateTimeUtc());
        QByteArrayList sounded;
        for (const QByteArray& sentence : sentences)
            if (sentence.startsWith("$SDDPT")) sounded << sentence.left(sentence.indexOf('*'));
        EXPECT_EQ(sounded, place.sent ? QByteArrayList{place.sent} : QByteArrayList{});
        EXPECT_EQ(sentences.size(), 7 + sounded.size()) << "the other sentences are sent all the same";
    }
}

// Boston's dredged channels, read by GDAL: inside each, the sounder reads at least its charted depth.
TEST(Sounder, ReadsBostonsDredgedChannelsAtLeastAsDeepAsGdalSaysTheyAre) {
    SKIP_WITHOUT_TEST_DATA();
    const QString cell = TestDataPath("enc/boston/US5BOSCC/ENC_ROOT/US5BOSCC/US5BOSCC.000");
    TempFolder home;
    const ChartDatabasePtr charts = InstallCells(home, TestDataPath("enc/boston/US5BOSCC"));
    ASSERT_TRUE(charts);
    QProcess gdal;
    gdal.start("ogrinfo", {"-ro", "-q", cell, "-dialect", "SQLite", "-sql",
                           "SELECT DRVAL1, ST_X(ST_PointOnSurface(GEOMETRY)) AS x, ST_Y(ST_PointOnSurface(GEOMETRY)) "
                           "AS y FROM DRGARE WHERE DRVAL1 > 0"});
    ASSERT_TRUE(gdal.waitForFinished(60000));
    // "  DRVAL1 (Real) = 10.8", then x and y.
    std::vector<double> values;
    for (const QByteArray& line : gdal.readAllStandardOutput().split('\n')) {
        if (line.contains(" = ")) values.push_back(line.split('=').last().trimmed().toDouble());
    }
    ASSERT_GE(values.size(), 30u) << "Boston's channels";
    int channels = 0;
    for (std::size_t i = 0; i + 2 < values.size(); i += 3) {
        const GeoPoint inside = ToGeoPoint(LatLon{values[i + 2], values[i + 1]});
        EXPECT_GE(DepthAt(charts, inside), values[i] - 0.05)
            << "dredged to " << values[i] << " at " << values[i + 2] << ", " << values[i + 1];
        ++channels;
    }
    EXPECT_GE(channels, 10);
}

}  // namespace
}  // namespace kestrova
