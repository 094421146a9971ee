// The radar's echo datagrams, decoded in every interpolation and thinning setting; the first byte chooses it.

#include <cstddef>
#include <cstdint>

#include "radarlink/radar/echo_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static std::uint32_t sum = 0;
    kestrova::radar::EchoDecoder decoder([](int channel, int antenna, void*) { return channel == antenna ? 0 : -1; },
                                         [](const kestrova::radar::EchoLine& line, void*) {
                                             for (int i = 0; i < line.sample_count; ++i) sum += line.samples[i];
                                         },
                                         nullptr);
    decoder.SetInterpolation(data[0] % 3);
    decoder.SetSweepTotal(data[0] / 3 % 3);
    decoder.SetLowLevelSuppression(data[0] / 9 % 2);
    decoder.StartDelivery();
    // Twice, so that the second packet meets the first one's lines.
    for (int pass = 0; pass < 2; ++pass) decoder.Decode(data + 1, size - 1, data[0] / 18 % 3 - 1);
    return static_cast<int>(sum & 0);  // every sample delivered was read
}
