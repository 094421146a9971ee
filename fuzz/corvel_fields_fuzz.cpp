// The reply-field parser on the radar's reply lines and ARPA headers, with the formats the radar module uses or
// one from the input itself, and the text conversions on the same bytes.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "radarlink/corvel/corvel.h"

namespace {

const char* const kFormats[] = {
    "n%4s%s%s",         "n%4s",
    "n%4s%1d",          "n%4s%1d%1d%1d%1ld%1ld%1d",
    "n%4s%1l%1l%1ld",   "n%*s%1d%1d%1d%1d%1d",
    "n%4s%20s%20s%20s", "n%4s%3d%x%lx%c%b",
    "n%4s%n%o%p",       "%2s%3d%1d%p%q%c%b%l",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string format;
    size_t choice = data[0] % (std::size(kFormats) + 1);
    if (choice < std::size(kFormats)) {
        format = kFormats[choice];
    } else {
        // The format is the input up to its first zero byte, the data the rest.
        size_t split = rest.find('\0');
        format = rest.substr(0, split);
        rest = split == std::string::npos ? std::string() : rest.substr(split + 1);
    }
    std::string line = rest.substr(0, rest.find('\0'));
    std::vector<ScanField> fields(12);
    input_scanf(line.c_str(), format.c_str(), fields);
    for (const auto& field : fields) {
        if (std::memchr(field.text, '\0', sizeof field.text) == nullptr) __builtin_trap();
    }
    std::vector<ScanField> few(1);
    input_scanf(line.c_str(), format.c_str(), few);

    char escaped[64];
    ConvertComma(line.c_str(), sizeof escaped, escaped);
    chg_mi_to_dd067(line.data(), static_cast<int>(line.size()));
    chg_mi_to_dd025(line.data(), static_cast<int>(line.size()));
    return 0;
}
