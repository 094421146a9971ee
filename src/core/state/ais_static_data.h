/// What an AIS station tells about itself and its voyage.
#pragma once

#include <QString>
#include <cstdint>

namespace kestrova {

struct AisStaticData {
    static constexpr std::uint8_t kNoDraught = 255;
    static constexpr std::uint8_t kEpfdMetHydro = 98;      ///< Weather readings are stored for this station.
    static constexpr std::uint8_t kEpfdNoStaticData = 99;  ///< No static report has been heard yet.

    std::int32_t linked_mmsi = 0;  ///< The MMSI of the report; for a radar target, that of its label.
    std::int32_t imo = 0;
    QString call_sign;           ///< Up to 7 characters.
    QString ship_name;           ///< Up to 20.
    QString destination;         ///< Up to 20; the vendor for class B.
    std::uint8_t ship_type = 0;  ///< For an aid to navigation, its type.
    std::uint8_t eta_month = 0;
    std::uint8_t eta_day = 0;
    std::uint8_t eta_hour = 0;
    std::uint8_t eta_minute = 0;
    std::uint16_t dim_a = 0;   ///< Metres from the reference point to the bow,
    std::uint16_t dim_b = 0;   ///< to the stern,
    std::uint8_t dim_c = 0;    ///< to port
    std::uint8_t dim_d = 0;    ///< and to starboard.
    std::uint8_t draught = 0;  ///< 0.1 m.
    std::uint8_t epfd = 0;     ///< The type of position-fixing device, or one of the two marks above.
    std::uint8_t dte = 0;

    bool operator==(const AisStaticData&) const = default;
};

}  // namespace kestrova
