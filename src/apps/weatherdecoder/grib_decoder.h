/// Decodes the GRIB 1 and 2 messages of a forecast file into the grids of a forecast store, with ecCodes: each
/// parameter from the field at its own level, whatever centre wrote it.
#pragma once

#include <QString>
#include <set>

#include "apps/weatherdecoder/grib_message.h"
#include "weather/forecast_store.h"

namespace kestrova {

/// A file that is no forecast the overlay can show, or one that cannot be read; `reason` says which, in a line.
struct DecodeRefusal {
    int exit_code;
    QString reason;
};

struct DecodeOptions {
    std::set<int> left_out = {};  ///< Messages, by their number from 1, passed over unread as damaged.
    MessageWatch watch = {};      ///< Told each message before ecCodes works on it, and 0 once it is done with all.
};

/// The store's notes say which fields were left out and why. Throws DecodeRefusal.
ForecastStore DecodeGribFile(const QString& path, const DecodeOptions& options = {});

}  // namespace kestrova
