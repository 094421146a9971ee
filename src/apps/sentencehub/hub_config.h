/// nmea24.res: every setting of the network server, as the 1166 bytes that the file holds.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace kestrova {

inline constexpr int kHubPorts = 24;
inline constexpr int kOutputGroups = 4;
/// The sentence types that a port's filter can let through, four characters each, by filter index 1 to 19.
inline constexpr char kFilterTypes[] = "$DBT$DPT$DTM$GGA$GLL$GNS$HDT$MTW$MWV$OSD$RMC$ROT$RSD$RTE$TTM$VBW$VHW$VTG$WPL";
inline constexpr int kFilterTypeCount = 19;
/// A port combo's value when no item is chosen.
inline constexpr std::uint8_t kNoChoice = 255;

/// The file's plain image. Bytes that carry nothing are kept as read.
class HubConfig {
public:
    static constexpr int kSize = 1166;

    /// 0 = 4800, 1 = 9600, 2 = 38400.
    std::uint8_t& Baud(int port) { return bytes_[24 + port]; }
    /// 0 = none, 1 to 4 = 2001 to 2004, 255 = opened but sending nowhere.
    std::uint8_t& OutputGroup(int port) { return bytes_[48 + port]; }
    /// 0 is "All", 1 to 19 the types of kFilterTypes.
    std::uint8_t& Filter(int port, int index) { return bytes_[72 + 24 * port + index]; }
    /// The operator's note, at most 20 characters.
    QString Text(int port) const;
    void SetText(int port, const QString& text);
    std::uint8_t& Udp(int group) { return bytes_[1152 + group - 1]; }
    std::uint8_t& SynthesizeVbw() { return bytes_[1156]; }
    std::uint8_t& SynthesizeRot() { return bytes_[1157]; }
    std::uint8_t& KvConversion() { return bytes_[1158]; }
    std::uint8_t& VbwCogPort() { return bytes_[1159]; }
    std::uint8_t& VbwHeadingPort() { return bytes_[1160]; }
    std::uint8_t& KvPort() { return bytes_[1161]; }
    std::int16_t ForwardOffset() const { return Int16At(1162); }
    std::int16_t AftOffset() const { return Int16At(1164); }
    void SetForwardOffset(std::int16_t metres) { SetInt16At(1162, metres); }
    void SetAftOffset(std::int16_t metres) { SetInt16At(1164, metres); }

    std::uint8_t Baud(int port) const { return bytes_[24 + port]; }
    std::uint8_t OutputGroup(int port) const { return bytes_[48 + port]; }
    std::uint8_t Filter(int port, int index) const { return bytes_[72 + 24 * port + index]; }
    bool Udp(int group) const { return bytes_[1152 + group - 1] != 0; }
    /// The recorder conversion is on, and this port is the one it reads.
    bool IsKvPort(int port) const { return bytes_[1158] != 0 && bytes_[1161] == port; }

    /// A short file fills what it has; a missing one leaves every byte 0.
    static HubConfig FromBytes(const QByteArray& bytes);
    QByteArray ToBytes() const;

private:
    std::int16_t Int16At(int offset) const;
    void SetInt16At(int offset, std::int16_t value);

    std::array<std::uint8_t, kSize> bytes_{};
};

HubConfig LoadHubConfig(const QString& path);
/// Replaces the file whole, so that a failure leaves the old one.
[[nodiscard]] bool SaveHubConfig(const QString& path, const HubConfig& config);

}  // namespace kestrova
