/// A route or a line as a table for people and spreadsheets. Line ends are LF; SaveReport writes them as CR LF.
#pragma once

#include <QDateTime>
#include <QString>

#include "core/state/route_buffers.h"
#include "userdata/objects/line_store.h"
#include "userdata/store/tagged_info.h"

namespace kestrova {

/// Latitude, the separator and longitude as the reports show them: "54°12.345N".
QString PositionColumns(GeoPoint position, const char* separator);

/// With semicolons between the columns and decimal commas. The route must be laid.
QString FormatRouteCsv(const R_typ& route, const RouteTags& tags, int time_zone);
/// The listing for "log/route.txt". Empty unless the route is defined. `now` is zone time.
QString PrintRouteList(const R_typ& route, const QDateTime& now);
/// The listing for "log/line.txt".
QString FormatLineLog(const StoredLine& line, const QDateTime& now);

[[nodiscard]] bool SaveReport(const QString& path, const QString& report);

}  // namespace kestrova
