#include "core/crc32.h"

#include <zlib.h>

namespace kestrova {

std::uint32_t Crc32Update(QByteArrayView bytes, std::uint32_t crc) {
    if (bytes.isEmpty()) return crc;
    // zlib inverts the register on the way in and on the way out.
    const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
    return ~static_cast<std::uint32_t>(crc32_z(~crc, data, static_cast<z_size_t>(bytes.size())));
}

}  // namespace kestrova
