/// A weather station's readings as the operator reads them.
#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>

#include "targets/met_hydro_record.h"

namespace kestrova {

/// Label and value: first the time of the report, then each reading that the station has.
QList<QStringList> MetHydroRows(const MetHydroRecord& record);

/// Seven hours or more, counted in whole hours: from the day of the computer's UTC and the hour of the time of day
/// that the sensors sent last.
bool IsMetHydroReportOld(const MetHydroRecord& record, QDate utc_today, int sensor_hour);

}  // namespace kestrova
