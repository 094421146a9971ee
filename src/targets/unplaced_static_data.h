/// Keeps the static data of AIS stations that have not yet sent a position, until they do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "targets/target_report.h"

namespace kestrova {

/// A ship's voyage data may come minutes before its first position report. Holds at most `kMostStations` stations;
/// when more send, the one heard first is forgotten, so that a flood of static messages cannot fill the memory.
class UnplacedStaticData {
public:
    static constexpr std::size_t kMostStations = 2000;

    /// A newer report of a part replaces the older one; a whole report replaces every part.
    void Keep(const AisStaticReport& report);
    /// What was kept for this station, in the order that it came; it is forgotten here.
    std::vector<AisStaticReport> Take(std::int32_t mmsi);
    std::size_t Size() const { return kept_.size(); }

private:
    struct Station {
        std::vector<AisStaticReport> reports;
        std::list<std::int32_t>::iterator in_order;
    };

    std::unordered_map<std::int32_t, Station> kept_;
    std::list<std::int32_t> order_;  ///< First heard first.
};

}  // namespace kestrova
