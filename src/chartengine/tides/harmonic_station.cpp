/*
 * Predicts tide levels and streams by adding one cosine per term to the station's datum, and finds
 * turning points where the derivative of that sum changes sign. Every prediction goes through Sum;
 * Shaped then turns the level, but not the rate of change, into the value callers get. The
 * station's table must be set and each term must index a constituent in it, as neither is checked.
 */
#include "chartengine/tides/harmonic_station.h"

#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestrova {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr double kSlackKnots = 0.05;

struct Moment {
    int year;
    double hours;  ///< Since the start of that year, UTC.
};

Moment MomentOf(double utc_seconds) {
    // Rounded down rather than cut toward zero, which matters before 1970: half a millisecond
    // before the epoch must become -1 ms and fall in 1969, not 0 and 1970.
    const QDateTime time =
        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(utc_seconds * 1000)), QTimeZone::utc());
    const int year = time.date().year();
    const QDateTime start(QDate(year, 1, 1), QTime(0, 0), QTimeZone::utc());
    return {year, (utc_seconds - static_cast<double>(start.toSecsSinceEpoch())) / 3600.0};
}

/// The sum and its rate of change per hour.
std::pair<double, double> Sum(const HarmonicStation& station, double utc_seconds) {
    const Moment moment = MomentOf(utc_seconds);
    const ConstituentTable& table = *station.table;
    const std::size_t row = table.YearRow(moment.year);
    double level = station.datum;
    double rate = 0;
    for (const HarmonicStation::Term& term : station.terms) {
        const ConstituentTable::Constituent& constituent = table.constituents[term.constituent];
        const double factor = constituent.node_factor.empty() ? 1.0 : constituent.node_factor[row];
        const double equilibrium = constituent.equilibrium.empty() ? 0.0 : constituent.equilibrium[row];
        // In degrees until the last factor. With speed 30, 3 hours and no equilibrium or phase the
        // angle is 90 degrees, so an amplitude of 2 adds nothing to the level and about -1.05 per
        // hour to the rate.
        const double angle = (constituent.speed * moment.hours + equilibrium - term.phase) * kRadiansPerDegree;
        const double amplitude = factor * term.amplitude;
        level += amplitude * std::cos(angle);
        rate -= amplitude * constituent.speed * kRadiansPerDegree * std::sin(angle);
    }
    return {level, rate};
}

// For a station whose sum is a squared rate, takes the root and keeps the sign: -4 becomes -2.
// This never turns a rise into a fall, so turning points of the plain sum hold for the shaped
// value too.
double Shaped(const HarmonicStation& station, double level) {
    if (!station.squared_rate) return level;
    return std::copysign(std::sqrt(std::abs(level)), level);
}

double Seconds(const QDateTime& time) {
    return static_cast<double>(time.toMSecsSinceEpoch()) / 1000.0;
}

}  // namespace

std::size_t ConstituentTable::YearRow(int year) const {
    // The first constituent sets the number of years for the whole table. Years outside it use the
    // nearest row: with 3 rows from 1990, 1985 gives row 0 and 1995 gives row 2.
    const std::size_t years = constituents.empty() ? 0 : constituents.front().equilibrium.size();
    if (years == 0 || year <= first_year) return 0;
    return std::min(static_cast<std::size_t>(year - first_year), years - 1);
}

double PredictValue(const HarmonicStation& station, const QDateTime& time) {
    return Shaped(station, Sum(station, Seconds(time)).first);
}

StreamState PredictStream(const HarmonicStation& station, const QDateTime& time) {
    const double rate = PredictValue(station, time);
    StreamState state{.speed = std::abs(rate)};
    // Without both directions, or below the slack limit, only the speed is filled in.
    if (!station.flood_direction || !station.ebb_direction) return state;
    if (state.speed < kSlackKnots) return state;
    state.flood = rate > 0;
    state.direction = rate > 0 ? station.flood_direction : station.ebb_direction;
    return state;
}

std::vector<TideEvent> PredictEvents(const HarmonicStation& station, const QDateTime& from, const QDateTime& to) {
    // The rate of change is sampled every 6 minutes, closer than any two turning points of a real tide, and each
    // change of its sign is narrowed down by halving.
    constexpr double kStep = 360;
    std::vector<TideEvent> events;
    const double end = Seconds(to);
    double a = Seconds(from);
    double rate_a = Sum(station, a).second;
    while (a < end) {
        const double b = std::min(a + kStep, end);
        const double rate_b = Sum(station, b).second;
        if ((rate_a > 0) != (rate_b > 0) && rate_a != 0) {
            double low = a;
            double high = b;
            // `low` keeps the sign of `rate_a` and `high` the opposite one, so the turn stays
            // between them. A full step takes ten halvings: 360 s / 1024 is about 0.35 s.
            while (high - low > 0.5) {
                const double middle = (low + high) / 2;
                if ((Sum(station, middle).second > 0) == (rate_a > 0)) {
                    low = middle;
                } else {
                    high = middle;
                }
            }
            // Rounding to a whole second can carry the turn out of the range, which includes
            // `from` but not `to`; hence the test that follows.
            const double at = std::round((low + high) / 2);
            if (at >= Seconds(from) && at < end) {
                events.push_back({.time = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(at), QTimeZone::utc()),
                                  .value = Shaped(station, Sum(station, at).first),
                                  .high = rate_a > 0});
            }
        }
        a = b;
        rate_a = rate_b;
    }
    return events;
}

NextWaters NextHighAndLow(const std::vector<TideEvent>& events, const QDateTime& start) {
    NextWaters next;
    for (const TideEvent& event : events) {
        // An event exactly at `start` still counts. The list need not be in order of time.
        if (event.time < start) continue;
        std::optional<TideEvent>& best = event.high ? next.high : next.low;
        // Of two at the same time the earlier in the list stays.
        if (!best || event.time < best->time) best = event;
    }
    return next;
}

// The hours to add to the station's local time to get UTC, so the sign is the reverse of Qt's: an
// offset of 3600 s gives -1. The offset is the one in force at `time`, daylight saving included. A
// missing or unknown zone gives 0.
double StationZoneHours(const HarmonicStation& station, const QDateTime& time) {
    if (station.time_zone.isEmpty()) return 0;
    const QTimeZone zone(station.time_zone.toUtf8());
    if (!zone.isValid()) return 0;
    return -zone.offsetFromUtc(time) / 3600.0;
}

}  // namespace kestrova
