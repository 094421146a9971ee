#include "nmea/ais/ais_messages.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace kestrova {
namespace {

constexpr int kTypeBits = 6;
constexpr int kMmsiBits = 30;
constexpr int kCallSignLength = 7;
constexpr int kNameLength = 20;
constexpr std::int32_t kFirstShipMmsi = 100000000;

/// Reads the fields of a message one after the other.
class FieldReader {
public:
    FieldReader(const AisPayload& payload, int position) : payload_(payload), position_(position) {}

    void Skip(int width) { position_ += width; }
    std::int32_t Unsigned(int width) { return payload_.AisPayloadBits(Advance(width), width); }
    std::int32_t Signed(int width) { return payload_.SignedBits(Advance(width), width); }
    std::uint8_t Byte(int width) { return static_cast<std::uint8_t>(Unsigned(width)); }
    std::uint16_t Word(int width) { return static_cast<std::uint16_t>(Unsigned(width)); }
    bool Flag() { return Unsigned(1) != 0; }
    QString Text(int length) {
        return payload_.AisPayloadText(Advance(length * AisPayload::kBitsPerCharacter), length);
    }
    QString TextToEnd() const { return payload_.TextToEnd(position_); }
    bool Holds(int width) const { return position_ + width <= payload_.Length(); }

private:
    int Advance(int width) { return std::exchange(position_, position_ + width); }

    const AisPayload& payload_;
    int position_;
};

struct Header {
    std::uint8_t repeat;
    std::int32_t mmsi;
    char channel;
};

void ReadPosition(FieldReader& in, AisPositionReport& report) {
    report.pos_accuracy = in.Byte(1);
    report.position.lon = in.Signed(28);
    report.position.lat = in.Signed(27);
}

void ReadDimensions(FieldReader& in, AisStaticData& statics) {
    statics.dim_a = in.Word(9);
    statics.dim_b = in.Word(9);
    statics.dim_c = in.Byte(6);
    statics.dim_d = in.Byte(6);
}

/// From the speed on, class A and class B reports are laid out alike.
void ReadMotion(FieldReader& in, const Header& header, AisPositionReport& report) {
    report.mmsi = header.mmsi;
    report.repeat = header.repeat;
    report.correlation = static_cast<std::uint8_t>(header.channel);
    report.sog10 = in.Word(10);
    ReadPosition(in, report);
    report.cog10 = in.Word(12);
    const int heading10 = in.Unsigned(9) * 10;
    report.heading10 = heading10 < kNoCog10 ? static_cast<std::uint16_t>(heading10) : kAisHeadingMissing;
    report.utc_second = in.Byte(6);
}

AisMessage ReadClassAPosition(FieldReader& in, const Header& header) {
    AisVesselReport report;
    report.position.nav_status = in.Byte(4);
    report.position.rot = static_cast<std::int8_t>(in.Signed(8));
    ReadMotion(in, header, report.position);
    return report;
}

AisMessage ReadClassBPosition(FieldReader& in, const Header& header) {
    AisVesselReport report;
    report.class_a = false;
    report.position.nav_status = ais_status::kClassB;
    in.Skip(8);
    ReadMotion(in, header, report.position);
    return report;
}

AisMessage ReadExtendedClassBPosition(FieldReader& in, const Header& header) {
    AisExtendedClassBReport report;
    report.vessel.class_a = false;
    report.vessel.position.nav_status = ais_status::kClassB;
    in.Skip(8);
    ReadMotion(in, header, report.vessel.position);
    in.Skip(4);
    report.statics.part = AisStaticReport::Part::kClassBExtended;
    report.statics.repeat = header.repeat;
    AisStaticData& statics = report.statics.statics;
    statics.linked_mmsi = header.mmsi;
    statics.draught = AisStaticData::kNoDraught;
    statics.ship_name = in.Text(kNameLength);
    statics.ship_type = in.Byte(8);
    ReadDimensions(in, statics);
    statics.epfd = in.Byte(4);
    return report;
}

AisMessage ReadVoyageData(FieldReader& in, const Header& header) {
    AisStaticReport report;
    report.repeat = header.repeat;
    AisStaticData& statics = report.statics;
    statics.linked_mmsi = header.mmsi;
    in.Skip(2);
    statics.imo = in.Unsigned(30);
    statics.call_sign = in.Text(kCallSignLength);
    statics.ship_name = in.Text(kNameLength);
    statics.ship_type = in.Byte(8);
    ReadDimensions(in, statics);
    statics.epfd = in.Byte(4);
    statics.eta_month = in.Byte(4);
    statics.eta_day = in.Byte(5);
    statics.eta_hour = in.Byte(5);
    statics.eta_minute = in.Byte(6);
    statics.draught = in.Byte(8);
    statics.destination = in.Text(kNameLength);
    statics.dte = in.Byte(1);
    return report;
}

AisMessage ReadClassBStaticData(FieldReader& in, const Header& header) {
    constexpr int kDetailsBits = 122;
    AisStaticReport report;
    report.repeat = header.repeat;
    AisStaticData& statics = report.statics;
    statics.linked_mmsi = header.mmsi;
    statics.draught = AisStaticData::kNoDraught;
    if (in.Unsigned(2) == 0) {
        report.part = AisStaticReport::Part::kClassBName;
        statics.ship_name = in.Text(kNameLength);
        return report;
    }
    if (!in.Holds(kDetailsBits)) {
        return {};
    }
    report.part = AisStaticReport::Part::kClassBDetails;
    statics.ship_type = in.Byte(8);
    statics.destination = in.Text(kCallSignLength) + QStringLiteral(" AiS class B");
    statics.call_sign = in.Text(kCallSignLength);
    ReadDimensions(in, statics);
    return report;
}

AisMessage ReadAidToNavigation(FieldReader& in, const Header& header) {
    constexpr int kLightOffPattern = 0xE6;
    constexpr int kRaconErrorPattern = 0xF8;
    AisStationReport report;
    report.position.mmsi = report.statics.linked_mmsi = header.mmsi;
    report.position.repeat = header.repeat;
    report.position.nav_status = ais_status::kAidToNavigation;
    report.statics.ship_type = in.Byte(5);
    report.statics.ship_name = in.Text(kNameLength);
    ReadPosition(in, report.position);
    ReadDimensions(in, report.statics);
    in.Skip(4);
    report.position.utc_second = in.Byte(6);

    std::uint8_t& flags = report.position.correlation;
    flags |= in.Flag() ? aton_flag::kOffPosition : 0;
    const int regional = in.Unsigned(8);
    flags |= (regional & kLightOffPattern) == kLightOffPattern ? aton_flag::kUnlit : 0;
    flags |= (regional & kRaconErrorPattern) == kRaconErrorPattern ? aton_flag::kRaconError : 0;
    in.Skip(1);
    flags |= in.Flag() ? aton_flag::kVirtual : 0;
    return report;
}

AisMessage ReadBinaryBroadcast(FieldReader& in, const Header& header) {
    constexpr int kInternationalArea = 1;
    constexpr int kMetHydroFunction = 11;
    constexpr int kLatitudeBits = 24;
    constexpr int kLongitudeBits = 25;
    constexpr int kToMinuteUnits = 10;  // The position comes in 1/1000 minute.
    in.Skip(2);
    if (in.Unsigned(10) != kInternationalArea || in.Unsigned(6) != kMetHydroFunction) {
        return {};
    }
    AisMetHydroReport report;
    AisPositionReport& station = report.station;
    station.mmsi = header.mmsi;
    if (header.mmsi < kFirstShipMmsi) {
        FieldReader place = in;
        station.mmsi += place.Unsigned(kLatitudeBits);
        station.mmsi += place.Unsigned(kLongitudeBits);
    }
    station.repeat = header.repeat;
    station.nav_status = ais_status::kMetHydro;
    station.correlation = aton_flag::kVirtual;
    station.position.lat = in.Signed(kLatitudeBits) * kToMinuteUnits;
    station.position.lon = in.Signed(kLongitudeBits) * kToMinuteUnits;
    for (int i = 0; i < kMetReadingCount; ++i) {
        const auto reading = static_cast<MetReading>(i);
        report.readings[reading] = in.Word(MetReadingBits(reading));
    }
    report.readings.channel = header.channel;
    return report;
}

AisMessage ReadAddressedText(FieldReader& in, const Header& header) {
    in.Skip(2);
    const std::int32_t destination = in.Unsigned(kMmsiBits);
    in.Skip(2);
    return AisSafetyText{.mmsi = header.mmsi, .addressed = true, .destination = destination, .text = in.TextToEnd()};
}

AisMessage ReadBroadcastText(FieldReader& in, const Header& header) {
    in.Skip(2);
    return AisSafetyText{.mmsi = header.mmsi, .text = in.TextToEnd()};
}

struct MessageType {
    int number;
    int least_bits;  ///< Up to the last field that is used. Real transponders cut the last character of 5 and 24.
    bool needs_mmsi;
    AisMessage (*read)(FieldReader&, const Header&);
};

constexpr MessageType kMessageTypes[] = {
    {1, 143, false, ReadClassAPosition},         {2, 143, false, ReadClassAPosition},
    {3, 143, false, ReadClassAPosition},         {5, 420, false, ReadVoyageData},
    {8, 346, false, ReadBinaryBroadcast},        {12, 72, true, ReadAddressedText},
    {14, 40, true, ReadBroadcastText},           {18, 139, true, ReadClassBPosition},
    {19, 305, true, ReadExtendedClassBPosition}, {21, 270, true, ReadAidToNavigation},
    {24, 156, true, ReadClassBStaticData},
};

}  // namespace

AisMessage ReadAisMessage(const AisPayload& payload, char channel) {
    FieldReader in(payload, 0);
    const int number = in.Unsigned(kTypeBits);
    const auto type = std::find_if(std::begin(kMessageTypes), std::end(kMessageTypes),
                                   [number](const MessageType& row) { return row.number == number; });
    if (type == std::end(kMessageTypes) || payload.Length() < type->least_bits) {
        return {};
    }
    const Header header{.repeat = in.Byte(2), .mmsi = in.Unsigned(kMmsiBits), .channel = channel};
    if (type->needs_mmsi && header.mmsi == 0) {
        return {};
    }
    return type->read(in, header);
}

std::int32_t AisSender(const AisPayload& payload) {
    return payload.AisPayloadBits(kTypeBits + 2, kMmsiBits);
}

}  // namespace kestrova
