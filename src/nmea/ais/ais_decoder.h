/// Acts on decoded AIS messages: other stations become targets, and our own transponder serves as a sensor.
#pragma once

#include <optional>

#include "nmea/ais/ais_messages.h"
#include "nmea/input/own_ship_input.h"

namespace kestrova {

struct Sighting;

/// What the transponder stands in for, by the sensor table.
struct TransponderRoles {
    SensorPair position;
    SensorPair course;
    SensorPair heading;

    bool Any() const { return position.Any() || course.Any() || heading.Any(); }
};

class AisDecoder {
public:
    AisDecoder(const SensorContext& context, OwnShipInput& own_ship) : context_(context), own_ship_(own_ship) {}

    /// A VDM message. True when the target table has changed.
    bool DecodeAisMessage(const AisPayload& payload, char channel);
    /// A VDO message.
    void DecodeOwnAisMessage(const AisPayload& payload, char channel, const TransponderRoles& roles);

private:
    static bool Apply(std::monostate) { return false; }
    bool Apply(const AisVesselReport& report);
    bool Apply(const AisStaticReport& report);
    bool Apply(const AisStationReport& report);
    bool Apply(const AisMetHydroReport& report);
    bool Apply(const AisSafetyText& message);
    bool Apply(const AisExtendedClassBReport& report);

    std::optional<Sighting> AisPositionAccept(const AisPositionReport& report) const;
    void StoreAisMessage(const AisSafetyText& message, std::optional<int> sender);
    void KeepOwnReport(const AisPositionReport& report);
    void UseAsSensor(const AisPositionReport& report, const TransponderRoles& roles);

    const SensorContext& context_;
    OwnShipInput& own_ship_;
};

}  // namespace kestrova
