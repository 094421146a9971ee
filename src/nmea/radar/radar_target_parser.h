/// Reads the sentences in which a radar reports its targets (TTM, TTD), labels them (TLB) and sees own ship (OSD).
#pragma once

#include <array>

#include "nmea/radar/ttd_decoder.h"
#include "targets/tracked_target_parser.h"

namespace kestrova {

class TargetSlots;
class TargetUpdater;
class target_connector;
struct Settings;

class RadarTargetParser final : public TrackedTargetParser {
public:
    RadarTargetParser(TargetTable& table, const TargetSlots& slots, TargetUpdater& updater, target_connector& connector,
                      const Settings& settings);

    bool ParseTTM(RadarSource source, std::string_view sentence) override;
    bool ParseTTD(RadarSource source, std::string_view sentence) override;
    void ParseTLB(RadarSource source, std::string_view sentence) override;
    void ParseOSD(int radar, std::string_view sentence) override;

private:
    void ApplyLabel(int radar, std::int32_t id, std::string_view label);
    void RemoveLabel(int slot);
    void LinkToMmsi(int slot, std::int32_t mmsi);

    TargetTable& table_;
    const TargetSlots& slots_;
    TargetUpdater& updater_;
    target_connector& connector_;
    const Settings& settings_;
    std::array<encaps_collector, 2> collectors_;
};

}  // namespace kestrova
