// A radar's target queue as the ARPA task reads it: "$ARPA" messages and whatever else arrives, framed and stored.

#include <cstddef>
#include <cstdint>

#include "radarlink/radar/arpa_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova::radar;
    static ArpaStore store;
    ArpaReader reader;
    reader.Reset();
    for (std::size_t i = 0; i < size; ++i) {
        if (!reader.Take(data[i])) continue;
        const ArpaReader::Message& message = reader.Last();
        store.StoreRecord(static_cast<int>(i % 2), message.record, message.length, message.body_count, message.mark,
                          static_cast<std::int32_t>(i));
    }
    store.Age();
    return 0;
}
