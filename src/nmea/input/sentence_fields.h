/// The compound fields that several sentences share: positions and times of day.
#pragma once

#include <QTime>
#include <optional>

#include "geo/position.h"

namespace kestrova {

class Sentence;

/// "ddmm.mm,N,dddmm.mm,E", as it was sent.
struct PositionFields {
    int lat_degrees = 0;
    double lat_minutes = 0;
    bool south = false;
    int lon_degrees = 0;
    double lon_minutes = 0;
    bool west = false;
};

/// None when one of the four fields from `first` on is empty or malformed.
std::optional<PositionFields> ReadPositionFields(const Sentence& sentence, int first);
/// None for 0, 0, which receivers send without a fix, and beyond 85 degrees, where the chart ends.
std::optional<LatLon> ConvertPositionFields(const PositionFields& fields);

/// "hhmmss.ss", each part clamped to its range.
std::optional<QTime> ReadTimeOfDay(const Sentence& sentence, int field);
double DayFraction(QTime time);

inline bool IsWithinCircle(double degrees) {
    return degrees >= 0 && degrees <= 360;
}

}  // namespace kestrova
