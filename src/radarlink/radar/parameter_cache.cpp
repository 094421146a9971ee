/*
 * Lays a channel record's slots end to end in one vector and finds them again by a code's first
 * position plus the instance, both sides counting through Instances().
 */
#include "radarlink/radar/parameter_cache.h"

namespace kestrova::radar {

int ChannelRecord::Instances(const ParameterEntry& entry) {
    switch (entry.scope) {
        case Scope::kNone: return 0;
        case Scope::kHost: return 1;
        case Scope::kAntenna: return 2;
        case Scope::kIndexed: return entry.indexes;
    }
    return 0;
}

ChannelRecord::ChannelRecord() {
    int next = 0;
    for (int code = 0; code < 256; ++code) {
        const ParameterEntry& entry = Parameter(code);
        const int count = entry.name != nullptr ? Instances(entry) : 0;
        // Code 0x60 takes position 0 and 0x61 takes 1 and 2, so 0x62 starts at 3 and its antenna 1
        // is at 4; -1 marks a code without slots.
        first_[static_cast<std::size_t>(code)] = count > 0 ? next : -1;
        next += count;
    }
    slots_.resize(static_cast<std::size_t>(next));
}

ParameterSlot* ChannelRecord::Slot(int code, int instance) {
    const ParameterEntry& entry = Parameter(code);
    const int first = first_[static_cast<std::size_t>(code & 0xFF)];
    if (first < 0 || instance < 0 || instance >= Instances(entry)) return nullptr;
    return &slots_.at(static_cast<std::size_t>(first) + static_cast<std::size_t>(instance));
}

}  // namespace kestrova::radar
