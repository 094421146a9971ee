/// Where the sensor input hands over the sentences in which a radar reports its tracked targets.
#pragma once

#include <string_view>

namespace kestrova {

struct RadarSource {
    int radar = 0;    ///< 0 or 1.
    int id_base = 0;  ///< Added to the radar's target numbers.
};

/// Each sentence runs from its start character to just before the "*". True means that the target table has changed.
class TrackedTargetParser {
public:
    virtual ~TrackedTargetParser() = default;

    virtual bool ParseTTM(RadarSource source, std::string_view sentence) = 0;
    virtual bool ParseTTD(RadarSource source, std::string_view sentence) = 0;
    virtual void ParseTLB(RadarSource source, std::string_view sentence) = 0;
    /// True when the sentence was accepted.
    virtual bool ParseOSD(int radar, std::string_view sentence) = 0;
};

}  // namespace kestrova
