/*
 * Turns the scene's fixed targets into "$ARPA" messages and packs these into datagrams. Tick keeps
 * the pace, numbers the targets within the land grid's range and makes two records for each:
 * position and motion, then the judgement. Both records take their closest approach from
 * ClosestApproachOf, so they agree. ArpaMessage sets the text header before a record, and a setup
 * flag adds messages with bad lengths.
 */
#include "radarsim/arpa_sender.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace radarsim {

namespace {

constexpr std::size_t kHeaderText = 25;  ///< "$ARPA,h1,h2,h3,h4,h5," and blanks
constexpr std::size_t kDatagramHeader = 8;
/// Datagrams stay well under what the link receives at once.
constexpr std::size_t kLongestDatagram = 1400;
constexpr int kTypeTarget = 19;
constexpr int kTypeJudgement = 11;
/// With the second position: the receiver reads it only when the body count is at least 60.
constexpr std::size_t kTargetRecord = 61;
constexpr std::size_t kJudgementRecord = 32;
constexpr double kFixedOne = 65536;
constexpr double kDegree = std::numbers::pi / 180;

void Put16(std::vector<std::uint8_t>& record, std::size_t at, int value) {
    record[at] = static_cast<std::uint8_t>(value);
    record[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Low byte first. The cast to unsigned makes the shifts plain bit moves for negative values too,
// such as a position west or south of the radar.
void Put32(std::vector<std::uint8_t>& record, std::size_t at, std::int32_t value) {
    for (std::size_t i = 0; i < 4; ++i)
        record[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
}

// 1.5 becomes 98304. The value must lie between -32768 and just under 32768 to fit.
std::int32_t Fixed(double value) {
    return static_cast<std::int32_t>(std::lround(value * kFixedOne));
}

std::vector<std::uint8_t> RecordHead(std::size_t length, int type, int number) {
    std::vector<std::uint8_t> record(length, 0);
    Put16(record, 2, type);
    Put16(record, 4, number);
    return record;
}

}  // namespace

// The last header field is the body count, one less than the bytes of the record. A target record
// of 61 bytes gives "$ARPA,1,0,0,0,60,", which is 17 characters, and eight blanks fill it up to
// 25.
std::vector<std::uint8_t> ArpaMessage(int mark, std::span<const std::uint8_t> record) {
    std::string text =
        "$ARPA," + std::to_string(mark) + ",0,0,0," + std::to_string(static_cast<int>(record.size()) - 1) + ",";
    text.resize(kHeaderText, ' ');
    std::vector<std::uint8_t> message(kHeaderText + record.size());
    std::copy_n(text.begin(), kHeaderText, message.begin());
    std::ranges::copy(record, message.begin() + kHeaderText);
    return message;
}

// Bearings run clockwise from north, so the sine gives east and the cosine north. The time is
// -(position · velocity) / speed²: a target 4 NM north on course 180 at 12 knots gives 48 / 144
// hours, 20 minutes. A target that moves away or lies still gets 0 and its present position.
ClosestApproach ClosestApproachOf(const FixedTarget& target) {
    const double bearing = target.bearing * kDegree, course = target.course * kDegree;
    const double east = target.range * std::sin(bearing), north = target.range * std::cos(bearing);
    const double ve = target.knots * std::sin(course), vn = target.knots * std::cos(course);
    const double speed2 = ve * ve + vn * vn;
    const double hours = speed2 > 0 ? std::max(0.0, -(east * ve + north * vn) / speed2) : 0;
    return {east + ve * hours, north + vn * hours, hours * 60};
}

std::vector<std::uint8_t> FixedTargetRecord(int number, const FixedTarget& target) {
    const double bearing = target.bearing * kDegree, course = target.course * kDegree;
    std::vector<std::uint8_t> record = RecordHead(kTargetRecord, kTypeTarget, number);
    Put16(record, 16, 1);  // updated
    Put32(record, 28, Fixed(target.range * std::sin(bearing)));
    Put32(record, 32, Fixed(target.range * std::cos(bearing)));
    const std::int32_t ve = Fixed(target.knots * std::sin(course)), vn = Fixed(target.knots * std::cos(course));
    for (std::size_t at : {std::size_t{36}, std::size_t{44}}) {
        Put32(record, at, ve);
        Put32(record, at + 4, vn);
    }
    const ClosestApproach closest = ClosestApproachOf(target);
    Put32(record, 52, Fixed(closest.east));
    Put32(record, 56, Fixed(closest.north));
    return record;
}

std::vector<std::uint8_t> JudgementRecord(int number, const FixedTarget& target) {
    const ClosestApproach closest = ClosestApproachOf(target);
    std::vector<std::uint8_t> record = RecordHead(kJudgementRecord, kTypeJudgement, number);
    // A closest point 3 NM east and 4 NM north is a distance of 5 NM, written as 327680.
    Put32(record, 16, Fixed(std::hypot(closest.east, closest.north)));
    Put32(record, 20, Fixed(closest.minutes));
    return record;
}

ArpaSender::ArpaSender(std::shared_ptr<RadarScene> scene) : scene_(std::move(scene)) {}

void ArpaSender::Tick(std::chrono::steady_clock::time_point now, const RadarSetup& setup, DatagramOut& out) {
    // last_ is empty before the first sending, so that one goes out without waiting.
    if (!setup.transmitting || (last_ && now - *last_ < kArpaInterval)) return;
    last_ = now;

    std::vector<std::vector<std::uint8_t>> messages;
    const std::vector<FixedTarget> targets = scene_->Targets();
    const double range = scene_->Land().Grid().RangeNm();
    int number = 0;
    for (const FixedTarget& target : targets) {
        // Targets out of range use up no number, so a target's number can change when the range
        // does.
        if (target.range > range) continue;
        if (++number > kMostArpaTargets) break;
        messages.push_back(ArpaMessage(1, FixedTargetRecord(number, target)));
        messages.push_back(ArpaMessage(1, JudgementRecord(number, target)));
    }
    if (setup.faulty_lengths) {
        // A body count past anything a message may hold, and one that is no number.
        const std::vector<std::uint8_t> record(8, 0x24);
        // The eight-byte record gives the count 7 at offset 14, followed by the comma and a blank.
        // The three nines overwrite all of these.
        std::vector<std::uint8_t> overlong = ArpaMessage(1, record);
        overlong[14] = '9';
        overlong[15] = '9';
        overlong[16] = '9';
        messages.insert(messages.begin(), overlong);
        std::vector<std::uint8_t> nonsense = ArpaMessage(1, record);
        nonsense[14] = '-';
        // Both go to the front, so the receiver meets them before the real targets.
        messages.insert(messages.begin(), nonsense);
        // Shorter than the datagram header itself.
        out.SendArpa(std::vector<std::uint8_t>{1, 0, 0});
    }

    std::vector<std::uint8_t> datagram;
    // Sends what has gathered, unless it is the header alone, and begins the next datagram. The
    // first call therefore only lays down a header.
    auto flush = [&] {
        if (datagram.size() > kDatagramHeader) out.SendArpa(datagram);
        datagram = {1, sequence_++, 0, 1, 0, 0, 0, 0};
    };
    flush();
    for (const auto& message : messages) {
        // Messages are never split, but a target's two may part: nine pairs of 86 + 57 bytes and
        // the header make 1295, the tenth target record brings 1381, and its judgement starts the
        // next datagram.
        if (datagram.size() + message.size() > kLongestDatagram) flush();
        datagram.insert(datagram.end(), message.begin(), message.end());
    }
    flush();
}

}  // namespace radarsim
