/// The harmonic constants of the published tide and tidal-stream stations, read from a harmonics file (.tcd).
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "chartengine/tides/harmonic_station.h"

namespace kestrova {

struct HarmonicsFile {
    /// Reference stations only: those whose constants are their own. A stream station that states no flood and
    /// ebb directions is left out, since it cannot say where the water goes.
    std::vector<HarmonicStationPtr> stations;
    QString path;
    /// The constituents that the file knows: the charts' own harmonic constants are predicted with it too.
    std::shared_ptr<const ConstituentTable> table;

    /// None when the file is missing or not a harmonics file.
    static std::optional<HarmonicsFile> Read(const QString& path);
    /// The newest harmonics file of the installed tide data, or empty when there is none.
    static QString InstalledPath();
};

}  // namespace kestrova
