/*
 * Times the decoding of one whole antenna turn, once with raw samples and once run-length coded.
 * Turn draws each sweep, codes it and packs the sweeps into datagrams before the clock starts.
 * DecodeTurn then feeds these to one decoder round after round, and its callback copies each
 * decoded line into a Store, as a receiver would have to. Both encodings start from the same seed
 * and so carry the same picture, except that the coded one loses the lowest bit of each sample.
 */
#include <cstring>
#include <random>
#include <vector>

#include "radarlink/radar/echo_decoder.h"
#include "support/figure.h"

namespace kestrova {
namespace {

using radar::EchoDecoder;
using radar::EchoLine;

constexpr int kSweeps = 4096;
constexpr int kSamples = 1024;
constexpr std::size_t kDatagram = 1608;

// Lowest byte first, whatever the machine's own order: 0x01020304 goes out as 04 03 02 01.
void PutWord(std::vector<std::uint8_t>& out, std::uint32_t word) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
}

/// A coast from a third of the range out over a quarter of the turn, two range rings, targets and sea noise.
std::vector<std::uint8_t> Sweep(int number, std::mt19937& random) {
    std::vector<std::uint8_t> line(kSamples, 0);
    for (int i = 0; i < kSamples; ++i) {
        if (random() % 7 == 0) line[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(random() % 60);
    }
    // Sweeps 1001 to 2999 get the coast. It starts at sample 340 to 389 and is 400 long, so it
    // ends at 789 at the latest, well inside the line.
    if (number > 1000 && number < 3000) std::memset(line.data() + 340 + number % 50, 230, 400);
    // Drawn after the coast, so the rings cut through it and break up its long runs.
    for (const int ring : {256, 512, 768}) std::memset(line.data() + ring, 200, 3);
    if (number % 512 < 8) std::memset(line.data() + 600, 250, 6);
    return line;
}

/// Run-length coding of one sweep: a literal, or the last value repeated (encoding 1).
void EncodeRuns(const std::vector<std::uint8_t>& line, std::vector<std::uint8_t>& out) {
    // The padding below counts from here, not from the start of the buffer, which already holds
    // the sweep number.
    const std::size_t start = out.size();
    std::size_t i = 0;
    while (i < line.size()) {
        // The lowest bit tells a repeat byte from a literal, so a literal must have it clear:
        // samples 4 and 5 both become 4.
        const std::uint8_t value = line[i] & 0xFE;
        out.push_back(value);
        std::size_t run = 1;
        while (i + run < line.size() && (line[i + run] & 0xFE) == value && run < 128) ++run;
        // Seven bits hold the repeats after the literal, hence the limit of 128. An unbroken run
        // of 400 becomes four pairs, 128 + 128 + 128 + 16, with repeat bytes 255, 255, 255 and 31.
        if (run > 1) out.push_back(static_cast<std::uint8_t>(((run - 1) & 0x7F) << 1 | 1));
        i += run;
    }
    while ((out.size() - start) % 4 != 0) out.push_back(0);
}

/// A whole turn in datagrams of at most kDatagram bytes, every second sweep number.
std::vector<std::vector<std::uint8_t>> Turn(int encoding) {
    std::mt19937 random(7);
    std::vector<std::vector<std::uint8_t>> packets;
    std::vector<std::uint8_t> packet;
    std::vector<std::uint8_t> sweeps;
    int count = 0;
    const auto flush = [&] {
        if (count == 0) return;
        packet.clear();
        PutWord(packet, 2);
        PutWord(packet, 0);
        const auto length = static_cast<std::uint32_t>(16 + sweeps.size());
        // The length counts words, less one, in the 9 bits below the sweep count: a raw sweep
        // gives 16 + 1028 = 1044 bytes, so 260. The count has 7 bits before the sample count
        // begins and must stay below 128.
        PutWord(packet, (length / 4 - 1) | static_cast<std::uint32_t>(count) << 9 | std::uint32_t{kSamples} << 16 |
                            static_cast<std::uint32_t>(encoding) << 27);
        PutWord(packet, 9 | 496u << 16);
        packet.insert(packet.end(), sweeps.begin(), sweeps.end());
        packets.push_back(packet);
        sweeps.clear();
        count = 0;
    };
    for (int n = 0; n < kSweeps; ++n) {
        const std::vector<std::uint8_t> line = Sweep(n, random);
        std::vector<std::uint8_t> coded;
        PutWord(coded, static_cast<std::uint32_t>(n * 2));
        if (encoding == 0) {
            coded.insert(coded.end(), line.begin(), line.end());
        } else {
            EncodeRuns(line, coded);
        }
        // Sent off before the sweep that would not fit. Two raw sweeps would need 2,072 bytes, so
        // each travels alone; a coded sweep is never longer than a raw one, so a single sweep
        // always fits.
        if (16 + sweeps.size() + coded.size() > kDatagram) flush();
        sweeps.insert(sweeps.end(), coded.begin(), coded.end());
        ++count;
    }
    // Sends the last sweeps, which no later one pushes out.
    flush();
    return packets;
}

struct Store {
    std::vector<std::uint8_t> sweeps = std::vector<std::uint8_t>(std::size_t{kSweeps} * kSamples);
    int lines = 0;
};

void DecodeTurn(benchmark::State& state, int encoding) {
    const std::vector<std::vector<std::uint8_t>> packets = Turn(encoding);
    Store store;
    EchoDecoder decoder([](int, int, void*) { return 0; },
                        [](const EchoLine& line, void* context) {
                            auto& into = *static_cast<Store*>(context);
                            // Halving undoes the doubled sweep number: 8190, the last, goes to row
                            // 4095. A line must not exceed kSamples, or it would run into the next
                            // row.
                            std::memcpy(into.sweeps.data() + std::size_t{line.sweep / 2u} * kSamples, line.samples,
                                        line.sample_count);
                            ++into.lines;
                        },
                        &store);
    decoder.StartDelivery();
    const double ms = Percentile(TimeRounds(state,
                                            [&] {
                                                for (const auto& packet : packets)
                                                    decoder.Decode(packet.data(), packet.size(), 0);
                                            }),
                                 50);
    Report({"One antenna turn, 4,096 sweeps of 1,024 samples, encoding " + std::to_string(encoding), ms, "ms", 5});
}

void RawTurn(benchmark::State& state) {
    DecodeTurn(state, 0);
}
void RunLengthTurn(benchmark::State& state) {
    DecodeTurn(state, 1);
}
BENCHMARK(RawTurn)->Iterations(50);
BENCHMARK(RunLengthTurn)->Iterations(50);

}  // namespace
}  // namespace kestrova
