/// Takes the input as a catalogue and as a cell's header: what the installer reads of a medium in its own process.

#include "chartengine/install/exchange_set.h"
#include "chartengine/s57/data_set_header.h"
#include "chartengine/s57/refusal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrova;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        ReadExchangeCatalogue(input);
        ReadDataSetHeader("A.000", ReadIso8211("A.000", input));
    } catch (const Refusal&) {
        // The proper end for nearly every input.
    }
    return 0;
}
