/*
 * Parks static reports under their station number until Take hands them over and forgets them. A
 * map finds the station, while a list keeps the order of first arrival, so that the front one can
 * be dropped when room runs out. Both must hold the same stations.
 */
#include "targets/unplaced_static_data.h"

#include <algorithm>

namespace kestrova {

void UnplacedStaticData::Keep(const AisStaticReport& report) {
    const std::int32_t mmsi = report.statics.linked_mmsi;
    auto station = kept_.find(mmsi);
    if (station == kept_.end()) {
        if (kept_.size() >= kMostStations) {
            kept_.erase(order_.front());
            order_.pop_front();
        }
        order_.push_back(mmsi);
        station = kept_.emplace(mmsi, Station{{}, std::prev(order_.end())}).first;
    }
    std::vector<AisStaticReport>& reports = station->second.reports;
    const bool whole = report.part == AisStaticReport::Part::kWhole;
    // A part that follows a whole report is kept beside it, not in place of it.
    std::erase_if(reports, [&](const AisStaticReport& kept) { return whole || kept.part == report.part; });
    reports.push_back(report);
}

std::vector<AisStaticReport> UnplacedStaticData::Take(std::int32_t mmsi) {
    const auto station = kept_.find(mmsi);
    if (station == kept_.end()) return {};
    std::vector<AisStaticReport> reports = std::move(station->second.reports);
    // The list iterator stays valid while other stations come and go, so no search is needed.
    order_.erase(station->second.in_order);
    kept_.erase(station);
    return reports;
}

}  // namespace kestrova
