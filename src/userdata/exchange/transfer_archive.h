/// The user-data archives: a zip holding "grivlv.dat", a dump of object records, each with its points and notes; a
/// route also with its index lines and a checksum. The transfer archive "TransferData.zip", with which two consoles
/// keep their routes in step, holds routes only; a backup archive, made from the Data page, any kind of object.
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

/// The ids of the routes that a transfer or backup archive holds, in its order; none when it cannot be read.
std::vector<std::int32_t> ArchivedRouteIds(const QString& zip_path);

/// A box in 1/10000 minute, edges included.
struct MinuteBox {
    std::int32_t south = 0;
    std::int32_t north = 0;
    std::int32_t west = 0;
    std::int32_t east = 0;

    bool Contains(MinutePoint point) const {
        return point.lat >= south && point.lat <= north && point.lon >= west && point.lon <= east;
    }
};

/// A recorded depth of a depth archive, "grivld.zip" of an export, whose member "grivlv.dat" has 10-byte records.
struct DepthRecord {
    GeoPoint position;
    double metres = 0;
};
/// The records of a depth dump; older systems wrote 14 bytes a record, of which the first 10 are the same.
std::vector<DepthRecord> ReadDepthRecords(const QByteArray& bytes);

/// Which objects a backup archive takes, in either direction.
struct BackupSelection {
    bool tracks = false;
    bool routes = false;
    bool symbols = false;
    bool lines = false;  ///< Lines, zones, fields, position lines and current arrows.
    /// Objects whose start lies outside are left; nothing when there is no limit.
    std::optional<MinuteBox> area;
    /// For an export: which of the chosen kinds go (the log date, or what the chart shows). Nothing takes all.
    std::function<bool(const UserObjectRecord&)> wanted;

    bool Takes(const UserObjectRecord& object) const;
};

struct BackupReport {
    int routes = 0;
    int tracks = 0;
    int symbols = 0;
    int lines = 0;
    int errors = 0;
    ImportResultCode code = ImportResultCode::kNone;
    std::int32_t route_id = 0;  ///< Of the last route written or stored.
    QString route_name;
    /// The checksummed routes that were read whole and stored, by the id they came with, to be acknowledged.
    std::vector<std::int32_t> verified_routes;
    /// Those of them stored under the id they came with. Any other came in beside the route that has its id, as a
    /// copy, and left that one as it was.
    std::vector<std::int32_t> own_id_routes;

    int Objects() const { return routes + tracks + symbols + lines; }
    /// "routes:%d tracks:%d symbols:%d lines:%d error:%d"
    QString Summary() const;
};

/// Writes the chosen objects into the archive; it is whole or not written at all. With `then_delete` the objects are
/// deleted, in one transaction, only once the archive has been read back and found to hold them all. Nothing when the
/// archive could not be written.
std::optional<BackupReport> WriteBackupArchive(UserDatabase& database, const BackupSelection& selection,
                                               const QString& zip_path, bool then_delete = false);
/// Stores the chosen objects of the archive under new ids; a checksummed route keeps its own when it is free. Each
/// object is stored whole or not at all. `old_format` reads routes of type 27 and 28 as checksummed, without index
/// lines.
BackupReport ReadBackupArchive(UserDatabase& database, const QString& zip_path, const BackupSelection& selection,
                               bool old_format = false);

}  // namespace kestrova
