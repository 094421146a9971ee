/// Reads the sentences in which a radar reports its targets (TTM, TTD), labels them (TLB) and sees own ship (OSD).
#pragma once

#include <QString>
#include <array>

#include "nmea/radar/ttd_decoder.h"
#include "targets/tracked_target_parser.h"

namespace kestrova {

class TargetSlots;
class TargetUpdater;
class target_connector;
struct Settings;

/// One target number of a TLB sentence and what its label says of it.
struct tlb_target_info {
    static constexpr int kNamed = -1;  ///< A name, or an MMSI.
    static constexpr int kCleared = -2;

    QString label;
    std::int32_t linked_mmsi = 0;
    std::int32_t target_id = 0;
    int pair_kind = kNamed;  ///< Else the TTM target number that now means this target.
};

class RadarTargetParser final : public TrackedTargetParser {
public:
    RadarTargetParser(TargetTable& table, const TargetSlots& slots, TargetUpdater& updater, target_connector& connector,
                      const Settings& settings);

    bool ParseTTM(RadarSource source, std::string_view sentence) override;
    bool ParseTTD(RadarSource source, std::string_view sentence) override;
    void ParseTLB(RadarSource source, std::string_view sentence) override;
    bool ParseOSD(int radar, std::string_view sentence) override;

private:
    void ApplyLabel(int radar, const tlb_target_info& info);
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
