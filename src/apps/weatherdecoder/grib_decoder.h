/// Decodes the GRIB 1 and 2 messages of a forecast file into the grids of a forecast store, with ecCodes: each
/// parameter from the field at its own level, whatever centre wrote it.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include "weather/forecast_store.h"

namespace kestrova {

/// A file that is no forecast the overlay can show, or one that cannot be read; `reason` says which, in a line.
struct DecodeRefusal {
    int exit_code;
    QString reason;
};

/// True when the bytes hold the start of a GRIB 1 or 2 message, anywhere among them.
bool LooksLikeGrib(const QByteArray& bytes);
/// True when the file holds a GRIB message, however far in, whatever the file is called.
bool HoldsGrib(QIODevice& file);

/// The store's notes say which fields were left out and why. Throws DecodeRefusal.
ForecastStore DecodeGribFile(const QString& path);

}  // namespace kestrova
