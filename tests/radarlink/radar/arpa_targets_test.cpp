/*
 * Builds binary target records byte by byte, wraps them in "$ARPA" messages and checks how
 * ArpaReader cuts these out of a byte stream, and separately how ArpaStore turns records into
 * target and track values. The framing tests go through Message and Frame; the store tests skip
 * the framing and hand records straight to the store through StoreRig. Positions and speeds are
 * 16.16 fixed point, so 65536 stands for one unit.
 */
#include "radarlink/radar/arpa_targets.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kestrova::radar {
namespace {

// Low byte first, as in Put32. Neither checks the size, so the record must already reach past the
// last byte written.
void Put16(std::vector<std::uint8_t>& r, std::size_t at, std::uint16_t v) {
    r[at] = static_cast<std::uint8_t>(v);
    r[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::vector<std::uint8_t>& r, std::size_t at, std::int32_t v) {
    // 3 * 65536 is 0x00030000 and is stored as 00 00 03 00. The cast keeps the low byte of each
    // shift, which also works for negative values.
    for (int i = 0; i < 4; ++i) r[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

/// A type-19 record of target `n` at (x1, y1) with an update word and status.
std::vector<std::uint8_t> TargetRecord(int n, std::int32_t x1, std::int32_t y1, std::uint16_t update = 1,
                                       std::uint16_t status = 0, std::size_t length = 61) {
    std::vector<std::uint8_t> r(length, 0);
    Put16(r, 2, 19);
    Put16(r, 4, static_cast<std::uint16_t>(n));
    Put16(r, 16, update);
    r[20] = 0x5A;
    Put16(r, 24, status);
    Put32(r, 28, x1);
    Put32(r, 32, y1);
    Put32(r, 36, 0);
    Put32(r, 40, 10 * 65536);  // 10 units north
    // The second point ends at byte 59, so a shorter record has no room for it. Its 3 east and 4
    // north give a range of 5 units.
    if (length >= 60) {
        Put32(r, 52, 3 * 65536);
        Put32(r, 56, 4 * 65536);
    }
    return r;
}

/// "$ARPA,h1,0,0,0,h5" padded to 24 characters, then the record (h5 = its length - 1).
std::string Message(const std::vector<std::uint8_t>& record, int mark = 7) {
    std::string text = "$ARPA," + std::to_string(mark) + ",0,0,0," + std::to_string(record.size() - 1) + ",";
    // Puts the record's first byte at index 25 whatever the number of digits in the head, which
    // takes 17 characters for mark 7 and a count of 60.
    text.resize(25, ' ');
    text.append(record.begin(), record.end());
    return text;
}

std::vector<ArpaReader::Message> Frame(ArpaReader& reader, const std::string& bytes,
                                       std::vector<std::vector<std::uint8_t>>* records = nullptr) {
    std::vector<ArpaReader::Message> messages;
    for (char c : bytes)
        if (reader.Take(static_cast<std::uint8_t>(c))) {
            messages.push_back(reader.Last());
            // Copies the bytes as soon as the message is complete, before the next byte goes into
            // the reader.
            if (records) records->emplace_back(reader.Last().record, reader.Last().record + reader.Last().length);
        }
    return messages;
}

TEST(ArpaFraming, FramesMessagesAndDropsTheRest) {
    ArpaReader reader;
    reader.Reset();
    const auto record = TargetRecord(3, 65536, 0);
    // A "$" inside the record is data; a stray INFO message and an unknown word are dropped.
    auto with_dollar = record;
    // Byte 10 is one that TargetRecord leaves at zero, so no field changes.
    with_dollar[10] = '$';
    std::vector<std::vector<std::uint8_t>> records;
    const auto messages =
        Frame(reader, "$INFO,1234567890" + Message(with_dollar, 9) + "$WHAT,xx" + Message(record), &records);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].mark, 9);
    EXPECT_EQ(messages[0].body_count, 60);
    EXPECT_EQ(records[0], with_dollar);
    EXPECT_EQ(records[1], record);

    // Longer than any message: dropped, and the reader takes the next one.
    std::string overlong = "$ARPA,1,0,0,0,600,";
    overlong.resize(25, ' ');
    overlong += std::string(600, 'x');
    // The same reader goes on without a Reset, so it must find its own way back to the next "$".
    EXPECT_EQ(Frame(reader, overlong + Message(record)).size(), 1u);
}

// The arguments are east, then north; the result is in tenths of a degree clockwise from north,
// from 0 to 3599.
TEST(ArpaBearings, ComeFromEastAndNorth) {
    EXPECT_EQ(ArpaBearing(0, 5), 0);
    EXPECT_EQ(ArpaBearing(5, 0), 900);
    EXPECT_EQ(ArpaBearing(0, -5), 1800);
    EXPECT_EQ(ArpaBearing(-5, 0), 2700);
    EXPECT_EQ(ArpaBearing(0, 0), 0);
    EXPECT_EQ(ArpaBearing(-1, 100000), 0);  // 359.9994 degrees rounds to 3600, which is 0
}

struct StoreRig : ::testing::Test {
    ArpaStore store;
    void Put(const std::vector<std::uint8_t>& record, int host = 0) {
        store.StoreRecord(host, record.data(), record.size(), static_cast<int>(record.size()) - 1, 7, 1000);
    }
    ArpaStore::Slot Slot(int n, int table = 0, int host = 0) {
        // Target numbers start at 1 and slots at 0, so n must be at least 1. The slot is returned
        // as a copy.
        return store.WithTable({host, table},
                               [&](ArpaStore::Table& t) { return t.slots[static_cast<std::size_t>(n - 1)]; });
    }
};

TEST_F(StoreRig, StoresTargetsInBothTablesWithTheirTrack) {
    Put(TargetRecord(5, 3 * 65536, 4 * 65536));
    for (int table : {0, 1}) {
        const auto slot = Slot(5, table);
        EXPECT_EQ(slot.target.life, 10);
        EXPECT_EQ(slot.target.raw_byte_20, 0x5A);
        EXPECT_EQ(slot.target.mark, 7);
        EXPECT_EQ(slot.track.range1, 50000);  // length 5 in 16.16, times 10000 / 65536
        EXPECT_EQ(slot.track.bearing1, 369);  // atan2(3, 4)
        EXPECT_EQ(slot.track.speedA, 100);
        EXPECT_EQ(slot.track.courseA, 0);
        EXPECT_EQ(slot.track.range2, 50000);
    }
    EXPECT_EQ(Slot(5, 0, 1).target.life, 0);  // the other link channel's store is untouched

    // Without the second point the second range and bearing are 0.
    Put(TargetRecord(6, 65536, 0, 1, 0, 58));
    EXPECT_EQ(Slot(6).track.range2, 0);
    EXPECT_EQ(Slot(6).track.bearing2, 0);

    // A stored target starts with a life of 10, so ten rounds without a new record bring it to 0.
    for (int i = 0; i < 10; ++i) store.Age();
    EXPECT_EQ(Slot(5).target.life, 0);
}

TEST_F(StoreRig, ASpeedPastItsFieldKeepsItsLow16Bits) {
    auto record = TargetRecord(9, 65536, 0);
    Put32(record, 36, INT32_MAX);
    Put32(record, 40, INT32_MAX);  // 463,409.4 in tenths
    Put(record);
    // 463409 is 7 * 65536 + 4657, so the field holds 4657. The course is unaffected: equal parts
    // east and north give 45 degrees.
    EXPECT_EQ(Slot(9).track.speedA, 463409 % 65536);
    EXPECT_EQ(Slot(9).track.courseA, 450);
}

TEST_F(StoreRig, KeepsOutWhatItMustNotStore) {
    Put(TargetRecord(1, 65536, 0, 0, 0));  // no update word, no deletion bit
    // The update count tells a slot never written from one whose target is dead, as life is 0 in
    // both.
    EXPECT_EQ(Slot(1).target.update_count, 0);
    Put(TargetRecord(2, 65536, 0, 1, 0x80));  // stored, but dead at once
    EXPECT_EQ(Slot(2).target.update_count, 1);
    EXPECT_EQ(Slot(2).target.life, 0);
    auto flagged = TargetRecord(3, 65536, 0);
    Put16(flagged, 0, 1);  // a record flag bit
    Put(flagged);
    EXPECT_EQ(Slot(3).target.update_count, 0);
    // The last three records have no check of their own; the calls just have to return. Number 0
    // would mean slot index -1, and 10 bytes end before the update word at 16.
    Put(TargetRecord(0, 65536, 0));
    Put(TargetRecord(256, 65536, 0));
    const std::vector<std::uint8_t> shorter(10, 0);
    Put(shorter);
}

}  // namespace
}  // namespace kestrova::radar
