/// A tide or tidal-stream station given by its harmonic constants, and the prediction worked out from them.
#pragma once

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "geo/position.h"

namespace kestrova {

/// The constituents that a harmonics file knows, with their yearly node factors and equilibrium arguments.
struct ConstituentTable {
    struct Constituent {
        QString name;
        double speed = 0;                 ///< Degrees an hour.
        std::vector<double> equilibrium;  ///< Degrees at the start of each year, from `first_year` on.
        std::vector<double> node_factor;  ///< For each year.
    };

    int first_year = 1970;
    std::vector<Constituent> constituents;

    /// The year's row; the first or last for a year outside the table.
    std::size_t YearRow(int year) const;
};

enum class StationKind { kTide, kStream };

struct HarmonicStation {
    struct Term {
        std::size_t constituent = 0;
        double amplitude = 0;  ///< Metres, or knots for a stream.
        double phase = 0;      ///< Degrees, against UTC.
    };

    int record = 0;  ///< Its number in the file, which makes its identity.
    QString name;
    LatLon position;
    StationKind kind = StationKind::kTide;
    double datum = 0;  ///< Metres, or knots, added to the sum.
    /// The sum gives the square of the rate, as for some hydraulic currents.
    bool squared_rate = false;
    std::optional<double> flood_direction;  ///< Degrees true.
    std::optional<double> ebb_direction;
    QString time_zone;  ///< IANA name.
    std::vector<Term> terms;
    std::shared_ptr<const ConstituentTable> table;
};

using HarmonicStationPtr = std::shared_ptr<const HarmonicStation>;

/// A high or low water; for a stream, the strongest flood (high) or ebb (low).
struct TideEvent {
    QDateTime time;  ///< UTC.
    double value = 0;
    bool high = false;

    bool operator==(const TideEvent&) const = default;
};

/// What a stream does at one moment.
struct StreamState {
    double speed = 0;                 ///< Knots.
    std::optional<double> direction;  ///< Degrees true; none where the station states none.
    std::optional<bool> flood;        ///< None at slack water, or where the station gives no directions.
};

/// Height in metres above chart datum, or the stream's signed rate in knots (flood positive).
double PredictValue(const HarmonicStation& station, const QDateTime& time);
StreamState PredictStream(const HarmonicStation& station, const QDateTime& time);
/// The turning points within [from, to), in order, found to the second.
std::vector<TideEvent> PredictEvents(const HarmonicStation& station, const QDateTime& from, const QDateTime& to);
/// The first high and the first low water at or after `start`, each none when none of that kind lies ahead.
struct NextWaters {
    std::optional<TideEvent> high;
    std::optional<TideEvent> low;
};
NextWaters NextHighAndLow(const std::vector<TideEvent>& events, const QDateTime& start);
/// The station's time zone in hours as local time = UTC - zone, at that moment; 0 when it has none.
double StationZoneHours(const HarmonicStation& station, const QDateTime& time);

}  // namespace kestrova
