/*
 * Turns the evaluated route of the active result slot into display text for the routing window.
 * Two constant tables tie each header to a member of the performance or weather record, and
 * FillLegTable picks from them the columns that the first waypoint has figures for. It then walks
 * the waypoints, works out course and duration from each one and the next, and formats the cells
 * in header order. A cell's place in its row therefore equals its column's index in the headers,
 * which the limit marks rely on. Nothing is kept between calls.
 */
#include "weatherrouting/leg_table.h"

#include <QLocale>
#include <functional>

#include "geo/geodesy.h"
#include "platform/text.h"
#include "weatherrouting/service_time.h"
#include "weatherrouting/sw_routing_manager.h"

namespace kestrova {
namespace {

using namespace routing;

/// L is the leg's duration in days.
struct PerformanceColumn {
    const char* header;
    double Performance::*value;
    bool per_leg;  ///< The rate times L.
};

// The order here is the order on screen. A rate can stand twice, as the leg's total and as the
// daily figure: 40 t/24hr over a leg of 6 hours (L = 0.25) shows 10.0 and 40.0.
constexpr PerformanceColumn kPerformance[] = {
    {"Speed (kn)", &Performance::Speed, false},
    {"Prop. (rpm)", &Performance::PropellerRPM, false},
    {"MDO (t)", &Performance::DORate, true},
    {"MDO (t/24hr)", &Performance::DORate, false},
    {"HFO (t)", &Performance::FORate, true},
    {"HFO (t/24hr)", &Performance::FORate, false},
    {"Gas (t)", &Performance::GasRate, true},
    {"Gas (t/24hr)", &Performance::GasRate, false},
    {"Boil-off (t)", &Performance::NBogRate, true},
    {"Boil-off (t/24hr)", &Performance::NBogRate, false},
    {"Energy (MWh)", &Performance::EnergyConsumption, false},
};

// How a figure becomes text: kValue with one decimal, kPressure as a whole number, and both
// directions relative to the leg's course through RelativeDirectionText, the reversed one turned
// by 180 degrees first.
enum class Shown { kValue, kPressure, kDirection, kReversedDirection };

struct WeatherColumn {
    const char* header;
    double Weather::*value;
    // The flag that tells whether the value is set. It is read from the first waypoint only, to
    // choose the columns.
    bool Weather::*present;
    Shown shown;
};

const WeatherColumn kWeather[] = {
    {"Wind speed (kn)", &Weather::WindSpeed, &Weather::HasWindSpeed, Shown::kValue},
    {"Wind dir (R)", &Weather::WindDir, &Weather::HasWindDir, Shown::kDirection},
    {"Total waves (m)", &Weather::TotalSignWaveHeight, &Weather::HasTotalSignWaveHeight, Shown::kValue},
    {"Pressure (hPa)", &Weather::AirPressure, &Weather::HasAirPressure, Shown::kPressure},
    {"Swell waves (m)", &Weather::SwellHeight, &Weather::HasSwellHeight, Shown::kValue},
    {"Swell dir (R)", &Weather::SwellDir, &Weather::HasSwellDir, Shown::kReversedDirection},
    {"Swell per (s)", &Weather::SwellMeanPeriod, &Weather::HasSwellMeanPeriod, Shown::kValue},
    {"Current (kn)", &Weather::OceanCurrentSpeed, &Weather::HasOceanCurrentSpeed, Shown::kValue},
    {"Current dir (R)", &Weather::OceanCurrentDir, &Weather::HasOceanCurrentDir, Shown::kDirection},
    {"Rain/snow (mm/h)", &Weather::Precipitation, &Weather::HasPrecipitation, Shown::kValue},
    {"Sea temp (\u00B0C)", &Weather::SeaSurfaceTemperature, &Weather::HasSeaSurfaceTemperature, Shown::kValue},
    {"Wind waves (m)", &Weather::WindWaveHeight, &Weather::HasWindWaveHeight, Shown::kValue},
    {"Wind wave dir (R)", &Weather::WindWaveDir, &Weather::HasWindWaveDir, Shown::kReversedDirection},
    {"Wind wave per (s)", &Weather::WindWaveMeanPeriod, &Weather::HasWindWaveMeanPeriod, Shown::kValue},
};

}  // namespace

// Expects direction and course within 0 to 360, so that one correction by 360 is enough. Direction
// 270 on course 300 gives -30, then 330: mode 1 shows -30, mode 2 shows 30 P, and other modes show
// 330. With `reversed`, 270 becomes 90 and the result is 150, to starboard.
QString RelativeDirectionText(double direction, double course, int mode, bool reversed) {
    double d = direction;
    if (reversed) d = d + 180 > 360 ? d - 180 : d + 180;
    double r = d - course;
    if (r < 0) r += 360;
    switch (mode) {
        case 1: return Format("%.0f\u00B0", r > 180 ? r - 360 : r);
        case 2: return r > 180 ? Format("%3.0f\u00B0 P", 360 - r) : Format("%3.0f\u00B0 S", r);
        default: return Format("%.0f\u00B0", r);
    }
}

QString LegTimeText(double day_count) {
    // A default QLocale follows the application's default locale, so the month name and the time
    // format vary with it, while the day, slash and month order stays fixed.
    const QDateTime time = FromDayCount(day_count);
    const QLocale locale;
    return QString::number(time.date().day()) + '/' + locale.monthName(time.date().month(), QLocale::ShortFormat) +
           ' ' + locale.toString(time.time(), QLocale::ShortFormat);
}

bool FillLegTable(const SWRoutingManager& manager, LegTable& table) {
    if (!manager.HasRouteData(0)) return false;
    const ResultSlot& slot = manager.Slot(0);
    const EvaluatedRoute* route = slot.response->evaluatedRoute.get();
    if (!route || route->GetWaypointCount() == 0) return false;
    const int count = route->GetWaypointCount();
    const PerformanceWaypoint& first = *route->GetWaypoint(0);

    // Assigned only after the refusals above, so a false return leaves the caller's table as it
    // was, and a table that is used again does not keep its old rows.
    table = LegTable{};
    table.headers << "WP"
                  << "ETA";
    std::vector<const PerformanceColumn*> performance;
    // The first waypoint settles the columns for the whole table. A figure of exactly 0 there
    // drops its column, whatever the later legs hold.
    if (first.LegPerformance) {
        for (const PerformanceColumn& column : kPerformance) {
            if (first.LegPerformance.get()->*column.value == 0) continue;
            performance.push_back(&column);
            table.headers << column.header;
        }
    }
    std::vector<const WeatherColumn*> weather;
    // The value -1 matches no cell, so a column that is left out is never compared with its limit.
    int wind_column = -1, wave_column = -1;
    if (first.LegWeather) {
        for (const WeatherColumn& column : kWeather) {
            if (!(first.LegWeather.get()->*column.present)) continue;
            // Taken before the header is appended, when the size is the index that the header is
            // about to get: after WP, ETA and three performance columns, wind speed gets 5.
            if (column.value == &Weather::WindSpeed) wind_column = static_cast<int>(table.headers.size());
            if (column.value == &Weather::TotalSignWaveHeight) wave_column = static_cast<int>(table.headers.size());
            weather.push_back(&column);
            table.headers << QString::fromUtf8(column.header);
        }
    }
    const std::size_t columns = static_cast<std::size_t>(table.headers.size());
    table.header_marks.assign(columns, 0);

    // Declared outside the loop because the last waypoint has no next one: its row uses the course
    // and duration of the leg that ends there. With a single waypoint both stay 0.
    double course = 0, days = 0;
    for (int i = 0; i < count; ++i) {
        const PerformanceWaypoint& waypoint = *route->GetWaypoint(i);
        QStringList row{QString::number(i + 1), LegTimeText(ServiceTimeOf(waypoint.Time))};
        std::vector<int> marks(columns, 0);
        if (i + 1 < count) {
            const PerformanceWaypoint& next = *route->GetWaypoint(i + 1);
            // The rhumb line also on great-circle legs: the course that is steered at the waypoint.
            course = RL_InvPosComputation(LatLon{waypoint.Lat, waypoint.Lon}, LatLon{next.Lat, next.Lon}).bearing;
            days = ServiceTimeOf(next.Time) - ServiceTimeOf(waypoint.Time);
        }
        for (const PerformanceColumn* column : performance) {
            if (!waypoint.LegPerformance) {
                // An empty text holds the column's place; without it the later cells would move
                // left under the wrong headers.
                row << QString();
                continue;
            }
            const double value = waypoint.LegPerformance.get()->*column->value;
            row << Format("%.1f", column->per_leg ? value * days : value);
        }
        for (const WeatherColumn* column : weather) {
            const Weather* w = waypoint.LegWeather.get();
            if (!w) {
                row << QString();
                continue;
            }
            const double value = w->*column->value;
            switch (column->shown) {
                case Shown::kValue: row << Format("%.1f", value); break;
                case Shown::kPressure: row << Format("%.0f", value); break;
                case Shown::kDirection:
                case Shown::kReversedDirection:
                    row << RelativeDirectionText(value, course, manager.GetRelativeDirectionMode(),
                                                 column->shown == Shown::kReversedDirection);
                    break;
            }
            const int index = static_cast<int>(row.size()) - 1;
            // Compares the figure itself, not its rounded text, and strictly: with a limit of 25,
            // a value of 25 is unmarked and 25.01 is marked, though both read 25.0.
            const bool over = (index == wind_column && value > manager.StoredWindLimit()) ||
                              (index == wave_column && value > manager.StoredWaveLimit());
            if (over) {
                marks[static_cast<std::size_t>(index)] = LegTable::kLimitReached;
                // One marked cell is enough to mark the header, and later rows do not clear it.
                table.header_marks[static_cast<std::size_t>(index)] = LegTable::kLimitReached;
            }
        }
        table.rows.push_back(row);
        table.marks.push_back(marks);
    }
    return true;
}

}  // namespace kestrova
