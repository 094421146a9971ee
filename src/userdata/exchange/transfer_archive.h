/// The transfer archive with which two consoles keep their routes in step: "TransferData.zip" holding "grivlv.dat",
/// a dump of route records, each route with its points, their notes, its index lines and a checksum.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "userdata/store/user_database.h"

namespace kestrova {

inline constexpr char kTransferArchiveName[] = "TransferData.zip";
inline constexpr char kTransferDumpName[] = "grivlv.dat";

/// What the archive reader reports, for the box that the ten-second work shows.
enum class ImportResultCode {
    kNone = 0,
    kUnzipError = 1,
    kBadObject = 2,
    kPointNoteTooLong = 3,
    kBadIndexLine = 4,
    kObjectNoteTooLong = 5,
    kChecksumError = 6,
    kPrimaryRouteReplaced = 7,
    kSecondaryRouteReplaced = 8,
};

/// Packs the routes marked for transfer, or only `route_id`, which is first marked. Gives how many were packed, or
/// nothing when the archive could not be written.
std::optional<int> WriteTransferArchive(UserDatabase& database, const QString& zip_path,
                                        std::optional<std::int32_t> route_id = std::nullopt);
/// Marks these routes for transfer and packs them; an id that is no route is left out.
std::optional<int> WriteTransferArchive(UserDatabase& database, const QString& zip_path,
                                        const std::vector<std::int32_t>& route_ids);

struct TransferReception {
    /// The archive came from another console than the first peer, or this one passes nothing on: a route it
    /// replaces is marked for transfer again, so that it travels on.
    bool foreign = false;
    std::int32_t primary_route_id = 0;
    std::int32_t secondary_route_id = 0;
};

struct TransferReport {
    int routes = 0;
    int skipped = 0;
    ImportResultCode code = ImportResultCode::kNone;
};

/// Replaces the local routes by the archive's routes whose checksum is right, each in one transaction, and calls
/// `stored` with the id of each.
TransferReport ReadTransferArchive(UserDatabase& database, const QString& zip_path, const TransferReception& reception,
                                   const std::function<void(std::int32_t)>& stored);

}  // namespace kestrova
