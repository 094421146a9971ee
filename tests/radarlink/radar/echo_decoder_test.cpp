#include "radarlink/radar/echo_decoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

namespace kestrova::radar {
namespace {

struct Delivered {
    int source;
    EchoLineKind kind;
    int sweep;
    std::vector<std::uint8_t> samples;
};

/// Decodes packets and keeps every line it is given; source 0 is (channel 0, antenna 0).
struct EchoRig {
    std::vector<Delivered> lines;
    EchoDecoder decoder{[](int channel, int antenna, void*) { return channel == 0 && antenna == 0 ? 0 : -1; },
                        [](const EchoLine& line, void* context) {
                            static_cast<EchoRig*>(context)->lines.push_back(
                                {line.source, line.kind, line.sweep,
                                 std::vector<std::uint8_t>(line.samples, line.samples + line.sample_count)});
                        },
                        this};

    EchoRig() { decoder.StartDelivery(); }
    int Feed(const std::vector<std::uint8_t>& packet, int channel = 0) {
        return decoder.Decode(packet.data(), packet.size(), channel);
    }
    std::vector<int> Sweeps() const {
        std::vector<int> sweeps;
        for (const Delivered& line : lines) sweeps.push_back(line.sweep);
        return sweeps;
    }
};

void PutWord(std::vector<std::uint8_t>& out, std::uint32_t word) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
}

/// A packet of `samples` samples per sweep in `encoding`, each sweep coded as the given bytes (padded to words).
std::vector<std::uint8_t> Packet(int encoding, int samples,
                                 const std::vector<std::pair<int, std::vector<std::uint8_t>>>& sweeps,
                                 int range_index = 9, std::uint8_t sequence = 0) {
    std::vector<std::uint8_t> out;
    PutWord(out, 0x01000002u | static_cast<std::uint32_t>(sequence) << 8);
    PutWord(out, 0);
    PutWord(out, static_cast<std::uint32_t>(sweeps.size()) << 9 | static_cast<std::uint32_t>(samples) << 16 |
                     static_cast<std::uint32_t>(encoding) << 27);
    PutWord(out, static_cast<std::uint32_t>(range_index) | 496u << 16);
    for (const auto& [number, bytes] : sweeps) {
        PutWord(out, static_cast<std::uint32_t>(number));
        out.insert(out.end(), bytes.begin(), bytes.end());
        while (out.size() % 4 != 0) out.push_back(0);
    }
    return out;
}

std::vector<std::uint8_t> Flat(int samples, std::uint8_t level) {
    return std::vector<std::uint8_t>(samples, level);
}

TEST(EchoDecoder, DecodesEachEncoding) {
    // Encoding 3: a literal, a repeat and a copy of the previous sweep (zeros at first), then the copy of it.
    const std::vector<std::uint8_t> encoding3 = {0x02, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x07, 0x04, 0x08,
                                                 0x18, 0x04, 0x00, 0x08, 0x00, 0x64, 0x00, 0x00, 0x00, 0xC8, 0x0D,
                                                 0x12, 0x00, 0x66, 0x00, 0x00, 0x00, 0x12, 0x10, 0x0D, 0x00};
    EchoRig rig;
    EXPECT_EQ(rig.Feed(encoding3), 0);
    ASSERT_EQ(rig.lines.size(), 2u);
    EXPECT_EQ(rig.lines[0].sweep, 100);
    EXPECT_EQ(rig.lines[0].samples, (std::vector<std::uint8_t>{200, 200, 200, 200, 0, 0, 0, 0}));
    EXPECT_EQ(rig.lines[1].sweep, 102);
    EXPECT_EQ(rig.lines[1].samples, (std::vector<std::uint8_t>{200, 200, 200, 200, 16, 16, 16, 16}));

    // The ring of the overlay's picture test: 248 zeros, 8 of 254, 240 zeros, in encoding 1.
    EchoRig ring;
    ring.Feed(Packet(1, 496, {{0, {0x01, 0xF1, 0xFE, 0x0F, 0x00, 0x01, 0xDF, 0x00}}}));
    ASSERT_EQ(ring.lines.size(), 1u);
    std::vector<std::uint8_t> expected(496, 0);
    std::fill(expected.begin() + 248, expected.begin() + 256, 254);
    EXPECT_EQ(ring.lines[0].samples, expected);

    // Encoding 0 as it stands; encoding 2 copies runs from the sweep before, except in a packet's first sweep.
    EchoRig plain;
    plain.Feed(Packet(0, 4, {{0, {10, 20, 30, 40}}}));
    EXPECT_EQ(plain.lines.at(0).samples, (std::vector<std::uint8_t>{10, 20, 30, 40}));
    EchoRig copies;
    copies.Feed(Packet(2, 4, {{0, {0x50, 0x07}}, {2, {0x03, 0x60, 0x62, 0x03}}}));
    ASSERT_EQ(copies.lines.size(), 2u);
    EXPECT_EQ(copies.lines[0].samples, (std::vector<std::uint8_t>{80, 80, 80, 80}));
    EXPECT_EQ(copies.lines[1].samples, (std::vector<std::uint8_t>{80, 96, 98, 80}));
}

// Encoding 3 may copy the last sweep of the datagram before. Where that sweep is not the one just before (a datagram
// lost, or one of another radar between), a copy would draw its echoes at the wrong bearing, and every copy of it
// after: what is copied from such a sample stays empty, what a sweep codes itself is drawn.
TEST(EchoDecoder, ACopyAcrossDatagramsTakesOnlyTheSweepJustBefore) {
    using Sweeps = std::vector<std::pair<int, std::vector<std::uint8_t>>>;
    using Samples = std::vector<std::uint8_t>;
    const Samples bright = {0xC8, 0x0D};            // 200, then 3 more of it: no copies
    const Samples copy = {0x12};                    // all four copied from the sweep before
    const Samples dim = {0x40, 0x0D};               // 64 four times
    const Samples dim_then_copy = {0x40, 0x0E};     // 64, then three copied
    const Samples copy_then_repeat = {0x0A, 0x09};  // two copied, the last of them twice more
    struct Datagram {
        std::uint8_t sequence;
        Sweeps sweeps;
    };
    struct Case {
        const char* what;
        std::vector<Datagram> sent;
        std::vector<Samples> lines;  ///< delivered after the first datagram's sweep
        int first = 100;             ///< the first datagram's sweep
    };
    const Samples all_200(4, 200), all_64(4, 64), none(4, 0), dim_first = {64, 0, 0, 0};
    const Case cases[] = {
        {"the next datagram", {{1, {{104, copy}}}}, {all_200}},
        {"a wrap of the turn", {{1, {{2, copy}}}, {2, {{6, copy}}}}, {all_200, all_200}, 8190},
        {"one lost between", {{2, {{108, copy}, {112, copy}}}, {3, {{116, copy}}}}, {none, none, none}},
        {"a sweep without copies ends it",
         {{2, {{108, copy}, {112, dim}}}, {3, {{116, copy}}}},
         {none, all_64, all_64}},
        {"what a sweep codes itself is drawn",
         {{2, {{108, dim_then_copy}, {112, copy}}}, {3, {{116, copy}}}},
         {dim_first, dim_first, dim_first}},
        {"a repeat of a copy not known",
         {{2, {{108, copy_then_repeat}}}, {3, {{112, dim_then_copy}}}},
         {none, dim_first}},
        // The sweep after the foreign one steps back: it is not delivered, the one after it is.
        {"a foreign sweep between", {{1, {{4000, dim}}}, {2, {{104, copy}, {108, copy}}}}, {all_64, none}},
        {"a stretch lost within the datagram numbers", {{1, {{300, copy}}}}, {none}},
    };
    for (const Case& c : cases) {
        EchoRig rig;
        ASSERT_EQ(rig.decoder.SetInterpolation(0), 0);
        rig.Feed(Packet(3, 4, {{c.first, bright}}, 9, 0));
        for (const Datagram& datagram : c.sent) rig.Feed(Packet(3, 4, datagram.sweeps, 9, datagram.sequence));
        std::vector<Samples> lines;
        for (std::size_t i = 1; i < rig.lines.size(); ++i) lines.push_back(rig.lines[i].samples);
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

TEST(EchoDecoder, FillsGapsWrapsAndStepsBack) {
    struct Case {
        const char* what;
        std::vector<int> sent;
        std::vector<int> delivered;
    };
    const Case cases[] = {
        {"gap of 6 filled every 2", {10, 16}, {10, 12, 14, 16}}, {"gap of 1 not filled", {10, 11}, {10, 11}},
        {"wrap is a gap of 4", {8190, 2}, {8190, 0, 2}},         {"step back not delivered", {100, 90, 92}, {100, 92}},
        {"lost stretch not filled", {10, 74}, {10, 74}},         {"repeated sweep not delivered again", {10, 10}, {10}},
    };
    for (const Case& c : cases) {
        EchoRig rig;
        for (int sweep : c.sent) rig.Feed(Packet(0, 2, {{sweep, {100, 100}}}));
        EXPECT_EQ(rig.Sweeps(), c.delivered) << c.what;
    }
}

TEST(EchoDecoder, InterpolatesAndThins) {
    EchoRig rig;
    rig.Feed(Packet(0, 2, {{10, {0, 200}}}));
    rig.Feed(Packet(0, 2, {{14, {100, 0}}}));
    ASSERT_EQ(rig.lines.size(), 3u);
    EXPECT_EQ(rig.lines[1].kind, EchoLineKind::kInterpolated);
    EXPECT_EQ(rig.lines[1].samples, (std::vector<std::uint8_t>{50, 100}));
    EXPECT_EQ(rig.lines[2].kind, EchoLineKind::kReceived);

    // Mode 2 with step 8: every sweep number of a gap is filled, only multiples of 4 are delivered.
    EchoRig fine;
    ASSERT_EQ(fine.decoder.SetInterpolation(2), 0);
    ASSERT_EQ(fine.decoder.SetSweepTotal(0), 0);
    fine.Feed(Packet(0, 2, {{3, {1, 1}}}));
    fine.Feed(Packet(0, 2, {{12, {1, 1}}}));
    EXPECT_EQ(fine.Sweeps(), (std::vector<int>{4, 8, 12}));

    EXPECT_EQ(rig.decoder.SetInterpolation(3), -4);
    EXPECT_EQ(rig.decoder.SetSweepTotal(3), -4);
    EXPECT_EQ(rig.decoder.SetLowLevelSuppression(2), -4);
}

TEST(EchoDecoder, SuppressesWeakEchoes) {
    EchoRig rig;
    ASSERT_EQ(rig.decoder.SetLowLevelSuppression(1), 0);
    rig.Feed(Packet(0, 3, {{0, {32, 34, 33}}}));
    EXPECT_EQ(rig.lines.at(0).samples, (std::vector<std::uint8_t>{0, 34, 33}));
}

TEST(EchoDecoder, RefusesWhatItCannotDecode) {
    EchoRig rig;
    std::vector<std::uint8_t> other = Packet(0, 2, {{0, {1, 2}}});
    other[0] = 3;
    EXPECT_EQ(rig.Feed(other), 0);
    EXPECT_EQ(rig.Feed(Packet(0, 2, {{0, {1, 2}}}), 1), -1) << "no source on channel 1";
    EXPECT_TRUE(rig.lines.empty());

    // Cut short: the sweeps before the cut stay delivered.
    std::vector<std::uint8_t> cut = Packet(1, 4, {{0, {0x09}}, {2, {0x09}}});
    cut.resize(cut.size() - 4);
    rig.Feed(cut);
    EXPECT_EQ(rig.Sweeps(), (std::vector<int>{0}));

    // More samples than a line holds, and runs past the line.
    EchoRig wide;
    wide.Feed(Packet(0, 1100, {{0, Flat(1100, 9)}}));
    std::vector<std::uint8_t> long_run(7, 0x01);
    long_run.insert(long_run.end(), 100, 0x00);
    long_run.push_back(0x01);
    wide.Feed(Packet(1, 1000, {{0, long_run}}));
    EXPECT_TRUE(wide.lines.empty());
}

/// The packet's bytes end where a page that may not be read begins: reading past them crashes.
class AtPageEnd {
public:
    explicit AtPageEnd(const std::vector<std::uint8_t>& packet) {
        const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        memory_ = static_cast<std::uint8_t*>(
            ::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        ::mprotect(memory_ + page, page, PROT_NONE);
        bytes_ = memory_ + page - packet.size();
        std::memcpy(bytes_, packet.data(), packet.size());
        size_ = page;
    }
    ~AtPageEnd() { ::munmap(memory_, 2 * size_); }
    const std::uint8_t* Bytes() const { return bytes_; }

private:
    std::uint8_t* memory_;
    std::uint8_t* bytes_;
    std::size_t size_;
};

TEST(EchoDecoder, ReadsNothingPastAPacketWhoseLastSweepIsNotWholeWords) {
    // Two sweeps announced; the first one's single byte is the packet's last, short of a whole word.
    std::vector<std::uint8_t> packet = Packet(1, 4, {{0, {0x09}}, {2, {0x09}}});
    packet.resize(16 + 4 + 1);
    const AtPageEnd guarded(packet);
    EchoRig rig;
    EXPECT_EQ(rig.decoder.Decode(guarded.Bytes(), packet.size(), 0), 0);
    EXPECT_EQ(rig.Sweeps(), (std::vector<int>{0}));
}

TEST(EchoDecoder, DeliversNothingBeforeItIsAskedTo) {
    std::vector<int> sweeps;
    EchoDecoder decoder(
        [](int, int, void*) { return 0; },
        [](const EchoLine& line, void* context) { static_cast<std::vector<int>*>(context)->push_back(line.sweep); },
        &sweeps);
    const std::vector<std::uint8_t> packet = Packet(0, 2, {{40, {1, 1}}});
    decoder.Decode(packet.data(), packet.size(), 0);
    decoder.StartDelivery();
    const std::vector<std::uint8_t> next = Packet(0, 2, {{44, {1, 1}}});
    decoder.Decode(next.data(), next.size(), 0);
    EXPECT_EQ(sweeps, (std::vector<int>{44})) << "the first delivered sweep counts as the first after start";
}

}  // namespace
}  // namespace kestrova::radar
