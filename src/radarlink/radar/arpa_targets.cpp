/*
 * Cuts ARPA messages out of a byte stream and keeps their contents in tables of target slots.
 * `ArpaReader::Take` is fed one byte at a time and returns true when a message is complete; its
 * record, length, body count and mark are what `StoreRecord` takes as input. That method picks the
 * kind of record and writes it into each table of the host, both as raw values and as scaled
 * ranges, bearings and speeds. Entries start with a life that `Age` counts down, and `Guard`
 * serializes storing, aging and changes of the alarm settings.
 */
#include "radarlink/radar/arpa_targets.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "radarlink/corvel/corvel.h"
#include "radarlink/itron/itron.h"

namespace kestrova::radar {
namespace {

constexpr int kTextPart = 24;  ///< "$" not counted: the header text before the record
constexpr int kInfoLength = 11;
constexpr int kLongestMessage = 497;
constexpr int kTypeTarget = 19;
constexpr int kTypeJudgement = 11;
constexpr int kTypeAnalysis = 8;
// An entry not refreshed reaches 0 after ten calls of `Age`.
constexpr int kLife = 10;
constexpr std::size_t kTargetRecord = 56;  ///< up to x2
constexpr std::size_t kSecondPoint = 60;   ///< with x2 and y2
constexpr std::size_t kJudgeRecord = 32;
// The extra values start at byte 80, and three of two bytes each end at 86.
constexpr std::size_t kAnalysisRecord = 86;

// Low byte first: 0x34 0x12 reads as 0x1234.
std::uint16_t U16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}
std::int32_t I32(const std::uint8_t* at) {
    // Widened to unsigned before shifting, so the top byte does not shift into a sign bit; four
    // 0xFF bytes give -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
                                     static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24);
}

// Works in doubles, as the squares of large 32-bit coordinates would overflow an integer.
double Length(std::int32_t x, std::int32_t y) {
    return std::hypot(static_cast<double>(x), static_cast<double>(y));
}

/// Length in raw units, truncated, then x 10000 / 65536.
std::int32_t Range(std::int32_t x, std::int32_t y) {
    // For x = 196608 and y = 262144 the length is 327680 and the result 50000. The product needs
    // 64 bits.
    const auto raw = static_cast<std::int64_t>(Length(x, y));
    return static_cast<std::int32_t>(raw * 10000 / 65536);
}

/// Truncated to a whole number first: the longest vector gives some 463,000, more than the field holds, and it keeps
/// the low 16 bits of that.
std::int16_t Speed(std::int32_t x, std::int32_t y) {
    return static_cast<std::int16_t>(static_cast<std::int32_t>(Length(x, y) / 65536.0 * 10.0));
}

std::int32_t ScaledUp(std::int32_t j) {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(j) * 10000 / 65536);
}
std::int32_t Thousandths(std::int32_t j) {
    // 98304 is 1.5 x 65536 and gives 1500; fractions are cut toward zero.
    return static_cast<std::int32_t>(static_cast<double>(j) / 65536.0 * 1000.0);
}

}  // namespace

int ArpaBearing(std::int32_t x, std::int32_t y) {
    if (x == 0 && y == 0) return 0;
    // With x as the first argument, 0 lies along +y and angles grow toward +x: (1, 0) gives 900,
    // and (-1, 0) gives -900, which becomes 2700 below.
    const double tenths = std::atan2(static_cast<double>(x), static_cast<double>(y)) * 1800.0 / std::numbers::pi;
    int bearing = static_cast<int>(std::lround(tenths));
    bearing %= 3600;
    if (bearing < 0) bearing += 3600;
    return bearing;
}

// Reads up to byte 19 without a length check, so the caller must supply at least 20 bytes.
ArpaAlarmSettings ParseAlarmSettings(const std::uint8_t* record) {
    ArpaAlarmSettings settings;
    settings.cpa_switch = static_cast<std::int16_t>(U16(record + 4));
    settings.proximity_switch = static_cast<std::int16_t>(U16(record + 14));
    settings.proximity_limit = I32(record + 16);
    return settings;
}

// ---- The store -------------------------------------------------------------------------------------------------

ArpaStore::Guard::Guard(ArpaStore& owner) : store(owner) {
    // The destructor releases the two locks in reverse order. A negative `resource_` means that
    // only `stand_in_` is used.
    store.stand_in_.lock();
    if (store.resource_ >= 0) value = EmuLockResource(store.resource_);
}

ArpaStore::Guard::~Guard() {
    if (store.resource_ >= 0) EmuUnlockResource(store.resource_, value);
    store.stand_in_.unlock();
}

// Alarms already stored are not worked out again; new settings take effect with each target's next
// record.
void ArpaStore::SetAlarmSettings(const ArpaAlarmSettings& settings) {
    Guard guard(*this);
    settings_ = settings;
}

void ArpaStore::StoreRecord(int host, const std::uint8_t* record, std::size_t length, int body_count, int mark,
                            std::int32_t now_ms) {
    // Six bytes cover the type and number read below; each kind then checks its own length.
    if (length < 6 || host < 0 || host > 1) return;
    if ((U16(record) & 3) != 0) return;
    const int type = U16(record + 2);
    const int number = U16(record + 4);
    Guard guard(*this);
    for (Table& table : tables_[static_cast<std::size_t>(host)]) {
        switch (type) {
            case kTypeTarget:
                if (length >= kTargetRecord)
                    StoreTarget(table, number, record, body_count >= 60 && length >= kSecondPoint, mark, now_ms);
                break;
            case kTypeJudgement:
                if (length >= kJudgeRecord) StoreJudgement(table, number, record);
                break;
            case kTypeAnalysis:
                // Analysis belongs to the whole table, not to a slot, hence number 0.
                if (length >= kAnalysisRecord && number == 0) StoreAnalysis(table, record);
                break;
            default: break;
        }
    }
}

void ArpaStore::StoreTarget(Table& table, int number, const std::uint8_t* record, bool with_second, int mark,
                            std::int32_t now) {
    if (number < 1 || number > kArpaTargets) return;
    const std::uint16_t status = U16(record + 24);
    if (U16(record + 16) == 0 && (status & 0x04) == 0) return;
    Slot& slot = table.slots[static_cast<std::size_t>(number - 1)];
    // A record with status bit 0x04 or 0x80 is stored as already expired. Its update count is
    // still 1, so the "next" queries report it once while `GetTargetInfo` returns -2.
    const std::int16_t life = (status & 0x84) != 0 ? 0 : kLife;

    ArpaTargetInfo received;
    received.life = life;
    received.status = status;
    received.raw_word_22 = U16(record + 22);
    received.raw_byte_20 = record[20];
    received.x1 = I32(record + 28);
    received.y1 = I32(record + 32);
    received.vxA = I32(record + 36);
    received.vyA = I32(record + 40);
    received.vxB = I32(record + 44);
    received.vyB = I32(record + 48);
    received.x2 = with_second ? I32(record + 52) : 0;
    received.y2 = with_second ? I32(record + 56) : 0;
    received.mark = static_cast<std::int16_t>(mark);
    received.update_count = 1;
    received.time = now;

    if (slot.target.update_count < 0) {
        ++slot.target.update_count;
    } else {
        slot.target = received;
    }

    // Works off the count left by `DeleteArpaInfo`: from -2, two records are skipped and the third
    // is stored. A skipped record leaves the alarms alone too.
    if (slot.track.update_count < 0) {
        ++slot.track.update_count;
        return;
    }
    ArpaTrackInfo& track = slot.track;
    track.life = life;
    track.status = status;
    track.raw_word_22 = received.raw_word_22;
    track.raw_byte_20 = received.raw_byte_20;
    track.range1 = Range(received.x1, received.y1);
    track.bearing1 = static_cast<std::int16_t>(ArpaBearing(received.x1, received.y1));
    track.range2 = Range(received.x2, received.y2);
    track.bearing2 = static_cast<std::int16_t>(ArpaBearing(received.x2, received.y2));
    track.speedA = Speed(received.vxA, received.vyA);
    track.courseA = static_cast<std::int16_t>(ArpaBearing(received.vxA, received.vyA));
    track.speedB = Speed(received.vxB, received.vyB);
    track.courseB = static_cast<std::int16_t>(ArpaBearing(received.vxB, received.vyB));
    track.mark = received.mark;
    track.update_count = 1;
    track.time = now;
    // The alarm needs both the switch and status bit 0x2000.
    slot.alarms.cpa_alarm = settings_.cpa_switch != 0 && (status & 0x2000) != 0 ? 1 : 0;
    slot.alarms.proximity =
        settings_.proximity_switch != 0 && track.range2 != -1 && track.range2 <= settings_.proximity_limit ? 1 : 0;
}

void ArpaStore::StoreJudgement(Table& table, int number, const std::uint8_t* record) {
    if (number < 1 || number > kArpaTargets) return;
    Slot& slot = table.slots[static_cast<std::size_t>(number - 1)];
    slot.judge.life = kLife;
    slot.judge.j1 = I32(record + 16);
    slot.judge.j2 = I32(record + 20);
    slot.judge.j3 = I32(record + 24);
    slot.judge.j4 = I32(record + 28);
    // Scaled copies go into the track, so `GetArpaInfo` returns them, while `GetJudgeInfo` returns
    // the raw ones. The track's own life and update count do not change.
    slot.track.judge1 = ScaledUp(slot.judge.j1);
    slot.track.judge2 = Thousandths(slot.judge.j2);
    slot.track.judge3 = ScaledUp(slot.judge.j3);
    slot.track.judge4 = Thousandths(slot.judge.j4);
}

void ArpaStore::StoreAnalysis(Table& table, const std::uint8_t* record) {
    table.analysis.life = kLife;
    for (std::size_t i = 0; i < table.analysis.values.size(); ++i)
        table.analysis.values[i] = static_cast<std::int16_t>(U16(record + 16 + 2 * i));
    for (std::size_t i = 0; i < table.analysis.extra.size(); ++i)
        table.analysis.extra[i] = static_cast<std::int16_t>(U16(record + 80 + 2 * i));
}

void ArpaStore::Age() {
    Guard guard(*this);
    for (auto& host : tables_)
        for (Table& table : host)
            for (Slot& slot : table.slots) {
                // The three lives run separately, as target and judgement records arrive on their
                // own; each stops at 0.
                if (slot.target.life > 0) --slot.target.life;
                if (slot.track.life > 0) --slot.track.life;
                if (slot.judge.life > 0) --slot.judge.life;
            }
}

// ---- Framing -----------------------------------------------------------------------------------------------------

void ArpaReader::Reset() {
    phase_ = Phase::kIdle;
    length_ = 0;
    since_start_ = 0;
    body_ = 0;
    std::memset(header_, 0, sizeof header_);
}

void ArpaReader::Drop() {
    Reset();
}

bool ArpaReader::Take(std::uint8_t byte) {
    // Inside an ARPA message '$' may be a plain data byte, so it does not restart there. In the
    // other phases it begins a new message.
    if (byte == '$' && phase_ != Phase::kArpa) {
        Reset();
        phase_ = Phase::kHeader;
        return false;
    }
    if (phase_ == Phase::kIdle) return false;
    if (length_ >= kLongestMessage) {
        Drop();
        return false;
    }
    line_[static_cast<std::size_t>(length_++)] = byte;
    ++since_start_;

    switch (phase_) {
        case Phase::kHeader:
            // Decided on the fifth byte, though only the first four are compared.
            if (since_start_ == 5) {
                if (std::memcmp(line_.data(), "ARPA", 4) == 0) {
                    phase_ = Phase::kArpa;
                } else if (std::memcmp(line_.data(), "INFO", 4) == 0) {
                    phase_ = Phase::kInfo;
                } else {
                    Drop();
                }
            }
            return false;
        case Phase::kInfo:
            if (since_start_ >= kInfoLength) Drop();
            return false;
        case Phase::kArpa:
            if (since_start_ == kTextPart + 1) {
                char text[kTextPart + 2] = {};
                // The array is one byte longer than the copy and zeroed, so the text is
                // terminated.
                std::memcpy(text, line_.data(), kTextPart + 1);
                ScanField fields[5];
                input_scanf(text, "n%*s%1d%1d%1d%1d%1d", fields);
                for (int i = 0; i < 5; ++i) header_[i] = fields[i].word;
                if (header_[4] < 0) {
                    Drop();
                    return false;
                }
                // The byte just taken is the record's first and is not counted in `body_`, which
                // is why the length below is `header_[4] + 1`.
                body_ = 0;
            } else if (since_start_ > kTextPart + 1) {
                ++body_;
            }
            // The first test is needed because `body_` and `header_[4]` are both 0 before the
            // header is read. With a count of 59 the message ends at byte 84, and the record has
            // 60 bytes.
            if (since_start_ > kTextPart && body_ == header_[4]) {
                // Points into `line_`, so the record must be used before the following message
                // overwrites it.
                message_.record = line_.data() + kTextPart;
                message_.length = static_cast<std::size_t>(header_[4]) + 1;
                message_.body_count = header_[4];
                message_.mark = header_[0];
                Reset();
                return true;
            }
            return false;
        case Phase::kIdle: return false;
    }
    return false;
}

}  // namespace kestrova::radar
