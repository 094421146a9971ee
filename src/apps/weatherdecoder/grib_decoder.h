/// Decodes the GRIB 1 and 2 messages of a forecast file into the grids of a forecast store.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "weather/forecast_store.h"

namespace kestrova {

/// A file that is no forecast, or one that cannot be read.
struct DecodeRefusal {
    int exit_code;
};

/// True when the bytes of the file's start hold a GRIB message, whatever the file is called.
bool LooksLikeGrib(const QByteArray& start);

/// The latitudes of a GRIB 1 message's grid, from its own grid description: the first and last row and the
/// number of rows, and the row step as written.
struct Grib1Latitudes {
    double first = 0;
    double last = 0;
    int rows = 0;
    double step = 0;
};
/// One entry per message, in file order; none for a message that is not GRIB 1 or not on a latitude grid.
std::vector<std::optional<Grib1Latitudes>> ReadGrib1Latitudes(const QByteArray& file);

/// Throws DecodeRefusal.
ForecastStore DecodeGribFile(const QString& path);

}  // namespace kestrova
