// The simulated radar's picture: its echo datagrams read back by the radar library's decoder, its ARPA messages by
// the library's framing, and its scene against a chart whose land is known.
#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <fstream>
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
#include "radarsim/options.h"
#include "radarsim/radar_scene.h"
#include "radarsim/ships.h"
#include "support/test_support.h"

namespace radarsim {
namespace {

using kestrova::radar::EchoDecoder;
using kestrova::radar::EchoLine;

struct Line {
    int sweep;
    int range_index;
    int range_value;
    std::vector<std::uint8_t> samples;
    int second_angle = 0;
    int second_angle_flag = 0;
};

/// The library's decoder with neither gap filling nor thinning: every sweep comes out as it went in.
struct Receiver {
    std::vector<Line> lines;
    EchoDecoder decoder{[](int, int antenna, void*) { return antenna; },
                        [](const EchoLine& line, void* context) {
                            static_cast<Receiver*>(context)->lines.push_back(
                                {line.sweep, line.range_index, line.range_value,
                                 std::vector<std::uint8_t>(line.samples, line.samples + line.sample_count),
                                 line.second_angle, line.second_angle_flag});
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
        for (int tenths = 15; tenths < 59; ++tenths) EXPECT_LT(level(tenths / 10.0), 135) << tenths / 10.0 << " NM";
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

/// Collects what the senders send.
struct Collected : DatagramOut {
    std::vector<std::vector<std::uint8_t>> echoes, arpa;
    void SendEcho(std::span<const std::uint8_t> datagram) override {
        echoes.emplace_back(datagram.begin(), datagram.end());
    }
    void SendArpa(std::span<const std::uint8_t> datagram) override {
        arpa.emplace_back(datagram.begin(), datagram.end());
    }
};

/// The decoded lines of one whole turn of the sender at this heading.
std::vector<Line> OneTurn(EchoSender& sender, double heading) {
    const auto start = std::chrono::steady_clock::time_point{};
    const RadarSetup setup{.lat = 50, .lon = -1, .heading = heading};
    Collected out;
    sender.Tick(start, setup, out);
    for (int step = 1; step <= 48; ++step) sender.Tick(start + kTurnTime * step / 48, setup, out);
    Receiver receiver;
    for (const auto& datagram : out.echoes) receiver.Feed(datagram);
    return receiver.lines;
}

TEST(EchoSender, WithAHeadingSweepsAreFromTheBowAndTheHeadingIsTheirSecondAngle) {
    const LatLon centre{50, -1};
    auto scene = std::make_shared<RadarScene>(IslandChart(centre), std::vector<FixedTarget>{{300, 5}});
    EchoSender north_up(Picture::Chart, scene);
    const std::vector<Line> true_lines = OneTurn(north_up, 0);
    EchoSender ahead(Picture::Chart, scene);
    const std::vector<Line> from_bow = OneTurn(ahead, 90);
    ASSERT_GE(true_lines.size(), 2048u);
    ASSERT_GE(from_bow.size(), 2048u);
    for (const Line& line : true_lines) EXPECT_EQ(line.second_angle_flag, 0);

    const int cell_5nm = static_cast<int>(std::lround(5.0 / (6.0 / 496)));
    const int island = static_cast<int>(std::lround(2.5 / (6.0 / 496)));
    // The island lies due east: dead ahead at a heading of 90; the target on 300 true is 210 from the bow.
    auto echo_at = [](const std::vector<Line>& lines, int sweep, int cell) {
        for (const Line& line : lines)
            if (line.sweep == sweep) return line.samples[static_cast<std::size_t>(cell)] > 134;
        ADD_FAILURE() << "no sweep " << sweep;
        return false;
    };
    EXPECT_TRUE(echo_at(true_lines, 2048, island));
    EXPECT_TRUE(echo_at(from_bow, 0, island));
    EXPECT_FALSE(echo_at(from_bow, 2048, island));
    EXPECT_TRUE(echo_at(from_bow, 210 * 8192 / 360 / 4 * 4, cell_5nm));
    for (const Line& line : from_bow) {
        EXPECT_EQ(line.second_angle_flag, 1);
        ASSERT_EQ(line.second_angle, 2048);
    }
}

/// The lines that each datagram gave a receiver, in the order sent.
struct DatagramLines {
    Receiver receiver;
    std::vector<std::vector<Line>> lines;
    void Feed(const std::vector<std::uint8_t>& datagram) {
        receiver.lines.clear();
        receiver.Feed(datagram);
        lines.push_back(receiver.lines);
    }
};

// A radar that copies the sweep before on every sweep it can, across datagrams too, never sends a sweep without
// copies. After one datagram lost, or one of another radar's between, what each sweep codes itself is drawn at once,
// nothing that is not there is ever drawn, and within one antenna turn the picture is whole again.
TEST(EchoSender, CopyingOnEverySweepTheConsoleRecoversWithinATurn) {
    const LatLon centre{50, -1};
    auto scene = std::make_shared<RadarScene>(IslandChart(centre), std::vector<FixedTarget>{{300, 5}});
    for (const bool foreign : {false, true}) {
        SCOPED_TRACE(foreign ? "a foreign datagram between" : "a datagram lost");
        EchoSender sender(Picture::Chart, scene);
        RadarSetup setup{.lat = 50, .lon = -1, .encoding = 3, .copies_across = true, .copies_always = true};
        Collected out;
        const auto start = std::chrono::steady_clock::time_point{};
        constexpr int kTicksPerTurn = 48, kFaultTick = 60;
        std::size_t fault = 0;  ///< the datagram lost, or the foreign one
        for (int tick = 0; tick <= 3 * kTicksPerTurn; ++tick) {
            if (tick == kFaultTick) fault = out.echoes.size() + (foreign ? 0 : 3);
            setup.foreign_sweep = foreign && tick == kFaultTick;
            sender.Tick(start + kTurnTime * tick / kTicksPerTurn, setup, out);
        }
        // The console that heard the radar's own datagrams, each in turn, and the one that had the fault.
        DatagramLines whole, faulted;
        for (std::size_t d = 0; d < out.echoes.size(); ++d) {
            std::vector<std::uint8_t> datagram = out.echoes[d];
            if (d != fault || foreign) faulted.Feed(datagram);
            if (d == fault && foreign) continue;
            if (foreign && d > fault) --datagram[1];  // without the foreign one, numbered on without a gap
            whole.Feed(datagram);
        }
        ASSERT_GT(whole.lines.size(), fault + 100);
        const std::size_t shift = foreign ? 1 : 0;  // the faulted console's index of a datagram after the fault
        int sweeps_after = 0, lost_samples = 0, drawn_at_once = 0;
        for (std::size_t d = fault + (foreign ? 0 : 1); d < whole.lines.size(); ++d) {
            const std::vector<Line>& truth = whole.lines[d];
            const std::vector<Line>& seen = faulted.lines[d + shift - (foreign ? 0 : 1)];
            // The sweep after the foreign one steps back from it: that one is not delivered.
            ASSERT_EQ(seen.size() + (foreign && d == fault ? 1 : 0), truth.size()) << "datagram " << d;
            for (std::size_t k = 0; k < seen.size(); ++k) {
                const Line& line = seen[k];
                const Line& real = truth[k + truth.size() - seen.size()];
                ASSERT_EQ(line.sweep, real.sweep);
                int lost = 0;
                for (std::size_t j = 0; j < line.samples.size(); ++j) {
                    ASSERT_TRUE(line.samples[j] == real.samples[j] || line.samples[j] == 0)
                        << "sweep " << line.sweep << " sample " << j << ": an echo that is not there";
                    lost += line.samples[j] != real.samples[j];
                }
                lost_samples += lost;
                if (sweeps_after == 0)
                    drawn_at_once =
                        static_cast<int>(std::ranges::count_if(line.samples, [](auto v) { return v != 0; }));
                if (sweeps_after >= kSentSweepsPerTurn) {
                    ASSERT_EQ(lost, 0) << "sweep " << line.sweep << " a turn on";
                }
                ++sweeps_after;
            }
        }
        EXPECT_GT(sweeps_after, kSentSweepsPerTurn + 100);
        EXPECT_GT(lost_samples, 0) << "the fault left copies of what was not known";
        EXPECT_GT(drawn_at_once, 0) << "what the first sweep after it coded itself";
    }
}

TEST(RadarScene, ShipsSailOnAndShowAsEchoesAndMovingArpaTargets) {
    const LatLon centre{50, -1};
    // 2 NM west and 2 NM north, eastwards at 12 knots: closest in 10 minutes, 2 NM due north.
    const LatLon start = kestrova::DirPosComputation(kestrova::DirPosComputation(centre, 2, 0), 2, 270);
    const Ship ship{.position = start, .course = 90, .knots = 12};
    RadarScene scene(IslandChart(centre), {}, {ship});
    scene.Follow(centre, PolarGrid{}, 0);
    auto seen = [&] {
        for (const FixedTarget& target : scene.Targets())
            if (target.knots > 0) return target;
        ADD_FAILURE() << "no ship";
        return FixedTarget{};
    };
    auto off = [](double bearing, double from) { return std::remainder(bearing - from, 360.0); };
    EXPECT_NEAR(off(seen().bearing, 315), 0, 0.2);
    EXPECT_NEAR(seen().range, 2 * std::sqrt(2.0), 0.02);
    scene.Follow(centre, PolarGrid{}, 600);
    EXPECT_NEAR(off(seen().bearing, 0), 0, 0.2);
    EXPECT_NEAR(seen().range, 2, 0.02);
    std::vector<std::uint8_t> samples(496);
    scene.Sweep(0, samples);
    EXPECT_GT(samples[static_cast<std::size_t>(std::lround(2 / (6.0 / 496)))], 134);

    // Back at the start, as an ARPA target: its speed and course, and where and when it comes closest.
    scene.Follow(centre, PolarGrid{}, 0);
    const FixedTarget target = seen();
    kestrova::radar::ArpaReader reader;
    kestrova::radar::ArpaStore store;
    for (const auto& message :
         {ArpaMessage(1, FixedTargetRecord(4, target)), ArpaMessage(1, JudgementRecord(4, target))})
        for (std::uint8_t byte : message)
            if (reader.Take(byte)) {
                const auto& framed = reader.Last();
                store.StoreRecord(0, framed.record, framed.length, framed.body_count, framed.mark, 0);
            }
    const auto slot = store.WithTable({0, 0}, [](auto& table) { return table.slots[3]; });
    EXPECT_EQ(slot.track.speedA, 120);
    EXPECT_NEAR(slot.track.courseA, 900, 1);
    EXPECT_NEAR(off(slot.track.bearing2 / 10.0, 0), 0, 0.2);
    EXPECT_NEAR(slot.track.range2, 20000, 20);
    EXPECT_NEAR(slot.track.judge1, 20000, 20);       // 1/10000 NM
    EXPECT_NEAR(slot.judge.j2 / 65536.0, 10, 0.05);  // minutes
}

TEST(Ships, ComeFromTheCommandLineAndFromTheLastReportsOfAnAisLog) {
    const auto parsed = ParseOptions({"--ship", "50.5,-1.25,45,10", "--ship", "50,-1,0,0"});
    ASSERT_TRUE(parsed.options) << parsed.message;
    ASSERT_EQ(parsed.options->ships.size(), 2u);
    EXPECT_EQ(parsed.options->ships[0].position, (LatLon{50.5, -1.25}));
    EXPECT_EQ(parsed.options->ships[0].course, 45);
    EXPECT_EQ(parsed.options->ships[0].knots, 10);
    for (const char* bad : {"50,-1,45", "50,-1,360,10", "91,0,0,0", "50,-1,45,10,1", "50,-1,x,10"})
        EXPECT_FALSE(ParseOptions({"--ship", bad}).options) << bad;
    EXPECT_FALSE(ParseOptions({"--ais", "/nonexistent/ais.log"}).options);

    SKIP_WITHOUT_TEST_DATA();
    const std::string log = kestrova::TestDataPath("nmea/gpsd/sample.aivdm").toStdString();
    const auto ships = ReadAisShips(log);
    ASSERT_TRUE(ships);
    EXPECT_GT(ships->size(), 5u);
    // A class A report, as gpsd decodes it: 371798000 at 48.38163 N 123.39538 W, 12.3 knots on 224.
    auto find = [](const std::vector<Ship>& all, int mmsi) {
        for (const Ship& ship : all)
            if (ship.mmsi == mmsi) return std::optional<Ship>(ship);
        return std::optional<Ship>();
    };
    const auto ship = find(*ships, 371798000);
    ASSERT_TRUE(ship);
    EXPECT_NEAR(ship->position.lat, 48.38163, 1e-5);
    EXPECT_NEAR(ship->position.lon, -123.39538, 1e-5);
    EXPECT_NEAR(ship->knots, 12.3, 1e-9);
    EXPECT_NEAR(ship->course, 224, 1e-9);

    // The same report behind a time stamp is read; with a wrong checksum it is not.
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line) && line.find("15RTgt0PAso;90TKcjM8h6g208CQ") == std::string::npos) {
    }
    ASSERT_FALSE(line.empty());
    QTemporaryDir folder;
    const std::string stamped = QDir(folder.path()).filePath("stamped.log").toStdString();
    std::ofstream(stamped) << "2026-12-29T10:00:00Z " << line << "\n";
    EXPECT_TRUE(find(ReadAisShips(stamped).value(), 371798000));
    std::string broken = line;
    broken[broken.find(",A,") + 1] = 'B';
    std::ofstream(stamped) << broken << "\n";
    EXPECT_FALSE(find(ReadAisShips(stamped).value(), 371798000));
}

}  // namespace
}  // namespace radarsim
