// What a client writes to port 2006: a view command, or a second console's acknowledgements of the routes it stored.
#include <cstdlib>

#include "links/view_commands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray chunk(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    kestrova::ParseViewCommand(chunk);
    // Each acknowledgement is a "$PZWQZ,8," of its own.
    if (kestrova::ParseRouteAcknowledgements(chunk).size() > static_cast<std::size_t>(chunk.count("$PZWQZ,8,")))
        std::abort();
    return 0;
}
