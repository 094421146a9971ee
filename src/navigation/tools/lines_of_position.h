/// The calculator's six lines of position: three bearing lines and three range circles, taken on the chart or
/// received, advanced along own ship's course as she sails on, and crossed into a fix.
#pragma once

#include <QLine>
#include <QRect>
#include <QString>
#include <array>
#include <optional>

#include "chartengine/view/viewport.h"
#include "geo/position.h"

namespace kestrova {

inline constexpr int kLopCount = 6;
inline constexpr int kBearingLopCount = 3;  ///< Lines 0 to 2; 3 to 5 are ranges.
/// A line older than this is dropped: a day and a second.
inline constexpr int kLopMaxAge = 86401;

struct LopLine {
    GeoPoint TakenStart;  ///< A bearing's landmark, a range's centre.
    GeoPoint TakenEnd;    ///< The bearing's second point, a point on the range circle.
    GeoPoint TransferredStart;
    GeoPoint TransferredEnd;
    int Age = 0;                ///< Seconds.
    bool Anchored = false;      ///< Taken by two clicks or moved: a circle at its start, else an arrowhead.
    float ObservedBearing = 0;  ///< Radians; the arrowhead's direction.

    // What the page shows of it.
    bool shown = false;  ///< Drawn, and taken into a fix.
    QString value;       ///< " 045.0 °" or " 2.3 NM"
    QString time;        ///< " hh:mm"
    QString label;

    /// A line on the equator counts as none.
    bool IsEmpty() const { return TakenStart.Fi == 0; }
    bool IsSet() const { return TakenStart.Fi != 0 && TakenEnd.Fi != 0; }
    bool IsBearing(int index) const { return index < kBearingLopCount; }
};

/// "Brg.1" to "Brg.3", "Rng.1" to "Rng.3".
QString DefaultLopLabel(int index);

struct LopState {
    std::array<LopLine, kLopCount> lines;
    bool extend = false;    ///< "Extend LOPs": bearing lines run from edge to edge of the window.
    bool auto_lop = false;  ///< "Auto 2xLOP": line 1 and line 2 are taken in a row.
    bool auto_dr = false;   ///< After them, the fix and dead reckoning follow.
    int MovingLine = -1;    ///< The bearing line being re-anchored.
    GeoPoint MovingStart;
    GeoPoint MovingEnd;
    double age_carry = 0;  ///< Seconds not yet added to the ages.

    LopState();
    /// Empties the line and its fields.
    void ClearLine(int index);
    void ClearAll();
    int ShownCount() const;
};

/// "%d:%02d", minutes and seconds.
QString LopAgeText(int age);
/// The age of a line whose time of day reads " hh:mm", now being `now_seconds` into the day. A time ahead of now is
/// yesterday's. A digit that is not one counts as 0.
int AgeFromTime(const QString& time, int now_seconds);

/// Ages every set line but `being_set` by the whole seconds that have passed and moves it along own ship's course
/// (degrees) by the distance that she runs at `sog` knots in its age. A line older than a day goes.
void AgeLines(LopState& state, double elapsed_seconds, double course, double sog, int being_set);

/// Own ship's place at an observation and the line's far end, for ApplyObservation.
struct ObservedLine {
    GeoPoint observer;
    GeoPoint far_point;
};
/// The observation becomes the first bearing line that is not shown; when all three are, the lines move up one and
/// the first goes. Returns the index it went to.
int TakeObservationSlot(LopState& state);
void ApplyObservation(LopState& state, int index, int number, double bearing, const ObservedLine& line);

/// Which lines the fix was made of, and where it is.
struct LopFix {
    QPoint pixel;
    bool bearings_only = false;
};

/// The fix of the shown lines, given as window segments (start, end) for each line: the crossings of two or three
/// bearing lines, a bearing line with the first shown range, or two ranges, the one nearer own ship of two
/// candidates. It unticks the ranges that it did not use. None when the lines give no fix.
std::optional<LopFix> ComputeLopFix(LopState& state, const std::array<QLine, kLopCount>& lines, QPoint own_ship);

/// The window segment of a line: its taken or its transferred points, and a bearing line cut at the window's edges
/// when they are to be extended (and `may_extend`). None while the line is not set.
std::optional<QLine> LopWindowLine(const LopState& state, int index, bool transferred, const Projection& projection,
                                   QRectF window, bool may_extend = true);
std::array<QLine, kLopCount> LopWindowLines(const LopState& state, bool transferred, const Projection& projection,
                                            QRectF window);

/// Whether `cursor` lies within 10 pixels of the infinite line through the two points.
bool CursorNearLine(QPoint end, QPoint start, QPoint cursor);

}  // namespace kestrova
