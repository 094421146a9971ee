/// The CRC-32 of our stored files: IEEE 802.3, but from a given start value and without the final inversion.
#pragma once

#include <QByteArrayView>
#include <cstdint>

namespace kestrova {

/// The start value of the user data's checksums: the routes of a backup or transfer archive, and the sealed ENC logs.
inline constexpr std::uint32_t kUserDataCrcSeed = 0x4B45'5354;

/// The register after these bytes have passed through it.
std::uint32_t Crc32Update(QByteArrayView bytes, std::uint32_t crc);

}  // namespace kestrova
