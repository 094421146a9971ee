/*
 * Keeps a cache of radar parameters in channel records and exchanges it with the link as text
 * sentences. Outgoing calls go through Request and Set; received lines enter at HandleLine, are
 * parsed with the format of their code, and end in Store, Answer or a callback. A client normally
 * sends a setting and lets its cache follow the notification that comes back, while a server
 * stores first and then notifies. Store checks the arguments before StoreSlot and StorePictures
 * use them as array positions. Those two and the readers take the module lock themselves, so
 * values can change between two calls.
 */
#include "radarlink/radar/radar_parameters.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "radarlink/corvel/corvel.h"

namespace kestrova::radar {
namespace {

// The cached value of this code stands in for an index that a received line leaves out.
constexpr int kMonitorSelect = 0x8C;
constexpr int kRange = 0x62;
constexpr int kTxStby = 0x69;
constexpr int kGuardFanZone0 = 0x99;
constexpr int kGuardFanZone1 = 0x9A;
// As a picture number this selects the working copy, which lies beside the numbered pictures and
// is what the saving command copies from.
constexpr int kWorkingPicture = -2;
// On reads this asks for the current index, zone, picture or item; the reader replaces it in the
// caller's variable with the one it used.
constexpr int kCurrent = -1;
/// The picture field of a picture of antenna 1.
constexpr int kSecondAntennaPictures = 100;
constexpr int kTransmitting = 2;

bool IsPicture(int picture) {
    return picture >= 0 && picture < kCustomPictures;
}

// Position of a clutter code in the clutter table: 0x63 gives 0, 0x64 gives 1. The code is not
// checked here, so callers must pass a clutter code.
int ClutterKind(int code) {
    return code - 0x63;
}
// The number of values also places the picture argument, which directly follows them.
int ClutterValues(int code) {
    return code == 0x64 ? 4 : 3;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The room includes the terminator: with room 9, eight characters fit and nine do not. A null text
// fits, since CopyText turns it into an empty one.
bool TextFits(const char* text, int room) {
    return text == nullptr || ::strnlen(text, static_cast<std::size_t>(room)) < static_cast<std::size_t>(room);
}

// Cuts the text to room - 1 characters and terminates it in every case; null gives an empty text.
// The room must be at least 1, because room - 1 becomes an unsigned length.
void CopyText(char* to, const char* from, int room) {
    const std::size_t length = from == nullptr ? 0 : ::strnlen(from, static_cast<std::size_t>(room - 1));
    if (length > 0) std::memcpy(to, from, length);
    to[length] = 0;
}

}  // namespace

/// A received line as the field parser gave it, conversion 0 being the head.
struct RadarParameters::Parsed {
    char kind = 0;
    int channel = 0;
    // Position 0 is the head, which leaves 27 places for a line's own fields. The accessors below
    // do not check the position they are given.
    std::array<ScanField, 28> fields{};
    std::array<char, 28> conversion{};

    // The top bit of the status is masked out, so a field counts as valid with or without it.
    bool Valid(int i) const { return (fields[static_cast<std::size_t>(i)].status & 0x7F) == kScanValid; }
    // A 16-bit conversion leaves its result in another member than a 32-bit one, so
    // ReadConversions must have filled the letters before a number is taken. A field that was not
    // valid still yields whatever number it holds.
    std::int32_t Number(int i) const {
        const ScanField& f = fields[static_cast<std::size_t>(i)];
        return conversion[static_cast<std::size_t>(i)] == 'd' ? f.word : f.value;
    }
    const char* Text(int i) const { return fields[static_cast<std::size_t>(i)].text; }
};

namespace {

/// The conversion letters of a format: 'd' 16 bits, 'l' 32 bits, 's' text.
void ReadConversions(const char* format, std::array<char, 28>& out) {
    std::size_t n = 0;
    // The letters are gathered in format order, so position n here belongs to field n of the
    // parser's result. Conversions beyond the array are ignored.
    for (const char* at = format; *at != 0 && n < out.size(); ++at) {
        if (*at != '%') continue;
        ++at;
        while (*at == '*' || (*at >= '0' && *at <= '9')) ++at;
        // For "%4ld" the width is skipped, 'l' is noted, and the 'd' after it is passed over as
        // ordinary text. A letter other than 'l' or 's' counts as 16 bits.
        out[n++] = *at == 'l' ? 'l' : *at == 's' ? 's' : 'd';
        // A format that ends inside a conversion must stop here, or the loop's own step would move
        // past the terminator.
        if (*at == 0) break;
    }
}

}  // namespace

RadarParameters::RadarParameters(RadarSources& sources, ModuleLock& lock, RadarLink& link, CommandReports& reports)
    : sources_(sources), lock_(lock), link_(link), reports_(reports) {}

std::optional<SourceAddress> RadarParameters::Resolve(int source) const {
    return sources_.Address(source);
}

// Turns a source into its address and applies the rule of the entry's scope. Host and indexed
// parameters are reached through antenna 0 alone, so a source on another antenna gets -1;
// antenna-scoped ones refuse an antenna above 1 with -4. A source outside 0..1 gives -4 and one
// without an address -1.
int RadarParameters::CheckAddress(const ParameterEntry& entry, int source, SourceAddress& address) const {
    if (source < 0 || source > 1) return -4;
    const auto found = Resolve(source);
    if (!found) return -1;
    address = *found;
    if ((entry.scope == Scope::kHost || entry.scope == Scope::kIndexed) && address.antenna != 0) return -1;
    if (entry.scope == Scope::kAntenna && address.antenna > 1) return -4;
    return 0;
}

// Gives -4 when no sentence can be built from the values and -5 when the link fails. A positive
// result of the link is reduced to 0, so callers can test for success with 0.
int RadarParameters::Send(SentenceKind kind, const ParameterEntry& entry, const ParameterValues& values, int channel) {
    Sentence sentence;
    if (BuildSentence(kind, entry, values, sentence) != 0) return -4;
    return link_.Send(channel, sentence.CStr()) < 0 ? -5 : 0;
}

// A polygon travels as one sentence per point, numbered from 1, while a request is a single
// sentence with point 0. A failed send does not stop the remaining points but makes the result -5.
// A count of 0 sends nothing and gives 0.
int RadarParameters::SendGuardPolygon(SentenceKind kind, const ParameterValues& values, int channel) {
    const int zone = values[1];
    Sentence sentence;
    if (kind == SentenceKind::kRequest) {
        BuildGuardPolygonPoint(kind, zone, 0, values, sentence);
        return link_.Send(channel, sentence.CStr()) < 0 ? -5 : 0;
    }
    // The point arrays follow the zone and the count in the setting's arguments.
    ParameterValues stored{};
    // Everything moves down one place because the zone is handed to the builder separately: the
    // count goes from value 2 to value 1, the first array entry from value 3 to value 2.
    stored[1] = values[2];
    for (int i = 0; i < 4 * kGuardPolygonPoints; ++i) stored[2 + i] = values[3 + i];
    int result = 0;
    for (int point = 1; point <= values[2]; ++point) {
        BuildGuardPolygonPoint(kind, zone, point, stored, sentence);
        if (link_.Send(channel, sentence.CStr()) < 0) result = -5;
    }
    return result;
}

// ---- Requests and settings ---------------------------------------------------------------------------------------

int RadarParameters::Request(int code, int source, const ParameterValues& selectors) {
    const ParameterEntry& entry = Parameter(code);
    if (entry.name == nullptr || source < 0 || source > 1) return -4;
    // An index_value of 0 means the entry has no index among its values. The two guard kinds are
    // left out because the switch below tests their zone itself.
    if (entry.index_value != 0 && entry.handling != Handling::kGuardFan && entry.handling != Handling::kGuardPolygon) {
        const std::int32_t index = selectors[entry.index_value];
        if (index < 0 || index >= entry.indexes) return -4;
    }
    // The picture of a request: -1 (the current one) or 0..11 for the whole picture, 0..11 with an item for one value.
    if (entry.handling == Handling::kPictureAll && selectors[1] != -1 && !IsPicture(selectors[1])) return -4;
    // Both selectors must be explicit here; unlike the whole picture, a single value cannot be
    // requested with -1 for the current one.
    if (entry.handling == Handling::kPictureItem &&
        (!IsPicture(selectors[1]) || selectors[2] < 0 || selectors[2] >= kPictureItems))
        return -4;
    SourceAddress address;
    // The free command is checked by the scope rule of code 0x60 instead of its own entry's.
    const ParameterEntry& checked_entry = entry.handling == Handling::kFreeCommand ? Parameter(0x60) : entry;
    if (const int refused = CheckAddress(checked_entry, source, address); refused != 0) return refused;
    ParameterValues values = selectors;
    values.antenna = address.antenna;
    switch (entry.handling) {
        case Handling::kGuardPolygon:
            if (values[1] < 0 || values[1] > 1) return -4;
            return SendGuardPolygon(SentenceKind::kRequest, values, address.channel);
        case Handling::kGuardFan:
            if (values[1] < 0 || values[1] > 1) return -4;
            // The zone picks the code of the sentence: zone 0 is requested with 0x99, zone 1 with
            // 0x9A.
            return Send(SentenceKind::kRequest, Parameter(values[1] == 0 ? kGuardFanZone0 : kGuardFanZone1), values,
                        address.channel);
        default: return Send(SentenceKind::kRequest, entry, values, address.channel);
    }
}

// A server owns the values, so it stores and tells the others; a client can just ask for the
// change.
int RadarParameters::Set(int code, int source, const ParameterValues& values) {
    return Store(code, source, values, link_.IsServer() ? StoreMode::kStoreAndNotify : StoreMode::kSend);
}

// Common way in for settings made here and for received lines. kSend passes a setting to the link,
// kStore changes the cache, and kStoreAndNotify changes the cache and then sends a notification.
// Arguments are checked before the address is resolved, so -4 for a bad value takes precedence
// over -1 for a source without an address.
int RadarParameters::Store(int code, int source, const ParameterValues& values, StoreMode mode) {
    const ParameterEntry& entry = Parameter(code);
    if (entry.name == nullptr || source < 0 || source > 1) return -4;
    // Arguments that would address outside the cache, or texts longer than their fields.
    switch (entry.handling) {
        case Handling::kClutter: {
            // For code 0x64 with its four values the picture is value 5, for the other clutter
            // codes value 4.
            const int picture = values[ClutterValues(code) + 1];
            if (picture != kWorkingPicture && !IsPicture(picture)) return -4;
            break;
        }
        case Handling::kPictureAll:
            if (!IsPicture(values[1])) return -4;
            break;
        case Handling::kPictureItem:
            if (!IsPicture(values[1]) || values[2] < 0 || values[2] >= kPictureItems) return -4;
            break;
        case Handling::kPulseWidth: {
            // The test is made on the narrowed numbers because StorePictures narrows in the same
            // way before indexing: 65536 becomes 0 in both places and so selects entry 0.
            const auto range_index = static_cast<std::int16_t>(values[2]);
            const auto range_table = static_cast<std::int16_t>(values[3]);
            if (range_index < 0 || range_index >= kRangeIndexes || range_table < 0 || range_table >= kRangeTables)
                return -4;
            if (values[4] != kWorkingPicture && !IsPicture(values[4])) return -4;
            break;
        }
        case Handling::kGuardPolygon:
        case Handling::kGuardFan:
            if (values[1] < 0 || values[1] > 1) return -4;
            // A count of 0 is accepted and stores an empty polygon.
            if (entry.handling == Handling::kGuardPolygon && (values[2] < 0 || values[2] > kGuardPolygonPoints))
                return -4;
            break;
        default:
            if (entry.index_value != 0 && (values[entry.index_value] < 0 || values[entry.index_value] >= entry.indexes))
                return -4;
            break;
    }
    // A text that is too long is refused as a whole here rather than cut. Entries with a text room
    // of 0 have no limit to test against.
    for (int i = 0; i < entry.field_count; ++i) {
        const FieldEntry& field = entry.fields[i];
        if (field.wire == Wire::kText && entry.text_room > 0 &&
            !TextFits(values.text[static_cast<std::size_t>(field.value - 1)], entry.text_room))
            return -4;
    }

    SourceAddress address;
    // These kinds have no cached value, so their path ends here. With kStore they merely check
    // that the source has an address.
    if (entry.handling == Handling::kFreeCommand || entry.handling == Handling::kAction ||
        entry.handling == Handling::kAcknowledge) {
        const auto found = Resolve(source);
        if (!found) return -1;
        address = *found;
        // Of the three kinds, the free command is the one that may go to a source on another
        // antenna than 0.
        if (entry.handling != Handling::kFreeCommand && address.antenna != 0) return -1;
        ParameterValues out = values;
        out.antenna = address.antenna;
        if (mode == StoreMode::kSend) return Send(SentenceKind::kSetting, entry, out, address.channel);
        if (mode == StoreMode::kStoreAndNotify) return Send(SentenceKind::kNotification, entry, out, address.channel);
        return 0;
    }
    if (const int refused = CheckAddress(entry, source, address); refused != 0) return refused;
    ParameterValues out = values;
    out.antenna = address.antenna;

    // The display mode stays off the link: kSend gives 0 without doing anything, and the other two
    // modes store it without a notification.
    if (entry.handling == Handling::kDispMode) {
        if (mode == StoreMode::kSend) return 0;
        return StoreSlot(entry, address, out);
    }
    if (mode == StoreMode::kSend) {
        // A stand-by of the console's own (first value 3) stays in its own cache.
        if (entry.handling == Handling::kTxStby && values[1] == 3) return StoreSlot(entry, address, out);
        if (entry.handling == Handling::kGuardPolygon)
            return SendGuardPolygon(SentenceKind::kSetting, out, address.channel);
        if (entry.handling == Handling::kGuardFan)
            return Send(SentenceKind::kSetting, Parameter(values[1] == 0 ? kGuardFanZone0 : kGuardFanZone1), out,
                        address.channel);
        // The cache is left alone. It changes when the matching 'N' line arrives and
        // HandleStandard stores it with kStore.
        return Send(SentenceKind::kSetting, entry, out, address.channel);
    }
    // The value is stored before the notification leaves, so a result of -5 from here on means
    // that the cache already holds the new value.
    StoreSlot(entry, address, out);
    if (mode == StoreMode::kStore) return 0;
    switch (entry.handling) {
        case Handling::kGuardPolygon: return SendGuardPolygon(SentenceKind::kNotification, out, address.channel);
        case Handling::kGuardFan:
            return Send(SentenceKind::kNotification, Parameter(values[1] == 0 ? kGuardFanZone0 : kGuardFanZone1), out,
                        address.channel);
        default: return Send(SentenceKind::kNotification, entry, out, address.channel);
    }
}

// Writes checked values into the record. Store has tested picture, zone, count and index before
// this, and the array positions below rely on it.
int RadarParameters::StoreSlot(const ParameterEntry& entry, const SourceAddress& address,
                               const ParameterValues& values) {
    switch (entry.handling) {
        case Handling::kClutter:
        case Handling::kPictureAll:
        case Handling::kPictureItem:
        case Handling::kPulseWidth: return StorePictures(entry, address, values);
        // Saving a picture does both: it copies the picture data and then goes on to store its own
        // value in an ordinary slot. StorePictures takes the lock itself, so it runs before the
        // guard below.
        case Handling::kCustomMemory: StorePictures(entry, address, values); break;
        default: break;
    }
    ModuleGuard guard(lock_);
    ChannelRecord& record = records_[static_cast<std::size_t>(address.record)];
    if (entry.handling == Handling::kGuardPolygon) {
        ParameterSlot* slot = record.Slot(0x9B, values[1]);
        const int count = values[2];
        // Clearing first makes the points beyond the new count zero, so a shorter polygon leaves
        // nothing of a longer one behind.
        slot->values.fill(0);
        slot->values[0] = count;
        for (int array = 0; array < 4; ++array)
            for (int point = 0; point < count; ++point) {
                // The slot holds the count at 0 and then four arrays of kGuardPolygonPoints each.
                // The arguments start with the zone at 1 and the count at 2, so they lie two
                // places further on: slot place 1 comes from value 3.
                const int at = 1 + array * kGuardPolygonPoints + point;
                slot->values[static_cast<std::size_t>(at)] = values[at + 2];
            }
        slot->valid = 1;
        // The zone last stored becomes the one that ReadGuardPolygon gives for zone -1.
        record.Current(0x9B) = values[1];
        return 0;
    }
    // Both guard fan codes share the slots of 0x99. Answer makes the same substitution when it
    // reads, so the two places must stay in step.
    const int code = entry.handling == Handling::kGuardFan ? kGuardFanZone0 : entry.code;
    // Host-scoped values have one slot, number 0. Antenna-scoped ones have one per antenna, and
    // indexed ones take the number from their index value.
    int instance = 0;
    if (entry.scope == Scope::kAntenna) instance = address.antenna;
    if (entry.scope == Scope::kIndexed) instance = values[entry.index_value];
    ParameterSlot* slot = record.Slot(code, instance);
    if (slot == nullptr) return -4;
    // Arguments count from 1 and slot places from 0, so value 1 lands in place 0. An index value
    // is stored along with the others, and Read skips it.
    for (int value = 1; value <= entry.ValueCount(); ++value)
        slot->values[static_cast<std::size_t>(value - 1)] = values[value];
    for (int i = 0; i < entry.field_count; ++i) {
        const FieldEntry& field = entry.fields[i];
        if (field.wire != Wire::kText) continue;
        const auto k = static_cast<std::size_t>(field.value - 1);
        // The smaller of the two rooms applies, so a generous entry cannot write past the slot's
        // text.
        CopyText(slot->texts[k].data(), values.text[k], std::min<int>(entry.text_room, kTextRoom));
    }
    slot->valid = 1;
    // For such entries one stored index makes the whole set readable; the other indexes then read
    // as 0 (success) with the contents they already had.
    if (entry.Has(flags::kOneValidFlag))
        for (int i = 0; i < entry.indexes; ++i) record.Slot(code, i)->valid = 1;
    // This is the index that a later Read with index -1 resolves to.
    if (entry.Has(flags::kSetsCurrent)) record.Current(code) = instance;
    // A second value of 2 raises the mark that ReadMagnetron demands. Other values leave it as it
    // is; it is lowered by ClearMagnetronMark.
    if (entry.handling == Handling::kMagnetron && values[2] == 2) record.magnetron_mark = true;
    return 0;
}

// Keeps three things together per antenna: the whole pictures, the item-by-item copy, and the
// clutter and pulse data with a working copy. Selecting a picture copies towards the working data,
// saving copies back from it.
int RadarParameters::StorePictures(const ParameterEntry& entry, const SourceAddress& address,
                                   const ParameterValues& values) {
    ModuleGuard guard(lock_);
    CustomPictures& pictures = records_[static_cast<std::size_t>(address.record)].Pictures(address.antenna);
    switch (entry.handling) {
        case Handling::kClutter: {
            const int kind = ClutterKind(entry.code);
            const int count = ClutterValues(entry.code);
            const int picture = values[count + 1];
            auto fill = [&](ClutterSlot& slot) {
                for (int i = 0; i < count; ++i)
                    slot.values[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(values[i + 1]);
                slot.valid = 1;
            };
            // The working copy takes the values in either case. With picture 3 they also go to
            // picture 3, with -2 they go no further.
            fill(pictures.clutter[static_cast<std::size_t>(kind)][CustomPictures::kWorking]);
            if (IsPicture(picture))
                fill(pictures.clutter[static_cast<std::size_t>(kind)][static_cast<std::size_t>(picture)]);
            return 0;
        }
        case Handling::kPictureAll: {
            const auto n = static_cast<std::size_t>(values[1]);
            // Storing a whole picture also selects it, in both copies, with the first item as the
            // current one.
            pictures.whole.current = pictures.items.current = values[1];
            pictures.items.current_item = 0;
            for (int item = 0; item < kPictureItems; ++item) {
                // Item 0 is value 2, because value 1 is the picture number. Both copies receive
                // it, so single edits start from the picture as it was stored.
                const auto v = static_cast<std::int16_t>(values[2 + item]);
                pictures.whole.pictures[n][static_cast<std::size_t>(item)] = v;
                pictures.items.pictures[n][static_cast<std::size_t>(item)] = v;
            }
            pictures.whole.valid = pictures.items.valid = 1;
            // The picture's own pulse widths and clutter values become the working ones, replacing
            // working values that were not saved. Pulse entries bring their valid flags with them,
            // whereas for clutter just the values are copied.
            pictures.working_pulses = pictures.picture_pulses[n];
            for (auto& kind : pictures.clutter) kind[CustomPictures::kWorking].values = kind[n].values;
            return 0;
        }
        case Handling::kPictureItem: {
            // A single value changes the item copy alone. The whole copy keeps its old value until
            // the picture is saved, so the two readers can differ in between.
            pictures.items.current = values[1];
            pictures.items.current_item = values[2];
            pictures.items.pictures[static_cast<std::size_t>(values[1])][static_cast<std::size_t>(values[2])] =
                static_cast<std::int16_t>(values[3]);
            pictures.items.valid = 1;
            return 0;
        }
        case Handling::kPulseWidth: {
            const auto width = static_cast<std::int16_t>(values[1]);
            const auto range_index = static_cast<std::int16_t>(values[2]);
            const auto range_table = static_cast<std::int16_t>(values[3]);
            // The header remembers the latest range index, table and picture, so that
            // ReadPulseWidth can fill in what its caller leaves open.
            const PulseHeader header{range_index, range_table, width, values[4], 1};
            pictures.working_header = header;
            pictures.working_pulses[static_cast<std::size_t>(range_table)][static_cast<std::size_t>(range_index)] = {
                1, width};
            // With a numbered picture the width is recorded for that picture too; with -2 the
            // picture header and tables keep what they had.
            if (IsPicture(values[4])) {
                pictures.picture_header = header;
                pictures.picture_pulses[static_cast<std::size_t>(values[4])][static_cast<std::size_t>(range_table)]
                                       [static_cast<std::size_t>(range_index)] = {1, width};
            }
            return 0;
        }
        case Handling::kCustomMemory: {
            const int picture = pictures.items.current;
            // A first value of 1 means save. With another value, or without a valid current
            // picture, the picture data stays as it is, and StoreSlot still records the value.
            if (values[1] != 1 || !IsPicture(picture)) return 0;
            const auto n = static_cast<std::size_t>(picture);
            pictures.whole.current = picture;
            // The edited items become the whole picture, and the working pulse and clutter data
            // move into the same picture. This is the opposite direction to selecting a picture.
            pictures.whole.pictures[n] = pictures.items.pictures[n];
            pictures.picture_header = pictures.working_header;
            pictures.picture_pulses[n] = pictures.working_pulses;
            for (auto& kind : pictures.clutter) kind[n].values = kind[CustomPictures::kWorking].values;
            return 0;
        }
        default: return 0;
    }
}

// Lowers the mark of record 0; the marks of other records stay up.
void RadarParameters::ClearMagnetronMark() {
    ModuleGuard guard(lock_);
    records_[0].magnetron_mark = false;
}

// Puts one slot back to its default state. For an antenna-scoped code that is the slot of the
// source's antenna, otherwise slot 0. A source or code that is refused is ignored without a
// result.
void RadarParameters::Forget(int code, int source) {
    const ParameterEntry& entry = Parameter(code);
    SourceAddress address;
    if (entry.name == nullptr || CheckAddress(entry, source, address) != 0) return;
    ModuleGuard guard(lock_);
    const int instance = entry.scope == Scope::kAntenna ? address.antenna : 0;
    if (ParameterSlot* slot = records_[static_cast<std::size_t>(address.record)].Slot(code, instance); slot != nullptr)
        *slot = ParameterSlot{};
}

// ---- Reads ---------------------------------------------------------------------------------------------------------

int RadarParameters::Read(int code, int source, std::int32_t* index, std::span<const OutValue> outs) {
    // Results: 0 success, -4 bad argument, -1 no usable address, -3 the values were handed out but
    // the slot is not marked valid. The arguments are tested before anything is written to the
    // caller.
    const ParameterEntry& entry = Parameter(code);
    if (entry.name == nullptr) return -4;
    for (const OutValue& out : outs)
        if (out.at == nullptr) return -4;
    const bool indexed = entry.scope == Scope::kIndexed;
    if (indexed && (index == nullptr || *index < kCurrent || *index >= entry.indexes)) return -4;
    // As an unsigned number a negative source becomes very large, so one comparison refuses both
    // ends.
    if (static_cast<unsigned>(source) > 1) return -4;
    SourceAddress address;
    if (const int refused = CheckAddress(entry, source, address); refused != 0) return refused;

    ModuleGuard guard(lock_);
    ChannelRecord& record = records_[static_cast<std::size_t>(address.record)];
    int instance = entry.scope == Scope::kAntenna ? address.antenna : 0;
    if (indexed) {
        // The index actually used goes back to the caller, which is how a request for -1 learns
        // what it got.
        instance = *index == kCurrent ? record.Current(code) : *index;
        *index = instance;
        // For this code a read also selects: the index just read becomes the current one.
        if (code == 0xB3) record.Current(code) = instance;
    }
    const ParameterSlot* slot = record.Slot(code, instance);
    if (slot == nullptr) return -4;
    std::size_t next = 0;
    for (int value = 1; value <= entry.ValueCount() && next < outs.size(); ++value) {
        // The index value has its own parameter and takes no place in outs. With three values and
        // index_value 1, outs[0] receives value 2 and outs[1] value 3.
        if (value == entry.index_value) continue;
        const OutValue& out = outs[next++];
        const std::int32_t number = slot->values[static_cast<std::size_t>(value - 1)];
        switch (out.width) {
            case Width::k16: *static_cast<std::int16_t*>(out.at) = static_cast<std::int16_t>(number); break;
            case Width::k32: *static_cast<std::int32_t*>(out.at) = number; break;
            case Width::kText:
                // The caller's buffer must have the entry's text room. The minimum of 1 keeps an
                // entry without a room down to the terminator alone.
                CopyText(static_cast<char*>(out.at), slot->texts[static_cast<std::size_t>(value - 1)].data(),
                         std::max<int>(entry.text_room, 1));
                break;
        }
    }
    // The outputs have been written at this point even for -3, and Transmitting makes use of that.
    return slot->valid != 0 ? 0 : -3;
}

// Adds one condition to the plain read: without the mark the result is -1 rather than 0 or -3,
// although the three values have been filled in.
int RadarParameters::ReadMagnetron(int source, std::int16_t* v1, std::int16_t* v2, std::int16_t* v3) {
    const OutValue outs[] = {Out(v1), Out(v2), Out(v3)};
    const int result = Read(0xF9, source, nullptr, outs);
    if (result == -4 || result == -1) return result;
    const auto address = Resolve(source);
    ModuleGuard guard(lock_);
    if (!records_[static_cast<std::size_t>(address->record)].magnetron_mark) return -1;
    return result;
}

// Reads from the whole copy, so single edits that were not yet saved do not show. On -1 the
// caller's picture becomes the current one. If that is not a numbered picture, the values stay
// untouched and the result is -3.
int RadarParameters::ReadCustomPictureAll(int source, std::int32_t* picture, std::int16_t* values) {
    if (picture == nullptr || values == nullptr || static_cast<unsigned>(source) > 1) return -4;
    if (*picture != kCurrent && !IsPicture(*picture)) return -4;
    SourceAddress address;
    if (const int refused = CheckAddress(Parameter(0x66), source, address); refused != 0) return refused;
    ModuleGuard guard(lock_);
    const PictureCopy& whole = records_[static_cast<std::size_t>(address.record)].Pictures(address.antenna).whole;
    if (*picture == kCurrent) *picture = whole.current;
    if (IsPicture(*picture))
        std::copy_n(whole.pictures[static_cast<std::size_t>(*picture)].begin(), kPictureItems, values);
    return whole.valid != 0 && IsPicture(*picture) ? 0 : -3;
}

// Reads from the item copy, where single changes show at once. Picture and item may each be -1 and
// are resolved separately.
int RadarParameters::ReadCustomPicture(int source, std::int32_t* picture, std::int32_t* item, std::int16_t* value) {
    if (picture == nullptr || item == nullptr || value == nullptr || static_cast<unsigned>(source) > 1) return -4;
    if ((*picture != kCurrent && !IsPicture(*picture)) || *item < kCurrent || *item >= kPictureItems) return -4;
    SourceAddress address;
    if (const int refused = CheckAddress(Parameter(0x67), source, address); refused != 0) return refused;
    ModuleGuard guard(lock_);
    const PictureCopy& items = records_[static_cast<std::size_t>(address.record)].Pictures(address.antenna).items;
    if (*picture == kCurrent) *picture = items.current;
    if (*item == kCurrent) *item = items.current_item;
    // A resolved picture or item can still lie outside the table if none was selected yet, so the
    // range is tested again before indexing.
    if (!IsPicture(*picture) || *item < 0 || *item >= kPictureItems) return -3;
    *value = items.pictures[static_cast<std::size_t>(*picture)][static_cast<std::size_t>(*item)];
    return items.valid != 0 ? 0 : -3;
}

// Falls back to picture 0 when there is no valid current picture, so the result can be used as a
// position directly.
int RadarParameters::CurrentPicture(int source) {
    std::int32_t picture = kCurrent;
    std::array<std::int16_t, kPictureItems> values{};
    return ReadCustomPictureAll(source, &picture, values.data()) == 0 ? picture : 0;
}

// The values are the caller's places for one clutter code, four at most for 0x64 and three for the
// others. A null picture means the current picture, while -1 is refused.
int RadarParameters::ReadClutter(int code, int source, std::int32_t* picture, std::span<std::int16_t* const> values) {
    for (std::int16_t* value : values)
        if (value == nullptr) return -4;
    if (static_cast<unsigned>(source) > 1) return -4;
    if (picture != nullptr && *picture != kWorkingPicture && !IsPicture(*picture)) return -4;
    SourceAddress address;
    if (const int refused = CheckAddress(Parameter(code), source, address); refused != 0) return refused;
    // Worked out before the guard below, because CurrentPicture takes the same lock on its own.
    const int chosen = picture != nullptr ? *picture : CurrentPicture(source);
    ModuleGuard guard(lock_);
    const CustomPictures& pictures = records_[static_cast<std::size_t>(address.record)].Pictures(address.antenna);
    const ClutterSlot& slot =
        pictures.clutter[static_cast<std::size_t>(ClutterKind(code))]
                        [chosen == kWorkingPicture ? CustomPictures::kWorking : static_cast<std::size_t>(chosen)];
    for (std::size_t i = 0; i < values.size(); ++i) *values[i] = slot.values[i];
    return slot.valid != 0 ? 0 : -3;
}

// Looks up one width by picture, range table and range index, taking from a header what the caller
// leaves open. With range index -1 and picture -2 both range numbers come from the working header
// and the width from the working table.
int RadarParameters::ReadPulseWidth(int source, std::int16_t* width, std::int16_t* range_index,
                                    std::int16_t* range_table, std::int32_t* picture) {
    if (width == nullptr || range_index == nullptr || range_table == nullptr || picture == nullptr) return -4;
    if (static_cast<unsigned>(source) > 1) return -4;
    // The range table must be in range even when the index is -1 and the table is about to be
    // replaced.
    if (*range_index < kCurrent || *range_index >= kRangeIndexes || *range_table < 0 || *range_table >= kRangeTables)
        return -4;
    if (*picture != kWorkingPicture && *picture != kCurrent && !IsPicture(*picture)) return -4;
    SourceAddress address;
    if (const int refused = CheckAddress(Parameter(0x68), source, address); refused != 0) return refused;
    ModuleGuard guard(lock_);
    const CustomPictures& pictures = records_[static_cast<std::size_t>(address.record)].Pictures(address.antenna);
    // Picture -1 goes with the picture header, as do the numbered pictures; the working header
    // serves -2 alone.
    const PulseHeader& header = *picture == kWorkingPicture ? pictures.working_header : pictures.picture_header;
    if (*range_index == kCurrent) {
        *range_index = header.range_index;
        *range_table = header.range_table;
    }
    // The header's picture may itself be -2, in which case the working table is read below.
    if (*picture == kCurrent) *picture = header.picture;
    // Numbers taken from a header have not been checked yet in this call, hence the second test,
    // now with -3 because the caller made no mistake.
    if (*range_index < 0 || *range_index >= kRangeIndexes || *range_table < 0 || *range_table >= kRangeTables)
        return -3;
    const PulseTable* table = &pictures.working_pulses;
    if (*picture != kWorkingPicture) {
        if (!IsPicture(*picture)) return -3;
        table = &pictures.picture_pulses[static_cast<std::size_t>(*picture)];
    }
    const PulseEntry& entry = (*table)[static_cast<std::size_t>(*range_table)][static_cast<std::size_t>(*range_index)];
    *width = entry.pulse_width;
    return entry.valid != 0 ? 0 : -3;
}

// The four arrays must each have room for kGuardPolygonPoints numbers. Places beyond the stored
// count are not written, so a caller who needs zeros there must clear them first, as
// HandleStandard and Answer do.
int RadarParameters::ReadGuardPolygon(int source, std::int32_t* zone, std::int16_t* count,
                                      std::span<std::int32_t* const> arrays) {
    if (zone == nullptr || count == nullptr) return -4;
    for (std::int32_t* array : arrays)
        if (array == nullptr) return -4;
    if (static_cast<unsigned>(source) > 1 || *zone < kCurrent || *zone > 1) return -4;
    SourceAddress address;
    if (const int refused = CheckAddress(Parameter(0x9B), source, address); refused != 0) return refused;
    ModuleGuard guard(lock_);
    ChannelRecord& record = records_[static_cast<std::size_t>(address.record)];
    if (*zone == kCurrent) *zone = record.Current(0x9B);
    const ParameterSlot* slot = record.Slot(0x9B, *zone);
    // The clamp keeps the copy inside the slot and the caller's arrays whatever count is stored.
    const int points = std::clamp(slot->values[0], 0, kGuardPolygonPoints);
    *count = static_cast<std::int16_t>(slot->values[0]);
    for (std::size_t array = 0; array < arrays.size(); ++array)
        for (int point = 0; point < points; ++point)
            arrays[array][point] = slot->values[1 + array * kGuardPolygonPoints + static_cast<std::size_t>(point)];
    return slot->valid != 0 ? 0 : -3;
}

// ---- Received lines ----------------------------------------------------------------------------------------------

void RadarParameters::Report(int code, int source) {
    // A nonzero setting silences the callback for this code. Otherwise the callback gets the code
    // counted from 0x60, so 0x69 arrives as 9.
    if (reports_.Setting(code) != 0) return;
    if (const CommandCallback callback = reports_.command; callback != nullptr) callback(code - 0x60, source);
}

// Result -3 is accepted too: the value counts even if its slot is not marked valid. A source that
// is refused, such as -1, counts as not transmitting.
bool RadarParameters::Transmitting(int source) {
    std::int16_t v1 = 0, v2 = 0;
    std::int32_t v3 = 0, v4 = 0;
    const OutValue outs[] = {Out(&v1), Out(&v2), Out(&v3), Out(&v4)};
    const int result = Read(kTxStby, source, nullptr, outs);
    return (result == 0 || result == -3) && v1 == kTransmitting;
}

// Character 1 of a line is its kind and characters 2 and 3 its code in hexadecimal: '6' and '2'
// give 6 * 16 + 2 = 0x62. A line that is too short, has no such digits or has an unknown code is
// ignored with 0, not reported as a failure.
int RadarParameters::HandleLine(const char* line, int channel) {
    if (line == nullptr) return -4;
    if (::strnlen(line, 4) < 4) return 0;
    const int high = HexDigit(line[2]);
    const int low = HexDigit(line[3]);
    if (high < 0 || low < 0) return 0;
    const ParameterEntry& entry = Parameter(high * 16 + low);
    if (entry.name == nullptr || entry.format == nullptr) return 0;

    // The target commands are acted on only while the radar transmits.
    if (entry.handling == Handling::kTargetGate) {
        // Code 0x6A concerns both sources and needs both to transmit. The others need the source
        // of the channel they came from, and a channel without a source drops the line.
        const bool both = entry.code == 0x6A;
        const int own = sources_.ServerMode() ? 0 : sources_.Find(channel, 0);
        if (both ? !(Transmitting(0) && Transmitting(1)) : !Transmitting(own)) return 0;
    }
    auto parsed = std::make_unique<Parsed>();
    parsed->kind = line[1];
    parsed->channel = channel;
    // The letters come from the same format as the parse, which keeps each position in step with
    // its field.
    ReadConversions(entry.format, parsed->conversion);
    input_scanf(line, entry.format, parsed->fields);

    switch (entry.handling) {
        case Handling::kFreeCommand: return HandleFreeCommand(*parsed, channel);
        case Handling::kAction:
        case Handling::kAcknowledge: return HandleAction(entry, *parsed);
        default: return HandleStandard(entry, *parsed, channel);
    }
}

// Handles commands that carry nothing to cache. A setting goes through Store to be notified
// onwards, a notification merely has its source checked, and an acknowledgement is confirmed
// without touching either.
int RadarParameters::HandleAction(const ParameterEntry& entry, const Parsed& parsed) {
    // A small 'n' is taken as a notification like 'N'. A small 's' is not converted and leaves the
    // result at -1.
    const char kind = parsed.kind == 'n' ? 'N' : parsed.kind;
    const int source = sources_.ServerMode() ? 0 : sources_.Find(parsed.channel, 0);
    int result = -1;
    if (entry.handling == Handling::kAcknowledge) {
        if (entry.field_count > 0 && !parsed.Valid(1)) return -4;
        result = kind == 'N' || kind == 'S' ? 0 : -1;
    } else if (kind == 'N') {
        if (source < 0 || source > 1) {
            result = -4;
        } else if (sources_.ServerMode()) {
            result = source == 0 ? 0 : -1;
        } else {
            const auto address = Resolve(source);
            result = address && address->antenna == 0 ? 0 : -1;
        }
    } else if (kind == 'S') {
        result = Store(entry.code, source, ParameterValues{}, StoreMode::kStoreAndNotify);
    }
    // The callback hears of the command even when the result is a failure; an acknowledgement
    // without its first field has already returned.
    Report(entry.code, source);
    return result;
}

int RadarParameters::HandleFreeCommand(const Parsed& parsed, int channel) {
    const int source = sources_.ServerMode() ? 0 : sources_.Find(channel, 0);
    const char kind = parsed.kind == 'n' ? 'N' : parsed.kind;
    const ParameterEntry& entry = Parameter(0x00);
    int result = -1;
    std::array<char, kFreeTextRoom> second{};
    // The second text is copied because the data callback gets it as a writable buffer, and its
    // answer is then sent from there. It starts out with the text of the line.
    CopyText(second.data(), parsed.Text(2), kFreeTextRoom);
    // Whatever the result, the free command callback hears of the line, a request included.
    if (kind == 'R') {
        const GetFreeCommandDataCallback data = reports_.free_command_data;
        result = data == nullptr ? -1 : data(source, parsed.Text(1), second.data());
        // An answer goes out on the asking channel if the callback returned 0. Without a callback
        // the request gets -1 and no answer.
        if (result == 0) {
            ParameterValues values{};
            values.text[0] = parsed.Text(1);
            values.text[1] = second.data();
            result = Send(SentenceKind::kNotification, entry, values, channel);
        }
    } else if (!parsed.Valid(1) || !parsed.Valid(2)) {
        result = -4;
    } else if (kind == 'N') {
        result = source < 0 || source > 1 ? -4 : (!sources_.ServerMode() && !Resolve(source)) ? -1 : 0;
    } else if (kind == 'S') {
        ParameterValues values{};
        values.text[0] = parsed.Text(1);
        values.text[1] = parsed.Text(2);
        result = Store(0x00, source, values, StoreMode::kStoreAndNotify);
    }
    if (const FreeCommandCallback callback = reports_.free_command; callback != nullptr)
        callback(source, parsed.Text(1), second.data());
    return result;
}

// Answers a request from the cache with a notification on the channel that asked. The values start
// as a copy of the request, so selectors that are not overwritten go back as they came. If the
// read fails, including -3 for a value not yet valid, nothing is sent and the result is returned.
int RadarParameters::Answer(const ParameterEntry& entry, int source, const ParameterValues& request, int channel) {
    ParameterValues values = request;
    int result = 0;
    switch (entry.handling) {
        case Handling::kClutter: {
            const int count = ClutterValues(entry.code);
            std::int32_t picture = request[count + 1];
            std::array<std::int16_t, 4> read{};
            std::array<std::int16_t*, 4> outs{&read[0], &read[1], &read[2], &read[3]};
            // The span is cut to three or four places to match the code, so the fourth place stays
            // unused for the shorter kinds.
            result = ReadClutter(entry.code, source, &picture, std::span(outs.data(), static_cast<std::size_t>(count)));
            for (int i = 0; i < count; ++i) values[i + 1] = read[static_cast<std::size_t>(i)];
            break;
        }
        case Handling::kPictureAll: {
            std::int32_t picture = request[1];
            std::array<std::int16_t, kPictureItems> read{};
            result = ReadCustomPictureAll(source, &picture, read.data());
            // A request for picture -1 is answered with the number of the picture that was read.
            values[1] = picture;
            for (int i = 0; i < kPictureItems; ++i) values[2 + i] = read[static_cast<std::size_t>(i)];
            break;
        }
        case Handling::kPictureItem: {
            std::int32_t picture = request[1], item = request[2];
            std::int16_t value = 0;
            result = ReadCustomPicture(source, &picture, &item, &value);
            values[3] = value;
            break;
        }
        case Handling::kPulseWidth: {
            std::int16_t width = 0;
            auto range_index = static_cast<std::int16_t>(request[2]);
            auto range_table = static_cast<std::int16_t>(request[3]);
            std::int32_t picture = request[4];
            result = ReadPulseWidth(source, &width, &range_index, &range_table, &picture);
            values[1] = width;
            break;
        }
        case Handling::kGuardPolygon: {
            std::int32_t zone = request[1];
            std::int16_t count = 0;
            std::array<std::array<std::int32_t, kGuardPolygonPoints>, 4> points{};
            std::array<std::int32_t*, 4> arrays{points[0].data(), points[1].data(), points[2].data(), points[3].data()};
            result = ReadGuardPolygon(source, &zone, &count, arrays);
            values[1] = zone;
            values[2] = count;
            for (int a = 0; a < 4; ++a)
                for (int p = 0; p < kGuardPolygonPoints; ++p)
                    values[3 + a * kGuardPolygonPoints + p] =
                        points[static_cast<std::size_t>(a)][static_cast<std::size_t>(p)];
            // Returns from inside the case because a polygon needs one sentence per point, which
            // the common send at the end does not do.
            if (result == 0) result = SendGuardPolygon(SentenceKind::kNotification, values, channel);
            return result;
        }
        case Handling::kMagnetron: {
            std::int16_t v1 = 0, v2 = 0, v3 = 0;
            result = ReadMagnetron(source, &v1, &v2, &v3);
            values[1] = v1;
            values[2] = v2;
            values[3] = v3;
            break;
        }
        default: {
            // The value is read from the slots shared under 0x99, but the answer below is sent
            // with the entry that was asked for.
            const int code = entry.handling == Handling::kGuardFan ? kGuardFanZone0 : entry.code;
            std::int32_t index = entry.index_value != 0 ? request[entry.index_value] : 0;
            std::array<std::int32_t, kMaxValues> numbers{};
            std::array<std::array<char, kTextRoom>, kTextsPerSlot> texts{};
            std::array<OutValue, kMaxValues> outs{};
            std::size_t n = 0;
            for (int value = 1; value <= entry.ValueCount(); ++value) {
                // Read gives the index value no place either, so leaving it out here keeps the
                // remaining places aligned.
                if (value == entry.index_value) continue;
                const FieldEntry* text = nullptr;
                for (int i = 0; i < entry.field_count; ++i)
                    if (entry.fields[i].value == value && entry.fields[i].wire == Wire::kText) text = &entry.fields[i];
                // A text value gets a buffer and any other value a 32-bit number, both at the
                // value's own position, so they can be put back by value number.
                outs[n++] = text != nullptr ? Out(texts[static_cast<std::size_t>(value - 1)].data())
                                            : Out(&numbers[static_cast<std::size_t>(value - 1)]);
            }
            result = Read(code, source, entry.scope == Scope::kIndexed ? &index : nullptr, std::span(outs.data(), n));
            for (int value = 1; value <= entry.ValueCount(); ++value) {
                values[value] = numbers[static_cast<std::size_t>(value - 1)];
                // Text pointers exist for the first kTextsPerSlot values alone; higher value
                // numbers are held to the last one to stay inside the array.
                values.text[static_cast<std::size_t>(std::min(value - 1, kTextsPerSlot - 1))] =
                    texts[static_cast<std::size_t>(std::min(value - 1, kTextsPerSlot - 1))].data();
            }
            if (entry.index_value != 0) values[entry.index_value] = index;
            if (result == 0) {
                const auto address = Resolve(source);
                values.antenna = address ? address->antenna : 0;
                // Sent here and not by the common code at the end, because the text pointers refer
                // to buffers that end with this block.
                return Send(SentenceKind::kNotification, entry, values, channel);
            }
            return result;
        }
    }
    if (result != 0) return result;
    const auto address = Resolve(source);
    values.antenna = address ? address->antenna : 0;
    return Send(SentenceKind::kNotification, entry, values, channel);
}

// Turns the parsed fields into numbered values, fills gaps from the cache, and then answers,
// stores or refuses. Missing or excessive fields are just noted at first, since a request may
// leave out what a setting must have.
int RadarParameters::HandleStandard(const ParameterEntry& entry, const Parsed& parsed, int channel) {
    const bool server = sources_.ServerMode();
    ParameterValues values{};
    bool refused = false;
    int antenna = 0;
    int picture_antenna = -1;
    bool index_given = true;
    // Starts at 1 because conversion 0 is the head. It advances over antenna and text fields too,
    // as each takes a conversion of its own.
    int conversion = 1;
    for (int i = 0; i < entry.field_count; ++i) {
        const FieldEntry& field = entry.fields[i];
        for (int k = 0; k < field.repeat; ++k, ++conversion) {
            const bool valid = parsed.Valid(conversion);
            const std::int32_t number = parsed.Number(conversion);
            if (field.wire == Wire::kAntenna) {
                antenna = valid ? number : 0;
                continue;
            }
            // A repeated field fills consecutive values: with value 2 and repeat 3, after a single
            // first field, conversions 2, 3 and 4 go to values 2, 3 and 4.
            const int value = field.value + k;
            if (field.wire == Wire::kText) {
                values.text[static_cast<std::size_t>(value - 1)] = valid ? parsed.Text(conversion) : "";
                if (field.need == Need::kRequired && !valid) refused = true;
                if (valid && entry.text_room > 0 && !TextFits(parsed.Text(conversion), entry.text_room)) refused = true;
                continue;
            }
            switch (field.need) {
                case Need::kRequired:
                    if (!valid) refused = true;
                    values[value] = number;
                    break;
                case Need::kFallback: values[value] = valid ? number : field.fallback; break;
                case Need::kUnchecked: values[value] = number; break;
                case Need::kMonitorSelect:
                    values[value] = number;
                    index_given = valid;
                    break;
            }
            // The limit is exclusive, so a limit of 2 allows 0 and 1 and refuses 2. A limit of 0
            // means none is tested.
            if (field.limit != 0 && valid && number >= field.limit) refused = true;
        }
    }
    // The picture field of a whole picture names the antenna as well.
    if (entry.handling == Handling::kPictureAll) {
        const bool valid = parsed.Valid(1);
        std::int32_t picture = values[1];
        // Number 103 is picture 3 of antenna 1, number 3 is picture 3 of antenna 0.
        if (valid && picture >= kSecondAntennaPictures) {
            picture_antenna = 1;
            picture -= kSecondAntennaPictures;
        }
        if (valid) antenna = picture_antenna == 1 ? 1 : 0;
        if (!valid || picture < 0 || picture >= kCustomPictures) {
            // A request may leave the picture out and then means the current one.
            if (parsed.kind != 'R' || valid) refused = true;
            picture = kCurrent;
        }
        values[1] = picture;
    }
    // On a server the antenna number is the source itself. A client finds it from the channel and
    // antenna, and a failed search is refused later by the range tests on the source.
    int source = server ? antenna : sources_.Find(channel, antenna);
    if (entry.handling == Handling::kCustomMemory) source = server ? 0 : sources_.Find(channel, 0);
    if (!index_given) {
        // A line without an index is taken to mean the monitor selection cached for its source, or
        // index 0 when none can be read.
        std::int32_t selected = 0;
        const OutValue out[] = {Out(&selected)};
        values[entry.index_value] = Read(kMonitorSelect, source, nullptr, out) == 0 ? selected : 0;
    }
    if (entry.handling == Handling::kGuardFan) {
        // One handler for both codes: the code gives the zone, the fields are its four values.
        values[1] = entry.code == kGuardFanZone0 ? 0 : 1;
    }
    // A width without both range numbers belongs to the range in the cache. If that cannot be read
    // the line ends here, with neither a store nor a report.
    if (entry.handling == Handling::kPulseWidth && !(parsed.Valid(3) && parsed.Valid(4))) {
        std::int16_t range_index = 0, range_table = 0;
        const OutValue outs[] = {Out(&range_index), Out(&range_table)};
        if (const int result = Read(kRange, source, nullptr, outs); result != 0) return result;
        values[2] = range_index;
        values[3] = range_table;
    }
    if (entry.handling == Handling::kGuardPolygon) {
        // Point number, count, the point's four values, the zone.
        const int point = parsed.Valid(1) ? parsed.Number(1) : 0;
        // A missing count is 0 and fails the tests below for anything but a request; a missing
        // zone means zone 1.
        const int count = parsed.Valid(2) ? parsed.Number(2) : 0;
        const int zone = parsed.Valid(7) ? parsed.Number(7) : 1;
        values[1] = zone;
        if (parsed.kind == 'R') return Answer(entry, source, values, channel);
        if (!parsed.Valid(1) || !parsed.Valid(2) || point < 1 || count < point || count > kGuardPolygonPoints)
            return -4;
        if (zone < 0 || zone > 1) return -4;
        std::int32_t zone_read = zone;
        std::int16_t old_count = 0;
        std::array<std::array<std::int32_t, kGuardPolygonPoints>, 4> points{};
        std::array<std::int32_t*, 4> arrays{points[0].data(), points[1].data(), points[2].data(), points[3].data()};
        // Each line brings one point, so the cached polygon is read, the point replaced and the
        // result stored again. The read's result is not needed: for a first polygon it is -3, and
        // the arrays are already zero.
        ReadGuardPolygon(source, &zone_read, &old_count, arrays);
        values[2] = count;
        for (int a = 0; a < 4; ++a) {
            // Point 2 of 3 replaces place 1 in each of the four arrays and leaves points 1 and 3
            // as cached. Until its own line arrives, a point keeps its old or zero values.
            points[static_cast<std::size_t>(a)][static_cast<std::size_t>(point - 1)] = parsed.Number(3 + a);
            for (int p = 0; p < kGuardPolygonPoints; ++p)
                values[3 + a * kGuardPolygonPoints + p] =
                    points[static_cast<std::size_t>(a)][static_cast<std::size_t>(p)];
        }
        const char kind = parsed.kind == 'n' ? 'N' : parsed.kind;
        const int result = kind == 'N'   ? Store(0x9B, source, values, StoreMode::kStore)
                           : kind == 'S' ? Store(0x9B, source, values, StoreMode::kStoreAndNotify)
                                         : -1;
        // The callback waits for the last point, so it hears of a polygon once rather than per
        // line. Points that come out of order do not change this rule.
        if (point == count) Report(0x9B, source);
        return result;
    }

    const bool answered = entry.Has(flags::kAnswered);
    if (parsed.kind == 'R' && answered) {
        if (entry.Has(flags::kRequestChecked) &&
            (values[entry.index_value] < 0 || values[entry.index_value] >= entry.indexes))
            return -4;
        const int result = Answer(entry, source, values, channel);
        // A guard fan request is reported once it has been answered; requests for the other kinds
        // are answered without a callback.
        if (entry.handling == Handling::kGuardFan && result == 0) Report(entry.code, source);
        return result;
    }
    // Tested after the requests, so what was noted above as missing or too large stops settings
    // and notifications but not an answered request.
    if (refused) return -4;
    if (entry.handling == Handling::kClutter) {
        const int picture = values[ClutterValues(entry.code) + 1];
        if (picture != kWorkingPicture && !IsPicture(picture)) return -4;
    }
    if (entry.handling == Handling::kPictureItem && (values[3] < -100 || values[3] > 99)) return -4;
    if (entry.handling == Handling::kPulseWidth &&
        (values[2] < 0 || values[2] >= kRangeIndexes || values[3] < 0 || values[3] >= kRangeTables))
        return -4;
    if (entry.handling == Handling::kPictureAll) {
        // Fields left out keep the cached values of the picture.
        std::int32_t picture = values[1];
        std::array<std::int16_t, kPictureItems> cached{};
        ReadCustomPictureAll(source, &picture, cached.data());
        // Conversion 2 + item and value 2 + item belong to the same item, so a gap in the line can
        // be filled at its own place. Without a cached picture the gap becomes 0.
        for (int item = 0; item < kPictureItems; ++item)
            if (!parsed.Valid(2 + item)) values[2 + item] = cached[static_cast<std::size_t>(item)];
    }

    const char kind = parsed.kind == 'n' ? 'N' : parsed.kind;
    // A small 's' is a setting just for entries that have the flag; otherwise the result stays -1.
    const bool setting = kind == 'S' || (parsed.kind == 's' && entry.Has(flags::kLowerSetting));
    int result = -1;
    if (kind == 'N' || setting) {
        // A received setting is passed on as a notification, while a received notification is
        // stored without sending, so that it does not go back and forth.
        const StoreMode mode = setting ? StoreMode::kStoreAndNotify : StoreMode::kStore;
        if (entry.handling == Handling::kDispMode) {
            // The display mode applies to both sources, whichever one the line came from. The
            // second is stored if the first succeeded.
            result = Store(entry.code, 0, values, mode);
            if (result == 0) result = Store(entry.code, 1, values, mode);
        } else {
            result = Store(entry.code, source, values, mode);
        }
    }
    // A guard fan that was not stored is not reported; the other kinds reach the callback whatever
    // the result.
    if (entry.handling == Handling::kGuardFan && result != 0) return result;
    Report(entry.code, source);
    // A whole picture changes the single items as well, so the item code is reported after it.
    if (entry.handling == Handling::kPictureAll) Report(0x67, source);
    return result;
}

}  // namespace kestrova::radar
