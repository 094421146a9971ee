/// Decodes the GRIB 1 and 2 messages of a forecast file into the grids of a forecast store, with ecCodes: each
/// parameter from the field at its own level, whatever centre wrote it.
#pragma once

#include <QString>

#include "weather/forecast_store.h"

namespace kestrova {

/// A file that is no forecast the overlay can show, or one that cannot be read; `reason` says which, in a line.
struct DecodeRefusal {
    int exit_code;
    QString reason;
};

/// The store's notes say which fields were left out and why. Throws DecodeRefusal.
ForecastStore DecodeGribFile(const QString& path);

}  // namespace kestrova
