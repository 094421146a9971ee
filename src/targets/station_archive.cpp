/*
 * Links the target updater to the on-disk static store in both directions, and keeps weather
 * readings as bytes per station in the user database. The constructor installs the lookup and the
 * save; after that the updater drives both.
 */
#include "targets/station_archive.h"

#include "platform/clock.h"
#include "targets/target_updater.h"
#include "userdata/ais_static_store.h"
#include "userdata/store/user_database.h"

namespace kestrova {

StationArchive::StationArchive(const TargetTable& table, TargetUpdater& updater, AisStaticStore& static_data,
                               UserDatabase& database, const Clock& clock)
    : database_(database) {
    // This lambda and the next hold references, so the table, the store and the clock must live as
    // long as the updater calls them.
    updater.SetStaticDataLookup([&static_data](std::int32_t mmsi) {
        const std::optional<AisStaticRecord> record = static_data.Find(mmsi);
        return record ? std::optional(record->data) : std::nullopt;
    });
    connect(&updater, &TargetUpdater::StaticDataChanged, this, [&table, &static_data, &clock](int slot) {
        static_data.Save(
            {table[slot].static_block, static_cast<std::uint32_t>(clock.UtcSeconds()), table[slot].nav_status});
    });
}

void StationArchive::SaveReadings(std::int32_t station, const MetHydroRecord& readings) {
    // An empty optional equals no record, so a station's first readings are written; repeated ones
    // cost no write.
    if (!database_.IsOpen() || Readings(station) == readings) return;
    database_.SetInfoBytes(station, readings.ToBytes());
}

std::optional<MetHydroRecord> StationArchive::Readings(std::int32_t station) const {
    const std::optional<QByteArray> bytes = database_.InfoBytes(station);
    return bytes ? std::optional(MetHydroRecord::FromBytes(*bytes)) : std::nullopt;
}

}  // namespace kestrova
