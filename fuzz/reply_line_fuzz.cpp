// Radar reply sentences as a client and as a radar server receive them, one line per text line of the input.

#include <cstddef>
#include <cstdint>
#include <string>

#include "radarlink/radar/radar_parameters.h"

namespace {

struct SilentLink : kestrova::radar::RadarLink {
    int Send(int, const char*) override { return 0; }
    bool IsServer() override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    using namespace kestrova::radar;
    ModuleLock lock;
    RadarSources sources(lock);
    sources.SetServerMode(data[0] % 2 == 1);
    sources.SetFirst("RADAR");
    sources.Bind(1, "RADAR", 1, nullptr);
    SilentLink link;
    CommandReports reports;
    RadarParameters parameters(sources, lock, link, reports);
    std::string line;
    for (std::size_t i = 1; i < size; ++i) {
        line.push_back(static_cast<char>(data[i]));
        if (data[i] != '\n' && i + 1 < size) continue;
        parameters.HandleLine(line.c_str(), static_cast<int>(data[0] / 2 % 2));
        line.clear();
    }
    return 0;
}
