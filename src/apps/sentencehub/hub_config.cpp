/*
 * Keeps the settings as one fixed byte image and reads or writes each field in place at its
 * offset, so loading and saving are plain copies. Texts are zero-terminated Windows-1252, and the
 * 16-bit values are stored low byte first.
 */
#include "apps/sentencehub/hub_config.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/text.h"

namespace kestrova {
namespace {

// The filter bytes end here (72 + 24 * 24 = 648), and 24 texts of 21 bytes reach to 1152, where
// the UDP flags begin.
constexpr std::ptrdiff_t kTextOffset = 648;
constexpr std::ptrdiff_t kTextField = 21;
constexpr std::ptrdiff_t kLongestText = kTextField - 1;

}  // namespace

QString HubConfig::Text(int port) const {
    const auto* field = reinterpret_cast<const char*>(bytes_.data() + kTextOffset + kTextField * port);
    const auto length = std::find(field, field + kLongestText, '\0') - field;
    return FromCp1252(std::string_view(field, length));
}

void HubConfig::SetText(int port, const QString& text) {
    const QByteArray bytes = ToCp1252(text.left(kLongestText));
    std::uint8_t* field = bytes_.data() + kTextOffset + kTextField * port;
    // Clearing the whole field first removes the rest of a longer old text and leaves the
    // terminating zero.
    std::fill(field, field + kTextField, 0);
    std::copy(bytes.begin(), bytes.end(), field);
}

HubConfig HubConfig::FromBytes(const QByteArray& bytes) {
    HubConfig config;
    std::copy_n(bytes.begin(), std::min<qsizetype>(bytes.size(), kSize), config.bytes_.begin());
    // Whatever the file held, each text ends within its own field.
    for (int port = 0; port < kHubPorts; ++port) config.bytes_[kTextOffset + kTextField * port + kLongestText] = 0;
    return config;
}

QByteArray HubConfig::ToBytes() const {
    return QByteArray(reinterpret_cast<const char*>(bytes_.data()), kSize);
}

std::int16_t HubConfig::Int16At(int offset) const {
    // Bytes 0x2C 0x01 give 300; 0xFF 0xFF give -1 through the cast.
    return static_cast<std::int16_t>(bytes_[offset] | bytes_[offset + 1] << 8);
}

void HubConfig::SetInt16At(int offset, std::int16_t value) {
    bytes_[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bytes_[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

HubConfig LoadHubConfig(const QString& path) {
    return HubConfig::FromBytes(ReadWholeFile(path).value_or(QByteArray()));
}

bool SaveHubConfig(const QString& path, const HubConfig& config) {
    return SaveFile(path, config.ToBytes());
}

}  // namespace kestrova
