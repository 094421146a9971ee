/// The bearing lines that the navigator keeps beside the chart: taken with the bearing tool, observed by a sensor, or
/// ranges; ticked, re-anchored, and crossed into an estimated position.
#pragma once

#include <QDateTime>
#include <QLine>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "geo/position.h"

namespace kestrova {

enum class BearingKind : std::int32_t {
    kOwnShipToCursor = 1,
    kFromOrigin = 2,   ///< From the bearing tool's far end to the point it was placed on.
    kObservation = 3,  ///< Received from a sensor.
    kRange = 4,
};

struct TBearings {
    std::uint32_t Id = 0;
    GeoPoint From;   ///< The observer's end.
    GeoPoint To;     ///< The observed end.
    QDateTime Time;  ///< Zone time, marked as UTC like every date-time here.
    bool IsLop = false;
    bool Ticked = false;
    BearingKind Kind = BearingKind::kOwnShipToCursor;
    double Bearing = 0;  ///< Degrees true, rhumb line From -> To.
    double Length = 0;   ///< NM; kept when the line is re-anchored.
    QString Note;
};

/// "Range 3.46 NM"
QString RangeNote(double length);

/// A line from `from` to `to`, measured along the rhumb line; a range is noted as one.
TBearings MakeBearing(GeoPoint from, GeoPoint to, const QDateTime& time, BearingKind kind, bool is_lop,
                      const QString& note = {});

/// Where the observer stood `elapsed_hours` ago, sailing `course` at `speed` knots since.
GeoPoint ObservationOrigin(GeoPoint own_ship, double course, double speed, double elapsed_hours);

/// The hours since an observation of that time of day (fractions of a day); none when it lies ahead.
double HoursSinceObservation(double now_day_fraction, double observed_day_fraction);

/// The line moved parallel so that it ends at `point`. A bearing that is not yet a line of position is made a quarter
/// longer, and never shorter than it was; a range keeps its length.
TBearings ReAnchored(const TBearings& bearing, GeoPoint point);

/// The estimated position of one, two or three ticked lines, in window pixels: the line's observer end, the crossing
/// of two, or the mean of the crossings of three. None for another count, or when the lines do not cross.
std::optional<QPoint> EstimatedPositionPixel(const std::vector<QLine>& lines);

/// Which of the list's buttons can be used.
struct BearingButtons {
    bool all = false;
    bool none = false;
    bool remove = false;
    bool exchange = false;  ///< Export, or Import while the list is empty.
    bool save_ep = false;
    bool re_anchor = false;
    bool print = false;
};

/// The list, oldest first, and what the window is doing with it.
struct BearingListState {
    std::vector<TBearings> BearingList;
    std::uint32_t NextId = 0;
    int SelectedIndex = -1;  ///< The record whose note is being edited.
    int MovingIndex = -1;    ///< The record being re-anchored.

    void Clear();
    /// Gives it the next id.
    void Append(TBearings bearing);
    int TickedCount() const;
    std::vector<const TBearings*> Ticked() const;
    /// -1 when none has it.
    int IndexOfId(std::uint32_t id) const;
    void TickAll(bool ticked);
    void DeleteTicked();
    BearingButtons Buttons() const;
    /// The operator has typed in a note. A range whose note is emptied becomes a plain bearing; "range " makes a
    /// bearing a range. True when the record's kind changed.
    bool EditNote(int index, const QString& text, bool space_typed);
};

}  // namespace kestrova
