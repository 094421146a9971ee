// The simulated radar's picture: its echo datagrams read back by the radar library's decoder, its ARPA messages by
// the library's framing, and its scene against a chart whose land is known.
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "chartengine/cell/cell.h"
#include "chartengine/cell/cell_draft.h"
#include "geo/geodesy.h"
#include "island_chart.h"
#include "radarlink/radar/arpa_targets.h"
#include "radarlink/radar/echo_decoder.h"
#include "radarsim/arpa_sender.h"
#include "radarsim/echo_encoder.h"
#include "radarsim/echo_sender.h"
#include "radarsim/radar_scene.h"

namespace radarsim {
namespace {

using kestrova::radar::EchoDecoder;
using kestrova::radar::EchoLine;

struct Line {
    int sweep;
    int range_index;
    int range_value;
    std::vector<std::uint8_t> samples;
};

/// The library's decoder with neither gap filling nor thinning: every sweep comes out as it went in.
struct Receiver {
    std::vector<Line> lines;
    EchoDecoder decoder{[](int, int antenna, void*) { return antenna; },
                        [](const EchoLine& line, void* context) {
                            static_cast<Receiver*>(context)->lines.push_back(
                                {line.sweep, line.range_index, line.range_value,
                                 std::vector<std::uint8_t>(line.samples, line.samples + line.sample_count)});
                        },
                        this};
    Receiver() {
        decoder.SetInterpolation(0);
        decoder.StartDelivery();
    }
    void Feed(const std::vector<std::uint8_t>& datagram) {
        ASSERT_LE(datagram.size(), kLongestEchoDatagram);
        EXPECT_EQ(datagram.size() % 4, 0u);
        EXPECT_EQ(decoder.Decode(datagram.data(), datagram.size(), -1), 0);
    }
};

/// Sweeps with long runs, short runs, single samples and stretches like the sweep before.
std::vector<std::vector<std::uint8_t>> MixedSweeps(int count, int samples) {
    std::minstd_rand random(7);
    std::vector<std::vector<std::uint8_t>> sweeps;
    std::vector<std::uint8_t> sweep(static_cast<std::size_t>(samples), 0);
    for (int s = 0; s < count; ++s) {
        for (int j = 0; j < samples;) {
            const int run = 1 + static_cast<int>(random() % (j % 3 == 0 ? 300 : 5));
            const auto level = static_cast<std::uint8_t>(random() % 3 == 0 ? 0 : random() % 256);
            const bool keep = s > 0 && random() % 2 == 0;  // as it was in the sweep before
            for (int k = 0; k < run && j < samples; ++k, ++j)
                if (!keep) sweep[static_cast<std::size_t>(j)] = level;
        }
        sweeps.push_back(sweep);
    }
    return sweeps;
}

TEST(EchoEncoder, EveryEncodingDecodesToWhatWasSent) {
    for (int encoding = 0; encoding < 4; ++encoding) {
        for (int samples : {496, 1024, 7}) {
            SCOPED_TRACE(testing::Message() << "encoding " << encoding << ", " << samples << " samples");
            const EchoFormat format{.encoding = encoding, .samples = samples, .range_index = 11, .range_value = 333};
            const auto sweeps = MixedSweeps(40, samples);
            Receiver receiver;
            int datagrams = 0;
            EchoDatagram datagram(format, 0);
            for (std::size_t s = 0; s < sweeps.size(); ++s) {
                const int number = static_cast<int>(8000 + 4 * s) % 8192;  // wraps within the run
                if (!datagram.Add(number, sweeps[s])) {
                    receiver.Feed(datagram.Finish());
                    ++datagrams;
                    datagram = EchoDatagram(format, static_cast<std::uint8_t>(datagrams));
                    ASSERT_TRUE(datagram.Add(number, sweeps[s]));
                }
            }
            receiver.Feed(datagram.Finish());
            ASSERT_EQ(receiver.lines.size(), sweeps.size());
            for (std::size_t s = 0; s < sweeps.size(); ++s) {
                const Line& line = receiver.lines[s];
                EXPECT_EQ(line.sweep, static_cast<int>(8000 + 4 * s) % 8192);
                EXPECT_EQ(line.range_index, 11);
                EXPECT_EQ(line.range_value, 333);
                std::vector<std::uint8_t> expected;
                for (std::uint8_t level : sweeps[s]) expected.push_back(ArrivingLevel(encoding, level));
                ASSERT_EQ(line.samples, expected) << "sweep " << s;
            }
            if (samples == 7) {
                EXPECT_EQ(datagrams, 0);  // small sweeps share one datagram
            }
        }
    }
}

TEST(EchoEncoder, WritesTheRingDatagramByteForByte) {
    std::vector<std::uint8_t> ring(496, 0);
    for (int j = 248; j < 256; ++j) ring[static_cast<std::size_t>(j)] = 254;
    EchoDatagram datagram(EchoFormat{}, 0);
    ASSERT_TRUE(datagram.Add(4, ring));
    const std::vector<std::uint8_t> expected = {0x02, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x06, 0x02,
                                                0xF0, 0x09, 0x09, 0x00, 0xF0, 0x01, 0x04, 0x00, 0x00, 0x00,
                                                0x01, 0xF1, 0xFE, 0x0F, 0x00, 0x01, 0xDF, 0x00};
    EXPECT_EQ(datagram.Finish(), expected);
}

TEST(EchoEncoder, StopsAtTheLongestDatagramAndTheMostSweeps) {
    const std::vector<std::uint8_t> raw(1024, 9);
    EchoDatagram wide(EchoFormat{.encoding = 0, .samples = 1024}, 0);
    EXPECT_TRUE(wide.Add(0, raw));
    EXPECT_FALSE(wide.Add(4, raw));
    EXPECT_EQ(wide.Sweeps(), 1);

    const std::vector<std::uint8_t> empty(496, 0);
    EchoDatagram runs(EchoFormat{}, 0);
    int added = 0;
    while (runs.Add(added * 4, empty)) ++added;
    EXPECT_EQ(added, kMostSweepsPerDatagram);
}

TEST(ArpaMessages, FrameIntoTheTargetStore) {
    const FixedTarget target{.bearing = 90, .range = 2.5};
    std::vector<std::uint8_t> bytes = ArpaMessage(3, FixedTargetRecord(7, target));
    const std::vector<std::uint8_t> judgement = ArpaMessage(3, JudgementRecord(7, target));
    bytes.insert(bytes.end(), judgement.begin(), judgement.end());
    ASSERT_EQ(bytes.size(), 25u + 61 + 25 + 32);

    kestrova::radar::ArpaReader reader;
    kestrova::radar::ArpaStore store;
    int messages = 0;
    for (std::uint8_t byte : bytes) {
        if (!reader.Take(byte)) continue;
        const auto& message = reader.Last();
        store.StoreRecord(0, message.record, message.length, message.body_count, message.mark, 1000);
        ++messages;
    }
    EXPECT_EQ(messages, 2);
    const auto slot = store.WithTable({0, 1}, [](auto& table) { return table.slots[6]; });
    EXPECT_EQ(slot.target.life, 10);
    EXPECT_EQ(slot.target.mark, 3);
    EXPECT_EQ(slot.track.bearing1, 900);
    EXPECT_EQ(slot.track.range1, 25000);  // 1/10000 NM
    EXPECT_EQ(slot.track.range2, 25000);  // the second point came too
    EXPECT_EQ(slot.track.speedA, 0);
    EXPECT_EQ(slot.track.judge1, 25000);
}

// ---- The scene -------------------------------------------------------------------------------------------------

using kestrova::GeoPoint;
using kestrova::LatLon;

kestrova::ChartDatabases IslandChart(LatLon centre) {
    auto cell = kestrova::Cell::FromBytes(kestrova::CompileCell(radarlink_test::IslandCell(centre)));
    EXPECT_TRUE(cell);
    return {kestrova::ChartDatabase::FromCells("ENC", {cell})};
}

TEST(RadarScene, EchoesLieWhereTheChartHasLand) {
    const LatLon centre{50, -1};
    auto scene = std::make_shared<RadarScene>(IslandChart(centre), std::vector<FixedTarget>{{300, 5}});
    EchoSender sender(Picture::Chart, scene);
    // 6 NM over 496 cells; bearings every 360/2048 degrees.
    scene->Follow(centre, PolarGrid{});
    const double cell = 6.0 / 496;
    auto cell_of = [&](double nm) { return static_cast<int>(std::lround(nm / cell)); };
    auto bearing_of = [](double degrees) { return static_cast<int>(std::lround(degrees / 360 * 2048)) % 2048; };

    std::vector<std::uint8_t> samples(496);
    const int east = bearing_of(90);
    sender.Samples(east, samples);
    const auto level = [&](double nm) { return samples[static_cast<std::size_t>(cell_of(nm))]; };
    // Echoes begin at the island's west coast and end at its east coast, to within a range cell.
    const double west_coast = radarlink_test::IslandCoast(centre, 2),
                 east_coast = radarlink_test::IslandCoast(centre, 3);
    int first = -1, last = -1;
    for (int j = cell_of(1); j < 496; ++j) {
        if (samples[static_cast<std::size_t>(j)] <= 134) continue;
        if (first < 0) first = j;
        last = j;
    }
    EXPECT_NEAR(first * cell, west_coast, cell);
    EXPECT_NEAR(last * cell, east_coast, cell);
    for (int j = first; j <= last; ++j) EXPECT_GT(samples[static_cast<std::size_t>(j)], 134) << j;
    EXPECT_EQ(scene->Land().At(east, cell_of(2.5)), Ground::kLand);
    EXPECT_EQ(scene->Land().At(east, first), Ground::kCoast);
    EXPECT_EQ(scene->Land().At(east, last), Ground::kCoast);

    // Elsewhere there is only sea.
    for (double bearing : {0.0, 70.0, 110.0, 180.0, 270.0}) {
        SCOPED_TRACE(bearing);
        sender.Samples(bearing_of(bearing), samples);
        for (double nm = 1.5; nm < 5.9; nm += 0.1) EXPECT_LT(level(nm), 135) << nm << " NM";
    }

    // The given target and the chart's buoy show as echoes, and as ARPA targets.
    sender.Samples(bearing_of(300), samples);
    EXPECT_GT(level(5.0), 134);
    sender.Samples(bearing_of(200), samples);
    EXPECT_GT(level(4.0), 134);
    EXPECT_EQ(scene->Targets().size(), 2u);
}

TEST(RadarScene, TheRadarOnLandSeesLandRoundIt) {
    const LatLon centre{50, -1};
    // Standing on the island, 2.5 NM east of the chart's centre.
    const LatLon on_land = kestrova::DirPosComputation(centre, 2.5, 90);
    RadarScene scene(IslandChart(centre), {});
    scene.Follow(on_land, PolarGrid{});
    for (int bearing : {0, 512, 1024, 1536}) EXPECT_EQ(scene.Land().At(bearing, 10), Ground::kLand);
    EXPECT_EQ(scene.Land().At(1536, 200), Ground::kSea);  // 2.4 NM west
}

}  // namespace
}  // namespace radarsim
