/// The radar's tracked (ARPA) targets: the "$ARPA" messages read from the link's target queues, their binary records,
/// and the target store that the ARPA exports read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace kestrova::radar {

constexpr int kArpaTargets = 255;
constexpr int kArpaLineRoom = 501;

/// A target as received.
struct ArpaTargetInfo {
    std::int16_t life = 0;
    std::uint16_t status = 0;
    std::uint16_t raw_word_22 = 0;
    std::uint16_t raw_byte_20 = 0;
    std::int32_t x1 = 0, y1 = 0, vxA = 0, vyA = 0, vxB = 0, vyB = 0, x2 = 0, y2 = 0;
    std::int16_t mark = 0;
    std::int16_t update_count = 0;
    std::int32_t time = 0;
};

/// A target's tracked data, derived at each update.
struct ArpaTrackInfo {
    std::int16_t life = 0;
    std::uint16_t status = 0;
    std::uint16_t raw_word_22 = 0;
    std::uint16_t raw_byte_20 = 0;
    std::int32_t range1 = 0;
    std::int16_t bearing1 = 0;
    std::int32_t range2 = 0;
    std::int16_t bearing2 = 0;
    std::int16_t speedA = 0, courseA = 0, speedB = 0, courseB = 0;
    std::int32_t judge1 = 0, judge2 = 0, judge3 = 0, judge4 = 0;
    std::int16_t mark = 0;
    std::int16_t update_count = 0;
    std::int32_t time = 0;
};

struct ArpaAlarmFlags {
    std::int16_t cpa_alarm = 0;
    std::int16_t proximity = 0;
};

struct ArpaJudgeInfo {
    std::int16_t life = 0;
    std::int32_t j1 = 0, j2 = 0, j3 = 0, j4 = 0;
    std::int16_t unused = 0;
};

struct ArpaAnalyseInfo {
    std::int16_t life = 0;
    std::array<std::int16_t, 32> values{};
    std::array<std::int16_t, 3> extra{};
};

/// The alarm settings the store judges by; zero until someone fills the shared settings record.
struct ArpaAlarmSettings {
    std::int16_t cpa_switch = 0;
    std::int16_t proximity_switch = 0;
    std::int32_t proximity_limit = 0;
};

/// Where a source's targets live in the store.
struct ArpaPlace {
    int host = 0;
    int table = 0;
};

/// The target store: for each link channel and each antenna table 255 targets. Every access takes the ARPA lock.
class ArpaStore {
public:
    struct Slot {
        ArpaTargetInfo target;
        ArpaTrackInfo track;
        ArpaAlarmFlags alarms;
        ArpaJudgeInfo judge;
    };
    struct Table {
        std::array<Slot, kArpaTargets> slots{};
        ArpaAnalyseInfo analysis;
    };

    /// The lock resource of the store; until it is taken a lock of the store's own stands in.
    void SetLock(int resource) { resource_ = resource; }

    /// One binary record of a message from link channel `host`, stored into both antenna tables.
    void StoreRecord(int host, const std::uint8_t* record, std::size_t length, int body_count, int mark,
                     std::int32_t now_ms);
    void Age();
    void SetAlarmSettings(const ArpaAlarmSettings& settings);

    /// Runs `f` on the table under the lock.
    template <typename F>
    auto WithTable(ArpaPlace place, F&& f) {
        Guard guard(*this);
        return f(tables_[static_cast<std::size_t>(place.host & 1)][static_cast<std::size_t>(place.table & 1)]);
    }

private:
    struct Guard {
        explicit Guard(ArpaStore& store);
        ~Guard();
        ArpaStore& store;
        int value = 0;
    };
    void StoreTarget(Table& table, int number, const std::uint8_t* record, bool with_second, int mark,
                     std::int32_t now);
    void StoreJudgement(Table& table, int number, const std::uint8_t* record);
    static void StoreAnalysis(Table& table, const std::uint8_t* record);

    std::recursive_mutex stand_in_;
    int resource_ = -1;
    ArpaAlarmSettings settings_{};
    std::array<std::array<Table, 2>, 2> tables_{};
};

/// Frames "$ARPA" messages from one target queue's bytes.
class ArpaReader {
public:
    /// What a complete message gives: the record bytes, the header's body count and mark.
    struct Message {
        const std::uint8_t* record = nullptr;
        std::size_t length = 0;
        int body_count = 0;
        int mark = 0;
    };

    void Reset();
    /// Takes one byte; true when it completed a message, which `Last` then holds until the next byte.
    bool Take(std::uint8_t byte);
    const Message& Last() const { return message_; }

private:
    enum class Phase { kIdle, kHeader, kArpa, kInfo };
    void Drop();

    Phase phase_ = Phase::kIdle;
    std::array<std::uint8_t, kArpaLineRoom> line_{};
    int length_ = 0;
    int since_start_ = 0;
    int header_[5] = {};
    int body_ = 0;
    Message message_;
};

/// The bearing of (x east, y north) in 0.1 degree, 0..3599; 0 for the zero vector.
int ArpaBearing(std::int32_t x, std::int32_t y);

/// The alarm settings from their 20-byte record.
ArpaAlarmSettings ParseAlarmSettings(const std::uint8_t* record);

}  // namespace kestrova::radar
