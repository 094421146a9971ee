/*
 * Turns a report of weather and water readings into rows of label and text, and judges the
 * report's age from its day and hour. MetHydroRows goes through the table kRows in order, so that
 * order is also the order of the rows shown, and ValueText renders each reading that the record
 * has.
 */
#include "targets/display/met_hydro_rows.h"

#include "platform/text.h"

namespace kestrova {
namespace {

// A report of exactly this age already counts as old.
constexpr int kOldHours = 7;

struct RowFormat {
    MetReading reading;
    const char* label;
    const char* format;  ///< Of the value; or the names of its codes, parted by "|".
    double scale = 1;
    int offset = 0;  ///< Added before scaling.
};

using enum MetReading;
constexpr RowFormat kRows[] = {
    {kWindSpeed, "Avg. wind speed", "%.0f kt"},
    {kWindGust, "Wind gust", "%.0f kt"},
    {kWindDirection, "Wind direction", "%.0f °"},
    {kGustDirection, "Gust direction", "%.0f °"},
    {kAirTemperature, "Air temperature", "%.1f °C", 0.1, -600},
    {kHumidity, "Rel. humidity", "%.0f %%"},
    {kDewPoint, "Dewpoint", "%.1f °C", 0.1, -200},
    {kAirPressure, "Air pressure", "%.0f hPa", 1, 800},
    {kPressureTendency, "Pressure trend", " steday| decreasing| increasing"},
    {kVisibility, "Visibility", "%.1f NM", 0.1},
    {kWaterLevel, "Water level", "%.1f m", 0.1, -100},
    {kWaterLevelTrend, "Tide trend", "steday|decreasing|increasing"},
    {kCurrentSpeed, "Current", "%.1f kt", 0.1},
    {kCurrentDirection, "Current dir.", "%.0f °"},
    {kCurrent2Speed, "Current 2", "%.1f kt", 0.1},
    {kCurrent2Direction, "Current 2 dir.", "%.0f °"},
    {kCurrent2Depth, "Cur.2 level", "%.0f m"},
    {kCurrent3Speed, "Current 3", "%.1f kt", 0.1},
    {kCurrent3Direction, "Cur.3 dir.", "%.0f °"},
    {kCurrent3Depth, "Cur.3 level", "%.0f m"},
    {kWaveHeight, "Wave height", "%.1f m", 0.1},
    {kWavePeriod, "Wave periode", "%.0f sec"},
    {kWaveDirection, "Wave direction", "%.0f °"},
    {kSwellHeight, "Swell height", "%.1f m", 0.1},
    {kSwellPeriod, "Swell periode", "%.0f sec"},
    {kSwellDirection, "Swell dir.", "%.0f °"},
    {kSeaState, "Sea state", "%.0f B"},
    {kWaterTemperature, "Water temp.", "%.1f °C", 0.1, -100},
    {kPrecipitation, "Precipitation",
     "liquid|frozen|freezing|liquid/frozen|liquid/freezing|frozen/freezing|liq./frozen/freezing"},
    {kSalinity, "Salinity", "%.1f °/oo", 0.1},
    {kIce, "Ice", "No|Yes"},
};

QString ValueText(const RowFormat& row, int raw) {
    // The offset is added to the raw value before scaling: a raw air temperature of 725 gives (725
    // - 600) * 0.1 = 12.5 °C, a raw pressure of 213 gives 213 + 800 = 1013 hPa.
    if (row.format[0] == '%') return Format(row.format, (raw + row.offset) * row.scale);
    // The raw value is the index of the name, from 0: for the tide trend 2 is "increasing". A code
    // outside the list gives dashes.
    return QString(row.format).split(u'|').value(raw, "---");
}

}  // namespace

QList<QStringList> MetHydroRows(const MetHydroRecord& record) {
    // The time row is made without asking whether the record has it, so the list is never empty.
    QList<QStringList> rows{
        {"Date and time UTC", Format("%d. %02d:%02d", record[kDay], record[kHour], record[kMinute])}};
    for (const RowFormat& row : kRows) {
        if (record.Has(row.reading)) rows.append({row.label, ValueText(row, record[row.reading])});
    }
    return rows;
}

bool IsMetHydroReportOld(const MetHydroRecord& record, QDate utc_today, int sensor_hour) {
    // The report names no month. Tomorrow counts too, for a station whose clock is ahead of ours at midnight.
    for (const int days_ago : {0, 1, -1}) {
        // The day number picks the date, and the hours are counted across midnight. At sensor hour
        // 3, a report of yesterday 22 h is 24 + 3 - 22 = 5 hours old and still new; one of 19 h is
        // 8 hours old. For tomorrow's date, -24 makes the age negative.
        if (utc_today.addDays(-days_ago).day() != record[kDay]) continue;
        // A report later than the sensors' hour is new, not old.
        return 24 * days_ago + sensor_hour - record[kHour] >= kOldHours;
    }
    // A day that is none of the three counts as old, whatever its hour.
    return true;
}

}  // namespace kestrova
