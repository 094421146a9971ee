/// Keeps on disk what AIS stations have told: their static data, and the readings of weather stations.
#pragma once

#include <QObject>
#include <cstdint>
#include <optional>

#include "targets/met_hydro_record.h"

namespace kestrova {

class AisStaticStore;
class Clock;
class TargetUpdater;
class UserDatabase;
struct TargetTable;

/// A record that cannot be written is not missed: the station will send it again.
class StationArchive : public QObject {
public:
    /// From now on the updater's static data is stored, and looked up for its new targets. Must outlive its updates.
    StationArchive(const TargetTable& table, TargetUpdater& updater, AisStaticStore& static_data,
                   UserDatabase& database, const Clock& clock);

    void SaveReadings(std::int32_t station, const MetHydroRecord& readings);
    std::optional<MetHydroRecord> Readings(std::int32_t station) const;

private:
    UserDatabase& database_;
};

}  // namespace kestrova
