/// Decodes the AIS messages (ITU-R M.1371) that the system uses.
#pragma once

#include <QString>
#include <cstdint>
#include <variant>

#include "nmea/ais/ais_payload.h"
#include "targets/met_hydro_record.h"
#include "targets/target_report.h"

namespace kestrova {

/// Messages 1, 2 and 3, and 18 for class B.
struct AisVesselReport {
    AisPositionReport position;
    bool class_a = true;
};

/// Message 19: a class B position report with the ship's name and size.
struct AisExtendedClassBReport {
    AisVesselReport vessel;
    AisStaticReport statics;
};

/// Message 8 with DAC 1 and FI 11.
struct AisMetHydroReport {
    /// Its `mmsi` is the station's key: a base station sends for several places under one MMSI.
    AisPositionReport station;
    MetHydroRecord readings;
};

/// Messages 12 (addressed) and 14 (broadcast).
struct AisSafetyText {
    std::int32_t mmsi = 0;
    bool addressed = false;
    std::int32_t destination = 0;
    QString text;
};

/// Empty for a message of another type, and for one that is too short for its fields.
using AisMessage = std::variant<std::monostate, AisVesselReport, AisStaticReport, AisStationReport, AisMetHydroReport,
                                AisSafetyText, AisExtendedClassBReport>;

AisMessage ReadAisMessage(const AisPayload& payload, char channel);
std::int32_t AisSender(const AisPayload& payload);

}  // namespace kestrova
