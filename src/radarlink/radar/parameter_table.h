/// The radar parameter protocol as data: for every sentence code its fields in sentence order, how each is sent and
/// read back, its checks, and how its values are kept in the parameter cache.
#pragma once

#include <array>
#include <cstdint>

namespace kestrova::radar {

/// How the values of a code are kept: one slot for the radar host (antenna 0 only), one per antenna, or one per
/// index value (host-wide too).
enum class Scope : std::uint8_t { kNone, kHost, kAntenna, kIndexed };

/// How a field is printed: u and s the low 16 bits unsigned and signed, l 32 bits, t text; `kZero` prints 0 in
/// every kind; `kAntenna` the antenna number.
enum class Wire : std::uint8_t { kUnsigned, kSigned, kLong, kText, kZero, kAntenna };

/// What a received field must be: given and valid, replaced by its fallback when not valid, or taken as parsed.
enum class Need : std::uint8_t { kRequired, kFallback, kUnchecked, kMonitorSelect };

/// What a request sentence carries in the field.
enum class InRequest : std::uint8_t { kZero, kCarried, kEmpty };

/// Codes whose handling is not the standard form of store, notify and report.
enum class Handling : std::uint8_t {
    kStandard,
    kNoHandler,    ///< sent, never read
    kAction,       ///< no fields and no slot
    kAcknowledge,  ///< accepted and dropped
    kFreeCommand,
    kDispMode,  ///< stored for both sources; never sent by a setting
    kClutter,   ///< GAIN, ACSEA, ACRAIN: working copy and custom picture
    kPictureAll,
    kPictureItem,
    kPulseWidth,
    kCustomMemory,
    kTxStby,
    kTargetGate,  ///< acted on only while transmitting
    kGuardFan,
    kGuardPolygon,
    kMagnetron,
};

struct FieldEntry {
    std::int8_t value = 0;  ///< 1-based number of the value the field carries (the setting's argument order)
    Wire wire = Wire::kUnsigned;
    Need need = Need::kRequired;
    std::int32_t fallback = 0;
    std::int32_t limit = 0;  ///< values of this or more are refused; 0: no limit (text: the longest text)
    InRequest request = InRequest::kZero;
    std::int8_t repeat = 1;  ///< the field stands for this many values in a row

    constexpr FieldEntry Or(std::int32_t value_if_not_valid) const {
        FieldEntry f = *this;
        f.need = Need::kFallback;
        f.fallback = value_if_not_valid;
        return f;
    }
    constexpr FieldEntry Unchecked() const {
        FieldEntry f = *this;
        f.need = Need::kUnchecked;
        return f;
    }
    constexpr FieldEntry OrMonitorSelect() const {
        FieldEntry f = *this;
        f.need = Need::kMonitorSelect;
        return f;
    }
    constexpr FieldEntry Below(std::int32_t bound) const {
        FieldEntry f = *this;
        f.limit = bound;
        return f;
    }
    constexpr FieldEntry Carried() const {
        FieldEntry f = *this;
        f.request = InRequest::kCarried;
        return f;
    }
    constexpr FieldEntry EmptyInRequest() const {
        FieldEntry f = *this;
        f.request = InRequest::kEmpty;
        return f;
    }
    constexpr FieldEntry Times(int count) const {
        FieldEntry f = *this;
        f.repeat = static_cast<std::int8_t>(count);
        return f;
    }
};

constexpr int kMaxFields = 8;
constexpr int kMaxValues = 42;  ///< a guard polygon: its zone, its count and four arrays of ten

namespace flags {
constexpr std::uint8_t kAnswered = 1;        ///< a request is answered from the cache
constexpr std::uint8_t kSetsCurrent = 2;     ///< a store makes its index the current one
constexpr std::uint8_t kRequestChecked = 4;  ///< the index is checked before a request is answered
constexpr std::uint8_t kOneValidFlag = 8;    ///< one valid flag for all indexes
constexpr std::uint8_t kLineFeedOnly = 16;   ///< the sentence ends with a line feed alone
constexpr std::uint8_t kLowerSetting = 32;   ///< 's' counts as a setting too
}  // namespace flags

struct ParameterEntry {
    std::uint8_t code = 0;
    const char* name = nullptr;  ///< null: no such code
    Scope scope = Scope::kNone;
    Handling handling = Handling::kStandard;
    const char* format = nullptr;  ///< what the field parser reads of a received line
    std::array<FieldEntry, kMaxFields> fields{};
    std::uint8_t field_count = 0;
    std::uint8_t flags = 0;
    std::uint8_t index_value = 0;  ///< which value is the index; 0: none
    std::uint8_t indexes = 0;      ///< kIndexed: the number of index values
    std::uint8_t text_room = 0;    ///< text fields: bytes kept of each, with the terminating zero

    bool Has(std::uint8_t flag) const { return (flags & flag) != 0; }
    /// The number of values, counting repeats.
    int ValueCount() const;
};

/// The entry of a code; `name` is null for a code that is not part of the protocol.
const ParameterEntry& Parameter(int code);

}  // namespace kestrova::radar
