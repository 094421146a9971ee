/// The static data of every AIS station that has been heard, kept on disk for when it is met again.
#pragma once

#include <optional>

#include "core/state/ais_static_data.h"
#include "platform/program_folder.h"
#include "platform/records/record_store.h"
#include "userdata/store/database_error.h"

namespace kestrova {

struct AisStaticRecord {
    AisStaticData data;       ///< Found by its linked_mmsi. What is read has the `epfd` kEpfdNoStaticData.
    std::uint32_t time = 0;   ///< When it was written, seconds since 1970.
    std::uint8_t status = 0;  ///< The target's navigational status.
};

/// The orders in which the records can be stepped through.
enum class AisKey { kName, kMmsi, kImo, kCallSign };

/// One file, shared by all the user data sets. Until it is open nothing is found or saved.
class AisStaticStore {
public:
    enum class Direction { kUp, kDown };

    /// Gives the error to show, if there is one.
    std::optional<DatabaseError> Open(const ProgramFolder& folder);
    void Close() { store_.Close(); }

    /// Does not wait for the disk, so it may be called for every report.
    RecordResult Save(const AisStaticRecord& record);
    std::optional<AisStaticRecord> Find(std::int32_t mmsi) const;

    /// The first record above, or the last one below, a typed name, number or call sign.
    std::optional<AisStaticRecord> Seek(AisKey key, const QString& typed, Direction direction) const;
    /// The neighbour of a station in the order of a key. For an unknown station, the one with the next higher MMSI.
    std::optional<AisStaticRecord> Step(std::int32_t mmsi, AisKey key, Direction direction) const;

private:
    RecordStore store_{RecordStore::Durability::kRelaxed};
};

const FileDefinition& AisFileDefinition();

}  // namespace kestrova
