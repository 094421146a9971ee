/// The dead-reckoning log: a file a day, "Log/DRyymmdd.txt", in which every estimated position, every start of dead
/// reckoning and its end is written with the positions and the lines of position used, each entry sealed by a checksum.
#pragma once

#include <QDateTime>
#include <optional>

#include "geo/position.h"
#include "navigation/tools/lines_of_position.h"
#include "platform/program_folder.h"

namespace kestrova {

enum class DrLogEvent {
    kManualEp = 1,     ///< "Manual positioned EP symbol"
    kEpSelected = 2,   ///< "EP symbol selected DR start"
    kFixFromLops = 3,  ///< "Auto DR start from LOP's"
    kDrCancelled = 4,  ///< "DR cancelled"
};

struct DrLogEntry {
    DrLogEvent event = DrLogEvent::kManualEp;
    QDateTime local_time;
    GeoPoint position;  ///< Of the EP, or own ship's when dead reckoning ends.
    double cog = 0;
    double sog = 0;
    const LopState* lines = nullptr;     ///< Its shown lines are listed for kManualEp and kFixFromLops.
    std::optional<GeoPoint> sensor_fix;  ///< For kDrCancelled: the position sensor's, when one is valid.
};

/// "Log/DR250305.txt" for 5 March 2025.
QString DrLogName(const QDate& date);
/// The entry's text, as the file holds it, the checksum line included.
QByteArray FormatDrLogEntry(const DrLogEntry& entry);
/// Appends it to the day's file; false when it cannot be written, with the reason in `failure`.
bool WriteDrLog(const ProgramFolder& folder, const DrLogEntry& entry, QString* failure = nullptr);

}  // namespace kestrova
